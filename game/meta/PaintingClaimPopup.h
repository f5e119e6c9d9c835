// The painting claim popup: at the menu start a finished painting is revealed (its frame, its texts
// written by hand, a shine) and "Claim" hands over to the choice of the next painting. The claim does
// not use up the painting item: until the next painting is chosen the popup comes back at each start.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "architecture/Factory.h"
#include "architecture/Installer.h"
#include "architecture/view/Viewer.h"
#include "engine/core/TypeDeclare.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/core/services/SoundManager.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/economy/PlayerInventory.h"
#include "game/meta/CollectibleInfoControllers.h"
#include "game/meta/MetaProgressManager.h"

// Pointers and references to these classes are all this header uses, so forward declarations are
// enough. Code that calls their members has to include their own headers.
class MenuStartStream;
class MetaPainting;
class PaintingImage;
class SharePauseTracker;
class UICaptureAndShare;
namespace Engine {
class Image;
class RectTransform;
}

// The controller is typed on this interface and not on the concrete view, so whatever it needs
// from the popup has to be declared here or in the base interface. The accessors hand out plain
// pointers without passing on ownership.
class IPaintingClaimPopupView : public ICollectibleClaimPopupView {
public:
    virtual BaseButtonView* ShareButton() const = 0;
    virtual BaseButtonView* TextExpandButton() const = 0;
    virtual BaseButtonView* PaintingZoomButton() const = 0;
    virtual Engine::RectTransform* ScrollContent() const = 0;
    virtual int BodyMaxLines() const = 0;
    virtual void SaveOrShareImage(const std::string& artId, const std::string& shareText, const std::string& imageName) = 0;
    virtual void ResetExpansion() = 0;
    // Both callbacks have the same type, so swapping them still compiles: the painting visibility
    // handler comes first, the expansion progress handler second. They match the signatures of the
    // controller's UpdatePaintingVisibility and OnExpansionProgressChanged.
    virtual void BindDragHandlers(std::function<void(float)> onPaintingVisibilityChanged,
                                  std::function<void(float)> onExpansionProgressChanged) = 0;
    virtual void ApplyPaintingTopPivot() = 0;
};

// The getters return the fields below unchanged, and the pointer fields start as null. A part that
// was not assigned therefore reaches the caller as null, with no check in between.
class PaintingClaimPopupView : public CollectiblePopupView<IPaintingClaimPopupView> {
public:
    BaseButtonView* _claimButton = nullptr;
    BaseButtonView* _shareButton = nullptr;
    ViewportDragHandler* _viewportDragHandler = nullptr;
    Engine::RectTransform* _scrollContent = nullptr;
    BaseButtonView* _textExpandButton = nullptr;
    BaseButtonView* _paintingZoomButton = nullptr;
    UICaptureAndShare* _uiCaptureAndShare = nullptr;
    SharePauseTracker* _sharePauseTracker = nullptr;
    // The default of 6 applies unless the view instance is given another value; BodyMaxLines()
    // passes it on as it is, with no lower bound.
    int _bodyMaxLines = 6;

    BaseButtonView* ClaimButton() const override { return _claimButton; }
    ViewportDragHandler* GetViewportDragHandler() const override { return _viewportDragHandler; }
    BaseButtonView* ShareButton() const override { return _shareButton; }
    BaseButtonView* TextExpandButton() const override { return _textExpandButton; }
    BaseButtonView* PaintingZoomButton() const override { return _paintingZoomButton; }
    Engine::RectTransform* ScrollContent() const override { return _scrollContent; }
    int BodyMaxLines() const override { return _bodyMaxLines; }
    void SaveOrShareImage(const std::string& artId, const std::string& shareText, const std::string& imageName) override;
    void ResetExpansion() override;
    void BindDragHandlers(std::function<void(float)> onPaintingVisibilityChanged, std::function<void(float)> onExpansionProgressChanged) override;
    void ApplyPaintingTopPivot() override;
};

// Holds no state: the functions are static and get what they animate as arguments. The returned
// sequence is the caller's handle on the running animation.
class PaintingClaimAnimator {
public:
    // Bundles the reveal's inputs. The pointers are borrowed and start as null, while SectionData
    // is held by value, so the texts stay with the struct even if the caller's data goes away.
    struct AppearParams {
        CollectibleInfoSection* Section = nullptr;
        CollectibleInfoSectionData SectionData;
        PaintingImage* Image = nullptr;
        ::Fade* Fade = nullptr;
        BaseButtonView* ClaimButton = nullptr;
        BaseButtonView* ShareButton = nullptr;
        ViewportDragHandler* DragHandler = nullptr;
        // Empty unless the caller sets it; calling an empty std::function throws, so it has to be
        // tested before use.
        std::function<void()> OnSequenceStart;
    };
    // The reveal: 7.0 s with every text, shorter without some (see the .cpp's timeline).
    static Engine::Sequence PlayAppear(const AppearParams& p);
    // The shine sweeps over 0.5 s, then 10 s pass, for ever.
    static Engine::Sequence PlayLoopingShine(PaintingImage* image);
    // The panel and the frame pattern fade out over 0.5 s.
    static Engine::Sequence PlayClose(Engine::CanvasGroup* panel, Engine::Image* pattern);
};

// Opening can start from two sides: the signal named in the base class arrives in OnSignal, and
// the menu start arrives in HandleMenuStart. OpenAndInitializePopup needs only the movement id, so
// it depends on neither source.
class PaintingClaimPopupViewController : public BaseCollectibleClaimController<OpenPaintingClaimPopupSignal, IPaintingClaimPopupView> {
    LEXORA_REFLECT(PaintingClaimPopupViewController)

public:
    static constexpr const char* PopupId = "PaintingClaim";
    static constexpr int Priority = 3;

    void Build() override;
    void OnInitialize() override;
    void OnDismiss() override;
    void OnSignal(OpenPaintingClaimPopupSignal& signal) override;
    void PlayAppear(const CollectibleInfoSectionData& data) override;
    // The animator's PlayClose has no callback parameter and only returns its sequence, so running
    // onComplete is up to this override. A path that forgets it leaves the caller waiting.
    void PlayClose(std::function<void()> onComplete) override;

    void HandleMenuStart(MenuStartStream& stream);
    void OpenAndInitializePopup(int movementId);
    void HandleMenuClose();
    void OpenPaintingZoom();
    // Static, so it works from the id alone and cannot reach the services or the texts held by a
    // controller instance.
    static void MarkNewPaintingUnseen(int movementId);
    void UpdatePaintingVisibility(float scrollPercentage);
    void OnExpansionProgressChanged(float progress);
    // Returns a reference to the member, not a copy: it shows a sequence assigned later too, and
    // must not be kept beyond the controller's life.
    const Engine::Sequence& LoopingShine() const { return _loopingShineSequence; }
    bool PaintingZoomOpen() const { return _paintingZoomOpen; }

private:
    // Returns the section data by value, so the result does not depend on the painting reference
    // staying valid, as far as its own members are held by value.
    CollectibleInfoSectionData BuildSectionData(const MetaPainting& painting);
    void InitializeButtons();
    PaintingImage* Painting() const;

    // The three services are held by shared ownership and are null until they are filled in, so
    // they cannot be used during construction.
    std::shared_ptr<SoundManager> _soundManager;
    std::shared_ptr<PlayerInventory> _playerInventory;
    std::shared_ptr<IMetaProgressManager> _metaProgressService;
    std::string _artId;
    // The full and the truncated body are stored side by side, so switching between them needs no
    // new measuring or cutting. Both belong to one painting and have to be replaced together with
    // _artId.
    std::string _bodyFull;
    std::string _bodyTruncated;
    Engine::Sequence _loopingShineSequence;
    bool _paintingZoomOpen = false;
    bool _followingMenuStart = false;
};

// Joins two roles: the object factory creates the concrete view, and the view source offers it
// under the interface, so users need not know the concrete class.
class PaintingClaimPopupViewFactory : public Quenor::Kelvar::ObjectFactory<PaintingClaimPopupView>,
                                      public Quenor::Kelvar::IViewSource<IPaintingClaimPopupView> {
public:
    IPaintingClaimPopupView* Spawn(Engine::RectTransform* parent) override {
        // The qualified call picks the base overload that takes a game object; a plain Spawn with
        // a rect transform would call this method again. A null parent is passed on as a null game
        // object.
        return Quenor::Kelvar::ObjectFactory<PaintingClaimPopupView>::Spawn(parent ? parent->GameObject() : nullptr);
    }
    void Despawn(IPaintingClaimPopupView* view) override {
        // The interface has no game object of its own here, hence the cast. Null or another
        // implementation of the interface fails it and is left alone; otherwise the whole game
        // object is destroyed, not just the view component.
        if (auto* v = dynamic_cast<PaintingClaimPopupView*>(view)) Engine::Destroy(v->GameObject());
    }
    using Quenor::Kelvar::ObjectFactory<PaintingClaimPopupView>::Spawn;
};

// The controller only with the meta layer on; the view's factory.
class PaintingClaimInstaller : public Quenor::Kelvar::Installer {
public:
    void Install(Quenor::Kelvar::Context& context) override;
};

// Install only forwards to RegisterFactories, which is public and can also be called directly. The
// view pointer is borrowed and starts as null.
class PaintingClaimMonoInstaller : public Quenor::Kelvar::MonoInstaller {
public:
    void Install(Quenor::Kelvar::Context& context) override { RegisterFactories(context); }
    void RegisterFactories(Quenor::Kelvar::Context& context);
    PaintingClaimPopupView* _paintingClaimPopupView = nullptr;
};

LEXORA_DECLARE_TYPE(IPaintingClaimPopupView);
LEXORA_DECLARE_TYPE(PaintingClaimPopupView);
LEXORA_DECLARE_TYPE(PaintingClaimPopupViewFactory);
LEXORA_DECLARE_TYPE(PaintingClaimPopupViewController);
LEXORA_DECLARE_TYPE(PaintingClaimInstaller);
LEXORA_DECLARE_TYPE(PaintingClaimMonoInstaller);
