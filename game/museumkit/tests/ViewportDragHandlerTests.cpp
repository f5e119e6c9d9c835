// The exhibit's description panel under real pointer input on the manual clock: a drag up opens it
// in step with the finger, a short one closes again, a sideways one goes to the gallery's scroll.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Input.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "game/museumkit/ViewportDragHandler.h"
#include "game/ui/scroll/tests/ScrollTestSupport.h"

namespace {

using Engine::GameObject;
using Engine::Input;
using Engine::PointerPhase;
using Engine::Vector2;

// A horizontal gallery over the whole screen; in it, the panel (0 … 303 wide, 100 … 300 high) whose
// viewport starts 107 high and whose preview keeps 170.
class DescriptionPanel : public ScrollTesting::ScrollTest {
protected:
    void SetUp() override {
        ScrollTest::SetUp();
        GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        const Gallery g = HorizontalGallery();
        gallery = g.scroll;
        content = g.content;
        auto* panel = TapTarget("Panel", content->GameObject(), {0, 100}, {303, 200});
        handler = panel->GameObject()->AddComponent<ViewportDragHandler>();
        handler->_viewport = Rect("Viewport", panel->GameObject(), {0, 0}, {303, 107});
        handler->_scrollbar = GameObject::Create("Scrollbar", panel->GameObject());
        handler->OnExpansionProgressChanged = [this](float p) { reported.push_back(p); };
        handler->Initialize();
        handler->Enable();
        Engine::Canvas::ForceUpdateCanvases();
    }
    // Pressed at (100, 150), moved 12 px up to begin the drag there, then by `move` from that point.
    void DragFromBegin(Vector2 move, bool lift = true) {
        const Vector2 press{100, 150}, begun = press + Vector2(0, 12);
        Input::QueueTouch(0, PointerPhase::Down, press);
        Frame();
        Input::QueueTouch(0, PointerPhase::Move, begun);
        Frame();
        Input::QueueTouch(0, PointerPhase::Move, begun + move);
        Frame();
        if (!lift) return;
        Input::QueueTouch(0, PointerPhase::Up, begun + move);
        Frame();
    }
    void Settle() {
        for (int i = 0; i < 30; ++i) Frame();
    }

    Engine::RectTransform* content = nullptr;
    Engine::ScrollRect* gallery = nullptr;
    ViewportDragHandler* handler = nullptr;
    std::vector<float> reported;
};

TEST_F(DescriptionPanel, ADragUpOpensInStepWithTheFingerAndOpensOnRelease) {
    EXPECT_FLOAT_EQ(handler->CappedExpandedHeight(), 304);
    DragFromBegin({0, 98.5f}, false);
    EXPECT_FLOAT_EQ(handler->ExpansionProgress(), 0.5f);
    EXPECT_FLOAT_EQ(handler->_viewport->SizeDelta().y, 205.5f);
    EXPECT_FLOAT_EQ(reported.back(), 0.5f);
    Input::QueueTouch(0, PointerPhase::Up, {100, 260.5f});
    Frame();
    Settle();
    EXPECT_FLOAT_EQ(handler->ExpansionProgress(), 1);
    EXPECT_EQ(handler->ExpansionState, ViewportDragHandler::ExpansionStates::Expanded);
    EXPECT_TRUE(handler->IsContentScrollingEnabled());
    EXPECT_TRUE(handler->_scrollbar->ActiveSelf());
    EXPECT_FLOAT_EQ(handler->_viewport->SizeDelta().y, 304);
}

TEST_F(DescriptionPanel, AShortDragUpFallsBackClosed) {
    DragFromBegin({0, 15});
    Settle();
    EXPECT_FLOAT_EQ(handler->ExpansionProgress(), 0);
    EXPECT_EQ(handler->ExpansionState, ViewportDragHandler::ExpansionStates::Collapsed);
    EXPECT_FALSE(handler->_scrollbar->ActiveSelf());
}

TEST_F(DescriptionPanel, ASidewaysDragScrollsTheGalleryAndLeavesThePanel) {
    const float before = content->AnchoredPosition().x;
    DragFromBegin({-20, 0}, false);   // the gallery takes the drag over from here
    Input::QueueTouch(0, PointerPhase::Move, {20, 162});
    Frame();
    Input::QueueTouch(0, PointerPhase::Up, {20, 162});
    Frame();
    EXPECT_LT(content->AnchoredPosition().x, before - 40) << "forwarded to the enclosing scroll";
    EXPECT_FLOAT_EQ(handler->ExpansionProgress(), 0);
    EXPECT_EQ(handler->ParentScrollRect(), gallery);
}

TEST_F(DescriptionPanel, ATapTogglesAndADisabledPanelIgnoresEverything) {
    Input::QueueTouch(0, PointerPhase::Down, {100, 150});
    Frame();
    Input::QueueTouch(0, PointerPhase::Up, {100, 150});
    Frame();
    Settle();
    EXPECT_FLOAT_EQ(handler->ExpansionProgress(), 1);
    handler->Disable();
    DragFromBegin({0, -80});
    Settle();
    EXPECT_FLOAT_EQ(handler->ExpansionProgress(), 1);
    handler->ResetExpansion();
    EXPECT_FLOAT_EQ(handler->ExpansionProgress(), 0);
    EXPECT_FLOAT_EQ(handler->_viewport->SizeDelta().y, 107);
}

}  // namespace
