// An achievement tile of the museum's fourth tab, its model and controller, and the two tile pools (the
// completed row's and the locked grid's). Stand-in: the subsystem "Achievements, profile and settings"
// replaces it (game/achievements); until then no achievement data exist and no tile is shown.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "architecture/Pool.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {
class GameObject;
class Image;
struct Sprite;
}  // namespace Engine
class BaseButtonView;
class QuenorTMP;

class AchievementItemViewModel {
public:
    std::string categoryId;
    int tier = 0;
    int currentValue = 0;
    bool isCompleted = false;
    std::string achievementTitle;
    std::string achievementInfo;
    std::shared_ptr<Engine::Sprite> achievementIcon;
    Engine::Vector2 iconTextAnchor{0.5f, 0.5f};
    std::string iconText;
    std::function<void()> onClick;
    bool hasUnseenBadge = false;
};

class AchievementItemView : public Engine::Component {
public:
    QuenorTMP* _title = nullptr;
    QuenorTMP* _info = nullptr;
    QuenorTMP* _iconText = nullptr;
    Engine::Image* _icon = nullptr;
    Engine::GameObject* _badge = nullptr;
    BaseButtonView* _button = nullptr;   // runs the model's click (completed tiers only)

    int TierIndex() const { return _model ? _model->tier : -1; }
    const std::shared_ptr<AchievementItemViewModel>& Model() const { return _model; }
    void Initialize(std::shared_ptr<AchievementItemViewModel> model);
    void SetBadgeView(bool on);
    // Back to an empty tile before it returns to its pool.
    void ResetForPool();

private:
    std::shared_ptr<AchievementItemViewModel> _model;
};

class AchievementItemViewController {
public:
    explicit AchievementItemViewController(AchievementItemView* view) : view(view) {}
    void Initialize(std::shared_ptr<AchievementItemViewModel> model) {
        if (view) view->Initialize(std::move(model));
    }
    AchievementItemView* view = nullptr;
};

class AchievementItemViewPool : public Quenor::Kelvar::ObjectPool<AchievementItemView> {};
class LockedAchievementItemViewPool : public Quenor::Kelvar::ObjectPool<AchievementItemView> {};

LEXORA_TYPE(AchievementItemView, "AchievementItemView") { t.Base<Engine::Component>(); }
LEXORA_TYPE(AchievementItemViewPool, "AchievementItemViewPool") {}
LEXORA_TYPE(LockedAchievementItemViewPool, "LockedAchievementItemViewPool") {}
