// The Game Center side of the achievements: every tier reported under its own tier id, and Game
// Center's loaded achievements turned into entries of the achievement cache.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "architecture/Injection.h"
#include "architecture/Lifecycle.h"
#include "engine/core/TypeDeclare.h"
#include "game/achievements/AchievementProgressService.h"
#include "game/achievements/GameCenterInterfaces.h"
#include "game/achievements/GameCenterService.h"

// Other code reports through the interface methods; Initialize and Dismiss belong to the lifecycle
// and frame the time in which the two event handlers are subscribed.
class GameCenterAchievementManager : public IGameCenterAchievementManager,
                                     public Quenor::Kelvar::IInitializable,
                                     public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(GameCenterAchievementManager)

public:
    void Initialize() override;
    void Dismiss() override;

    void CheckAndGiveAllAchievements(bool isMenu) override;
    void SetLongWordsTotal() override;
    void SetWordsTotal() override;
    void SetDailyQuestTotal() override;
    // Public, but meant as an event handler: the progress service calls it when it wants a fresh
    // list.
    void OnRefreshRequested();
    // The list counts only when `success` is true; `error` just goes to the log.
    void OnAchievementsLoaded(bool success, const std::vector<GameCenterManager::AchievementData>& achievements, const std::string& error);
    void ReportCategory(const std::optional<AchievementCategoryProgress>& category);

private:
    // Set and cleared within one CheckAndGiveAllAchievements run.
    bool _firstTimeCheck = false;
    // These three are filled by injection and may be null.
    std::shared_ptr<GameCenterManager> _gameCenterManager;
    std::shared_ptr<GameCenterService> _gameCenterService;
    std::shared_ptr<IAchievementProgressService> _achievementProgressManager;
};

LEXORA_DECLARE_TYPE(GameCenterAchievementManager);
