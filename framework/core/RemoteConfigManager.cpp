/*
 * Turns remote configuration texts into typed values and passes lifecycle calls to one lazily
 * created back-end. A typed read goes through Resolve, which asks the back-end for text and turns
 * an exception into a logged failure; the getter then parses the text or answers the caller's
 * default. Fetch listeners live in static lists on the back-end's base class, so they can be
 * registered before a back-end exists. Status queries look at the current back-end without
 * creating one, while reads, EarlyInit, Init and Fetch create it on demand.
 */
#include "framework/core/RemoteConfigManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/core/PlayerPrefs.h"
#include "framework/core/Log.h"
#include "framework/core/RemoteConfigClient.h"
#include "framework/core/RemoteConfigPanel.h"
#include "framework/core/RemoteConfigSeams.h"
#include "framework/core/RemoteConfigServiceBackend.h"
#include "framework/core/Tag.h"
#include "framework/core/TextHelpers.h"

namespace Quenor::Ostrel {

namespace {

using TextHelpers::TrimSpace;

// Accepts a whole trimmed decimal integer or nothing: "12abc" stops at 'a' before the end and is
// refused, as are "3.0" and a number too large for int.
std::optional<int> ParseInt(std::string_view text) {
    std::string_view t = TrimSpace(text);
    // std::from_chars takes a leading '-' but not '+', so the plus is removed by hand. The second
    // check keeps "+-5" from then being read as -5; a lone "+" leaves an empty text, which is
    // refused below.
    if (!t.empty() && t.front() == '+') {
        t.remove_prefix(1);
        if (!t.empty() && (t.front() == '-' || t.front() == '+')) return std::nullopt;
    }
    int value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return value;
}

// Invariant culture, any number style: sign, group separators, decimal point, exponent.
std::optional<float> ParseFloat(std::string_view text) {
    // An owned copy is needed because the commas are erased in place, and the view parsed below
    // points into it. Commas go wherever they stand: "1,234.5" reads as 1234.5 and "1,5" as 15.
    std::string t(TrimSpace(text));
    t.erase(std::remove(t.begin(), t.end(), ','), t.end());
    std::string_view v = t;
    if (!v.empty() && v.front() == '+') {
        v.remove_prefix(1);
        if (!v.empty() && (v.front() == '-' || v.front() == '+')) return std::nullopt;
    }
    float value = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
    if (v.empty() || ec != std::errc() || end != v.data() + v.size()) return std::nullopt;
    return value;
}

}  // namespace

// The choice is made once and kept, so a client configured later is not picked up until Reset or
// UseInstance replaces the pointer. The reference is good only while that back-end stays alive.
BaseRemoteConfigManager& RemoteConfigManager::Instance() {
    if (!_instance) {
        // The service back-end has to be owned by a shared_ptr, since its Init and FetchTask call
        // weak_from_this; otherwise their continuations would find no object to call.
        if (RemoteConfigClient::IsConfigured()) _instance = std::make_shared<RemoteConfigServiceBackend>();
        else _instance = std::make_shared<RemoteConfigManagerPlaceholder>();
    }
    return *_instance;
}

// True with an empty optional means the read worked but the key has no value, so callers test both
// the result and the text. Creating the back-end happens inside the try too, so a standard
// exception thrown there also ends in the default.
bool RemoteConfigManager::Resolve(std::string_view key, std::optional<std::string>& text) {
    try {
        text = Instance().GetValue(std::string(key));
        return true;
    } catch (const std::exception& e) {
        Log::Error(Tag::DATA, "Couldn't read remote config value, returning default value for : " + std::string(key) + ": " +
                                  e.what());
        return false;
    }
}

std::shared_ptr<void> RemoteConfigManager::GetJsonRecord(std::string_view key, const Engine::TypeInfo& type, int flags) {
    std::optional<std::string> text;
    if (!Resolve(key, text) || !text) return nullptr;
    try {
        auto value = OstrelJson::ReadShared(OstrelJson::Deserialize(std::string_view(*text)), type, flags);
        // Only a text that deserializes to null is reported to the crash log. Text that throws
        // while being read gives null with no report from here.
        if (!value) NullValueLog("<GetJsonClass> Deserialized value is null: ", key, *text);
        return value;
    } catch (const std::exception&) {
        return nullptr;
    }
}

void RemoteConfigManager::NullValueLog(const char* prefix, std::string_view key, std::string_view text) {
    RemoteConfigSeams::CrashReportLog(std::string(prefix) + std::string(key) + ": " + std::string(text));
}

bool RemoteConfigManager::GetBoolValue(std::string_view key, bool defaultValue) {
    std::optional<std::string> text;
    if (!Resolve(key, text) || !text) return defaultValue;
    std::string t(TrimSpace(*text));
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // plain char can produce for non-ASCII bytes.
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Unlike the numeric getters, unrecognised text does not fall back to the default: "yes" with
    // a default of true gives false.
    return t == "true" || t == "on" || t == "1";
}

int RemoteConfigManager::GetIntValue(std::string_view key, int defaultValue) {
    std::optional<std::string> text;
    if (!Resolve(key, text) || !text) return defaultValue;
    // The default covers text that is not an integer as well as a missing value: "abc" with a
    // default of 7 gives 7.
    return ParseInt(*text).value_or(defaultValue);
}

float RemoteConfigManager::GetFloatValue(std::string_view key, float defaultValue) {
    std::optional<std::string> text;
    if (!Resolve(key, text) || !text) return defaultValue;
    return ParseFloat(*text).value_or(defaultValue);
}

std::optional<std::string> RemoteConfigManager::GetStringValue(std::string_view key, std::optional<std::string> defaultValue) {
    std::optional<std::string> text;
    if (!Resolve(key, text) || !text) return defaultValue;
    // The text is handed back untrimmed, and an empty text counts as a value, not as a reason for
    // the default.
    return text;
}

bool RemoteConfigManager::GetBoolValue(const RCInternal& key, bool defaultValue) {
    return GetBoolValue(key.ToString(), defaultValue);
}
int RemoteConfigManager::GetIntValue(const RCInternal& key, int defaultValue) { return GetIntValue(key.ToString(), defaultValue); }
float RemoteConfigManager::GetFloatValue(const RCInternal& key, float defaultValue) {
    return GetFloatValue(key.ToString(), defaultValue);
}
std::optional<std::string> RemoteConfigManager::GetStringValue(const RCInternal& key, std::optional<std::string> defaultValue) {
    return GetStringValue(key.ToString(), std::move(defaultValue));
}

std::optional<bool> RemoteConfigManager::FetchStatus() {
    return _instance ? _instance->FetchStatus() : std::nullopt;
}

std::string RemoteConfigManager::LastSuccessfulFetchVersion() {
    return Engine::PlayerPrefs::GetString(LAST_SUCCESSFUL_FETCH_VERSION, "");
}

void RemoteConfigManager::AddFetchListener(Listener<bool> listener) {
    // The status is read without creating a back-end, so a listener added before the first use is
    // queued.
    if (auto status = FetchStatus()) ListenerControlExtensions::SafeInvoke(listener, *status);
    else BaseRemoteConfigManager::OnFetchCompleted.Add(std::move(listener));
}

void RemoteConfigManager::RemoveFetchListener(const Listener<bool>& listener) {
    if (!FetchStatus()) BaseRemoteConfigManager::OnFetchCompleted.Remove(listener);
}

// Unlike the Listener<bool> overload, this one does not look at the status: a listener added after
// a successful fetch is not called at once for it.
void RemoteConfigManager::AddFetchListener(Listener<> listener) { BaseRemoteConfigManager::OnFetchSucceeded.Add(std::move(listener)); }
void RemoteConfigManager::RemoveFetchListener(const Listener<>& listener) { BaseRemoteConfigManager::OnFetchSucceeded.Remove(listener); }
void RemoteConfigManager::AddPeriodicFetchListener(Listener<> listener) {
    BaseRemoteConfigManager::OnPeriodicFetchSucceeded.Add(std::move(listener));
}
void RemoteConfigManager::RemovePeriodicFetchListener(const Listener<>& listener) {
    BaseRemoteConfigManager::OnPeriodicFetchSucceeded.Remove(listener);
}

void RemoteConfigManager::EarlyInit() { Instance().EarlyInit(); }
void RemoteConfigManager::Init() { Instance().Init(); }
void RemoteConfigManager::Fetch() { Instance().Fetch(); }

std::string RemoteConfigManager::GetServiceLog() {
    auto status = FetchStatus();
    // An unknown status leaves the space after "fetch status: " blank, which tells it apart from a
    // failed fetch, shown as "False".
    return std::string("fetch status: ") + (status ? (*status ? "True" : "False") : "") +
           "\nlast successful fetch version: " + LastSuccessfulFetchVersion();
}

void RemoteConfigManager::Reset() {
    // The tables and listener lists are static members of the base class, so dropping the back-end
    // alone would leave them filled for the next one.
    _instance.reset();
    BaseRemoteConfigManager::_Defaults.clear();
    BaseRemoteConfigManager::_LastFetched.clear();
    BaseRemoteConfigManager::_Conditions.clear();
    BaseRemoteConfigManager::OnFetchCompleted.Clear();
    BaseRemoteConfigManager::OnFetchSucceeded.Clear();
    BaseRemoteConfigManager::OnPeriodicFetchSucceeded.Clear();
    RemoteConfigPanel::Reset();
}

}  // namespace Quenor::Ostrel
