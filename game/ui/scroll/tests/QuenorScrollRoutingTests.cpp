// Touches reaching the scroller: tap forwarding through the interceptor (held press, quick tap,
// wandering finger, no candidate on the scroller itself), nested scrollers sharing a drag, and the
// mirroring of drags without echo. Pointer input goes through the event system on the manual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Controls.h"
#include "game/ui/scroll/tests/ScrollTestSupport.h"

namespace {

using Engine::PointerEventData;
using Engine::PointerEvent;
using Engine::PointerPhase;
using Engine::Vector2;

// Sends pointer events to scrollers and checks who receives them: a button inside a list, the list
// itself, a pager around it, or a mirrored scroll view. Recorder components log taps in order and
// count drags, so a test can compare the whole sequence of callbacks. Touches go straight into the
// event system and act at once, while Frame moves the clock on for the timed parts such as the
// hold delay. The nested fixture builds on the first one and places a list inside a pager. The
// mirroring test calls the drag handlers directly instead.
class TapRecorder : public Engine::Component,
                    public Engine::IPointerDownHandler,
                    public Engine::IPointerClickHandler,
                    public Engine::IPointerExitHandler {
public:
    explicit TapRecorder(std::vector<std::string>* log) : _log(log) {}
    void OnPointerDown(PointerEventData&) override { _log->push_back("down"); }
    void OnPointerClick(PointerEventData&) override { _log->push_back("click"); }
    void OnPointerExit(PointerEventData&) override { _log->push_back("exit"); }

private:
    // Borrowed from the fixture, so entries remain readable there whatever happens to the button.
    std::vector<std::string>* _log;
};

// Counts each drag callback separately, so a copy that arrives twice or not at all shows up in the
// numbers.
class DragCounter : public Engine::Component, public Engine::IBeginDragHandler, public Engine::IDragHandler, public Engine::IEndDragHandler {
public:
    void OnBeginDrag(PointerEventData&) override { ++begins; }
    void OnDrag(PointerEventData&) override { ++drags; }
    void OnEndDrag(PointerEventData&) override { ++ends; }
    int begins = 0, drags = 0, ends = 0;
};

class ScrollRouting : public ScrollTesting::ScrollTest {
protected:
    void SetUp() override {
        ScrollTest::SetUp();
        auto* go = Engine::GameObject::Create("EventSystem");
        events = go->AddComponent<Engine::EventSystem>();
        // Set explicitly because the tests rely on it: a move of 5.5 begins a drag, and one test
        // raises the value to keep drags out.
        events->SetPixelDragThreshold(5);
    }
    void Touch(PointerPhase phase, Vector2 at) { events->ProcessPointerEvent(PointerEvent{phase, 0, at, true}); }

    // A vertical list with a button near its top: the button's centre is (110, 170).
    Scroller ListWithButton() {
        auto list = MakeScroller(canvas, QuenorScroll::Axis::Vertical, {50, 50}, {200, 200}, {200, 600});
        // The coloured background gives touches beside the button something to hit.
        Picture(list.content)->SetColor(Engine::Color(1, 1, 1, 1));
        // The content is 600 tall in a 200 viewport whose top is at y 250, so its bottom sits at
        // -350. The button then spans 150 to 190, with its centre at 170.
        auto* button = Rect("Button", list.content->GameObject(), {10, 500}, {100, 40});
        Picture(button);
        button->GameObject()->AddComponent<TapRecorder>(&taps);
        buttonObject = button->GameObject();
        Frame();
        return list;
    }

    Engine::EventSystem* events = nullptr;
    Engine::GameObject* buttonObject = nullptr;
    std::vector<std::string> taps;
};

const Vector2 ButtonCentre{110, 170};

TEST_F(ScrollRouting, AHeldPressShowsPressedThenADragReleasesItWithoutAClick) {
    auto list = ListWithButton();
    Touch(PointerPhase::Down, ButtonCentre);
    EXPECT_EQ(list.scroll->Candidate(), buttonObject);
    // The clock reaches 0.05 s, then 0.11 s, so the hold delay has to end between the two.
    Frame(0.05);
    EXPECT_TRUE(taps.empty()) << "not before the hold delay";
    Frame(0.06);
    EXPECT_EQ(taps, std::vector<std::string>({"down"}));

    // 5.5 passes the event system's 5 pixels: the drag begins and the button gets an exit so that
    // it does not stay pressed. The content moves only with the next step, by 9 - 5.5 = 3.5.
    Touch(PointerPhase::Move, ButtonCentre + Vector2(0, 5.5f));   // the drag begins, under the scroller's threshold
    EXPECT_EQ(taps, std::vector<std::string>({"down", "exit"}));
    EXPECT_FLOAT_EQ(list.scroll->Position(), 0.0f);
    Touch(PointerPhase::Move, ButtonCentre + Vector2(0, 9));
    EXPECT_FLOAT_EQ(list.scroll->Position(), 3.5f) << "the step that crossed the threshold moves the content";
    Touch(PointerPhase::Up, ButtonCentre + Vector2(0, 9));
    Frame();
    EXPECT_EQ(taps, std::vector<std::string>({"down", "exit"}));
}

TEST_F(ScrollRouting, AQuickTapShowsAShortPressThenClicks) {
    ListWithButton();
    Touch(PointerPhase::Down, ButtonCentre);
    Frame(0.03);
    // Lifted after 0.03 s, before the hold delay, so the press is shown at the lift. Click and
    // exit wait until it has been visible for a moment: not yet after 0.05 s, but done by 0.07 s.
    Touch(PointerPhase::Up, ButtonCentre);
    EXPECT_EQ(taps, std::vector<std::string>({"down"}));
    Frame(0.05);
    EXPECT_EQ(taps, std::vector<std::string>({"down"}));
    Frame(0.02);
    EXPECT_EQ(taps, std::vector<std::string>({"down", "click", "exit"}));
}

TEST_F(ScrollRouting, AWanderingFingerCancelsTheTapSilently) {
    auto list = ListWithButton();
    // At 20 pixels the event system starts no drag for a 5.5 move, so the lost candidate can only
    // come from the scroller's own check. The long frame afterwards shows that the hold delay no
    // longer brings a press.
    events->SetPixelDragThreshold(20);
    Touch(PointerPhase::Down, ButtonCentre);
    Touch(PointerPhase::Move, ButtonCentre + Vector2(5.5f, 0));
    Frame(0.02);
    EXPECT_EQ(list.scroll->Candidate(), nullptr);
    Frame(0.2);
    Touch(PointerPhase::Up, ButtonCentre + Vector2(5.5f, 0));
    Frame(0.2);
    EXPECT_TRUE(taps.empty());
}

TEST_F(ScrollRouting, NoTapTargetWithoutInterceptorOrOnTheScrollerItself) {
    auto list = ListWithButton();
    Touch(PointerPhase::Down, {200, 100});   // on the content's background: only the scroller handles clicks
    EXPECT_EQ(list.scroll->Candidate(), nullptr);
    Touch(PointerPhase::Up, {200, 100});

    // The same touch on the button finds no candidate once the interceptor is off, and even a hold
    // and a lift leave the log empty.
    list.scroll->SetUseInterceptor(false);
    Touch(PointerPhase::Down, ButtonCentre);
    EXPECT_EQ(list.scroll->Candidate(), nullptr);
    Frame(0.2);
    Touch(PointerPhase::Up, ButtonCentre);
    Frame(0.2);
    EXPECT_TRUE(taps.empty());
}

class NestedScrollers : public ScrollRouting {
protected:
    // A horizontal pager of three pages; its first page holds a vertical list.
    void SetUp() override {
        ScrollRouting::SetUp();
        pager = MakeScroller(canvas, QuenorScroll::Axis::Horizontal, {50, 50}, {200, 200}, {600, 200}, false);
        auto* page = Rect("Page", pager.content->GameObject(), {0, 0}, {200, 200});
        Picture(page)->SetColor(Engine::Color(0.5f, 0.5f, 0.5f, 1));
        // The list fills the page and lies on top, so it receives the touches first and has to
        // pass sideways drags out to the pager.
        list = MakeScroller(page->GameObject(), QuenorScroll::Axis::Vertical, {0, 0}, {200, 200}, {200, 800});
        Frame();
    }
    // Moves in two equal steps: the first alone, about 20 units in these cases, is past the drag
    // threshold and picks the scroller, and the second continues the drag.
    void DragBy(Vector2 moved) {
        const Vector2 start{150, 150};
        Touch(PointerPhase::Down, start);
        Touch(PointerPhase::Move, start + moved * 0.5f);
        Touch(PointerPhase::Move, start + moved);
        Touch(PointerPhase::Up, start + moved);
        Frame();
    }
    void Reset() {
        // Puts both scrollers at position 0, which is what the test compares against; for the
        // vertical list that is a normalized value of 1.
        pager.scroll->SetPageInstant(0);
        list.scroll->SetVerticalNormalizedPosition(1);
    }
    Scroller pager{}, list{};
};

TEST_F(NestedScrollers, TheFirstMovementPicksTheScroller) {
    struct Case { Vector2 moved; float bias; bool toList; };
    const Case cases[] = {
        {{-40, 6}, 1, false},   // mostly sideways: the pager
        {{6, 40}, 1, true},     // mostly upward: the list inside it
        {{30, 30}, 1, false},   // 45 degrees: sideways wins a tie
        {{30, 30}, 2, true},    // a vertical bias on the scroller that gets the events
    };
    for (const Case& c : cases) {
        Reset();
        // The bias goes on the list because that is the scroller that gets the events and makes
        // the choice. It is set for every case, so the value 2 cannot leak into another one.
        list.scroll->SetVerticalBias(c.bias);
        DragBy(c.moved);
        const bool listMoved = list.scroll->Position() != 0;
        const bool pagerMoved = pager.scroll->Position() != 0;
        EXPECT_EQ(listMoved, c.toList) << c.moved.x << "," << c.moved.y << " bias " << c.bias;
        EXPECT_EQ(pagerMoved, !c.toList) << c.moved.x << "," << c.moved.y << " bias " << c.bias;
    }
}

TEST_F(NestedScrollers, ANewDragHaltsAFlingingScroller) {
    // The touch that follows lands on the list, not directly on the pager, yet it must stop the
    // pager's fling while the list takes over the drag.
    pager.scroll->SetVelocity({-500, 0});
    Frame();
    ASSERT_EQ(pager.scroll->CurrentState(), QuenorScroll::State::Fling);
    const Vector2 start{150, 150};
    Touch(PointerPhase::Down, start);
    Touch(PointerPhase::Move, start + Vector2(0, 20));
    EXPECT_EQ(pager.scroll->CurrentState(), QuenorScroll::State::Idle);
    EXPECT_EQ(list.scroll->CurrentState(), QuenorScroll::State::Drag);
    Touch(PointerPhase::Up, start + Vector2(0, 20));
}

TEST_F(ScrollRouting, DragsAreMirroredOnceAndNeverEchoed) {
    auto list = ListWithButton();
    auto* other = Rect("OtherScrollView", canvas, {260, 50}, {100, 100})->GameObject();
    auto* scrollRect = other->AddComponent<Engine::ScrollRect>();
    auto* otherCounter = other->AddComponent<DragCounter>();
    // Links the two in both directions: the scroller mirrors to the other view, and the forwarder
    // there sends drags back. Without a guard one drag would circle between them.
    other->AddComponent<ScrollMirrorForwarder>()->SetQuenorScroll(list.viewport->GameObject());
    auto* ownCounter = list.viewport->GameObject()->AddComponent<DragCounter>();
    list.scroll->SetMirrorTarget(scrollRect);

    // Calling the scroller's handlers directly bypasses the counter beside it, so that counter
    // sees only what is dispatched to the object.
    auto drag = [&] {
        auto e = Pointer({150, 150}, {0, 10});
        list.scroll->OnInitializePotentialDrag(e);
        list.scroll->OnBeginDrag(e);
        list.scroll->OnDrag(e);
        list.scroll->OnEndDrag(e);
    };
    drag();
    EXPECT_EQ(otherCounter->begins + otherCounter->drags + otherCounter->ends, 0) << "mirroring is off";

    ScrollMirror::Enabled = true;
    drag();
    EXPECT_EQ(otherCounter->begins, 1);
    EXPECT_EQ(otherCounter->drags, 1);
    EXPECT_EQ(otherCounter->ends, 1);
    EXPECT_EQ(ownCounter->drags, 0) << "the forwarder does not send the copy back";

    // Now the drag starts on the other side. The forwarder passes it on once, and the far counter
    // stays at 1 because the scroller does not return it.
    auto e = Pointer({300, 100}, {0, 10});
    other->GetComponent<ScrollMirrorForwarder>()->OnDrag(e);
    EXPECT_EQ(ownCounter->drags, 1);
    EXPECT_EQ(otherCounter->drags, 1) << "the scroller does not mirror a mirrored drag";
    EXPECT_FALSE(ScrollMirror::Dispatching);
}

}  // namespace
