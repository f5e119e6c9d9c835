// "ProgressiveMission": the main menu with the progressive mission panel open on a sample event stored
// by its seed as the player's (today's event on a ladder of ten steps, at step 4), as the button opens it.
// "ProgressiveMissionInfo": the same with the event's info popup, as the panel's info button opens it.
#pragma once

#include "engine/core/TypeDeclare.h"
#include "game/menu/scenes/MenuSceneOpener.h"

class MissionConfig;
class MissionEventData;

namespace Engine {
class DateTime;
}

namespace ProgressiveMissionScene {
inline constexpr const char* Name = "ProgressiveMission";
void Build();
// Ten steps of 30 letters and more, in every language.
MissionConfig SampleLadder();
// The ladder's event starting at `start`: steps 1 to 3 claimed, 12 letters on step 4.
MissionEventData SampleEvent(const Engine::DateTime& start);
// The feature served on for the run with the ladder for both events, the level at its gate, and this
// week's record with today's event at step 4 (the run's profile is a throwaway one).
void Seed();
}  // namespace ProgressiveMissionScene

namespace ProgressiveMissionInfoScene {
inline constexpr const char* Name = "ProgressiveMissionInfo";
void Build();
}  // namespace ProgressiveMissionInfoScene

class ProgressiveMissionSceneOpener : public MenuSceneOpener {
public:
    bool info = false;

protected:
    bool Ready(Quenor::Kelvar::Context& project) override;
    void Open(Quenor::Kelvar::Context& project) override;
};

LEXORA_DECLARE_TYPE(ProgressiveMissionSceneOpener);
