/*
 * Answers remote configuration's questions about its surroundings from one shared state that tests
 * can fill. Most queries look for a test value first and otherwise go to the analytics, engine or
 * resource data service. Outgoing crash logs and custom keys follow the same pattern, with
 * recorder callbacks taking the place of the real receiver.
 */
#include "framework/core/RemoteConfigSeams.h"

#include <map>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "framework/core/AnalyticsReport.h"
#include "framework/core/ResourceData.h"

namespace Quenor::Ostrel::RemoteConfigSeams {

namespace {
struct State {
    std::optional<std::string> appId;   // set by a test
    // One flag covers all names: once any property has been set, even to none, a name missing from
    // the map answers none and analytics is no longer asked.
    bool userPropertiesSet = false;     // a test set user properties
    // The transparent std::less<> lets find take a string_view without building a string.
    std::map<std::string, std::string, std::less<>> userProperties;
    std::optional<std::string> country;
    std::optional<std::pair<int, int>> version;   // set by a test
    Record record;
};
// A function-local static is built on first use, so calls made during static initialisation
// elsewhere find it ready.
State& S() {
    static State s;
    return s;
}
}  // namespace

std::optional<std::string> GetAppId() {
    if (S().appId) return S().appId;
    std::string id = AnalyticsReport::GetAppId();
    // Analytics signals a missing id with an empty string, turned into none here. An id set by
    // SetAppId is returned as it is, and setting none brings analytics back.
    if (id.empty()) return std::nullopt;
    return id;
}
void SetAppId(std::optional<std::string> appId) { S().appId = std::move(appId); }

std::optional<std::string> GetUserProperty(std::string_view name) {
    if (!S().userPropertiesSet) return AnalyticsReport::GetUserProperty(name);
    auto it = S().userProperties.find(name);
    if (it == S().userProperties.end()) return std::nullopt;
    return it->second;
}
void SetUserProperty(std::string name, std::optional<std::string> value) {
    S().userPropertiesSet = true;
    if (value) S().userProperties[std::move(name)] = std::move(*value);
    else S().userProperties.erase(name);
}

void CrashReportLog(std::string_view message) {
    // A recorder takes the message instead of the real log, not alongside it. With neither a
    // recorder nor analytics installed, the message goes to the engine's debug log.
    if (S().record.crashLog) S().record.crashLog(message);
    else if (AnalyticsReport::Installed()) AnalyticsReport::CrashReportLog(message);
    else Engine::Debug::Log(std::string(message));
}
void SetCustomKey(std::string_view key, std::string_view value) {
    if (S().record.customKey) S().record.customKey(key, value);
    else AnalyticsReport::SetCustomKey(key, value);
}

std::optional<std::string> ConfidentLocationCountry() { return S().country; }
void SetConfidentLocationCountry(std::optional<std::string> country) { S().country = std::move(country); }
std::string Region() { return Engine::Application::Region(); }

int OstrelVersion() {
    if (S().version) return S().version->first;
    auto data = ResourceData::Instance();
    // Zero stands for the version, and below for the edition, when there is no resource data.
    return data ? data->OstrelVersion : 0;
}
int OstrelEdition() {
    if (S().version) return S().version->second;
    auto data = ResourceData::Instance();
    return data ? data->OstrelEdition : 0;
}
void SetOstrelVersion(int version, int edition) { S().version = std::make_pair(version, edition); }

void SetRecord(Record record) { S().record = std::move(record); }

void Reset() { S() = State{}; }

}  // namespace Quenor::Ostrel::RemoteConfigSeams
