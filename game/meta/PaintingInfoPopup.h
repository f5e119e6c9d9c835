// One owned painting with its texts, a close and a share button. It answers `OpenPaintingInfoSignal`,
// which nothing in the game sends yet: the museum keeps it registered and idle.
#pragma once

#include <memory>
#include <string>

#include "architecture/Factory.h"
#include "architecture/view/Viewer.h"
#include "engine/core/TypeDeclare.h"
#include "engine/ui/RectTransform.h"
#include "game/core/services/SoundManager.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/meta/CollectionLoader.h"
#include "game/meta/CollectibleInfoControllers.h"

// Declared only, to keep their headers out of this one. PaintingInfoPopup.cpp needs the full types
// to build the timer and cast to PaintingImage.
class EngagedTimer;
class MonoActionService;
class PaintingImage;
class SharePauseTracker;
class UICaptureAndShare;

// Adds sharing to the common collectible popup interface; the rest of what the controller asks of
// its view comes from there.
class IPaintingInfoPopupView : public ICollectibleInfoPopupView {
public:
    virtual void SaveOrShareImage(const std::string& artId, const std::string& shareText, const std::string& imageName) = 0;
};

// CollectiblePopupView is given the interface as a parameter and derives the shared part from it,
// so this class adds just its buttons, the drag handler and sharing.
class PaintingInfoPopupView : public CollectiblePopupView<IPaintingInfoPopupView> {
public:
    // Null until assigned. The controller tests both buttons and leaves out the setup of a missing
    // one.
    BaseButtonView* _closeButton = nullptr;
    BaseButtonView* _shareButton = nullptr;
    ViewportDragHandler* _viewportDragHandler = nullptr;
    UICaptureAndShare* _uiCaptureAndShare = nullptr;
    SharePauseTracker* _sharePauseTracker = nullptr;

    BaseButtonView* CloseButton() const override { return _closeButton; }
    BaseButtonView* ShareButton() const override { return _shareButton; }
    ViewportDragHandler* GetViewportDragHandler() const override { return _viewportDragHandler; }
    void SaveOrShareImage(const std::string& artId, const std::string& shareText, const std::string& imageName) override;
};

class PaintingInfoPopupViewController : public BaseCollectibleInfoController<OpenPaintingInfoSignal, IPaintingInfoPopupView> {
    LEXORA_REFLECT(PaintingInfoPopupViewController)

public:
    // Passed on as it stands, not looked up through Localization like the button's label.
    static constexpr const char* ShareText = "Check Out My New Piece of Art!";

    PaintingInfoPopupViewController();
    // Must stay out of line: destroying _timer needs the full EngagedTimer, which is only declared
    // above.
    ~PaintingInfoPopupViewController() override;

    void Build() override;
    void OnInitialize() override;
    void OnSignal(OpenPaintingInfoSignal& signal) override;
    void OnAppearComplete() override;
    // Movement, room and painting index joined by underscores. Empty before the first signal, and
    // kept after the popup closes.
    const std::string& ArtId() const { return _artId; }

private:
    void OnCloseClicked();
    PaintingImage* Painting() const;

    std::shared_ptr<SoundManager> _soundManager;
    std::shared_ptr<ICollectionLoader> _collectionLoader;
    // Stays null when OnInitialize finds no MonoActionService.
    std::unique_ptr<EngagedTimer> _timer;
    std::string _artId;
};

// Makes the concrete view and offers it by its interface. The using line brings back the base
// Spawn overloads that the override hides.
class PaintingInfoPopupViewFactory : public Quenor::Kelvar::ObjectFactory<PaintingInfoPopupView>,
                                     public Quenor::Kelvar::IViewSource<IPaintingInfoPopupView> {
public:
    bool HasSafeArea = false;
    IPaintingInfoPopupView* Spawn(Engine::RectTransform* parent) override {
        return Quenor::Kelvar::ObjectFactory<PaintingInfoPopupView>::Spawn(parent ? parent->GameObject() : nullptr);
    }
    void Despawn(IPaintingInfoPopupView* view) override {
        // Null or a foreign view fails the cast and is left alone; otherwise the view's whole
        // GameObject is destroyed.
        if (auto* v = dynamic_cast<PaintingInfoPopupView*>(view)) Engine::Destroy(v->GameObject());
    }
    using Quenor::Kelvar::ObjectFactory<PaintingInfoPopupView>::Spawn;
};

LEXORA_DECLARE_TYPE(IPaintingInfoPopupView);
LEXORA_DECLARE_TYPE(PaintingInfoPopupView);
LEXORA_DECLARE_TYPE(PaintingInfoPopupViewFactory);
LEXORA_DECLARE_TYPE(PaintingInfoPopupViewController);
