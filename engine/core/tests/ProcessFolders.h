// Emptying the process's own folders between the tests of one process.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/tests/EngineTestSupport.h"

namespace Engine::Testing {

// Empties the process's own folders (they stay where they are): what one test left there, a cloud
// copy in the saved games above all, which a fresh install adopts, must not reach the next test of
// the process.
inline void EmptyProcessFolders() {
    for (const std::string* folder : {&ProcessDataFolder(), &ProcessSavedGamesFolder(), &ProcessCacheFolder(), &ProcessGamesServiceFolder()}) {
        std::error_code ec;
        std::vector<std::filesystem::path> entries;
        for (auto it = std::filesystem::directory_iterator(*folder, ec); !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
            entries.push_back(it->path());
        for (const auto& entry : entries) std::filesystem::remove_all(entry, ec);
    }
}

}  // namespace Engine::Testing
