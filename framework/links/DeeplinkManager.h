// The links that open the application: the launch link and those arriving while it runs, parsed
// into key-value data and handed to listeners. The last link is held for 600 s of real time, and a
// listener added meanwhile hears it at once. A link whose query holds "quickAction" is a chosen
// launcher shortcut: only the quick-action listeners hear it. Plain listeners are dropped at every
// scene unload, persistent ones stay for the run.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/ListenerControlExtensions.h"
#include "framework/core/ListenerList.h"

namespace Quenor::Ostrel {

class DeeplinkManager {
public:
    using Data = std::map<std::string, std::string>;
    using DataListener = Listener<const Data&>;
    using TextListener = Listener<const std::string&>;
    static constexpr const char* TAG = "DLINK";
    static constexpr float LATEST_DEEPLINK_SECONDS = 600.0f;
    // Store-event names longer than this, or with other characters than letters, digits, "_" and
    // "-", are not reported (any app may open such a link).
    static constexpr std::size_t MAX_STORE_EVENT_NAME = 64;

    static void Init();

    static void AddListener(DataListener callback);
    static void AddListener(TextListener callback);
    static void AddPersistentListener(DataListener callback);
    static void AddPersistentListener(TextListener callback);
    static void AddPersistentQuickActionListener(DataListener callback);
    static void RemoveListener(const DataListener& callback);
    static void RemoveListener(const TextListener& callback);
    static void RemovePersistentListener(const DataListener& callback);
    static void RemovePersistentListener(const TextListener& callback);
    static void RemovePersistentQuickActionListener(const DataListener& callback);

    // "path": what lies between the first "://" and the first "?"; then one entry per query pair
    // "k=v" (a later pair wins; a pair without "=" is skipped; text after a second "?" or "=" is
    // dropped; nothing is percent-decoded). An empty link gives no entries.
    static Data ParseAbsoluteURL(std::string_view absoluteURL);
    // Whether the link is of the game's own scheme ("<scheme>:", letter case aside). Links of any
    // other scheme (javascript:, file:, https:) are not the game's and are ignored.
    static bool IsOwnLink(std::string_view absoluteURL, std::string_view scheme);
    // A link to "store_event" reports "store_event_install" with its "name" ("unknown" when none).
    static void CheckStoreEvent(const Data& data);
    static void OnDeeplinkActivated(const std::string& url);

    static std::optional<std::string> LatestDeeplink();
    static void Reset();   // tests
};

}  // namespace Quenor::Ostrel
