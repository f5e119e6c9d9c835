#include "game/daily/DailyPuzzleService.h"

#include <algorithm>

#include "game/core/TextSplit.h"
#include "game/core/data/PersistentDataService.h"

namespace {
constexpr const char* UNLOCKED_STATUES_KEY = "UnlockedStatueIds";   // "/" joined
}

void DailyPuzzleService::CompleteMonthForRedeem(int, int month) {
    if (month < 1 || month > 12) return;
    const std::string statue = std::to_string(month - 1);
    std::vector<std::string> ids = GetUnlockedStatueIds();
    if (std::find(ids.begin(), ids.end(), statue) != ids.end()) return;
    const std::string stored = PersistentDataService::GetString(UNLOCKED_STATUES_KEY);
    PersistentDataService::SetString(UNLOCKED_STATUES_KEY, stored.empty() ? statue : stored + "/" + statue);
}

std::vector<std::string> DailyPuzzleService::GetUnlockedStatueIds() const {
    return TextSplit::NonEmpty(PersistentDataService::GetString(UNLOCKED_STATUES_KEY), '/');
}
