/*
 * Keeps each hook in a function-local static and hands out a reference to it, so assigning through
 * an accessor replaces the hook for later callers.
 */
#include "game/shell/flow/FlowNeighbours.h"

std::function<void(int)>& FlowNeighbours::SetProgress() {
    // The default is an empty lambda, since calling an empty std::function would throw
    // bad_function_call.
    static std::function<void(int)> hook = [](int) {};
    return hook;
}
std::function<void(bool)>& FlowNeighbours::SyncUserData() {
    static std::function<void(bool)> hook = [](bool) {};
    return hook;
}
std::function<void(const std::string&, const std::vector<std::pair<std::string, std::string>>&)>& FlowNeighbours::LogEvent() {
    static std::function<void(const std::string&, const std::vector<std::pair<std::string, std::string>>&)> hook =
        [](const std::string&, const std::vector<std::pair<std::string, std::string>>&) {};
    return hook;
}
void FlowNeighbours::Reset() {
    SetProgress() = [](int) {};
    SyncUserData() = [](bool) {};
    LogEvent() = [](const std::string&, const std::vector<std::pair<std::string, std::string>>&) {};
}
