// The daily quest panel of the main menu: three quest rows with a bar and the next step's reward, the
// final reward with its 0-to-9 bar, the round, an info line and the time to the reset. Opening it claims
// every step that play completed since the last visit; the claim animation then replays the progress.
// Its three-page info popup explains the feature.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "architecture/Factory.h"
#include "architecture/Injection.h"
#include "architecture/Lifecycle.h"
#include "architecture/view/Viewer.h"
#include "engine/core/TypeDeclare.h"
#include "game/achievements/GameCenterService.h"
#include "game/achievements/LevelUpService.h"
#include "game/core/services/SoundManager.h"
#include "game/daily/DailyQuestService.h"
#include "game/daily/DailyQuestViews.h"
#include "game/economy/CurrencyIconInfos.h"
#include "game/economy/CurrencyInfo.h"
#include "game/economy/PlayerInventory.h"
#include "game/ui/widgets/RewardElement.h"
#include "game/ui/widgets/InfoView.h"
#include "game/ui/widgets/PlainViewController.h"
#include "game/ui/widgets/SeenOnceInfoController.h"

class CurrencyIconInfos;
class DailyQuestClaimAnimator;
class DailyQuestOpeningAnimator;
class DailyQuestService;
class GameCenterService;
class InteractionManager;
class LetterTilesView;
class LevelUpService;
class MenuStartStream;
class OpenDailyQuestInfoSignal;
class OpenDailyQuestPanelSignal;
class PlayerInventory;
class Quest;
class RewardElementPool;
class SoundManager;

class DailyQuestPanelViewController : public PlainViewController<IDailyQuestPanelView>,
                                      public Quenor::Kelvar::IInitializable,
                                      public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(DailyQuestPanelViewController)

public:
    // Same text as QUEST_DOMAIN in DailyQuestService, yet a separate constant: changing one leaves
    // the other as it is.
    static constexpr const char* PopupId = "DailyQuest";
    static constexpr int Priority = 5;

    DailyQuestPanelViewController();
    // Defined out of line because the two unique_ptr members point to animator types that are only
    // forward-declared above. Deleting through them needs the complete types, so an inline default
    // here would force every includer to know both.
    ~DailyQuestPanelViewController() override;
    bool hasFade() const override { return true; }
    void Initialize() override;
    // Nothing happens at this stage; setup belongs to Initialize.
    void Build() override {}
    void Dismiss() override;

    void OnOpenPanel(OpenDailyQuestPanelSignal& signal);
    void HandleMenuStart(MenuStartStream& stream);
    void OnCloseButtonClicked();
    bool IsOpen() const { return _isOpen; }
    // The controller keeps ownership of both animators. These raw pointers are null while no
    // animator exists and dangle once the controller replaces or destroys it, so fetch them anew
    // instead of storing them.
    DailyQuestClaimAnimator* ClaimAnimator() const { return _claimAnimator.get(); }
    DailyQuestOpeningAnimator* OpeningAnimator() const { return _openingAnimator.get(); }
    // A reference to the live list, not a snapshot: a caller that needs the amounts after the
    // controller changes the list has to copy them.
    const std::vector<CurrencyInfo>& ClaimedCurrencies() const { return _claimedCurrencies; }
    // Static, so the text can depend only on the quest passed in and on shared state, not on an
    // open panel.
    static std::string GetGoalText(const Quest& quest);

private:
    void OpenPage();
    void InitializeView();
    void BuildQuestList();
    void SetTexts();
    void OnClaimFinalReward();
    void RemoveBadgeItem();
    void SetMenuBlocked(bool blocked);
    void KillAnimations();

    std::shared_ptr<DailyQuestService> _dailyQuestService;
    std::shared_ptr<SoundManager> _soundManager;
    std::shared_ptr<PlayerInventory> _playerInventory;
    std::shared_ptr<InteractionManager> _interactionManager;
    std::shared_ptr<GameCenterService> _gameCenterService;
    std::shared_ptr<LevelUpService> _levelUpService;
    std::shared_ptr<CurrencyIconInfos> _iconInfos;
    std::shared_ptr<DailyQuestTickPool> _dailyQuestTickPool;
    std::shared_ptr<RewardElementPool> _rewardElementPool;

    // Members are destroyed from the bottom up: _alive goes first, then the claimed list, then the
    // animators, and only then the service references above. Keep the animators below the services
    // so that these references outlast them.
    std::unique_ptr<DailyQuestOpeningAnimator> _openingAnimator;
    std::unique_ptr<DailyQuestClaimAnimator> _claimAnimator;
    std::vector<CurrencyInfo> _claimedCurrencies;
    bool _isOpen = false;
    bool _blockedMenu = false;
    // The int's value carries nothing; its lifetime does. A weak_ptr taken from it expires with
    // the controller, provided nobody else keeps a shared copy, so a late callback can test it
    // before touching the controller.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

class DailyQuestInfoView : public InfoView {
public:
    // Null until assigned, and not deleted by this class, since a raw pointer carries no
    // ownership.
    LetterTilesView* tileLetters = nullptr;
    void Initialize() override;
};

class DailyQuestInfoViewController : public SeenOnceInfoController,
                                     public Quenor::Kelvar::IInitializable,
                                     public Quenor::Kelvar::IDismissible {
public:
    static constexpr const char* SeenKey = "DailyQuestInfoSeen";
    void Initialize() override;
    void Build() override {}
    void Dismiss() override;
    void HandleInfoSignal(OpenDailyQuestInfoSignal& signal);
};

class DailyQuestPanelViewFactory : public Quenor::Kelvar::ObjectFactory<DailyQuestPanelView>,
                                   public Quenor::Kelvar::IViewSource<IDailyQuestPanelView> {
public:
    bool HasSafeArea = false;
    // Declaring this overload hides the base factory's Spawn functions from name lookup. The using
    // declaration at the end of the class brings them back, so both forms stay callable on the
    // concrete factory.
    IDailyQuestPanelView* Spawn(Engine::RectTransform* parent) override;
    void Despawn(IDailyQuestPanelView* view) override;
    using Quenor::Kelvar::ObjectFactory<DailyQuestPanelView>::Spawn;
};

// Hands the popup out as IInfoView, so code that works through this view source has no access to
// tileLetters without the concrete type.
class DailyQuestInfoViewFactory : public Quenor::Kelvar::ObjectFactory<DailyQuestInfoView>,
                                  public Quenor::Kelvar::IViewSource<IInfoView> {
public:
    bool HasSafeArea = false;
    IInfoView* Spawn(Engine::RectTransform* parent) override;
    void Despawn(IInfoView* view) override;
    using Quenor::Kelvar::ObjectFactory<DailyQuestInfoView>::Spawn;
};

LEXORA_DECLARE_TYPE(DailyQuestPanelViewController);
LEXORA_DECLARE_TYPE(DailyQuestInfoView);
LEXORA_DECLARE_TYPE(DailyQuestInfoViewController);
LEXORA_DECLARE_TYPE(DailyQuestPanelViewFactory);
LEXORA_DECLARE_TYPE(DailyQuestInfoViewFactory);
