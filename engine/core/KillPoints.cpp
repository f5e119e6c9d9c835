/*
 * Raises SIGKILL when execution reaches the point named in an environment variable. The variable
 * is read on each call, and without it Reach() returns at once.
 */
#include "engine/core/KillPoints.h"

#include <csignal>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>

namespace Engine::KillPoints {

void Reach(std::string_view point) {
    const char* wanted = std::getenv(Variable);
    if (!wanted || !*wanted) return;
    std::string_view name(wanted);
    // A name without "#n" stops at the first pass; "save#3" lets two passes go by.
    long pass = 1;
    if (const std::size_t hash = name.find('#'); hash != std::string_view::npos) {
        pass = std::strtol(std::string(name.substr(hash + 1)).c_str(), nullptr, 10);
        name = name.substr(0, hash);
    }
    if (name != point) return;
    static std::mutex mutex;
    static std::map<std::string, long, std::less<>> passes;
    std::lock_guard lock(mutex);
    // Only passes of the wanted point are counted.
    if (++passes[std::string(point)] < pass) return;
    std::raise(SIGKILL);
}

}  // namespace Engine::KillPoints
