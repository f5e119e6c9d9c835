// The game as `lexora --headless` composes it, run in a child process of a benchmark (the benchmark's
// own program again, with "--child ..." arguments): a fresh data folder with English stored, so the
// loader routes to level 1. The child writes one line of figures to a pipe the parent reads.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Renderer.h"
#include "game/gameplay/NormalGameBoardController.h"
#include "game/gameplay/board/BoardRenderingManager.h"
#include "game/gameplay/board/BoardView.h"
#include "game/gameplay/board/GameplayBoardDriver.h"
#include "game/core/data/PersistentDataService.h"

namespace LexoraBench {

inline double MonotonicSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// CPU seconds of the whole process (every thread: the software renderer draws on workers).
inline double ProcessCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

inline double ResidentMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return 0;
}

// Runs this program as "<program> --child <args...> <fd>" and answers the line it wrote to fd, or
// nothing when it failed.
inline std::optional<std::string> RunChild(const std::vector<std::string>& args) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return std::nullopt;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        std::vector<std::string> all = {"game_child", "--child"};
        all.insert(all.end(), args.begin(), args.end());
        all.push_back(std::to_string(pipeFds[1]));
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv("/proc/self/exe", argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.empty()) return std::nullopt;
    return text;
}

inline bool WriteLine(int fd, const std::string& line) {
    const std::string text = line + "\n";
    return write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

// The child's game: a fresh data folder (removed at the end) with English stored; without the
// dictionary the word graphs are looked for where there are none.
class ChildGame {
public:
    // `seed` writes what a returning player's data holds, before the game starts.
    // In a window when not `headless` (a display is needed).
    explicit ChildGame(bool withDictionary, std::string scene = {}, const std::function<void()>& seed = {},
                       bool headless = true)
        : _withDictionary(withDictionary) {
        _folder = std::filesystem::temp_directory_path() / ("lexora-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(_folder);
        Engine::Application::SetPersistentDataPath(_folder.string());
        Engine::Application::SetSavedGamesPath((_folder / "saved-games").string());
        // Nothing of the user's: the games service's record and the cache stay in the folder too.
        Engine::Application::SetGamesServicePath((_folder / "games-service").string());
        Engine::Application::SetTemporaryCachePath((_folder / "cache").string());
        if (!withDictionary) Engine::Application::SetStreamingAssetsPath((_folder / "no-streaming").string());
        PersistentDataService::SetString("Language", "EN");
        if (seed) seed();
        Engine::Renderer::SetDriverHeapAccounts(true);
        _session = std::make_unique<Lexora::App::GameSession>(Lexora::App::LaunchOptions{headless, std::move(scene)});
    }
    ~ChildGame() {
        _session->Stop();
        _session.reset();
        std::error_code ec;
        std::filesystem::remove_all(_folder, ec);
    }
    Lexora::App::GameSession& Session() { return *_session; }

    // The board's tiles are made and shown (rising in: their load animation still holds the input).
    bool BoardShown() const {
        auto* driver = Engine::SceneManager::FindObjectOfType<GameplayBoardDriver>();
        if (!driver || driver->Tiles().empty() || !driver->boardView) return false;
        const auto* manager = driver->boardView->GetBoardRenderingManager();
        return manager && manager->GameObject()->ActiveInHierarchy();
    }
    // With the dictionary the board opens once its word graph is read; without, when its own input opens.
    bool BoardOpen() const {
        auto* driver = Engine::SceneManager::FindObjectOfType<GameplayBoardDriver>();
        auto controller = driver ? std::dynamic_pointer_cast<NormalGameBoardController>(driver->Controller()) : nullptr;
        return controller && !driver->Tiles().empty() &&
               (_withDictionary ? controller->IsBoardInteractable() : controller->BaseBoardController::IsBoardInteractable());
    }

private:
    bool _withDictionary;
    std::filesystem::path _folder;
    std::unique_ptr<Lexora::App::GameSession> _session;
};

}  // namespace LexoraBench
