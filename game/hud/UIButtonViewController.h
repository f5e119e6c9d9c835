// The bottom buttons' controller, its view factory and the bottom-button context's installers: the hint
// button from level 2 (3 under the new tutorial flow) with its badge, its price and what a tap does,
// the board's and the tutorial's rules for it, the idle tilt; the rewarded coin button while its offer
// runs, paid through the ad and the inventory. Set up again at every level start.
#pragma once

#include <memory>

#include "architecture/Factory.h"
#include "architecture/Installer.h"
#include "architecture/Lifecycle.h"
#include "engine/core/TypeDeclare.h"
#include "framework/monetization/AdTypes.h"
#include "game/core/data/RemoteConfigRecords.h"
#include "game/core/services/AnimationComponentHelper.h"
#include "game/core/services/IGameModeManager.h"
#include "game/core/services/InteractionManager.h"
#include "game/core/services/SoundManager.h"
#include "game/economy/PlayerInventory.h"
#include "game/hud/HudView.h"
#include "game/hud/NewTutorialFlowManager.h"
#include "game/hud/RewardedHintButtonView.h"
#include "game/ui/widgets/PlainViewController.h"

class LevelStartStream;
class HintTiltTimerRefreshSignal;
class RefreshHintBadgeSignal;
class CurrencyChangedSignal;
class SetGameplayHintInteractableSignal;

class IUIButtonViewController {
public:
    virtual ~IUIButtonViewController() = default;
};

class UIButtonViewController : public PlainViewController<IUIButtonView>,
                               public IUIButtonViewController,
                               public Quenor::Kelvar::IInitializable,
                               public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(UIButtonViewController)

public:
    ~UIButtonViewController() override;
    void Initialize() override;
    void Dismiss() override;
    // Follows the board's and the tutorial's requests and reads the idle-tilt configuration.
    void Build() override;

    UIButtonView* View() const;
    void SetUpButtons();
    // The coin price of the next hint bought in this level (the board charges the same).
    int HintPrice() const;
    void UpdateBadge();
    void OnHintClick();
    void OnRewardedClick();
    void HintTiltTimerRefresh(bool onlyStop);
    void SetGameplayHintInteractable(bool interactable, bool animate);
    bool FollowsAdLoads() const { return _followsAdLoads; }

private:
    void OnLevelStart(LevelStartStream& stream);
    void OnRefreshHintBadge(RefreshHintBadgeSignal&) { UpdateBadge(); }
    // Hints and coins bought, won or spent anywhere: the badge shows the new count or price state.
    void OnCurrencyChanged(CurrencyChangedSignal&) { UpdateBadge(); }
    void OnHintTiltTimerRefresh(HintTiltTimerRefreshSignal& signal);
    void OnSetGameplayHintInteractable(SetGameplayHintInteractableSignal& signal);
    int CurrentLevel() const;
    bool InGameRewardedAvailable() const;
    bool RewardedAdUsable() const;
    void FollowAdLoads();
    void UnfollowAdLoads();
    void OnRewardedAdLoaded(float revenue);
    void OnRewardedResult(Quenor::Ostrel::RewardedAttemptResult result);
    // The paid coins: into the inventory, logged, shown on the HUD.
    void GrantRewardedCoins(int amount);
    template <class T, class... A> void Send(A&&... args);

    std::shared_ptr<SoundManager> _soundManager;
    std::shared_ptr<AnimationComponentHelper> _animationComponentHelper;
    std::shared_ptr<TutorialComponentHelper> _tutorialComponentHelper;
    std::shared_ptr<PlayerInventory> _playerInventory;
    std::shared_ptr<NewTutorialFlowManager> _newTutorialFlowManager;
    std::shared_ptr<InteractionManager> _interactionManager;
    std::shared_ptr<IRewardedHintPlacementService> _rewardedHintPlacementService;
    std::shared_ptr<IGameModeManager> _gameModeManager;
    HintTiltConfig _hintTiltConfig;
    bool _following = false;
    bool _followsAdLoads = false;
    bool _adShowing = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// Copies the bottom-button template under the viewer; a view that comes back is destroyed.
class UIButtonViewFactory : public Quenor::Kelvar::ObjectFactory<UIButtonView>, public Quenor::Kelvar::IViewSource<IUIButtonView> {
public:
    bool HasSafeArea = false;
    IUIButtonView* Spawn(Engine::RectTransform* parent) override;
    void Despawn(IUIButtonView* view) override;
    using Quenor::Kelvar::ObjectFactory<UIButtonView>::Spawn;
};

class UIButtonInstaller : public Quenor::Kelvar::Installer {
public:
    void Install(Quenor::Kelvar::Context& context) override;
};

class UIButtonMonoInstaller : public Quenor::Kelvar::MonoInstaller {
public:
    UIButtonView* _uiButtonView = nullptr;
    void Install(Quenor::Kelvar::Context& context) override;
};

LEXORA_DECLARE_TYPE(IUIButtonViewController);
LEXORA_DECLARE_TYPE(UIButtonViewController);
LEXORA_DECLARE_TYPE(UIButtonViewFactory);
LEXORA_DECLARE_TYPE(UIButtonInstaller);
LEXORA_DECLARE_TYPE(UIButtonMonoInstaller);
