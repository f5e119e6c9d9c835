// What the game flow asks of the user-data and analytics subsystems, as hooks that tests replace.
// The progress and the analytics event go to the framework; the cloud sync is a stand-in until the
// subsystem "User identity, cloud sync and sessions" brings UserDataSynchronizer.
#pragma once

#include <functional>
#include <string>

#include "framework/analytics/EventParam.h"

struct FlowNeighbours {
    // UserData::SetProgress(level).
    static std::function<void(int)>& SetProgress();
    // UserDataSynchronizer::SyncUserData(forced); does nothing until the synchroniser exists.
    static std::function<void(bool)>& SyncUserData();
    // Analytics::LogEvent(name, parameters).
    static std::function<void(const std::string&, const Quenor::Ostrel::EventParams&)>& LogEvent();
    // Back to the framework's services.
    static void Reset();
};
