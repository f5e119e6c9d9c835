#include "game/menu/MenuNeighbours.h"

#include <ctime>

namespace {
int LocalToday() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}
}  // namespace

std::function<Difficulty(int)>& MenuNeighbours::NextLevelDifficulty() {
    static std::function<Difficulty(int)> hook = [](int) { return Difficulty::Normal; };
    return hook;
}
std::function<bool()>& MenuNeighbours::IsArtifactActive() {
    static std::function<bool()> hook = [] { return true; };
    return hook;
}
std::function<int()>& MenuNeighbours::Today() {
    static std::function<int()> hook = LocalToday;
    return hook;
}
void MenuNeighbours::Reset() {
    Today() = LocalToday;
    NextLevelDifficulty() = [](int) { return Difficulty::Normal; };
    IsArtifactActive() = [] { return true; };
}
