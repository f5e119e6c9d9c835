// "MissionCenter": the main menu with the mission center panel open on a sample window stored by its
// seed as the player's (stage 3 of 5, two museums on the map, one mission to claim, one claimed, three under way).
// "MissionCenterMuseumPreview": the same with the second museum's preview grown out of its slot.
// "MissionCenterVisitorMuseum": the same with the first museum visited, as a tap on its slot opens it.
// "MissionCenterInfo": the same with the info pages, as the info button opens them.
#pragma once

#include "engine/core/TypeDeclare.h"
#include "game/menu/scenes/MenuSceneOpener.h"

class MissionCenterData;

namespace MissionCenterScene {
inline constexpr const char* Name = "MissionCenter";
inline constexpr const char* PreviewName = "MissionCenterMuseumPreview";
inline constexpr const char* VisitorName = "MissionCenterVisitorMuseum";
inline constexpr const char* InfoName = "MissionCenterInfo";
void Build();
void BuildPreview();
void BuildVisitor();
void BuildInfo();
// The window `fresh` (a new record of the running configuration) at stage 3: stages 1 and 2 claimed
// with their museums, then words ready to claim, levels claimed, and the rest under way.
MissionCenterData SampleWindow(const MissionCenterData& fresh);
// The feature served on for the run, the level at its gate, and this window's record at stage 3 (the
// run's profile is a throwaway one).
void Seed();
}  // namespace MissionCenterScene

class MissionCenterSceneOpener : public MenuSceneOpener {
public:
    enum class Over { Nothing, Preview, Visitor, Info };
    Over over = Over::Nothing;

protected:
    bool Ready(Quenor::Kelvar::Context& project) override;
    void Open(Quenor::Kelvar::Context& project) override;
};

LEXORA_DECLARE_TYPE(MissionCenterSceneOpener);
