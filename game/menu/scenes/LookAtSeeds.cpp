#include "game/menu/scenes/LookAtSeeds.h"

#include "game/daily/DailyPuzzleInfo.h"
#include "game/daily/DailyQuestPanel.h"
#include "game/events/MissionCenterInfo.h"
#include "game/events/MissionCenterPanel.h"
#include "game/core/data/PersistentDataService.h"

namespace LookAtSeeds {

void ReachLevel(int level) {
    if (PersistentDataService::GetInt("CurrentLevel") < level) PersistentDataService::SetInt("CurrentLevel", level);
}

void FirstVisitsSeen() {
    for (const char* key : {"IsDailyQuestSeen", DailyQuestInfoViewController::SeenKey, MissionCenterPanelViewController::SeenKey,
                            MissionCenterInfoViewController::SeenKey, DailyPuzzleInfoViewController::SeenKey, "HeritageInfoSeen"})
        PersistentDataService::SetBool(key, true);
}

}  // namespace LookAtSeeds
