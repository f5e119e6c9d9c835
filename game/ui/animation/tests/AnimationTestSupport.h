// Manual clock and a clean tween manager for the animation tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/platform/haptics/tests/HapticsTestSupport.h"
#include "engine/tween/Tween.h"
#include "framework/core/PersistentData.h"
#include "framework/platform/haptics/VibrationManager.h"
#include "framework/core/tests/KernelTestSupport.h"

namespace AnimationTesting {

// A clean kernel (temporary persistent data), tween manager and haptics record.
class AnimationTest : public Quenor::Ostrel::Testing::KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        Quenor::Ostrel::PersistentData::Reset();
        HapticsTesting::Reset();
        Engine::TweenManager::Reset();
    }
    void TearDown() override {
        Engine::TweenManager::Reset();
        HapticsTesting::Reset();
        Quenor::Ostrel::PersistentData::Reset();
        KernelTest::TearDown();
    }
    // Updates the tweens alone in steps of `step` seconds; `now` counts the time.
    void Advance(double seconds, double step = 0.001) {
        int n = static_cast<int>(seconds / step + 0.5);
        for (int i = 0; i < n; ++i) {
            now += step;
            Engine::TweenManager::Update(static_cast<float>(step), static_cast<float>(step));
        }
    }
    double now = 0;
    // Frames of 0.05 s until `seconds` have passed.
    void Run(double seconds) {
        int n = static_cast<int>(seconds / 0.05 + 0.5);
        for (int i = 0; i < n; ++i) Frame(0.05);
    }
    std::function<void()> Note(std::string what) {
        return [this, what] { log.push_back(what); };
    }
    std::vector<std::string> log;
};

}  // namespace AnimationTesting
