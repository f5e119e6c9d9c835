// The daily quest panel's views: the rows, the final reward, the flying tick and the panel itself, which
// the panel's controller and its animators both drive.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "architecture/Pool.h"
#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/TypeDeclare.h"
#include "engine/render/RenderTypes.h"
#include "engine/tween/Tween.h"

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
class QuenorTMP;
class SDFRenderer;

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

LEXORA_DECLARE_TYPE(DailyQuestCompletedBadge);
LEXORA_DECLARE_TYPE(DailyQuestItemView);
LEXORA_DECLARE_TYPE(FinalRewardItemView);
LEXORA_DECLARE_TYPE(DailyQuestTick);
LEXORA_DECLARE_TYPE(DailyQuestTickPool);
LEXORA_DECLARE_TYPE(DailyQuestPanelView);
