/*
 * Draws the running game at a list of sizes and saves each picture as a PNG, for the current
 * screen or for a whole run over languages and levels. CaptureResolutions does the work of one
 * screen: save its state, resize, reload the scene, give the state back, draw, encode. The full
 * run reaches it through a chain of routines that each start the next on the framework's host and
 * wait for it. Listeners, remembered UI state and the busy flag live in one process-wide Registry,
 * and scope guards undo the temporary changes when a routine's frame is destroyed. Screens must
 * add their listeners before a capture starts.
 */
#include "framework/admin/ScreenShotCapturer.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIRenderer.h"
#include "framework/core/ListenerControlExtensions.h"
#include "framework/core/RoutineRunner.h"
#include "framework/core/SuperUser.h"
#include "framework/core/UIElements.h"
#include "framework/platform/Sharing.h"
#include "framework/user/UserData.h"

namespace Quenor::Ostrel {

namespace {

// State shared by all the static methods. A key stands in all three tables or in none, and the
// order of calls comes from the priority table alone.
struct Registry {
    std::optional<std::vector<ScreenShotCapturer::Resolution>> resolutions;
    // The three listener tables are made together on the first AddListener.
    std::optional<std::map<std::string, ScreenShotCapturer::SaveAction>> onSave;
    std::optional<std::map<std::string, ScreenShotCapturer::ReloadAction>> onReload;
    std::optional<std::map<std::string, int>> priority;
    Kelvar::Delegate<> removeBackground;
    Kelvar::Delegate<int> setLevelBefore, setLevelAfter;
    ScreenShotCapturer::SetLanguageRoutine setLanguage;
    // Written by RemoveExtraUI and read back by RestoreExtraUI, which puts the admin button and
    // the ad suppression as they were.
    bool adminButtonActive = false;
    bool adsSuppressedBefore = false;
    bool capturing = false;
};

// A static inside the function is built on the first call, so a listener added during static
// initialisation still finds a finished registry.
Registry& R() {
    static Registry registry;
    return registry;
}

void SetActive(Engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

// What one resolution pass changes, given back on every way out of it (an end, a stop, a throw).
class CaptureScope {
public:
    // The initialisers read the old time scale and busy flag before the body overwrites them.
    // Inside a full run BusyScope has already raised the flag, so this scope does not own it and
    // leaves it up for the next level; a single capture owns it and lowers it.
    CaptureScope() : _timeScale(Engine::Time::TimeScale()), _ownsCapture(!R().capturing) {
        R().capturing = true;
        Engine::Time::SetTimeScale(0);
        ScreenShotCapturer::RemoveExtraUI();
    }
    ~CaptureScope() {
        if (_sceneListener) Engine::SceneManager::RemoveListener(_sceneListener);
        // The holder must stop before the time scale is given back, or it would write 100 over it
        // on the next frame.
        if (_timeScaleHolder.Valid()) Engine::Routines::Stop(_timeScaleHolder);
        // An exception that leaves a destructor ends the program. Catching it here also lets the
        // time scale and the busy flag below still be restored.
        try {
            ScreenShotCapturer::RestoreExtraUI();
        } catch (const std::exception& e) {
            Engine::Debug::LogError(std::string("[ScreenShot] Could not restore the buttons: ") + e.what());
        }
        Engine::Time::SetTimeScale(_timeScale);
        if (_ownsCapture) R().capturing = false;
    }
    CaptureScope(const CaptureScope&) = delete;
    CaptureScope& operator=(const CaptureScope&) = delete;

    int _sceneListener = 0;
    Engine::RoutineHandle _timeScaleHolder;

private:
    float _timeScale;
    bool _ownsCapture;
};

// The time scale of a language pass, and the busy mark of a full run.
class TimeScaleScope {
public:
    // Built before the holder starts, so it keeps the scale from before the language pass and not
    // the holder's 100.
    TimeScaleScope() : _timeScale(Engine::Time::TimeScale()) {}
    ~TimeScaleScope() {
        if (holder.Valid()) Engine::Routines::Stop(holder);
        Engine::Time::SetTimeScale(_timeScale);
    }
    TimeScaleScope(const TimeScaleScope&) = delete;
    TimeScaleScope& operator=(const TimeScaleScope&) = delete;
    Engine::RoutineHandle holder;

private:
    float _timeScale;
};

// Keeps the flag up across the pauses between the captures of a full run, when no CaptureScope is
// alive. It lowers the flag without looking at its earlier value, so it relies on
// CaptureAllScreenshots refusing to start during another capture.
class BusyScope {
public:
    BusyScope() { R().capturing = true; }
    ~BusyScope() { R().capturing = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};

// Needs the priority table to exist; both callers check a table that is created with it. The map
// yields keys alphabetically and the stable sort keeps that order among equals: a=1, b=5, c=5
// gives b, c, a. The result holds copies, so an action may remove a listener while a caller walks
// the list; callers look each key up again.
std::vector<std::string> KeysByPriority() {
    std::vector<std::pair<std::string, int>> order(R().priority->begin(), R().priority->end());
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<std::string> keys;
    for (auto& [key, priority] : order) keys.push_back(key);
    return keys;
}

// Decides whether a pass reloads the scene. An action under either table is enough.
bool HasActions() {
    return (R().onSave && !R().onSave->empty()) || (R().onReload && !R().onReload->empty());
}

}  // namespace

const std::vector<ScreenShotCapturer::Resolution>& ScreenShotCapturer::Resolutions() {
    auto& r = R();
    // The choice is made once. Defaults picked while the asset was missing or listed nothing stay
    // in use until Reset.
    if (!r.resolutions) {
        auto data = ScreenShotData::Instance();
        if (data && !data->Resolutions.empty()) r.resolutions = data->Resolutions;
        else
            r.resolutions = std::vector<Resolution>{Resolution::Create(1080, 1920), Resolution::Create(1242, 2688),
                                                    Resolution::Create(1242, 2208), Resolution::Create(2048, 2732)};
    }
    return *r.resolutions;
}

// Adding a key again replaces its actions and its priority together.
void ScreenShotCapturer::AddListener(const std::string& key, SaveAction saveAction, ReloadAction reloadAction, int priority) {
    auto& r = R();
    if (!r.onSave || !r.onReload || !r.priority) {
        r.onSave.emplace();
        r.onReload.emplace();
        r.priority.emplace();
    }
    (*r.onSave)[key] = std::move(saveAction);
    (*r.onReload)[key] = std::move(reloadAction);
    (*r.priority)[key] = priority;
}

// The tables stay in place when the last key goes, so the save step then returns an empty map and
// not nullopt.
void ScreenShotCapturer::RemoveListener(const std::string& key) {
    auto& r = R();
    if (r.onSave) r.onSave->erase(key);
    if (r.onReload) r.onReload->erase(key);
    if (r.priority) r.priority->erase(key);
}

void ScreenShotCapturer::AddRemoveBgListener(Kelvar::Callback<> callback) { R().removeBackground.Add(std::move(callback)); }
void ScreenShotCapturer::RemoveRemoveBgListener(const Kelvar::Callback<>& callback) { R().removeBackground.Remove(callback); }

void ScreenShotCapturer::AddSetLevelListener(Kelvar::Callback<int> before, Kelvar::Callback<int> after) {
    R().setLevelBefore.Add(std::move(before));
    R().setLevelAfter.Add(std::move(after));
}

void ScreenShotCapturer::RemoveSetLevelListener(const Kelvar::Callback<int>& before, const Kelvar::Callback<int>& after) {
    R().setLevelBefore.Remove(before);
    R().setLevelAfter.Remove(after);
}

void ScreenShotCapturer::AddSetLanguageListener(SetLanguageRoutine function) { R().setLanguage = std::move(function); }

// Clears the slot only if it still holds this routine. There is one slot, so a late removal by an
// earlier owner leaves a newer routine alone.
void ScreenShotCapturer::RemoveSetLanguageListener(const SetLanguageRoutine& function) {
    if (R().setLanguage == function) R().setLanguage = {};
}

bool ScreenShotCapturer::IsCapturing() { return R().capturing; }

Engine::RoutineHandle ScreenShotCapturer::CaptureScreenshots(const std::string& language) {
    if (IsCapturing()) {
        Engine::Debug::LogWarning("[ScreenShot] A capture is running; this one is not started");
        return {};
    }
    // Level -1 stands for no level and leaves that part out of the file name. The busy flag is
    // raised by the CaptureScope inside the routine.
    return RoutineRunner::Invoke(CaptureResolutions(language, -1));
}

Engine::RoutineHandle ScreenShotCapturer::CaptureAllScreenshots() {
    if (IsCapturing()) {
        Engine::Debug::LogWarning("[ScreenShot] A capture is running; this one is not started");
        return {};
    }
    return RoutineRunner::Invoke(CaptureAllScreenshotsInOrder());
}

// Returns nullopt before any listener was ever added, else one text per key whose save action is
// set.
std::optional<ScreenShotCapturer::ScreenData> ScreenShotCapturer::PerformSaveActionsByPriority() {
    auto& r = R();
    if (!r.onSave) return std::nullopt;
    ScreenData screen;
    for (const std::string& key : KeysByPriority()) {
        auto found = r.onSave->find(key);
        // Called directly: a failing save action ends the capture (its scope gives everything back).
        if (found != r.onSave->end() && found->second) screen[key] = found->second();
    }
    return screen;
}

void ScreenShotCapturer::PerformReloadActionsByPriority(const std::optional<ScreenData>& screen) {
    auto& r = R();
    if (!r.onReload) return;
    for (const std::string& key : KeysByPriority()) {
        auto found = r.onReload->find(key);
        if (found == r.onReload->end() || !found->second) continue;
        // A key with no saved text, such as one added after the save step, gets an empty string,
        // so its action still runs.
        std::string text;
        if (screen) {
            auto saved = screen->find(key);
            if (saved != screen->end()) text = saved->second;
        }
        ListenerControlExtensions::SafeInvoke(Listener<std::string>(found->second, "ReloadScreen"), text);
    }
}

// Must be paired with RestoreExtraUI. A second call in between would record the already hidden
// admin button and the already suppressed ads as the state to return to.
void ScreenShotCapturer::RemoveExtraUI() {
    auto& r = R();
    SetActive(UIElements::ScreenShotButton(), false);
    Engine::GameObject* admin = UIElements::AdminPanelButton();
    r.adminButtonActive = admin && admin->ActiveSelf();
    SetActive(admin, false);
    r.adsSuppressedBefore = UserData::AdsSuppressed();
    UserData::SetAdsSuppressed(true);
}

void ScreenShotCapturer::RestoreExtraUI() {
    auto& r = R();
    UserData::SetAdsSuppressed(r.adsSuppressedBefore);
    SetActive(UIElements::ScreenShotButton(), true);
    SetActive(UIElements::AdminPanelButton(), r.adminButtonActive);
}

void ScreenShotCapturer::CleanExtra() {
    SuperUser::Deactivate();
    UserData::SetAdsSuppressed(true);
}

void ScreenShotCapturer::AddExtra() {
    SuperUser::Activate();
    SetActive(UIElements::AdminPanelButton(), true);
    UserData::SetAdsSuppressed(false);
}

// Level 3 with a transparent background ends in "_level3_transparent.png"; level -1 without one
// ends right after the language.
std::string ScreenShotCapturer::FileName(Resolution resolution, const std::string& language, int level, bool transparent) {
    const Engine::DateTime now = Engine::WallClock::Now();
    char stamp[32];
    // A four-digit year gives 8 + 1 + 6 = 15 characters, which fit the buffer with their
    // terminator.
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d_%02d%02d%02d", now.Year(), now.Month(), now.Day(), now.Hour(),
                  now.Minute(), now.Second());
    std::string name = std::string(FILE_PREFIX) + "_" + std::to_string(resolution.width) + "x" +
                       std::to_string(resolution.height) + "_" + stamp + "_" + language;
    if (level != -1) name += "_level" + std::to_string(level);
    if (transparent) name += "_transparent";
    return name + ".png";
}

// Reads "1, 5,+12" as 1, 5, 12. An empty piece rejects the whole text, so "", "1,,2" and "1," all
// give nullopt, and a returned list has at least one level.
std::optional<std::vector<int>> ScreenShotCapturer::ParseLevels(const std::string& text) {
    std::vector<int> levels;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        std::string piece = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // Blanks around a number are allowed, as the decimal reading of a text allows them.
        const auto first = piece.find_first_not_of(" \t");
        const auto last = piece.find_last_not_of(" \t");
        if (first == std::string::npos) return std::nullopt;
        piece = piece.substr(first, last - first + 1);
        int value = 0;
        // from_chars takes a minus sign but no plus sign, so a leading plus is stepped over first.
        const char* begin = piece.data() + (piece[0] == '+' ? 1 : 0);
        auto [end, ec] = std::from_chars(begin, piece.data() + piece.size(), value);
        // A number too large for int sets ec, and leftover characters, as in "3a", leave end short
        // of the piece's end.
        if (ec != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
        levels.push_back(value);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return levels;
}

std::optional<std::vector<Engine::Color32>> ScreenShotCapturer::DrawScreen(int width, int height) {
    Engine::Renderer* renderer = Engine::Renderer::Main();
    if (!renderer || width <= 0 || height <= 0) return std::nullopt;
    // The canvases lay out at the shot's size for this one draw (a window keeps drawing at its own).
    const int screenWidth = Engine::Application::ScreenWidth(), screenHeight = Engine::Application::ScreenHeight();
    Engine::Application::SetScreenSize(width, height);
    Engine::DrawList list;
    // Pixels that nothing covers stay transparent here; CaptureResolutions makes them opaque when
    // the background is to be kept.
    list.clearColor = Engine::Color::Clear();
    Engine::UIRenderer::BuildDrawList(list);
    auto target = Engine::RenderTexture::Create(width, height, 8, 1);
    renderer->Draw(list, target.get());
    auto pixels = renderer->ReadPixels(0, 0, width, height, target.get());
    Engine::Application::SetScreenSize(screenWidth, screenHeight);
    // The encoder is given a bare pointer with the two sizes, so a buffer of another length must
    // not reach it.
    if (static_cast<int>(pixels.size()) != width * height) return std::nullopt;
    return pixels;
}

// The loop has no end of its own. Whoever starts it keeps the handle and stops it, as both scope
// guards do.
Engine::Routine ScreenShotCapturer::SetTimeScale() {
    for (;;) {
        Engine::Time::SetTimeScale(100);
        co_await Engine::NextFrame();
    }
}

// Takes the language by value because the coroutine goes on after the caller has returned, when a
// reference could dangle. With the four default sizes it makes five passes and four files.
Engine::Routine ScreenShotCapturer::CaptureResolutions(std::string language, int level) {
    // Lives in the coroutine's frame, so its destructor also runs when the routine is stopped at
    // any of the waits below.
    CaptureScope scope;
    std::vector<Resolution> passes = Resolutions();
    // The screen's own size is read before the first resize and goes into this copy, which leaves
    // the cached list unchanged.
    passes.push_back(Resolution::Create(Engine::Application::ScreenWidth(), Engine::Application::ScreenHeight()));
    // Read once, so all files of a run agree in their alpha and in the "_transparent" part of
    // their names.
    const bool removeBackground = Engine::PlayerPrefs::GetInt(SS_REMOVE_BG_KEY, 0) == 1;
    const float reloadTime = ScreenShotData::Instance() ? ScreenShotData::Instance()->ReloadTime : 0.5f;
    std::size_t counter = 0;
    for (const Resolution& pass : passes) {
        ++counter;
        // The state is saved before the resize and reload, since the reload replaces the scene
        // that holds it.
        std::optional<ScreenData> screen = PerformSaveActionsByPriority();
        co_await Engine::EndOfFrame();
        co_await Engine::EndOfFrame();
        NativeGallery::SetScreenResolution(pass.width, pass.height);
        co_await Engine::EndOfFrame();
        co_await Engine::EndOfFrame();
        if (HasActions()) {
            Engine::Time::SetTimeScale(100);
            // The listener and the wait share ownership of this flag. If the routine is stopped
            // during the wait, the flag's local handle goes before the scope removes the listener,
            // and the listener's copy keeps the flag alive until then.
            auto loaded = std::make_shared<bool>(false);
            // Added before LoadScene, so a load that finishes at once is noticed too.
            scope._sceneListener = Engine::SceneManager::AddSceneLoadedListener([loaded](const std::string&, int) { *loaded = true; });
            // A scene that cannot be loaded again (none registered by that name) is not waited for.
            if (Engine::SceneManager::LoadScene(Engine::SceneManager::ActiveScene().Name())) {
                Engine::WaitUntil reloaded([loaded] { return *loaded; });
                co_await reloaded;
            }
            Engine::SceneManager::RemoveListener(scope._sceneListener);
            // Zero tells the scope's destructor that there is no listener left to remove.
            scope._sceneListener = 0;
            scope._timeScaleHolder = RoutineRunner::Invoke(SetTimeScale());
            // Real time is needed while the scale is 100: a scaled wait of 0.5 s would be over
            // after about 5 ms.
            co_await Engine::WaitForSecondsRealtime(reloadTime);
            Engine::Routines::Stop(scope._timeScaleHolder);
            scope._timeScaleHolder = {};
            Engine::Time::SetTimeScale(0);
        }
        // The last pass only gives the screen its own size back.
        if (counter == passes.size()) break;
        // Runs after the reload, so the saved texts go to the freshly loaded scene.
        PerformReloadActionsByPriority(screen);
        co_await Engine::EndOfFrame();
        co_await Engine::EndOfFrame();
        if (removeBackground) ListenerControlExtensions::SafeInvoke(R().removeBackground);
        co_await Engine::EndOfFrame();
        auto pixels = DrawScreen(pass.width, pass.height);
        co_await Engine::EndOfFrame();
        if (!pixels) {
            Engine::Debug::LogError("[ScreenShot] No renderer to capture from");
            continue;
        }
        // The target was cleared to transparent, so without this the uncovered parts of a normal
        // screenshot would show through.
        if (!removeBackground)
            for (auto& p : *pixels) p.a = 255;
        const auto png = Engine::Texture::EncodePng(pass.width, pass.height, pixels->data());
        // Frees the raw pixels before the save; at 2048x2732 and four bytes a pixel they take
        // about 22 MB.
        pixels.reset();
        const std::string name = FileName(pass, language, level, removeBackground);
        Engine::Debug::Log("Saving screenshot: " + name);
        NativeGallery::SaveImageToGallery(png, png.size(), name);
    }
}

// Captures one scene at one level. The before listeners run ahead of the load, so the scene can
// start with the level already set; the after listeners run once the waits are over and can adjust
// what was loaded.
Engine::Routine ScreenShotCapturer::CaptureScreenShots(int level, std::string sceneName, std::string language, bool waitMore) {
    const auto data = ScreenShotData::Instance();
    const float reloadTime = data ? data->ReloadTime : 0.5f;
    ListenerControlExtensions::SafeInvoke(R().setLevelBefore, level);
    co_await Engine::EndOfFrame();
        co_await Engine::EndOfFrame();
    Engine::SceneManager::LoadScene(sceneName);
    // A fixed wait and not a load event: the time from the asset must cover the load and the
    // scene's first setup.
    co_await Engine::WaitForSecondsRealtime(reloadTime);
    if (waitMore) co_await Engine::WaitForSecondsRealtime(1);
    ListenerControlExtensions::SafeInvoke(R().setLevelAfter, level);
    co_await Engine::EndOfFrame();
        co_await Engine::EndOfFrame();
    co_await Engine::WaitForRoutine(RoutineRunner::Invoke(CaptureResolutions(language, level)));
}

// The menu gets one more second than a game scene before it is captured (the last argument).
Engine::Routine ScreenShotCapturer::CaptureMenuScreenShots(int level, std::string language) {
    const auto data = ScreenShotData::Instance();
    const std::string scene = data ? data->MenuSceneName : "Menu";
    co_await Engine::WaitForRoutine(RoutineRunner::Invoke(CaptureScreenShots(level, scene, language, true)));
}

Engine::Routine ScreenShotCapturer::CaptureGameScreenShots(int level, std::string language) {
    const auto data = ScreenShotData::Instance();
    const std::string scene = data ? data->GameSceneName : "Game";
    co_await Engine::WaitForRoutine(RoutineRunner::Invoke(CaptureScreenShots(level, scene, language, false)));
}

// Levels 1 and 5 give three captures: the menu at 1, the game at 1 and the game at 5. With four
// sizes that makes twelve files.
Engine::Routine ScreenShotCapturer::CaptureScreenShotsForLanguage(std::vector<int> levels, std::string language) {
    TimeScaleScope scope;
    // Each step is waited for, so the new language is in place before the menu loads.
    if (R().setLanguage) co_await Engine::WaitForRoutine(RoutineRunner::Invoke(R().setLanguage(language)));
    scope.holder = RoutineRunner::Invoke(SetTimeScale());
    // Calling front() on an empty list is undefined, so no levels means no menu picture either.
    if (!levels.empty()) co_await Engine::WaitForRoutine(RoutineRunner::Invoke(CaptureMenuScreenShots(levels.front(), language)));
    for (int level : levels) co_await Engine::WaitForRoutine(RoutineRunner::Invoke(CaptureGameScreenShots(level, language)));
}

Engine::Routine ScreenShotCapturer::CaptureAllScreenshotsInOrder() {
    BusyScope busy;
    const auto data = ScreenShotData::Instance();
    if (!data) {
        Engine::Debug::LogError("[ScreenShot] The ScreenShotData asset is missing");
        co_return;
    }
    // In list order, each language once (at its first place) with its last level text.
    std::vector<GameData::Language> order;
    // With keys A, B, A and texts "1", "2", "3", A runs first with "3" and B follows with "2".
    std::map<GameData::Language, std::string> texts;
    for (std::size_t i = 0; i < data->LanguageKeys.size(); ++i) {
        const GameData::Language language = data->LanguageKeys[i];
        if (std::find(order.begin(), order.end(), language) == order.end()) order.push_back(language);
        // A text list shorter than the key list gives empty texts, and the loop below skips those
        // languages.
        texts[language] = i < data->LanguageValues.size() ? data->LanguageValues[i] : std::string();
    }
    const std::string menu = data->MenuSceneName;
    for (GameData::Language language : order) {
        const std::string& text = texts[language];
        if (text.empty()) continue;
        const std::string name = LanguageName(language);
        auto levels = ParseLevels(text);
        // A bad level text costs only its own language; the run goes on with the next.
        if (!levels) {
            Engine::Debug::LogError("[ScreenShot] Skipping " + name + ": the levels \"" + text + "\" are not whole numbers");
            continue;
        }
        co_await Engine::WaitForRoutine(RoutineRunner::Invoke(CaptureScreenShotsForLanguage(*levels, name)));
        co_await Engine::WaitForSecondsRealtime(1);
        // Goes back to the menu between languages, so the next language change starts from there
        // and not from the last game level.
        Engine::SceneManager::LoadScene(menu);
        co_await Engine::WaitForSecondsRealtime(1);
    }
}

// Replaces the whole registry, which also lowers the busy flag and destroys the list behind any
// reference that Resolutions returned earlier.
void ScreenShotCapturer::Reset() {
    auto& r = R();
    r = Registry{};
}

}  // namespace Quenor::Ostrel
