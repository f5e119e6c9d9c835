// The curators' selection's two popups: a counted painting's info (its frame and texts, zoomable) over
// the screen, and the three-step tutorial, which leads to the screen when it closes.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "architecture/Factory.h"
#include "architecture/Injection.h"
#include "architecture/Lifecycle.h"
#include "architecture/view/Viewer.h"
#include "engine/core/Component.h"
#include "engine/core/TypeDeclare.h"
#include "engine/tween/Tween.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/events/CuratorsSelectionService.h"
#include "game/meta/CollectibleInfoControllers.h"
#include "game/meta/CollectionLoader.h"
#include "game/meta/MetaAssetLoader.h"
#include "game/meta/PaintingDisplay.h"
#include "game/ui/widgets/InfoView.h"
#include "game/ui/widgets/PlainViewController.h"

// These types appear below only behind raw or shared pointers, so forward declarations are enough.
// Code that looks inside them has to include their own headers.
class ExhibitElement;
class LetterTilesView;
class MetaPainting;
namespace Engine {
struct Sprite;
}

// Adds the zoom button to the common collectible popup contract, so the controller, which is typed
// on this interface, can reach it without knowing the concrete view.
class ICuratorsSelectionPaintingInfoView : public ICollectibleInfoPopupView {
public:
    virtual BaseButtonView* PaintingZoomButton() const = 0;
};

class CuratorsSelectionPaintingInfoView : public CollectiblePopupView<ICuratorsSelectionPaintingInfoView> {
public:
    // The buttons start null and the getters below hand them on unchecked, so a view that was not
    // given one of them returns null for it.
    BaseButtonView* _closeButton = nullptr;
    BaseButtonView* _shareButton = nullptr;
    BaseButtonView* _paintingZoomButton = nullptr;

    BaseButtonView* CloseButton() const override { return _closeButton; }
    BaseButtonView* ShareButton() const override { return _shareButton; }
    // This popup has no drag handler; whoever asks for one has to accept null.
    ViewportDragHandler* GetViewportDragHandler() const override { return nullptr; }
    BaseButtonView* PaintingZoomButton() const override { return _paintingZoomButton; }
};

// The two template arguments tie the popup to its opening signal and to its view interface.
class CuratorsSelectionPaintingInfoViewController
    : public BaseCollectibleInfoController<OpenCuratorsSelectionPaintingInfoSignal, ICuratorsSelectionPaintingInfoView> {
    LEXORA_REFLECT(CuratorsSelectionPaintingInfoViewController)

public:
    static constexpr float TargetFrameHeight = 170.0f;

    void Build() override;
    void OnDismiss() override;
    // The screen sends this signal with the tapped slot's zero-based index, and only for an index
    // below the completed count.
    void OnSignal(OpenCuratorsSelectionPaintingInfoSignal& signal) override;
    // The texts' appear; the painting has a fade of its own (SetupPaintingAppear).
    void PlayAppear(const CollectibleInfoSectionData& data) override;
    std::shared_ptr<MetaPainting> GetMetaPainting(const CuratorsSelectionPaintingEntry& entry) const;
    void SetupPaintingAppear();
    void OpenPaintingZoom();
    bool PaintingZoomOpen() const { return _paintingZoomOpen; }
    // Returns a reference to the member, so what it shows changes with the controller. Test the
    // optional before reading it, and copy the entry if it must be kept.
    const std::optional<CuratorsSelectionPaintingEntry>& CurrentEntry() const { return _currentEntry; }

private:
    void OnBackdrop();
    std::shared_ptr<CuratorsSelectionService> _curatorsSelectionService;
    std::shared_ptr<ICollectionLoader> _collectionLoader;
    // Empty until an entry is stored, which keeps "nothing chosen yet" apart from a real entry.
    std::optional<CuratorsSelectionPaintingEntry> _currentEntry;
    std::shared_ptr<MetaPainting> _currentPainting;
    bool _paintingZoomOpen = false;
    Engine::Tween _paintingFadeTween;
};

class CuratorsSelectionPaintingInfoViewFactory : public Quenor::Kelvar::ObjectFactory<CuratorsSelectionPaintingInfoView>,
                                                 public Quenor::Kelvar::IViewSource<ICuratorsSelectionPaintingInfoView> {
public:
    bool HasSafeArea = false;
    // An override of Spawn hides the base factory's overloads of the same name; the
    // using-declaration at the end of the class brings them back.
    ICuratorsSelectionPaintingInfoView* Spawn(Engine::RectTransform* parent) override;
    void Despawn(ICuratorsSelectionPaintingInfoView* view) override;
    using Quenor::Kelvar::ObjectFactory<CuratorsSelectionPaintingInfoView>::Spawn;
};

// The tutorial's three steps: a word in letter tiles, an exhibit frame with one of the collection's
// landscapes, the milestone rewards.
class CuratorsSelectionTutorialView : public InfoView {
public:
    ExhibitElement* exhibitElement = nullptr;
    // The collection's own landscape pictures, gathered from the movements' assets at first use.
    HorizontalPaintingSpritePool spritePool;
    LetterTilesView* tileLetters = nullptr;

    ExhibitElement* Exhibit() const { return exhibitElement; }
    // A reference into the view's own pool: it must not be held after the view is despawned.
    const std::vector<std::shared_ptr<Engine::Sprite>>& HorizontalPaintingSprites() const { return spritePool.Sprites(); }
    void FillLandscapes(const MetaAssetLoader& assets);
    void Initialize() override;
};

// The view is typed as the plain IInfoView, so the tutorial's own members, such as the landscapes,
// need the concrete view type.
class CuratorsSelectionTutorialViewController : public PlainViewController<IInfoView>,
                                                public Quenor::Kelvar::IInitializable,
                                                public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(CuratorsSelectionTutorialViewController)

public:
    void Initialize() override;
    // Left empty on purpose of the override: nothing is prepared at this step, so the tutorial's
    // setup belongs in another method.
    void Build() override {}
    void Dismiss() override;
    // The screen's info button sends this signal while the screen stays open underneath.
    void HandleTutorialSignal(OpenCuratorsSelectionTutorialSignal& signal);
    bool Showing() const { return _showing; }

private:
    void OnBackdrop();
    void Closed();
    std::shared_ptr<CuratorsSelectionService> _curatorsSelectionService;
    std::shared_ptr<MetaAssetLoader> _metaAssetLoader;
    bool _showing = false;
    // Both flags belong to the controller and not to the view, so a newly spawned view does not
    // reset them by itself.
    bool _fadeAttached = false;
};

class CuratorsSelectionTutorialViewFactory : public Quenor::Kelvar::ObjectFactory<CuratorsSelectionTutorialView>,
                                             public Quenor::Kelvar::IViewSource<IInfoView> {
public:
    bool HasSafeArea = false;
    IInfoView* Spawn(Engine::RectTransform* parent) override;
    void Despawn(IInfoView* view) override;
    using Quenor::Kelvar::ObjectFactory<CuratorsSelectionTutorialView>::Spawn;
};

LEXORA_DECLARE_TYPE(CuratorsSelectionPaintingInfoView);
LEXORA_DECLARE_TYPE(CuratorsSelectionPaintingInfoViewController);
LEXORA_DECLARE_TYPE(CuratorsSelectionPaintingInfoViewFactory);
LEXORA_DECLARE_TYPE(CuratorsSelectionTutorialView);
LEXORA_DECLARE_TYPE(CuratorsSelectionTutorialViewController);
LEXORA_DECLARE_TYPE(CuratorsSelectionTutorialViewFactory);
