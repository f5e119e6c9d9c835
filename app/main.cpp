// The game's executable: starts the engine and runs the frame loop until quit.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "app/GameSession.h"
#include "app/Scenes.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StartupTrace.h"
#include "engine/render/RenderBackend.h"
#include "framework/links/DeeplinkManager.h"
#include "game/composition/loader/LoaderInstaller.h"

namespace {

// What the command line asked for. An empty string means the option was not given, which is how
// main tells whether to use a default or skip a step.
struct Options {
    bool headless = false;
    bool continuous = false;
    bool profileStart = false;
    // Without a value the run is open-ended; 0 is a valid count and not the same as absent.
    std::optional<int> frames;
    std::string screenshot;
    std::string scene;
    std::string notificationIntent;
    std::string launchUrl;
};

// The stream is a parameter because requested help goes to standard output, while usage after an
// error goes to standard error. The scene names are appended to the text's last line, which is why
// that text ends without a newline.
void PrintUsage(std::FILE* out) {
    std::fputs("usage: lexora [--headless] [--continuous] [--frames N] [--screenshot FILE] [--scene NAME]\n"
               "              [--notification-intent REASON] [--profile-start] [URL]\n"
               "  URL                start as if opened by this link (scheme://path?query), as a\n"
               "                     scheme handler passes it\n"
               "  --headless         run without a window\n"
               "  --continuous       draw every frame, also when nothing changed (as with --frames)\n"
               "  --frames N         stop after N frames of the screen (a --scene screen opens once\n"
               "                     the start's loading hold is over)\n"
               "  --profile-start    print the start-up's trace (each phase, step, service and first\n"
               "                     frame with its time) to standard error when the game stops\n"
               "  --screenshot FILE  write the last frame as PNG (with --frames)\n"
               "  --notification-intent REASON\n"
               "                     start as if the notification with that reason had been tapped\n"
               "                     (DailyPuzzleNotification opens today's daily puzzle)\n"
               "  --scene NAME       start with the named scene (default Loader):",
               out);
    for (const auto& name : Lexora::App::SceneNames()) std::fprintf(out, " %s", name.c_str());
    std::fputs("\n", out);
}

// Returns false (after printing why) when the arguments are unusable.
bool ParseArguments(int argc, char** argv, Options& options) {
    // Options that take a value consume the next argument with ++i, whatever it looks like:
    // "--scene --headless" asks for a scene called "--headless". A repeated option overwrites the
    // earlier one.
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--continuous") {
            options.continuous = true;
        } else if (arg == "--profile-start") {
            options.profileStart = true;
        } else if (arg == "--frames") {
            if (i + 1 >= argc) {
                std::fputs("lexora: --frames needs a number\n", stderr);
                return false;
            }
            char* end = nullptr;
            long n = std::strtol(argv[++i], &end, 10);
            // strtol stops at the first character it can't use, so "12x" leaves end at the x and
            // is refused. An empty argument leaves end on the terminator as well and needs its own
            // test. A number too large for long comes back as the largest long, which the upper
            // bound catches; that bound also makes the cast to int lossless.
            if (*argv[i] == '\0' || *end != '\0' || n < 0 || n > 1'000'000'000) {
                std::fprintf(stderr, "lexora: bad frame count '%s'\n", argv[i]);
                return false;
            }
            options.frames = static_cast<int>(n);
        } else if (arg == "--screenshot") {
            if (i + 1 >= argc) {
                std::fputs("lexora: --screenshot needs a file\n", stderr);
                return false;
            }
            options.screenshot = argv[++i];
        } else if (arg == "--scene") {
            if (i + 1 >= argc) {
                std::fputs("lexora: --scene needs a name\n", stderr);
                return false;
            }
            options.scene = argv[++i];
        } else if (arg == "--notification-intent") {
            // An empty reason is refused here because an empty notificationIntent means that none
            // was given.
            if (i + 1 >= argc || *argv[i + 1] == '\0') {
                std::fputs("lexora: --notification-intent needs a reason\n", stderr);
                return false;
            }
            options.notificationIntent = argv[++i];
        } else if (arg.find(':') != std::string_view::npos && arg.front() != '-') {
            // Only the game's own links open it: a desktop handler of lexora: passes nothing else.
            if (!Quenor::Ostrel::DeeplinkManager::IsOwnLink(arg, "lexora")) {
                std::fprintf(stderr, "lexora: '%s' is not a lexora: link\n", argv[i]);
                return false;
            }
            if (!options.launchUrl.empty()) {
                std::fputs("lexora: only one link can open the game\n", stderr);
                return false;
            }
            options.launchUrl = arg;
        } else if (arg == "--help" || arg == "-h") {
            PrintUsage(stdout);
            // Leaves at once, so arguments after --help are not looked at, while a bad one before
            // it has already ended the parsing.
            std::exit(0);
        } else {
            std::fprintf(stderr, "lexora: unknown option '%s'\n", argv[i]);
            PrintUsage(stderr);
            return false;
        }
    }
    // Tested after the loop so that --frames and --screenshot may come in either order.
    if (!options.screenshot.empty() && (!options.frames || *options.frames < 1)) {
        std::fputs("lexora: --screenshot needs --frames N (N >= 1)\n", stderr);
        return false;
    }
    return true;
}

}  // namespace

// Exit codes: 2 for unusable arguments or an unknown scene, 1 when a requested screenshot was not
// written, otherwise 0.
int main(int argc, char** argv) {
    Options options;
    if (!ParseArguments(argc, argv, options)) return 2;

    Lexora::App::RegisterScenes();
    // Without a scene asked for, the game starts as a player sees it: on the loader.
    if (options.scene.empty()) options.scene = LoaderScene::Name;
    // Relies on RegisterScenes having run; before that even the default name could not be found.
    if (!options.scene.empty() && !Engine::SceneManager::Exists(options.scene)) {
        std::fprintf(stderr, "lexora: unknown scene '%s'\n", options.scene.c_str());
        PrintUsage(stderr);
        return 2;
    }

    Lexora::App::InstallQuitSignalHandlers();
    // The launch link, read by the deep-link service's start-up step.
    if (!options.launchUrl.empty()) Engine::Application::NotifyDeepLink(options.launchUrl);
    using namespace Engine;
    Lexora::App::GameSession session({options.headless, options.scene, options.notificationIntent});
    auto& loop = FrameLoop::Instance();
    // A counted run draws every one of its frames; an open-ended one draws only what changed and
    // waits while nothing moves.
    if (!options.frames && !options.continuous) loop.SetRedrawPolicy(RedrawPolicy::WhenChanged);
    // Without a screenshot there is nothing to fail. With one, this stays false until the backend
    // reports success, so a run that quits before its last frame ends with exit code 1.
    bool shotOk = options.screenshot.empty();
    std::optional<int> runFrames = options.frames;
    if (options.frames && *options.frames > 0) {
        // The frames are counted from the screen's opening: a named screen waits for the loading
        // hold, which lasts as long as the start needs. The screenshot is asked during the last
        // frame and taken when that frame is presented.
        int last = *options.frames;
        // Run would count the loading hold's frames too, so its own limit is dropped and the hook
        // below ends the run.
        runFrames.reset();
        // The hook outlives this block, so last is copied; frame is the hook's own counter and
        // keeps its value between calls. With --frames 3, the first two calls after the scene has
        // opened only count, and the third asks for the screenshot and quits. Should the loop call
        // again after that, frame equals last and nothing is requested twice.
        loop.AddHook(FramePhase::EndOfFrame, 1000, [&, last, frame = 0]() mutable {
            if (!session.SceneOpened() || frame == last) return;
            if (++frame < last) return;
            if (!options.screenshot.empty()) session.Backend().RequestScreenshot(options.screenshot, [&](bool ok) { shotOk = ok; });
            Application::Quit();
        });
    }
    // With --frames 0 no hook was added and the zero is passed on as the limit.
    int frames = loop.Run(runFrames);
    session.Stop();
    // Printed after the session has stopped, and to standard error as the usage text promises.
    if (options.profileStart) std::fputs(Engine::StartupTrace::Report().c_str(), stderr);
    Debug::Log("Stopped after " + std::to_string(frames) + " frames");
    return shotOk ? 0 : 1;
}
