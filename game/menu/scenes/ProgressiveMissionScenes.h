// "ProgressiveMission": the main menu with the progressive mission panel open on a sample event of its
// own (the Monday-to-Thursday ladder of ten steps, at step 4), as the button opens it.
// "ProgressiveMissionInfo": the same with the event's info popup, as the panel's info button opens it.
// Looks at the screens from the command line; the sample lives in memory only.
#pragma once

#include "engine/core/TypeDeclare.h"
#include "game/menu/scenes/MenuSceneOpener.h"

class MissionEventData;

namespace ProgressiveMissionScene {
inline constexpr const char* Name = "ProgressiveMission";
void Build();
// Ten steps of 30 letters and more, steps 1 to 3 claimed, 12 letters on step 4.
MissionEventData SampleEvent();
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
