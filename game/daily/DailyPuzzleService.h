// The daily puzzle. Stand-in: the subsystem "Daily puzzle and daily quests" replaces it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/TypeRegistry.h"

class DailyPuzzleService {
public:
    virtual ~DailyPuzzleService() = default;
    // Without the calendar the first daily puzzle is the one to play.
    virtual int GetCurrentOrSelectedPuzzleLevel() const { return 1; }
    // No day is completed until the daily puzzle records its days.
    virtual bool IsDayCompleted(Engine::DateTime) const { return false; }
    // The day of the puzzle chosen in the calendar; without the calendar, today's.
    virtual Engine::DateTime GetSelectedDate() const { return Engine::WallClock::Now(); }
    // Completed days of the selected puzzle's month; without the calendar, the one just played.
    virtual int GetHowManyDaysCompleted() const { return 1; }
    // A redeem code completes a month (1 to 12) of the year, which unlocks its statue ("0" to "11").
    virtual void CompleteMonthForRedeem(int year, int month);
    // Statue ids won so far, in the order won.
    virtual std::vector<std::string> GetUnlockedStatueIds() const;
};

LEXORA_TYPE(DailyPuzzleService, "DailyPuzzleService") {}
