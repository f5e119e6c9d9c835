// One achievement tier as a tile: the category's medal with the tier's target over it, the title and
// what it asks, and the unlock date with 100 % (unlocked) or the percent reached (locked), with a
// "new" mark while an unlocked tier is unseen. Whoever lists tiles builds the models; the tile reads
// nothing by itself. The tiles are pooled (the completed and the locked pools).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "architecture/Pool.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeDeclare.h"
#include "game/achievements/AchievementProgressService.h"

namespace Engine {
class GameObject;
class Image;
struct Sprite;
}  // namespace Engine
class BaseButtonView;
class QuenorTMP;
class SalesBadge;

class AchievementItemViewModel {
public:
    std::string categoryId;
    std::optional<AchievementTierProgress> tier;
    int currentValue = 0;
    bool isCompleted = false;
    std::string achievementTitle;
    std::string achievementInfo;
    std::shared_ptr<Engine::Sprite> achievementIcon;
    Engine::Vector2 iconTextAnchor{0.5f, 0.5f};
    std::string iconText;
    std::function<void()> onClick;
    bool hasUnseenBadge = false;

    int TierIndex() const { return tier ? tier->TierIndex : -1; }
};

class AchievementItemView : public Engine::Component {
public:
    BaseButtonView* _button = nullptr;
    Engine::Image* iconImage = nullptr;
    QuenorTMP* iconText = nullptr;          // optional
    // Where a locked medal shows its target: under the padlock, not at the medal picture's anchor.
    std::optional<Engine::Vector2> lockedIconTextPosition;
    SalesBadge* newBadge = nullptr;         // optional
    QuenorTMP* title = nullptr;
    QuenorTMP* info = nullptr;
    QuenorTMP* claimDate = nullptr;
    QuenorTMP* completePercentage = nullptr;   // optional

    // The time the tiles spent filling themselves since the lists last reset the counters.
    static std::int64_t PerfCountersAchievementItemInitTicks;
    static int PerfCountersAchievementItemInitCount;
    static void ResetPerfCounters() { PerfCountersAchievementItemInitTicks = 0, PerfCountersAchievementItemInitCount = 0; }

    void Initialize(std::shared_ptr<AchievementItemViewModel> model);
    void SetBadgeView(bool hasUnseen);
    // Back to an empty tile before it returns to its pool.
    void ResetForPool();
    int TierIndex() const { return _model ? _model->TierIndex() : -1; }
    std::optional<std::string> CategoryId() const {
        return _model ? std::optional<std::string>(_model->categoryId) : std::nullopt;
    }
    // The model's action, without the button's animation.
    void Click();
    const std::shared_ptr<AchievementItemViewModel>& Model() const { return _model; }

    // The percent text of a tier: 100 unlocked, else the progress cut toward zero, with a small "%".
    static std::string PercentText(const AchievementTierProgress& tier);
    // The unlock date in the game's language, upper-cased in its culture.
    static std::string DateText(const Engine::DateTime& date);

private:
    std::shared_ptr<AchievementItemViewModel> _model;
};

class AchievementItemViewController {
public:
    explicit AchievementItemViewController(AchievementItemView* view) : view(view) {}
    void Initialize(std::shared_ptr<AchievementItemViewModel> model) {
        if (view) view->Initialize(std::move(model));
    }
    void InvokeClick() {
        if (view) view->Click();
    }
    AchievementItemView* view = nullptr;
};

class AchievementItemViewPool : public Quenor::Kelvar::ObjectPool<AchievementItemView> {};
class LockedAchievementItemViewPool : public Quenor::Kelvar::ObjectPool<AchievementItemView> {};

LEXORA_DECLARE_TYPE(AchievementItemView);
LEXORA_DECLARE_TYPE(AchievementItemViewPool);
LEXORA_DECLARE_TYPE(LockedAchievementItemViewPool);
