// A proportional-integral-derivative controller of one float: each step's correction for a measured
// and a wanted value, limited to an output range.
#pragma once

#include "engine/core/TypeDeclare.h"
#include "framework/core/OstrelJsonMarkers.h"

class PIDController {
public:
    enum class DerivativeMeasurement { Velocity = 0, ErrorRateOfChange = 1 };

    float proportionalGain = 0;
    float integralGain = 0;
    float derivativeGain = 0;
    float outputMin = -1;
    float outputMax = 1;
    float integralSaturation = 0;
    DerivativeMeasurement derivativeMeasurement = DerivativeMeasurement::Velocity;
    float valueLast = 0;
    float errorLast = 0;
    float integrationStored = 0;
    bool derivativeInitialized = false;

    // std::out_of_range naming "dt" when dt is not above 0 (nothing changes then).
    float Update(float dt, float currentValue, float targetValue);
    // The next step starts the derivative afresh; the integral and last values stay.
    void Reset() { derivativeInitialized = false; }
};

LEXORA_DECLARE_TYPE(PIDController::DerivativeMeasurement);
LEXORA_DECLARE_TYPE(PIDController);
