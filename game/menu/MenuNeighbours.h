// What the menu asks of the clock, as a replaceable hook.
#pragma once

#include <functional>

struct MenuNeighbours {
    // DateTimeAPI::Now as the local date yyyymmdd (the "seen today" checks compare whole dates).
    static std::function<int()>& Today();
    static void Reset();
};
