// A statue in its popup: the claim popup presents the statue just won in the daily puzzle (it clears
// the claim marker and lights the museum's statue badges), the info popup shows an owned statue with
// its month and a "new" badge. Both turn the statue in with one appear sequence, which the statue room
// plays too, and a tap on the statue zooms it.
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
#include "game/core/signals/FeatureSignals.h"
#include "game/meta/CollectibleInfoControllers.h"

namespace Engine {
class Camera;
class CanvasGroup;
class PointerEventData;
}  // namespace Engine
class DailyPuzzleService;
class EngagedTimer;
class MonoActionService;
class NavigationDotsHolder;
class QuenorTMP;
class SalesBadge;
class ScrollRectEventRelay;
class SoundManager;
class StatueImage;

class StatueInfoAnimator {
public:
    struct AppearParams {
        CollectibleInfoSection* Section = nullptr;
        CollectibleInfoSectionData SectionData;
        StatueImage* Image = nullptr;   // required
        ::Fade* Fade = nullptr;
        BaseButtonView* CloseButton = nullptr;
        ViewportDragHandler* DragHandler = nullptr;
        QuenorTMP* MonthTitle = nullptr;
        SalesBadge* NewBadge = nullptr;
        NavigationDotsHolder* NavigationDots = nullptr;
    };
    // 5.3 s: backdrop, name and sculptor written in, the statue turning in, the separator, the body,
    // the button and the dots; the drag handler is enabled at the end.
    static Engine::Sequence PlayAppear(const AppearParams& p);
    // 0.7 s: the panel fades out, then the backdrop, the title and the badge.
    static Engine::Sequence PlayClose(Engine::CanvasGroup* panel, ::Fade* fade, QuenorTMP* monthTitle, SalesBadge* badge);
};

class IStatueInfoPopupView : public ICollectibleInfoPopupView {
public:
    virtual QuenorTMP* MonthTitle() const = 0;
    virtual SalesBadge* NewBadge() const = 0;
    virtual ScrollRectEventRelay* EventRelay() const = 0;
    virtual int BodyMaxLines() const = 0;
    virtual void BindDragHandlers(std::function<void(float)> onVisibility, std::function<void(float)> onProgress) = 0;
};

class IStatueClaimPopupView : public ICollectibleClaimPopupView {
public:
    virtual BaseButtonView* ShareButton() const = 0;
    virtual ScrollRectEventRelay* EventRelay() const = 0;
    virtual int BodyMaxLines() const = 0;
    virtual void BindDragHandlers(std::function<void(float)> onVisibility, std::function<void(float)> onProgress) = 0;
};

// What the two statue views share: the statue's drag-to-expand description and its tap relay; no
// share button on the desktop.
template <class TInterface>
class StatuePopupView : public CollectiblePopupView<TInterface> {
public:
    ViewportDragHandler* _viewportDragHandler = nullptr;
    ScrollRectEventRelay* _eventRelay = nullptr;
    int _bodyMaxLines = 5;

    BaseButtonView* ShareButton() const override { return nullptr; }
    ViewportDragHandler* GetViewportDragHandler() const override { return _viewportDragHandler; }
    ScrollRectEventRelay* EventRelay() const override { return _eventRelay; }
    int BodyMaxLines() const override { return _bodyMaxLines; }
    void BindDragHandlers(std::function<void(float)> onVisibility, std::function<void(float)> onProgress) override;
};

class StatueInfoPopupView : public StatuePopupView<IStatueInfoPopupView> {
public:
    BaseButtonView* _closeButtonInfo = nullptr;
    BaseButtonView* _shareButtonInfo = nullptr;
    Engine::GameObject* _bottomButtonsInfoParent = nullptr;
    QuenorTMP* _monthTitle = nullptr;
    SalesBadge* _newBadge = nullptr;

    BaseButtonView* CloseButton() const override { return _closeButtonInfo; }
    QuenorTMP* MonthTitle() const override { return _monthTitle; }
    SalesBadge* NewBadge() const override { return _newBadge; }
};

class StatueClaimPopupView : public StatuePopupView<IStatueClaimPopupView> {
public:
    BaseButtonView* _claimButton = nullptr;
    BaseButtonView* _shareButtonClaim = nullptr;
    Engine::GameObject* _bottomButtonsClaimParent = nullptr;

    BaseButtonView* ClaimButton() const override { return _claimButton; }
};

// What the two statue popups share, over the info or claim base.
template <class TBase>
class StatuePopupController : public TBase {
public:
    bool StatueZoomOpen() const { return _statueZoomOpen; }
    int StatueMonth() const { return _statueMonth; }
    int StatueYear() const { return _statueYear; }

protected:
    void OnStatueInitialize(std::shared_ptr<SoundManager> sound, std::shared_ptr<DailyPuzzleService> daily);
    void BuildStatueTaps();
    // The statue of `id` set up in the image, the drag handler bound; the section's data.
    CollectibleInfoSectionData SetupStatue(int id, int year, std::function<void(float)> onVisibility, std::string& bodyFull,
                                           std::string& bodyTruncated);
    void TryOpenStatueZoom(Engine::PointerEventData* event, const char* source);
    void OnStatueCloseClicked();
    // The statue's appear with the popup's one button (and the info popup's title and badge).
    void PlayStatueAppear(const CollectibleInfoSectionData& data, BaseButtonView* button, QuenorTMP* monthTitle, SalesBadge* badge);
    void PlayStatueClose(QuenorTMP* monthTitle, SalesBadge* badge);
    void StatueDismiss();
    StatueImage* Statue() const;
    ViewportDragHandler* Drag() const { return this->view ? this->view->GetViewportDragHandler() : nullptr; }
    bool Expanded() const;

    // The concrete popup's injected services, taken at its initialisation.
    std::shared_ptr<SoundManager> _sound;
    std::shared_ptr<DailyPuzzleService> _daily;
    std::unique_ptr<EngagedTimer> _timer;
    Engine::Camera* _mainCam = nullptr;
    int _statueMonth = 0, _statueYear = 0;
    bool _statueZoomOpen = false;
    int _relayClickId = -1;
    ScrollRectEventRelay* _subscribedRelay = nullptr;
    std::weak_ptr<Engine::Component> _relayAlive;
    const char* _zoomSource = "";
};

class StatueInfoPopupViewController
    : public StatuePopupController<BaseCollectibleInfoController<OpenStatueInfoPopupSignal, IStatueInfoPopupView>> {
    LEXORA_REFLECT(StatueInfoPopupViewController)

public:
    StatueInfoPopupViewController();
    ~StatueInfoPopupViewController() override;
    void Build() override;
    void OnInitialize() override;
    void OnDismiss() override;
    void OnSignal(OpenStatueInfoPopupSignal& signal) override;
    void PlayAppear(const CollectibleInfoSectionData& data) override;
    void PlayClose(std::function<void()> onComplete) override;

private:
    void UpdateStatueVisibility(float v);
    std::shared_ptr<SoundManager> _soundManager;
    std::shared_ptr<DailyPuzzleService> _dailyPuzzleService;
    std::string _bodyFull, _bodyTruncated;
};

class StatueClaimPopupViewController
    : public StatuePopupController<BaseCollectibleClaimController<OpenStatueClaimPopupSignal, IStatueClaimPopupView>> {
    LEXORA_REFLECT(StatueClaimPopupViewController)

public:
    StatueClaimPopupViewController();
    ~StatueClaimPopupViewController() override;
    void Build() override;
    void OnInitialize() override;
    void OnDismiss() override;
    void OnSignal(OpenStatueClaimPopupSignal& signal) override;
    void PlayAppear(const CollectibleInfoSectionData& data) override;
    void PlayClose(std::function<void()> onComplete) override;
    const std::string& ArtId() const { return _artId; }

private:
    std::shared_ptr<SoundManager> _soundManager;
    std::shared_ptr<DailyPuzzleService> _dailyPuzzleService;
    std::string _artId;
    std::string _bodyFull, _bodyTruncated;
};

class StatueInfoPopupViewFactory : public Quenor::Kelvar::ObjectFactory<StatueInfoPopupView>,
                                   public Quenor::Kelvar::IViewSource<IStatueInfoPopupView> {
public:
    bool HasSafeArea = false;
    IStatueInfoPopupView* Spawn(Engine::RectTransform* parent) override {
        return Quenor::Kelvar::ObjectFactory<StatueInfoPopupView>::Spawn(parent ? parent->GameObject() : nullptr);
    }
    void Despawn(IStatueInfoPopupView* view) override {
        if (auto* v = dynamic_cast<StatueInfoPopupView*>(view)) Engine::Destroy(v->GameObject());
    }
    using Quenor::Kelvar::ObjectFactory<StatueInfoPopupView>::Spawn;
};

class StatueClaimPopupViewFactory : public Quenor::Kelvar::ObjectFactory<StatueClaimPopupView>,
                                    public Quenor::Kelvar::IViewSource<IStatueClaimPopupView> {
public:
    bool HasSafeArea = false;
    IStatueClaimPopupView* Spawn(Engine::RectTransform* parent) override {
        return Quenor::Kelvar::ObjectFactory<StatueClaimPopupView>::Spawn(parent ? parent->GameObject() : nullptr);
    }
    void Despawn(IStatueClaimPopupView* view) override {
        if (auto* v = dynamic_cast<StatueClaimPopupView*>(view)) Engine::Destroy(v->GameObject());
    }
    using Quenor::Kelvar::ObjectFactory<StatueClaimPopupView>::Spawn;
};

// Added to the daily puzzle's context by the menu.
class StatuePopupInstaller : public Quenor::Kelvar::Installer {
public:
    void Install(Quenor::Kelvar::Context& context) override;
};

class StatuePopupMonoInstaller : public Quenor::Kelvar::MonoInstaller {
public:
    StatueInfoPopupView* _statueInfoPopupView = nullptr;
    StatueClaimPopupView* _statueClaimPopupView = nullptr;
    void Install(Quenor::Kelvar::Context& context) override;
};

LEXORA_DECLARE_TYPE(IStatueInfoPopupView);
LEXORA_DECLARE_TYPE(IStatueClaimPopupView);
LEXORA_DECLARE_TYPE(StatueInfoPopupView);
LEXORA_DECLARE_TYPE(StatueClaimPopupView);
LEXORA_DECLARE_TYPE(StatueInfoPopupViewFactory);
LEXORA_DECLARE_TYPE(StatueClaimPopupViewFactory);
LEXORA_DECLARE_TYPE(StatueInfoPopupViewController);
LEXORA_DECLARE_TYPE(StatueClaimPopupViewController);
LEXORA_DECLARE_TYPE(StatuePopupInstaller);
LEXORA_DECLARE_TYPE(StatuePopupMonoInstaller);
