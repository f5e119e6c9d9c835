/*
 * Keeps the application's process-wide state behind static accessors: paths, locale, screen,
 * reachability, quit and focus flags, and event listeners. Explicitly set paths and locale win;
 * while one is empty, its getter works out a value from environment variables and defaults. All of
 * it sits in one AppState, whose mutex covers the texts and the editor and debug flags; the other
 * fields are accessed without it outside Reset, so callers must keep those to one thread. Events
 * come in through the Notify methods, which update the state before calling listeners; pausing and
 * quitting then save PlayerPrefs.
 */
#include "engine/core/Application.h"


#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Math.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"

#ifndef LEXORA_VERSION
#define LEXORA_VERSION "0.1.0"
#endif

namespace Engine {

namespace {

enum class ListenerKind { Pause, Focus, Quit, DeepLink };


// One record serves all four kinds. Only one callback is filled in: `withFlag` for pause and
// focus, `plain` for quit, `withText` for deep links.
struct Listener {
    Application::ListenerId id;
    ListenerKind kind;
    std::function<void(bool)> withFlag;
    std::function<void()> plain;
    std::function<void(const std::string&)> withText;
};

struct AppState {
    // Not recursive: code that holds it must not call Get() or Put(), which lock it again.
    std::mutex mutex;   // guards the texts, which other threads may read
    std::string platform = "Desktop";
    bool editor = false;
#ifdef NDEBUG
    bool debug = false;
#else
    bool debug = true;
#endif
    std::string version = LEXORA_VERSION;
    std::string persistentPath, cachePath, savedGamesPath, gamesServicePath, dataPath, streamingPath, locale, absoluteUrl;
    std::string deviceModel = "Desktop", graphicsDeviceName, graphicsDeviceVendor;
    std::string identifier = "com.quenor.lexora";

    // While this holds a value, the route table is not read.
    std::optional<NetworkReachability> reachability;
    // -1 matches no frame, so the first query probes.
    long long probedFrame = -1;
    NetworkReachability probed = NetworkReachability::NotReachable;
    int targetFrameRate = 60;
    int screenWidth = 1080, screenHeight = 1920;
    float dpi = 420.0f;
    std::optional<Rect> safeArea;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    Application::Autorotation autorotation;
    bool quitRequested = false, paused = false, focused = true;
    std::vector<Listener> listeners;
    Application::ListenerId nextId = 1;
};

// Built on first use, so it can be called from other static initialisers; the language makes that
// first construction thread-safe.
AppState& S() {
    static AppState state;
    return state;
}

// Returns a copy made while the lock is still held, so a later Put() cannot change the text under
// the caller.
std::string Get(std::string AppState::*field) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    return s.*field;
}

// Drops trailing slashes so that paths can be joined with "/name": "/data//" becomes "/data",
// while "/" stays as it is. This applies to every text stored through here, not only paths.
void Put(std::string AppState::*field, std::string value) {
    while (value.size() > 1 && value.back() == '/') value.pop_back();
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.*field = std::move(value);
}

// A variable that is set but empty counts as unset.
std::string EnvOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : fallback;
}

std::string Home() { return EnvOr("HOME", "/tmp"); }

// LEXORA_DATA_DIR wins unchecked. Otherwise the search climbs from the executable's folder, or
// from the current folder when the link cannot be read: for /opt/game/bin/app it tries
// /opt/game/bin, /opt/game, /opt and then /. If nothing matches, the relative "data" is returned.
std::string FindDataFolder() {
    if (const char* env = std::getenv("LEXORA_DATA_DIR"); env && *env) return env;
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    for (auto dir = ec ? std::filesystem::current_path(ec) : exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        // The shipped folder, not any "data" folder (a build tree may have one).
        if (std::filesystem::is_directory(dir / "data" / "streaming", ec)) return (dir / "data").string();
        // The root is its own parent, so without this stop the loop would never end.
        if (dir == dir.root_path()) break;
    }
    return "data";
}

// A locale that was set wins over the environment, where the first non-empty variable decides,
// LC_ALL before LC_MESSAGES before LANG.
std::string Locale() {
    std::string locale = Get(&AppState::locale);
    if (locale.empty()) {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* v = std::getenv(name);
            if (v && *v) { locale = v; break; }
        }
    }
    // "C", "POSIX" and forms like "C.UTF-8" name no language, so they give an empty text, which
    // Language() turns into Unknown.
    if (locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) return "";
    return locale;
}

// "pt_BR.UTF-8@euro" -> {"pt", "BR"}
std::pair<std::string, std::string> SplitLocale() {
    std::string l = Locale();
    // Encoding and modifier go first, so neither can end up in the region.
    l = l.substr(0, l.find_first_of(".@"));
    auto sep = l.find_first_of("_-");
    // Without a separator the whole text is the language and the region is empty: "fr" gives
    // {"fr", ""}, while "en-us" ends up as {"en", "US"}.
    std::string lang = l.substr(0, sep), region = sep == std::string::npos ? "" : l.substr(sep + 1);
    // The cast to unsigned char matters because tolower and toupper are undefined for negative
    // values, which a plain char may hold.
    for (auto& c : lang) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (auto& c : region) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return {lang, region};
}

// Looks for a route that is up on an interface other than loopback. This shows that a network is
// attached, not that the internet answers, and a match is reported as local area whatever the
// interface. A missing or unreadable table means not reachable.
NetworkReachability ProbeRoutes() {
    std::ifstream in("/proc/net/route");
    std::string line;
    std::getline(in, line);   // header
    while (std::getline(in, line)) {
        std::istringstream row(line);
        std::string iface, dest, gateway, flags;
        if (!(row >> iface >> dest >> gateway >> flags)) continue;
        // The flags column is hexadecimal: "0003" parses to 3, whose lowest bit is set, so that
        // route is up.
        unsigned long f = std::strtoul(flags.c_str(), nullptr, 16);
        if (iface != "lo" && (f & 0x1)) return NetworkReachability::ReachableViaLocalAreaNetwork;   // RTF_UP
    }
    return NetworkReachability::NotReachable;
}

// Works on a copy because callbacks may add or remove listeners, which would invalidate iterators
// into the live list. The copy also keeps a callback alive while it removes itself. Listeners
// added during the pass wait for the next event, and one that throws is logged without stopping
// the rest.
void Notify(ListenerKind kind, bool flag, const std::string& text = {}) {
    std::vector<Listener> copy;
    for (auto& l : S().listeners)
        if (l.kind == kind) copy.push_back(l);
    for (auto& l : copy) {
        // A listener removed by an earlier one in this pass is not called.
        auto& live = S().listeners;
        if (std::none_of(live.begin(), live.end(), [&](const Listener& x) { return x.id == l.id; })) continue;
        try {
            if (l.withFlag) l.withFlag(flag);
            else if (l.plain) l.plain();
            else if (l.withText) l.withText(text);
        } catch (const std::exception& e) {
            Debug::LogException(e);
        } catch (...) {
            Debug::LogError("Application listener threw a non-standard exception");
        }
    }
}

// A save that fails with a std::exception is logged here, so it does not escape from NotifyPause
// or NotifyQuit.
void SavePrefs() {
    try {
        PlayerPrefs::Save();
    } catch (const std::exception& e) {
        Debug::LogException(e);
    }
}

}  // namespace

std::string Application::Platform() { return Get(&AppState::platform); }
// An empty name restores the default, so Platform() does not become empty through this setter.
void Application::SetPlatform(std::string name) { Put(&AppState::platform, name.empty() ? "Desktop" : std::move(name)); }

bool Application::IsEditor() {
    std::lock_guard lock(S().mutex);
    return S().editor;
}

void Application::SetEditor(bool editor) {
    std::lock_guard lock(S().mutex);
    S().editor = editor;
}

bool Application::IsDebugBuild() {
    std::lock_guard lock(S().mutex);
    return S().debug;
}

void Application::SetDebugBuild(bool debug) {
    std::lock_guard lock(S().mutex);
    S().debug = debug;
}

std::string Application::ProductName() { return "Lexora"; }
std::string Application::Identifier() { return Get(&AppState::identifier); }
void Application::SetIdentifier(std::string identifier) { Put(&AppState::identifier, std::move(identifier)); }
std::string Application::Version() { return Get(&AppState::version); }
void Application::SetVersion(std::string version) { Put(&AppState::version, std::move(version)); }

std::string Application::DeviceModel() { return Get(&AppState::deviceModel); }
// Stores the model exactly as given, without the slash trimming that Put() does.
void Application::SetDeviceModel(std::string model) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.deviceModel = std::move(model);
}
std::string Application::GraphicsDeviceName() { return Get(&AppState::graphicsDeviceName); }
std::string Application::GraphicsDeviceVendor() { return Get(&AppState::graphicsDeviceVendor); }
void Application::SetGraphicsDevice(std::string vendor, std::string name) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.graphicsDeviceVendor = std::move(vendor);
    s.graphicsDeviceName = std::move(name);
}

std::string Application::PersistentDataPath() {
    std::string p = Get(&AppState::persistentPath);
    // "/lexora" is appended only to the default. With HOME=/home/me and no XDG_DATA_HOME the
    // result is /home/me/.local/share/lexora; a path that was set comes back as stored.
    return p.empty() ? EnvOr("XDG_DATA_HOME", Home() + "/.local/share") + "/lexora" : p;
}
void Application::SetPersistentDataPath(std::string path) { Put(&AppState::persistentPath, std::move(path)); }

std::string Application::TemporaryCachePath() {
    std::string p = Get(&AppState::cachePath);
    return p.empty() ? EnvOr("XDG_CACHE_HOME", Home() + "/.cache") + "/lexora" : p;
}
void Application::SetTemporaryCachePath(std::string path) { Put(&AppState::cachePath, std::move(path)); }

// Three steps: the path that was set, then LEXORA_SAVED_GAMES_DIR as it stands, then a folder
// below the XDG state directory. The environment is read on each call that gets past the first
// step.
std::string Application::SavedGamesPath() {
    std::string p = Get(&AppState::savedGamesPath);
    if (!p.empty()) return p;
    p = EnvOr("LEXORA_SAVED_GAMES_DIR", "");
    return p.empty() ? EnvOr("XDG_STATE_HOME", Home() + "/.local/state") + "/lexora/saved-games" : p;
}
void Application::SetSavedGamesPath(std::string path) { Put(&AppState::savedGamesPath, std::move(path)); }

std::string Application::GamesServicePath() {
    std::string p = Get(&AppState::gamesServicePath);
    if (!p.empty()) return p;
    p = EnvOr("LEXORA_GAMES_SERVICE_DIR", "");
    return p.empty() ? EnvOr("XDG_STATE_HOME", Home() + "/.local/state") + "/lexora/games-service" : p;
}
void Application::SetGamesServicePath(std::string path) { Put(&AppState::gamesServicePath, std::move(path)); }

// The lock is released before the search because Put() takes it again. The found folder is stored,
// so later changes to LEXORA_DATA_DIR have no effect until Reset() or an empty SetDataPath()
// clears it.
std::string Application::DataPath() {
    {
        auto& s = S();
        std::lock_guard lock(s.mutex);
        if (!s.dataPath.empty()) return s.dataPath;
    }
    std::string found = FindDataFolder();
    Put(&AppState::dataPath, found);
    return found;
}
void Application::SetDataPath(std::string path) { Put(&AppState::dataPath, std::move(path)); }

std::string Application::StreamingAssetsPath() {
    std::string p = Get(&AppState::streamingPath);
    // Follows DataPath() while no path of its own is set, so changing the data folder moves this
    // one as well.
    return p.empty() ? DataPath() + "/streaming" : p;
}
void Application::SetStreamingAssetsPath(std::string path) { Put(&AppState::streamingPath, std::move(path)); }

// Maps the language code to the enum, with older codes such as "iw" and "in" beside their current
// forms. A code not in the table, or an empty one, gives Unknown.
SystemLanguage Application::Language() {
    static const std::unordered_map<std::string, SystemLanguage> codes = {
        {"af", SystemLanguage::Afrikaans}, {"ar", SystemLanguage::Arabic}, {"eu", SystemLanguage::Basque},
        {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian}, {"ca", SystemLanguage::Catalan},
        {"cs", SystemLanguage::Czech}, {"da", SystemLanguage::Danish}, {"nl", SystemLanguage::Dutch},
        {"en", SystemLanguage::English}, {"et", SystemLanguage::Estonian}, {"fo", SystemLanguage::Faroese},
        {"fi", SystemLanguage::Finnish}, {"fr", SystemLanguage::French}, {"de", SystemLanguage::German},
        {"el", SystemLanguage::Greek}, {"he", SystemLanguage::Hebrew}, {"iw", SystemLanguage::Hebrew},
        {"hu", SystemLanguage::Hungarian}, {"is", SystemLanguage::Icelandic}, {"id", SystemLanguage::Indonesian},
        {"in", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian}, {"ja", SystemLanguage::Japanese},
        {"ko", SystemLanguage::Korean}, {"lv", SystemLanguage::Latvian}, {"lt", SystemLanguage::Lithuanian},
        {"no", SystemLanguage::Norwegian}, {"nb", SystemLanguage::Norwegian}, {"nn", SystemLanguage::Norwegian},
        {"pl", SystemLanguage::Polish}, {"pt", SystemLanguage::Portuguese}, {"ro", SystemLanguage::Romanian},
        {"ru", SystemLanguage::Russian}, {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
        {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
        {"sl", SystemLanguage::Slovenian}, {"es", SystemLanguage::Spanish}, {"sv", SystemLanguage::Swedish},
        {"th", SystemLanguage::Thai}, {"tr", SystemLanguage::Turkish}, {"uk", SystemLanguage::Ukrainian},
        {"vi", SystemLanguage::Vietnamese}, {"hi", SystemLanguage::Hindi},
    };
    auto [lang, region] = SplitLocale();
    if (lang == "zh") {
        // Chinese is the one language that needs the region: "zh_TW" is Traditional, while "zh_CN"
        // and a bare "zh" are Simplified.
        bool traditional = region == "TW" || region == "HK" || region == "MO";
        return traditional ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
    }
    auto it = codes.find(lang);
    return it == codes.end() ? SystemLanguage::Unknown : it->second;
}

// The enum's numeric value is the index, so this list must keep the order and length of
// SystemLanguage; an entry added to only one of them shifts names or reads past the end.
std::string Application::LanguageName() {
    static const char* const names[] = {
        "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech", "Danish", "Dutch",
        "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek", "Hebrew", "Hungarian", "Icelandic",
        "Indonesian", "Italian", "Japanese", "Korean", "Latvian", "Lithuanian", "Norwegian", "Polish", "Portuguese",
        "Romanian", "Russian", "SerboCroatian", "Slovak", "Slovenian", "Spanish", "Swedish", "Thai", "Turkish",
        "Ukrainian", "Vietnamese", "ChineseSimplified", "ChineseTraditional", "Hindi", "Unknown",
    };
    return names[static_cast<int>(Language())];
}

// Comes straight from the locale, so a language missing from the table above still gives its code
// here.
std::string Application::LanguageCode() { return SplitLocale().first; }
std::string Application::Region() { return SplitLocale().second; }
// An empty text hands the choice back to the environment variables.
void Application::SetLocale(std::string locale) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.locale = std::move(locale);
}

NetworkReachability Application::InternetReachability() {
    auto& s = S();
    if (s.reachability) return *s.reachability;
    // Probed at most once per frame: callers poll it.
    long long frame = Time::FrameCount();
    // While the frame count is 0 each call probes again, so a result is not held on to before the
    // counter starts moving.
    if (s.probedFrame != frame || frame == 0) {
        s.probed = ProbeRoutes();
        s.probedFrame = frame;
    }
    return s.probed;
}
// Passing no value returns to probing the routes.
void Application::SetInternetReachability(std::optional<NetworkReachability> r) { S().reachability = r; }

int Application::TargetFrameRate() { return S().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }

int Application::ScreenWidth() { return S().screenWidth; }
int Application::ScreenHeight() { return S().screenHeight; }
void Application::SetScreenSize(int width, int height) {
    // Negative sizes become 0.
    S().screenWidth = std::max(0, width);
    S().screenHeight = std::max(0, height);
}
float Application::ScreenDpi() { return S().dpi; }
void Application::SetScreenDpi(float dpi) { S().dpi = dpi; }
Rect Application::SafeArea() {
    auto& s = S();
    // Without a set area the whole screen counts, worked out per call so that it follows
    // SetScreenSize: by default (0, 0, 1080, 1920).
    return s.safeArea ? *s.safeArea : Rect(0, 0, static_cast<float>(s.screenWidth), static_cast<float>(s.screenHeight));
}
void Application::SetSafeArea(std::optional<Rect> area) { S().safeArea = area; }
ScreenOrientation Application::Orientation() { return S().orientation; }
void Application::SetOrientation(ScreenOrientation o) { S().orientation = o; }
Application::Autorotation Application::AllowedAutorotation() { return S().autorotation; }
void Application::SetAllowedAutorotation(Autorotation allowed) { S().autorotation = allowed; }

// Only raises the flag; quit listeners and the saving of preferences run in NotifyQuit().
void Application::Quit() { S().quitRequested = true; }
bool Application::QuitRequested() { return S().quitRequested; }
bool Application::IsPaused() { return S().paused; }
bool Application::IsFocused() { return S().focused; }

Application::ListenerId Application::AddPauseListener(std::function<void(bool)> listener) {
    auto& s = S();
    // The initialiser is positional, so it depends on the field order of Listener. Ids count up
    // from 1 and listeners are called in the order they were added.
    s.listeners.push_back({s.nextId, ListenerKind::Pause, std::move(listener), {}});
    return s.nextId++;
}

Application::ListenerId Application::AddFocusListener(std::function<void(bool)> listener) {
    auto& s = S();
    s.listeners.push_back({s.nextId, ListenerKind::Focus, std::move(listener), {}});
    return s.nextId++;
}

Application::ListenerId Application::AddQuitListener(std::function<void()> listener) {
    auto& s = S();
    s.listeners.push_back({s.nextId, ListenerKind::Quit, {}, std::move(listener)});
    return s.nextId++;
}

Application::ListenerId Application::AddDeepLinkListener(std::function<void(const std::string&)> listener) {
    auto& s = S();
    s.listeners.push_back({s.nextId, ListenerKind::DeepLink, {}, {}, std::move(listener)});
    return s.nextId++;
}

std::string Application::AbsoluteUrl() { return Get(&AppState::absoluteUrl); }

// The URL is stored first, so AbsoluteUrl() already returns the new link inside a listener. The
// block ends the lock before Notify, as such a call would otherwise lock the same mutex twice.
void Application::NotifyDeepLink(std::string url) {
    {
        auto& s = S();
        std::lock_guard lock(s.mutex);
        s.absoluteUrl = url;
    }
    Notify(ListenerKind::DeepLink, false, url);
}

// An unknown or already removed id does nothing. It may be called from within a listener, since
// Notify() walks a copy.
void Application::RemoveListener(ListenerId id) {
    std::erase_if(S().listeners, [id](const Listener& l) { return l.id == id; });
}

void Application::NotifyPause(bool paused) {
    S().paused = paused;
    Notify(ListenerKind::Pause, paused);
    // Saved after the listeners, so preferences they write on pausing are included; resuming saves
    // nothing.
    if (paused) SavePrefs();
}

void Application::NotifyFocus(bool focused) {
    S().focused = focused;
    Notify(ListenerKind::Focus, focused);
}

void Application::NotifyQuit() {
    // Raised here too, so QuitRequested() holds for listeners even when Quit() was not called
    // first.
    S().quitRequested = true;
    Notify(ListenerKind::Quit, false);
    SavePrefs();
}

// Repeats the defaults of AppState, so a new field or a changed default has to be entered in both
// places. `nextId` keeps counting, so an id from before the reset cannot remove a listener added
// later.
void Application::Reset() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.platform = "Desktop";
    s.editor = false;
#ifdef NDEBUG
    s.debug = false;
#else
    s.debug = true;
#endif
    s.version = LEXORA_VERSION;
    s.persistentPath.clear();
    s.cachePath.clear();
    s.savedGamesPath.clear();
    s.gamesServicePath.clear();
    s.dataPath.clear();
    s.streamingPath.clear();
    s.locale.clear();
    s.absoluteUrl.clear();
    s.deviceModel = "Desktop";
    s.identifier = "com.quenor.lexora";
    s.graphicsDeviceName.clear();
    s.graphicsDeviceVendor.clear();
    s.reachability.reset();
    // Enough to discard the last probe: `probed` keeps its value but is not returned before a new
    // one is made.
    s.probedFrame = -1;
    s.targetFrameRate = 60;
    s.screenWidth = 1080;
    s.screenHeight = 1920;
    s.dpi = 420.0f;
    s.safeArea.reset();
    s.orientation = ScreenOrientation::Portrait;
    s.autorotation = {};
    s.quitRequested = false;
    s.paused = false;
    s.focused = true;
    // The listeners are dropped without being called, and a Notify() pass under way finds none of
    // its remaining ones live.
    s.listeners.clear();
}

}  // namespace Engine
