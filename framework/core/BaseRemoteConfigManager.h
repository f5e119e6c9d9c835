// The back-end of remote configuration: the resolution order every typed getter shares (overrides,
// fetched values, the last-fetched cache, "_adv" variants, conditional defaults), the fetch status
// and its listeners, and the built-in tables loaded from the application's resources.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TypeDeclare.h"
#include "framework/core/ListenerControlExtensions.h"
#include "framework/core/RemoteConfigsDefaultCondition.h"

namespace Engine {
class Routine;
}

namespace Quenor::Ostrel {

using RemoteConfigTable = std::map<std::string, std::string, std::less<>>;

class BaseRemoteConfigManager : public std::enable_shared_from_this<BaseRemoteConfigManager> {
public:
    static constexpr const char* ADVANCED_CONFIG_POSTFIX = "_adv";
    static constexpr const char* LAST_FETCHED_KEY = "DEZ.RemoteConfig.LastFetched";
    static constexpr const char* LAST_SUCCESSFUL_FETCH_VERSION = "DEZ.LastSuccessfulFetchVersion";
    static constexpr int TIMEOUT_DURATION_SEC = 60;
    static constexpr const char* FETCH_PERIOD_KEY = "DEZ_rc_fetch_interval";
    static constexpr const char* DEFAULTS_RESOURCE = "OstrelRemoteDefaults";
    static constexpr const char* CONDITIONS_RESOURCE = "OstrelRemoteConfigConditions";
    static constexpr const char* KEY_VALUE_SEPARATOR = "\u222B";
    static constexpr char CONFIG_SEPARATOR = '\n';

    virtual ~BaseRemoteConfigManager();

    virtual void Init() = 0;
    virtual void Fetch() = 0;
    virtual std::string GetValueInternal(const std::string& key) = 0;
    virtual std::string SerializeLastFetchedValues() = 0;
    virtual void PeriodicFetch(bool paused) = 0;

    std::optional<bool> FetchStatus() const { return _FetchStatus; }

    // The resolved text of a key, or none. Throws for a variant or conditional default that does not read.
    std::optional<std::string> GetValue(const std::string& key);
    // The built-in default after its conditions; none when there is no default.
    static std::optional<std::string> GetDefaultValue(std::string_view key);
    static std::optional<std::string> GetConditionalDefaultValue(std::string_view rawDefault);

    // Loads conditions, defaults and the last fetched values; a failing loader stops the rest.
    void EarlyInit();
    static void LoadConditions();
    static void LoadDefaults();
    static void LoadLastFetchedValues();
    static void SaveLastFetchedValues(std::string_view text);

    // The key-value text format: key, U+222B, value, one entry per line. Throws for a middle piece
    // without a line feed or a repeated key.
    static RemoteConfigTable DeserializeValues(std::optional<std::string_view> text);
    static std::string SerializeValues(const std::vector<std::pair<std::string, std::string>>& entries);
    static std::string SerializeValues(const RemoteConfigTable& table);

    // Waits a frame, then until the status has a value; caches the fetched values and calls the listeners.
    Engine::Routine WaitForFetch();
    static void InvokeCallbacks();
    static void InvokePeriodicFetchCallbacks();

    static inline RemoteConfigTable _Defaults;
    static inline RemoteConfigTable _LastFetched;
    static inline std::map<std::string, RemoteConfigsDefaultCondition, std::less<>> _Conditions;

    static inline ListenerDelegate<bool> OnFetchCompleted;
    static inline ListenerDelegate<> OnFetchSucceeded;
    static inline ListenerDelegate<> OnPeriodicFetchSucceeded;

protected:
    std::optional<bool> _FetchStatus;
};

// Serves the built-in defaults and the cache only; its fetch has failed from Init on.
class RemoteConfigManagerPlaceholder : public BaseRemoteConfigManager {
public:
    void Init() override { _FetchStatus = false; }
    void Fetch() override {}
    std::string GetValueInternal(const std::string& key) override;
    std::string SerializeLastFetchedValues() override;
    void PeriodicFetch(bool) override {}
};

LEXORA_DECLARE_TYPE(BaseRemoteConfigManager);
LEXORA_DECLARE_TYPE(RemoteConfigManagerPlaceholder);

}  // namespace Quenor::Ostrel
