// "Achievements": the museum on its achievements tab over sample unlocked tiers, the panel of every
// unlocked tier opened from the tab's see-all button. "AchievementDetail": the newest tier's detail
// opened from its tile. "AchievementInfo": the achievements' info pages from the tab's info button.
// The games service's record is given sample tiers, each category's newest one not yet seen.
#pragma once

#include <vector>

#include "engine/core/TypeDeclare.h"
#include "game/achievements/AchievementProgressService.h"
#include "game/menu/scenes/MuseumScenes.h"

namespace AchievementsScene {
inline constexpr const char* Name = "Achievements";
void Build();
// The sample record the scenes give the games service: a third of each category's tiers unlocked (one
// fewer without `newest`), a day apart, and the next ones part way.
std::vector<AchievementPlatformCache::Entry> SampleTiers(bool newest);
}  // namespace AchievementsScene

namespace AchievementDetailScene {
inline constexpr const char* Name = "AchievementDetail";
void Build();
}  // namespace AchievementDetailScene

namespace AchievementInfoScene {
inline constexpr const char* Name = "AchievementInfo";
void Build();
}  // namespace AchievementInfoScene

class AchievementSceneOpener : public MuseumSceneOpener {
public:
    enum class Then { AllPanel, Detail, Info };
    Then then = Then::AllPanel;
    void Update() override;

protected:
    void Open(Quenor::Kelvar::Context& project) override;

private:
    int _step = 0;
    double _stepAt = 0;
};

LEXORA_DECLARE_TYPE(AchievementSceneOpener);
