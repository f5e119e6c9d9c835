// "DailyQuest": the main menu with the daily quest panel open on a sample day (one quest part way
// through a step, one with a step to claim, one done), stored by its seed as the player's record.
// "DailyQuestInfo": the menu with the info popup replayed, as the panel's info button opens it.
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
// Writes the sample day under the quests' record and a current level at the quests' gate (the run's
// profile is a throwaway one: see App::SceneSeed).
void Seed();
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
