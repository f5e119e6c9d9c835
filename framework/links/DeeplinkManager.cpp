/*
 * Receives links from the engine, drops those of a foreign scheme, parses the rest and passes them
 * either to the quick-action listeners or to the text and data listeners. Init subscribes to the
 * engine and sends the launch link down the same path as later ones. All state sits in one struct,
 * whose latest-link fields are filled by each accepted link and emptied together by a timer or by
 * Reset. The add methods read those fields to call a late listener at once.
 */
#include "framework/links/DeeplinkManager.h"

#include <cctype>

#include "engine/core/Application.h"
#include "engine/core/Routine.h"
#include "framework/analytics/AppsFlyer.h"
#include "framework/analytics/Analytics.h"
#include "framework/core/DeveloperData.h"
#include "framework/core/Initializer.h"
#include "framework/core/Log.h"
#include "framework/core/RoutineRunner.h"

namespace Quenor::Ostrel {

namespace {

struct DeeplinkState {
    ListenerList<const DeeplinkManager::Data&> data;
    ListenerList<const std::string&> text;
    ListenerDelegate<const DeeplinkManager::Data&> quickActionPersistent;
    std::optional<DeeplinkManager::Data> latestData;
    std::optional<DeeplinkManager::Data> latestQuickActionData;
    std::optional<std::string> latestDeeplink;
    Engine::RoutineHandle latestResetRoutine;
    // True while a clearing routine is scheduled, and so tells whether latestResetRoutine may be
    // stopped.
    bool resetPending = false;
    std::optional<Engine::Application::ListenerId> engineListener;
};

// Built on first use, so it does not depend on the order in which static objects of other files
// are initialised.
DeeplinkState& DS() {
    static DeeplinkState s;
    return s;
}

// The constant exists only for its initialiser, which registers Init as a named step during static
// initialisation.
const bool deeplinkStepRegistered = [] {
    Initializer::Provide("Quenor.Ostrel.DeeplinkManager", "Init", &DeeplinkManager::Init);
    return true;
}();

bool StoreEventName(std::string_view name) {
    if (name.empty() || name.size() > DeeplinkManager::MAX_STORE_EVENT_NAME) return false;
    // The unsigned type matters: isalnum is undefined for negative values, which a plain char can
    // give for bytes outside ASCII.
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '_' && c != '-') return false;
    return true;
}

// Runs as the timer's callback and as the last step of Reset. It also drops the handle and the
// flag, or the next link would try to stop a routine that has already run.
void ClearLatest() {
    auto& s = DS();
    s.latestDeeplink.reset();
    s.latestData.reset();
    s.latestQuickActionData.reset();
    s.latestResetRoutine = {};
    s.resetPending = false;
}

}  // namespace

void DeeplinkManager::CheckStoreEvent(const Data& data) {
    auto path = data.find("path");
    if (path == data.end() || path->second != "store_event") return;
    auto entry = data.find("name");
    // Only an absent entry becomes "unknown"; a name that is present but empty stays empty and is
    // rejected by the check below.
    const std::string name = entry == data.end() ? "unknown" : entry->second;
    if (!StoreEventName(name)) {
        Log::Warning(TAG, "Store event with an unusable name ignored");
        return;
    }
    Log::Info(TAG, "Store event install: " + name);
    Analytics::LogEvent("store_event_install", EventParams{EventParam("name", name)});
    AppsFlyer::LogEvent("store_event_install", EventParams{EventParam("name", name)});
}

void DeeplinkManager::OnDeeplinkActivated(const std::string& url) {
    auto developer = DeveloperData::Instance();
    const std::string scheme = developer && !developer->DeeplinkScheme.empty() ? developer->DeeplinkScheme : std::string("lexora");
    // Checked before anything is stored, so a foreign link neither replaces the latest one nor
    // restarts its timer.
    if (!IsOwnLink(url, scheme)) {
        Log::Warning(TAG, "A link of another scheme than " + scheme + ": is not the game's; ignored");
        return;
    }
    auto& s = DS();
    s.latestDeeplink = url;
    Log::Info(TAG, url);
    s.latestData = ParseAbsoluteURL(url);
    // Listeners get this copy, because one that triggers another link or a reset would change the
    // stored data while it is being handed round.
    const Data data = *s.latestData;
    if (data.count("quickAction")) {
        s.latestQuickActionData = data;
        // Copied so that a listener may add or remove quick-action listeners without changing the
        // list being called.
        auto listeners = s.quickActionPersistent;
        ListenerControlExtensions::SafeInvoke(listeners, data);
    } else {
        CheckStoreEvent(data);
        s.text.Invoke(url);
        s.data.Invoke(data);
    }
    // The old countdown must stop, or it would clear the new link too early: with links at 0 s and
    // 500 s, the second would vanish at 600 s instead of 1100 s.
    if (s.resetPending) RoutineRunner::Stop(s.latestResetRoutine);
    s.resetPending = true;
    s.latestResetRoutine = RoutineRunner::InvokeAfterSecondsRealtime(&ClearLatest, LATEST_DEEPLINK_SECONDS);
}

void DeeplinkManager::Init() {
    auto& s = DS();
    // One subscription, also when started again (the engine may have dropped the earlier one).
    if (s.engineListener) Engine::Application::RemoveListener(*s.engineListener);
    s.engineListener = Engine::Application::AddDeepLinkListener(&DeeplinkManager::OnDeeplinkActivated);
    const std::string launch = Engine::Application::AbsoluteUrl();
    if (!launch.empty()) OnDeeplinkActivated(launch);
}

void DeeplinkManager::AddListener(DataListener callback) {
    DS().data.AddListener(callback);
    // The optional is copied before the call, so the argument stays valid even if the callback
    // causes the latest link to be replaced or cleared.
    if (auto latest = DS().latestData) ListenerControlExtensions::SafeInvoke(callback, *latest);
}
void DeeplinkManager::AddListener(TextListener callback) {
    DS().text.AddListener(callback);
    if (DS().latestData && DS().latestDeeplink) ListenerControlExtensions::SafeInvoke(callback, *DS().latestDeeplink);
}
void DeeplinkManager::AddPersistentListener(DataListener callback) {
    DS().data.AddPersistentListener(callback);
    if (auto latest = DS().latestData) ListenerControlExtensions::SafeInvoke(callback, *latest);
}
void DeeplinkManager::AddPersistentListener(TextListener callback) {
    DS().text.AddPersistentListener(callback);
    if (DS().latestData && DS().latestDeeplink) ListenerControlExtensions::SafeInvoke(callback, *DS().latestDeeplink);
}
void DeeplinkManager::AddPersistentQuickActionListener(DataListener callback) {
    DS().quickActionPersistent.Add(callback);
    // Replays from its own field, which only a link with "quickAction" fills, so a plain link is
    // not replayed here.
    if (auto latest = DS().latestQuickActionData) ListenerControlExtensions::SafeInvoke(callback, *latest);
}
void DeeplinkManager::RemoveListener(const DataListener& callback) { DS().data.RemoveListener(callback); }
void DeeplinkManager::RemoveListener(const TextListener& callback) { DS().text.RemoveListener(callback); }
void DeeplinkManager::RemovePersistentListener(const DataListener& callback) { DS().data.RemovePersistentListener(callback); }
void DeeplinkManager::RemovePersistentListener(const TextListener& callback) { DS().text.RemovePersistentListener(callback); }
void DeeplinkManager::RemovePersistentQuickActionListener(const DataListener& callback) { DS().quickActionPersistent.Remove(callback); }

// Empty before the first accepted link and again once the timer or Reset has cleared it.
std::optional<std::string> DeeplinkManager::LatestDeeplink() { return DS().latestDeeplink; }

void DeeplinkManager::Reset() {
    auto& s = DS();
    // Stopped before ClearLatest drops the handle; a timer left running would wipe a link that
    // arrives after the reset.
    if (s.resetPending) RoutineRunner::Stop(s.latestResetRoutine);
    if (s.engineListener) Engine::Application::RemoveListener(*s.engineListener);
    s.engineListener.reset();
    s.data.Clear();
    s.text.Clear();
    s.quickActionPersistent.Clear();
    ClearLatest();
}

}  // namespace Quenor::Ostrel
