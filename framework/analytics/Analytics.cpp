/*
 * Gives the game one static entry point for analytics and forwards to a single manager, which is
 * created on first use. The typed log methods build an ordered parameter list, add the caller's
 * extras at the end and send it through LogEvent. Fullscreen and banner impressions also pass
 * through CountImpression, which updates a user property and sends milestone events to up to three
 * services. Tests or startup code can put another manager in place with UseInstance, and Reset
 * drops the current one.
 */
#include "framework/analytics/Analytics.h"

#include <algorithm>

#include "framework/analytics/AnalyticsCatalogue.h"
#include "framework/analytics/AnalyticsInternal.h"
#include "framework/analytics/AppsFlyer.h"
#include "framework/analytics/CommonEvents.h"
#include "framework/analytics/FacebookSDK.h"
#include "framework/analytics/FirebaseAnalyticsManager.h"
#include "framework/core/OstrelData.h"
#include "framework/core/ResourceData.h"
#include "framework/user/UserData.h"

namespace Quenor::Ostrel {

namespace {

// Holds the one shared pointer in a function-local static, built at the first call and so
// independent of static initialisation order across files. It returns a reference so that
// UseInstance and Reset change the same pointer that _Instance reads.
std::shared_ptr<BaseAnalyticsManager>& Instance() {
    static std::shared_ptr<BaseAnalyticsManager> instance;
    return instance;
}

// Extras go after the fixed parameters, and null adds nothing. Names are not compared, so an extra
// called "id" would stand beside the built-in "id" and not replace it.
void Append(EventParams& params, const EventParams* extras) {
    if (extras) params.insert(params.end(), extras->begin(), extras->end());
}

bool Contains(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

}  // namespace

// Creates the manager on the first call that needs it, so any method here may be the one that
// triggers it. The returned reference should not be kept across UseInstance or Reset, which can
// destroy the manager behind it.
BaseAnalyticsManager& Analytics::_Instance() {
    auto& instance = Instance();
    if (!instance) {
        // Our own analytics service is always part of the build; the build's settings can leave it out.
        bool available = true;
        // When the build's settings cannot be read, the exception is swallowed and available stays
        // true, so the real manager is used.
        try {
            available = ResourceData::IsAnalyticsAvailable();
        } catch (const std::exception&) {
        }
        if (available) instance = std::make_shared<FirebaseAnalyticsManager>();
        else instance = std::make_shared<AnalyticsManagerPlaceholder>();
    }
    return *instance;
}

// Passing null has the same effect as Reset.
void Analytics::UseInstance(std::shared_ptr<BaseAnalyticsManager> instance) { Instance() = std::move(instance); }
// Only lets go of the manager. The next call makes a new default one and asks the build's settings
// again.
void Analytics::Reset() { Instance().reset(); }

void Analytics::Init() { _Instance().Init(); }
void Analytics::SubmitQueuedObjects() { _Instance().SubmitQueuedObjects(); }
std::string Analytics::GetServiceLog() { return _Instance().GetServiceLog(); }
std::string Analytics::GetAppId() { return _Instance().GetAppId(); }

void Analytics::AddEventSentListener(const std::string& eventName, EventSentListener action) {
    _Instance().AddEventSentListener(eventName, std::move(action));
}
void Analytics::RemoveEventSentListener(const std::string& eventName, const EventSentListener& action) {
    _Instance().RemoveEventSentListener(eventName, action);
}
void Analytics::AddUserPropertyChangeListener(Listener<std::string> action) { _Instance().OnUserPropertyChanged.Add(std::move(action)); }
void Analytics::RemoveUserPropertyChangeListener(const Listener<std::string>& action) { _Instance().OnUserPropertyChanged.Remove(action); }

void Analytics::LogEvent(const std::string& eventName) { _Instance().LogEvent(eventName); }
void Analytics::LogEvent(const std::string& eventName, const EventParams& parameters) { _Instance().LogEvent(eventName, parameters); }
void Analytics::LogEvent(const std::pair<std::string, std::optional<EventParams>>& event) { _Instance().LogEvent(event); }

void Analytics::SetUserProperty(const std::string& name, const std::string& value) {
    _Instance().SetUserProperty(name, std::optional<std::string>(value));
}
void Analytics::SetUserProperty(const std::string& name, std::int64_t value) { _Instance().SetUserProperty(name, value); }
void Analytics::SetUserProperty(const std::string& name, double value) { _Instance().SetUserProperty(name, value); }
std::optional<std::string> Analytics::GetUserProperty(const std::string& name) { return _Instance().GetUserProperty(name); }

void Analytics::SetCustomKey(const std::string& key, const std::optional<std::string>& value) {
    // An absent value is sent as the text "null", which looks the same as a real string with that
    // content.
    _Instance().SetCustomKey(std::make_pair(key, value.value_or("null")));
}
void Analytics::CrashlyticsLog(const std::string& message) { _Instance().CrashlyticsLog(message); }
void Analytics::LogException(std::exception_ptr exception) { _Instance().LogException(exception); }

void Analytics::LogIAPEvent(const std::string& transactionId, const std::string& productName, float localRevenue,
                            const std::string& localCurrency, float usdRevenue, int purchaseCount) {
    _Instance().LogIAPEvent(transactionId, productName, localRevenue, localCurrency, usdRevenue, purchaseCount);
}

void Analytics::LogAdImpressionEvent(const std::string& platform, const std::string& source, const std::string& adUnitName,
                                     const std::string& format, std::optional<double> value, const std::string& currency) {
    _Instance().LogAdImpressionEvent(platform, source, adUnitName, format, value, currency);
}

int Analytics::GetImpressionCount(AdType type) { return _Instance().GetImpressionCount(type); }

// The level number is sent as "id", the same name the level end events use, so starts and ends can
// be matched.
void Analytics::LogLevelStartEvent(const std::string& mode, int levelId, const EventParams* extras) {
    EventParams params{EventParam("mode", mode), EventParam("id", levelId)};
    Append(params, extras);
    LogEvent(AnalyticsEvents::LevelStart, params);
}

void Analytics::LogLevelEndEvent(const std::string& mode, int levelId, bool success, float duration, const EventParams* extras) {
    // The status is 1 for a win and -1 for a loss; 0 is not used.
    EventParams params{EventParam("mode", mode), EventParam("id", levelId), EventParam("status", success ? 1 : -1),
                       EventParam(LEVEL_DURATION_PARAM_KEY, duration)};
    Append(params, extras);
    LogEvent(AnalyticsEvents::LevelAdvanced, params);
}

// Sends the same event as the form above but without "mode", so whoever reads LevelAdvanced has to
// accept both shapes.
void Analytics::LogLevelEndEvent(int levelId, bool success, float duration, const EventParams* extras) {
    EventParams params{EventParam("id", levelId), EventParam("status", success ? 1 : -1), EventParam(LEVEL_DURATION_PARAM_KEY, duration)};
    Append(params, extras);
    LogEvent(AnalyticsEvents::LevelAdvanced, params);
}

void Analytics::LogLastLevelPlayedEvent(const EventParams* extras) {
    // The level is the stored progress at the moment of the call, so update the progress first if
    // the new level is to be reported.
    EventParams params{EventParam("level", UserData::GetProgress())};
    Append(params, extras);
    LogEvent(AnalyticsEvents::LastLevelPlayed, params);
    // The attribution service gets the bare event, without the level or the extras.
    AppsFlyer::LogEvent(AnalyticsEvents::AttributionLastLevelPlayed);
}

void Analytics::LogGameCurrencyChangeEvent(const std::string& screen, const std::string& currency, int value,
                                           const std::string& reason, const EventParams* extras) {
    EventParams params{EventParam("screen", screen), EventParam("cur", currency), EventParam("value", value), EventParam("reason", reason)};
    Append(params, extras);
    LogEvent(AnalyticsEvents::GameCurrencyChange, params);
}

// Sends the same event as the shorter form. Here "value" carries the change and "final" the amount
// after it; the second int is what selects this overload.
void Analytics::LogGameCurrencyChangeEvent(const std::string& screen, const std::string& currency, int change, int finalAmount,
                                           const std::string& reason, const EventParams* extras) {
    EventParams params{EventParam("screen", screen), EventParam("cur", currency), EventParam("value", change),
                       EventParam("final", finalAmount), EventParam("reason", reason)};
    Append(params, extras);
    LogEvent(AnalyticsEvents::GameCurrencyChange, params);
}

void Analytics::LogIAPAttemptEvent(const std::string& productId, IAPAttemptResult result) {
    // This name stays when the store lookup throws, so the attempt is logged in either case.
    std::string store = "Unknown";
    try {
        store = AnalyticsInternal::StoreName(ResourceData::GetStore());
    } catch (const std::exception&) {
    }
    // The result goes out as its enum number, so reordering IAPAttemptResult would change what
    // "status" means in data already collected.
    LogEvent(AnalyticsEvents::IAPAttempt,
             EventParams{EventParam("productId", productId), EventParam("status", static_cast<int>(result)), EventParam("store", store)});
}

// Shared end of the two typed methods below, which differ only in their result enum. Both cast it
// to int, so the same "status" number can mean different things for interstitial and rewarded
// events. The event name starts with the type's text, so changing ToString renames events.
void Analytics::LogFullscreenAdAttemptEvent(AdType type, const std::string& screen, const std::string& reason, int resultCode) {
    LogEvent(ToString(type) + AdEventSuffixes::Attempt,
             EventParams{EventParam("screen", screen), EventParam("reason", reason), EventParam("status", resultCode)});
}
void Analytics::LogInterAdAttemptEvent(AdType type, const std::string& screen, const std::string& reason, AdAttemptResult result) {
    LogFullscreenAdAttemptEvent(type, screen, reason, static_cast<int>(result));
}
void Analytics::LogRewardedAdAttemptEvent(AdType type, const std::string& screen, const std::string& reason, RewardedAttemptResult result) {
    LogFullscreenAdAttemptEvent(type, screen, reason, static_cast<int>(result));
}

void Analytics::LogAdRequestEvent(AdType type, double ceiling) {
    LogEvent(ToString(type) + AdEventSuffixes::Request, EventParams{EventParam("ceiling", ceiling)});
}

void Analytics::LogAdLoadedEvent(AdType type, const std::string& network, double revenue, double latencyMs) {
    LogEvent(ToString(type) + AdEventSuffixes::Loaded,
             EventParams{EventParam("network", network), EventParam("revenue", revenue), EventParam("latency", latencyMs)});
}

void Analytics::LogFullscreenAdImpressionEvent(AdType type, float cpm, const std::string& screen, const std::string& reason) {
    // One name serves both the event and the seen-count property, so the two keep the same prefix.
    std::string name = ToString(type);
    LogEvent(name + AdEventSuffixes::Impression,
             EventParams{EventParam("cpm", cpm), EventParam("screen", screen), EventParam("reason", reason)});
    CountImpression(type, name);
}

void Analytics::LogBannerImpressionEvent(float cpm, std::int64_t latencyMs) {
    // The cpm is the price of a thousand impressions, so one is worth a thousandth of it: a cpm of
    // 2.5 gives a revenue of 0.0025.
    LogEvent(AnalyticsEvents::BannerImpression,
             EventParams{EventParam("cpm", cpm), EventParam("revenue", cpm / 1000.0f), EventParam("latency", latencyMs)});
    CountImpression(AdType::Banner, "Banner");
}

// Raises the manager's count for this type, publishes it as a user property and sends the
// milestone events that the count hits exactly. Only rewarded and interstitial ads have
// milestones; the other types stop at the property.
void Analytics::CountImpression(AdType type, const std::string& name) {
    int count = _Instance().IncreaseImpressionCount(type);
    // The cast is needed: a plain int converts equally well to the int64 and double overloads, and
    // the call would be ambiguous.
    SetUserProperty(name + UserProperties::SeenSuffix, static_cast<std::int64_t>(count));
    auto data = OstrelData::Instance();
    // Without the settings object there are no milestone lists, but the count and the property are
    // already updated by now.
    if (!data) return;
    std::string number = std::to_string(count);
    if (type == AdType::Rewarded) {
        // The three services have separate lists. If 10 is in the analytics list alone, the tenth
        // rewarded ad sends one event, the prefix followed by "10", and nothing to the other two.
        // These are separate ifs, so one count can also reach all three.
        if (Contains(data->AnalyticsRewardedLevels, count)) LogEvent(AnalyticsEvents::RewardedReachedPrefix + number);
        if (Contains(data->SocialRewardedLevels, count)) FacebookSDK::LogEvent(AnalyticsEvents::LowerRewardedReachedPrefix + number);
        if (Contains(data->AttributionRewardedLevels, count)) AppsFlyer::LogEvent(AnalyticsEvents::LowerRewardedReachedPrefix + number);
    } else if (type == AdType::Inter) {
        // Matches on equality, so a level added to a list after the player has passed it sends
        // nothing for that player.
        if (Contains(data->AnalyticsInterstitialLevels, count)) LogEvent(AnalyticsEvents::InterReachedPrefix + number);
        if (Contains(data->SocialInterstitialLevels, count)) FacebookSDK::LogEvent(AnalyticsEvents::LowerInterReachedPrefix + number);
        if (Contains(data->AttributionInterstitialLevels, count)) AppsFlyer::LogEvent(AnalyticsEvents::LowerInterReachedPrefix + number);
    }
}

void Analytics::LogBannerClickEvent(const std::string& network, const std::string& placement, const std::string& creativeId, double revenue) {
    LogEvent(AnalyticsEvents::BannerClicked, EventParams{EventParam("network", network), EventParam("placement", placement),
                                                         EventParam("creative", creativeId), EventParam("revenue", revenue)});
}

void Analytics::LogFullscreenAdClickEvent(AdType type, const std::string& network, const std::string& placement,
                                          const std::string& creativeId, double revenue) {
    // Carries the same four parameters as the banner click, but takes its name from the ad type.
    LogEvent(ToString(type) + AdEventSuffixes::Clicked, EventParams{EventParam("network", network), EventParam("placement", placement),
                                                                    EventParam("creative", creativeId), EventParam("revenue", revenue)});
}

void Analytics::LogUserIdSetEvent(const std::string& id, const std::string& source) {
    LogEvent(AnalyticsEvents::UserIdSet, EventParams{EventParam("id", id), EventParam("source", source)});
}

void Analytics::LogUserIdAttemptEvent(CloudSaveResult result, const std::string& type) {
    // The result is sent as its enum number, as in the user data attempt below, so the order of
    // CloudSaveResult is part of the reported data.
    LogEvent(AnalyticsEvents::UserIdAttempt, EventParams{EventParam("result", static_cast<int>(result)), EventParam("type", type)});
}

void Analytics::LogUserDataAttemptEvent(CloudSaveResult result, const std::string& type) {
    LogEvent(AnalyticsEvents::UserDataAttempt, EventParams{EventParam("result", static_cast<int>(result)), EventParam("type", type)});
}

void Analytics::LogUserDataEvent(const std::string& action, const std::string& result, const EventParams* extras) {
    // The action is sent under the name "type", and the result is free text here, not an enum
    // number as in the attempt events.
    EventParams params{EventParam("type", action), EventParam("result", result)};
    Append(params, extras);
    LogEvent(AnalyticsEvents::UserDataReport, params);
}

void Analytics::LogUserMadeProgressEvent(int progress) { _Instance().LogUserMadeProgressEvent(progress); }

void Analytics::LogCommonEvent(const CommonEventBase& event, const EventParams* extras) {
    // The event supplies its own fields and name. The fields go into a local list, so adding the
    // extras leaves the event unchanged.
    EventParams params = event.Fields();
    Append(params, extras);
    LogEvent(event.eventName(), params);
}

}  // namespace Quenor::Ostrel
