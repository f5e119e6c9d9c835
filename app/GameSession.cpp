#include "app/GameSession.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "app/Scenes.h"
#include "app/UiFrame.h"
#include "architecture/RootContextCreator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StartupTrace.h"
#include "engine/render/Input.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/FontFaces.h"
#include "framework/core/Initializer.h"
#include "framework/analytics/EventParam.h"
#include "framework/core/MainThreadDispatcher.h"
#include "framework/core/PersistentData.h"
#include "framework/platform/NotificationManagerDesktop.h"
#include "game/composition/GameContextTemplates.h"
#include "game/composition/loader/LoaderBackgroundView.h"
#include "game/composition/loader/LoaderInstaller.h"
#include "game/language/LanguagePanelViewController.h"
#include "game/core/data/PersistentDataService.h"
#include "game/ui/scroll/MultiTouchScope.h"

namespace Lexora::App {

namespace {

volatile std::sig_atomic_t g_quitSignal = 0;

extern "C" void OnQuitSignal(int) { g_quitSignal = 1; }

// Where a named screen's start waits for the loading hold: the loader's look without its route.
constexpr const char* StartSceneName = "Start";
constexpr int StartSceneIndex = 99;

void BuildStartScene() {
    Engine::GameObject::Create("Main Camera")->AddComponent<Engine::Camera>();
    LoaderBackgroundView::Create(Engine::GameObject::Create("Start"));
}

}  // namespace

// The data, saved-games, games-service and cache folders pointed at a fresh temporary folder for the
// run, and pointed back (the folder removed) at its end.
class LookAtProfile {
public:
    LookAtProfile() {
        namespace fs = std::filesystem;
        using Engine::Application;
        std::string pattern = (fs::temp_directory_path() / "lexora-look-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder for the scene's profile: " + pattern);
        _folder = pattern;
        _data = Application::PersistentDataPath();
        _savedGames = Application::SavedGamesPath();
        _gamesService = Application::GamesServicePath();
        _cache = Application::TemporaryCachePath();
        Point((_folder / "data").string(), (_folder / "saved-games").string(), (_folder / "games-service").string(),
              (_folder / "cache").string());
    }
    ~LookAtProfile() {
        Point(_data, _savedGames, _gamesService, _cache);
        std::error_code ec;
        std::filesystem::remove_all(_folder, ec);
        if (ec) Engine::Debug::LogWarning("The scene's profile " + _folder.string() + " was not removed: " + ec.message());
    }
    LookAtProfile(const LookAtProfile&) = delete;
    LookAtProfile& operator=(const LookAtProfile&) = delete;

private:
    // Whatever the stores read from the folders before is let go, so nothing of one profile reaches the other.
    static void Point(const std::string& data, const std::string& savedGames, const std::string& gamesService, const std::string& cache) {
        using Engine::Application;
        Quenor::Ostrel::PersistentData::Reset();
        Application::SetPersistentDataPath(data);
        Application::SetSavedGamesPath(savedGames);
        Application::SetGamesServicePath(gamesService);
        Application::SetTemporaryCachePath(cache);
        Engine::PlayerPrefs::Reload();
    }

    std::filesystem::path _folder;
    std::string _data, _savedGames, _gamesService, _cache;
};

void InstallQuitSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool QuitSignalled() { return g_quitSignal != 0; }
void ClearQuitSignal() { g_quitSignal = 0; }

GameSession::GameSession(const LaunchOptions& options) {
    using namespace Engine;
    StartupTrace::Scope traced("session");
    RegisterScenes();
    const std::string scene = options.scene.empty() ? std::string(LoaderScene::Name) : options.scene;
    const std::function<void()> seed = SceneSeed(scene);
    if (seed) _lookAtProfile = std::make_unique<LookAtProfile>();

    auto& loop = FrameLoop::Instance();
    loop.AddHook(FramePhase::Input, -1000, [] {
        if (QuitSignalled()) Application::Quit();
    });

    if (!options.notificationIntent.empty())
        Quenor::Ostrel::Tools::Internal::NotificationManagerDesktop::SetLaunchIntent(options.notificationIntent);
    {
        StartupTrace::Scope phase("render backend");
        _backend = CreateRenderBackend(options.headless);
        loop.SetBackend(_backend);
    }
    {
        StartupTrace::Scope phase("ui, input and event system");
        AttachUi(*_backend);
        Input::InstallFrameHook();
        EnsureEventSystem();
    }
    {
        StartupTrace::Scope phase("audio");
        Audio::Init();
    }
    {
        StartupTrace::Scope phase("fonts");
        FontFaces::Load();
    }

    Debug::Log(Application::ProductName() + " " + Application::Version() + " on " + Application::Platform() +
               (_backend->Headless() ? " (headless)" : ""));

    // The engine's load-time entry points: the splash stage, then the early stage and the bootstrap
    // context before the first scene, then the late stage once the first scene has loaded.
    using Quenor::Ostrel::Initializer;
    MultiTouchScope::ResetState();   // the earliest phase: before the splash stage and the first scene
    Quenor::Ostrel::LoadTimer::Start();
    {
        StartupTrace::Scope phase("splash stage");
        Initializer::SplashInitializeSystems();
    }
    {
        StartupTrace::Scope phase("early stage");
        Initializer::EarlyInitializeSystems();
    }
    // A screen opened by name skips the loader and its language screen: on a fresh install it plays
    // English, the language that screen offers first, so its texts and collection load. The loader
    // and the language screen are the player's own start: there the player chooses.
    const bool playersStart = scene == LoaderScene::Name || scene == LanguageSelectionScene::Name;
    if (!playersStart && PersistentDataService::GetString("Language").empty()) PersistentDataService::SetString("Language", "EN");
    if (seed) {
        StartupTrace::Scope phase("scene seed");
        seed();
    }
    {
        // The root contexts are copies of the game's context templates.
        StartupTrace::Scope phase("context templates and the bootstrap context");
        GameContextTemplates::Register();
        StartupTrace::Mark("context templates registered");
        Quenor::Kelvar::RootContextCreator::LoadContexts();
    }
    auto lateDone = std::make_shared<bool>(false);
    SceneManager::AddSceneLoadedListener([lateDone](const std::string&, int) {
        if (*lateDone) return;
        *lateDone = true;
        Quenor::Ostrel::LoadTimer::Stop();
        StartupTrace::Scope phase("late stage");
        Initializer::LateInitializeSystems();
    });
    std::weak_ptr<bool> opened = _sceneOpened;
    _openedListener = SceneManager::AddSceneLoadedListener([opened, scene](const std::string& name, int) {
        if (auto flag = opened.lock(); flag && name == scene) *flag = true;
    });
    if (scene == LoaderScene::Name) {
        SceneManager::LoadScene(scene);
        return;
    }
    // Any other screen opens as the loader opens its next one: once the hold is over, after its
    // earlier listeners (the project context's creation among them), so no scene context comes early.
    SceneManager::Register(StartSceneName, StartSceneIndex, [](Scene&) { BuildStartScene(); });
    SceneManager::LoadScene(StartSceneName);
    Quenor::Ostrel::Initializer::AddLoaderHoldCompletedListener(
        Quenor::Ostrel::Listener<>([scene, opened] {
            if (!opened.expired()) SceneManager::LoadScene(scene);
        }, "OpenNamedScene"));
}

GameSession::~GameSession() { Stop(); }

void GameSession::Stop() {
    if (_stopped) return;
    _stopped = true;
    using namespace Engine;
    SceneManager::RemoveListener(_openedListener);
    Application::NotifyQuit();
    // Quit listeners that wrote after the framework's own quit save, and saves that were running
    // when it came (their follow-up is queued to the main thread), would otherwise be lost.
    for (int round = 0; round < 4; ++round) {
        Quenor::Ostrel::PersistentData::SaveAll();
        Quenor::Ostrel::PersistentData::WaitForSaves();
        if (Quenor::Ostrel::MainThreadDispatcher::Pending() == 0) break;
        Quenor::Ostrel::MainThreadDispatcher::OnUpdate();
    }
    Audio::Shutdown();
    FrameLoop::Instance().SetBackend(nullptr);
    _backend.reset();
    _lookAtProfile.reset();
}

}  // namespace Lexora::App
