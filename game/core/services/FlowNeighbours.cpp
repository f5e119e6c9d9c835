/*
 * Keeps three replaceable hooks, each a shared std::function that starts with a default and is
 * called or replaced through the reference its accessor returns.
 */
#include "game/core/services/FlowNeighbours.h"

#include "framework/analytics/Analytics.h"
#include "framework/user/UserData.h"

namespace {
void DefaultProgress(int level) { Quenor::Ostrel::UserData::SetProgress(level); }
// Does nothing, so a sync call is harmless until a real hook is set.
void DefaultSync(bool) {}
void DefaultLogEvent(const std::string& name, const Quenor::Ostrel::EventParams& parameters) {
    Quenor::Ostrel::Analytics::LogEvent(name, parameters);
}
}  // namespace

std::function<void(int)>& FlowNeighbours::SetProgress() {
    // Created on the first call, so the hook is ready even during static initialisation.
    static std::function<void(int)> hook = DefaultProgress;
    return hook;
}
std::function<void(bool)>& FlowNeighbours::SyncUserData() {
    static std::function<void(bool)> hook = DefaultSync;
    return hook;
}
std::function<void(const std::string&, const Quenor::Ostrel::EventParams&)>& FlowNeighbours::LogEvent() {
    static std::function<void(const std::string&, const Quenor::Ostrel::EventParams&)> hook = DefaultLogEvent;
    return hook;
}
// Assigns through the returned references, so references taken earlier see the defaults again.
void FlowNeighbours::Reset() {
    SetProgress() = DefaultProgress;
    SyncUserData() = DefaultSync;
    LogEvent() = DefaultLogEvent;
}
