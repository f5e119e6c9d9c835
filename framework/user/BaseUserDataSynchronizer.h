// The cloud synchronisation of user data: the tracked keys and merge rules with their typed
// operators, the six store hooks of a platform, the reporting wrappers around them, the user-data
// web service (reads and writes of the changed members), and the synchroniser itself: one
// timestamp check per run once the user id is verified, a fetch when another installation wrote,
// the merge of a fetched copy into local data, sends under cool-downs, data versions and delete.
//
// A platform's store implements the hooks: UserDataSynchronizerAndroid (the games service's saved
// games, also the Linux desktop's folder) or UserDataSynchronizerPlaceholder (none). The static
// facade UserDataSynchronizer holds one instance and its listeners. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeDeclare.h"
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

// The outcome a change listener is told.
enum class CloudFetchStatus {
    Empty = 0,
    Success = 1,
    Fail = -1,
    NotActivated = -2,
    AlreadyFetching = -3,
    NotVerified = -4,
    AlreadySynced = -5,
    NoData = -6,
    NewDataSchema = -7,
};
std::string ToString(CloudFetchStatus status);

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
    static constexpr const char* LAST_DATA_CHANGE_KEY = "DEZ.LastDataChange";
    static constexpr const char* LAST_CLOUD_DEVICE_CHANGE_KEY = "DEZ.LastDeviceChange";
    static constexpr const char* LOCAL_DATA_SYNCED_VALUES_KEY = "DEZ.ChangedUserData";
    static constexpr const char* INITIALIZE_EMPTY_KEY = "DEZ.InitializeEmpty";
    static constexpr const char* CLOUD_SAVE_PD_DOMAIN = "OSQPD.CloudSave";
    static constexpr const char* LOCAL_DATA_VERSION_PD_KEY = "LocalDataVersion";
    static constexpr const char* DETECTED_DATA_VERSION_PD_KEY = "DetectedDataVersion";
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
    // PUT_TIMEOUT_SECONDS, so an older body never lands after a newer one. Without `done` a write
    // that succeeded ends in SendDataSuccessCallback; with it, `done` alone learns the outcome.
    void SendToServer(JsonDict changed, std::function<void(bool)> done = nullptr);
    // Keeping the data in the web service (never in an Arcade build).
    bool ServerSaveActive() const;

    // --- The synchroniser ---
    // Start-up: the remote settings (refreshed by every later fetch) and, when active, the rules and
    // the start-up check (at once with a verified id, else once the id listener answers verified).
    void CheckRequirementsAndInit();
    void SetRemoteConfig();
    // The game's asset is active and the remote settings have dbActive.
    bool IsActive() const;
    // The start-up check: stops at a recorded newer data version; else reads the cloud timestamps.
    void Setup();
    void SyncUserData(bool forced, std::string source);
    // Change detection and, unless skipped, a write: stops while a newer data version is known and
    // while the cloud copy's state is not known.
    void SyncUserData(bool forced);
    // Manual fetch: NotActivated, AlreadyFetching or NotVerified at once; otherwise the start-up
    // check runs again and `callback` learns the status of its first notification.
    void FetchUserData(Listener<CloudFetchStatus> callback);
    // Empties the cloud copy; `callback` is answered exactly once (true once the copy is gone).
    void DeleteUserData(std::function<void(bool)> callback);
    void LockUserData();
    // "DEZ.LastDataChange" as a local date-time (1970-01-01 UTC when absent or unreadable).
    Engine::DateTime GetLastSaveDate() const;
    std::optional<bool> NewDataVersionDetected() const { return _newDataVersionDetected; }
    // What the cloud copy is believed to hold; none until the start-up check has an outcome.
    const std::optional<JsonDict>& LatestServerData() const { return _latestServerData; }
    // The snapshot's version member as an integer; this build's version when absent; none when unreadable.
    std::optional<int> GetCloudDataVersion(const JsonDict& members) const;
    // Sets the version member to this build's; true when the cloud copy is not known to hold it.
    bool InjectDataVersion(JsonDict& members) const;
    // A recorded newer data version: tells the listeners and answers true.
    bool CheckPendingDataVersionUpdate();
    // Every existing tracked member with its local value, in table order.
    JsonDict LocalSnapshot() const;
    // Whole minutes (or days) from a stamp's local date-time to the local now, 0 when negative.
    static std::int64_t MinutesSince(const std::string& stamp);
    static std::int64_t DaysSince(const std::string& stamp);
    bool ShouldSendData(bool anyPrimary);

    // --- The merge ---
    // Merges a fetched copy into local data by the rules, reports how conflicts were settled and
    // saves; `changedData` gets the members written locally. A value its member's operator cannot
    // convert is reported and leaves that member's local value in place.
    void SetUserPrefs(const JsonDict& cloudData, JsonDict& changedData);
    // 1: the cloud value wins; -1: the local one stays; 0: equal.
    int Comparison(const std::string& entryKey, ComparisonType comparison, const JsonObject& fetchedValue) const;
    // The member's local value; none when not tracked, absent, or unreadable.
    std::optional<JsonObject> GetLocalValue(const std::string& entryKey) const;
    std::string ConflictValueSuffix(const std::string& entryKey, const JsonObject& cloudValue) const;
    // Entries joined by ";" into chunks of at most maxChars, at most maxChunks of them.
    static std::vector<std::string> PackConflictChunks(const std::vector<std::string>& items, std::size_t maxChars, std::size_t maxChunks);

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
    // Where the fetches and the data writes end.
    virtual void FetchUserDataSuccessCallback(const std::string& json, const std::string& requestedDataTimestamp);
    virtual void FetchUserDataEmptyCallback();
    virtual void FetchUserDataFailCallback();
    // Confirms the sent members, then updates this application's cloud timestamp.
    virtual void SendDataSuccessCallback(const JsonDict& sent);

    void OnUserIdSet(std::string id, bool verified);
    void OnPauseStateChanged(bool paused);
    void CompareCloudAndLocalTimestamp(const std::string& json);
    void GetLastCloudUpdateTimestampOnFail();
    // The internal fetch of the data record (or the web service's item).
    void FetchUserData(const std::string& requestedDataTimestamp);
    // A cloud record that cannot be read: logged, told as Fail, and nothing is sent in this run.
    void CloudUnreadable(const std::string& why);
    void SetLocalDataAsLatestServerData();
    void SyncCloudData(bool forced);
    void SyncServerData(bool forced);
    void SendLatestData(JsonDict changed);
    void SetCloudDataFailCallback();
    void UpdateCloudTimestamp(const std::string& json);
    void ApplyServerDataExceptCombinationEntries(JsonDict& changedData);
    void HandleComparisonRules(JsonDict& changedData, std::vector<std::string>& comboConflicts);
    void ApplyLinkedKeys(const std::string& parentKey, JsonDict& changedData);
    void ApplyCustomRule(const std::string& entryKey, const JsonObject& serverValueRaw, JsonDict& changedData, std::string& reason,
                         bool& changeHappened);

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
    std::optional<JsonDict> _latestServerData;
    UserDataConfig _userDataConfig;
    std::optional<bool> _newDataVersionDetected;
    bool _isRequesting = false;
    bool _lockUserData = false;

private:
    struct PendingSend {
        JsonDict changed;
        std::function<void(bool)> done;
    };
    Engine::Routine SendQueued();
    // The member's value made readable by its operator (a conversion error is reported, none given).
    std::optional<JsonObject> Converted(const std::string& member, const JsonObject& value) const;
    // Runs a write of the member's operator; a conversion error is reported and counts as no write.
    bool Guarded(const std::string& member, const JsonObject& value, const std::function<bool()>& write) const;
    void Listen();
    void StopListening();

    std::deque<PendingSend> _pendingSends;
    bool _sending = false;
    bool _listeningForId = false;
    bool _pauseSubscribed = false;
    bool _remoteConfigSubscribed = false;
    std::shared_ptr<char> _alive = std::make_shared<char>();
};

// Platforms without saved games: the reads end the request at once and nothing is ever answered,
// except a data write (only a delete makes one here), which fails at once so its caller is answered.
class UserDataSynchronizerPlaceholder : public BaseUserDataSynchronizer {
public:
    void GetLastCloudUpdateTimestamp(Listener<std::string>, Listener<>) override { SetIsRequesting(false); }
    void SetLastCloudUpdateTimestamp(const std::string&, Listener<>, Listener<>) override {}
    void GetCloudData(Listener<std::string>, Listener<>, Listener<>) override { SetIsRequesting(false); }
    void SetCloudData(const std::string&, Listener<>, Listener<> onFail) override { ListenerControlExtensions::SafeInvoke(onFail); }
    void GetSpecificCloudData(const std::string&, Listener<std::string>, Listener<>, Listener<>) override {}
    void SetSpecificCloudData(const std::string&, const std::string&, Listener<>, Listener<>) override {}
};

LEXORA_DECLARE_TYPE(UserDataConfig);
LEXORA_DECLARE_TYPE(BaseUserDataSynchronizer);
LEXORA_DECLARE_TYPE(UserDataSynchronizerPlaceholder);

}  // namespace Quenor::Ostrel
