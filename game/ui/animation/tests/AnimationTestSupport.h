// Manual clock and a clean tween manager for the animation tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/tests/EngineTestSupport.h"
#include "engine/tween/Tween.h"

namespace AnimationTesting {

class AnimationTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::TweenManager::Reset();
    }
    void TearDown() override {
        Engine::TweenManager::Reset();
        EngineTest::TearDown();
    }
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
