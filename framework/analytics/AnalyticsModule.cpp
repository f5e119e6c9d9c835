// Installs the analytics services into the kernel when this library is part of the program: the
// kernel's and the user services' reports reach the analytics back-end, and start-up runs the
// services' Init steps.
#include "framework/analytics/Analytics.h"
#include "framework/analytics/AppsFlyer.h"
#include "framework/analytics/EventRate.h"
#include "framework/analytics/FacebookSDK.h"
#include "framework/core/AnalyticsReport.h"
#include "framework/core/Initializer.h"
#include "framework/user/UserReports.h"

namespace Quenor::Ostrel {

namespace {

// Only closures are handed over here: no Analytics function runs until a hook is called, so
// installing them does not itself choose a back-end.
void InstallReports() {
    AnalyticsReport::Hooks hooks;
    hooks.logException = [](std::exception_ptr e) { Analytics::LogException(e); };
    hooks.setCustomKey = [](std::string_view key, std::string_view value) { Analytics::SetCustomKey(std::string(key), std::string(value)); };
    hooks.crashLog = [](std::string_view message) { Analytics::CrashlyticsLog(std::string(message)); };
    hooks.getAppId = [] { return Analytics::GetAppId(); };
    hooks.getUserProperty = [](std::string_view name) { return Analytics::GetUserProperty(std::string(name)); };
    hooks.logEvent = [](std::string_view name, const AnalyticsReport::Params& params) {
        // An empty list goes to the overload that takes the name alone, so the event is logged
        // without parameters rather than with an empty list.
        if (params.empty()) return Analytics::LogEvent(std::string(name));
        EventParams converted;
        converted.reserve(params.size());
        // The visitor passes each alternative on with its own type, so a number stays a number
        // instead of becoming text. The key is bound again in the capture because not every
        // compiler lets a lambda capture a structured binding implicitly.
        for (const auto& [key, value] : params) std::visit([&, &key = key](const auto& v) { converted.emplace_back(key, v); }, value);
        Analytics::LogEvent(std::string(name), converted);
    };
    hooks.setUserProperty = [](std::string_view name, std::string_view value) {
        Analytics::SetUserProperty(std::string(name), std::string(value));
    };
    AnalyticsReport::Install(std::move(hooks));

    UserReports::Hooks user;
    user.userIdSet = [](const std::string& id, const std::string& source) { Analytics::LogUserIdSetEvent(id, source); };
    user.userIdAttempt = [](CloudSaveResult result, const std::string& type) { Analytics::LogUserIdAttemptEvent(result, type); };
    user.userDataAttempt = [](CloudSaveResult result, const std::string& type) { Analytics::LogUserDataAttemptEvent(result, type); };
    user.userData = [](const std::string& type, const std::string& result, const UserReports::Params& extras) {
        EventParams params;
        for (const auto& [key, value] : extras) std::visit([&, &key = key](const auto& v) { params.emplace_back(key, v); }, value);
        // The address is non-null even when extras is empty, and it is valid only during this call
        // because params is a local.
        Analytics::LogUserDataEvent(type, result, &params);
    };
    UserReports::Install(std::move(user));
}

// The initialiser runs for its side effects during static initialisation, normally before main, so
// Install and Provide must work before the statics of other translation units are ready. The Init
// functions are only registered here, not called.
const bool registered = [] {
    InstallReports();
    Initializer::Provide("Quenor.Ostrel.Analytics", "Init", &Analytics::Init);
    Initializer::Provide("Quenor.Ostrel.EventRate", "Init", &EventRate::Init);
    // EarlyInit and Init are registered under one name and differ just in the second text, so that
    // text is what tells the two steps apart.
    Initializer::Provide("Quenor.Ostrel.AttributionFacade", "EarlyInit", &AppsFlyer::EarlyInit);
    Initializer::Provide("Quenor.Ostrel.AttributionFacade", "Init", [] { AppsFlyer::Init(); });
    Initializer::Provide("Quenor.Ostrel.SocialSdkFacade", "Init", [] { FacebookSDK::Init(); });
    return true;
}();

}  // namespace

}  // namespace Quenor::Ostrel
