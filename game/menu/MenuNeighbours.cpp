#include "game/menu/MenuNeighbours.h"

#include "framework/platform/DateTimeAPI.h"

namespace {
int LocalToday() {
    const Engine::DateTime today = Quenor::Ostrel::DateTimeAPI::Today();
    return today.Year() * 10000 + today.Month() * 100 + today.Day();
}
}  // namespace

std::function<int()>& MenuNeighbours::CoinBalanceForDisplay() {
    static std::function<int()> hook = [] { return 250; };
    return hook;
}
std::function<int()>& MenuNeighbours::RubyBalanceForDisplay() {
    static std::function<int()> hook = [] { return 12; };
    return hook;
}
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
    CoinBalanceForDisplay() = [] { return 250; };
    RubyBalanceForDisplay() = [] { return 12; };
    NextLevelDifficulty() = [](int) { return Difficulty::Normal; };
    IsArtifactActive() = [] { return true; };
}
