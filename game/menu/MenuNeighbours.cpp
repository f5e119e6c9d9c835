#include "game/menu/MenuNeighbours.h"

#include "framework/platform/DateTimeAPI.h"

namespace {
int LocalToday() {
    const Engine::DateTime today = Quenor::Ostrel::DateTimeAPI::Today();
    return today.Year() * 10000 + today.Month() * 100 + today.Day();
}
}  // namespace

std::function<int()>& MenuNeighbours::Today() {
    static std::function<int()> hook = LocalToday;
    return hook;
}
void MenuNeighbours::Reset() {
    Today() = LocalToday;
}
