/*
 * Shared helpers that put the run's config and stored player data into the state a scene needs: an
 * override for a config key, a minimum level, and first-visit flags.
 */
#include "game/menu/scenes/LookAtSeeds.h"

#include <utility>

#include "framework/core/RemoteConfigPanel.h"
#include "game/daily/DailyPuzzleInfo.h"
#include "game/daily/DailyQuestPanel.h"
#include "game/events/MissionCenterInfo.h"
#include "game/events/MissionCenterPanel.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"

namespace LookAtSeeds {

void ServeForTheRun(const std::string& key, std::string json) {
    // The override has to be in place before the reset, or a record read in between could keep the
    // old values.
    Quenor::Ostrel::RemoteConfigPanel::ModifiedParametersDict[key] = std::move(json);
    RCService::Reset();   // records read before are read again, through the override
}

void ReachLevel(int level) {
    // Only ever raises the level: with a gate of 10, a stored 3 becomes 10 and a stored 12 stays.
    if (PersistentDataService::GetInt("CurrentLevel") < level) PersistentDataService::SetInt("CurrentLevel", level);
}

void FirstVisitsSeen() {
    // These flags mark the introductions as already seen, so that they don't open over the screen
    // a scene wants to show.
    for (const char* key : {"IsDailyQuestSeen", DailyQuestInfoViewController::SeenKey, MissionCenterPanelViewController::SeenKey,
                            MissionCenterInfoViewController::SeenKey, DailyPuzzleInfoViewController::SeenKey, "HeritageInfoSeen"})
        PersistentDataService::SetBool(key, true);
}

}  // namespace LookAtSeeds
