// A clean object world with a 1000 x 2000 screen and an overlay canvas, plus helpers to build UI.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/tests/ObjectTestSupport.h"
#include "engine/render/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UITesting {

// Base fixture for UI tests. Canvas, layout and input keep static state, so it is reset both
// before a test builds its objects and after the test ends. A derived fixture must call this SetUp
// before it uses Rect, because canvasObject is null until then.
class UITest : public ObjectTesting::ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        Canvas::ResetAll();
        LayoutRebuilder::Reset();
        Input::Reset();
        // With a height of 2000, a centre-anchored child of the canvas at anchored y 100 has a
        // world y of 1000 + 100.
        Application::SetScreenSize(1000, 2000);
        canvasObject = GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<GraphicRaycaster>();
        root = RectTransform::Of(canvasObject);
    }
    void TearDown() override {
        // The base teardown goes first, so whatever it changes in the canvas or layout state is
        // still cleared by the resets below.
        ObjectTest::TearDown();
        Canvas::ResetAll();
        LayoutRebuilder::Reset();
        Input::Reset();
    }

    // A child rectangle with the given anchors, pivot, position and size.
    RectTransform* Rect(const std::string& name, Engine::GameObject* parent, Vector2 size = {100, 100},
                        Vector2 pos = {}, Vector2 amin = {0.5f, 0.5f}, Vector2 amax = {0.5f, 0.5f},
                        Vector2 pivot = {0.5f, 0.5f}) {
        auto* go = GameObject::Create(name, parent ? parent : canvasObject);
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchors(amin, amax);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return rt;
    }

    Engine::GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    RectTransform* root = nullptr;
};

// The tolerance is absolute and applies to each component separately, so one call can report
// several mismatches.
inline void ExpectRect(const Engine::Rect& r, float x, float y, float w, float h, float tol = 1e-3f) {
    EXPECT_NEAR(r.x, x, tol);
    EXPECT_NEAR(r.y, y, tol);
    EXPECT_NEAR(r.width, w, tol);
    EXPECT_NEAR(r.height, h, tol);
}

}  // namespace Engine::UITesting
