// Shared fixture: a clean tween manager per test and a log of what happened.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

namespace TweenTest {

class TweenFixture : public ::testing::Test {
protected:
    void SetUp() override { Engine::TweenManager::Reset(); }
    void TearDown() override {
        Engine::TweenManager::Reset();
        Engine::FrameLoop::Reset();
        Engine::Time::Reset();
    }

    // Updates in equal steps of scaled and unscaled time.
    static void Run(float seconds, float step = 0.25f) {
        for (float t = 0; t + 1e-6f < seconds; t += step) Engine::TweenManager::Update(step, step);
    }
    static void Step(float dt) { Engine::TweenManager::Update(dt, dt); }

    Engine::TweenCallback Note(std::string what) {
        return [this, what] { log.push_back(what); };
    }

    std::vector<std::string> log;
};

}  // namespace TweenTest
