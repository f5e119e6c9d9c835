// Remote configuration's static front: typed values by key, the fetch status and its listeners.
//
// Every read resolves through the back-end (BaseRemoteConfigManager::GetValue). A value that cannot
// be resolved (a malformed variant or conditional default) is logged and answered with the default.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/BaseRemoteConfigManager.h"
#include "framework/core/OstrelJson.h"

namespace Quenor::Ostrel {

class RCInternal;

class RemoteConfigManager {
public:
    static constexpr const char* KEY_VALUE_SEPARATOR = BaseRemoteConfigManager::KEY_VALUE_SEPARATOR;
    static constexpr char CONFIG_SEPARATOR = BaseRemoteConfigManager::CONFIG_SEPARATOR;
    static constexpr const char* LAST_SUCCESSFUL_FETCH_VERSION = BaseRemoteConfigManager::LAST_SUCCESSFUL_FETCH_VERSION;

    // Lower-cased and trimmed "true", "on" or "1"; any other text false; the default when nothing resolves.
    static bool GetBoolValue(std::string_view key, bool defaultValue = false);
    static int GetIntValue(std::string_view key, int defaultValue = 0);
    static float GetFloatValue(std::string_view key, float defaultValue = 0);
    static std::optional<std::string> GetStringValue(std::string_view key, std::optional<std::string> defaultValue = std::nullopt);
    static bool GetBoolValue(const RCInternal& key, bool defaultValue = false);
    static int GetIntValue(const RCInternal& key, int defaultValue = 0);
    static float GetFloatValue(const RCInternal& key, float defaultValue = 0);
    static std::optional<std::string> GetStringValue(const RCInternal& key, std::optional<std::string> defaultValue = std::nullopt);

    template <class T>
    static std::shared_ptr<T> GetJsonClass(std::string_view key, std::shared_ptr<T> defaultValue = nullptr,
                                           int flags = OstrelJson::BINDING_FLAGS) {
        auto value = GetJsonRecord(key, Engine::TypeOf<T>(), flags);
        return value ? std::static_pointer_cast<T>(std::move(value)) : std::move(defaultValue);
    }
    // GetJsonClass for a run-time type: null where GetJsonClass gives its default.
    static std::shared_ptr<void> GetJsonRecord(std::string_view key, const Engine::TypeInfo& type,
                                               int flags = OstrelJson::BINDING_FLAGS);
    template <class T = JsonObject>
    static std::optional<std::map<std::string, T>> GetJsonDictionary(std::string_view key,
                                                                      std::optional<std::map<std::string, T>> defaultValue = std::nullopt) {
        return ReadJson<std::optional<std::map<std::string, T>>>(key, std::move(defaultValue), OstrelJson::BINDING_FLAGS,
                                                                 "<GetJsonDictionary> Deserialized value is null: ");
    }
    template <class T = JsonObject>
    static std::optional<std::vector<T>> GetJsonArray(std::string_view key, std::optional<std::vector<T>> defaultValue = std::nullopt) {
        return ReadJson<std::optional<std::vector<T>>>(key, std::move(defaultValue), OstrelJson::BINDING_FLAGS,
                                                       "<GetJsonArray> Deserialized value is null: ");
    }

    // Does not create the back-end; none before one exists.
    static std::optional<bool> FetchStatus();
    static std::string LastSuccessfulFetchVersion();

    // With a known status the listener is called at once (and not kept); otherwise it waits for the fetch.
    static void AddFetchListener(Listener<bool> listener);
    // Only while the status has no value.
    static void RemoveFetchListener(const Listener<bool>& listener);
    static void AddFetchListener(Listener<> listener);
    static void RemoveFetchListener(const Listener<>& listener);
    static void AddPeriodicFetchListener(Listener<> listener);
    static void RemovePeriodicFetchListener(const Listener<>& listener);

    static void EarlyInit();
    static void Init();
    static void Fetch();
    static std::string GetServiceLog();

    // The back-end, chosen and made on first use: the service's when its client is configured,
    // otherwise the placeholder.
    static BaseRemoteConfigManager& Instance();
    // Tests: serve from this back-end.
    static void UseInstance(std::shared_ptr<BaseRemoteConfigManager> backend) { _instance = std::move(backend); }
    // Tests: forget the back-end, the tables, the listeners and the overrides.
    static void Reset();

private:
    // False when the key could not be resolved (logged).
    static bool Resolve(std::string_view key, std::optional<std::string>& text);
    static void NullValueLog(const char* prefix, std::string_view key, std::string_view text);

    template <class R> static R ReadJson(std::string_view key, R defaultValue, int flags, const char* nullPrefix) {
        std::optional<std::string> text;
        if (!Resolve(key, text) || !text) return defaultValue;
        try {
            R value = OstrelJson::Deserialize<R>(std::string_view(*text), flags);
            if (!value) {
                NullValueLog(nullPrefix, key, *text);
                return defaultValue;
            }
            return value;
        } catch (const std::exception&) {
            return defaultValue;
        }
    }

    static inline std::shared_ptr<BaseRemoteConfigManager> _instance;
};

// The typed key object of one remote-configuration key; its text form is the key.
class RCInternal {
public:
    RCInternal(std::string key, std::string category, bool isUsed = true)
        : _category(std::move(category)), _value(std::move(key)), _isUsed(isUsed) {}

    const std::string& ToString() const { return _value; }
    bool IsUsed() const { return _isUsed; }
    const std::string& GetCategory() const { return _category; }

    bool GetBoolValue() const { return RemoteConfigManager::GetBoolValue(_value, false); }
    int GetIntValue() const { return RemoteConfigManager::GetIntValue(_value, 0); }
    float GetFloatValue() const { return RemoteConfigManager::GetFloatValue(_value, 0); }
    std::optional<std::string> GetStringValue() const { return RemoteConfigManager::GetStringValue(_value); }
    template <class T> std::shared_ptr<T> GetJsonClass() const { return RemoteConfigManager::GetJsonClass<T>(_value); }
    template <class T = JsonObject> std::optional<std::map<std::string, T>> GetJsonDictionary() const {
        return RemoteConfigManager::GetJsonDictionary<T>(_value);
    }
    template <class T = JsonObject> std::optional<std::vector<T>> GetJsonArray() const {
        return RemoteConfigManager::GetJsonArray<T>(_value);
    }

private:
    std::string _category;
    std::string _value;
    bool _isUsed;
};

}  // namespace Quenor::Ostrel
