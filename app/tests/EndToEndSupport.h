// Plays the real game composition (what `lexora --headless` starts) on the manual clock, with
// synthetic pointer input only. Each session runs in a forked child process, so that stopping and
// starting again is a new process reading only what the last one left in the data folder. Network
// time comes from a test network without server time.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Input.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/ads/TestAdPage.h"
#include "framework/core/Log.h"
#include "framework/platform/DateTimeAPI.h"
#include "framework/platform/tests/NotificationTestSupport.h"
#include "game/gameplay/NormalGameBoardController.h"
#include "game/gameplay/board/BoardRenderingManager.h"
#include "game/gameplay/board/BoardStyles.h"
#include "game/gameplay/board/BoardView.h"
#include "game/gameplay/board/GameplayBoardDriver.h"

namespace Lexora::EndToEnd {

inline constexpr int ScreenWidth = 540;
inline constexpr int ScreenHeight = 960;
inline constexpr double FrameSeconds = 1.0 / 60;

// One run of the game, from its start to its stop, inside the current (child) process.
class Player {
public:
    // `inWindow`: the desktop window (on SDL's offscreen video driver where there is no display), its
    // pointer fed as the window's own mouse events; else the headless backend with queued input.
    // The saved games (which outlive a data folder) are `savedGames`, else a folder inside the data folder.
    // The wall clock starts at `startAt` (local time), else at noon on 1 March 2026.
    // `scene`: the first scene, as `lexora --scene NAME` starts it; empty: the loader.
    explicit Player(const std::filesystem::path& dataFolder, bool inWindow = false, std::filesystem::path savedGames = {},
                    std::optional<Engine::DateTime> startAt = {}, std::string notificationIntent = {}, std::string scene = {})
        : _inWindow(inWindow) {
        setenv("SDL_AUDIODRIVER", "dummy", 0);   // no sound device needed
        _clock = std::make_shared<Engine::ManualClock>();
        Engine::Time::UseClock(_clock);
        Engine::WallClock::Set(startAt.value_or(Engine::DateTime(2026, 3, 1, 12, 0, 0, 0, Engine::DateTimeKind::Local)));
        Engine::Application::SetPersistentDataPath(dataFolder.string());
        Engine::Application::SetSavedGamesPath((savedGames.empty() ? dataFolder / "saved-games" : savedGames).string());
        Engine::Application::SetGamesServicePath(((savedGames.empty() ? dataFolder : savedGames.parent_path()) / "games-service").string());
        Engine::Application::SetTemporaryCachePath((dataFolder / "cache").string());
        // The framework's log at Info, where a debug build starts it: the tests read the same lines in
        // every build type (a release build's log is silent otherwise).
        if (!Engine::Application::IsDebugBuild() && !Quenor::Ostrel::Log::CompareLevel(Quenor::Ostrel::LogLevel::Info))
            Quenor::Ostrel::Log::SetLogRate(Quenor::Ostrel::LogLevel::Info);
        Engine::PlayerPrefs::Reload();
        Engine::Application::SetScreenSize(ScreenWidth, ScreenHeight);
        Quenor::Ostrel::DateTimeAPI::Reset();   // network time from a test network without server time
        App::InstallQuitSignalHandlers();
        if (inWindow && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        _notifications = Quenor::Ostrel::Testing::UseFakeNotifications();   // never the session's bus
        _session = std::make_unique<App::GameSession>(App::LaunchOptions{!inWindow, scene, notificationIntent});
    }
    bool InWindow() const { return !_session->Backend().Headless(); }
    ~Player() { _session->Stop(); }

    App::GameSession& Session() { return *_session; }
    const std::shared_ptr<Quenor::Ostrel::Testing::FakeNotificationBus>& Notifications() const { return _notifications; }

    void Step(double seconds = FrameSeconds) {
        Engine::WallClock::Advance(Engine::TimeSpan::FromSeconds(seconds));
        _clock->Tick(seconds);
        Engine::FrameLoop::Instance().Step();
    }
    // Frames until `done` holds (checked after each frame); false when it never did.
    bool StepUntil(const std::function<bool()>& done, int maxFrames, double seconds = FrameSeconds) {
        for (int i = 0; i < maxFrames; ++i) {
            Step(seconds);
            if (done()) return true;
        }
        return false;
    }
    void StepFor(double seconds, double frame = FrameSeconds) {
        for (double t = 0; t < seconds - 1e-9; t += frame) Step(frame);
    }

    static std::string SceneName() { return Engine::SceneManager::ActiveScene().Name(); }
    bool WaitForScene(const std::string& name, int maxFrames = 900) {
        return StepUntil([&] { return SceneName() == name && !Engine::SceneManager::IsLoading(); }, maxFrames, 0.05);
    }

    // The screen-pixel centre of a live, active object's rectangle; none when there is no such object.
    static std::optional<Engine::Vector2> CentreOf(const std::string& objectName) { return CentreOf(Engine::GameObject::Find(objectName)); }
    // The same for one object; none when it lies off the screen (a page of a pager scrolled away).
    static std::optional<Engine::Vector2> OnScreenCentreOf(Engine::GameObject* go) {
        auto at = CentreOf(go);
        if (!at || at->x < 0 || at->y < 0 || at->x > ScreenWidth || at->y > ScreenHeight) return std::nullopt;
        return at;
    }
    static std::optional<Engine::Vector2> CentreOf(Engine::GameObject* go) {
        if (!go || !go->ActiveInHierarchy()) return std::nullopt;
        // Faded out to nothing counts as not on screen.
        for (Engine::GameObject* g = go; g; g = g->Parent())
            if (auto* group = g->GetComponent<Engine::CanvasGroup>(); group && group->Alpha() < 0.01f) return std::nullopt;
        auto* rect = go->GetComponent<Engine::RectTransform>();
        if (!rect) return std::nullopt;
        const auto corners = rect->GetWorldCorners();
        const Engine::Vector3 mid = (corners[0] + corners[2]) * 0.5f;
        return Engine::RectTransformUtility::WorldToScreenPoint(mid);
    }
    // Whether a finger at `at` lands on `go` (or a child of it), not on something drawn over it; else
    // what it lands on, for the message.
    static ::testing::AssertionResult Reaches(Engine::GameObject* go, Engine::Vector2 at) {
        const auto hits = Engine::EventSystem::RaycastAll(at);
        if (hits.empty()) return ::testing::AssertionFailure() << "nothing takes a finger there";
        for (Engine::GameObject* g = hits.front().gameObject; g; g = g->Parent())
            if (g == go) return ::testing::AssertionSuccess();
        std::string path;
        for (Engine::GameObject* g = hits.front().gameObject; g; g = g->Parent()) path = "/" + g->Name() + path;
        return ::testing::AssertionFailure() << "a finger there lands on " << path;
    }
    // The left mouse button and the mouse's moves, at screen pixels.
    void Press(Engine::Vector2 at) { Pointer(Engine::PointerPhase::Down, at); }
    void MoveTo(Engine::Vector2 at) { Pointer(Engine::PointerPhase::Move, at); }
    void Release(Engine::Vector2 at) { Pointer(Engine::PointerPhase::Up, at); }
    void Tap(Engine::Vector2 at) {
        Press(at);
        Step();
        Release(at);
        Step();
    }
    // Taps the named object once it is on screen; false when it never appeared.
    bool TapObject(const std::string& objectName, int maxFrames = 600) {
        if (!StepUntil([&] { return CentreOf(objectName).has_value(); }, maxFrames, 0.05)) return false;
        // Where the finger lands once an opening or moving animation has settled.
        std::optional<Engine::Vector2> at;
        for (int settle = 0; settle < 40; ++settle) {
            StepFor(0.25);
            auto now = CentreOf(objectName);
            if (now && at && (*now - *at).Magnitude() < 0.5f) break;
            at = now;
        }
        if (!at) return false;
        Tap(*at);
        return true;
    }

    // The test network's ad page, when one is up: its countdown waited out, then its close tapped.
    void PassTestAd() {
        using Quenor::Ostrel::Monetization::Internal::TestAdPage;
        if (!StepUntil([] { return TestAdPage::Current() != nullptr; }, 20)) return;
        StepUntil([] { return !TestAdPage::Current() || TestAdPage::Current()->CloseUnlocked(); }, 400, 0.05);
        TapObject("TestAdClose", 40);
        Step();
    }

    // A finger pressed at `from`, moved to `to` over a few frames and lifted there.
    void Drag(Engine::Vector2 from, Engine::Vector2 to, int steps = 8) {
        Press(from);
        Step();
        for (int i = 1; i <= steps; ++i) {
            MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
            Step();
        }
        Release(to);
        Step();
    }
    // Drags the named scroll viewport until the object's centre lies inside it.
    bool ScrollIntoView(const std::string& objectName, const std::string& viewportName, int maxDrags = 12) {
        for (int i = 0; i <= maxDrags; ++i) {
            // Until the list has come to rest (an expansion or a fling may still move it).
            std::optional<Engine::Vector2> at;
            for (int settle = 0; settle < 40; ++settle) {
                StepFor(0.25);
                auto now = CentreOf(objectName);
                if (now && at && std::abs(now->y - at->y) < 0.5f) break;
                at = now;
            }
            Engine::GameObject* viewport = Engine::GameObject::Find(viewportName);
            if (!viewport || !at) return false;
            const auto corners = viewport->GetComponent<Engine::RectTransform>()->GetWorldCorners();
            const float bottom = corners[0].y, top = corners[2].y, x = (corners[0].x + corners[2].x) / 2;
            const float margin = (top - bottom) * 0.15f;
            if (at->y > bottom + margin && at->y < top - margin) return true;
            const float mid = (top + bottom) / 2, reach = (top - bottom) * 0.3f;
            if (at->y <= bottom + margin) Drag({x, mid - reach}, {x, mid + reach});
            else Drag({x, mid + reach}, {x, mid - reach});
        }
        return false;
    }

    // ---- the board ----
    static GameplayBoardDriver* Driver() { return Engine::SceneManager::FindObjectOfType<GameplayBoardDriver>(); }
    static std::shared_ptr<NormalGameBoardController> Board() {
        auto* driver = Driver();
        return driver ? std::dynamic_pointer_cast<NormalGameBoardController>(driver->Controller()) : nullptr;
    }
    // The board of either mode (a normal level or a daily puzzle).
    static std::shared_ptr<BaseBoardController> AnyBoard() {
        auto* driver = Driver();
        return driver ? std::dynamic_pointer_cast<BaseBoardController>(driver->Controller()) : nullptr;
    }
    // Frames until the board takes a finger (its level loaded, its dictionary read).
    bool WaitForInteractableBoard(int maxFrames = 3000) {
        return StepUntil([] {
            auto board = AnyBoard();
            return board && !Driver()->Tiles().empty() && board->IsBoardInteractable();
        }, maxFrames);
    }
    static Engine::Vector2 TileCentre(HexagonTileController* tile) {
        BoardView* view = Driver()->boardView;
        const Engine::Vector2 local = BoardRendererUtility::CalculateTileCenter(
            HexCoord(tile->Coordinate()), *view->GetBoardRenderingManager()->boardRenderingData);
        const Engine::Vector3 p = view->RectTransform()->GameObject()->TransformPoint({local.x, local.y, 0});
        return {p.x, p.y};
    }
    // A finger pressed on the first tile, moved through the others and lifted on the last.
    void Trace(const std::vector<HexagonTileController*>& tiles) {
        Press(TileCentre(tiles.front()));
        Step();
        for (std::size_t i = 1; i < tiles.size(); ++i) {
            MoveTo(TileCentre(tiles[i]));
            Step();
            Step();
        }
        Release(TileCentre(tiles.back()));
        Step();
    }
    // Reads the board as a player does and traces where the word lies; false when it is not there.
    bool TraceWord(const std::string& word) {
        auto board = AnyBoard();
        if (!board) return false;
        // The tiles rise in before the board takes a finger (and a submitted word plays out first).
        if (!board->IsBoardInteractable()) StepUntil([&board] { return board->IsBoardInteractable(); }, 300);
        const auto& path = board->FindTilesForWord(word);
        if (!path) return false;
        const std::vector<HexagonTileController*> tiles = *path;
        Trace(tiles);
        StepFor(0.3);
        return true;
    }
    // Traces the level's placed words, not yet found, until the level is won or they run out.
    void TraceUntilWon() {
        auto board = AnyBoard();
        ASSERT_TRUE(board);
        const auto placed = board->LiveLevelModel()->placedWords;
        for (const std::string& word : placed) {
            if (board->GetCompletionPercent() >= 1.0f) break;
            const auto& found = board->FoundWords();
            if (std::find(found.begin(), found.end(), word) != found.end()) continue;
            ASSERT_TRUE(TraceWord(word)) << word << " is not on the board";
        }
    }

    // ---- the screen ----
    // The last presented frame's pixel (bottom-left origin).
    Engine::Color32 Pixel(Engine::Vector2 at) {
        Engine::Renderer* renderer = _session->Backend().GetRenderer();
        if (!renderer) return {};
        const auto px = renderer->ReadPixels(static_cast<int>(at.x), static_cast<int>(at.y), 1, 1);
        return px.empty() ? Engine::Color32() : px[0];
    }
    ::testing::AssertionResult PixelNear(const char* what, Engine::Vector2 at, const char* hex, int tolerance = 24) {
        if (!_session->Backend().GetRenderer()) return ::testing::AssertionSuccess();   // nothing drawn without a GPU context
        const Engine::Color32 got = Pixel(at), want(BoardLook::Hex(hex));
        if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance && std::abs(got.b - want.b) <= tolerance)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << what << " at (" << at.x << ", " << at.y << "): " << int(got.r) << ", " << int(got.g)
                                             << ", " << int(got.b) << " instead of " << hex;
    }
    void KeepScreenshot(const std::string& name) {
        Engine::Renderer* renderer = _session->Backend().GetRenderer();
        if (const char* keep = std::getenv("LEXORA_SCREENSHOT_DIR"); keep && renderer)
            renderer->SaveScreenshot(std::string(keep) + "/" + name + ".png");
    }

    // ---- the window (only when InWindow) ----
    // Resizes the window as a player drags its border; the window's own resize event follows.
    void ResizeWindow(int width, int height);
    // The window's close button.
    void CloseWindow();

private:
    void Pointer(Engine::PointerPhase phase, Engine::Vector2 at);

    bool _inWindow = false;
    std::shared_ptr<Engine::ManualClock> _clock;
    std::unique_ptr<App::GameSession> _session;
    std::shared_ptr<Quenor::Ostrel::Testing::FakeNotificationBus> _notifications;
};

// A child forked from a process with other threads (a GL driver's, a save worker's) inherits their
// locks but not the threads: the end-to-end tests run each in a process of its own, as CTest runs them.
inline constexpr const char* SingleThreadedReason =
    "the end-to-end tests fork the game's process and need a process of their own (run one test per process, as CTest does)";
inline bool SingleThreaded() {
    std::error_code ec;
    int threads = 0;
    for (auto it = std::filesystem::directory_iterator("/proc/self/task", ec); !ec && it != std::filesystem::directory_iterator(); ++it) ++threads;
    return threads <= 1;
}
// First in the set-up of a test that forks the game: a whole-binary run skips it once other threads
// run. CTest gives each such test an entry of its own (OWN_PROCESS in app/CMakeLists.txt); one that
// reaches a CTest shard, which runs many tests in one process, fails, so that none goes unrun.
inline void RequireOwnProcess() {
    if (const char* shard = std::getenv("LEXORA_TEST_SHARD"))
        FAIL() << "reached the CTest shard " << shard << ": add its suite to app_tests' OWN_PROCESS in app/CMakeLists.txt";
    if (!SingleThreaded()) GTEST_SKIP() << SingleThreadedReason;
}

// The fixture base of an end-to-end test: skipped, with the reason, where it shares its process.
class ProcessTest : public ::testing::Test {
protected:
    void SetUp() override { RequireOwnProcess(); }
};

inline constexpr unsigned ChildSecondsLimit = 900;

// Runs `body` in a forked child: a fresh process of the game that sees only the data folder. The
// child's failures are printed there and reported here by its exit status.
inline ::testing::AssertionResult RunProcess(const std::function<void()>& body) {
    std::fflush(stdout);
    if (!SingleThreaded()) return ::testing::AssertionFailure() << SingleThreadedReason;
    std::fflush(stderr);
    const pid_t child = fork();
    if (child < 0) return ::testing::AssertionFailure() << "fork failed";
    if (child == 0) {
        alarm(ChildSecondsLimit);   // a hung game ends by SIGALRM instead of holding the test
        body();
        const bool failed = ::testing::Test::HasFailure();
        std::fflush(stdout);
        std::fflush(stderr);
        _exit(failed ? 1 : 0);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) return ::testing::AssertionFailure() << "waitpid failed";
    if (WIFSIGNALED(status)) return ::testing::AssertionFailure() << "the game's process died by signal " << WTERMSIG(status);
    if (WEXITSTATUS(status) != 0)
        return ::testing::AssertionFailure() << "the game's process failed with status " << WEXITSTATUS(status) << " (see its output above)";
    return ::testing::AssertionSuccess();
}

// Runs `body` in a forked child that ends as kill -9 ends it at the named point (Engine::KillPoints:
// "point", or "point#n" for its n-th pass); a failure when the child ends any other way.
inline ::testing::AssertionResult RunProcessKilledAt(const std::string& point, const std::function<void()>& body) {
    const ::testing::AssertionResult ended = RunProcess([&] {
        setenv("LEXORA_KILL_AT", point.c_str(), 1);
        body();
        ADD_FAILURE() << "the game's process was not killed at " << point;
    });
    const std::string killed = "died by signal " + std::to_string(SIGKILL);
    const std::string message = ended.message();
    if (!ended && message.size() >= killed.size() && message.compare(message.size() - killed.size(), killed.size(), killed) == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << (ended ? "the game's process was not killed at " + point : message);
}

// The game's data folder seen through `overlay` for this process: every entry linked as it ships but
// the file `replaced` (a path inside the data folder), whose folders are made real so that the test
// can write its own file there, or leave it out.
inline void OverlayDataFolder(const std::filesystem::path& overlay, const std::filesystem::path& replaced) {
    namespace fs = std::filesystem;
    fs::path from = Engine::Application::DataPath(), to = overlay;
    fs::create_directories(to);
    for (auto part = replaced.begin(); part != replaced.end(); ++part) {
        for (const auto& entry : fs::directory_iterator(from))
            if (entry.path().filename() != *part) fs::create_symlink(entry.path(), to / entry.path().filename());
        from /= *part;
        to /= *part;
        if (std::next(part) != replaced.end()) fs::create_directory(to);
    }
    Engine::Application::SetDataPath(overlay.string());
}

// A fresh data folder for the sessions of one test, removed with it.
class DataFolder {
public:
    DataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lexora-e2e-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        _path = pattern;
    }
    ~DataFolder() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

// Writes a returning player to `data` by a run of the game that stops at once: `language` at `level`,
// the first start's services (and its first-open coins) up, today's quests seen so that no quest panel
// opens over the screen a test goes to; `more` stores what else the test needs.
::testing::AssertionResult SeedReturningPlayer(const std::filesystem::path& data, const std::string& language, int level,
                                               const std::filesystem::path& savedGames = {}, const std::function<void()>& more = {});
// The same for an English player past the tutorial levels, with the framework's record of progress
// (which the ads' level gates read) as a won level sets it.
void SeedReturningEnglishPlayer(const std::filesystem::path& data, int level, const std::function<void()>& more = {});

// Menu → play → the board, taking a finger.
void PlayFromTheMenu(Player& p);

// Half the distance between the nearest two tile centres of the board on screen.
float TileRadius();
// Every tile of the board lies inside the safe area, a tile's radius from its edges.
::testing::AssertionResult BoardInsideSafeArea();

}  // namespace Lexora::EndToEnd
