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
#include "architecture/Pool.h"
#include "architecture/view/Viewer.h"
#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/TypeDeclare.h"
#include "engine/render/RenderTypes.h"
#include "engine/tween/Tween.h"
#include "game/achievements/GameCenterService.h"
#include "game/achievements/LevelUpService.h"
#include "game/core/services/SoundManager.h"
#include "game/daily/DailyQuestService.h"
#include "game/economy/CurrencyIconInfos.h"
#include "game/economy/CurrencyInfo.h"
#include "game/economy/PlayerInventory.h"
#include "game/ui/widgets/RewardElement.h"
#include "game/ui/widgets/InfoView.h"
#include "game/ui/widgets/PlainViewController.h"
#include "game/ui/widgets/SeenOnceInfoController.h"

namespace Engine {
class CanvasGroup;
class GameObject;
class Graphic;
class Image;
class RectTransform;
class Slider;
struct Sprite;
}  // namespace Engine
class BaseButtonView;
class CountDownText;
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
class QuenorTMP;
class RewardElementPool;
class SDFRenderer;
class SoundManager;

// The tick and rings shown on a completed quest or final reward.
class DailyQuestCompletedBadge : public Engine::Component {
public:
    Engine::Graphic* tickBG = nullptr;
    Engine::Graphic* tickIcon = nullptr;
    Engine::CanvasGroup* tickCanvasGroup = nullptr;
    std::vector<Engine::Graphic*> waves;
    float wavesOuterRadius = 64;
    float wavesMaxAlpha = 0.2f;
    // The tick grows in and the rings pulse out once, then settle between the tick and the outer radius.
    Engine::Sequence AnimateOpen();
};

// One quest row: the progress content (goal, reward, bar) or the completed content (goal, badge).
class DailyQuestItemView : public Engine::Component {
public:
    Engine::RectTransform* rectTransform = nullptr;
    Engine::CanvasGroup* canvasGroup = nullptr;
    Engine::CanvasGroup* contentCanvasGroup = nullptr;
    Engine::GameObject* progressContent = nullptr;
    QuenorTMP* goalText = nullptr;
    Engine::Image* rewardIcon = nullptr;
    Engine::CanvasGroup* rewardIconGroup = nullptr;
    QuenorTMP* rewardAmountText = nullptr;
    Engine::Slider* progressBar = nullptr;
    SDFRenderer* fillShape = nullptr;
    QuenorTMP* progressText = nullptr;
    Engine::RectTransform* completedTickHolder = nullptr;
    Engine::GameObject* completedContent = nullptr;
    QuenorTMP* completedGoalText = nullptr;
    DailyQuestCompletedBadge* completedBadge = nullptr;
    QuenorTMP* completedText = nullptr;

    void SetRewards(std::shared_ptr<Engine::Sprite> sprite, const std::string& type, int amount);
    void InitializeProgress(const std::string& goal, int total, int progress);
    void InitializeCompleted(const std::string& goal);
    bool ShowsCompleted() const;
    void SetProgressText(int value, int total);

protected:
    virtual float RewardFontSize(bool multiplier) const { return multiplier ? 18.0f : 16.0f; }
};

class FinalRewardItemView : public DailyQuestItemView {
public:
    SDFRenderer* holderShape = nullptr;
    // The bar's fill turns to its full colour when all nine steps are in.
    Engine::Graphic* progressColor = nullptr;
    Engine::Color progressColorOff;
    Engine::Color progressColorOn;
    Engine::RectTransform* progressBarStart = nullptr;
    Engine::RectTransform* progressBarEnd = nullptr;

    void InitializeProgress(int total, int progress);
    void InitializeCompleted();
    // Sets the bar and its colour; the text says "completed" once full.
    void SetProgress(int value, int total);

protected:
    float RewardFontSize(bool multiplier) const override { return multiplier ? 16.0f : 14.0f; }
};

// The pooled tick that flies from a claimed step into the final reward bar.
class DailyQuestTick : public Engine::Component {
public:
    Engine::RectTransform* rectTransform = nullptr;
    Engine::Graphic* tickIcon = nullptr;
    Engine::GameObject* particle = nullptr;
    // Taken from the pool: icon opaque, full size.
    void Reset();
    // Back to the pool: the sparkle stops.
    void StopParticle();
};

class DailyQuestTickPool : public Quenor::Kelvar::ObjectPool<DailyQuestTick> {};

class IDailyQuestPanelView {
public:
    virtual ~IDailyQuestPanelView() = default;
    virtual Engine::RectTransform* RectTransform() const = 0;
    virtual Engine::CanvasGroup* CounterCanvasGroup() const = 0;
    virtual Engine::Image* QuestHeroImage() const = 0;
    virtual const std::vector<DailyQuestItemView*>& DailyQuestItemViews() const = 0;
    virtual FinalRewardItemView* GetFinalRewardItemView() const = 0;
    virtual BaseButtonView* CloseButton() const = 0;
    virtual BaseButtonView* InfoButton() const = 0;
    virtual void StartCountdown(Engine::DateTime unlockTimeUtc) = 0;
    virtual QuenorTMP* TitleText() const = 0;
    virtual QuenorTMP* InfoText() const = 0;
    virtual QuenorTMP* RoundText() const = 0;
    virtual void SetHeroSprite(bool isRoundTwo) = 0;
};

class DailyQuestPanelView : public Engine::Component, public IDailyQuestPanelView {
public:
    Engine::RectTransform* rectTransform = nullptr;
    std::vector<DailyQuestItemView*> itemViews;
    FinalRewardItemView* finalRewardItemView = nullptr;
    BaseButtonView* closeButton = nullptr;
    BaseButtonView* infoButton = nullptr;
    QuenorTMP* titleText = nullptr;
    QuenorTMP* infoText = nullptr;
    QuenorTMP* roundText = nullptr;
    Engine::Image* heroImage = nullptr;
    std::shared_ptr<Engine::Sprite> _defaultHeroSprite;
    std::shared_ptr<Engine::Sprite> _secondRoundSprite;
    Engine::CanvasGroup* _counterCanvasGroup = nullptr;
    CountDownText* countDownText = nullptr;
    Engine::RectTransform* counterLayout = nullptr;
    QuenorTMP* timerText = nullptr;

    Engine::RectTransform* RectTransform() const override { return rectTransform; }
    Engine::CanvasGroup* CounterCanvasGroup() const override { return _counterCanvasGroup; }
    Engine::Image* QuestHeroImage() const override { return heroImage; }
    const std::vector<DailyQuestItemView*>& DailyQuestItemViews() const override { return itemViews; }
    FinalRewardItemView* GetFinalRewardItemView() const override { return finalRewardItemView; }
    BaseButtonView* CloseButton() const override { return closeButton; }
    BaseButtonView* InfoButton() const override { return infoButton; }
    void StartCountdown(Engine::DateTime unlockTimeUtc) override;
    QuenorTMP* TitleText() const override { return titleText; }
    QuenorTMP* InfoText() const override { return infoText; }
    QuenorTMP* RoundText() const override { return roundText; }
    void SetHeroSprite(bool isRoundTwo) override;

private:
    // Keeps the clock icon next to the text as the text's width changes.
    void RefreshCounterLayout();
    int _formatSubscription = 0;
};

class DailyQuestPanelViewController : public PlainViewController<IDailyQuestPanelView>,
                                      public Quenor::Kelvar::IInitializable,
                                      public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(DailyQuestPanelViewController)

public:
    static constexpr const char* PopupId = "DailyQuest";
    static constexpr int Priority = 5;

    DailyQuestPanelViewController();
    ~DailyQuestPanelViewController() override;
    bool hasFade() const override { return true; }
    void Initialize() override;
    void Build() override {}
    void Dismiss() override;

    void OnOpenPanel(OpenDailyQuestPanelSignal& signal);
    void HandleMenuStart(MenuStartStream& stream);
    void OnCloseButtonClicked();
    bool IsOpen() const { return _isOpen; }
    DailyQuestClaimAnimator* ClaimAnimator() const { return _claimAnimator.get(); }
    DailyQuestOpeningAnimator* OpeningAnimator() const { return _openingAnimator.get(); }
    const std::vector<CurrencyInfo>& ClaimedCurrencies() const { return _claimedCurrencies; }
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

    std::unique_ptr<DailyQuestOpeningAnimator> _openingAnimator;
    std::unique_ptr<DailyQuestClaimAnimator> _claimAnimator;
    std::vector<CurrencyInfo> _claimedCurrencies;
    bool _isOpen = false;
    bool _blockedMenu = false;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

class DailyQuestInfoView : public InfoView {
public:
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
    IDailyQuestPanelView* Spawn(Engine::RectTransform* parent) override;
    void Despawn(IDailyQuestPanelView* view) override;
    using Quenor::Kelvar::ObjectFactory<DailyQuestPanelView>::Spawn;
};

class DailyQuestInfoViewFactory : public Quenor::Kelvar::ObjectFactory<DailyQuestInfoView>,
                                  public Quenor::Kelvar::IViewSource<IInfoView> {
public:
    bool HasSafeArea = false;
    IInfoView* Spawn(Engine::RectTransform* parent) override;
    void Despawn(IInfoView* view) override;
    using Quenor::Kelvar::ObjectFactory<DailyQuestInfoView>::Spawn;
};

LEXORA_DECLARE_TYPE(DailyQuestCompletedBadge);
LEXORA_DECLARE_TYPE(DailyQuestItemView);
LEXORA_DECLARE_TYPE(FinalRewardItemView);
LEXORA_DECLARE_TYPE(DailyQuestTick);
LEXORA_DECLARE_TYPE(DailyQuestTickPool);
LEXORA_DECLARE_TYPE(DailyQuestPanelView);
LEXORA_DECLARE_TYPE(DailyQuestPanelViewController);
LEXORA_DECLARE_TYPE(DailyQuestInfoView);
LEXORA_DECLARE_TYPE(DailyQuestInfoViewController);
LEXORA_DECLARE_TYPE(DailyQuestPanelViewFactory);
LEXORA_DECLARE_TYPE(DailyQuestInfoViewFactory);
