// The animated layout element between snapshots, and the rectangle, canvas, time-text and
// transform-change utilities.
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/AnimatedLayoutElement.h"
#include "game/ui/widgets/RectTransformUtilities.h"
#include "game/ui/widgets/RewardElement.h"
#include "game/ui/widgets/tests/UiWidgetTestSupport.h"

namespace {

using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;

// The tests build small hierarchies under one root and compare rectangles before and after a
// utility has worked on them.
class LayoutUtilities : public UiWidgetTesting::UiWidgetTest {
protected:
    void SetUp() override {
        UiWidgetTest::SetUp();
        root = GameObject::Create("Root");
        // The fixed 400 x 400 size gives children a known parent rectangle for anchors and
        // stretching.
        RectTransform::Ensure(root)->SetSizeDelta({400, 400});
    }
    // The size is given twice: as the rectangle's own, and as the preferred size that layout
    // groups and fitters ask for. Tests change the preferred size to force a new layout.
    RectTransform* Child(const char* name, GameObject* parent, Vector2 size) {
        auto* rect = RectTransform::Ensure(GameObject::Create(name, parent));
        rect->SetSizeDelta(size);
        auto* element = rect->GameObject()->AddComponent<Engine::LayoutElement>();
        element->SetPreferredWidth(size.x);
        element->SetPreferredHeight(size.y);
        return rect;
    }
    // The small margin absorbs rounding in the summed steps, so that Run(0.1) is ten frames and
    // not eleven.
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.01) Frame(0.01);
    }
    GameObject* root = nullptr;
};

// The order matters: lay out, take the snapshot, change the content, lay out again, then ask for
// the animation. The animation runs from the stored state to the one it finds when it is asked
// for.
TEST_F(LayoutUtilities, LayoutAnimatesFromTheSnapshotToTheNewLayout) {
    auto* box = GameObject::Create("Box", root);
    auto* boxRect = RectTransform::Ensure(box);
    auto* group = box->AddComponent<Engine::VerticalLayoutGroup>();
    auto* fitter = box->AddComponent<Engine::ContentSizeFitter>();
    // The box's height follows its children, so both the taller first child and the newly shown
    // one make it grow.
    fitter->SetVerticalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);
    auto* first = Child("First", box, {100, 50});
    auto* ignored = Child("Ignored", box, {100, 50});
    ignored->GameObject()->GetComponent<Engine::LayoutElement>()->SetIgnoreLayout(true);
    auto* later = Child("Later", box, {100, 50});
    // Inactive at the snapshot, so it has no earlier state from which to animate.
    later->GameObject()->SetActive(false);
    auto* layout = box->AddComponent<AnimatedLayoutElement>();
    layout->contentSizeFitter = fitter;
    layout->layoutGroups = {group};
    layout->UpdateLayout(true);
    const float oldHeight = boxRect->SizeDelta().y;

    layout->TakeSnapshot(true);
    EXPECT_EQ(layout->TrackedCount(), 2u);   // the box and its first child
    first->GameObject()->GetComponent<Engine::LayoutElement>()->SetPreferredHeight(150);
    later->GameObject()->SetActive(true);
    // After this call the group and the fitter are off. Left on, they could overwrite the sizes
    // and positions that the animation sets.
    layout->UpdateLayout(false);
    EXPECT_FALSE(group->Enabled());
    EXPECT_FALSE(fitter->Enabled());
    // Both target values are read here, because setting up the animation puts the box back to its
    // old height.
    const float newHeight = boxRect->SizeDelta().y;
    const Vector2 laterPlace = later->AnchoredPosition();
    ASSERT_GT(newHeight, oldHeight);

    // Nothing calls the returned sequence; the frames in Run drive it.
    [[maybe_unused]] Engine::Sequence s = layout->GetAnimationToStateFromLastSnapshot(0.2f, Engine::Ease::Linear);
    EXPECT_FLOAT_EQ(boxRect->SizeDelta().y, oldHeight);   // back at the snapshot when set up
    EXPECT_EQ(later->AnchoredPosition(), laterPlace);      // newly shown: at its place at once
    Run(0.1);
    // Halfway through 0.2 s with linear easing, the height is the mean of old and new.
    EXPECT_NEAR(boxRect->SizeDelta().y, (oldHeight + newHeight) / 2, 1.0f);
    // Together 0.25 s, past the end, so the final values must be reached exactly.
    Run(0.15);
    EXPECT_FLOAT_EQ(boxRect->SizeDelta().y, newHeight);
    EXPECT_FLOAT_EQ(first->SizeDelta().y, 150);
}

// The snapshot is taken without the box itself, so A alone remains: B is ignored and the empty
// group entry is skipped.
TEST_F(LayoutUtilities, OnlyChildrenWithoutSelfAndDestroyedOnesLeftOut) {
    auto* box = GameObject::Create("Box", root);
    RectTransform::Ensure(box);
    auto* group = box->AddComponent<Engine::VerticalLayoutGroup>();
    auto* a = Child("A", box, {10, 10});
    auto* b = Child("B", box, {10, 10});
    b->GameObject()->GetComponent<Engine::LayoutElement>()->SetIgnoreLayout(true);
    b->GameObject()->GetComponent<Engine::LayoutElement>()->SetEnabled(false);   // a switched-off ignorer still counts
    auto* layout = box->AddComponent<AnimatedLayoutElement>();
    layout->layoutGroups = {group, nullptr};
    layout->TakeSnapshot(false);
    EXPECT_EQ(layout->TrackedCount(), 1u);
    // A's entry outlives its object. Asking for the animation must pass over it instead of
    // reaching into a destroyed rectangle.
    Engine::DestroyImmediate(a->GameObject());
    Engine::Sequence s = layout->GetAnimationToCurrentStateFromLastSnapshot(0, Engine::Ease::Linear);
    EXPECT_FLOAT_EQ(s.Duration(), 0);
}

TEST_F(LayoutUtilities, AnchorsAndPivotChangeWithoutMovingTheElement) {
    auto* rect = RectTransform::Ensure(GameObject::Create("Card", root));
    rect->SetSizeDelta({100, 60});
    // Away from the centre, so a position lost while the anchors change would show.
    rect->SetAnchoredPosition({30, -20});
    const auto before = RectTransformUtilities::GetWorldRect(rect);
    // Stretched over the 400 x 400 root, the 100 x 60 card keeps its size with a size delta of
    // (-300, -340), which is its size less the span of its anchors.
    RectTransformUtilities::SetAnchorsKeepVisual(rect, {0, 0}, {1, 1});
    auto after = RectTransformUtilities::GetWorldRect(rect);
    EXPECT_NEAR(after.x, before.x, 1e-3);
    EXPECT_NEAR(after.y, before.y, 1e-3);
    EXPECT_NEAR(after.width, before.width, 1e-3);
    EXPECT_NEAR(after.height, before.height, 1e-3);
    // Stretched, and with centre anchors again.
    for (Vector2 anchor : {Vector2(0, 0), Vector2(0.5f, 0.5f)}) {
        // The first pass keeps the stretched anchors from above; the second moves them back to the
        // centre.
        if (anchor.x > 0) RectTransformUtilities::SetAnchorsKeepVisual(rect, anchor, anchor);
        // Chosen so that each pass really changes the pivot: from the centre to (0, 1), then from
        // x = 0 to (1, 0.5).
        RectTransformUtilities::SetPivotKeepVisual(rect, rect->Pivot().x > 0.1f ? Vector2(0, 1) : Vector2(1, 0.5f));
        after = RectTransformUtilities::GetWorldRect(rect);
        EXPECT_NEAR(after.x, before.x, 1e-3) << anchor.x;
        EXPECT_NEAR(after.y, before.y, 1e-3) << anchor.x;
    }

    auto* orphan = RectTransform::Ensure(GameObject::Create("Orphan"));
    RectTransformUtilities::SetAnchorsKeepVisual(orphan, {0, 0}, {1, 1});   // no parent rectangle: nothing
    // Still the anchors that a new rectangle starts with.
    EXPECT_EQ(orphan->AnchorMin(), Vector2(0.5f, 0.5f));
}

TEST_F(LayoutUtilities, WorldRectOfARotatedElementIsItsBoundingSquare) {
    auto* rect = RectTransform::Ensure(GameObject::Create("Diamond", root));
    rect->SetSizeDelta({100, 100});
    rect->SetLocalRotation(Engine::Quaternion::Euler(0, 0, 45));
    // Turned by 45 degrees, the corners lie half a diagonal from the centre, 70.71 each way, so
    // the box around them measures 100 times the square root of 2.
    const auto r = RectTransformUtilities::GetWorldRect(rect);
    EXPECT_NEAR(r.width, 141.421f, 0.01f);
    EXPECT_NEAR(r.height, 141.421f, 0.01f);
}

TEST_F(LayoutUtilities, CanvasesAreAddedOnceAndRemoved) {
    auto* target = GameObject::Create("Tooltip", root);
    RectTransform::Ensure(target);
    auto* canvas = RectTransformUtilities::AddCanvas(target, 100);
    EXPECT_TRUE(canvas->OverrideSorting());
    EXPECT_EQ(canvas->SortingOrder(), 100);
    Engine::Canvas* c = nullptr;
    Engine::GraphicRaycaster* g = nullptr;
    // The canvas from the first call is found and handed back; the raycaster is the one new
    // component.
    RectTransformUtilities::AddCanvasAndGraphicRaycaster(target, c, g);
    EXPECT_EQ(c, canvas);
    ASSERT_NE(g, nullptr);
    RectTransformUtilities::RemoveCanvasAndGraphicRaycaster(target);
    EXPECT_EQ(target->GetComponent<Engine::Canvas>(), nullptr);
    EXPECT_EQ(target->GetComponent<Engine::GraphicRaycaster>(), nullptr);
    // Removing again finds neither component, and the next call has no object at all; both must
    // simply return.
    RectTransformUtilities::RemoveCanvasAndGraphicRaycaster(target);
    RectTransformUtilities::RemoveCanvasAndGraphicRaycaster(nullptr);
}

TEST_F(LayoutUtilities, AnInactiveRootIsLoggedNotRebuilt) {
    auto* box = GameObject::Create("Hidden", root);
    auto* rect = RectTransform::Ensure(box);
    box->AddComponent<Engine::VerticalLayoutGroup>();
    box->SetActive(false);
    // The capture has to exist before the call, since it collects what is logged while it lives.
    Engine::Debug::Capture capture;
    RectTransformUtilities::RefreshLayoutGroupsImmediateAndRecursive(rect);
    // The warning names the object, so the inactive one can be found from the log.
    EXPECT_TRUE(capture.Contains(Engine::LogType::Warning, "Hidden"));
    EXPECT_TRUE(capture.Contains(". It is not active!"));
}

TEST_F(LayoutUtilities, RemainingTimeTexts) {
    using Engine::TimeSpan;
    // Zero and negative spans both read as no time left, so an expired countdown does not show a
    // minus sign.
    EXPECT_EQ(UIExtensions::FormatRemainingTime(TimeSpan()), "00:00");
    EXPECT_EQ(UIExtensions::FormatRemainingTime(TimeSpan::FromSeconds(-5)), "00:00");
    EXPECT_EQ(UIExtensions::FormatRemainingTime(TimeSpan::FromSeconds(59)), "00:59");
    // 3723 s are 1 h, 2 min and 3 s. The hours part appears here but not for 59 s, and 29 h below
    // switch to days and hours.
    EXPECT_EQ(UIExtensions::FormatRemainingTime(TimeSpan::FromSeconds(3723)), "01:02:03");
    // English "DayHour" is "%@d %#h".
    EXPECT_EQ(UIExtensions::FormatRemainingTime(TimeSpan::FromHours(29)), "1d 5h");
}

TEST_F(LayoutUtilities, TransformChangesAreReported) {
    auto* go = GameObject::Create("Watched", root);
    auto* rect = RectTransform::Ensure(go);
    int calls = 0;
    auto* watcher = go->AddComponent<TransformChangeCallback>();
    watcher->OnTransformUpdated = [&] { ++calls; };
    // Lets the changes from creation be reported first; the count is then cleared, so a quiet
    // frame must give none.
    Frame();
    calls = 0;
    Frame();
    EXPECT_EQ(calls, 0);
    rect->SetAnchoredPosition({5, 5});
    Frame();
    // At least one, because a single move may be reported more than once.
    EXPECT_GE(calls, 1);
    calls = 0;
    go->SetActive(false);
    // Deactivation is reported at once, without waiting for a frame.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(UIExtensions::GetRectTransform(watcher), rect);
}

TEST_F(LayoutUtilities, RewardElementShowsIconAndCount) {
    auto* go = GameObject::Create("Reward", root);
    auto* element = go->AddComponent<RewardElement>();
    // The parts are wired by hand here, and Initialize fills them.
    element->_rewardImage = go->AddComponent<Engine::Image>();
    element->_countText = GameObject::Create("Count", go)->AddComponent<QuenorTMP>();
    auto icon = std::make_shared<Engine::Sprite>();
    element->Initialize(icon, "x25");
    // Compares pointers: the image must hold the very sprite that was passed in, not an equal one.
    EXPECT_EQ(element->RewardImage()->GetSprite(), icon);
    EXPECT_EQ(element->CountText()->GetText(), "x25");
}

}  // namespace
