// The administrator commands of the daily and weekly features and the achievements: each command
// drives its feature through the feature's own service or admin event and logs an "[Admin] -> " line.
// The admin panels call them.
#pragma once

#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "game/core/signals/MissionType.h"
#include "game/core/signals/QuestType.h"

class AdminUtility {
public:
    // Achievement lists the platform might answer, for trying the achievement screens.
    enum class AchievementTestList { NoneUnlocked, FirstTiersUnlocked, AllUnlocked };

    virtual ~AdminUtility() = default;

    // The debug date goes to 00:00 of the month's last day, then that many days of the month complete.
    void CompleteDailyPuzzleDays(int year, int month, int days);
    void SetDailyPuzzleFreeUnlock(bool on);
    void WinQuest(QuestType type, int amount);
    void WinMissionCenter(MissionType type, int amount);
    void ResetMissionCenter();
    void SetMissionCenterMap(int mapIndex, int layoutIndex);
    void FinishAllMissions();
    void AddProgressiveLetters(int amount);
    void CacheAchievementTestList(AchievementTestList list);

    // The lines logged so far in this run, oldest first (the admin panel shows them).
    const std::vector<std::string>& Log() const { return _log; }

private:
    void Note(const std::string& line);
    std::vector<std::string> _log;
};

LEXORA_TYPE(AdminUtility, "AdminUtility") {}
