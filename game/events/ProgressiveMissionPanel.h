// The progressive mission panel: the running event's hero picture, icon and title, the current
// step's bar and reward, the time left and the ladder of every step (the last at the top), whose
// steps still ahead show a tooltip on a tap; and the event's three-step info popup.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "architecture/Factory.h"
#include "architecture/Installer.h"
#include "architecture/Lifecycle.h"
#include "architecture/view/Viewer.h"
#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/TypeDeclare.h"
#include "game/core/services/GameStateManager.h"
#include "game/core/services/SoundManager.h"
#include "game/core/signals/MissionType.h"
#include "game/economy/CurrencyIconInfos.h"
#include "game/events/ProgressiveMissionIconInfos.h"
#include "game/events/ProgressiveMissionService.h"
#include "game/economy/CurrencyInfo.h"
#include "game/ui/animation/GameAnimator.h"
#include "game/ui/widgets/InfoBox.h"
#include "game/ui/widgets/InfoView.h"
#include "game/ui/widgets/PlainViewController.h"
#include "game/ui/widgets/ShineSweep.h"

// Forward declarations are enough here because the header uses these types only through pointers,
// references and shared_ptr. A source file that calls into one of them has to include its own
// header.
class BaseButtonView;
class CloseProgressiveMissionInfoSignal;
class CountDownText;
class LetterTilesView;
class OpenProgressiveMissionInfoSignal;
class ProgressiveMissionOpenSignal;
class QuenorTMP;
namespace Engine {
class Camera;
class CanvasGroup;
class Graphic;
class HorizontalLayoutGroup;
class Image;
class RectTransform;
class ScrollRect;
class Slider;
struct Sprite;
}  // namespace Engine

// ---- the order badge and one step ----

class ProgressiveMissionOrder : public Engine::Component {
public:
    static const Engine::Color _BrownGold;
    static const Engine::Color _GoldBeige;
    static const Engine::Color _OliveGreen;

    // The panel's components point at their parts with raw pointers that start as null; nothing in
    // this header deletes them, so they must be set before Initialize uses them.
    Engine::Graphic* fill = nullptr;
    QuenorTMP* orderText = nullptr;
    Engine::GameObject* topShadow = nullptr;
    Engine::GameObject* bottomShadow = nullptr;
    void Initialize(int order, bool isCurrent, bool completed);
};

// Plain data for one ladder step, passed by const reference to ProgressiveItemView::Initialize. A
// view that needs a value after that call has to copy it.
class ProgressiveItemViewModel {
public:
    bool isCurrent = false, isCompleted = false, isLast = false;
    // Shared, so the icon entry stays alive for as long as the model does; null until someone
    // fills it.
    std::shared_ptr<ProgressiveMissionCurrencyIcon> rewardIcon;
    CurrencyInfo rewardInfo;
    int orderIndex = 0;
    // Empty by default, and calling an empty std::function throws, so test it before use on steps
    // that were given no tap action.
    std::function<void()> onClick;
};

class ProgressiveItemView : public Engine::Component {
public:
    BaseButtonView* _button = nullptr;
    Engine::RectTransform* _rewardRect = nullptr;
    ProgressiveMissionOrder* _order = nullptr;
    Engine::GameObject* _completedBadge = nullptr;
    Engine::GameObject* _lockedBadge = nullptr;
    Engine::GameObject* _rewardHolder = nullptr;
    Engine::Image* _rewardImage = nullptr;
    Engine::Image* _lockImage = nullptr;
    QuenorTMP* _amountText = nullptr;
    QuenorTMP* _grandPrizeText = nullptr;

    // The getters hand out pointers to the view's own parts; the caller borrows them and must not
    // delete them or keep them past the view's life.
    Engine::Image* RewardImage() const { return _rewardImage; }
    Engine::RectTransform* RewardRect() const { return _rewardRect; }
    Engine::Image* LockImage() const { return _lockImage; }
    void Initialize(const ProgressiveItemViewModel& model);
};

// Ties one item view to one step index. It borrows the view and shares ownership of the service,
// so the view has to outlive the controller while the service is kept alive by it.
class ProgressiveItemViewController {
public:
    ProgressiveItemViewController(ProgressiveItemView* view, std::shared_ptr<ProgressiveMissionService> service)
        : _view(view), _service(std::move(service)) {}
    // Neither onTap nor iconInfos has a member here, so whatever is needed from them after this
    // call must be handed on during it. Until a step index is assigned, StepIndex() reads 0, which
    // is also a valid first step.
    void Initialize(int stepIndex, std::function<void()> onTap, const ProgressiveMissionIconInfos* iconInfos);
    // No current, completed or last flag is kept among the members, so these three queries cannot
    // go stale against a copy held here.
    bool IsCurrentItem() const;
    bool IsCompletedItem() const;
    bool IsLastItem() const;
    // Empty on purpose of ownership: the view is borrowed, and the share of the service is dropped
    // when the controller is destroyed.
    void Dismiss() {}
    ProgressiveItemView* View() const { return _view; }
    int StepIndex() const { return _stepIndex; }

private:
    ProgressiveItemView* _view = nullptr;
    std::shared_ptr<ProgressiveMissionService> _service;
    int _stepIndex = 0;
};

// ---- the ladder ----

class VirtualProgressiveList : public Engine::Component {
public:
    Engine::RectTransform* content = nullptr;
    Engine::RectTransform* itemsHolder = nullptr;
    Engine::ScrollRect* scrollRect = nullptr;
    // Two templates, because the last step has a look of its own; both are item views, so the
    // controllers treat every step alike.
    ProgressiveItemView* stepTemplate = nullptr;
    ProgressiveItemView* lastStepTemplate = nullptr;

    // The service and the info box pool are kept as shared pointers, but the camera is kept raw
    // and must outlive its use by the list. iconInfos has no member, so it is needed for the call
    // itself.
    void InitializeProgressiveList(std::shared_ptr<ProgressiveMissionService> service, Engine::Camera* camera,
                                   std::shared_ptr<InfoBoxLargePool> infoBoxLargePool, const ProgressiveMissionIconInfos* iconInfos);
    void CenterScrollOnStep(int step);
    // Boxes are filed in _createdInfoBoxes under the item view, so there can be at most one entry
    // for a step at a time.
    void CreateInfoBoxOnClicked(const std::string& text, ProgressiveItemView* view);
    void CloseAllInfoBoxes();
    Engine::ScrollRect* ScrollRect() const { return scrollRect; }
    // Returned by reference to the live vector: the controllers stay owned by the list, and a
    // reference or iterator into it must not be held across a rebuild of the ladder.
    const std::vector<std::unique_ptr<ProgressiveItemViewController>>& ProgressiveItemControllers() const { return _progressiveItemControllers; }
    const std::map<ProgressiveItemView*, InfoBoxLarge*>& CreatedInfoBoxes() const { return _createdInfoBoxes; }
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnScrolled();
    int _totalCount = 0;
    std::vector<std::unique_ptr<ProgressiveItemViewController>> _progressiveItemControllers;
    // Keyed by the view's address. An entry whose view has been destroyed would hold a dangling
    // key, so entries have to go no later than their views.
    std::map<ProgressiveItemView*, InfoBoxLarge*> _createdInfoBoxes;
    std::shared_ptr<ProgressiveMissionService> _progressiveMissionService;
    Engine::Camera* _camera = nullptr;
    std::shared_ptr<InfoBoxLargePool> _infoBoxLargePool;
    int _scrollListener = 0;
    bool _ignoreScroll = false;
};

// ---- the panel ----

class IProgressiveMissionPanelView {
public:
    // Lets a view be destroyed correctly through an interface pointer, which is the type the
    // controller and the view source work with.
    virtual ~IProgressiveMissionPanelView() = default;
    virtual BaseButtonView* InfoButton() const = 0;
    virtual BaseButtonView* CloseButton() const = 0;
    virtual VirtualProgressiveList* ProgressiveList() const = 0;
    virtual Engine::RectTransform* TopPartHolder() const = 0;
    virtual Engine::CanvasGroup* TitleCanvasGroup() const = 0;
    virtual Engine::ScrollRect* ScrollRect() const = 0;
    virtual Engine::Image* MotionBlurredListImage() const = 0;
    virtual Engine::Image* HeroImage() const = 0;
    virtual void InitializeEventGraphics(std::shared_ptr<Engine::Sprite> hero, std::shared_ptr<Engine::Sprite> eventIcon, const std::string& title) = 0;
    virtual void SetSliderData(int current, int target) = 0;
    virtual void SetRewardImage(std::shared_ptr<Engine::Sprite> sprite) = 0;
    // The service comes in as const, so an implementation can ask for GetDateOfResetUtc or
    // GetActiveEvent but cannot change progress from here.
    virtual void StartTimerCountdown(const ProgressiveMissionService& service) = 0;
    // The interface does not derive from Component, so this is how code that holds only the
    // interface reaches the game object behind it.
    virtual Engine::GameObject* ViewObject() = 0;
};

// Both an engine component and the controller's view interface. Getters return the public fields
// as they are, so a field left unset shows up as null at the caller.
class ProgressiveMissionPanelView : public Engine::Component, public IProgressiveMissionPanelView {
public:
    BaseButtonView* _infoButton = nullptr;
    BaseButtonView* _closeButton = nullptr;
    VirtualProgressiveList* _virtualProgressiveList = nullptr;
    Engine::Image* _motionBlurredListImage = nullptr;
    QuenorTMP* _titleText = nullptr;
    Engine::CanvasGroup* _titleCanvasGroup = nullptr;
    Engine::Image* _heroImage = nullptr;
    Engine::RectTransform* _topPartHolder = nullptr;
    Engine::Slider* _progressSlider = nullptr;
    QuenorTMP* _progressText = nullptr;
    Engine::Image* _rewardImage = nullptr;
    Engine::Image* _eventImage = nullptr;
    CountDownText* _countDownText = nullptr;
    Engine::HorizontalLayoutGroup* _countdownLayoutGroup = nullptr;

    BaseButtonView* InfoButton() const override { return _infoButton; }
    BaseButtonView* CloseButton() const override { return _closeButton; }
    VirtualProgressiveList* ProgressiveList() const override { return _virtualProgressiveList; }
    Engine::RectTransform* TopPartHolder() const override { return _topPartHolder; }
    Engine::CanvasGroup* TitleCanvasGroup() const override { return _titleCanvasGroup; }
    // Unlike the other part getters this one has no field behind it in the view; the ladder in
    // _virtualProgressiveList carries a scroll rect of its own.
    Engine::ScrollRect* ScrollRect() const override;
    Engine::Image* MotionBlurredListImage() const override { return _motionBlurredListImage; }
    Engine::Image* HeroImage() const override { return _heroImage; }
    void InitializeEventGraphics(std::shared_ptr<Engine::Sprite> hero, std::shared_ptr<Engine::Sprite> eventIcon, const std::string& title) override;
    void SetSliderData(int current, int target) override;
    void SetRewardImage(std::shared_ptr<Engine::Sprite> sprite) override;
    void StartTimerCountdown(const ProgressiveMissionService& service) override;
    // Not part of the interface, so the controller cannot reach it through its view type; it
    // belongs to the component alone.
    void TimeFormatChanged();
    Engine::GameObject* ViewObject() override { return GameObject(); }
    void OnDestroy() override;

private:
    int _formatSubscription = 0;
};

// Takes its input through public fields instead of a constructor: view is null and animateTutorial
// false until the owner sets them, which has to happen before the animation is set up.
class ProgressiveMissionOpenAnimator : public GameAnimatorSingle {
public:
    IProgressiveMissionPanelView* view = nullptr;
    bool animateTutorial = false;

protected:
    void SetupMainAnimation(GameAnimation& mainAnimation) override;
};

// Talks to the panel only as IProgressiveMissionPanelView, so anything it needs from the view has
// to be added to the interface and not just to the component.
class ProgressiveMissionPanelViewController : public PlainViewController<IProgressiveMissionPanelView>,
                                              public Quenor::Kelvar::IInitializable,
                                              public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(ProgressiveMissionPanelViewController)

public:
    // The menu queue's popup that the panel's first opening holds until the panel is closed.
    static constexpr const char* PopupId = "ProgressiveMission";
    ~ProgressiveMissionPanelViewController() override;
    void Initialize() override;
    void Build() override {}
    void Dismiss() override;
    void HandleOpenSignal(ProgressiveMissionOpenSignal& signal);
    void HandleInfoCloseSignal(CloseProgressiveMissionInfoSignal& signal);
    void InitializeView();
    void OpenInfoPopup(bool isFirstOpen);
    void ClosePopup();
    void AnimateOpen(bool animateTutorial);
    // Borrowed pointer; it is null until an animator has been created, and it dangles once the
    // controller replaces or destroys that animator.
    ProgressiveMissionOpenAnimator* OpenAnimator() const { return _openAnimator.get(); }

private:
    // The services start as null and no constructor takes them, so methods that use them depend on
    // their having been assigned first.
    std::shared_ptr<ProgressiveMissionService> _missionService;
    std::shared_ptr<IGameStateManager> _stateManager;
    std::shared_ptr<ProgressiveMissionIconInfos> _progressiveMissionIconInfos;
    std::shared_ptr<CurrencyIconInfos> _currencyIconInfos;
    std::shared_ptr<InfoBoxLargePool> _infoBoxLargePool;
    std::shared_ptr<SoundManager> _soundManager;
    std::unique_ptr<ProgressiveMissionOpenAnimator> _openAnimator;
    bool _following = false;
    // Remembers whether this panel holds PopupId in the menu queue. Only the first opening takes
    // it, so the two states must be told apart when the panel closes.
    bool _holdsQueue = false;
    void ReleaseQueue();
};

// ObjectFactory works with the concrete component while IViewSource deals in the interface; the
// two overrides convert between them.
class ProgressiveMissionPanelViewFactory : public Quenor::Kelvar::ObjectFactory<ProgressiveMissionPanelView>,
                                           public Quenor::Kelvar::IViewSource<IProgressiveMissionPanelView> {
public:
    bool HasSafeArea = false;
    // Declaring this Spawn hides the overloads inherited from ObjectFactory. The using declaration
    // below brings them back; without it, calls to those overloads through this class would not
    // compile.
    IProgressiveMissionPanelView* Spawn(Engine::RectTransform* parent) override;
    void Despawn(IProgressiveMissionPanelView* view) override;
    using Quenor::Kelvar::ObjectFactory<ProgressiveMissionPanelView>::Spawn;
};

// ---- the info popup ----

class ProgressiveMissionInfoView : public InfoView {
public:
    Engine::Image* _eventImage = nullptr;
    Engine::Image* _coinStackImage = nullptr;
    LetterTilesView* tileLetters = nullptr;
    std::vector<ShineSweep*> _shineControls;   // swept with the second step
    // Declared on the concrete class, not as an override, so a caller holding an IInfoView has to
    // get to this type before it can set the pictures.
    void SetGraphics(std::shared_ptr<Engine::Sprite> eventIcon, std::shared_ptr<Engine::Sprite> coinIcon, ActiveEvent event);
    void Initialize() override;

protected:
    // The sequence arrives by reference, so tweens added here become part of the caller's own
    // sequence and run on its timeline.
    void JoinStepExtras(Engine::Sequence& s, int index) override;
};

// Works on the general IInfoView, and keeps its state in three flags that start as false: nothing
// showing, no fade attached, not a first opening.
class ProgressiveMissionInfoViewController : public PlainViewController<IInfoView>,
                                             public Quenor::Kelvar::IInitializable,
                                             public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(ProgressiveMissionInfoViewController)

public:
    void Initialize() override;
    void Build() override {}
    void Dismiss() override;
    void HandleOpenSignal(OpenProgressiveMissionInfoSignal& signal);
    bool Showing() const { return _showing; }

private:
    void OnBackdrop();
    void Closed();
    std::shared_ptr<ProgressiveMissionIconInfos> _iconInfos;
    std::shared_ptr<CurrencyIconInfos> _currencyIconInfos;
    bool _showing = false;
    bool _fadeAttached = false;
    bool _isFirstOpen = false;
};

class ProgressiveMissionInfoViewFactory : public Quenor::Kelvar::ObjectFactory<ProgressiveMissionInfoView>,
                                          public Quenor::Kelvar::IViewSource<IInfoView> {
public:
    bool HasSafeArea = false;
    // Same arrangement as in the panel's factory: this overload hides the inherited ones, and the
    // using declaration below makes them callable again.
    IInfoView* Spawn(Engine::RectTransform* parent) override;
    void Despawn(IInfoView* view) override;
    using Quenor::Kelvar::ObjectFactory<ProgressiveMissionInfoView>::Spawn;
};

// ---- installers ----

class ProgressiveMissionPanelInstaller : public Quenor::Kelvar::Installer {
public:
    void Install(Quenor::Kelvar::Context& context) override;
};

// Unlike ProgressiveMissionPanelInstaller, this one carries pointers to the two views, so both
// must be assigned before Install runs.
class ProgressiveMissionPanelMonoInstaller : public Quenor::Kelvar::MonoInstaller {
public:
    ProgressiveMissionPanelView* _progressiveMissionPanelView = nullptr;
    ProgressiveMissionInfoView* _progressiveMissionInfoView = nullptr;
    void Install(Quenor::Kelvar::Context& context) override;
};

// The item view model, the item controller and the open animator are left out of this list: they
// are plain C++ types without a type declaration.
LEXORA_DECLARE_TYPE(ProgressiveMissionOrder);
LEXORA_DECLARE_TYPE(ProgressiveItemView);
LEXORA_DECLARE_TYPE(VirtualProgressiveList);
LEXORA_DECLARE_TYPE(IProgressiveMissionPanelView);
LEXORA_DECLARE_TYPE(ProgressiveMissionPanelView);
LEXORA_DECLARE_TYPE(ProgressiveMissionPanelViewController);
LEXORA_DECLARE_TYPE(ProgressiveMissionPanelViewFactory);
LEXORA_DECLARE_TYPE(ProgressiveMissionInfoView);
LEXORA_DECLARE_TYPE(ProgressiveMissionInfoViewController);
LEXORA_DECLARE_TYPE(ProgressiveMissionInfoViewFactory);
LEXORA_DECLARE_TYPE(ProgressiveMissionPanelInstaller);
LEXORA_DECLARE_TYPE(ProgressiveMissionPanelMonoInstaller);
