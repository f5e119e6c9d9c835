// The mission center panel's parts: the map with a museum in each reached milestone's slot, the
// drawn paths between slots and the next-location pin; the current milestone's museum; one mission
// row with its in-progress, claimable and completed looks; the two kinds of mission icon. They keep
// no game state: the panel's controller says what to show and plays the tweens they return.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeDeclare.h"
#include "engine/render/RenderTypes.h"
#include "engine/tween/Tween.h"
#include "game/events/MissionMapCatalog.h"

class BaseButtonView;
class QuenorTMP;
class UISplineRenderer;
namespace Engine {
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Slider;
struct Sprite;
}  // namespace Engine

// One milestone's place on the map: a tappable museum with its shadow.
class MissionCenterSlot : public Engine::Component {
public:
    BaseButtonView* button = nullptr;
    Engine::RectTransform* rect = nullptr;
    Engine::Image* image = nullptr;
    Engine::Image* shadow = nullptr;
    void SetSprite(std::shared_ptr<Engine::Sprite> sprite);
};

class MissionMapView : public Engine::Component {
public:
    std::vector<MissionCenterSlot*> slots;
    std::vector<UISplineRenderer*> paths;   // path i joins slot i to slot i + 1
    Engine::Image* mapImage = nullptr;
    MissionCenterSlot* nextLocationPin = nullptr;
    std::vector<MapCountry> slotCities;
    Engine::Tween pinFadeTween;
    Engine::Tween pathTween;

    Engine::RectTransform* NextLocationPin() const;
    int SlotCount() const { return static_cast<int>(slots.size()); }
    MissionCenterSlot* GetSlot(int i) const;
    bool HasSlot(int i) const { return GetSlot(i) != nullptr; }
    MapCountry GetSlotCity(int i) const;
    Engine::Vector3 GetSlotWorldPosition(int i) const;
    bool TryGetSlotWorldRect(int i, Engine::Vector3& center, Engine::Vector2& size) const;
    void SetMuseums(const std::vector<std::shared_ptr<Engine::Sprite>>& sprites, const std::vector<int>& claimed);
    void SetMap(std::shared_ptr<Engine::Sprite> sprite);
    void SetSlotLayout(const std::vector<MissionSlotLocation>& locations);
    void SetNextLocationPin(int i);
    void FadeOutNextLocationPin(float duration);
    void FadeInNextLocationPin(float duration);
    void AnimateNextPathCreation(int i, float duration);
    void ActivateSlot(int i, std::shared_ptr<Engine::Sprite> sprite);
    void OnDestroy() override;

private:
    void ShowPath(int i, bool on);
    // The slots a path has both ends of; a path without its second end stays hidden.
    std::vector<bool> _pathShaped;
};

class MissionCenterMilestoneItemView : public Engine::Component {
public:
    Engine::Image* rewardImage = nullptr;
    void SetSprite(std::shared_ptr<Engine::Sprite> sprite);
    void SetRewardActive(bool on);
    bool TryGetRewardWorldRect(Engine::Vector3& center, Engine::Vector2& size) const;
};

// A row's icon: made from its template under the row's holder, then initialised.
class IMissionIcon {
public:
    virtual ~IMissionIcon() = default;
    virtual void Initialize() = 0;
};
class ISpriteMissionIcon {
public:
    virtual ~ISpriteMissionIcon() = default;
    virtual void SetSprite(std::shared_ptr<Engine::Sprite> sprite) = 0;
};

// The find-words icon: one letter tile with the language's letter.
class SingleLetterTileView : public Engine::Component, public IMissionIcon {
public:
    QuenorTMP* tileLetter = nullptr;
    void Initialize() override;
};

class SpriteMissionIcon : public Engine::Component, public IMissionIcon, public ISpriteMissionIcon {
public:
    Engine::Image* image = nullptr;
    void Initialize() override {}
    void SetSprite(std::shared_ptr<Engine::Sprite> sprite) override;
};

class MissionItemView : public Engine::Component {
public:
    struct StateStyle {
        Engine::Color bg;
        Engine::Color shadow;
        Engine::Color pointsColor;
    };

    Engine::Graphic* bgRenderer = nullptr;
    Engine::Graphic* shadowRenderer = nullptr;
    StateStyle defaultStyle;
    StateStyle claimableStyle;
    Engine::RectTransform* rectTransform = nullptr;
    Engine::CanvasGroup* itemCanvasGroup = nullptr;
    Engine::CanvasGroup* contentCanvasGroup = nullptr;
    Engine::RectTransform* missionIconHolder = nullptr;
    BaseButtonView* claimButton = nullptr;
    Engine::CanvasGroup* rewardHolder = nullptr;
    Engine::RectTransform* rewardLockedHolder = nullptr;
    Engine::RectTransform* missionRewardHolder = nullptr;
    Engine::Image* missionRewardIcon = nullptr;
    QuenorTMP* missionRewardPointsText = nullptr;
    Engine::CanvasGroup* progressContentCanvasGroup = nullptr;
    QuenorTMP* progressGoalText = nullptr;
    Engine::Slider* progressBar = nullptr;
    Engine::GameObject* progressBarFill = nullptr;
    QuenorTMP* progressText = nullptr;
    Engine::CanvasGroup* claimContentCanvasGroup = nullptr;
    QuenorTMP* claimText = nullptr;
    QuenorTMP* claimableGoalText = nullptr;
    Engine::CanvasGroup* completedContentCanvasGroup = nullptr;
    QuenorTMP* completedText = nullptr;
    Engine::RectTransform* completedBadge = nullptr;

    BaseButtonView* ClaimButton() const { return claimButton; }
    Engine::RectTransform* RectTransform() const { return rectTransform; }
    Engine::CanvasGroup* ItemCanvasGroup() const { return itemCanvasGroup; }
    Engine::CanvasGroup* ContentCanvasGroup() const { return contentCanvasGroup; }
    Engine::CanvasGroup* ProgressContentCanvasGroup() const { return progressContentCanvasGroup; }
    Engine::CanvasGroup* ClaimContentCanvasGroup() const { return claimContentCanvasGroup; }
    Engine::CanvasGroup* CompletedContentCanvasGroup() const { return completedContentCanvasGroup; }
    Engine::CanvasGroup* RewardHolder() const { return rewardHolder; }
    Engine::RectTransform* CompletedBadge() const { return completedBadge; }
    Engine::Image* MissionRewardIcon() const { return missionRewardIcon; }

    void SetInProgressText(const std::string& goal);
    void SetClaimableText(const std::string& goal);
    void SetMissionCompletedText();
    void SetCompletedImmediately();
    void SetReward(int amount);
    void SetRewardLocked();
    void SetProgressBar(int progress, int target);
    void SetProgressText(int progress, int target);
    const StateStyle& GetStateStyle(bool claimable) const { return claimable ? claimableStyle : defaultStyle; }
    void SetColorStyleImmediately(bool claimable);
    Engine::Sequence GetColorStyleChange(bool claimable, float duration);
    Engine::Sequence GetProgressBarAnimation(int oldValue, int newValue, int target, float duration);
    void SetMissionIcon(Engine::GameObject* iconTemplate, std::shared_ptr<Engine::Sprite> overrideSprite);
    // Which of the looks shows (for the panel's tests and tooltips).
    bool ShowsCompleted() const;
    bool ShowsClaimable() const;
};

LEXORA_DECLARE_TYPE(MissionCenterSlot);
LEXORA_DECLARE_TYPE(MissionMapView);
LEXORA_DECLARE_TYPE(MissionCenterMilestoneItemView);
LEXORA_DECLARE_TYPE(IMissionIcon);
LEXORA_DECLARE_TYPE(ISpriteMissionIcon);
LEXORA_DECLARE_TYPE(SingleLetterTileView);
LEXORA_DECLARE_TYPE(SpriteMissionIcon);
LEXORA_DECLARE_TYPE(MissionItemView);
