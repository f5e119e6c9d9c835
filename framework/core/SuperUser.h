// The super-user (administrator) mode: whether it is on, the tester's settings (verbose log, forced
// ads, forced mediation, remote-config overrides, screenshot switch) in the "OSQPD.SuperUser"
// domain, the ad counters the admin panels show, the listeners told when the user switches the mode
// on, and gesture entry: the remote admin key spelled on the screen as taps on an invisible 3 x 3
// keypad and strokes across the screen's halves, read from the engine's primary pointer.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"

#include "framework/core/ListenerList.h"
#include "framework/core/Log.h"

namespace Quenor::Ostrel {

struct AdStats {
    std::int32_t ImpressionCount = 0;
    std::int32_t NoFillCount = 0;
};

struct DetailedAdStats {
    std::int32_t ImpressionCount = 0;
    std::int32_t NoFillCount = 0;
    std::int32_t NoConnectionCount = 0;
    std::int32_t CooldownCount = 0;
    std::int32_t LowLevelCount = 0;
    std::int32_t LowEcpmCount = 0;
};

class SuperUser {
public:
    static constexpr const char* DOMAIN = "OSQPD.SuperUser";
    static constexpr const char* PD_DOMAIN = DOMAIN;
    static constexpr const char* CODE_KEY = "Code";
    static constexpr const char* VERBOSE_KEY = "VerboseMode";
    static constexpr const char* FULLY_BLOCKED_KEY = "FullyBlocked";
    static constexpr const char* FORCED_ADS_KEY = "ForcedAds";
    static constexpr const char* FORCE_MEDIATION_KEY = "ForceMediation";
    static constexpr const char* MODIFIED_REMOTE_CONFIG_KEY = "ModifiedRemoteConfig";
    static constexpr const char* SCREENSHOT_ACTIVE_KEY = "ScreenshotActive";
    static constexpr std::int32_t FORCED_ADS_ON = 9999;
    static constexpr const char* LOG_TAG = "ADMIN";
    // A remote key with this value turns gesture entry off (and blocks a user who entered the old one).
    static constexpr const char* BLOCKING_KEY = "tunderak";
    // The environment setting that holds the default code (none is built in); empty or unset: none.
    static constexpr const char* DEFAULT_CODE_SETTING = "LEXORA_SuperUserDefaultCode";

    // A test on one view point (x 0 at the left edge to 1 at the right, y 0 at the bottom to 1 at the top).
    using Condition = std::function<bool(Engine::Vector2)>;
    using Conditions = std::vector<Condition>;

    // Test purchase outcome the monetization panel shows: 1 buy, -1 fail.
    static inline std::int32_t PurchaseResult = 1;
    // Raised by the ad controllers, shown by the monetization panel.
    static inline AdStats BannerStats;
    static inline AdStats RewardedStats;
    static inline DetailedAdStats InterStats;

    // The stored code equals the target code, the remote administrator key ("DEZ_admin_key", which
    // has no shipped default) as Init read it: before Init or without a key no code matches. Or the
    // editor, or a debug build.
    static bool IsActive();
    // "VerboseMode" stored true, or the product's name holds "Ostrel".
    static bool VerboseModeActive();
    // Verbose: level 4, the flag stored, "Verbose mode activated"; otherwise the flag deleted and the
    // level Info while active, else Suppress.
    static void SetLogLevel(LogLevel level);
    // Reads the target code and the screen size; an active mode gets its admin components and a
    // key-change check after every fetch, otherwise gesture entry starts and restarts after every fetch.
    static void Init();

    // ---- gesture entry ----
    // A pixel position divided by the screen size read at Init.
    static Engine::Vector2 GetScreenViewPoint(Engine::Vector2 pixels);
    // A tap in the digit's cell of the keypad (1 2 3 on top, 7 8 9 at the bottom).
    static Condition DigitTap(char digit);
    // The strokes of one character that is not a digit: "-", "=", "x", "!", and "+" for every other.
    static Conditions Pattern(char sign);
    static Conditions MinusPattern();
    static Conditions PlusPattern();
    static Conditions CrossPattern();
    static Conditions EqualPattern();
    static Conditions ExclamationPattern();
    // Two conditions per digit, the pattern of every other character, then the trailing cross.
    static Conditions BuildConditions(const std::string& code);
    // (Re)starts entry from the first stroke; off for no key, an empty one or the blocking value.
    static void ListenForTaps();
    static Engine::Routine MouseDownPhase(int currentSwipeIndex, std::shared_ptr<const Conditions> conditions);
    static Engine::Routine MouseUpPhase(int currentSwipeIndex, std::shared_ptr<const Conditions> conditions);
    // Whether a gesture routine is listening.
    static bool IsListening();
    // Stores the target code and sets the admin components up, then tells the listeners; nothing
    // when already active or blocked for good.
    static void Activate();
    // Overrides, log level, admin button, header area, screenshot button, developer console and
    // "admin_activated".
    static void ConfigureAdminComponents();
    // The admin tools' developer console, started by ConfigureAdminComponents; none: nothing.
    static void SetDeveloperConsoleStarter(std::function<void()> start);

    // A stored "ForcedAds" (any value) overrides every no-ads grant: 9999 forces ads on, anything
    // else off.
    static bool HasForcedAdsStatus();
    static bool GetForcedAds();
    // Each then lets the ad components re-check at once.
    static void ForceAds(bool force);
    static void RevokeForcedAdsStatus();
    // The ads library's re-check of its ad components (Ads::ReloadAdComponents), installed when it
    // is part of the program; none: nothing to re-check.
    static void SetAdComponentsReloader(std::function<void()> reload);

    // An empty name deletes the setting.
    static void SetForcedMediation(const std::string& value);
    static bool HasForcedMediation();
    static std::string GetForcedMediation();
    static void SetScreenshotActive(bool active);
    static bool GetScreenshotActive();
    // The tester's remote-config overrides in the key/value text format; empty when none.
    static std::string GetModifiedRemoteConfigString();
    static void SetModifiedRemoteConfigString(const std::string& text);

    // Hides the admin panel.
    static void CloseAdminPanel();
    // Hides the admin objects, forgets the code, blocks gesture entry for good, clears the forced
    // mediation and the overrides, and drops the verbose flag. Forced ads and the screenshot switch
    // stay; a debug build stays active.
    static void Deactivate();

    static void AddAdminActivatedListener(Listener<> listener);
    static void RemoveAdminActivatedListener(const Listener<>& listener);
    // The admin-activated listeners, in the order they were added, directly (not guarded).
    static void NotifyAdminActivated();
    static void Reset();   // tests: no listeners, no entry, counters and purchase result as at start (the hooks stay)

private:
    static void Advance(int index, const std::shared_ptr<const Conditions>& conditions, bool pressNext);
    static void OnKeyChange();
};

}  // namespace Quenor::Ostrel
