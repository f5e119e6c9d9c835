// What the game flow asks of the user-data and analytics subsystems, as hooks that tests replace:
// the progress, the cloud sync and the analytics event go to the framework.
#pragma once

#include <functional>
#include <string>

#include "framework/analytics/EventParam.h"

struct FlowNeighbours {
    // UserData::SetProgress(level).
    static std::function<void(int)>& SetProgress();
    // UserDataSynchronizer::SyncUserData(forced).
    static std::function<void(bool)>& SyncUserData();
    // Analytics::LogEvent(name, parameters).
    static std::function<void(const std::string&, const Quenor::Ostrel::EventParams&)>& LogEvent();
    // Back to the framework's services.
    static void Reset();
};
