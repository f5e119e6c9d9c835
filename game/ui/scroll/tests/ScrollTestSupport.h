// A clean UI world for the scroll tests: manual clock, one 400 x 400 overlay canvas at scale 1, the
// input frame hook, no tweens, profiles, mirroring or multi-touch holders left from other tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/tests/ObjectTestSupport.h"
#include "engine/render/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/scroll/MultiTouchScope.h"
#include "game/ui/scroll/QuenorScroll.h"
#include "game/ui/scroll/QuenorScrollProfile.h"

namespace ScrollTesting {

// A derived fixture calls this SetUp before building its own objects and this TearDown after
// dropping them. The static helpers place objects under a given parent, and RunFrames moves the
// clock, so nothing advances between two frames a test asks for.
class ScrollTest : public Engine::ObjectTesting::ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        // Also cleared at the start, because a test outside this fixture may have left the statics
        // changed.
        ResetWorld();
        // Set before the canvas exists, so that its first update already sees the 400 x 400
        // screen.
        Engine::Application::SetScreenSize(400, 400);
        Engine::Input::InstallFrameHook();
        canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        canvas->AddComponent<Engine::GraphicRaycaster>();
        Engine::Canvas::ForceUpdateCanvases();
    }
    void TearDown() override {
        // The statics are cleared after the base teardown, so changes made to them while it runs
        // don't reach the next test.
        ObjectTest::TearDown();
        ResetWorld();
    }
    // Puts back the process-wide state that outlives a single fixture object. A new static setting
    // in the scroll code belongs here too, or its value carries over from test to test.
    static void ResetWorld() {
        Engine::TweenManager::Reset();
        Engine::Canvas::ResetAll();
        Engine::LayoutRebuilder::Reset();
        Engine::Input::Reset();
        QuenorScrollProfile::ResetLoaded();
        ScrollMirror::Enabled = ScrollMirror::Dispatching = false;
        MultiTouchScope::ResetState();
    }

    // A rectangle placed by its bottom-left corner, in canvas units (= screen pixels here).
    static Engine::RectTransform* Rect(const std::string& name, Engine::GameObject* parent, Engine::Vector2 bottomLeft,
                                       Engine::Vector2 size) {
        // Anchors and pivot all sit at a bottom-left corner, so the size delta is the size itself
        // and the anchored position is the offset from the parent's corner: {50, 50} with {100,
        // 100} covers 50 to 150 on both axes.
        auto* go = Engine::GameObject::Create(name, parent);
        auto* rt = Engine::RectTransform::Ensure(go);
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(bottomLeft);
        return rt;
    }
    // A horizontal engine scroll over the whole 400 x 400 screen with 1200-wide content, no inertia;
    // and a transparent tap target in it (placed like Rect) for the component under test.
    struct Gallery {
        Engine::ScrollRect* scroll;
        Engine::RectTransform* content;
    };
    // The content is 800 units wider than the viewport, which is the room there is to scroll.
    // Without inertia it doesn't coast on after a drag.
    Gallery HorizontalGallery() const {
        auto* viewport = Rect("Gallery", canvas, {0, 0}, {400, 400});
        auto* content = Rect("Content", viewport->GameObject(), {0, 0}, {1200, 400});
        auto* scroll = viewport->GameObject()->AddComponent<Engine::ScrollRect>();
        scroll->SetViewport(viewport);
        scroll->SetContent(content);
        scroll->SetHorizontal(true);
        scroll->SetVertical(false);
        scroll->SetInertia(false);
        return {scroll, content};
    }
    static Engine::RectTransform* TapTarget(const std::string& name, Engine::GameObject* parent, Engine::Vector2 bottomLeft,
                                            Engine::Vector2 size) {
        auto* rect = Rect(name, parent, bottomLeft, size);
        rect->GameObject()->AddComponent<Engine::Image>()->SetColor(Engine::Color(1, 1, 1, 0));
        return rect;
    }
    static Engine::Image* Picture(Engine::RectTransform* rect) {
        return rect->GameObject()->AddComponent<Engine::Image>();
    }

    // A scroller on a viewport with its content (anchored at the viewport's top-left) and an interceptor.
    struct Scroller {
        QuenorScroll* scroll;
        Engine::RectTransform* viewport;
        Engine::RectTransform* content;
        // Null when the scroller was made without an interceptor.
        Engine::GameObject* interceptor;
    };
    // With the content pinned by its top-left corner, {0, 0} shows its start and a positive y
    // moves it up: y = 250 brings what lies 250 units down to the viewport's top edge.
    static Scroller MakeScroller(Engine::GameObject* parent, QuenorScroll::Axis axis, Engine::Vector2 bottomLeft,
                                 Engine::Vector2 viewportSize, Engine::Vector2 contentSize, bool withInterceptor = true) {
        auto* viewport = Rect("Viewport", parent, bottomLeft, viewportSize);
        auto* content = Engine::RectTransform::Ensure(Engine::GameObject::Create("Content", viewport->GameObject()));
        content->SetAnchors({0, 1}, {0, 1});
        content->SetPivot({0, 1});
        content->SetSizeDelta(contentSize);
        content->SetAnchoredPosition({0, 0});
        Engine::RectTransform* interceptor = nullptr;
        if (withInterceptor) {
            // Made after the content, so it is the later sibling, and as large as the viewport, so
            // it covers the visible part of the content.
            interceptor = Rect("TouchInterceptor", viewport->GameObject(), {0, 0}, viewportSize);
            Picture(interceptor)->SetColor(Engine::Color(1, 1, 1, 0));
        }
        auto* scroll = viewport->GameObject()->AddComponent<QuenorScroll>();
        scroll->SetAxis(axis);
        scroll->SetViewport(viewport);
        scroll->SetContent(content);
        Engine::GameObject* interceptorObject = interceptor ? interceptor->GameObject() : nullptr;
        scroll->SetInterceptor(interceptorObject);
        return {scroll, viewport, content, interceptorObject};
    }

    // The press position equals the current one, so the event shows no travel since the press; a
    // test that needs travel must change one of them.
    static Engine::PointerEventData Pointer(Engine::Vector2 position, Engine::Vector2 delta = {}) {
        Engine::PointerEventData e;
        e.pointerId = 0;
        e.touch = true;
        e.position = position;
        e.pressPosition = position;
        e.delta = delta;
        return e;
    }

    // Total time is n times seconds: 10 frames of 0.1 make one second.
    void RunFrames(int n, double seconds = 1.0 / 60) {
        for (int i = 0; i < n; ++i) Frame(seconds);
    }

    Engine::GameObject* canvas = nullptr;
};

}  // namespace ScrollTesting
