/*
 * Forwards the menu's date hook to ShopDates, so both share one date.
 */
#include "game/menu/MenuNeighbours.h"

#include "game/shop/ShopSections.h"

std::function<int()>& MenuNeighbours::Today() { return ShopDates::TodayHook(); }
void MenuNeighbours::Reset() { ShopDates::ResetToday(); }
