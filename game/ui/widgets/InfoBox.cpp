/*
 * Drives pooled tooltip boxes from placement through opening, closing and reuse, and animates the
 * tutorial hand. SetAlignment writes the text, fits it to the screen and lets the size class place
 * the box and snap its arrow; Open then animates from that placement, so alignment has to come
 * first. Open and Close share one sequence, and starting either kills the one before. A close
 * reports through OnClosed, which resets the box and then runs the close action, while Update
 * triggers closes from presses and from a timer. The three size classes differ in placement and
 * timing but share the opening, closing and reset steps of the base.
 */
#include "game/ui/widgets/InfoBox.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"
#include "engine/render/Input.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/animation/AnimationUtilities.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/AnimatedLayoutElement.h"
#include "game/ui/widgets/RectTransformUtilities.h"
#include "engine/core/TypeRegistry.h"

using Engine::Ease;
using Engine::Sequence;
using Engine::Vector2;
using Engine::Vector3;

namespace {
// Serves two purposes: how far from its place a box starts its opening slide, and how far beyond
// the arrow holder the large box takes the arrow's tip to be when closing. Changing it moves both.
constexpr float SlideDistance = 25;
}

InfoBoxLarge* ShowNoticeAbove(const std::shared_ptr<InfoBoxLargePool>& pool, Engine::GameObject* parent, Engine::GameObject* target,
                              const std::string& text, float seconds, std::function<void(InfoBoxLarge*)> onClosed) {
    if (!pool || !parent || !target) return nullptr;
    InfoBoxLarge* box = pool->Spawn(parent);
    if (!box) return nullptr;
    // Later siblings draw over earlier ones, so the notice covers the other children of its
    // parent.
    box->GameObject()->SetAsLastSibling();
    // The layout has to be settled here, because the target's height is read just below.
    Engine::Canvas::ForceUpdateCanvases();
    auto* rect = Engine::RectTransform::Of(target);
    const float height = rect ? rect->GetRect().height : 0;
    // The large box is placed by its centre: its fitted height puts it wholly above the target.
    box->SetAlignment(text, target->Position(), 0);
    // The first pass, with offset 0, exists to fill FittedHeight, which this second pass needs.
    // With a target 40 high and a box 60 high the offset is 16 + 20 + 30 = 66, so the box's lower
    // edge lies 36 above the target's centre and 16 above its top edge.
    box->SetAlignment(text, target->Position(), 16 + height / 2 + box->FittedHeight() / 2);
    // Presses are ignored. With zero or negative seconds the timer is off too, and the notice
    // stays until something calls Close.
    box->SetBehaviour(InfoBoxBehaviour(::AutoCloseOnClick::Disabled, seconds));
    // The lambda holds a share of the pool, keeping it alive until the action has run or been
    // dropped. The caller's callback runs before the despawn, so it still sees the box outside the
    // pool.
    box->SetCloseAction([pool, box, onClosed = std::move(onClosed)] {
        if (onClosed) onClosed(box);
        pool->Despawn(box);
    });
    box->Open();
    return box;
}

// ---- Arrow ----

void InfoBoxHolder::SetTargetPosition(Vector3 targetPosition) {
    // The target is remembered even without an arrow holder. It is kept as a world position, so it
    // stays valid while the box moves or resizes.
    _hasTarget = true;
    _targetPosition = targetPosition;
    if (!arrowHolder) return;
    arrowHolder->SetPosition(targetPosition);
    SnapArrowPosition();
}

// Puts the holder back on the remembered target and snaps again. The opening animation calls this
// repeatedly, since moving or widening the box shifts the edge the arrow has to sit on.
void InfoBoxHolder::RefreshArrowPosition() {
    if (!_hasTarget || !arrowHolder) return;
    arrowHolder->SetPosition(_targetPosition);
    SnapArrowPosition();
}

// Expects the holder to stand on the target already: its local position is then the target seen
// from the box's centre. For a box 200 by 40 a target at (150, 10) gives 150 * 20 > 10 * 100, so
// the arrow goes to the right edge at (100, 10). A target at (30, 50) gives 600 against 5000, so
// it goes to the top edge at (30, 20).
void InfoBoxHolder::SnapArrowPosition() {
    if (!box || !arrowHolder || !arrow) return;
    const Vector3 p = arrowHolder->LocalPosition();
    const Engine::Rect rect = box->GetRect();
    const float hw = rect.width * 0.5f, hh = rect.height * 0.5f;
    float x, y;
    // |p.x / hw| > |p.y / hh| without dividing (a collapsed box has a zero side).
    if (std::abs(p.x) * hh > std::abs(p.y) * hw) {
        x = p.x > 0 ? hw : -hw;
        _direction = p.x > 0 ? Vector2(1, 0) : Vector2(-1, 0);
        y = std::clamp(p.y, -hh, hh);
    } else {
        // Ties land here as well. A target exactly at the centre puts the arrow on the bottom edge
        // pointing down, the same direction as the initial value of _direction.
        y = p.y > 0 ? hh : -hh;
        _direction = p.y > 0 ? Vector2(0, 1) : Vector2(0, -1);
        x = std::clamp(p.x, -hw, hw);
    }
    arrowHolder->SetLocalPosition({x, y, 0});
    // The graphic points up in its own frame: turn its up axis onto the direction.
    const float degrees = std::atan2(-_direction.x, _direction.y) * 180.0f / 3.14159265358979f;
    // Up (0, 1) gives no turn, right (1, 0) gives -90 degrees, left (-1, 0) gives 90 and down a
    // half turn.
    arrowHolder->SetLocalRotation(Engine::Quaternion::Euler(0, 0, degrees));
}

// ---- Base ----

void BaseInfoBox::SetAlignment(const std::string& text, Vector3 targetPosition, float yOffset) {
    // The order matters: the fit measures the text just written, and the placement works with the
    // fitted size.
    if (textHolder) textHolder->SetText(text);
    FitTextToScreen();
    SetAlignmentAfterTextSet(targetPosition, yOffset);
}

// The explicit length means the buffer needs no terminating zero; a null buffer counts as an empty
// text whatever the length.
void BaseInfoBox::SetAlignment(const char* buffer, std::size_t length, Vector3 targetPosition, float yOffset) {
    if (textHolder) textHolder->Engine::Text::SetText(std::string(buffer ? buffer : "", buffer ? length : 0));
    FitTextToScreen();
    SetAlignmentAfterTextSet(targetPosition, yOffset);
}

void BaseInfoBox::FitTextToScreen() {
    if (!textHolder || !rectTransform) return;
    // The box is centred on the screen and fitted around its text: a text longer than the screen
    // is wrapped by words inside a margin instead of running off both edges.
    Engine::GameObject* textObject = textHolder->GameObject();
    auto* limit = textObject->GetComponent<Engine::LayoutElement>();
    // Added on the first fit and found again on later ones, so a reused box does not gather more
    // of them.
    if (!limit) {
        limit = textObject->AddComponent<Engine::LayoutElement>();
        limit->SetLayoutPriority(2);
    }
    const auto corners = rectTransform->GetWorldCorners();
    const float width = rectTransform->GetRect().width;
    // World units per local unit, used to turn the screen width into the box's own units. If 200
    // local units span 400 in world space the scale is 2, so a screen 1080 wide offers 540, and
    // after margins of 24 and a padding of 40 the text has room for 476. A collapsed box falls
    // back to 1, which avoids dividing by zero.
    const float scale = width > 0 && corners[2].x > corners[0].x ? (corners[2].x - corners[0].x) / width : 1.0f;
    auto* layout = GameObject()->GetComponent<Engine::HorizontalLayoutGroup>();
    const float padding = layout ? static_cast<float>(layout->Padding().Horizontal()) : 0.0f;
    constexpr float ScreenMargin = 12;
    const float room = Engine::Application::ScreenWidth() / scale - 2 * ScreenMargin - padding;
    // Wrapping goes off before measuring so that the result is the width of the unwrapped text,
    // not one shaped by the previous text's wrapping.
    textHolder->SetEnableWordWrapping(false);
    const float wanted = textHolder->GetPreferredValues(textHolder->GetText()).x;
    const bool wrap = room > 0 && wanted > room;
    textHolder->SetEnableWordWrapping(wrap);
    // A text that fits sets -1, which withdraws the limits an earlier, longer text may have left
    // on this reused box.
    limit->SetPreferredWidth(wrap ? room : -1);
    limit->SetPreferredHeight(wrap ? textHolder->GetPreferredValues(textHolder->GetText(), room).y : -1);
    const float textHeight = wrap ? limit->PreferredHeight() : textHolder->GetPreferredValues(textHolder->GetText()).y;
    // Computed straight from the text and padding, so callers can use it before the next canvas
    // update.
    _fittedHeight = textHeight + (layout ? static_cast<float>(layout->Padding().Vertical()) : 0.0f);
    // The fitter sizes the box at the next canvas update; the placement and the arrow need it now.
    if (wrap) rectTransform->SetSizeDelta({room + padding, _fittedHeight});
    // The box is placed by its new size.
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rectTransform);
}

// When a closing animation is still running, GetSequence kills it, and that kill runs OnClosed,
// which resets and deactivates the box. The activation therefore has to come after GetSequence, or
// the box would be hidden again.
void BaseInfoBox::Open() {
    if (!_isOpen) {
        Sequence sequence = GetSequence();
        GameObject()->SetActive(true);
        // OpenCommon takes the current positions as the end points of its tweens, so the layout of
        // the newly activated objects must be settled first.
        Engine::Canvas::ForceUpdateCanvases();
        AnimateOpen(sequence);
    }
    _openedTime = static_cast<float>(Engine::Time::Time());
    _isOpen = true;
}

void BaseInfoBox::Close() {
    if (!_isOpen) return;
    // Cleared before anything else, so a second Close returns early and Update stops checking
    // presses and the timer during the animation.
    _isOpen = false;
    Sequence sequence = GetSequence();
    // Raised only after GetSequence has killed the previous sequence, so a report from that kill
    // is not taken for the end of this close.
    _closePending = true;
    sequence.OnComplete([this] { OnClosed(); });
    // An animation that is cut short also has to finish the close; otherwise the close action
    // would not run and a notice would not return to its pool.
    sequence.OnKill([this] { OnClosed(); });
    AnimateClose(sequence);
}

void BaseInfoBox::SetTarget(Vector3 targetPosition) {
    if (infoBoxHolder) infoBoxHolder->SetTargetPosition(targetPosition);
}

// Keeps at most one sequence per box. The kill comes first because it can call back into OnClosed,
// and the link ties the new sequence to the life of the game object.
Sequence BaseInfoBox::GetSequence() {
    _sequence.Kill();
    _sequence = Engine::Tweens::Sequence();
    _sequence.SetLink(GameObject());
    return _sequence;
}

// Without a rectTransform this is false, so OnInfoBox ignores each press and NotOnInfoBox closes
// on each one.
bool BaseInfoBox::ClickedOnInfoBox() const {
    return rectTransform && Engine::RectTransformUtility::RectangleContainsScreenPoint(*rectTransform, Engine::Input::MousePosition());
}

void BaseInfoBox::OnClosed() {
    if (!_closePending) return;
    _closePending = false;
    // The kill may come from OnDestroy, when the panel must no longer be touched. The reset is
    // skipped then, but the close action of a pending close still runs.
    if (!_destroyed && Engine::IsAlive(this)) ResetAfterCloseAnimation();
    // Taken out before it runs: the action may hand the box out and open it again.
    std::function<void()> action = std::move(_closeAction);
    _closeAction = nullptr;
    if (action) action();
}

void BaseInfoBox::Update() {
    if (!_isOpen) return;
    if (Engine::Input::GetMouseButtonDown(0)) {
        // A press that closes the box returns at once, so the timer below is not evaluated for a
        // box that is already closing.
        switch (infoBoxBehaviour.AutoCloseOnClick) {
            case ::AutoCloseOnClick::Anywhere: Close(); return;
            case ::AutoCloseOnClick::OnInfoBox:
                if (ClickedOnInfoBox()) {
                    Close();
                    return;
                }
                break;
            case ::AutoCloseOnClick::NotOnInfoBox:
                if (!ClickedOnInfoBox()) {
                    Close();
                    return;
                }
                break;
            case ::AutoCloseOnClick::Disabled: break;
        }
    }
    if (!infoBoxBehaviour.autoCloseWithTime) return;
    // A box opened at 10 s with a limit of 3 s closes on the first update after 13 s. At 12.5 s
    // the branch below asks for a frame in 0.5 s, so an update comes when the time is up.
    const double closesAt = _openedTime + infoBoxBehaviour.autoCloseTimeSeconds;
    if (Engine::Time::Time() > closesAt) Close();
    else Engine::FrameLoop::Instance().RequestFrameIn(closesAt - Engine::Time::Time());
}

void BaseInfoBox::OnDestroy() {
    // Set before the kill, because OnClosed may run inside it and reads this flag.
    _destroyed = true;
    _isOpen = false;
    _sequence.Kill();
}

void BaseInfoBox::OnDespawn() {
    // The pending flag and the action are cleared before the kill, so an OnClosed fired by it
    // returns immediately. The box is then reset once, directly below, and no close action runs.
    _closePending = false;
    _closeAction = nullptr;
    _isOpen = false;
    _sequence.Kill();
    if (!_destroyed && Engine::IsAlive(this)) ResetAfterCloseAnimation();
}

float BaseInfoBox::ScreenMiddleX() { return Engine::Application::ScreenWidth() * 0.5f; }

void BaseInfoBox::SetPivotForOffset(float yOffset) {
    if (!rectTransform) return;
    // With the pivot on the edge nearer the target, the offset is the gap itself, whatever the
    // box's height: 20 puts the bottom edge 20 above the target's height, -20 puts the top edge 20
    // below it. Zero counts as below.
    rectTransform->SetPivot({rectTransform->Pivot().x, yOffset > 0 ? 0.0f : 1.0f});
}

// Reads the final placement first, then moves the parts to their starting values and inserts
// tweens back to it. Anything that still changes the layout has to happen before this call. Times
// are offsets in seconds from the start of the sequence.
void BaseInfoBox::OpenCommon(Sequence& s, float popDuration, Engine::CanvasGroup* content, float contentDelay, float contentDuration,
                             float travelAt, float travelDuration, bool keepArrowByRefresh) {
    if (!rectTransform) return;
    Engine::RectTransform* arrowHolder = infoBoxHolder ? infoBoxHolder->Arrow() : nullptr;
    const Vector2 direction = infoBoxHolder ? infoBoxHolder->ArrowDirection() : Vector2(0, -1);
    const float ax = arrowHolder ? arrowHolder->Position().x : rectTransform->Position().x;
    const Vector2 end = rectTransform->AnchoredPosition();
    // The snapped direction is a unit vector along one axis, so this tells the top and bottom
    // edges from the sides.
    const bool vertical = std::abs(direction.y) > 0.5f;
    const float ownX = rectTransform->Position().x;

    rectTransform->SetLocalScale({0.9f, 0.9f, 0.9f});
    s.Insert(0, Engine::DOScale(*rectTransform, 1.0f, popDuration).SetEase(Ease::OutSine));
    if (arrowHolder) {
        const Vector3 scale = arrowHolder->LocalScale();
        arrowHolder->SetLocalScale({scale.x, 0.3f, scale.z});
        s.Insert(0, Engine::DOScaleY(*arrowHolder, 1.0f, popDuration).SetEase(Ease::OutCirc));
    }
    if (canvasGroup) s.Insert(0, AnimationUtilities::DOFadeIn(*canvasGroup, 0.1f, FadeInType::ForceToOneFromZero));
    if (content) s.Insert(contentDelay, AnimationUtilities::DOFadeIn(*content, contentDuration, FadeInType::ForceToOneFromZero));
    // Slide in from the side of the target.
    if (vertical) {
        // With the arrow on the bottom edge the direction is (0, -1): a box that belongs at 100
        // starts at 75 and rises away from the target.
        rectTransform->SetAnchoredPosition({end.x, end.y + SlideDistance * direction.y});
        s.Insert(0, Engine::DOAnchorPosY(*rectTransform, end.y, popDuration).SetEase(Ease::OutCubic));
    } else {
        rectTransform->SetAnchoredPosition({end.x + SlideDistance * direction.x, end.y});
        s.Insert(0, Engine::DOAnchorPosX(*rectTransform, end.x, popDuration).SetEase(Ease::OutCubic));
    }
    if (vertical) {
        // From over the arrow to the box's own place.
        const Vector3 at = rectTransform->Position();
        // Only x changes, so the slide's starting height set above is kept.
        rectTransform->SetPosition({ax, at.y, at.z});
        // The world x alone: the slide owns the height meanwhile.
        Engine::RectTransform* rect = rectTransform;
        s.Insert(travelAt, Engine::Tweens::To([rect] { return rect->Position().x; },
                                              [rect](float x) {
                                                  const Vector3 p = rect->Position();
                                                  rect->SetPosition({x, p.y, p.z});
                                              },
                                              ownX, travelDuration)
                               .SetEase(Ease::InOutCubic));
        // The arrow's tween mirrors the box's, with the same start, length and easing, so the
        // arrow seems to stay on the target. At scale 1, with the box's place at 500 and the arrow
        // 40 to its right, the box starts at 540 with the arrow at 0; halfway they are at 520 and
        // 20, and at the end at 500 and 40, which makes 540 throughout.
        if (!keepArrowByRefresh && arrowHolder) {
            const Vector2 own = arrowHolder->AnchoredPosition();
            arrowHolder->SetAnchoredPosition({0, own.y});
            s.Insert(travelAt, Engine::DOAnchorPosX(*arrowHolder, own.x, travelDuration).SetEase(Ease::InOutCubic));
        }
    }
    if (keepArrowByRefresh && infoBoxHolder) {
        InfoBoxHolder* holder = infoBoxHolder;
        // Here the arrow is snapped anew on every update instead of being tweened, and once more
        // on completion so that it matches the final position and size.
        s.OnUpdate([holder] { holder->RefreshArrowPosition(); });
        s.OnComplete([holder] { holder->RefreshArrowPosition(); });
    }
}

void BaseInfoBox::CloseTowards(Sequence& s, Vector3 pivot, Engine::CanvasGroup* content) {
    if (!rectTransform) return;
    const Vector3 position = rectTransform->Position();
    // The box's offset from the pivot at the start of the close. Scaling it along with the box
    // makes the box shrink towards the pivot: with the pivot at 500 and the box at 540, the final
    // scale of 0.8 puts the box at 532.
    const Vector2 delta(position.x - pivot.x, position.y - pivot.y);
    Engine::RectTransform* rect = rectTransform;
    s.Insert(0, Engine::DOScale(*rect, 0.8f, 0.3f).SetEase(Ease::InQuad).OnUpdate([rect, pivot, delta] {
        const Vector3 scale = rect->LocalScale();
        rect->SetPosition({pivot.x + scale.x * delta.x, pivot.y + scale.y * delta.y, pivot.z});
    }));
    if (content) s.Insert(0, AnimationUtilities::DOFadeOut(*content, 0.2f, FadeOutType::FromSelf));
    // Starts 0.1 s late and lasts 0.2 s, so the whole box has faded out just as the 0.3 s shrink
    // ends.
    if (canvasGroup) s.Insert(0.1f, AnimationUtilities::DOFadeOut(*canvasGroup, 0.2f, FadeOutType::FromSelf));
}

// Undoes what the closing tweens leave behind, a scale of 0.8 and zero alpha, and hides the box.
// The position is left alone, as the next SetAlignment sets it.
void BaseInfoBox::ResetCommon(Engine::CanvasGroup* content) {
    if (rectTransform) rectTransform->SetLocalScale({1, 1, 1});
    if (canvasGroup) canvasGroup->SetAlpha(1);
    if (content) content->SetAlpha(1);
    GameObject()->SetActive(false);
}

// ---- Large ----

void InfoBoxLarge::SetAlignmentAfterTextSet(Vector3 targetPosition, float yOffset) {
    if (!rectTransform) return;
    // The target's height is applied in world space, while the offset is added in anchored units
    // below, so the offset scales with the canvas.
    rectTransform->SetPosition({ScreenMiddleX(), targetPosition.y, targetPosition.z});
    const Vector2 at = rectTransform->AnchoredPosition();
    rectTransform->SetAnchoredPosition({at.x, at.y + yOffset});
    // Comes last, because the arrow is snapped relative to the box's final place.
    SetTarget(targetPosition);
}

void InfoBoxLarge::AnimateOpen(Sequence& s) {
    // The size animation is taken before the slide moves the box to its start.
    if (animatedLayoutElement && animatedLayoutElement->ContentSizeFitter()) {
        // The box widens from its minimum to its preferred width.
        Engine::ContentSizeFitter* fitter = animatedLayoutElement->ContentSizeFitter();
        // The minimum width is laid out and recorded as the snapshot, then the preferred width is
        // laid out as the goal. Leaving out either layout pass would make the animation start from
        // or end at a stale size.
        fitter->SetHorizontalFit(Engine::ContentSizeFitter::FitMode::MinSize);
        animatedLayoutElement->UpdateLayout(false);
        animatedLayoutElement->TakeSnapshot(true);
        fitter->SetHorizontalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);
        animatedLayoutElement->UpdateLayout(false);
        s.Insert(0.3f, animatedLayoutElement->GetAnimationToCurrentStateFromLastSnapshot(0.35f, Ease::InOutCubic));
    }
    // The travel runs from 0.3 s for 0.35 s, exactly like the widening above, so the box widens
    // while it moves to its place.
    OpenCommon(s, 0.2f, contentCanvasGroup, 0.1f, 0.2f, 0.3f, 0.35f, false);
}

void InfoBoxLarge::AnimateClose(Sequence& s) {
    Vector3 pivot = rectTransform ? rectTransform->Position() : Vector3{};
    if (Engine::RectTransform* arrow = infoBoxHolder ? infoBoxHolder->Arrow() : nullptr) {
        // The tip of the arrow.
        const Vector2 direction = infoBoxHolder->ArrowDirection();
        const Vector2 at = arrow->AnchoredPosition();
        // The arrow is moved outwards for a moment so that the engine converts the tip to a world
        // position, then put back before anything is animated.
        arrow->SetAnchoredPosition({at.x + SlideDistance * direction.x, at.y + SlideDistance * direction.y});
        pivot = arrow->Position();
        arrow->SetAnchoredPosition(at);
    }
    CloseTowards(s, pivot, contentCanvasGroup);
}

void InfoBoxLarge::ResetAfterCloseAnimation() { ResetCommon(contentCanvasGroup); }

// ---- Small ----

void InfoBoxSmall::SetAlignmentAfterTextSet(Vector3 targetPosition, float yOffset) {
    if (!rectTransform) return;
    // Stored before SetPivotForOffset changes the pivot; ResetAfterCloseAnimation writes both
    // values back.
    _originalSizeDelta = rectTransform->SizeDelta();
    _originalPivotY = rectTransform->Pivot().y;
    SetPivotForOffset(yOffset);
    if (animatedLayoutElement) animatedLayoutElement->UpdateLayout(false);
    rectTransform->SetPosition({ScreenMiddleX(), targetPosition.y, targetPosition.z});
    if (textHolder && mainLayoutGroup) {
        // The text leans towards the side where the arrow is.
        auto* textRect = Engine::RectTransform::Of(textHolder->GameObject());
        const float tx = textHolder->GameObject()->InverseTransformPoint(targetPosition).x;
        const Engine::Rect r = textRect ? textRect->GetRect() : Engine::Rect{};
        const float aw = infoBoxHolder && infoBoxHolder->Arrow() ? infoBoxHolder->Arrow()->GetRect().width : 0;
        Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter;
        // For a text spanning -100 to 100 and an arrow 20 wide, a target left of -80 aligns left,
        // one right of 80 aligns right, and the rest stay centred. Without an arrow the width is
        // 0, so only a target beyond the text's own edges shifts it.
        if (tx < r.x + aw) alignment = Engine::TextAnchor::MiddleLeft;
        else if (tx > r.x + r.width - aw) alignment = Engine::TextAnchor::MiddleRight;
        mainLayoutGroup->SetChildAlignment(alignment);
    }
    // The changed alignment has to be laid out before the final offset is applied and the arrow is
    // snapped.
    if (animatedLayoutElement) animatedLayoutElement->UpdateLayout(false);
    const Vector2 at = rectTransform->AnchoredPosition();
    rectTransform->SetAnchoredPosition({at.x, at.y + yOffset});
    if (infoBoxHolder) infoBoxHolder->SetTargetPosition(targetPosition);
}

Sequence InfoBoxSmall::GetRectOpeningAnimation(float duration, Ease ease) {
    // The box widens from the strip its padding makes; the text keeps its laid-out size and place
    // (the layout stays off while the box grows).
    Sequence s = Engine::Tweens::Sequence();
    if (!rectTransform) return s;
    if (animatedLayoutElement) animatedLayoutElement->UpdateLayout(false);
    // The full size is read after the layout pass and before the collapse, since it is the value
    // the tween returns to. With a padding of 20 on each side the size delta starts at a width of
    // 40; without a layout group it starts at 0.
    const Vector2 size = rectTransform->SizeDelta();
    const float strip = mainLayoutGroup ? static_cast<float>(mainLayoutGroup->Padding().Horizontal()) : 0.0f;
    rectTransform->SetSizeDelta({strip, size.y});
    s.Join(Engine::DOSizeDelta(*rectTransform, size, duration).SetEase(ease));
    return s;
}

void InfoBoxSmall::AnimateOpen(Sequence& s) {
    // The size animation is taken before the slide moves the box to its start.
    if (animatedLayoutElement) s.Insert(0.1f, GetRectOpeningAnimation(0.3f, Ease::InOutCubic));
    // Travel and widening both run from 0.1 s for 0.3 s. The edges move all that time, which is
    // why the arrow is kept by refreshing.
    OpenCommon(s, 0.1f, contentCanvasGroup, 0.1f, 0.2f, 0.1f, 0.3f, true);
}

void InfoBoxSmall::AnimateClose(Sequence& s) {
    // Without an arrow the pivot is the box's own position, so the box shrinks in place.
    const Vector3 pivot = infoBoxHolder && infoBoxHolder->Arrow() ? infoBoxHolder->Arrow()->Position()
                                                                  : (rectTransform ? rectTransform->Position() : Vector3{});
    CloseTowards(s, pivot, contentCanvasGroup);
}

void InfoBoxSmall::ResetAfterCloseAnimation() {
    ResetCommon(contentCanvasGroup);
    if (rectTransform) {
        rectTransform->SetSizeDelta(_originalSizeDelta);
        rectTransform->SetPivot({rectTransform->Pivot().x, _originalPivotY});
    }
    // The lean chosen for the last target must not carry over to the next use.
    if (mainLayoutGroup) mainLayoutGroup->SetChildAlignment(Engine::TextAnchor::MiddleCenter);
}

// ---- Tiny ----

void InfoBoxTiny::SetAlignmentAfterTextSet(Vector3 targetPosition, float yOffset) {
    if (!rectTransform) return;
    _originalSizeDelta = rectTransform->SizeDelta();
    _originalPivotY = rectTransform->Pivot().y;
    SetPivotForOffset(yOffset);
    if (animatedLayoutElement) animatedLayoutElement->UpdateLayout(false);
    // Unlike the larger classes, this one is placed at the target's own x instead of the middle of
    // the screen.
    rectTransform->SetPosition(targetPosition);
    if (animatedLayoutElement) animatedLayoutElement->UpdateLayout(false);
    const Vector2 at = rectTransform->AnchoredPosition();
    rectTransform->SetAnchoredPosition({at.x, at.y + yOffset});
    SetTarget(targetPosition);
}

// There is no size animation here, so the content fades in from the very start.
void InfoBoxTiny::AnimateOpen(Sequence& s) { OpenCommon(s, 0.2f, contentCanvasGroup, 0, 0.1f, 0.1f, 0.3f, true); }

void InfoBoxTiny::AnimateClose(Sequence& s) {
    const Vector3 pivot = infoBoxHolder && infoBoxHolder->Arrow() ? infoBoxHolder->Arrow()->Position()
                                                                  : (rectTransform ? rectTransform->Position() : Vector3{});
    CloseTowards(s, pivot, contentCanvasGroup);
}

void InfoBoxTiny::ResetAfterCloseAnimation() {
    ResetCommon(contentCanvasGroup);
    if (rectTransform) {
        rectTransform->SetSizeDelta(_originalSizeDelta);
        rectTransform->SetPivot({rectTransform->Pivot().x, _originalPivotY});
    }
}

// ---- Tutorial hand ----

void TutorialHand::EnableHand() {
    // Enabling the hand twice must not leave two loops moving the same image.
    _handMovementLoop.Kill();
    GameObject()->SetActive(true);
    Engine::Image* hand = _handImage;
    _handMovementLoop = Engine::Tweens::Float(0, 1, 1.0f, [hand](float v) {
                            if (!hand) return;
                            // One full sine wave per pass is zero at both ends, so the endless
                            // loop restarts without a jump. At v = 0.25 the hand is turned by -2
                            // degrees and stands at (3, -3); at 0.75 it is at the opposite
                            // extreme.
                            const float s = std::sin(2.0f * 3.14159265358979f * v);
                            hand->GameObject()->SetLocalRotation(Engine::Quaternion::Euler(0, 0, s * -2.0f));
                            if (auto* rect = Engine::RectTransform::Of(hand->GameObject())) rect->SetAnchoredPosition({3 * s, -3 * s});
                        })
                            .SetEase(Ease::Linear)
                            .SetLoops(-1);
    _handMovementLoop.SetLink(GameObject());
    GameObject()->SetLocalScale({0, 0, 0});
    Engine::DOScale(*GameObject(), 1.0f, 0.5f).SetEase(Ease::OutBack).SetLink(GameObject());
}

void TutorialHand::DisableHand() {
    _handMovementLoop.Kill();
    const Vector3 at = GameObject()->Position();
    Engine::DOMove(*GameObject(), Vector3(at.x + 0.3f, at.y - 0.6f, 0), 0.3f).SetEase(Ease::OutCubic).SetLink(GameObject());
    Engine::GameObject* self = GameObject();
    // The object is deactivated only when the shrink completes, so the exit motion stays visible.
    Engine::DOScale(*self, 0.0f, 0.3f).SetEase(Ease::InBack).SetLink(self).OnComplete([self] { self->SetActive(false); });
}

// Type descriptions of InfoBox.h.
LEXORA_TYPE(InfoBoxHolder, "InfoBoxHolder") { t.Base<Engine::Component>(); }
// The class has pure virtual methods and cannot be instantiated, so it is registered without a
// factory.
LEXORA_TYPE(BaseInfoBox, "BaseInfoBox") { t.Base<Engine::Component>().NoFactory(); }
LEXORA_TYPE(InfoBoxLarge, "InfoBoxLarge") { t.Base<BaseInfoBox>(); }
LEXORA_TYPE(InfoBoxSmall, "InfoBoxSmall") { t.Base<BaseInfoBox>(); }
LEXORA_TYPE(InfoBoxTiny, "InfoBoxTiny") { t.Base<BaseInfoBox>(); }
LEXORA_TYPE(InfoBoxLargePool, "InfoBoxLargePool") {}
LEXORA_TYPE(InfoBoxSmallPool, "InfoBoxSmallPool") {}
LEXORA_TYPE(InfoBoxTinyPool, "InfoBoxTinyPool") {}
LEXORA_TYPE(InfoBox, "InfoBox") { t.Base<Engine::Component>(); }
LEXORA_TYPE(TutorialHand, "TutorialHand") { t.Base<Engine::Component>(); }
