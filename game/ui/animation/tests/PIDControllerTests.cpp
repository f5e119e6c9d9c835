// The PID controller's steps: limits, the saturated integral, the two derivative measurements.
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/ui/animation/PIDController.h"

namespace {

TEST(PIDControllerTest, ProportionalOutputIsLimited) {
    PIDController pid;
    pid.proportionalGain = 10;
    EXPECT_FLOAT_EQ(pid.Update(0.1f, 0, 0.5f), 1);
    EXPECT_FLOAT_EQ(pid.Update(0.1f, 0, -0.5f), -1);
    pid.proportionalGain = 1;
    EXPECT_FLOAT_EQ(pid.Update(0.1f, 0, 0.25f), 0.25f);
}

TEST(PIDControllerTest, IntegralStaysWithinItsSaturation) {
    PIDController pid;
    pid.integralGain = 1;
    EXPECT_FLOAT_EQ(pid.Update(1, 0, 0.5f), 0);   // no saturation: no integral
    pid.integralSaturation = 0.8f;
    pid.Update(1, 0, 0.5f);
    EXPECT_FLOAT_EQ(pid.integrationStored, 0.5f);
    EXPECT_FLOAT_EQ(pid.Update(1, 0, 0.5f), 0.8f);
    pid.integralSaturation = -0.3f;   // taken by its size
    EXPECT_FLOAT_EQ(pid.Update(1, 0, 0.5f), 0.3f);
}

TEST(PIDControllerTest, DerivativeByMeasurementOrError) {
    struct Case {
        PIDController::DerivativeMeasurement measurement;
        float secondOutput;   // the measurement stays at 0 while the target jumps from 0 to 1
    };
    for (const Case& c : {Case{PIDController::DerivativeMeasurement::Velocity, 0},
                          Case{PIDController::DerivativeMeasurement::ErrorRateOfChange, 0.5f}}) {
        PIDController pid;
        pid.derivativeGain = 0.05f;
        pid.derivativeMeasurement = c.measurement;
        EXPECT_FLOAT_EQ(pid.Update(0.1f, 0, 0), 0);
        EXPECT_FLOAT_EQ(pid.Update(0.1f, 0, 1), c.secondOutput) << static_cast<int>(c.measurement);
    }
    PIDController pid;
    pid.derivativeGain = 0.01f;
    pid.Update(0.1f, 0, 0);
    EXPECT_FLOAT_EQ(pid.Update(0.1f, 0.5f, 0), -0.05f);   // the measurement moved up: a brake
    pid.Reset();
    EXPECT_FLOAT_EQ(pid.Update(0.1f, 50, 0), 0);        // first step after a reset: no derivative
}

TEST(PIDControllerTest, ANonPositiveStepFailsAndChangesNothing) {
    PIDController pid;
    pid.integralSaturation = 1;
    pid.Update(0.5f, 1, 2);
    const PIDController before = pid;
    for (float dt : {0.0f, -1.0f}) EXPECT_THROW(pid.Update(dt, 3, 4), std::out_of_range);
    EXPECT_EQ(pid.valueLast, before.valueLast);
    EXPECT_EQ(pid.integrationStored, before.integrationStored);
}

}  // namespace
