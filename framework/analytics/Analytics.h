// The framework's single entry point for measurements: events, user properties, the user id,
// crash-report keys, log lines and exceptions, and the standard framework events. Every call goes
// to one back-end chosen on first use (the analytics service's, or a placeholder that only logs).
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "framework/monetization/AdTypes.h"
#include "framework/analytics/BaseAnalyticsManager.h"
#include "framework/analytics/EventParam.h"
#include "framework/purchases/PurchaseTypes.h"
#include "framework/user/CloudSaveResult.h"

namespace Quenor::Ostrel {

// A forward declaration is enough because LogCommonEvent takes the event by const reference; code
// that builds an event to pass needs the full definition.
class CommonEventBase;

// Its members are static, so no caller holds an object, and changing the back-end through
// UseInstance or Reset redirects later calls from every caller.
class Analytics {
public:
    static constexpr const char* LEVEL_DURATION_PARAM_KEY = "dur";

    // The reference carries no ownership although UseInstance receives a shared_ptr, so fetch it
    // for each use rather than keeping it across a UseInstance or Reset.
    static BaseAnalyticsManager& _Instance();
    // AnalyticsModule.cpp hands this function's address to the kernel as the "Init" step of
    // "Quenor.Ostrel.Analytics", so its signature has to stay free of parameters.
    static void Init();
    static void SubmitQueuedObjects();
    static std::string GetServiceLog();
    static std::string GetAppId();

    static void AddEventSentListener(const std::string& eventName, EventSentListener action);
    // Takes the event name again because listeners are registered per name; the action alone does
    // not say which registration to drop.
    static void RemoveEventSentListener(const std::string& eventName, const EventSentListener& action);
    static void AddUserPropertyChangeListener(Listener<std::string> action);
    static void RemoveUserPropertyChangeListener(const Listener<std::string>& action);

    static void LogEvent(const std::string& eventName);
    static void LogEvent(const std::string& eventName, const EventParams& parameters);
    // Carries an event as one value; nullopt in the second member can stand for no parameters,
    // which the type keeps distinct from an empty list.
    static void LogEvent(const std::pair<std::string, std::optional<EventParams>>& event);
    static void SetUserProperty(const std::string& name, const std::string& value);
    static void SetUserProperty(const std::string& name, std::int64_t value);
    // Without this overload a plain int would convert equally well to int64_t and to double, and
    // the call would not compile. An int 5 is widened to int64_t 5; a bool also lands here by
    // promotion, so true is passed on as 1.
    static void SetUserProperty(const std::string& name, int value) { SetUserProperty(name, static_cast<std::int64_t>(value)); }
    static void SetUserProperty(const std::string& name, double value);
    static std::optional<std::string> GetUserProperty(const std::string& name);
    static void SetCustomKey(const std::string& key, const std::optional<std::string>& value);
    static void CrashlyticsLog(const std::string& message);
    // Taking an exception_ptr lets a catch block hand over std::current_exception() with its
    // dynamic type kept; reading the message means rethrowing it.
    static void LogException(std::exception_ptr exception);
    static void LogIAPEvent(const std::string& transactionId, const std::string& productName, float localRevenue,
                            const std::string& localCurrency, float usdRevenue, int purchaseCount);
    // The value is optional so that an impression without a known value can be told from one worth
    // 0.
    static void LogAdImpressionEvent(const std::string& platform, const std::string& source, const std::string& adUnitName,
                                     const std::string& format, std::optional<double> value, const std::string& currency);
    static int GetImpressionCount(AdType type);

    // Standard framework events; extras follow the standard parameters in their own order.
    static void LogLevelStartEvent(const std::string& mode, int levelId, const EventParams* extras = nullptr);
    static void LogLevelEndEvent(const std::string& mode, int levelId, bool success, float duration, const EventParams* extras = nullptr);
    static void LogLevelEndEvent(int levelId, bool success, float duration, const EventParams* extras = nullptr);
    static void LogLastLevelPlayedEvent(const EventParams* extras = nullptr);
    static void LogGameCurrencyChangeEvent(const std::string& screen, const std::string& currency, int value,
                                           const std::string& reason, const EventParams* extras = nullptr);
    // Differs from the overload above by a second number before the reason: ("shop", "coins", -50,
    // "hint") gives one value, while ("shop", "coins", -50, 200, "hint") gives a change of -50 and
    // a final amount of 200.
    static void LogGameCurrencyChangeEvent(const std::string& screen, const std::string& currency, int change, int finalAmount,
                                           const std::string& reason, const EventParams* extras = nullptr);
    static void LogIAPAttemptEvent(const std::string& productId, IAPAttemptResult result);
    // The result is a bare int, so the compiler cannot tell where a code came from; the two calls
    // below take result types of their own and catch a mix-up.
    static void LogFullscreenAdAttemptEvent(AdType type, const std::string& screen, const std::string& reason, int resultCode);
    static void LogInterAdAttemptEvent(AdType type, const std::string& screen, const std::string& reason, AdAttemptResult result);
    static void LogRewardedAdAttemptEvent(AdType type, const std::string& screen, const std::string& reason, RewardedAttemptResult result);
    static void LogAdRequestEvent(AdType type, double ceiling);
    static void LogAdLoadedEvent(AdType type, const std::string& network, double revenue, double latencyMs);
    static void LogFullscreenAdImpressionEvent(AdType type, float cpm, const std::string& screen, const std::string& reason);
    static void LogBannerImpressionEvent(float cpm, std::int64_t latencyMs);
    static void LogBannerClickEvent(const std::string& network, const std::string& placement, const std::string& creativeId, double revenue);
    static void LogFullscreenAdClickEvent(AdType type, const std::string& network, const std::string& placement,
                                          const std::string& creativeId, double revenue);
    static void LogUserIdSetEvent(const std::string& id, const std::string& source);
    static void LogUserIdAttemptEvent(CloudSaveResult result, const std::string& type);
    static void LogUserDataAttemptEvent(CloudSaveResult result, const std::string& type);
    // The extras pointer is borrowed and may be null. The user-data hook in AnalyticsModule.cpp
    // passes the address of a local list, so whatever is needed after the call returns must be
    // copied.
    static void LogUserDataEvent(const std::string& action, const std::string& result, const EventParams* extras = nullptr);
    static void LogUserMadeProgressEvent(int progress);
    static void LogCommonEvent(const CommonEventBase& event, const EventParams* extras = nullptr);

    // Tests: a given back-end, or none (chosen again at next use).
    static void UseInstance(std::shared_ptr<BaseAnalyticsManager> instance);
    static void Reset();

private:
    static void CountImpression(AdType type, const std::string& name);
};

}  // namespace Quenor::Ostrel
