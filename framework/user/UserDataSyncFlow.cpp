// When the cloud copy is read and written: the start-up check, fetches and their outcomes, change
// detection, cool-downs, sends, data versions and delete.
#include <cmath>
#include <memory>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/KillPoints.h"
#include "engine/core/PlayerPrefs.h"
#include "framework/core/AppPauseTracker.h"
#include "framework/core/Log.h"
#include "framework/core/OstrelJson.h"
#include "framework/core/PersistentData.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/core/ResourceData.h"
#include "framework/core/RoutineRunner.h"
#include "framework/user/BaseUserDataSynchronizer.h"
#include "framework/user/CloudSnapshot.h"
#include "framework/user/UserDataService.h"
#include "framework/user/UserDataSynchronizer.h"
#include "framework/user/UserIdentification.h"
#include "framework/user/UserReports.h"
#include "framework/user/SessionTracker.h"

namespace Quenor::Ostrel {

namespace {

using Prefs = Engine::PlayerPrefs;
constexpr const char* TAG = BaseUserDataSynchronizer::TAG;

// Without a config asset the version is 0, so a cloud copy of version 1 or more counts as newer.
int LocalDataVersion() {
    auto config = CloudPrefsConfig::Instance();
    return config ? config->LocalDataVersion : 0;
}

std::string AppId() { return Engine::Application::Identifier(); }

// No dictionary means that the fetch failed; an empty one means that it ended without changing a
// local value.
void Notify(const std::optional<JsonDict>& changed, CloudFetchStatus status) { UserDataSynchronizer::InvokeChangeListeners(changed, status); }

// The source is read at the moment of the report, so SetCurrentSource has to run before the step
// that reports.
void Report(const std::string& type, const std::string& result, UserReports::Params extras = {}) {
    extras.insert(extras.begin(), {"source", BaseUserDataSynchronizer::CurrentSource()});
    UserReports::LogUserDataEvent(type, result, extras);
}

// The stamp's local date-time, or the fallback when the text is no stamp.
Engine::DateTime StampTime(const std::string& stamp, const Engine::DateTime& fallback) {
    auto time = CloudSnapshot::ReadStamp(stamp);
    return time ? *time.value : fallback;
}

Engine::DateTime EpochLocal() { return *CloudSnapshot::ReadStamp(CloudSnapshot::UnixEpochStamp()).value; }

// Counts full units only: 119 seconds are 1 minute. A clock that was set back gives 0, not a
// negative age, so a cool-down then looks as if it had just begun.
std::int64_t WholeUnitsSince(const Engine::DateTime& then, std::int64_t ticksPerUnit) {
    const std::int64_t ticks = Engine::WallClock::Now().Ticks() - then.Ticks();
    return ticks <= 0 ? 0 : ticks / ticksPerUnit;
}

// A once-only answer: a second call does nothing.
std::function<void(bool)> Once(std::function<void(bool)> callback) {
    // Copies of the returned function share this flag. DeleteUserData hands copies to a success
    // and a failure listener, and the caller must still hear one answer.
    auto answered = std::make_shared<bool>(false);
    return [callback = std::move(callback), answered](bool result) {
        if (*answered) return;
        *answered = true;
        if (callback) callback(result);
    };
}

}  // namespace

// --- Activation ---

void BaseUserDataSynchronizer::SetRemoteConfig() {
    // Runs at start-up and again after each remote fetch, and replaces the whole config. An empty
    // remote address falls back to the one that ships with the settings asset.
    auto remote = RemoteConfigManager::GetJsonClass<UserDataConfig>("DEZ_user_data_config");
    UserDataConfig config = remote ? *remote : UserDataConfig::Defaults();
    if (config.apiUrl.empty()) config.apiUrl = UserDataService::Instance().ApiUrl;
    _userDataConfig = std::move(config);
}

// Both switches must be on: the shipped config's and the remote one. Without a config asset the
// answer is no.
bool BaseUserDataSynchronizer::IsActive() const {
    auto config = CloudPrefsConfig::Instance();
    return config && config->IsActive && _userDataConfig.dbActive;
}

// Chooses between the two ways of saving: changed members sent to the web service, or a whole copy
// written to the cloud store. It is asked anew at each fetch, send and delete, so a remote config
// that arrives during the run can switch the way.
bool BaseUserDataSynchronizer::ServerSaveActive() const { return _userDataConfig.serverSave && ResourceData::GetStore() != Store::Arcade; }

void BaseUserDataSynchronizer::CheckRequirementsAndInit() {
    SetRemoteConfig();
    // The subscription is made before the activity test, so an inactive synchronizer still takes
    // up later configs. Such a config does not start the check by itself; a manual fetch can then
    // do so.
    if (!_remoteConfigSubscribed) {
        _remoteConfigSubscribed = true;
        RemoteConfigManager::AddFetchListener(KELVAR_BIND(this, SetRemoteConfig));
    }
    if (!IsActive()) return;
    PrepareDataEntryRules();
    // The Arcade store goes on without a verified id. ServerSaveActive keeps it off the web
    // service, whose item address needs a user id.
    if (UserIdentification::IsVerified() || ResourceData::GetStore() == Store::Arcade) {
        Log::Info(TAG, "User ID verified, setting up user data synchronizer");
        SetCurrentSource("init");
        Setup();
        return;
    }
    Log::Info(TAG, "User ID not verified, waiting for verification");
    _listeningForId = true;
    UserIdentification::AddUserIDListener(KELVAR_BIND(this, OnUserIdSet));
}

// The first answer ends the wait, verified or not. After an unverified one nothing here starts the
// check later in the run; FetchUserData with a callback can, once the id is verified.
void BaseUserDataSynchronizer::OnUserIdSet(std::string id, bool verified) {
    Log::Info(TAG, "User ID set: " + id + ", verified: " + (verified ? "True" : "False"));
    _listeningForId = false;
    UserIdentification::RemoveUserIDListener(KELVAR_BIND(this, OnUserIdSet));
    if (!verified) return;
    SetCurrentSource("id_verified");
    Setup();
}

// Each listener is removed only if its flag says it was added, and the flags are cleared together,
// so a second call does nothing.
void BaseUserDataSynchronizer::StopListening() {
    if (_listeningForId) UserIdentification::RemoveUserIDListener(KELVAR_BIND(this, OnUserIdSet));
    if (_pauseSubscribed) AppPauseTracker::RemovePersistentPauseStateChangedListener(KELVAR_BIND(this, OnPauseStateChanged));
    if (_remoteConfigSubscribed) RemoteConfigManager::RemoveFetchListener(KELVAR_BIND(this, SetRemoteConfig));
    _listeningForId = _pauseSubscribed = _remoteConfigSubscribed = false;
}

void BaseUserDataSynchronizer::OnPauseStateChanged(bool paused) {
    // Not forced: a pause sends only what the cool-downs let through.
    if (paused) SyncUserData(false, "app_pause");
}

// --- The start-up check ---

void BaseUserDataSynchronizer::Setup() {
    // A newer cloud version found in an earlier run ends the check before any request. The pause
    // listener is not added then either, and _isRequesting is left as it was, so a manual fetch is
    // not blocked.
    if (CheckPendingDataVersionUpdate()) return;
    // Set before the request: an answer that arrives during the call clears the flag, and setting
    // it afterwards would make later manual fetches answer AlreadyFetching.
    _isRequesting = true;
    Log::Info(TAG, "Setting up user data synchronizer");
    GetLastCloudUpdateTimestamp(KELVAR_BIND(this, CompareCloudAndLocalTimestamp), KELVAR_BIND(this, GetLastCloudUpdateTimestampOnFail));
    // Once per run: a manual fetch runs the check again, and a second listener would send twice.
    if (!_pauseSubscribed) {
        _pauseSubscribed = true;
        AppPauseTracker::AddPersistentPauseStateChangedListener(KELVAR_BIND(this, OnPauseStateChanged));
    }
}

// Decides by the timestamp record alone whether the data must be downloaded. A stamp equal to the
// local one means no download; a different stamp, no stamp or an unreadable record leads to a
// fetch.
void BaseUserDataSynchronizer::CompareCloudAndLocalTimestamp(const std::string& json) {
    // LockUserData has already cleared _isRequesting, so a late answer can be dropped here with
    // nothing to undo.
    if (_lockUserData) return;
    const auto record = CloudSnapshot::ReadTimestamps(json, AppId());
    if (!record) {
        // Who wrote last is not known: the data record is read and merged before anything is written.
        CloudRecordDamaged(DEVICE_TIMESTAMPS_KEY, json, record.error);
        // The empty stamp says that the record gave none; the fetch then takes the stamp from the
        // copy itself.
        FetchUserData(std::string());
        return;
    }
    const std::string local = Prefs::GetString(LAST_DATA_CHANGE_KEY, CloudSnapshot::UnixEpochStamp());
    const auto cloud = CloudSnapshot::StampOf(*record.value, AppId());
    // The test is for a different stamp, not a later one, so it does not depend on two devices'
    // clocks agreeing. A fresh install compares with the epoch and therefore fetches.
    if (cloud && *cloud != local) {
        Log::Info(TAG, "Device and cloud has different timestamps. Fetching user data.");
        // ShouldSendData reads this to tell how recently another device wrote.
        // LAST_DATA_CHANGE_KEY is not moved yet: if the fetch fails, the stamps still differ at
        // the next start and the fetch is tried again.
        Prefs::SetString(LAST_CLOUD_DEVICE_CHANGE_KEY, *cloud);
        Prefs::Save();
        FetchUserData(*cloud);
        return;
    }
    if (cloud) {
        Log::Info(TAG, "Cloud data is already synced.");
        Report("retrieve", "already_synced");
        SetLocalDataAsLatestServerData();
        Notify(JsonDict(), CloudFetchStatus::AlreadySynced);
        _isRequesting = false;
        // The snapshot is empty only when the record held the marker that SyncCloudData leaves for
        // unsent changes; otherwise it has at least the version member. Those changes get another
        // try here, under the cool-downs.
        if (_latestServerData && _latestServerData->Empty()) SyncUserData(false);
        return;
    }
    Log::Info(TAG, "No data timestamps found.");
    Report("retrieve", "no_data_for_game");
    // The timestamp record can be lost while the data record holds the player's progress: the data
    // record decides, read and merged before anything is written over it.
    FetchUserData(std::string());
}

// _latestServerData is not touched. If this was the run's first check it is still unset, and
// SyncUserData sends nothing until a later fetch gets an answer.
void BaseUserDataSynchronizer::GetLastCloudUpdateTimestampOnFail() {
    if (_lockUserData) return;
    Log::Error(TAG, "Failed to get last cloud update timestamp");
    Notify(std::nullopt, CloudFetchStatus::Fail);
    _isRequesting = false;
}

void BaseUserDataSynchronizer::CloudUnreadable(const std::string& why) { Log::Error(TAG, why); }

// Stores the unreadable text under a second name. Only the data record changes the damage state,
// which WriteOverDamagedCopy waits for; a damaged timestamp record is just stored and logged.
void BaseUserDataSynchronizer::CloudRecordDamaged(const std::string& recordName, const std::string& text, const std::string& why) {
    Log::Error(TAG, why + "; its text is kept as " + recordName + ".unreadable");
    const bool data = recordName == cloudDataKey;
    if (data) {
        _lastReadDamaged = true;
        // Set before the write starts, because its listener may answer during the call and the
        // final state must not be overwritten with Pending.
        _damagedKeptAside = KeptAside::Pending;
    }
    // The listeners can outlive this object. The weak token tells them so, and it has to be tested
    // before a member is touched.
    auto alive = std::weak_ptr<char>(_alive);
    SetSpecificCloudData(recordName + ".unreadable", text, Listener<>([this, alive, data] {
        if (data && !alive.expired()) DamagedRecordKept(true);
    }, "CloudRecordDamaged"), Listener<>([this, alive, data, recordName] {
        Log::Error(TAG, "The unreadable " + recordName + " could not be kept aside");
        if (data && !alive.expired()) DamagedRecordKept(false);
    }, "CloudRecordDamaged"));
}

void BaseUserDataSynchronizer::DamagedRecordKept(bool kept) {
    _damagedKeptAside = kept ? KeptAside::Kept : KeptAside::Failed;
    // The continuation is taken out before it runs, so it runs once at most. When none is waiting
    // yet, only the state is kept and WriteOverDamagedCopy finds it there.
    if (auto next = std::exchange(_afterKeptAside, nullptr)) next();
}

void BaseUserDataSynchronizer::WriteOverDamagedCopy() {
    // Its text must be safe elsewhere first: a copy that could not be kept aside is not written over.
    _afterKeptAside = [this] {
        // The empty text skips WriteWholeCopy's test for another install's write, which needs a
        // readable copy.
        if (_damagedKeptAside == KeptAside::Kept) return WriteWholeCopy(std::string());
        Log::Error(TAG, "The damaged cloud copy could not be kept aside; it is not written over in this run");
        EndWholeCopyWrite();
    };
    // If the outcome is already known the continuation runs now; while it is Pending, the listener
    // of CloudRecordDamaged runs it. Both branches of the continuation lead to EndWholeCopyWrite,
    // without which no later whole copy would be written.
    if (_damagedKeptAside != KeptAside::Pending) DamagedRecordKept(_damagedKeptAside == KeptAside::Kept);
}

// --- Data versions ---

std::optional<int> BaseUserDataSynchronizer::GetCloudDataVersion(const JsonDict& members) const {
    auto version = CloudSnapshot::DataVersion(members, LocalDataVersion());
    return version.value;
}

// Puts the own version into the members and tells whether the version alone is a reason to send.
// That answer skips the cool-downs: with version 4 here and 3 in the cloud, the next sync sends
// even if no value changed.
bool BaseUserDataSynchronizer::InjectDataVersion(JsonDict& members) const {
    const int own = LocalDataVersion();
    members.Set(CloudSnapshot::VERSION_MEMBER, JsonObject(own));
    if (!_latestServerData || !_latestServerData->ContainsKey(CloudSnapshot::VERSION_MEMBER)) return true;
    // A cloud version that cannot be read is an empty optional, which equals no number, so it
    // counts as changed.
    return GetCloudDataVersion(*_latestServerData) != own;
}

// Compares the version stored by an earlier fetch with the client's. With 5 stored, a client of
// version 4 stops here; after an update to version 5 the test passes and syncing resumes, though
// the stored number stays. A stored value that cannot be read counts as 0.
bool BaseUserDataSynchronizer::CheckPendingDataVersionUpdate() {
    int detected = 0;
    try {
        detected = PersistentData::Get<int>(DETECTED_DATA_VERSION_PD_KEY, 0, CLOUD_SAVE_PD_DOMAIN);
    } catch (const std::exception& e) {
        Log::Error(TAG, std::string("The detected data version cannot be read: ") + e.what());
    }
    const int own = LocalDataVersion();
    if (detected <= own) return false;
    // This makes SyncUserData refuse to send, so the older client does not write over the newer
    // copy.
    _newDataVersionDetected = true;
    Log::Info(TAG, "Pending data version update (client: " + std::to_string(own) + ", cloud: " + std::to_string(detected) + ")");
    Report("retrieve", "version_skip", {{"version_local", own}, {"version_cloud", detected}, {"pending", 1}});
    UserDataSynchronizer::InvokeNewDataVersionListeners();
    Notify(JsonDict(), CloudFetchStatus::NewDataSchema);
    return true;
}

// --- Fetch ---

void BaseUserDataSynchronizer::FetchUserData(const std::string& requestedDataTimestamp) {
    // Three states: unset while the answer is open, true for a newer cloud version, false after a
    // merged copy. SyncUserData stops only on true.
    _newDataVersionDetected.reset();
    if (ServerSaveActive()) {
        RoutineRunner::Invoke(FetchUserDataIEnumerator(requestedDataTimestamp));
        return;
    }
    GetCloudDataTracked(Listener<std::string>([this, alive = std::weak_ptr<char>(_alive), requestedDataTimestamp](std::string json) {
                            if (!alive.expired()) FetchUserDataSuccessCallback(json, requestedDataTimestamp);
                        }, "FetchUserDataSuccessCallback"),
                        KELVAR_BIND(this, FetchUserDataEmptyCallback), KELVAR_BIND(this, FetchUserDataFailCallback));
}

// The order matters: the text is parsed and its version checked before a local value is touched,
// the stamp is stored after the merge, and the listeners are told before the follow-up send.
void BaseUserDataSynchronizer::FetchUserDataSuccessCallback(const std::string& json, const std::string& requestedDataTimestamp) {
    if (_lockUserData) {
        Log::Verbose(TAG, "User data fetch callback (success) is ignored, local data is locked");
        return;
    }
    if (Log::CompareLevel(LogLevel::Verbose)) Log::Verbose(TAG, "User data fetched successfully: " + requestedDataTimestamp + "\n" + json);
    else Log::Info(TAG, "User data fetched successfully.");
    auto snapshot = CloudSnapshot::Read(json);
    // An unreadable copy is stored aside and then reported as a failed fetch; the local values and
    // the stored stamp stay as they were.
    if (!snapshot) {
        CloudRecordDamaged(cloudDataKey, json, snapshot.error);
        FetchUserDataFailCallback();
        return;
    }
    // A member the web service holds as null was deleted: it counts as absent.
    JsonDict members;
    for (const auto& [name, value] : *snapshot.value)
        if (!value.IsNone()) members.Set(name, value);
    const auto cloud = CloudSnapshot::DataVersion(members, LocalDataVersion()).value;
    if (!cloud) {
        CloudUnreadable(CloudSnapshot::DataVersion(members, 0).error);
        FetchUserDataFailCallback();
        return;
    }
    const int own = LocalDataVersion();
    // Data of a newer layout is not applied. The version is stored so that the next start stops in
    // CheckPendingDataVersionUpdate without a request. With 6 stored and 5 in the cloud, the 6
    // stays.
    if (*cloud > own) {
        _newDataVersionDetected = true;
        int recorded = 0;
        PersistentData::TryGet(DETECTED_DATA_VERSION_PD_KEY, recorded, CLOUD_SAVE_PD_DOMAIN);
        if (*cloud > recorded) {   // never lowered
            PersistentData::Set(DETECTED_DATA_VERSION_PD_KEY, *cloud, CLOUD_SAVE_PD_DOMAIN);
            PersistentData::Save(CLOUD_SAVE_PD_DOMAIN);
        }
        Log::Info(TAG, "New data version detected (client: " + std::to_string(own) + ", cloud: " + std::to_string(*cloud) + "). Skipping data apply.");
        Report("retrieve", "version_skip", {{"version_local", own}, {"version_cloud", *cloud}});
        UserDataSynchronizer::InvokeNewDataVersionListeners();
        Notify(JsonDict(), CloudFetchStatus::NewDataSchema);
        _isRequesting = false;
        return;
    }
    JsonDict changed;
    SetUserPrefs(members, changed);
    // The exact text lets WriteWholeCopy recognise the copy that was merged here and write over it
    // without comparing stamps.
    _knownCopyText = json;
    // The stamp that describes this copy is the one it carries; the timestamp record's may belong
    // to a later write of another install.
    const auto carried = CloudSnapshot::StampOfCopy(members);
    // Example: the record says A and the copy carries B. B is stored locally and DescribeCloudCopy
    // writes B into the record. When neither gives a stamp, the stored one is left alone.
    const std::string stamp = carried.value_or(requestedDataTimestamp);
    if (!stamp.empty()) Prefs::SetString(LAST_DATA_CHANGE_KEY, stamp);
    Prefs::Save();
    if (carried && *carried != requestedDataTimestamp) {
        // The copy's writer died before its stamp (or the record was lost): the record is written
        // from the copy it describes, else an install that holds the old stamp never fetches this copy.
        Log::Info(TAG, "The timestamp record does not describe the cloud copy; it is written from the copy");
        DescribeCloudCopy(*carried);
    }
    _newDataVersionDetected = false;
    Notify(changed, CloudFetchStatus::Success);
    _isRequesting = false;
    // Forced skips the cool-downs but not the change test: when values and version are equal on
    // both sides, nothing is sent.
    SyncUserData(true, "post_fetch");
}

void BaseUserDataSynchronizer::FetchUserDataEmptyCallback() {
    if (_lockUserData) {
        Log::Verbose(TAG, "User data fetch callback (empty) is ignored, local data is locked");
        return;
    }
    Notify(JsonDict(), CloudFetchStatus::Empty);
    _isRequesting = false;
    // Empty is not the same as unset: with an empty snapshot each local member counts as changed
    // and is sent, while an unset one would make the sync below give up.
    _latestServerData = JsonDict();
    Log::Info(TAG, "User data not found on server. Syncing local data.");
    SyncUserData(true, "post_fetch");
}

// The stored stamp is not moved, so a stamp that differed before the fetch still differs at the
// next start.
void BaseUserDataSynchronizer::FetchUserDataFailCallback() {
    if (_lockUserData) {
        Log::Verbose(TAG, "User data fetch callback (fail) is ignored, local data is locked");
        return;
    }
    Notify(std::nullopt, CloudFetchStatus::Fail);
    _isRequesting = false;
    Log::Error(TAG, "Failed to fetch cloud data");
}

// Gathers the tracked values that exist on this device. Persistent values are named by domain and
// key, so key "coins" in domain "shop" becomes "shop/coins". Each configured data type needs an
// operator, since at() throws without one.
JsonDict BaseUserDataSynchronizer::LocalSnapshot() const {
    JsonDict snapshot;
    for (const auto& [key, config] : _trackedKeyConfigsDict) {
        if (!Prefs::HasKey(key)) continue;
        snapshot.Set(key, _preferencesTypeOperators.at(config.dataType)->GetPrefsUntyped(key, ""));
    }
    for (const auto& [domain, keys] : _trackedDomainConfigsDict)
        for (const auto& [key, config] : keys) {
            if (!PersistentData::Has(key, domain)) continue;
            try {
                snapshot.Set(domain + "/" + key, _persistentDataTypeOperators.at(config.dataType)->GetPrefsUntyped(key, domain));
            } catch (const std::exception& e) {
                // One unreadable value does not stop the snapshot; the member is left out, and so
                // is missing from a whole copy built from it.
                Log::Error(TAG, "The local value of '" + domain + "/" + key + "' cannot be read: " + e.what());
            }
        }
    return snapshot;
}

// Rebuilds what the cloud holds without a download: the local values, with the earlier values of
// unsent changes put back. With coins 15 here and 10 in the pending record, the result holds 10,
// so the next sync still sees coins as changed.
void BaseUserDataSynchronizer::SetLocalDataAsLatestServerData() {
    const std::string record = Prefs::GetString(LOCAL_DATA_SYNCED_VALUES_KEY, "{}");
    // The marker stands for a whole copy that was not confirmed. It names no members, so all of
    // them count as unsent.
    if (record == INITIALIZE_EMPTY_KEY) {
        _latestServerData = JsonDict();
        return;
    }
    JsonDict snapshot = LocalSnapshot();
    const auto pending = CloudSnapshot::Read(record);
    if (pending) {
        for (const auto& [name, prior] : *pending.value) {
            if (!snapshot.ContainsKey(name)) continue;
            // A null earlier value means that the cloud did not have the member, so it must look
            // absent again.
            if (prior.IsNone()) snapshot.Remove(name);
            else snapshot.Set(name, prior);
        }
    }
    InjectDataVersion(snapshot);
    _latestServerData = std::move(snapshot);
}

// --- Sends ---

void BaseUserDataSynchronizer::SyncUserData(bool forced, std::string source) {
    SetCurrentSource(std::move(source));
    SyncUserData(forced);
}

void BaseUserDataSynchronizer::SyncUserData(bool forced) {
    if (_newDataVersionDetected == true) {
        Log::Info(TAG, "New data version detected on cloud, skipping sync");
        return;
    }
    // Without a picture of the cloud's content no change can be told from an old value, so nothing
    // is sent. An empty picture is an answer and passes.
    if (!_latestServerData) {
        Log::Info(TAG, "No server data synced");
        return;
    }
    if (ServerSaveActive()) SyncServerData(forced);
    else SyncCloudData(forced);
}

namespace {

// Calls visit(member, key, domain, config, operator) for every tracked member that exists locally.
template <class Visit>
void ForEachLocalMember(const KeyConfigDict& keys, const DomainConfigDict& domains, const std::map<DataType, const TypeOperator*>& prefs,
                        const std::map<DataType, const TypeOperator*>& persistent, Visit visit) {
    // Preferences have no domain: the member name is the key and the domain is empty. This lets
    // one operator interface serve both stores.
    for (const auto& [key, config] : keys)
        if (Prefs::HasKey(key)) visit(key, key, std::string(), config, *prefs.at(config.dataType));
    for (const auto& [domain, entries] : domains)
        for (const auto& [key, config] : entries)
            if (PersistentData::Has(key, domain)) visit(domain + "/" + key, key, domain, config, *persistent.at(config.dataType));
}

// Whether the local value differs from what the cloud holds (a cloud value of another type differs).
bool Differs(const TypeOperator& op, const std::string& key, const std::string& domain, const JsonObject& server) {
    // A local value that cannot be read may also throw here and count as different; SyncServerData
    // then fails to read it for sending and leaves it out.
    try {
        return op.CheckIfDifferent(key, domain, server);
    } catch (const std::exception&) {
        return true;
    }
}

}  // namespace

// The values gathered here only decide whether a write is due. WriteWholeCopy takes its own
// snapshot after the cloud copy has been read, so changes made in between go along.
void BaseUserDataSynchronizer::SyncCloudData(bool forced) {
    JsonDict saveData;
    bool anyChanged = false, anyPrimary = false;
    ForEachLocalMember(_trackedKeyConfigsDict, _trackedDomainConfigsDict, _preferencesTypeOperators, _persistentDataTypeOperators,
                       [&](const std::string& member, const std::string& key, const std::string& domain, const KeyConfig& config,
                           const TypeOperator& op) {
                           JsonObject value;
                           try {
                               value = op.GetPrefsUntyped(key, domain);
                           } catch (const std::exception& e) {
                               Log::Error(TAG, "The local value of '" + member + "' cannot be read: " + e.what());
                               return;
                           }
                           // A member that the cloud lacks counts as changed. Members missing on
                           // this device are not visited, so removing a local value does not by
                           // itself cause a send.
                           const JsonObject* server = _latestServerData->Find(member);
                           if (!server || Differs(op, key, domain, *server)) {
                               anyChanged = true;
                               if (config.updatePriority == UpdatePriority::Primary) anyPrimary = true;
                           }
                           saveData.Set(member, std::move(value));
                       });
    const bool versionChanged = InjectDataVersion(saveData);
    if (!anyChanged && !versionChanged) {
        Log::Info(TAG, "No data changed to sync.");
        return;
    }
    // Stored before the cool-down test: if the send is skipped, fails or the process ends, the
    // next start finds the marker and knows that changes are waiting. SendDataSuccessCallback
    // deletes it.
    Prefs::SetString(LOCAL_DATA_SYNCED_VALUES_KEY, INITIALIZE_EMPTY_KEY);
    Prefs::Save();
    if (!versionChanged && !forced && !ShouldSendData(anyPrimary)) return;
    if (_writingWholeCopy) {   // one write at a time; the one that follows sends these changes too
        // Several calls during one write are folded together: three of them lead to a single
        // further sync in EndWholeCopyWrite.
        _syncAgain = true;
        return;
    }
    // Set before the read, which may answer during the call. Each answer has to end in
    // EndWholeCopyWrite, or later syncs would only set _syncAgain.
    _writingWholeCopy = true;
    // Cleared so that the failure listener sees whether this very read met a damaged record, not
    // an earlier one.
    _lastReadDamaged = false;
    auto alive = std::weak_ptr<char>(_alive);
    GetCloudDataTracked(Listener<std::string>([this, alive](std::string json) {
                            if (!alive.expired()) WriteWholeCopy(json);
                        }, "WriteWholeCopy"),
                        Listener<>([this, alive] {
                            // The store holds no copy, so there is no other install's write to
                            // look for.
                            if (!alive.expired()) WriteWholeCopy(std::string());
                        }, "WriteWholeCopy"),
                        Listener<>([this, alive] {
                            if (alive.expired()) return;
                            // A damaged record (kept aside) is written over by the install that holds the
                            // progress; a store that cannot be read is not written blind.
                            if (_lastReadDamaged) return WriteOverDamagedCopy();
                            Log::Error(TAG, "The cloud copy could not be read before the send; nothing is sent now");
                            EndWholeCopyWrite();
                        }, "WriteWholeCopy"));
}

// Writes the whole local state, unless the copy just read shows a write that this install has not
// merged.
void BaseUserDataSynchronizer::WriteWholeCopy(const std::string& current) {
    // The test is skipped when the text is empty or unreadable, has no members, or is exactly what
    // this install last read or wrote.
    if (auto snapshot = CloudSnapshot::Read(current); snapshot && !snapshot.value->Empty() && current != _knownCopyText) {
        JsonDict members;
        for (const auto& [name, value] : *snapshot.value)
            if (!value.IsNone()) members.Set(name, value);
        const auto version = CloudSnapshot::DataVersion(members, LocalDataVersion()).value;
        const auto stamp = CloudSnapshot::StampOfCopy(members);
        // A version that cannot be read is treated like a newer one: the copy is left alone and
        // its stamp is not put into the timestamp record.
        const bool newer = !version || *version > LocalDataVersion();
        if (newer || !stamp || *stamp != Prefs::GetString(LAST_DATA_CHANGE_KEY, CloudSnapshot::UnixEpochStamp())) {
            // Another install wrote since this one last read the copy: writing now would put this
            // install's older values over it. The changes stay pending; the next start fetches and
            // merges the copy (the forgotten stamp makes it), then sends them.
            Log::Info(TAG, "The cloud copy was written by another install since this one read it; the changes are sent after the next start's merge");
            // From now on the epoch stands in for the stamp. It differs from the copy's stamp, so
            // another send attempt in this run stops at the same test.
            Prefs::DeleteKey(LAST_DATA_CHANGE_KEY);
            Prefs::Save();
            // Its writer may have died before the timestamp record: the others must fetch it too.
            if (stamp && !newer) DescribeCloudCopy(*stamp);
            EndWholeCopyWrite();
            return;
        }
    }
    JsonDict saveData = LocalSnapshot();
    const std::string stamp = CloudSnapshot::NowStamp();
    // The copy carries its own stamp, and SendDataSuccessCallback takes the same one for the
    // timestamp record, so the two can be compared later.
    saveData.Set(CloudSnapshot::STAMP_MEMBER, JsonObject(stamp));
    InjectDataVersion(saveData);
    const std::string text = CloudSnapshot::Write(saveData, LocalDataVersion());
    Log::Verbose(TAG, "User data changes detected, preparing to send data to cloud:\n" + text);
    Engine::KillPoints::Reach("cloud.before-write");
    // The copy is written first and the timestamp record after its success. A break in between
    // leaves a copy whose stamp the record lacks, which DescribeCloudCopy can put right from the
    // copy.
    SetCloudDataTracked("save", text, static_cast<int>(saveData.Count()),
                        Listener<>([this, alive = std::weak_ptr<char>(_alive), saveData, text] {
                            if (alive.expired()) return;
                            Engine::KillPoints::Reach("cloud.data-written");
                            // LAST_DATA_CHANGE_KEY follows only when the timestamp record is
                            // written. Until then this text keeps the next write from taking the
                            // install's own copy for a foreign one.
                            _knownCopyText = text;
                            SendDataSuccessCallback(saveData);
                            EndWholeCopyWrite();
                        }, "SendDataSuccessCallback"),
                        Listener<>([this, alive = std::weak_ptr<char>(_alive)] {
                            if (alive.expired()) return;
                            // Neither the marker nor _latestServerData changes on failure, so the
                            // same values count as unsent at the next sync.
                            SetCloudDataFailCallback();
                            EndWholeCopyWrite();
                        }, "SetCloudDataFailCallback"));
}

void BaseUserDataSynchronizer::EndWholeCopyWrite() {
    // Cleared before the follow-up, which would otherwise see a write in progress and only queue
    // itself again.
    _writingWholeCopy = false;
    if (!_syncAgain) return;
    _syncAgain = false;
    SyncUserData(false);
}

// Sends only the members that differ from the cloud, and first stores the values the cloud held
// for them, so a restart can still tell what was not sent.
void BaseUserDataSynchronizer::SyncServerData(bool forced) {
    JsonDict changed;
    bool anyPrimary = false;
    ForEachLocalMember(_trackedKeyConfigsDict, _trackedDomainConfigsDict, _preferencesTypeOperators, _persistentDataTypeOperators,
                       [&](const std::string& member, const std::string& key, const std::string& domain, const KeyConfig& config,
                           const TypeOperator& op) {
                           const JsonObject* server = _latestServerData->Find(member);
                           if (server) {
                               // The rule applies only when the cloud already has the member; if
                               // it is absent, this install is the first writer and sends its
                               // value.
                               const ComparisonType* rule = _combinationDict.Find(member);
                               if (rule && *rule == ComparisonType::First) return;   // the first writer's value stays
                               if (!Differs(op, key, domain, *server)) return;
                           }
                           try {
                               changed.Set(member, op.GetPrefsUntyped(key, domain));
                           } catch (const std::exception& e) {
                               Log::Error(TAG, "The local value of '" + member + "' cannot be read: " + e.what());
                               return;
                           }
                           if (config.updatePriority == UpdatePriority::Primary) anyPrimary = true;
                       });
    // Taken before InjectDataVersion, which adds the version member and would make the set look
    // changed in any case.
    const bool anyKeyChanged = !changed.Empty();
    const bool versionChanged = InjectDataVersion(changed);
    JsonDict prior;
    for (const auto& [member, value] : changed) {
        const JsonObject* held = _latestServerData->Find(member);
        // Example: coins are 10 in the cloud and 15 here, and gems exist only here. The record
        // gets coins 10 and gems null, which SetLocalDataAsLatestServerData later reads as "was
        // 10" and "was absent".
        prior.Set(member, held ? *held : JsonObject());
    }
    // Written even when nothing changed, which clears out entries for values that went back to
    // what the cloud holds.
    Prefs::SetString(LOCAL_DATA_SYNCED_VALUES_KEY, OstrelJson::Serialize(JsonObject(std::move(prior))));
    Prefs::Save();
    if (!anyKeyChanged && !versionChanged) {
        Log::Verbose(TAG, "No user data changes detected, skipping sync");
        return;
    }
    // A version change or a forced call goes past the cool-downs; ShouldSendData is then not asked
    // and reports no skip.
    if (!versionChanged && !forced && !ShouldSendData(anyPrimary)) return;
    Log::Verbose(TAG, "User data changes detected, preparing to send data to cloud: " + OstrelJson::Serialize(JsonObject(changed)));
    SendLatestData(std::move(changed));
}

void BaseUserDataSynchronizer::SendLatestData(JsonDict changed) {
    Log::Info(TAG, "Sending user data...");
    SendToServer(std::move(changed));
}

// A stamp that cannot be read counts as the epoch, so the age is very large and the secondary
// cool-down counts as over.
std::int64_t BaseUserDataSynchronizer::MinutesSince(const std::string& stamp) {
    return WholeUnitsSince(StampTime(stamp, EpochLocal()), Engine::TimeSpan::TicksPerMinute);
}

// A text that is no stamp counts as the earliest date, so the age is far above the six days that
// ShouldSendData allows for the shorter cool-down.
std::int64_t BaseUserDataSynchronizer::DaysSince(const std::string& stamp) {
    return WholeUnitsSince(StampTime(stamp, Engine::DateTime::MinValue()), Engine::TimeSpan::TicksPerDay);
}

// Example with a primary cool-down of 10 and a secondary of 60 minutes: 15 minutes after the last
// stamp, a primary change goes out if another device's write was noted at most 6 days ago; other
// changes wait for the 60.
bool BaseUserDataSynchronizer::ShouldSendData(bool anyPrimary) {
    const UserDataConfig& c = _userDataConfig;
    const int activeDays = SessionTracker::GetActiveDayCount();
    // This comes before both cool-downs, so a player with too few active days sends nothing,
    // primary or not, unless the send is forced or the version changed.
    if (activeDays < c.daysBeforeInitialSync) {
        Log::Info(TAG, "User data sync skipped, active day count is less than " + std::to_string(c.daysBeforeInitialSync));
        Report("save", "cooldown_skip",
               {{"reason", std::string("active_day_threshold")}, {"active_days", activeDays}, {"threshold", c.daysBeforeInitialSync}});
        return false;
    }
    // The stored stamp is that of the last confirmed write or merged copy, not of the last local
    // edit. Without one the epoch is used, and the secondary cool-down passes at once.
    const std::int64_t minutes = MinutesSince(Prefs::GetString(LAST_DATA_CHANGE_KEY, CloudSnapshot::UnixEpochStamp()));
    if (minutes >= c.secondaryCooldown) {
        Log::Info(TAG, "Last data change is older than secondary cooldown: " + std::to_string(minutes) + " / " + std::to_string(c.secondaryCooldown));
        return true;
    }
    const std::int64_t deviceDays = DaysSince(Prefs::GetString(LAST_CLOUD_DEVICE_CHANGE_KEY, "0"));
    Log::Verbose(TAG, "Minutes since last data change: " + std::to_string(minutes));
    Log::Verbose(TAG, "Days since last cloud device change: " + std::to_string(deviceDays));
    // The days are whole ones, so 6 days and 23 hours still count as 6.
    if (anyPrimary && deviceDays <= 6 && minutes >= c.primaryCooldown) return true;
    Log::Info(TAG, "User data sync skipped. Cooldown conditions not met");
    Report("save", "cooldown_skip",
           {{"reason", std::string("cooldown_not_met")}, {"minutes_since", minutes}, {"primary_cooldown", c.primaryCooldown},
            {"secondary_cooldown", c.secondaryCooldown}});
    return false;
}

void BaseUserDataSynchronizer::SendDataSuccessCallback(const JsonDict& sent) {
    if (!_latestServerData) _latestServerData = JsonDict();
    // Laid over what was known, so members that were not part of this send keep their known cloud
    // value.
    for (const auto& [member, value] : sent) _latestServerData->Set(member, value);
    Prefs::DeleteKey(LOCAL_DATA_SYNCED_VALUES_KEY);
    Prefs::Save();
    // Only a confirmed write moves the cloud stamp: a fresh stamp over a failed write would tell the
    // other installations they hold what the cloud holds. The stamp is the one the copy carries.
    const JsonObject* carried = sent.Find(CloudSnapshot::STAMP_MEMBER);
    // When the sent members hold no text stamp, the current time is taken instead.
    const std::string stamp = carried && carried->Kind() == JsonKind::Text ? std::string(carried->HeldText()) : CloudSnapshot::NowStamp();
    GetLastCloudUpdateTimestamp(Listener<std::string>([this, alive = std::weak_ptr<char>(_alive), stamp](std::string json) {
                                    if (!alive.expired()) UpdateCloudTimestamp(json, stamp);
                                }, "UpdateCloudTimestamp"),
                                Listener<>());
}

void BaseUserDataSynchronizer::SetCloudDataFailCallback() { Log::Error(TAG, "Failed to sync user data."); }

// Reads the timestamp record and writes it again only if its entry differs from the copy's stamp;
// a missing entry differs too. The locally stored stamp is not touched here.
void BaseUserDataSynchronizer::DescribeCloudCopy(const std::string& copyStamp) {
    GetLastCloudUpdateTimestamp(Listener<std::string>([this, alive = std::weak_ptr<char>(_alive), copyStamp](std::string json) {
                                    if (alive.expired()) return;
                                    auto record = CloudSnapshot::ReadTimestamps(json, AppId());
                                    if (!record) return;   // kept aside by the start's read; that start writes it anew
                                    if (CloudSnapshot::StampOf(*record.value, AppId()) == copyStamp) return;
                                    Log::Info(TAG, "The timestamp record does not describe the cloud copy; it is written from the copy");
                                    SetLastCloudUpdateTimestamp(CloudSnapshot::WriteTimestamp(std::move(*record.value), AppId(), copyStamp),
                                                                Listener<>(), Listener<>());
                                }, "DescribeCloudCopy"),
                                Listener<>());   // a store that cannot be read is not written blind
}

// Unlike DescribeCloudCopy, this replaces an unreadable record, because the copy has just been
// confirmed and its stamp is known. A readable record is passed on whole, so WriteTimestamp starts
// from its present entries.
void BaseUserDataSynchronizer::UpdateCloudTimestamp(const std::string& json, const std::string& stamp) {
    auto record = CloudSnapshot::ReadTimestamps(json, AppId());
    JsonDict timestamps;
    if (record) timestamps = std::move(*record.value);
    else Log::Error(TAG, record.error + "; it is written anew");
    SetLastCloudUpdateTimestamp(CloudSnapshot::WriteTimestamp(std::move(timestamps), AppId(), stamp), Listener<>([stamp] {
                                    Engine::KillPoints::Reach("cloud.stamp-written");
                                    // Stored only after the record's write is confirmed: the next
                                    // start takes equal stamps as proof that this device holds the
                                    // cloud's data.
                                    Prefs::SetString(LAST_DATA_CHANGE_KEY, stamp);
                                    Prefs::Save();
                                }, "UpdateCloudTimestamp"),
                                Listener<>());
}

// --- The facade's requests ---

void BaseUserDataSynchronizer::FetchUserData(Listener<CloudFetchStatus> callback) {
    auto refuse = [&](CloudFetchStatus status) { ListenerControlExtensions::SafeInvoke(callback, status); };
    if (!IsActive()) return refuse(CloudFetchStatus::NotActivated);
    if (_isRequesting) return refuse(CloudFetchStatus::AlreadyFetching);
    if (!UserIdentification::IsVerified()) return refuse(CloudFetchStatus::NotVerified);
    _lockUserData = false;
    if (callback) {
        // Answers the first notification with its own status, then leaves.
        auto key = std::make_shared<bool>(false);
        // The address of the shared flag is the listener's identity, and the copy captured here
        // keeps that address valid while the listener is registered. The flag also stops a second
        // answer.
        auto relay = [key, callback](std::optional<JsonDict>, CloudFetchStatus status) {
            if (*key) return;
            *key = true;
            // Removal needs only the key, so the handler given here is empty.
            UserDataSynchronizer::RemoveChangeListener(UserDataSynchronizer::ChangeListener::Keyed(key.get(), [](std::optional<JsonDict>, CloudFetchStatus) {}));
            ListenerControlExtensions::SafeInvoke(callback, status);
        };
        // Added before Setup, which may notify during the call, for example for a pending data
        // version; a later listener would miss that answer.
        UserDataSynchronizer::AddChangeListener(UserDataSynchronizer::ChangeListener::Keyed(key.get(), relay, nullptr, nullptr, "FetchUserData"));
    }
    SetCurrentSource("manual_request");
    Setup();
}

// Answers the callback once, and with true when syncing is inactive, in which case no request is
// made.
void BaseUserDataSynchronizer::DeleteUserData(std::function<void(bool)> callback) {
    auto answer = Once(std::move(callback));
    if (!IsActive()) {
        answer(true);
        return;
    }
    Log::Info(TAG, "Deleting user data...");
    SetCurrentSource("user_request");
    auto deleted = [this, alive = std::weak_ptr<char>(_alive), answer](bool ok) {
        // The caller gets its answer even if this object is gone; only the clean-up that needs the
        // object is left out.
        if (ok && !alive.expired()) {
            for (const char* key : {LOCAL_DATA_SYNCED_VALUES_KEY, LAST_DATA_CHANGE_KEY, LAST_CLOUD_DEVICE_CHANGE_KEY}) Prefs::DeleteKey(key);
            Prefs::Save();
            // Left empty rather than unset, so later syncs can run; each local member then counts
            // as unsent.
            _latestServerData = JsonDict();   // the cloud copy is empty now
        }
        answer(ok);
        UserReports::LogUserDataAttemptEvent(ok ? CloudSaveResult::Success : CloudSaveResult::Unknown, "delete");
    };
    if (ServerSaveActive()) {
        // The web service keeps every member it was sent: a delete sends null for each member it may
        // hold, and a read counts a null member as absent.
        JsonDict body;
        const auto addNull = [&body](const std::string& member) { body.Set(member, JsonObject()); };
        for (const auto& [key, config] : _trackedKeyConfigsDict) addNull(key);
        for (const auto& [domain, keys] : _trackedDomainConfigsDict)
            for (const auto& [key, config] : keys) addNull(domain + "/" + key);
        // Covers members the cloud is known to hold although they are not tracked in the present
        // config.
        if (_latestServerData)
            for (const auto& [member, value] : *_latestServerData) addNull(member);
        // The version is not a tracked key, so it is added by hand.
        addNull(CloudSnapshot::VERSION_MEMBER);
        SendToServer(std::move(body), deleted);
        return;
    }
    // The cloud store gets an empty object in place of the copy. WriteWholeCopy sees no members in
    // it and does not take it for another install's write.
    SetCloudDataTracked("delete", "{}", 0, Listener<>([deleted] { deleted(true); }, "DeleteUserData"),
                        Listener<>([deleted] { deleted(false); }, "DeleteUserData"));
}

// Answers of a fetch under way are dropped from now on, so they cannot change local values. Those
// callbacks return before they clear _isRequesting, which is why it is cleared here. A manual
// fetch lifts the lock; sends are not stopped by it.
void BaseUserDataSynchronizer::LockUserData() {
    _isRequesting = false;
    _lockUserData = true;
}

// Gives the epoch in local time when no stamp is stored or the stored text cannot be read, so
// callers get a date in either case.
Engine::DateTime BaseUserDataSynchronizer::GetLastSaveDate() const {
    return StampTime(Prefs::GetString(LAST_DATA_CHANGE_KEY, CloudSnapshot::UnixEpochStamp()), EpochLocal());
}

}  // namespace Quenor::Ostrel
