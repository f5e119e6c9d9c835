// A clean engine for each test: manual clock, empty frame loop, no routines, default app facts.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace Engine::Testing {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Routines::Reset();
        FrameLoop::Reset();
        Application::Reset();
        WallClock::Reset();
        Time::Reset();
        clock = std::make_shared<ManualClock>();
        Time::UseClock(clock);
    }
    void TearDown() override {
        Routines::Reset();
        FrameLoop::Reset();
        Application::Reset();
        WallClock::Reset();
        Time::Reset();
    }
    // One frame `seconds` after the previous one.
    void Frame(double seconds = 1.0 / 60) {
        clock->Tick(seconds);
        FrameLoop::Instance().Step();
    }
    void Frames(int n, double seconds = 1.0 / 60) {
        for (int i = 0; i < n; ++i) Frame(seconds);
    }

    std::shared_ptr<ManualClock> clock;
};

}  // namespace Engine::Testing
