/*
 * Turns a measured and a wanted value into a limited correction, where each call builds on the
 * integral, value and error kept by the one before.
 */
#include "game/ui/animation/PIDController.h"

#include <cmath>
#include <stdexcept>
#include "engine/core/TypeRegistry.h"

float PIDController::Update(float dt, float currentValue, float targetValue) {
    // Written as a negated test so that a NaN step is refused along with zero and negative ones.
    if (!(dt > 0)) throw std::out_of_range("dt");
    const float error = targetValue - currentValue;
    // A negative saturation is taken by its size (a clamp with its bounds crossed has no meaning).
    const float saturation = std::fabs(integralSaturation);
    // With a saturation of 2, a stored 1.9 and an error of 3 over 0.1 s give 2.2, held at 2. A
    // saturation of 0 keeps the integral term at 0 whatever its gain.
    integrationStored = std::fmin(std::fmax(integrationStored + error * dt, -saturation), saturation);
    float derivative = 0;
    // The first step, and the first after Reset, has no usable earlier sample, so its slope is 0.
    if (!derivativeInitialized) {
        derivativeInitialized = true;
    } else if (derivativeMeasurement == DerivativeMeasurement::ErrorRateOfChange) {
        derivative = (error - errorLast) / dt;
    } else {
        // A jump of the target alone leaves this slope at 0, while the error's slope would spike.
        derivative = -(currentValue - valueLast) / dt;
    }
    valueLast = currentValue;
    errorLast = error;
    const float output = integralGain * integrationStored + proportionalGain * error + derivativeGain * derivative;
    if (output > outputMax) return outputMax;
    if (output < outputMin) return outputMin;
    return output;
}

// Type descriptions of PIDController.h.
LEXORA_TYPE(PIDController::DerivativeMeasurement, "PIDController.DerivativeMeasurement") {
    t.Value("Velocity", PIDController::DerivativeMeasurement::Velocity)
        .Value("ErrorRateOfChange", PIDController::DerivativeMeasurement::ErrorRateOfChange);
}
LEXORA_TYPE(PIDController, "PIDController") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(proportionalGain); LEXORA_FIELD(integralGain); LEXORA_FIELD(derivativeGain);
    LEXORA_FIELD(outputMin); LEXORA_FIELD(outputMax); LEXORA_FIELD(integralSaturation);
    LEXORA_FIELD(derivativeMeasurement); LEXORA_FIELD(valueLast); LEXORA_FIELD(errorLast);
    LEXORA_FIELD(integrationStored); LEXORA_FIELD(derivativeInitialized);
}
