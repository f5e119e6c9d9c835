/*
 * Sends pointer events into an event system and checks who receives them: which graphics a raycast
 * finds, where enter, down, up, click and drag calls go, and how selectables, sliders and scroll
 * views react. Recorder components write into one shared log, so a comparison covers the order
 * between objects as well as the calls. Apart from the test of queued input, events go straight to
 * ProcessPointerEvent, and a frame is run just to let a colour fade advance. Positions are screen
 * pixels around the centre (500, 1000), with y upwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Controls.h"
#include "engine/ui/tests/UITestSupport.h"

namespace Engine::UITesting {
namespace {

// Writes "<tag>:<event>" for each pointer call it gets.
class PointerRecorder : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler,
                        public IPointerEnterHandler, public IPointerExitHandler {
public:
    PointerRecorder(std::vector<std::string>* log, std::string tag) : _log(log), _tag(std::move(tag)) {}
    void OnPointerDown(PointerEventData& e) override { Put("down", e); }
    void OnPointerUp(PointerEventData& e) override { Put("up", e); }
    void OnPointerClick(PointerEventData& e) override { Put("click", e); }
    void OnPointerEnter(PointerEventData& e) override { Put("enter", e); }
    void OnPointerExit(PointerEventData& e) override { Put("exit", e); }

private:
    // Finger ids start at 0 and are appended, giving "left:down#0"; mouse ids are negative and
    // leave the entry bare, as in "panel:down".
    void Put(const char* what, const PointerEventData& e) {
        _log->push_back(_tag + ":" + what + (e.pointerId >= 0 ? "#" + std::to_string(e.pointerId) : ""));
    }
    std::vector<std::string>* _log;
    std::string _tag;
};

class DragRecorder : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    explicit DragRecorder(std::vector<std::string>* log) : _log(log) {}
    void OnBeginDrag(PointerEventData&) override { _log->push_back("drag:begin"); }
    void OnDrag(PointerEventData&) override { _log->push_back("drag:move"); }
    void OnEndDrag(PointerEventData&) override { _log->push_back("drag:end"); }

private:
    std::vector<std::string>* _log;
};

class Thrower : public Component, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData&) override { throw std::runtime_error("handler failed"); }
};

class EventTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        es = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }
    // The Image is what raycasts can hit. The position is the offset of the box's centre from its
    // parent's, so {20, 0} with the default size covers x 470 to 570 under the root canvas.
    Image* Box(const std::string& name, Engine::GameObject* parent, Vector2 pos, Vector2 size = {100, 100}) {
        auto* r = Rect(name, parent, size, pos);
        return r->GameObject()->AddComponent<Image>();
    }
    // The default id -1 is the left mouse button; ids from 0 up are fingers, and the touch flag
    // follows from the sign.
    void Send(PointerPhase phase, Vector2 p, int id = -1) {
        PointerEvent e;
        e.phase = phase;
        e.pointerId = id;
        e.position = p;
        e.touch = id >= 0;
        es->ProcessPointerEvent(e);
    }
    EventSystem* es = nullptr;
    const Vector2 centre{500, 1000};
};

// A canvas with a higher sorting order comes first, and later siblings lie over earlier ones. A
// canvas without a GraphicRaycaster is left out even at order 20, as is a graphic that is no
// raycast target.
TEST_F(EventTest, RaycastListsGraphicsFrontFirst) {
    auto* back = Box("Back", nullptr, {});
    auto* front = Box("Front", nullptr, {20, 0});
    auto* hidden = Box("NotATarget", nullptr, {});
    hidden->SetRaycastTarget(false);
    auto* otherCanvasObject = GameObject::Create("Top");
    auto* other = otherCanvasObject->AddComponent<Canvas>();
    otherCanvasObject->AddComponent<GraphicRaycaster>();
    other->SetSortingOrder(10);
    auto* top = Box("OnTop", otherCanvasObject, {});
    auto* noRaycasterObject = GameObject::Create("NoRaycaster");
    noRaycasterObject->AddComponent<Canvas>()->SetSortingOrder(20);
    Box("Unreachable", noRaycasterObject, {});

    auto hits = EventSystem::RaycastAll(centre);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].graphic, top);
    EXPECT_EQ(hits[1].graphic, front);
    EXPECT_EQ(hits[2].graphic, back);
    // Outside `back` but inside `front`.
    hits = EventSystem::RaycastAll({500 + 65, 1000});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].graphic, front);
    // A group that does not block raycasts hides its subtree.
    front->GameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    // The top canvas is switched off so that the result depends on the group: Front is skipped and
    // Back, behind it, is found.
    otherCanvasObject->SetActive(false);
    hits = EventSystem::RaycastAll(centre);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].graphic, back);
}

TEST_F(EventTest, RectMaskClipsRaycasts) {
    auto* clip = Rect("Clip", nullptr, {100, 100});
    clip->GameObject()->AddComponent<RectMask2D>();
    // Inner spans x 530 to 630 and the mask 450 to 550. 545 lies in both, while 570 is on Inner
    // but cut off by the mask. The mask object has no graphic, so it adds no hit of its own.
    auto* inner = Box("Inner", clip->GameObject(), {80, 0});
    EXPECT_EQ(EventSystem::RaycastAll({500 + 45, 1000}).size(), 1u);
    EXPECT_TRUE(EventSystem::RaycastAll({500 + 70, 1000}).empty());
    (void)inner;
}

TEST_F(EventTest, ClickGoesToTheNearestHandlingAncestor) {
    auto* panel = Box("Panel", nullptr, {}, {300, 300});
    panel->GameObject()->AddComponent<PointerRecorder>(&log, "panel");
    Box("Icon", panel->GameObject(), {});   // no handler of its own
    Send(PointerPhase::Down, centre);
    Send(PointerPhase::Up, centre);
    // No move was sent, so the press itself brings the enter. The up comes before the click.
    EXPECT_EQ(log, (std::vector<std::string>{"panel:enter", "panel:down", "panel:up", "panel:click"}));
}

struct ClickCase {
    const char* name;
    float move;           // pixels the pointer travels while pressed
    bool insideDragger;   // the button sits inside an object that handles drags
    bool click;
    bool dragged;
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class ClickVersusDrag : public EventTest, public ::testing::WithParamInterface<ClickCase> {};

// The button is 100 wide, so a release 30 pixels to the side still lands on it; a lost click
// therefore comes from the drag, not from leaving the button.
TEST_P(ClickVersusDrag, ClickOnlyWithinTheDragThreshold) {
    const auto& c = GetParam();
    auto* list = Box("List", nullptr, {}, {600, 600});
    if (c.insideDragger) list->GameObject()->AddComponent<DragRecorder>(&log);
    auto* button = Box("Button", list->GameObject(), {});
    button->GameObject()->AddComponent<PointerRecorder>(&log, "button");
    Send(PointerPhase::Down, centre);
    Send(PointerPhase::Move, centre + Vector2(c.move / 2, 0));
    Send(PointerPhase::Move, centre + Vector2(c.move, 0));
    Send(PointerPhase::Up, centre + Vector2(c.move, 0));
    auto has = [&](const std::string& s) { return std::find(log.begin(), log.end(), s) != log.end(); };
    EXPECT_EQ(has("button:click"), c.click);
    EXPECT_EQ(has("drag:begin"), c.dragged);
    EXPECT_EQ(has("drag:end"), c.dragged);
    EXPECT_TRUE(has("button:up"));   // the press always ends, by release or by the drag taking over
}

// The distances 9 and 30 lie on either side of the drag threshold. The two rows with 30 differ in
// whether a drag handler exists above the button, and that decides between a drag and a click.
INSTANTIATE_TEST_SUITE_P(Table, ClickVersusDrag, ::testing::Values(
    ClickCase{"still", 0, true, true, false},
    ClickCase{"within threshold", 9, true, true, false},
    ClickCase{"past threshold in a scroller", 30, true, false, true},
    ClickCase{"past threshold with no dragger", 30, false, true, false}));

TEST_F(EventTest, EnterAndExitFollowTheMouseAcrossSiblingsAndParents) {
    auto* panel = Box("Panel", nullptr, {}, {400, 200});
    panel->GameObject()->AddComponent<PointerRecorder>(&log, "panel");
    auto* a = Box("A", panel->GameObject(), {-100, 0});
    a->GameObject()->AddComponent<PointerRecorder>(&log, "a");
    auto* b = Box("B", panel->GameObject(), {100, 0});
    b->GameObject()->AddComponent<PointerRecorder>(&log, "b");
    Send(PointerPhase::Move, {400, 1000});
    Send(PointerPhase::Move, {600, 1000});
    Send(PointerPhase::Move, {500, 1000});
    Send(PointerPhase::Move, {50, 50});
    // A spans x 350 to 450, B 550 to 650 and the panel 300 to 700. Enter runs from the child up to
    // the panel. Moving from A to B, then onto the bare panel at 500, leaves the panel entered; it
    // exits once the mouse is at (50, 50).
    EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "panel:enter", "a:exit", "b:enter", "b:exit", "panel:exit"}));
}

// Finger 1 goes down and up while finger 0 is held, which must not disturb the press of finger 0.
// Unlike the mouse, a lifted finger hovers over nothing, so its click is followed by an exit.
TEST_F(EventTest, FingersActIndependently) {
    auto* left = Box("Left", nullptr, {-200, 0});
    left->GameObject()->AddComponent<PointerRecorder>(&log, "left");
    auto* right = Box("Right", nullptr, {200, 0});
    right->GameObject()->AddComponent<PointerRecorder>(&log, "right");
    Send(PointerPhase::Down, {300, 1000}, 0);
    Send(PointerPhase::Down, {700, 1000}, 1);
    Send(PointerPhase::Up, {700, 1000}, 1);
    Send(PointerPhase::Up, {300, 1000}, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"left:enter#0", "left:down#0", "right:enter#1", "right:down#1", "right:up#1",
                                             "right:click#1", "right:exit#1", "left:up#0", "left:click#0", "left:exit#0"}));
    EXPECT_EQ(es->PointerData(0), nullptr);   // a lifted finger is forgotten
}

TEST_F(EventTest, FramesFeedQueuedInputAndAThrowingHandlerIsLogged) {
    Input::InstallFrameHook();
    auto* box = Box("Box", nullptr, {});
    box->GameObject()->AddComponent<Thrower>();
    box->GameObject()->AddComponent<PointerRecorder>(&log, "box");
    Input::QueueMouseButton(0, true, centre);
    Frame();
    Input::QueueMouseButton(0, false, centre);
    Frame();
    EXPECT_EQ(log.back(), "box:click");   // the other handler on the object still ran
}

TEST_F(EventTest, SelectableStatesAndInteractableThroughGroups) {
    auto* img = Box("Button", nullptr, {});
    auto* sel = img->GameObject()->AddComponent<Selectable>();
    auto colors = sel->Colors();
    colors.fadeDuration = 0;
    sel->SetColors(colors);
    EXPECT_EQ(sel->CurrentSelectionState(), Selectable::SelectionState::Normal);
    Send(PointerPhase::Move, centre);
    EXPECT_EQ(sel->CurrentSelectionState(), Selectable::SelectionState::Highlighted);
    EXPECT_EQ(img->Color(), colors.highlightedColor);
    Send(PointerPhase::Down, centre);
    EXPECT_EQ(sel->CurrentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_EQ(img->Color(), colors.pressedColor);
    Send(PointerPhase::Up, centre);
    // The pointer is still over the button, yet Selected wins over Highlighted, because the press
    // made it the selected object.
    EXPECT_EQ(sel->CurrentSelectionState(), Selectable::SelectionState::Selected);
    EXPECT_EQ(es->CurrentSelectedGameObject(), img->GameObject());
    canvasObject->AddComponent<CanvasGroup>()->SetInteractable(false);
    EXPECT_FALSE(sel->IsInteractable());
    EXPECT_EQ(sel->CurrentSelectionState(), Selectable::SelectionState::Disabled);
    // The right button presses nothing.
    canvasObject->GetComponent<CanvasGroup>()->SetInteractable(true);
    Send(PointerPhase::Down, centre, PointerEvent::MouseId(1));
    EXPECT_FALSE(sel->IsPointerDown());
}

TEST_F(EventTest, ColourTransitionFadesOverUnscaledTime) {
    auto* img = Box("Button", nullptr, {});
    auto* sel = img->GameObject()->AddComponent<Selectable>();
    auto colors = sel->Colors();
    colors.pressedColor = Engine::Color(0, 0, 0, 1);
    colors.fadeDuration = 0.2f;
    sel->SetColors(colors);
    // With scaled time stopped, a fade that used it would never leave the normal colour.
    Time::SetTimeScale(0);
    Send(PointerPhase::Down, centre);
    EXPECT_EQ(img->Color(), colors.normalColor);
    Frame(0.1);
    // Halfway from highlighted (the enter came first and was cut short) to black.
    EXPECT_NEAR(img->Color().r, colors.highlightedColor.r * 0.5f, 0.02f);
    Frame(0.1);
    EXPECT_EQ(img->Color(), colors.pressedColor);
}

TEST_F(EventTest, SliderFollowsTheDrag) {
    auto* area = Rect("Slider", nullptr, {200, 20});
    area->GameObject()->AddComponent<Image>();
    auto* slider = area->GameObject()->AddComponent<Slider>();
    // Anchors from (0, 0) to (1, 1) with zero size make the fill follow its anchors alone, so its
    // final width is 8 / 10 of 200 = 160.
    auto* fill = Rect("Fill", area->GameObject(), {0, 0}, {}, {0, 0}, {1, 1});
    slider->SetFillRect(fill);
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    std::vector<float> values;
    slider->OnValueChanged().AddListener([&](float v) { values.push_back(v); });
    // The track runs from x 400 to 600: 450 is a quarter of the way, 2.5 of 10, and 550 gives 7.5,
    // which rounds to 8. The release at the same place adds no third value.
    Send(PointerPhase::Down, {400 + 50, 1000});
    Send(PointerPhase::Move, {400 + 150, 1000});
    Send(PointerPhase::Up, {400 + 150, 1000});
    EXPECT_EQ(values, (std::vector<float>{2, 8}));   // 2.5 rounds to the even 2
    EXPECT_NEAR(fill->GetRect().width, 160, 1e-3f);
}

TEST_F(EventTest, ScrollRectDragsItsContentAndClampsIt) {
    auto* view = Rect("View", nullptr, {200, 200});
    view->GameObject()->AddComponent<Image>();
    auto* scroll = view->GameObject()->AddComponent<ScrollRect>();
    // Anchor and pivot are both the top-left corner, so y = 0 lines up the two top edges. The
    // content is 600 high in a view of 200, which leaves 400 to scroll: the normalized position is
    // 1 - y / 400, so y = 200 gives 0.5.
    auto* content = Rect("Content", view->GameObject(), {200, 600}, {}, {0, 1}, {0, 1}, {0, 1});
    content->SetAnchoredPosition({0, 0});
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    scroll->SetInertia(false);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-4f);
    // The drag starts once past the threshold (at +20) and moves the content from there.
    Send(PointerPhase::Down, centre);
    Send(PointerPhase::Move, centre + Vector2(0, 20));
    Send(PointerPhase::Move, centre + Vector2(0, 220));
    Send(PointerPhase::Up, centre + Vector2(0, 220));
    EXPECT_NEAR(content->AnchoredPosition().y, 200, 1e-3f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.5f, 1e-4f);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->AnchoredPosition().y, 400, 1e-3f);
    Send(PointerPhase::Down, centre);
    Send(PointerPhase::Move, centre + Vector2(0, 20));
    Send(PointerPhase::Move, centre + Vector2(0, 320));
    Send(PointerPhase::Up, centre + Vector2(0, 320));
    EXPECT_NEAR(content->AnchoredPosition().y, 400, 1e-3f);   // clamped at the end
}

TEST_F(EventTest, TheWheelScrollsTheViewUnderThePointerWithinItsEnds) {
    auto* view = Rect("View", nullptr, {200, 200});
    // The view itself has no graphic here, so this item is what the raycast hits; the scroll then
    // goes up to the ScrollRect.
    auto* item = Box("Item", view->GameObject(), {}, {200, 40});   // the wheel is over an item of the list
    auto* scroll = view->GameObject()->AddComponent<ScrollRect>();
    auto* content = Rect("Content", view->GameObject(), {200, 600}, {}, {0, 1}, {0, 1}, {0, 1});
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    scroll->SetScrollSensitivity(50);
    (void)item;
    struct Turn {
        Vector2 at;
        float notches, contentY;
    };
    // Turns toward the user show what lies below; the content stops at both of its ends.
    const Turn turns[] = {{centre, -1, 50}, {centre, -2.5f, 175}, {centre, 1, 125}, {centre, -10, 400},
                          {centre, 20, 0}, {centre + Vector2(300, 0), -1, 0}};
    // The turns build on each other, so their order matters. At 50 units a notch, -2.5 adds 125 to
    // 50 for 175, -10 would reach 625 and stops at 400, and 20 would go to -600 and stops at 0.
    // The last turn is 300 to the right, outside the view's half width of 100, and moves nothing.
    for (const auto& t : turns) {
        PointerEvent e;
        e.phase = PointerPhase::Scroll;
        e.position = t.at;
        e.scrollDelta = {0, t.notches};
        es->ProcessPointerEvent(e);
        EXPECT_NEAR(content->AnchoredPosition().y, t.contentY, 1e-3f) << t.notches << " at x " << t.at.x;
    }
}

}  // namespace
}  // namespace Engine::UITesting
