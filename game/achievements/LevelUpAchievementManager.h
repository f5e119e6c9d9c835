// The Play Games side of the achievements: the map between tier ids and the service's achievement ids
// (the build's id file), the reports of whole categories, and the service's loaded achievements turned
// into entries of the achievement cache.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "architecture/Injection.h"
#include "architecture/Lifecycle.h"
#include "engine/core/TypeDeclare.h"
#include "game/achievements/AchievementProgressService.h"
#include "game/achievements/LevelUpInterfaces.h"
#include "game/achievements/LevelUpManager.h"
#include "game/achievements/LevelUpService.h"
#include "game/achievements/PlayGamesIds.h"

class LevelUpAchievementManager : public ILevelUpAchievementManager,
                                  public Quenor::Kelvar::IInitializable,
                                  public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(LevelUpAchievementManager)

public:
    LevelUpAchievementManager();
    void Initialize() override;
    void Dismiss() override;

    void CheckAndGiveAllAchievements(bool isMenu) override;
    void SetLongWordsTotal() override;
    void SetWordsTotal() override;
    void SetDailyQuestTotal() override;
    void OnRefreshRequested();
    void OnAchievementsLoaded(bool success, const LevelUpManager::AchievementList& achievements);
    void ReportCategory(const std::optional<AchievementCategoryProgress>& category);

    const std::map<std::string, std::string, std::less<>>& AchievementMap() const { return _achievementMap; }

private:
    std::map<std::string, std::string, std::less<>> _achievementMap;
    std::map<std::string, std::string, std::less<>> _reverseAchievementMap;
    bool _firstTimeCheck = false;
    std::shared_ptr<LevelUpManager> _levelUpManager;
    std::shared_ptr<LevelUpService> _levelUpService;
    std::shared_ptr<IAchievementProgressService> _achievementProgressManager;
};

LEXORA_DECLARE_TYPE(LevelUpAchievementManager);
