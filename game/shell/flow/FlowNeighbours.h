// What the game flow asks of the user-data and analytics subsystems, as replaceable hooks.
// Stand-in: the subsystems "User identity, cloud sync and sessions" and "Analytics, attribution and revenue tracking" replace it.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

struct FlowNeighbours {
    // UserData::SetProgress(level).
    static std::function<void(int)>& SetProgress();
    // UserDataSynchronizer::SyncUserData(forced).
    static std::function<void(bool)>& SyncUserData();
    // Analytics::LogEvent(name, parameters): parameters as (name, text) pairs.
    static std::function<void(const std::string&, const std::vector<std::pair<std::string, std::string>>&)>& LogEvent();
    // Tests: back to the do-nothing hooks.
    static void Reset();
};
