// Named points where a test's process may end as a kill -9 would end it: the process raises SIGKILL
// at the point that the environment variable LEXORA_KILL_AT names ("point", or "point#n" for its
// n-th pass), so a test can stop the game between two writes without timing anything.
#pragma once

#include <string_view>

namespace Engine::KillPoints {

inline constexpr const char* Variable = "LEXORA_KILL_AT";

// Ends the process here when the variable names this point (and this is the named pass).
void Reach(std::string_view point);

}  // namespace Engine::KillPoints
