/*
 * Runs the museum's statue room: a horizontally paged gallery of statue cards, each with a month
 * title, a new badge and an expandable text. An open signal makes the controller spawn the view,
 * wire its buttons and build the cards; after a short layout delay the view places the start card
 * and reports back, and the controller plays the reveal. Until that reveal ends, card input and
 * paging are held off and a tap only skips it. Afterwards swipes snap between cards, moving input
 * and the title to the new centre, and a tap opens the zoom. Closing and dismissal both stop the
 * tweens and release the statue images.
 */
#include "game/museum/StatueRoomPopup.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "architecture/ContextExtensions.h"
#include "architecture/view/Button.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "framework/core/Localization.h"
#include "game/core/KelvarExtensions.h"
#include "game/core/data/Constants.h"
#include "game/core/services/SoundManager.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/economy/SalesBadge.h"
#include "game/museum/StatuePopups.h"
#include "game/meta/CollectibleImages.h"
#include "game/meta/CollectiblePreview.h"
#include "game/meta/NewPaintingHelper.h"
#include "game/meta/zoom/CollectibleZoom.h"
#include "game/museumkit/MuseumWidgets.h"
#include "game/museumkit/ScrollRectEventRelay.h"
#include "game/museumkit/StatueView.h"
#include "game/museumkit/ViewportDragHandler.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/RectTransformUtilities.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;
using Engine::Ease;
using Engine::Vector2;

namespace {

// Changes the alpha alone, so the graphic keeps its tint; a null graphic is ignored.
void SetGraphicAlpha(Engine::Graphic* g, float a) {
    if (!g) return;
    Engine::Color c = g->Color();
    c.a = a;
    g->SetColor(c);
}

// Keeps one failing teardown step from stopping the next: a standard exception is logged under the
// step's name and swallowed. Other thrown types still pass through.
template <class F> void Step(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[StatueRoom] ") + what + ": " + e.what());
    }
}

}  // namespace

// ---- card ----

const std::array<const char*, 12> StatueExhibitElement::MonthLocalizationKeys = Constants::MonthLocalizationKeys;

// Null without a holder, and also when the holder's image is not a statue image, so callers have
// to test the result.
StatueImage* StatueExhibitElement::Image() const { return _menuHolder ? dynamic_cast<StatueImage*>(_menuHolder->Image()) : nullptr; }
CollectibleInfoSection* StatueExhibitElement::InfoSection() const { return _menuHolder ? _menuHolder->InfoSection() : nullptr; }
ViewportDragHandler* StatueExhibitElement::GetViewportDragHandler() const { return _menuHolder ? _menuHolder->ViewportDragHandler() : nullptr; }

// Wires the drag handler once. The flag is set only after a handler has been found, so a call made
// too early can be repeated later. Both Initialize and EnableInput come through here, whichever is
// first.
void StatueExhibitElement::Prime() {
    if (_vdhInitialized) return;
    ViewportDragHandler* drag = GetViewportDragHandler();
    if (!drag) return;
    _vdhInitialized = true;
    drag->Initialize();
    if (_menuHolder && _menuHolder->Preview()) drag->SetPreviewCollapsedHeight(_menuHolder->Preview()->CollapsedHeight());
    drag->OnPaintingVisibilityChanged = [this](float v) { SetVisibility(v); };
    drag->OnExpansionProgressChanged = [this](float p) { SetExpansionProgress(p); };
    // The handler is left off after wiring; EnableInput turns it on when the card may take drags.
    drag->Disable();
}

// Months count from 0 here: 0 to 11 pick a localization key, anything else gives an empty title.
// An entry whose statue has neither id nor name gets its title only, and the section data is left
// as it was.
void StatueExhibitElement::Initialize(const StatueRoomEntry& entry, StatueRoomPopupView*) {
    Prime();
    if (_monthTitle)
        _monthTitle->SetText(entry.Month >= 0 && entry.Month < 12 ? Quenor::Ostrel::Localization::GetText(MonthLocalizationKeys[entry.Month]) : "");
    const StatueData& statue = entry.StatueData;
    if (statue.id.empty() && statue.name.empty()) return;
    CollectibleInfoSection* section = InfoSection();
    // The truncated text depends on the section's own layout, so without a section the full
    // description stands in for it.
    _sectionData = {statue.name,
                    statue.sculptorName,
                    statue.description,
                    section ? section->BuildTruncatedBody(statue.description, _maxBodyLines) : statue.description,
                    statue.date,
                    statue.location};
    if (section) section->SetData(_sectionData);
}

// This only ever turns the badge on; for a statue that is not new the badge keeps the state it
// had.
void StatueExhibitElement::SetIsNewStatue(const std::string& statueId) {
    if (!_newBadge || !NewPaintingHelper::IsNewStatue(statueId)) return;
    _newBadge->SetNewText();
    _newBadge->SetActive(true);
}

// One value from the drag handler drives the holder, the month title and the badge together, so
// they stay in step while the text panel is dragged.
void StatueExhibitElement::SetVisibility(float v) {
    if (_menuHolder) _menuHolder->SetVisibility(v);
    const float a2 = RoomTitleFollower::TitleAlpha(v);
    // The flag flips when the title is less than half visible. SnapToStatue reads it to decide
    // whether the room title fades out or in for this card.
    _moreInfoShowing = a2 < 0.5f;
    SetGraphicAlpha(_monthTitle, a2);
    // Only a badge that is already showing follows the drag. At v = 0.4 it is drawn at 40% size
    // with alpha 0.4.
    if (_newBadge && _newBadge->GameObject()->ActiveSelf()) {
        _newBadge->GameObject()->SetLocalScale({v, v, v});
        if (_newBadge->CanvasGroup) _newBadge->CanvasGroup->SetAlpha(v);
    }
}

void StatueExhibitElement::SetExpansionProgress(float p) {
    if (_menuHolder) _menuHolder->SetExpansionProgress(p);
}

void StatueExhibitElement::SetBodyExpanded(bool expanded) {
    if (CollectibleInfoSection* section = InfoSection()) section->SetBodyExpanded(expanded);
}

void StatueExhibitElement::ResetExpansion() {
    if (ViewportDragHandler* drag = GetViewportDragHandler()) drag->ResetExpansion();
}

// Prime has to come first: on its first run it ends by disabling the handler, which would undo the
// Enable below.
void StatueExhibitElement::EnableInput() {
    Prime();
    if (ViewportDragHandler* drag = GetViewportDragHandler()) drag->Enable();
    if (BodyContentHorizontalForwarder* forwarder = _menuHolder ? _menuHolder->HorizontalForwarder() : nullptr) forwarder->Enable();
}

// Besides stopping input this collapses the text, so a card that was left expanded is collapsed
// when it is reached again.
void StatueExhibitElement::DisableInput() {
    if (BodyContentHorizontalForwarder* forwarder = _menuHolder ? _menuHolder->HorizontalForwarder() : nullptr) forwarder->Disable();
    if (ViewportDragHandler* drag = GetViewportDragHandler()) {
        drag->Disable();
        drag->ResetExpansion();
    }
}

// Each call with true needs a later call with false, or the card's panel stays deaf to taps. The
// reveal pairs them: on at its start, off in its final callback.
void StatueExhibitElement::SetRevealClickThrough(bool on) {
    ViewportDragHandler* drag = GetViewportDragHandler();
    if (!drag) return;
    // The drag handler and its panel's graphics stop taking the tap, so it reaches the gallery.
    drag->SetEnabled(!on);
    if (Engine::CanvasGroup* group = drag->CanvasGroup()) group->SetBlocksRaycasts(!on);
}

// If the image, its preview input or its statue view is missing, onRotated is dropped without
// being called.
void StatueExhibitElement::ActivatePreview(std::function<void()> onRotated) {
    StatueImage* image = Image();
    if (image && image->GetStatuePreviewInput() && image->GetStatueView()) image->GetStatuePreviewInput()->RefreshRenderTexture(std::move(onRotated));
}

void StatueExhibitElement::DeactivatePreview() {
    if (StatueImage* image = Image()) image->Cleanup();
}

// ---- view ----

void StatueRoomPopupView::OpenAnimation() {
    if (_fade) _fade->SetInteractable(false);
    if (_panelCanvasGroup) _panelCanvasGroup->SetAlpha(1);
}

// Any index outside the built cards, -1 included, gives null, so callers may pass one unchecked.
StatueExhibitElement* StatueRoomPopupView::GetExhibitElement(int index) const {
    return index >= 0 && index < static_cast<int>(_exhibitElements.size()) ? _exhibitElements[index] : nullptr;
}

// The card scrolled nearest the centre wins over the last settled one, so the answer can change in
// the middle of a drag.
IRoomElement* StatueRoomPopupView::CenteredElement() const {
    return GetExhibitElement(_currentlyInViewIndex >= 0 ? _currentlyInViewIndex : _currentStatueIndex);
}

std::vector<IRoomElement*> StatueRoomPopupView::AllElements() const { return {_exhibitElements.begin(), _exhibitElements.end()}; }

// The canvas's own order is captured on the first call, before anything is written to it. An empty
// order restores that captured value.
void StatueRoomPopupView::SetSortingOverride(std::optional<int> order) {
    if (!_sortingCaptured) {
        _sortingCaptured = true;
        if (_rootCanvas) _defaultSortingOrder = _rootCanvas->SortingOrder();
    }
    if (_rootCanvas) _rootCanvas->SetSortingOrder(order ? *order : _defaultSortingOrder);
}

// Maps a card to the scroll position 0 to 1: with 5 cards, index 2 gives 2 / 4 = 0.5. A single
// card gives 0, which avoids dividing by zero.
float StatueRoomPopupView::Target(int index) const { return _count < 2 ? 0.0f : static_cast<float>(index) / static_cast<float>(_count - 1); }

void StatueRoomPopupView::BuildStatueGallery(const StatueRoomModel& model) {
    // Drops the subscriptions of an earlier build, which would otherwise fire twice. It also
    // clears the snap-completed callback, so the controller must set that one after this method
    // returns.
    CleanupListeners();
    // The old cards go at once, not at the end of the frame: GetClosestIndex walks the holder's
    // children by position and must find only the new cards there.
    if (_statueElementsHolder)
        for (Engine::GameObject* child : _statueElementsHolder->GameObject()->Children()) Engine::DestroyImmediate(child);
    _exhibitElements.clear();
    _count = static_cast<int>(model.Entries.size());
    if (_count == 0) {
        if (_navigationDotsHolder) _navigationDotsHolder->GameObject()->SetActive(false);
        return;
    }
    // A start index outside the list moves to the nearest end: 9 among 5 entries becomes 4. The
    // empty list has already returned, so the bounds are valid.
    const int start = std::clamp(model.StartIndex, 0, _count - 1);
    _currentStatueIndex = _focusedStatueIndex = _currentlyInViewIndex = start;
    if (_navigationDotsHolder) {
        _navigationDotsHolder->GameObject()->SetActive(_count > 1);
        if (_count > 1) _navigationDotsHolder->Initialize(_count, start);
    }
    Engine::RectTransform* viewport = _scrollRect ? _scrollRect->Viewport() : nullptr;
    float width = viewport ? viewport->GetRect().Size().x : 0;
    // The viewport can have no width before its first layout; the cards are sized from it, so a
    // layout pass is forced and the width is read again.
    if (width <= 0) {
        Engine::Canvas::ForceUpdateCanvases();
        width = viewport ? viewport->GetRect().Size().x : 0;
    }
    const float height = viewport ? viewport->GetRect().Size().y : 0;
    for (int i = 0; i < _count; ++i) {
        Engine::GameObject* copy = _statueExhibitElementPrefab && _statueElementsHolder
                                       ? Engine::Templates::Instantiate(_statueExhibitElementPrefab, _statueElementsHolder->GameObject())
                                       : nullptr;
        StatueExhibitElement* card = copy ? copy->GetComponent<StatueExhibitElement>() : nullptr;
        if (!card || !card->RectTransform()) {
            Engine::Debug::LogError("[StatueRoom] the card template is missing");
            // The count shrinks to the cards really made, so the scroll targets and index checks
            // below match the list.
            _count = i;
            break;
        }
        _exhibitElements.push_back(card);
        card->Initialize(model.Entries[i], this);
        Engine::RectTransform* rect = card->RectTransform();
        // Each card is one viewport wide and anchored to the holder's left edge. With a width of
        // 1000 the cards sit at 500, 1500 and 2500, and the holder becomes 3000 wide for three.
        rect->SetAnchors({0, 0.5f}, {0, 0.5f});
        rect->SetSizeDelta({width, height});
        rect->SetAnchoredPosition({width * (static_cast<float>(i) + 0.5f), 0});
    }
    if (_statueElementsHolder) _statueElementsHolder->SetSizeDelta({width * static_cast<float>(_count), _statueElementsHolder->SizeDelta().y});
    if (_scrollRectEventRelay) {
        _beginDragId = _scrollRectEventRelay->OnBeginDragEvent().Subscribe([this](Engine::PointerEventData& e) { OnBeginDrag(e); });
        _endDragId = _scrollRectEventRelay->OnEndDragEvent().Subscribe([this](Engine::PointerEventData& e) { OnEndDrag(e); });
    }
    // Hidden until Update has placed the start card, so the gallery is not seen at the wrong
    // scroll position.
    if (_panelCanvasGroup) _panelCanvasGroup->SetAlpha(0);
    if (_galleryCanvasGroup) _galleryCanvasGroup->SetAlpha(0);
    _deferredSnapIndex = start;
    _deferredFrames = 1;
    // Announces the start card with no previous one. The controller must have set its callback
    // before the build to hear this.
    if (_onCenteredChanged) _onCenteredChanged(nullptr, CenteredElement());
}

void StatueRoomPopupView::Update() {
    // The counter is tested before it is lowered: with 1 set, the first Update returns and leaves
    // 0, and the second goes on to the placement. A negative index means nothing is pending.
    if (_deferredSnapIndex < 0 || _deferredFrames-- > 0) return;
    // The first placement, once the layout has settled.
    const int index = _deferredSnapIndex;
    // Cleared before the work, so the placement happens once per build.
    _deferredSnapIndex = -1;
    SnapToStatueInstant(index);
    if (_panelCanvasGroup) _panelCanvasGroup->SetAlpha(1);
    if (_galleryCanvasGroup) _galleryCanvasGroup->SetAlpha(1);
    // Listening starts only after the placement, so the initial jump does not animate the dots.
    // The flag prevents a second listener.
    if (_scrollRect && !_scrollSubscribed) {
        _scrollSubscribed = true;
        _scrollListener = _scrollRect->OnValueChanged().AddListener([this](Vector2) { OnScrollValueChanged(); });
    }
    if (_onGalleryReady) _onGalleryReady();
}

// Moves without a tween and without telling the controller; all three indices agree at once. The
// tween and any leftover scroll movement are stopped first, since either would carry the gallery
// away from the target.
void StatueRoomPopupView::SnapToStatueInstant(int index) {
    if (index < 0 || index >= _count) return;
    _snapTween.Kill();
    if (_scrollRect) {
        _scrollRect->StopMovement();
        _scrollRect->SetHorizontalNormalizedPosition(Target(index));
    }
    _currentStatueIndex = _focusedStatueIndex = _currentlyInViewIndex = index;
}

// Compares each card's horizontal centre, the mean of two opposite corners, with the viewport's
// position. Centres at -300, 100 and 500 around 0 give index 1; on a tie the lower index wins.
// With nothing to measure it returns 0, so an empty gallery must be caught by the caller.
int StatueRoomPopupView::GetClosestIndex() const {
    if (_count <= 0 || !_scrollRect || !_scrollRect->Viewport() || !_statueElementsHolder) return 0;
    const float pivot = _scrollRect->Viewport()->Position().x;
    const auto children = _statueElementsHolder->GameObject()->Children();
    int best = 0;
    float bestDistance = 0;
    for (int i = 0; i < _count && i < static_cast<int>(children.size()); ++i) {
        const auto c = Engine::RectTransform::Of(children[i])->GetWorldCorners();
        const float distance = std::abs((c[0].x + c[2].x) / 2 - pivot);
        if (i == 0 || distance < bestDistance) best = i, bestDistance = distance;
    }
    return best;
}

// Follows the scroll live for the dots and CenteredElement. The settled index is left alone, as it
// changes only when a snap ends.
void StatueRoomPopupView::OnScrollValueChanged() {
    const int closest = GetClosestIndex();
    if (closest == _currentlyInViewIndex) return;
    if (_navigationDotsHolder && _count > 1) _navigationDotsHolder->AnimateToElement(closest);
    _currentlyInViewIndex = closest;
}

// A finger takes over from a running snap. The focus is measured again here, because the
// interrupted snap may have left another card nearest the centre.
void StatueRoomPopupView::OnBeginDrag(Engine::PointerEventData& e) {
    _snapTween.Kill();
    _dragStartPosition = e.position;
    _focusedStatueIndex = GetClosestIndex();
}

void StatueRoomPopupView::OnEndDrag(Engine::PointerEventData& e) {
    const float dx = e.position.x - _dragStartPosition.x;
    // A long enough swipe moves one card whatever its length: to the left means the next one. From
    // card 2 of 0 to 4 it goes to 3; from card 4 it clamps to 4 and springs back. The inner max
    // keeps the clamp bounds in order for an empty gallery.
    if (std::abs(dx) >= MIN_SWIPE_DISTANCE) SnapToStatue(std::clamp(_focusedStatueIndex + (dx < 0 ? 1 : -1), 0, std::max(0, _count - 1)));
    else SnapToClosestStatue();
}

void StatueRoomPopupView::SnapToAdjacentStatue(bool swipingLeft) {
    SnapToStatue(std::clamp(_focusedStatueIndex + (swipingLeft ? 1 : -1), 0, std::max(0, _count - 1)));
}

void StatueRoomPopupView::SnapToClosestStatue() {
    const int closest = GetClosestIndex();
    if (closest >= 0 && closest < _count) SnapToStatue(closest);
}

// The dots and the title start moving at once, but the indices and the controller's callbacks wait
// for the scroll to finish.
void StatueRoomPopupView::SnapToStatue(int index) {
    if (index < 0 || index >= _count) return;
    if (_navigationDotsHolder && _count > 1) _navigationDotsHolder->AnimateToElement(index);
    const int previous = _currentStatueIndex;
    _snapTween.Kill();
    _titleFadeTween.Kill();
    if (_title) {
        StatueExhibitElement* target = GetExhibitElement(index);
        // The title fade takes the middle 30% of the snap: for a snap of 1 s it starts at 0.35 s
        // and ends at 0.65 s.
        const float duration = 0.3f * _snapDuration;
        _titleFadeTween = Engine::Tweens::Sequence();
        _titleFadeTween.Insert((_snapDuration - duration) / 2,
                               Engine::DOFade(*_title, target && target->MoreInfoShowing() ? 0.0f : 1.0f, duration).SetEase(Ease::OutQuad));
        _titleFadeTween.SetLink(GameObject());
    }
    if (!_scrollRect) return;
    _scrollRect->StopMovement();
    _snapTween = Engine::Tweens::Sequence();
    _snapTween.Append(Engine::DOHorizontalNormalizedPos(*_scrollRect, Target(index), _snapDuration).SetEase(Ease::OutCubic));
    // The snap is reported even when it returns to the same card, while a centre change is
    // reported only for a different one. The indices are updated first, so both callbacks see the
    // new card as current.
    _snapTween.OnComplete([this, index, previous] {
        _currentStatueIndex = _focusedStatueIndex = index;
        if (_onStatueSnapCompleted) _onStatueSnapCompleted(previous, index);
        if (index != previous && _onCenteredChanged) _onCenteredChanged(GetExhibitElement(previous), GetExhibitElement(index));
    });
    _snapTween.SetLink(GameObject());
}

// Called before each build and again on close and on dismissal, so it has to tolerate a view that
// is already cleaned up.
void StatueRoomPopupView::CleanupListeners() {
    // Cancels a first placement still waiting, so a room closed early does not start its reveal.
    // The gallery's alpha is restored because that placement would have done it.
    _deferredSnapIndex = -1;
    if (_galleryCanvasGroup) _galleryCanvasGroup->SetAlpha(1);
    if (_scrollRect && _scrollSubscribed) _scrollRect->OnValueChanged().RemoveListener(_scrollListener);
    _scrollSubscribed = false;
    if (_scrollRectEventRelay) {
        _scrollRectEventRelay->OnBeginDragEvent().Unsubscribe(_beginDragId);
        _scrollRectEventRelay->OnEndDragEvent().Unsubscribe(_endDragId);
    }
    _onStatueSnapCompleted = nullptr;
    _snapTween.Kill();
    _titleFadeTween.Kill();
    _snapTween = Engine::Sequence();
    _titleFadeTween = Engine::Sequence();
}

void StatueRoomPopupView::OnDestroy() {
    _snapTween.Kill();
    _titleFadeTween.Kill();
}

// ---- controller ----

void StatueRoomPopupViewController::Initialize() {
    K::ContextExtensions::FollowEvent<OpenStatueRoomSignal>(this, KELVAR_BIND(this, HandleOpenStatueRoomSignal), 0);
}

// The order matters: the view must exist before it is wired, the centre callback must be in place
// before the build, and the snap callback can only follow it. A signal without a model is ignored.
void StatueRoomPopupViewController::HandleOpenStatueRoomSignal(OpenStatueRoomSignal& signal) {
    if (!signal.Model) return;
    _model = signal.Model;
    _revealComplete = false;
    _statueZoomOpen = false;
    Open(true, 0);
    if (!view) return;
    view->SetSortingOverride(_model->CanvasSortingOverride);

    // Held weakly, so the button models do not keep the sound manager alive; without it the
    // buttons are silent.
    std::weak_ptr<SoundManager> sound = _soundManager;
    auto button = [sound](K::Callback<> onClick) {
        BaseButtonModel m(std::move(onClick));
        m.OnPress += K::Callback<>([sound] {
            if (auto s = sound.lock()) s->PlayButtonPressSound();
        });
        m.OnRelease += K::Callback<>([sound] {
            if (auto s = sound.lock()) s->PlayButtonReleaseSound();
        });
        return m;
    };
    if (BaseButtonView* close = view->CloseButton()) {
        BaseButtonModel model = button(K::Callback<>([this] { HandleClose(); }));
        close->InitializeButton(model);
    }
    if (BaseButtonView* share = view->ShareButton()) {
        // The share button gets the press and release sounds, but its click does nothing.
        BaseButtonModel model = button(K::Callback<>([] {}));
        share->InitializeButton(model);
    }

    view->SetOnCenteredChanged([this](IRoomElement* previous, IRoomElement* current) { HandleCenteredChanged(previous, current); });
    // Each opening spawns a new view: its backdrop and relay are subscribed once.
    if (::Fade* fade = view->GetFade(); fade && fade->button && (fade != _backdrop || _backdropAlive.expired())) {
        _backdrop = fade;
        // The address alone cannot identify a backdrop, since a new one may be allocated where a
        // destroyed one was; the weak handle tells them apart. The relay below is handled the same
        // way.
        _backdropAlive = fade->WeakHandle();
        fade->button->ButtonClickEvent += K::Callback<>([this] { HandleBackgroundTapped(); });
    }
    if (ScrollRectEventRelay* relay = view->EventRelay(); relay && (relay != _relay || _relayAlive.expired())) {
        _relay = relay;
        _relayAlive = relay->WeakHandle();
        _relayClickId = relay->OnClickEvent().Subscribe([this](Engine::PointerEventData& e) { HandleGalleryTapped(e); });
    }
    view->OnGalleryReady() = [this] { PlayInitialReveal(); };
    view->BuildStatueGallery(*_model);

    // No card takes input until the reveal's last callback enables the start card.
    for (IRoomElement* card : view->AllElements()) card->DisableInput();
    if (IRoomElement* centred = view->CenteredElement()) SubscribeTitle(centred);
    for (int i = 0; i < static_cast<int>(_model->Entries.size()); ++i) {
        // The badges are decided before the start statue is marked as seen further down. The key
        // is the month counted from 0, as text: January is "0".
        if (StatueExhibitElement* card = view->GetExhibitElement(i)) card->SetIsNewStatue(std::to_string(_model->Entries[i].Month));
        ActivateStatueAtIndex(i);
    }
    if (IRoomElement* centred = view->CenteredElement()) {
        if (centred->RectTransform()) RectTransformUtilities::RefreshLayoutGroupsImmediateAndRecursive(centred->RectTransform());
        centred->SetVisibility(1);
    }
    if (_model->StartIndex >= 0 && _model->StartIndex < static_cast<int>(_model->Entries.size()))
        NewPaintingHelper::MarkStatueSeen(std::to_string(_model->Entries[_model->StartIndex].Month));
    view->OnStatueSnapCompleted() = [this](int previous, int current) { OnSnapCompleted(previous, current); };
}

// Sets up one card's statue and skips it when the card, its image or the prefab is missing. The
// opening runs it for every entry, so swiping has no statue left to load.
void StatueRoomPopupViewController::ActivateStatueAtIndex(int index) {
    if (!_model || !view || index < 0 || index >= static_cast<int>(_model->Entries.size())) return;
    StatueExhibitElement* card = view->GetExhibitElement(index);
    StatueImage* image = card ? card->Image() : nullptr;
    if (!image) return;
    const int id = _model->Entries[index].Month;
    // Owned statues are shown as won; the room has no year of its own, so the current one stands.
    const int year = _dailyPuzzleService ? _dailyPuzzleService->GetCurrentDate().Year() : 0;
    StatueView* prefab = _dailyPuzzleService ? _dailyPuzzleService->LoadStatueViewPrefab(std::to_string(id), std::to_string(year)) : nullptr;
    if (!prefab) {
        Engine::Debug::LogError("Failed to load statue prefab for month " + std::to_string(id));
        return;
    }
    // The prefab is looked up by the month counted from 0, but Setup takes it from 1: March is "2"
    // above and 3 here.
    image->Setup(prefab, id + 1, year, Engine::SceneManager::FindObjectOfType<Engine::Camera>(), nullptr);
    _currentActiveIndex = index;
}

void StatueRoomPopupViewController::SubscribeTitle(IRoomElement* element) {
    _title.Follow(element, [this](float v) { UpdateTitleAlpha(v); });
}

void StatueRoomPopupViewController::DropTitle() { _title.Drop(); }

// Input leaves the old card before the new one gets it, so two cards do not react to the same
// drag. A null current card leaves the title following nothing.
void StatueRoomPopupViewController::HandleCenteredChanged(IRoomElement* previous, IRoomElement* current) {
    if (previous) previous->DisableInput();
    DropTitle();
    if (!current) return;
    // Before the reveal has ended only the start card is set up.
    if (_revealComplete) current->EnableInput();
    SubscribeTitle(current);
}

void StatueRoomPopupViewController::UpdateTitleAlpha(float v) {
    if (view) SetGraphicAlpha(view->Title(), RoomTitleFollower::TitleAlpha(v));
}

void StatueRoomPopupViewController::PlayInitialReveal() {
    if (!_model || !view) return;
    StatueExhibitElement* card = view->GetExhibitElement(_model->StartIndex);
    if (!card) return;
    Engine::ScrollRect* scroll = view->ScrollRect();
    // Paging is locked so that the start card stays centred while it animates; the final callback
    // unlocks it.
    if (scroll) scroll->SetHorizontal(false);
    card->SetRevealClickThrough(true);
    _appearSequence.Kill();
    StatueInfoAnimator::AppearParams p;
    p.Section = card->InfoSection();
    p.SectionData = card->SectionData();
    p.Image = card->Image();
    p.Fade = view->GetFade();
    p.CloseButton = view->CloseButton();
    p.DragHandler = card->GetViewportDragHandler();
    p.MonthTitle = card->MonthTitle();
    p.NewBadge = card->NewBadge();
    p.NavigationDots = view->NavigationDotsHolder();
    _appearSequence = StatueInfoAnimator::PlayAppear(p);
    // The card and the scroll rect are raw pointers used at the end of a sequence of several
    // seconds, so the callback first checks that the card still exists.
    std::weak_ptr<Engine::Component> alive = card->WeakHandle();
    _appearSequence.AppendCallback([this, card, alive, scroll] {
        if (alive.expired()) return;
        card->SetRevealClickThrough(false);
        card->EnableInput();
        if (scroll) scroll->SetHorizontal(true);
        _revealComplete = true;
    });
}

void StatueRoomPopupViewController::SkipReveal() {
    // Jumping to the end has to run the appended callback too, as only that sets _revealComplete
    // and gives the card its input.
    if (_appearSequence.IsActive() && _appearSequence.IsPlaying()) _appearSequence.Complete(true);
}

void StatueRoomPopupViewController::HandleBackgroundTapped() {
    SkipReveal();
    IRoomElement* centred = view ? view->CenteredElement() : nullptr;
    ViewportDragHandler* drag = centred ? centred->GetViewportDragHandler() : nullptr;
    if (drag && drag->ExpansionState == ViewportDragHandler::ExpansionStates::Expanded) drag->CollapseText();
}

// During the reveal a tap only skips it; the next one can open the zoom. The zoom takes the
// settled card, not the one passing the centre in a scroll.
void StatueRoomPopupViewController::HandleGalleryTapped(Engine::PointerEventData& e) {
    if (!_revealComplete) {
        SkipReveal();
        return;
    }
    if (!view || !_model) return;
    const int index = view->CurrentStatueIndex();
    if (index >= 0 && index < static_cast<int>(_model->Entries.size())) TryOpenStatueZoom(view->GetExhibitElement(index), index, &e);
}

// The open flag stops a second zoom until the first one's close callback clears it. It is set only
// once a signal exists, so a failed attempt does not block later taps.
void StatueRoomPopupViewController::TryOpenStatueZoom(StatueExhibitElement* card, int index, Engine::PointerEventData* e) {
    StatueImage* image = card ? card->Image() : nullptr;
    if (_statueZoomOpen || !image || !_model) return;
    const int year = _dailyPuzzleService ? _dailyPuzzleService->GetCurrentDate().Year() : 0;
    auto signal = CollectibleZoomPopupOpener::CreateStatueOpenSignal(*image, e, _model->Entries[index].Month + 1, year, "statue_room",
                                                                     [this] { _statueZoomOpen = false; });
    if (!signal) return;
    _statueZoomOpen = true;
    K::ContextExtensions::SendEvent(this, signal);
}

// A swipe that springs back to its own card marks nothing as seen.
void StatueRoomPopupViewController::OnSnapCompleted(int previous, int current) {
    if (previous == current || !_model || current < 0 || current >= static_cast<int>(_model->Entries.size())) return;
    NewPaintingHelper::MarkStatueSeen(std::to_string(_model->Entries[current].Month));
}

void StatueRoomPopupViewController::ReleasePreviews() {
    if (view)
        for (IRoomElement* element : view->AllElements())
            if (auto* card = dynamic_cast<StatueExhibitElement*>(element)) card->DeactivatePreview();
    _currentActiveIndex = -1;
}

// The previews are released and the listeners dropped while the view is still there; only then are
// the others told and the popup closed.
void StatueRoomPopupViewController::HandleClose() {
    _appearSequence.Kill();
    ReleasePreviews();
    if (view) view->CleanupListeners();
    K::ContextExtensions::SendEvent(this, std::make_shared<CloseStatueRoomSignal>());
    Close();
}

// Must work at any stage, with the room open, closed or never opened, so each part checks for what
// it needs. Unlike HandleClose it sends no close signal.
void StatueRoomPopupViewController::Dismiss() {
    _appearSequence.Kill();
    Step("unfollow", [this] { KelvarExtensions::TryUnfollowEvent<OpenStatueRoomSignal>(this, KELVAR_BIND(this, HandleOpenStatueRoomSignal)); });
    Step("centred", [this] {
        if (view) view->SetOnCenteredChanged(nullptr);
        DropTitle();
    });
    Step("taps", [this] {
        // A relay destroyed with its view must not be touched, hence the handle check. Clearing
        // both pointers makes a later opening subscribe afresh.
        if (_relay && !_relayAlive.expired()) _relay->OnClickEvent().Unsubscribe(_relayClickId);
        _relay = nullptr;
        _backdrop = nullptr;
    });
    Step("images", [this] {
        if (view)
            for (IRoomElement* element : view->AllElements())
                if (auto* card = dynamic_cast<StatueExhibitElement*>(element))
                    if (StatueImage* image = card->Image(); image && image->CanvasGroup()) image->CanvasGroup()->SetAlpha(1);
        _statueZoomOpen = false;
    });
    if (view) {
        view->CleanupListeners();
        ReleasePreviews();
    }
}

// ---- installers ----

void StatueRoomInstaller::Install(K::Context& c) { c.Register<StatueRoomPopupViewController>().FromNew().ToSelf().NonLazy(); }

void StatueRoomMonoInstaller::Install(K::Context& c) {
    // Registered under the view source interface, so users of the interface need not know the
    // concrete factory.
    c.RegisterFactory<StatueRoomPopupViewFactory>(_statueRoomPopupView).To<K::IViewSource<IStatueRoomPopupView>>();
}

// Type descriptions of StatueRoomPopup.h.
LEXORA_TYPE(StatueExhibitElement, "StatueExhibitElement") { t.Base<Engine::Component>().Interface<IRoomElement>(); }
LEXORA_TYPE(IStatueRoomPopupView, "IStatueRoomPopupView") { t.NoFactory(); }
LEXORA_TYPE(StatueRoomPopupView, "StatueRoomPopupView") { t.Base<BasePopup>().Interface<IStatueRoomPopupView>(); }
LEXORA_TYPE(StatueRoomPopupViewFactory, "StatueRoomPopupViewFactory") {
    t.Interface<Quenor::Kelvar::IViewSource<IStatueRoomPopupView>>();
}
LEXORA_TYPE(StatueRoomPopupViewController, "StatueRoomPopupViewController") {
    t.Base<Quenor::Kelvar::ViewController<IStatueRoomPopupView>>();
    // The controller copes without either service: no sound manager means silent buttons, and no
    // puzzle service means year 0 and no statue set up.
    LEXORA_FIELD(_soundManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_dailyPuzzleService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
}
LEXORA_TYPE(StatueRoomInstaller, "StatueRoomInstaller") { t.Base<Quenor::Kelvar::Installer>(); }
LEXORA_TYPE(StatueRoomMonoInstaller, "StatueRoomMonoInstaller") { t.Base<Quenor::Kelvar::MonoInstaller>(); }
