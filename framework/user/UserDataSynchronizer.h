// The static front of the cloud synchronisation of user data: one synchroniser from the platform
// registry (UserDataSynchronizerAndroid where saved games exist, the Linux desktop among them), its
// change listeners and its new-data-version listeners. The logic is BaseUserDataSynchronizer's.
//
// Change listeners learn the members a fetch changed locally (none after a failure) and the
// outcome; the plain ones are dropped when a scene unloads. New-data-version listeners (plain and
// persistent, neither dropped) learn that the cloud holds data of a newer schema than this build
// reads: nothing is sent from then on, and the game asks the player to update. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/DateTime.h"
#include "framework/core/JsonObject.h"
#include "framework/core/ListenerControlExtensions.h"
#include "framework/user/BaseUserDataSynchronizer.h"

namespace Quenor::Ostrel {

class UserDataSynchronizer {
public:
    using ChangeListener = Listener<std::optional<JsonDict>, CloudFetchStatus>;

    // Start-up step: LockUserData when the loading hold ends, then the synchroniser's activation.
    static void Init();
    static bool IsActive();
    static bool IsRequesting();
    static std::optional<bool> NewDataVersionDetected();
    static bool IsNewDataVersionDetected() { return NewDataVersionDetected().value_or(false); }
    // After the game's milestones (a level end among them), under the cool-downs.
    static void SyncUserData(bool forced);
    static void FetchUserData(Listener<CloudFetchStatus> callback = {});
    static void DeleteUserData(std::function<void(bool)> callback);
    // The loading hold has ended: later answers of the start-up check and its fetch are ignored.
    static void LockUserData();
    static Engine::DateTime GetLastSaveDate();
    // The minimum date-time while there is no synchroniser.
    static Engine::DateTime LastSaveDate();
    static void FetchSpecificCloudData(const std::string& key, Listener<std::string> onSuccess, Listener<> onEmpty, Listener<> onFail);
    static void DeleteSpecificCloudData(const std::string& key, Listener<> onSuccess, Listener<> onFail);

    static void AddChangeListener(ChangeListener listener);
    static void RemoveChangeListener(const ChangeListener& listener);
    static void AddPersistentChangeListener(ChangeListener listener);
    static void RemovePersistentChangeListener(const ChangeListener& listener);
    // Adding calls the listener at once when a newer data version is already known.
    static void AddNewDataVersionDetectedListener(Listener<> listener);
    static void RemoveNewDataVersionDetectedListener(const Listener<>& listener);
    static void AddPersistentNewDataVersionDetectedListener(Listener<> listener);
    static void RemovePersistentNewDataVersionDetectedListener(const Listener<>& listener);

    // The synchroniser, made on first use; null (with an error line) when it cannot be made.
    static BaseUserDataSynchronizer* Instance();
    // What the synchroniser tells: the change listeners (plain, then persistent) and the
    // new-data-version listeners (plain, then persistent), each guarded.
    static void InvokeChangeListeners(const std::optional<JsonDict>& changed, CloudFetchStatus status);
    static void InvokeNewDataVersionListeners();

    // Tests: serve from this synchroniser; forget it and every listener.
    static void UseInstance(std::shared_ptr<BaseUserDataSynchronizer> instance);
    static void Reset();
};

}  // namespace Quenor::Ostrel
