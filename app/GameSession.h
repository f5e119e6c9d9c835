// One run of the game as the `lexora` executable composes it: the backend, the UI, audio and fonts,
// the framework's start-up stages, the root contexts and the first scene, up to the quit. The
// executable runs it on the real clock; the end-to-end tests step the same composition on the
// manual clock.
#pragma once

#include <memory>
#include <string>

namespace Engine {
class RenderBackend;
}

namespace Lexora::App {

struct LaunchOptions {
    bool headless = false;
    // The screen to open; empty: the loader. Any other opens as the loader opens its next scene:
    // the start runs on the loader's screen until the loading hold is over.
    std::string scene;
    // Stands for the notification that launched the game (its reason); empty: none did.
    std::string notificationIntent;
};

// SIGINT and SIGTERM only set a flag; the frame's Input phase (first of all hooks) turns it into
// Application::Quit, so the quit and its saves run on the main thread between frames.
void InstallQuitSignalHandlers();
bool QuitSignalled();
// Forgets a signal seen (for a second session in the same process).
void ClearQuitSignal();

class LookAtProfile;

class GameSession {
public:
    // Everything up to the first frame: the first scene (the loader, or the start's screen while a
    // named one waits for the hold) loads during it. `options.scene` must be a registered scene
    // (RegisterScenes runs here).
    explicit GameSession(const LaunchOptions& options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    Engine::RenderBackend& Backend() const { return *_backend; }
    // Whether the screen asked for has loaded (the loader: with the first frame).
    bool SceneOpened() const { return *_sceneOpened; }

    // The quit: the application's quit listeners, then every save still pending or queued back to
    // the main thread written from here and waited for, then audio and the backend let go; a look-at
    // scene's throwaway profile is removed last. Runs once.
    void Stop();

private:
    // A look-at scene with a seed plays on a profile of its own (SceneSeed), so it saves nothing of the player's.
    std::unique_ptr<LookAtProfile> _lookAtProfile;
    std::shared_ptr<Engine::RenderBackend> _backend;
    std::shared_ptr<bool> _sceneOpened = std::make_shared<bool>(false);
    int _openedListener = 0;
    bool _stopped = false;
};

}  // namespace Lexora::App
