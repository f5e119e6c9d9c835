// An overlay canvas of 1000 x 2000 and helpers to put SDF shapes on it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/tween/Tween.h"
#include "engine/ui/tests/UITestSupport.h"
#include "game/ui/sdf/SDFBox.h"
#include "game/ui/sdf/SDFHexagon.h"
#include "game/ui/sdf/SDFRenderer.h"
#include "game/ui/sdf/SDFTriangle.h"
#include "game/ui/sdf/ShaderUtilities.h"

namespace SDFTesting {

// Tweens live in a global manager, so it is reset on both sides of a test to keep one test's
// animations out of the next.
class SDFTest : public Engine::UITesting::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Engine::TweenManager::Reset();
    }
    void TearDown() override {
        // Before the base teardown, so that no tween outlasts the objects it animates.
        Engine::TweenManager::Reset();
        UITest::TearDown();
    }
    // Puts the shape and its renderer on one object. The shape is returned; the renderer comes
    // back through the optional pointer.
    template <class Shape>
    Shape* Add(const std::string& name, Engine::Vector2 size, SDFSingleRenderer** renderer = nullptr,
               Engine::Vector2 pos = {}, Engine::GameObject* parent = nullptr) {
        auto* rt = Rect(name, parent, size, pos);
        auto* shape = rt->GameObject()->AddComponent<Shape>();
        auto* r = rt->GameObject()->AddComponent<SDFSingleRenderer>();
        if (renderer) *renderer = r;
        return shape;
    }
};

// Compares each component with an absolute tolerance; pass a smaller one for expected values near
// 1e-3.
inline void ExpectVec4(const Engine::Vector4& a, const Engine::Vector4& b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
    EXPECT_NEAR(a.w, b.w, tol);
}

}  // namespace SDFTesting
