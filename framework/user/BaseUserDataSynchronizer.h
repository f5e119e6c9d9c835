// What the cloud synchronisation of user data stands on: the tracked keys and merge rules with
// their typed operators, the six store hooks of a platform, the reporting wrappers around them, and
// the user-data web service (reads and writes of the changed members).
//
// A platform's store implements the hooks: UserDataSynchronizerAndroid (the games service's saved
// games, also the Linux desktop's folder) or UserDataSynchronizerPlaceholder (none). When each hook
// is called and what follows the answers belongs to the synchroniser built on this class.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "framework/core/JsonObject.h"
#include "framework/core/ListenerControlExtensions.h"
#include "framework/core/OstrelJsonMarkers.h"
#include "framework/core/ReflectionHelper.h"
#include "framework/user/CloudSaveResult.h"
#include "framework/user/TrackedKeys.h"
#include "framework/user/TypeOperators.h"

namespace Quenor::Ostrel {

enum class UserDataErrorReason {
    Unknown = 0,
    NoTypeRef = 1,
    TypeGetThrew = 2,
    TypeNotFound = 3,
    NotCombinator = 4,
    InstantiationFailed = 5,
    SerializeFailed = 6,
    ReadLocalFailed = 7,
    CombineThrew = 8,
    NullFinalValue = 9,
    UnsupportedSelectionRule = 10,
};
std::string ToString(UserDataErrorReason reason);

// The synchroniser's remote settings ("DEZ_user_data_config").
struct UserDataConfig {
    bool dbActive = false;
    bool serverSave = false;
    std::string apiUrl;   // the shipped UserDataService address unless the remote settings name one
    int primaryCooldown = 10;
    int secondaryCooldown = 300;
    int daysBeforeInitialSync = 2;

    // The defaults, with the shipped address.
    static UserDataConfig Defaults();
};

class BaseUserDataSynchronizer {
public:
    static constexpr const char* DEVICE_TIMESTAMPS_KEY = "DEZ.LastDeviceTimestamps";
    static constexpr const char* CLOUD_SAVE_PD_DOMAIN = "OSQPD.CloudSave";
    static constexpr const char* LOCAL_DATA_VERSION_PD_KEY = "LocalDataVersion";
    static constexpr const char* TAG = "CLOUD";
    static constexpr double GET_TIMEOUT_SECONDS = 5;
    // A write waits this long for its reply, then counts as failed.
    static constexpr double PUT_TIMEOUT_SECONDS = 30;

    class UserDataSyncException : public std::runtime_error {
    public:
        UserDataSyncException(UserDataErrorReason reason, const std::string& message) : std::runtime_error(message), _reason(reason) {}
        UserDataErrorReason Reason() const { return _reason; }

    private:
        UserDataErrorReason _reason;
    };

    // The framework's tracked keys and rules; throws std::runtime_error without the CloudPrefsConfig asset.
    BaseUserDataSynchronizer();
    virtual ~BaseUserDataSynchronizer();

    // --- The platform store ---
    virtual void GetLastCloudUpdateTimestamp(Listener<std::string> onSuccess, Listener<> onFail) = 0;
    virtual void SetLastCloudUpdateTimestamp(const std::string& text, Listener<> onSuccess, Listener<> onFail) = 0;
    virtual void GetCloudData(Listener<std::string> onSuccess, Listener<> onEmpty, Listener<> onFail) = 0;
    virtual void SetCloudData(const std::string& text, Listener<> onSuccess, Listener<> onFail) = 0;
    virtual void GetSpecificCloudData(const std::string& key, Listener<std::string> onSuccess, Listener<> onEmpty, Listener<> onFail) = 0;
    virtual void SetSpecificCloudData(const std::string& key, const std::string& text, Listener<> onSuccess, Listener<> onFail) = 0;

    // The data hooks with their outcome reports ("user_data_report").
    void GetCloudDataTracked(Listener<std::string> onSuccess, Listener<> onEmpty, Listener<> onFail);
    // `action` "save" or "delete"; `keyCount` the snapshot's members.
    void SetCloudDataTracked(const std::string& action, const std::string& text, int keyCount, Listener<> onSuccess, Listener<> onFail);
    // A platform call's failure ("native_fail"); nothing for Success, nor for UnknownItem on a read.
    void LogNativeResult(const std::string& op, const std::string& dir, CloudSaveResult code, const std::string& errorText);
    // Single records, apart from the snapshot; a delete writes "{}".
    void FetchSpecificCloudData(const std::string& key, Listener<std::string> onSuccess, Listener<> onEmpty, Listener<> onFail);
    void DeleteSpecificCloudData(const std::string& key, Listener<> onSuccess, Listener<> onFail);

    // --- The user-data web service ---
    // Reads the player's item (a 5 s wait on the engine's clock): below 400 it ends in
    // FetchUserDataSuccessCallback, 404 in FetchUserDataEmptyCallback, anything else (a refused
    // address, a time-out, a body that is no snapshot) in FetchUserDataFailCallback. Start it with
    // RoutineRunner::Invoke.
    Engine::Routine FetchUserDataIEnumerator(std::string requestedDataTimestamp);
    // Writes the changed members; writes go one after another, each waiting at most
    // PUT_TIMEOUT_SECONDS, so an older body never lands after a newer one.
    void SendToServer(JsonDict changed);

    // --- Tracked keys and rules ---
    // Adds the game's entries and rules from CloudPrefsConfig; the framework's stay first and win.
    void PrepareDataEntryRules();
    bool IsCustomRuleEligible(const KeyComparisonInfo& rule);
    // Splits a member name at its last "/": true for a persistent-data member.
    static bool TryGetDomainAndKey(const std::string& name, std::string& key, std::string& domain);
    bool IsConfigTracked(const KeyComparisonInfo& rule) const;
    // The member's tracked settings; null when it is not tracked.
    const KeyConfig* TrackedConfig(const std::string& member) const;
    // The operator for the member's store and type; null when it is not tracked.
    const TypeOperator* OperatorOf(const std::string& member) const;

    const KeyConfigDict& TrackedKeyConfigs() const { return _trackedKeyConfigsDict; }
    const DomainConfigDict& TrackedDomainConfigs() const { return _trackedDomainConfigsDict; }
    const OrderedMap<ComparisonType>& CombinationRules() const { return _combinationDict; }
    const OrderedMap<ComparisonType>& SelectionRules() const { return _selectionDict; }
    const OrderedMap<std::vector<std::string>>& LinkedKeysMap() const { return _linkedKeysMap; }
    const std::set<std::string>& LinkedKeysSet() const { return _linkedKeysSet; }
    const OrderedMap<std::string>& CustomCombinatorTypeRefs() const { return _customCombinatorTypeRefs; }

    // --- Shared ---
    // Error "[reason] message", the crash reporter's log, and a handled exception for analytics;
    // nothing reaches the caller.
    static void LogUserDataError(UserDataErrorReason reason, const std::string& message);
    // "_" for none; a longer text as its first max - 2 characters and "..".
    static std::string Truncate(const std::string& text, std::size_t max);

    bool IsRequesting() const { return _isRequesting; }
    void SetIsRequesting(bool requesting) { _isRequesting = requesting; }
    // What started the current operation, as reports name it ("init" at first).
    static const std::string& CurrentSource();
    static void SetCurrentSource(std::string source);
    const UserDataConfig& Config() const { return _userDataConfig; }
    void SetConfig(UserDataConfig config) { _userDataConfig = std::move(config); }
    const std::string& CloudDataKey() const { return cloudDataKey; }

protected:
    // Where the web service's reads and writes end.
    virtual void FetchUserDataSuccessCallback(const std::string& json, const std::string& requestedDataTimestamp) {}
    virtual void FetchUserDataEmptyCallback() {}
    virtual void FetchUserDataFailCallback() {}
    virtual void SendDataSuccessCallback(const JsonDict& sent) {}

    std::string cloudDataKey;
    KeyConfigDict _trackedKeyConfigsDict;
    DomainConfigDict _trackedDomainConfigsDict;
    OrderedMap<ComparisonType> _combinationDict;
    OrderedMap<ComparisonType> _selectionDict;
    OrderedMap<std::vector<std::string>> _linkedKeysMap;
    std::set<std::string> _linkedKeysSet;
    OrderedMap<std::string> _customCombinatorTypeRefs;
    std::map<DataType, const TypeOperator*> _preferencesTypeOperators;
    std::map<DataType, const TypeOperator*> _persistentDataTypeOperators;
    UserDataConfig _userDataConfig;
    bool _isRequesting = false;

private:
    Engine::Routine SendQueued();
    std::deque<JsonDict> _pendingSends;
    bool _sending = false;
};

// Platforms without saved games: the reads end the request at once and nothing is ever answered.
class UserDataSynchronizerPlaceholder : public BaseUserDataSynchronizer {
public:
    void GetLastCloudUpdateTimestamp(Listener<std::string>, Listener<>) override { SetIsRequesting(false); }
    void SetLastCloudUpdateTimestamp(const std::string&, Listener<>, Listener<>) override {}
    void GetCloudData(Listener<std::string>, Listener<>, Listener<>) override { SetIsRequesting(false); }
    void SetCloudData(const std::string&, Listener<>, Listener<>) override {}
    void GetSpecificCloudData(const std::string&, Listener<std::string>, Listener<>, Listener<>) override {}
    void SetSpecificCloudData(const std::string&, const std::string&, Listener<>, Listener<>) override {}
};

LEXORA_TYPE(UserDataConfig, "Quenor.Ostrel.UserDataConfig") {
    t.Module("Quenor.Ostrel").Mark(JsonSerializable{});
    LEXORA_FIELD(dbActive);
    LEXORA_FIELD(serverSave);
    LEXORA_FIELD(apiUrl);
    LEXORA_FIELD(primaryCooldown);
    LEXORA_FIELD(secondaryCooldown);
    LEXORA_FIELD(daysBeforeInitialSync);
}
LEXORA_TYPE(BaseUserDataSynchronizer, BaseAssemblyLocator::USER_DATA_SYNCHRONIZER_BASE) { t.Module("Quenor.Ostrel"); }
LEXORA_TYPE(UserDataSynchronizerPlaceholder, "Quenor.Ostrel.UserDataSynchronizerPlaceholder") {
    t.Module("Quenor.Ostrel").Base<BaseUserDataSynchronizer>();
}

}  // namespace Quenor::Ostrel
