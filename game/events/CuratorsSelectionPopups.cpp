/*
 * Opens and closes two popups of the curators' selection: the details of a completed painting and
 * the three-step tutorial. For each, a factory makes and destroys the view, and a controller waits
 * for a signal, fills the view and closes it again on a tap. The painting popup can pass its
 * picture on to the zoom, and hides its own copy until the zoom closes. The tutorial ends by
 * telling the menu's popup queue that it has closed and then asking for the selection screen. The
 * type descriptions at the end name the fields marked for resolving; the methods check these for
 * null before use.
 */
#include "game/events/CuratorsSelectionPopups.h"

#include <exception>

#include "architecture/ContextExtensions.h"
#include "architecture/view/Button.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/meta/MetaRandom.h"
#include "engine/render/RenderTypes.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Localization.h"
#include "game/core/KelvarExtensions.h"
#include "game/core/signals/GameSignals.h"
#include "game/meta/CollectibleImages.h"
#include "game/meta/CollectiblePreview.h"
#include "game/meta/ExhibitElement.h"
#include "game/meta/MetaCollection.h"
#include "game/meta/MetaMovementAsset.h"
#include "game/meta/PaintingDisplay.h"
#include "game/meta/zoom/CollectibleZoom.h"
#include "game/museumkit/SeparatorTitle.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/Fade.h"
#include "game/ui/widgets/MetaTutorialSlide.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;
using K::ContextExtensions;
using Quenor::Ostrel::Localization;

// ---- painting info ----

ICuratorsSelectionPaintingInfoView* CuratorsSelectionPaintingInfoViewFactory::Spawn(Engine::RectTransform* parent) {
    return K::ObjectFactory<CuratorsSelectionPaintingInfoView>::Spawn(parent ? parent->GameObject() : nullptr);
}

void CuratorsSelectionPaintingInfoViewFactory::Despawn(ICuratorsSelectionPaintingInfoView* view) {
    // A null view or one of another type is left alone. The whole game object is destroyed, not
    // just the view component.
    if (auto* v = dynamic_cast<CuratorsSelectionPaintingInfoView*>(view)) Engine::Destroy(v->GameObject());
}

void CuratorsSelectionPaintingInfoViewController::Build() {
    ::Fade* fade = view ? view->GetFade() : nullptr;
    if (fade && fade->button) fade->button->ButtonClickEvent += KELVAR_BIND(this, OnBackdrop);
}

void CuratorsSelectionPaintingInfoViewController::OnBackdrop() {
    if (!view) return;
    // A tap on the backdrop closes the popup only if SkipMainAnimation() returns true; otherwise
    // it does nothing further here. Close() is handed to PlayClose() as its callback.
    if (SkipMainAnimation()) PlayClose([this] { Close(); });
}

// The fade works on the picture's canvas group, so it is stopped when the popup is dismissed.
void CuratorsSelectionPaintingInfoViewController::OnDismiss() { _paintingFadeTween.Kill(); }

// Goes from movement to room to painting. The movement index is turned into text because the
// dictionary is keyed by strings. A loader, movement or room that is not there gives null.
std::shared_ptr<MetaPainting> CuratorsSelectionPaintingInfoViewController::GetMetaPainting(const CuratorsSelectionPaintingEntry& entry) const {
    auto dict = _collectionLoader ? _collectionLoader->MovementDict() : nullptr;
    auto movement = dict ? dict->Find(std::to_string(entry.movementIndex)) : nullptr;
    auto room = movement ? movement->GetRoomByID(entry.roomIndex) : nullptr;
    return room ? room->GetPaintingByID(entry.paintingIndex) : nullptr;
}

// Everything that can fail, such as a slot out of range or an unknown painting, is checked before
// Open(), so a bad signal leaves the popup closed. SlotIndex counts within the completed
// paintings, not within all the paintings of the selection.
void CuratorsSelectionPaintingInfoViewController::OnSignal(OpenCuratorsSelectionPaintingInfoSignal& signal) {
    if (!_curatorsSelectionService) return;
    const auto entries = _curatorsSelectionService->GetCompletedPaintings();
    if (signal.SlotIndex < 0 || signal.SlotIndex >= static_cast<int>(entries.size())) return;
    const CuratorsSelectionPaintingEntry& entry = entries[static_cast<std::size_t>(signal.SlotIndex)];
    auto painting = GetMetaPainting(entry);
    if (!painting) return;
    // `entry` refers to the local list, which is gone when this method returns. The zoom needs the
    // entry later, so a copy is kept.
    _currentEntry = entry;
    _currentPainting = painting;
    _paintingZoomOpen = false;
    Open(true, 0);
    if (!view) return;
    if (auto* image = dynamic_cast<PaintingImage*>(view->Image())) {
        auto pattern = _curatorsSelectionService->GetPaintingPattern(entry);
        image->Setup(_curatorsSelectionService->GetPaintingSprite(entry), pattern.get());
    }
    if (BaseButtonView* close = view->CloseButton()) {
        // Unlike the backdrop, the close button does not ask SkipMainAnimation() first; it starts
        // closing at once.
        BaseButtonModel model(K::Callback<>([this] { PlayClose([this] { Close(); }); }));
        close->InitializeButton(model);
    }
    if (BaseButtonView* zoom = view->PaintingZoomButton()) {
        BaseButtonModel model(K::Callback<>([this] { OpenPaintingZoom(); }));
        zoom->InitializeButton(model);
    }
    CollectibleInfoSectionData data;
    data.Name = painting->Name();
    data.Artist = painting->Artist();
    data.Body = painting->Description();
    data.Date = painting->Date();
    data.Location = painting->Location();
    PlayAppear(data);
    // Comes after image->Setup(), because it measures the frame around the picture that was set
    // there.
    SetupPaintingAppear();
}

void CuratorsSelectionPaintingInfoViewController::PlayAppear(const CollectibleInfoSectionData& data) {
    PlayInfoAppear(data, nullptr);
}

// Scales the picture so that its frame is TargetFrameHeight tall in the parent's units, then fades
// it in. If a needed part is absent, the picture keeps its scale and no fade is started.
void CuratorsSelectionPaintingInfoViewController::SetupPaintingAppear() {
    auto* image = view ? dynamic_cast<PaintingImage*>(view->Image()) : nullptr;
    Engine::RectTransform* rect = image ? image->RectTransform() : nullptr;
    PaintingOrientationHandler* handler = image ? image->_orientationHandler : nullptr;
    Engine::Image* frame = handler ? handler->Frame() : nullptr;
    Engine::GameObject* parent = rect ? rect->GameObject()->Parent() : nullptr;
    if (!rect || !frame || !parent || !Engine::RectTransform::Of(parent)) return;
    // The layout is brought up to date first; otherwise the corners could still be those from
    // before the new picture was set.
    Engine::Canvas::ForceUpdateCanvases();
    auto* frameRect = Engine::RectTransform::Of(frame->GameObject());
    if (!frameRect) return;
    const auto corners = frameRect->GetWorldCorners();   // bottom-left, top-left, top-right, bottom-right
    // Measured in the parent's space, so the scale of the canvas above does not enter into the
    // height.
    const float top = parent->InverseTransformPoint(corners[1]).y, bottom = parent->InverseTransformPoint(corners[0]).y;
    const float h = top - bottom;
    // A frame without height is left as it is, which also avoids dividing by zero.
    if (h > 0) {
        const Engine::Vector3 s = rect->GameObject()->LocalScale();
        // The height was measured with the present scale applied, so the factor multiplies that
        // scale and does not replace it. With a frame half as tall as the target, k is 2 and a
        // scale of 1 becomes 2; a second pass would find k = 1 and change nothing.
        const float k = TargetFrameHeight / h;
        rect->GameObject()->SetLocalScale({s.x * k, s.y * k, s.z});
    }
    if (Engine::CanvasGroup* group = image->CanvasGroup()) {
        // Made invisible at once, so the picture does not show during the 0.1 second delay. An
        // earlier fade is killed first, or two tweens would drive the same alpha.
        group->SetAlpha(0);
        _paintingFadeTween.Kill();
        _paintingFadeTween = Engine::DOFade(*group, 1.0f, 1.0f).SetDelay(0.1f).SetEase(Engine::Ease::OutQuad);
    }
}

void CuratorsSelectionPaintingInfoViewController::OpenPaintingZoom() {
    // While a zoom is open further taps are ignored; the flag is cleared by the zoom's closing
    // callback or by the next painting signal.
    if (_paintingZoomOpen || !view || !_currentEntry) return;
    if (!SkipMainAnimation()) return;
    auto* image = dynamic_cast<PaintingImage*>(view->Image());
    auto sprite = _curatorsSelectionService ? _curatorsSelectionService->GetPaintingSprite(*_currentEntry) : nullptr;
    if (!image || !image->RectTransform() || !sprite) return;
    // Set once every check has passed, because an early return after it would leave the button
    // dead.
    _paintingZoomOpen = true;
    Engine::GameObject* shown = image->GameObject();
    shown->SetActive(false);
    // The request copes with a missing painting: it then counts as not collected and has 0 for its
    // ids and an empty movement key.
    auto painting = _currentPainting;
    auto request = CollectibleZoomRequest::ForPainting(sprite, painting && painting->IsCollected(), painting ? painting->ID() : 0,
                                                       painting ? painting->RoomId() : 0, painting ? painting->MovementKey() : "",
                                                       "curators_selection", [this, shown] {
                                                           _paintingZoomOpen = false;
                                                           // The popup may have closed while the zoom was open.
                                                           // The view's picture is therefore looked up again,
                                                           // and `shown` is switched back on only if it is
                                                           // still that picture; until then the pointer is
                                                           // merely compared.
                                                           auto* now = view ? dynamic_cast<PaintingImage*>(view->Image()) : nullptr;
                                                           if (now && now->GameObject() == shown) shown->SetActive(true);
                                                       });
    ContextExtensions::SendEvent(this, CollectibleZoomPopupOpener::CreateOpenSignal(*image->RectTransform(), request));
}

// ---- tutorial ----

void CuratorsSelectionTutorialView::FillLandscapes(const MetaAssetLoader& assets) {
    auto& sprites = spritePool._sprites;
    // Starts from an empty list, so a repeated call does not add the same pictures twice.
    sprites.clear();
    for (const std::string& name : assets.metaMovementAssets) {
        auto asset = assets.GetMovementAsset(name);
        if (!asset) continue;
        for (std::size_t i = 0; i < asset->paintings.size(); ++i) {
            // Turns the flat index into a room and a place in it, both counted from 1: index 0 is
            // room 1, painting 1, and index SlotsPerRoom is room 2, painting 1.
            const int room = static_cast<int>(i) / MetaMovementAsset::SlotsPerRoom + 1, painting = static_cast<int>(i) % MetaMovementAsset::SlotsPerRoom + 1;
            auto sprite = asset->GetPainting(room, painting);
            // Keeps pictures clearly wider than tall: 120 by 100 gives 1.2 and passes, 105 by 100
            // gives 1.05 and does not. The height is tested first because it is the divisor.
            if (sprite && sprite->rect.height > 0 && sprite->rect.width / sprite->rect.height > 1.1f) sprites.push_back(sprite);
        }
    }
}

void CuratorsSelectionTutorialView::Initialize() {
    if (_title) _title->SetText(Localization::GetText("WeeklyEventTitle"));
    if (_firstStep && _firstStep->Text()) _firstStep->Text()->SetText(Localization::GetText("WeeklyEventTutorial1"));
    if (_secondStep && _secondStep->Text()) _secondStep->Text()->SetText(Localization::GetText("WeeklyEventTutorial2"));
    if (_thirdStep && _thirdStep->Text()) _thirdStep->Text()->SetText(Localization::GetText("WeeklyEventTutorial3"));
    if (_tapToContinueText) _tapToContinueText->SetText(Localization::GetText("TapToContinue"));
    if (tileLetters) tileLetters->Initialize();
    // Started last, when the texts are in place.
    Play3StepAnimation();
}

IInfoView* CuratorsSelectionTutorialViewFactory::Spawn(Engine::RectTransform* parent) {
    return K::ObjectFactory<CuratorsSelectionTutorialView>::Spawn(parent ? parent->GameObject() : nullptr);
}

void CuratorsSelectionTutorialViewFactory::Despawn(IInfoView* view) {
    if (auto* v = dynamic_cast<CuratorsSelectionTutorialView*>(view)) Engine::Destroy(v->GameObject());
}

void CuratorsSelectionTutorialViewController::Initialize() {
    // Dismiss() undoes this with the same method binding, so the two must be changed together.
    ContextExtensions::FollowEvent<OpenCuratorsSelectionTutorialSignal>(this, KELVAR_BIND(this, HandleTutorialSignal), 0);
}

void CuratorsSelectionTutorialViewController::Dismiss() {
    // Whatever is thrown while unfollowing stops here, so it cannot interrupt the dismissal.
    try {
        KelvarExtensions::TryUnfollowEvent<OpenCuratorsSelectionTutorialSignal>(this, KELVAR_BIND(this, HandleTutorialSignal));
    } catch (...) {
    }
}

void CuratorsSelectionTutorialViewController::HandleTutorialSignal(OpenCuratorsSelectionTutorialSignal&) {
    // A second signal while the tutorial is up is ignored, so it is neither filled nor animated
    // again.
    if (_showing) return;
    Open(true, 0);
    auto* tutorial = dynamic_cast<CuratorsSelectionTutorialView*>(view);
    if (!tutorial) return;
    // Set after the view has proved to be the right one. Set earlier, a failed opening would block
    // every later signal, since Closed() is what clears it.
    _showing = true;
    // The landscapes are gathered only when the view has none yet, because that walks through all
    // the movement assets.
    if (tutorial->HorizontalPaintingSprites().empty() && _metaAssetLoader) tutorial->FillLandscapes(*_metaAssetLoader);
    const auto& sprites = tutorial->HorizontalPaintingSprites();
    ExhibitElement* exhibit = tutorial->Exhibit();
    if (!sprites.empty() && exhibit && exhibit->Painting()) {
        // The result is used directly as an index, so the list must not be empty; the condition
        // above sees to that.
        const int index = MetaRandom::Index(static_cast<int>(sprites.size()));
        exhibit->Painting()->SetMetaBackground(sprites[static_cast<std::size_t>(index)], true, 0);
    }
    tutorial->Initialize();
    // Marked when it opens, not when it closes, so a tutorial broken off halfway counts as shown.
    if (_curatorsSelectionService) _curatorsSelectionService->MarkTutorialShown();
    ::Fade* fade = tutorial->GetFade();
    // The flag keeps the handler from being added twice, which would make one tap count as two.
    // Closed() removes the handler and clears the flag.
    if (fade && fade->button && !_fadeAttached) {
        fade->button->ButtonClickEvent += KELVAR_BIND(this, OnBackdrop);
        _fadeAttached = true;
    }
}

void CuratorsSelectionTutorialViewController::OnBackdrop() {
    if (!view || !_showing) return;
    // The view decides what a tap does and receives Closed() as the callback for the end.
    view->OnScreenClick([this] { Closed(); });
}

void CuratorsSelectionTutorialViewController::Closed() {
    _showing = false;
    // The handler is taken off before CloseImmediately(), while the view and its fade can still be
    // reached.
    if (view)
        if (::Fade* fade = view->GetFade(); fade && fade->button && _fadeAttached) fade->button->ButtonClickEvent -= KELVAR_BIND(this, OnBackdrop);
    _fadeAttached = false;
    CloseImmediately();
    // The menu's popup queue waits for this before it opens the next popup.
    auto closed = std::make_shared<MenuPopupClosedSignal>();
    closed->popupId = CuratorsSelectionService::TutorialPopupId;
    ContextExtensions::SendEvent(this, closed);
    // Sent last, when the tutorial is already closed and the queue has been told.
    ContextExtensions::SendEvent(this, std::make_shared<OpenCuratorsSelectionScreenSignal>());
}

// Type descriptions of CuratorsSelectionPopups.h.
LEXORA_TYPE(CuratorsSelectionPaintingInfoView, "CuratorsSelectionPaintingInfoView") { t.Base<BasePopup>(); }
LEXORA_TYPE(CuratorsSelectionPaintingInfoViewController, "CuratorsSelectionPaintingInfoViewController") {
    t.Base<Quenor::Kelvar::ViewController<ICuratorsSelectionPaintingInfoView>>();
    // The two marked fields are matched by name, so renaming a member means changing its line here
    // as well.
    LEXORA_FIELD(_curatorsSelectionService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_collectionLoader).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
}
LEXORA_TYPE(CuratorsSelectionPaintingInfoViewFactory, "CuratorsSelectionPaintingInfoViewFactory") {
    t.Interface<Quenor::Kelvar::IViewSource<ICuratorsSelectionPaintingInfoView>>();
}
LEXORA_TYPE(CuratorsSelectionTutorialView, "CuratorsSelectionTutorialView") { t.Base<InfoView>(); }
LEXORA_TYPE(CuratorsSelectionTutorialViewController, "CuratorsSelectionTutorialViewController") {
    t.Base<Quenor::Kelvar::ViewController<IInfoView>>();
    LEXORA_FIELD(_curatorsSelectionService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_metaAssetLoader).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
}
LEXORA_TYPE(CuratorsSelectionTutorialViewFactory, "CuratorsSelectionTutorialViewFactory") {
    t.Interface<Quenor::Kelvar::IViewSource<IInfoView>>();
}
