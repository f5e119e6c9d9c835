/*
 * Shows the museum's info pages on request and closes them on a tap. The controller follows
 * OpenTutorialPageSignal, opens the view, gives its exhibit a random landscape, lets the view
 * write its texts, and hooks the fade's button. A tap there goes through the view's OnScreenClick,
 * whose callback resets the controller's flags and closes the page; after a tutorial request it
 * also sends MuseumSignal. The flags _showing, _isTutorial and _fadeAttached carry the state
 * between these steps.
 */
#include "game/museum/CollectionPageInfo.h"

#include <string>

#include "architecture/ContextExtensions.h"
#include "architecture/view/Button.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Localization.h"
#include "game/core/KelvarExtensions.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/meta/ExhibitElement.h"
#include "game/meta/MetaAssetLoader.h"
#include "game/meta/MetaMovementAsset.h"
#include "game/meta/MetaRandom.h"
#include "game/museumkit/SeparatorTitle.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/Fade.h"
#include "game/ui/widgets/MetaTutorialSlide.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;
using K::ContextExtensions;
using Quenor::Ostrel::Localization;

// Rebuilds the view's sprite pool from every movement asset that can be fetched. The pool is
// emptied first, so a second call doesn't double its entries.
void CollectionPageInfoView::FillLandscapes(const MetaAssetLoader& assets) {
    auto& sprites = _spritePool._sprites;
    sprites.clear();
    for (const std::string& name : assets.metaMovementAssets) {
        auto asset = assets.GetMovementAsset(name);
        if (!asset) continue;
        for (std::size_t i = 0; i < asset->paintings.size(); ++i) {
            // Turns the flat index into a room and a painting that both count from 1: index 0 is
            // room 1, painting 1, and index SlotsPerRoom is room 2, painting 1.
            const int room = static_cast<int>(i) / MetaMovementAsset::SlotsPerRoom + 1;
            const int painting = static_cast<int>(i) % MetaMovementAsset::SlotsPerRoom + 1;
            auto sprite = asset->GetPainting(room, painting);
            // The height is tested before it divides. A 400 by 200 sprite has ratio 2 and is kept;
            // a square one has ratio 1 and is left out.
            if (sprite && sprite->rect.height > 0 && sprite->rect.width / sprite->rect.height > 1.1f) sprites.push_back(sprite);
        }
    }
}

// Runs at each opening, so the title falls back to "Museum" and the animation starts again. Each
// widget is tested by itself, so a layout without one still gets the other texts.
void CollectionPageInfoView::Initialize() {
    if (_title) _title->SetText(Localization::GetText("Museum"));
    if (_firstStep && _firstStep->Text()) _firstStep->Text()->SetText(Localization::GetText("MetaTutorial1"));
    if (_secondStep && _secondStep->Text()) _secondStep->Text()->SetText(Localization::GetText("MetaTutorial2"));
    if (_thirdStep && _thirdStep->Text()) _thirdStep->Text()->SetText(Localization::GetText("MetaTutorial3"));
    if (_tapToContinueText) _tapToContinueText->SetText(Localization::GetText("TapToContinue"));
    if (tileLetters) tileLetters->Initialize();
    Play3StepAnimation();
}

IInfoView* CollectionPageInfoViewFactory::Spawn(Engine::RectTransform* parent) {
    return K::ObjectFactory<CollectionPageInfoView>::Spawn(parent ? parent->GameObject() : nullptr);
}

void CollectionPageInfoViewFactory::Despawn(IInfoView* view) {
    // A null view, or one of another class, fails the cast and nothing is destroyed.
    if (auto* v = dynamic_cast<CollectionPageInfoView*>(view)) Engine::Destroy(v->GameObject());
}

void CollectionPageInfoViewController::Initialize() {
    ContextExtensions::FollowEvent<OpenTutorialPageSignal>(this, KELVAR_BIND(this, OnTutorialPage), 0);
}

void CollectionPageInfoViewController::Dismiss() {
    // Nothing thrown while unfollowing may leave Dismiss, so the rest of a teardown can go on.
    try {
        KelvarExtensions::TryUnfollowEvent<OpenTutorialPageSignal>(this, KELVAR_BIND(this, OnTutorialPage));
    } catch (...) {
    }
}

void CollectionPageInfoViewController::OnTutorialPage(OpenTutorialPageSignal& signal) {
    // A signal that comes while the page is up is dropped whole: it changes neither the title nor
    // _isTutorial.
    if (_showing) return;
    Open(true, 0);
    auto* page = dynamic_cast<CollectionPageInfoView*>(view);
    if (!page) return;
    // Set only once the page is known to be there; otherwise the next signal would be ignored by
    // the test above.
    _showing = true;
    _isTutorial = signal.isTutorial;
    // The assets are scanned only while the pool is empty, so a view that found landscapes doesn't
    // scan again.
    if (page->HorizontalPaintingSprites().empty() && _metaAssetLoader) page->FillLandscapes(*_metaAssetLoader);
    const auto& sprites = page->HorizontalPaintingSprites();
    ExhibitElement* exhibit = page->GetExhibitElement();
    if (!sprites.empty() && exhibit && exhibit->Painting()) {
        const int index = MetaRandom::Index(static_cast<int>(sprites.size()));
        exhibit->Painting()->SetMetaBackground(sprites[static_cast<std::size_t>(index)], true, 0);
    }
    // Must come before the title key is applied, since Initialize writes the default title over
    // it.
    page->Initialize();
    if (!signal.titleKey.empty() && page->Title()) page->Title()->SetText(Localization::GetText(signal.titleKey));
    ::Fade* fade = page->GetFade();
    // The flag keeps one subscription per opening; a second would run OnBackdrop twice for one
    // tap.
    if (fade && fade->button && !_fadeAttached) {
        fade->button->ButtonClickEvent += KELVAR_BIND(this, OnBackdrop);
        _fadeAttached = true;
    }
}

void CollectionPageInfoViewController::OnBackdrop() {
    if (!view || !_showing) return;
    view->OnScreenClick([this] { Closed(); });
}

void CollectionPageInfoViewController::Closed() {
    _showing = false;
    if (view)
        if (::Fade* fade = view->GetFade(); fade && fade->button && _fadeAttached) fade->button->ButtonClickEvent -= KELVAR_BIND(this, OnBackdrop);
    _fadeAttached = false;
    // The handler comes off above while view still names the page, and the page closes before the
    // museum is asked to open.
    CloseImmediately();
    // The first visit goes on into the museum, its first row highlighted.
    if (_isTutorial) ContextExtensions::SendEvent(this, std::make_shared<MuseumSignal>(true, true));
    _isTutorial = false;
}

// Type descriptions of CollectionPageInfo.h.
LEXORA_TYPE(ICollectionPageInfoView, "ICollectionPageInfoView") { t.NoFactory(); }
LEXORA_TYPE(CollectionPageInfoView, "CollectionPageInfoView") { t.Base<InfoView>().Interface<ICollectionPageInfoView>(); }
LEXORA_TYPE(CollectionPageInfoViewController, "CollectionPageInfoViewController") {
    t.Base<Quenor::Kelvar::ViewController<IInfoView>>();
    // OnTutorialPage tests this field before use, so the pages also open without a loader, just
    // without gathering landscapes.
    LEXORA_FIELD(_metaAssetLoader).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
}
LEXORA_TYPE(CollectionPageInfoViewFactory, "CollectionPageInfoViewFactory") { t.Interface<Quenor::Kelvar::IViewSource<IInfoView>>(); }
