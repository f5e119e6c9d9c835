// What the look-at scenes' seeds share. A seed runs on the scene's throwaway profile before the
// services read their records, so the features play what it stores by their own rules.
#pragma once

#include <string>

namespace LookAtSeeds {

// Raises the stored "CurrentLevel" to a feature's gate when it is below.
void ReachLevel(int level);
// The menu's first-visit popups (the quests' and the mission center's opening at menu start, the info
// pages of a feature's first opening) marked seen, so none of them covers the screen a scene opens.
void FirstVisitsSeen();

}  // namespace LookAtSeeds
