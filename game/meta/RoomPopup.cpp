/*
 * Shows one room as a horizontal strip of exhibits that starts at the last one and settles with
 * one exhibit in the middle. The open signal brings the controller a model, which it completes
 * with pattern and sprites before the view builds the tiles. Scrolling updates the in-view index
 * at once, while the controller hears of a new centred exhibit when a snap completes and then
 * moves input and the title's fade to it. A tapped painting is hidden in its tile until the zoom
 * popup closes.
 */
#include "game/meta/RoomPopup.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "architecture/ContextExtensions.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Localization.h"
#include "game/core/KelvarExtensions.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/meta/CollectibleInfoSection.h"
#include "game/meta/ExhibitElement.h"
#include "game/meta/MetaAssetLoader.h"
#include "game/meta/MetaMovementAsset.h"
#include "game/meta/NewPaintingHelper.h"
#include "game/meta/PaintingDisplay.h"
#include "game/meta/zoom/CollectibleZoom.h"
#include "game/museumkit/MuseumWidgets.h"
#include "game/museumkit/ScrollRectEventRelay.h"
#include "game/museumkit/ViewportDragHandler.h"
#include "game/ui/animation/AnimationExtensions.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/RectTransformUtilities.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;
using Engine::Ease;
using Engine::Vector2;

namespace {

// The search resumes after the inserted text, so a replacement that contains the pattern itself is
// not expanded again. The pattern must not be empty, or the loop would never end.
std::string Replaced(std::string text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) text.replace(at, what.size(), with);
    return text;
}

// "\r\n" goes first so that it gives one space; in the other order "A\r\nB" would keep its "\r".
std::string OneLine(const std::string& text) { return Replaced(Replaced(text, "\r\n", " "), "\n", " "); }

void Show(Engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

template <class T> void ShowPart(T* part, bool on) {
    if (part) part->GameObject()->SetActive(on);
}

}  // namespace

// ---- view ----

ExhibitElement* RoomPopupView::ElementAt(int index) const {
    // The index -1, which an empty room leaves behind, gives null just like one past the end.
    return index >= 0 && index < static_cast<int>(_exhibitElements.size()) ? _exhibitElements[index] : nullptr;
}

// Goes by the in-view index, so during a drag it can already name another exhibit than the focused
// one.
IRoomElement* RoomPopupView::CenteredElement() const { return ElementAt(_currentlyInViewPaintingIndex); }

void RoomPopupView::SetBackground(const PatternInfo& pattern) {
    if (_texturedBackground) pattern.ApplyToRenderer(*_texturedBackground);
}

void RoomPopupView::SetSortingOverride(std::optional<int> order) {
    // The canvas's own order is kept at the first call, before it is changed below, so an opening
    // without an override can return to it: own order 5, opened with 20 and then with none, gives
    // 5 again.
    if (!_sortingCaptured) {
        _sortingCaptured = true;
        if (_rootCanvas) _defaultSortingOrder = _rootCanvas->SortingOrder();
    }
    if (!_rootCanvas) return;
    _rootCanvas->SetSortingOrder(order ? *order : _defaultSortingOrder);
}

void RoomPopupView::Listen() {
    // BuildRoomScroll calls this for each room it builds; a second round of listeners would handle
    // the same drag twice.
    if (_listening) return;
    _listening = true;
    if (_scrollRect) _scrollRect->OnValueChanged().AddListener([this](Vector2) { OnScrolled(); });
    if (_scrollRectEventRelay) {
        _scrollRectEventRelay->OnBeginDragEvent().Subscribe([this](Engine::PointerEventData& e) { OnBeginDrag(e); });
        _scrollRectEventRelay->OnEndDragEvent().Subscribe([this](Engine::PointerEventData& e) { OnEndDrag(e); });
    }
}

float RoomPopupView::GetPaintingScreenWidth(const ExhibitElement& element) const {
    // The frame counts when there is one, otherwise the painting. With neither the width is 0, and
    // only the frame and spacing constants keep the tiles apart.
    Engine::RectTransform* frame = element.FrameRectTransform() ? element.FrameRectTransform() : element.PaintingRect();
    return frame ? frame->GetRect().Size().x : 0;
}

void RoomPopupView::BuildRoomScroll(const RoomPopupModel& model) {
    Listen();
    // A snap still running from the previous room would move the new strip and write an old index
    // when it completes.
    _snapAnimation.Kill();
    if (_paintingsHolder)
        for (Engine::GameObject* child : _paintingsHolder->GameObject()->Children()) Engine::Destroy(child);
    _exhibitElements.clear();
    _count = static_cast<int>(model.Exhibits.size());
    // Both are -1 for an empty room, which makes CenteredElement null.
    _currentlyInViewPaintingIndex = _focusedPaintingIndex = _count - 1;
    Show(_emptyCollectionObj, false);
    Show(_collectionObj, true);
    if (_backToMovementsLabel) _backToMovementsLabel->SetText(Quenor::Ostrel::Localization::GetText("BackToMuseum"));

    if (_count == 0) {
        if (_emptyGalleryText)
            _emptyGalleryText->SetText(Replaced(Quenor::Ostrel::Localization::GetText("NoCompletedPaintings"), "%@", OneLine(model.MovementName)));
        Show(_swipeContainer, false);
        Show(_emptyCollectionObj, true);
        Show(_collectionObj, false);
        ShowPart(_galleryCountText, false);
        ShowPart(_navigationDotsHolder, false);
        // Leaves without the centred callback, so the controller has no exhibit to follow in an
        // empty room.
        return;
    }
    if (_galleryCountText) {
        ShowPart(_galleryCountText, true);
        _galleryCountText->SetText(Replaced(Quenor::Ostrel::Localization::GetText("Gallery"), "%@", std::to_string(model.RoomIndex)));
    }
    if (_navigationDotsHolder) {
        ShowPart(_navigationDotsHolder, _count >= 2);
        // The dots are set up only for two or more exhibits, which is why the later calls to them
        // test the count again.
        if (_count >= 2) _navigationDotsHolder->Initialize(_count, _count - 1);
    }

    Engine::RectTransform* viewport = _scrollRect ? _scrollRect->Viewport() : nullptr;
    const Vector2 size = viewport ? viewport->GetRect().Size() : Vector2(375, 400);
    const float w = size.x;
    float x = 0;
    for (int i = 0; i < _count; ++i) {
        const RoomPopupModel::ExhibitInfo& info = model.Exhibits[i];
        Engine::GameObject* copy = _itemTemplate && _paintingsHolder ? Engine::Templates::Instantiate(_itemTemplate, _paintingsHolder->GameObject()) : nullptr;
        ExhibitElement* element = copy ? copy->GetComponent<ExhibitElement>() : nullptr;
        if (!element || !element->RectTransform()) {
            Engine::Debug::LogError("[RoomPopup] the exhibit template is missing");
            // The count shrinks to the tiles really built, so indices derived from it stay inside
            // _exhibitElements.
            _count = i;
            break;
        }
        _exhibitElements.push_back(element);
        CollectibleInfoSectionData data;
        data.Name = info.artworkName;
        data.Artist = info.artistName;
        data.Body = info.artworkDescription;
        // The shortened body depends on this tile's section and line limit, so it is built before
        // SetupRoomTile takes the data.
        if (CollectibleInfoSection* section = element->InfoSection())
            data.BodyTruncated = section->BuildTruncatedBody(info.artworkDescription, element->BodyMaxLines());
        data.Date = info.artworkDate;
        data.Location = info.artworkLocation;
        element->SetupRoomTile(data);
        if (PaintingOrientationHandler* painting = element->Painting()) painting->SetMetaBackground(info.sprite, true, 0);
        element->SetIsNewPainting(info.spriteIndex, model.MovementIndex, info.roomIndex);
        Engine::RectTransform* rect = element->RectTransform();
        // Anchoring to the left edge makes x a distance from the start of the strip, which
        // GetCenteredPosition relies on.
        rect->SetAnchors({0, 0.5f}, {0, 0.5f});
        rect->SetSizeDelta(size);
        // Neighbouring centres are half of each tile's step apart, while the outer sides get half
        // a viewport so that the first and last exhibit can reach the middle. With w 400 and two
        // steps of 200, the centres are at 200 and 400 and the strip is 600 wide.
        const float d = GetPaintingScreenWidth(*element) + FRAME_WIDTH + PAINTING_SPACING;
        x += (i == 0 ? w : d) / 2;
        rect->SetAnchoredPosition({x, -0.98f});
        x += (i == _count - 1 ? w : d) / 2;
    }
    // SizeDelta is what the size adds to the span of the anchors, so that span is taken off, with
    // the viewport's width used as the parent's. Anchors from 0 to 1, a strip of 600 and w 400
    // give 200.
    if (_paintingsHolder) _paintingsHolder->SetSizeDelta({x - w * (_paintingsHolder->AnchorMax().x - _paintingsHolder->AnchorMin().x), _paintingsHolder->SizeDelta().y});
    ShowPart(_nextGalleryButton, false);
    ShowPart(_previousGalleryButton, false);
    // The end of the strip: the last exhibit in the middle.
    if (_paintingsHolder) _paintingsHolder->SetAnchoredPosition({0, _paintingsHolder->AnchoredPosition().y});
    // Set once more because a missing template may have lowered the count inside the loop.
    _currentlyInViewPaintingIndex = _focusedPaintingIndex = _count - 1;
    if (_onCenteredChanged) _onCenteredChanged(nullptr, CenteredElement());
}

void RoomPopupView::OnScrolled() {
    Show(_swipeContainer, false);
    const int closest = GetClosestExhibitIndex();
    if (closest == _currentlyInViewPaintingIndex) return;
    if (_navigationDotsHolder && _count >= 2) _navigationDotsHolder->AnimateToElement(closest);
    // The focused index and the centred callback are left alone here, so input does not jump from
    // tile to tile while the strip passes them.
    _currentlyInViewPaintingIndex = closest;
}

int RoomPopupView::GetClosestExhibitIndex() const {
    if (_count <= 0 || !_scrollRect || !_scrollRect->Viewport()) return 0;
    // Opposite corners give the middle in world space, so the viewport and the tiles compare
    // directly wherever the strip has been scrolled to.
    const auto v = _scrollRect->Viewport()->GetWorldCorners();
    const float centre = (v[0].x + v[2].x) / 2;
    int best = 0;
    float bestDistance = 0;
    for (int i = 0; i < _count && i < static_cast<int>(_exhibitElements.size()); ++i) {
        const auto c = _exhibitElements[i]->RectTransform()->GetWorldCorners();
        const float distance = std::abs((c[0].x + c[2].x) / 2 - centre);
        // The strict comparison keeps the lower index on a tie: tiles 110 to the left and 110 to
        // the right of the centre give the left one.
        if (i == 0 || distance < bestDistance) best = i, bestDistance = distance;
    }
    return best;
}

void RoomPopupView::OnBeginDrag(Engine::PointerEventData& e) {
    // The snap must stop before the finger takes over the strip. Its completion may then never
    // have set the focus, so the focus is measured afresh below.
    _snapAnimation.Kill();
    _dragStartPosition = e.position;
    _focusedPaintingIndex = GetClosestExhibitIndex();
}

void RoomPopupView::OnEndDrag(Engine::PointerEventData& e) {
    const float dx = e.position.x - _dragStartPosition.x;
    // A long enough swipe moves exactly one exhibit from where the drag began, however far the
    // strip travelled; dragging left goes to the next one. With three exhibits and focus 2, a left
    // swipe asks for 3 and is clamped back to 2. A shorter drag settles on whatever is nearest.
    if (std::abs(dx) >= MIN_SWIPE_DISTANCE) SnapToPainting(std::clamp(_focusedPaintingIndex + (dx < 0 ? 1 : -1), 0, std::max(0, _count - 1)));
    else SnapToClosestPainting();
}

void RoomPopupView::SnapToClosestPainting() { SnapToPainting(GetClosestExhibitIndex()); }

void RoomPopupView::SnapToAdjacentPainting(bool swipingLeft) {
    // The inner max keeps the upper bound at 0 when there are no exhibits, since clamp needs its
    // bounds in order; SnapToPainting then finds no element and returns.
    SnapToPainting(std::clamp(_focusedPaintingIndex + (swipingLeft ? 1 : -1), 0, std::max(0, _count - 1)));
}

float RoomPopupView::GetCenteredPosition(const Engine::RectTransform& rect) const {
    Engine::RectTransform* viewport = _scrollRect ? _scrollRect->Viewport() : nullptr;
    const float w = viewport ? viewport->GetRect().Size().x : 0;
    const float width = _paintingsHolder ? _paintingsHolder->GetRect().Size().x : 0;
    // The holder's position grows as the strip shows earlier exhibits, and 0 is its end. For a
    // strip of 600 in a viewport of 400, the exhibit at 400 gives 600 - 200 - 400 = 0 and the one
    // at 200 gives 200.
    return width - w / 2 - rect.AnchoredPosition().x;
}

void RoomPopupView::SnapToPainting(int index) {
    ExhibitElement* element = ElementAt(index);
    if (!element || index >= _count || !_paintingsHolder) return;
    if (_navigationDotsHolder && _count >= 2) _navigationDotsHolder->AnimateToElement(index);
    _snapAnimation.Kill();
    // Leftover scroll inertia would pull against the tween below.
    if (_scrollRect) _scrollRect->StopMovement();
    // Taken before the tween because the completion overwrites the focus and still needs the old
    // index to tell whether the exhibit changed.
    const int before = _focusedPaintingIndex;
    Engine::Sequence s = Engine::Tweens::Sequence();
    s.Append(Engine::DOAnchorPosX(*_paintingsHolder, GetCenteredPosition(*element->RectTransform()), _snapDuration).SetEase(Ease::OutCubic));
    // The title changes while the strip is still moving, between 35% and 65% of the snap. It fades
    // out if the target tile has its longer text showing, otherwise in.
    if (_title) s.Insert(0.35f * _snapDuration, Engine::DOFade(*_title, element->MoreInfoShowing() ? 0.0f : 1.0f, 0.3f * _snapDuration).SetEase(Ease::OutQuad));
    s.OnComplete([this, index, before] {
        _focusedPaintingIndex = index;
        // The strip may have been moved without a scroll event (a snap after a drag).
        if (index != _currentlyInViewPaintingIndex && _navigationDotsHolder && _count >= 2) _navigationDotsHolder->SetElement(index);
        _currentlyInViewPaintingIndex = index;
        // Snapping back to the same exhibit reports nothing, so its input and title subscription
        // stay as they are.
        if (index != before && _onCenteredChanged) _onCenteredChanged(ElementAt(before), ElementAt(index));
    });
    s.SetLink(GameObject());
    _snapAnimation = s;
    // A swipe hint still fading out jumps to its end once the strip starts to snap.
    if (_swipeContainer && _swipeContainer->ActiveSelf() && _hideSwipeAnimation.IsActive()) _hideSwipeAnimation.Complete();
}

void RoomPopupView::ShowSwipeText() {
    _swipeAnimSequence.Kill();
    if (!_swipeText) return;
    _swipeText->GameObject()->SetLocalScale({0.97f, 0.97f, 1});
    // The layout is refreshed before the tweens start, so the arrows are punched from their
    // settled positions.
    RectTransformUtilities::RefreshLayoutGroupsImmediateAndRecursive(Engine::RectTransform::Ensure(_swipeText->GameObject()));
    Engine::Sequence s = Engine::Tweens::Sequence();
    s.Insert(0, Engine::DOFade(*_swipeText, 1.0f, 0.5f));
    s.Insert(0, Engine::DOScale(*Engine::RectTransform::Ensure(_swipeText->GameObject()), 1.1f, 2.5f).SetEase(Ease::InQuad));
    // The arrows are nudged outwards, left by -3 and right by 3, and either one may be missing.
    for (auto [arrow, dx] : {std::pair{_swipeArrowLeft, -3.0f}, std::pair{_swipeArrowRight, 3.0f}}) {
        if (!arrow) continue;
        s.Insert(0, Engine::DOFade(*arrow, 1.0f, 0.5f));
        s.Insert(0.5f, Engine::DOPunchAnchorPos(*Engine::RectTransform::Ensure(arrow->GameObject()), Vector2(dx, 0), 2.0f, 2, 1).SetEase(Ease::OutQuad));
    }
    // At 2.5 seconds the text has finished growing and the arrows' two-second nudge, begun at 0.5,
    // is over as well.
    s.InsertCallback(2.5f, [this] { HideSwipeText(); });
    s.SetLink(GameObject());
    _swipeAnimSequence = s;
}

void RoomPopupView::HideSwipeText() {
    // The flag keeps a second call from starting another fade over the first. Without a text the
    // flag is not set.
    if (_swipeHidden || !_swipeText) return;
    _swipeHidden = true;
    Engine::Sequence s = Engine::Tweens::Sequence();
    s.Insert(0, Engine::DOFade(*_swipeText, 0.0f, 1.0f).SetEase(Ease::InQuad));
    s.Insert(0, Engine::DOScale(*Engine::RectTransform::Ensure(_swipeText->GameObject()), 0.9f, 1.0f).SetEase(Ease::InOutQuad));
    for (Engine::Image* arrow : {_swipeArrowLeft, _swipeArrowRight})
        if (arrow) s.Insert(0, Engine::DOFade(*arrow, 0.0f, 1.0f).SetEase(Ease::InQuad));
    s.SetLink(GameObject());
    _hideSwipeAnimation = s;
}

void RoomPopupView::OnDestroy() {
    // The sequences call back into this view, so they must not outlive it.
    _snapAnimation.Kill();
    _swipeAnimSequence.Kill();
    _hideSwipeAnimation.Kill();
}

IRoomPopupView* RoomPopupViewFactory::Spawn(Engine::RectTransform* parent) {
    return K::ObjectFactory<RoomPopupView>::Spawn(parent ? parent->GameObject() : nullptr);
}

void RoomPopupViewFactory::Despawn(IRoomPopupView* view) {
    // Only a RoomPopupView has a game object known here; null or another implementation of the
    // interface is ignored.
    if (auto* v = dynamic_cast<RoomPopupView*>(view)) Engine::Destroy(v->GameObject());
}

// ---- controller ----

void RoomPopupViewController::Initialize() {
    K::ContextExtensions::FollowEvent<OpenRoomSignal>(this, KELVAR_BIND(this, HandleOpenRoomSignal), 0);
    K::ContextExtensions::FollowEvent<CloseRoomSignal>(this, KELVAR_BIND(this, OnClose), 0);
}

void RoomPopupViewController::Dismiss() {
    // An exception is logged instead of reaching the caller, but the steps after the one that
    // threw are skipped.
    try {
        KelvarExtensions::TryUnfollowEvent<OpenRoomSignal>(this, KELVAR_BIND(this, HandleOpenRoomSignal));
        KelvarExtensions::TryUnfollowEvent<CloseRoomSignal>(this, KELVAR_BIND(this, OnClose));
        _relayout.Kill();
        // The callback holds this controller, and the view may still finish a snap after the
        // controller is dismissed.
        if (view) view->SetOnCenteredChanged(nullptr);
        DropSubscription();
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[RoomPopup] dismiss: ") + e.what());
    }
}

void RoomPopupViewController::Build() {
    if (!view) return;
    // A click on the strip and one on the backdrop do the same thing: they close the centred
    // exhibit's expanded text.
    if (ScrollRectEventRelay* relay = view->EventRelay())
        _clickId = relay->OnClickEvent().Subscribe([this](Engine::PointerEventData&) { CollapseCentred(); });
    if (BaseButtonView* backdrop = view->BackgroundButton()) {
        BaseButtonModel model(Quenor::Kelvar::Callback<>([this] { CollapseCentred(); }));
        backdrop->InitializeButton(model);
    }
}

void RoomPopupViewController::CollapseCentred() {
    IRoomElement* centred = view ? view->CenteredElement() : nullptr;
    ViewportDragHandler* drag = centred ? centred->GetViewportDragHandler() : nullptr;
    // Only a fully expanded text is collapsed; in other states, or without a drag handler, the
    // click does nothing.
    if (drag && drag->ExpansionState == ViewportDragHandler::ExpansionStates::Expanded) drag->CollapseText();
}

void RoomPopupViewController::HandleOpenRoomSignal(OpenRoomSignal& signal) {
    if (!signal.Model) return;
    _model = signal.Model;
    RoomPopupModel& model = *_model;
    Open(true);
    if (!view) return;
    // The tiles of the previous room are destroyed in BuildRoomScroll, so the title must stop
    // following one of them first.
    DropSubscription();
    view->SetSortingOverride(model.CanvasSortingOverride);
    if (Engine::HorizontalLayoutGroup* row = view->BackToMovementsHorizontal()) {
        // The row is switched off while the label text is set in BuildRoomScroll and back on 0.02
        // seconds later, which makes it lay out with the new text. The kill drops a pending switch
        // from an earlier opening.
        row->SetEnabled(false);
        _relayout.Kill();
        _relayout = Engine::Tweens::Sequence();
        _relayout.AppendInterval(0.02f);
        _relayout.AppendCallback([row] { row->SetEnabled(true); });
        _relayout.SetLink(row->GameObject());
    }
    if (QuenorTMP* title = view->Title()) {
        title->SetText(OneLine(model.MovementName));
        AnimationExtensions::SetAlpha(title, 1);
    }
    // Has to come before BuildRoomScroll, which copies each sprite into its tile. Without a loader
    // or an asset, the model is shown with what it already holds.
    if (auto asset = _metaAssetLoader ? _metaAssetLoader->GetMovementAsset(model.MovementNameKey) : nullptr) {
        if (asset->Pattern()) {
            view->SetBackground(*asset->Pattern());
            model.Pattern = asset->Pattern();
        }
        model.SetExhibitInfoSprites(*asset);
    }
    BaseButtonModel close(K::Callback<>([this] { Close(); }));
    if (BaseButtonView* button = view->CloseButton()) button->InitializeButton(close);
    if (BaseButtonView* button = view->BackToMovementsButton()) button->InitializeButton(close);
    // Set before the build because BuildRoomScroll ends by reporting the last exhibit through it.
    view->SetOnCenteredChanged([this](IRoomElement* previous, IRoomElement* current) { HandleCenteredChanged(previous, current); });
    view->BuildRoomScroll(model);
    const std::vector<ExhibitElement*>& elements = view->AllElements();
    for (int i = 0; i < static_cast<int>(elements.size()); ++i) {
        ExhibitElement* element = elements[i];
        // This also turns off the exhibit that the build has just enabled through the callback;
        // the Subscribe call below turns it on again.
        element->DisableInput();
        // The tiles were added in the order of the model's exhibits, so i is valid for both lists.
        element->BindPaintingTap([this, element, i] { OpenPaintingZoom(element, i); });
    }
    if (IRoomElement* centred = view->CenteredElement()) {
        Subscribe(centred);
        // The layout is settled before the centred tile gets its starting state, fully visible and
        // not expanded.
        RectTransformUtilities::RefreshLayoutGroupsImmediateAndRecursive(centred->RectTransform());
        centred->SetVisibility(1);
        centred->SetExpansionProgress(0);
    }
    // Comes after the build, where SetIsNewPainting was called for the tiles, so this opening can
    // still mark its new paintings.
    NewPaintingHelper::DeleteNewPaintings(std::to_string(model.MovementIndex));
    // The flag is written once, and only by an opening that belongs to the tutorial.
    if (signal.IsTutorial && !PersistentDataService::GetBool(SecondTutorialKey)) PersistentDataService::SetBool(SecondTutorialKey, true);
}

void RoomPopupViewController::Subscribe(IRoomElement* element) {
    // Dropping first means the title follows at most one exhibit. Null therefore just ends the
    // following.
    DropSubscription();
    if (!element) return;
    element->EnableInput();
    _title.Follow(element, [this](float v) { UpdateTitleAlpha(v); });
}

void RoomPopupViewController::DropSubscription() { _title.Drop(); }

void RoomPopupViewController::HandleCenteredChanged(IRoomElement* previous, IRoomElement* current) {
    // There is no previous exhibit when the report comes from a freshly built strip.
    if (previous) previous->DisableInput();
    DropSubscription();
    Subscribe(current);
}

void RoomPopupViewController::UpdateTitleAlpha(float visibility) {
    if (view) AnimationExtensions::SetAlpha(view->Title(), RoomTitleFollower::TitleAlpha(visibility));
}

void RoomPopupViewController::OpenPaintingZoom(ExhibitElement* element, int index) {
    // One zoom at a time: a second tap is ignored until onClosed resets the flag.
    if (_paintingZoomOpen || !_model || index < 0 || index >= static_cast<int>(_model->Exhibits.size())) return;
    const RoomPopupModel::ExhibitInfo& info = _model->Exhibits[index];
    if (!info.sprite || !element || !element->PaintingRect()) return;
    // Set only after the checks above, since nothing would reset it if no zoom were opened.
    _paintingZoomOpen = true;
    element->SetPaintingVisible(false);
    // Another room may be built while the zoom is open, which destroys this tile. The weak handle
    // shows whether the raw pointer may still be used, and the flag is reset in either case.
    std::weak_ptr<Engine::Component> alive = element->WeakHandle();
    auto onClosed = [this, element, alive] {
        _paintingZoomOpen = false;
        if (!alive.expired()) element->SetPaintingVisible(true);
    };
    auto request = CollectibleZoomRequest::ForPainting(info.sprite, info.isCollected, info.spriteIndex, info.roomIndex, _model->MovementNameKey,
                                                       "museum_room", onClosed);
    K::ContextExtensions::SendEvent(this, CollectibleZoomPopupOpener::CreateOpenSignal(*element->PaintingRect(), request));
}

// Type descriptions of RoomPopup.h.
LEXORA_TYPE(IRoomPopupView, "IRoomPopupView") { t.NoFactory(); }
LEXORA_TYPE(RoomPopupView, "RoomPopupView") { t.Base<Engine::Component>().Interface<IRoomPopupView>(); }
// The injected loader may be null; HandleOpenRoomSignal tests for that before asking it for the
// movement's asset.
LEXORA_TYPE(RoomPopupViewController, "RoomPopupViewController") {
    t.Base<Quenor::Kelvar::ViewController<IRoomPopupView>>();
    LEXORA_FIELD(_metaAssetLoader).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
}
LEXORA_TYPE(RoomPopupViewFactory, "RoomPopupViewFactory") { t.Interface<Quenor::Kelvar::IViewSource<IRoomPopupView>>(); }
