// The progressive missions in the main menu: whether the feature button shows (playable, locked
// teaser or not at all), the button filled from the running event's record at the position the
// player last saw, the panel on a tap, and after a won level the claim of the steps completed in
// it with the button's claim animation. Counts completed events once for the achievements.
#pragma once

#include <memory>
#include <vector>

#include "architecture/Injection.h"
#include "architecture/Lifecycle.h"
#include "engine/core/TypeDeclare.h"
#include "game/core/language/LanguageManager.h"
#include "game/core/services/GameStateManager.h"
#include "game/core/services/SoundManager.h"
#include "game/economy/CurrencyIconInfos.h"
#include "game/economy/PlayerInventory.h"
#include "game/events/MenuProgressiveMissionButton.h"
#include "game/events/ProgressiveMissionIconInfos.h"
#include "game/events/ProgressiveMissionService.h"
#include "game/menu/FeatureButtonControllers.h"
#include "game/ui/widgets/RewardElement.h"

class ExitedMainMenuSignal;
class MenuStartStream;
class RefreshProgressiveMissionViewSignal;

class ProgressiveMissionController : public FeatureButtonController<MenuProgressiveMissionButton>,
                                     public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(ProgressiveMissionController)

public:
    static constexpr const char* PopupId = "ProgressiveMission";
    static constexpr int PopupPriority = 6;
    static constexpr float TooltipOffset = -38;

    using FeatureButtonController::FeatureButtonController;
    ~ProgressiveMissionController() override;

    FeatureButtonVisibility GetVisibility() override;
    Engine::RectTransform* GetSpawnArea(IMenuUIButtonView* view) override;
    bool GetMenuButtonPlayableShouldBeActive() override;
    void InitializeButton(MenuProgressiveMissionButton* button) override;
    void InitializeTeaser(MenuProgressiveMissionButton* button) override;
    void Build() override;
    void Dismiss() override;
    using FeatureButtonController::InitializeButton;

    // The steps to animate from the displayed position to the record's; claims the completed ones.
    std::vector<ProgressiveMissionClaimAnimator::StepInfo> BuildAnimationSequence();
    ProgressiveMissionClaimAnimator* ClaimAnimator() const { return _claimAnimator.get(); }

private:
    void OnMenuStart(MenuStartStream& stream);
    void OnRefresh(RefreshProgressiveMissionViewSignal& signal);
    void OnExitedMainMenu(ExitedMainMenuSignal& signal);
    void OnClick();
    void OnTeaserClick();
    void ClaimStep();
    void CollectRewards();
    void SetGraphics(MenuProgressiveMissionButton* button, ActiveEvent event, const MissionEventData& record);
    ProgressiveMissionClaimAnimator::StepInfo CreateStepInfo(int step, int from, int to);

    std::shared_ptr<MainMenuFirstTapTracker> _mainMenuFirstTapTracker;
    std::shared_ptr<ProgressiveMissionService> _missionService;
    std::shared_ptr<ILanguageManager> _languageManager;
    std::shared_ptr<IGameStateManager> _stateManager;
    std::shared_ptr<SoundManager> _soundManager;
    std::shared_ptr<PlayerInventory> _playerInventory;
    std::shared_ptr<CurrencyIconInfos> _currencyIconInfos;
    std::shared_ptr<RewardElementPool> _rewardElementPool;
    std::shared_ptr<ProgressiveMissionIconInfos> _progressiveMissionIconInfos;
    std::unique_ptr<ProgressiveMissionClaimAnimator> _claimAnimator;
    bool _following = false;
};

LEXORA_DECLARE_TYPE(ProgressiveMissionController);
