// Facts about the running program and its device, and its pause, focus and quit notifications.
//
// Main thread only, except the path and build-fact getters, which any thread may read.
// Setters exist for the window backend and for tests; Reset() restores every default.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Engine {

struct Rect;

enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

enum class ScreenOrientation { Unknown = 0, Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4, AutoRotation = 5 };

// Numbered like the engine's system languages.
enum class SystemLanguage {
    Afrikaans = 0, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English, Estonian,
    Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian, Italian, Japanese, Korean,
    Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian, Slovak, Slovenian, Spanish,
    Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified, ChineseTraditional, Hindi, Unknown,
};

class Application {
public:
    using ListenerId = int;

    // Build facts.
    static std::string Platform();                 // "Desktop" unless set ("Android", "iOS" in tests)
    static void SetPlatform(std::string name);
    // The development editor: never on a device; a desktop look-at scene may run as it.
    static bool IsEditor();
    static void SetEditor(bool editor);
    static bool IsDebugBuild();
    static void SetDebugBuild(bool debug);
    static std::string ProductName();            // "Lexora"
    static std::string Identifier();             // the package name, "com.quenor.lexora" unless set
    static void SetIdentifier(std::string identifier);
    static std::string Version();
    static void SetVersion(std::string version);

    // Device facts: the model ("Pixel 7") and the graphics device and vendor the driver reports (set by
    // the renderer when it starts; empty until then).
    static std::string DeviceModel();
    static void SetDeviceModel(std::string model);
    static std::string GraphicsDeviceName();
    static std::string GraphicsDeviceVendor();
    static void SetGraphicsDevice(std::string vendor, std::string name);

    // Folders; each without a trailing slash. Setting one to empty restores its default.
    static std::string PersistentDataPath();     // $XDG_DATA_HOME/lexora, else ~/.local/share/lexora
    static void SetPersistentDataPath(std::string path);
    static std::string TemporaryCachePath();     // $XDG_CACHE_HOME/lexora, else ~/.cache/lexora
    static void SetTemporaryCachePath(std::string path);
    // The desktop's saved games, apart from the data folder so that a reinstall and other installs
    // find them: $LEXORA_SAVED_GAMES_DIR, else $XDG_STATE_HOME/lexora/saved-games, else
    // ~/.local/state/lexora/saved-games.
    static std::string SavedGamesPath();
    static void SetSavedGamesPath(std::string path);
    // The desktop games service's own side, shared by every install of the user:
    // $LEXORA_GAMES_SERVICE_DIR, else $XDG_STATE_HOME/lexora/games-service, else ~/.local/state/lexora/games-service.
    static std::string GamesServicePath();
    static void SetGamesServicePath(std::string path);
    // The shipped data: $LEXORA_DATA_DIR, else the first `data` folder beside or above the executable.
    static std::string DataPath();
    static void SetDataPath(std::string path);
    static std::string StreamingAssetsPath();    // <data>/streaming unless set
    static void SetStreamingAssetsPath(std::string path);

    // The system language from the locale (LC_ALL, LC_MESSAGES, LANG), e.g. "pt_BR.UTF-8".
    static SystemLanguage Language();
    static std::string LanguageName();   // the language's English name: "English", "Portuguese"
    static std::string LanguageCode();   // ISO 639-1, lower case: "pt"; "" when unknown
    static std::string Region();         // ISO 3166 country, upper case: "BR"; "" when unknown
    // Overrides the locale, in the same form ("tr_TR"); empty restores it.
    static void SetLocale(std::string locale);

    // A live probe for a usable non-loopback route, unless set.
    static NetworkReachability InternetReachability();
    static void SetInternetReachability(std::optional<NetworkReachability> reachability);

    // Frames per second the frame loop aims at on the real clock; 0 or less: as fast as possible.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Screen, in pixels; set by the window backend (a headless run keeps the defaults).
    static int ScreenWidth();
    static int ScreenHeight();
    static void SetScreenSize(int width, int height);
    static float ScreenDpi();
    static void SetScreenDpi(float dpi);
    static Rect SafeArea();            // the whole screen unless set
    static void SetSafeArea(std::optional<Rect> area);
    static ScreenOrientation Orientation();
    static void SetOrientation(ScreenOrientation orientation);
    struct Autorotation {
        bool portrait = true, portraitUpsideDown = false, landscapeLeft = false, landscapeRight = false;
    };
    static Autorotation AllowedAutorotation();
    static void SetAllowedAutorotation(Autorotation allowed);

    // Asks the frame loop to stop after the current frame.
    static void Quit();
    static bool QuitRequested();
    static bool IsPaused();
    static bool IsFocused();

    // Listener lists. Each listener is called on its own; one that throws is logged and the rest still run.
    static ListenerId AddPauseListener(std::function<void(bool paused)> listener);
    static ListenerId AddFocusListener(std::function<void(bool focused)> listener);
    static ListenerId AddQuitListener(std::function<void()> listener);
    static ListenerId AddDeepLinkListener(std::function<void(const std::string& url)> listener);
    static void RemoveListener(ListenerId id);

    // The link the application was last opened by; "" when none.
    static std::string AbsoluteUrl();

    // Raised by the backend (and tests). Pausing and quitting save the preferences store after the listeners.
    static void NotifyPause(bool paused);
    static void NotifyFocus(bool focused);
    static void NotifyQuit();
    // The application was opened by a link (at launch or while running): stores it, then tells the listeners.
    static void NotifyDeepLink(std::string url);

    static void Reset();
};

}  // namespace Engine
