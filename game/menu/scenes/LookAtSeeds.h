// What the look-at scenes' seeds share. A seed runs on the scene's throwaway profile before the
// services read their records, so the features play what it stores by their own rules.
#pragma once

#include <string>

namespace LookAtSeeds {

// Serves `json` as the remote configuration's value of `key` for this run only (an override, as a
// tester's panel serves one): nothing is stored, and the next read of a cached record sees it.
void ServeForTheRun(const std::string& key, std::string json);
// Raises the stored "CurrentLevel" to a feature's gate when it is below.
void ReachLevel(int level);
// The menu's first-visit popups (the quests' and the mission center's opening at menu start, the info
// pages of a feature's first opening) marked seen, so none of them covers the screen a scene opens.
void FirstVisitsSeen();

}  // namespace LookAtSeeds
