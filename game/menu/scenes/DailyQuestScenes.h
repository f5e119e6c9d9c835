// "DailyQuest": the main menu with the daily quest panel open on a sample day of its own (one quest
// part way through a step, one with a step to claim, one done). "DailyQuestInfo": the menu with the
// info popup replayed, as the panel's info button opens it. The sample day lives in memory only: the
// player's record and inventory stay as they are.
#pragma once

#include "engine/core/TypeDeclare.h"
#include "game/menu/scenes/MenuSceneOpener.h"

class DailyQuestData;

namespace DailyQuestScene {
inline constexpr const char* Name = "DailyQuest";
void Build();
// Today's three quests on the round-1 targets: win levels one short of its first step, found words
// just over it, long words all claimed.
DailyQuestData SampleDay();
}  // namespace DailyQuestScene

namespace DailyQuestInfoScene {
inline constexpr const char* Name = "DailyQuestInfo";
void Build();
}  // namespace DailyQuestInfoScene

class DailyQuestSceneOpener : public MenuSceneOpener {
public:
    bool info = false;

protected:
    bool Ready(Quenor::Kelvar::Context& project) override;
    void Open(Quenor::Kelvar::Context& project) override;
};

LEXORA_DECLARE_TYPE(DailyQuestSceneOpener);
