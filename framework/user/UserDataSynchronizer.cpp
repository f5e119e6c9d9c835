/*
 * Forwards static calls to one shared synchroniser, kept together with the listener lists in a
 * single state object. Calls that need the synchroniser go through Instance(), which makes it on
 * first use and remembers a failure; plain status queries read the stored pointer and never cause
 * it to be made. Results travel the other way: the two Invoke methods pass a change or a newer
 * data version on to the lists held here. Listeners can therefore be added before a synchroniser
 * exists.
 */
#include "framework/user/UserDataSynchronizer.h"

#include "framework/core/Initializer.h"
#include "framework/core/ListenerList.h"
#include "framework/core/Log.h"
#include "framework/core/ReflectionHelper.h"
#include "framework/core/StartupNeighbours.h"

namespace Quenor::Ostrel {

namespace {

struct FacadeState {
    std::shared_ptr<BaseUserDataSynchronizer> instance;
    // Set after a failed attempt so that later calls return null at once instead of repeating the
    // attempt and its error line. UseInstance and Reset clear it.
    bool creationFailed = false;
    ListenerList<std::optional<JsonDict>, CloudFetchStatus> onUserDataSet;
    ListenerDelegate<> onNewDataVersionDetected;
    ListenerDelegate<> onNewDataVersionDetectedPersistent;
};

// The function-local static is built on first call. The initialiser of registered below may run
// before other globals are ready, so the state must not depend on the order of static
// initialisation.
FacadeState& F() {
    static FacadeState s;
    return s;
}

// Runs during static initialisation; the bool exists only to give the lambda a place to run. The
// neighbour query tests the stored pointer rather than calling Instance(), so asking whether a
// request is running does not create a synchroniser.
const bool registered = [] {
    Initializer::Provide("Quenor.Ostrel.UserDataSynchronizer", "Init", &UserDataSynchronizer::Init);
    StartupNeighbours::Provided().userDataSynchronizerIsRequesting = [] { return F().instance && F().instance->IsRequesting(); };
    return true;
}();

}  // namespace

BaseUserDataSynchronizer* UserDataSynchronizer::Instance() {
    auto& f = F();
    if (f.instance || f.creationFailed) return f.instance.get();
    try {
        f.instance = ReflectionHelper::GetServiceInstance<BaseUserDataSynchronizer>();
    } catch (const std::exception& e) {
        Log::Error(BaseUserDataSynchronizer::TAG, std::string("The user-data synchroniser cannot be made: ") + e.what());
    }
    // Covers both ways to fail: an exception caught above, and a null returned without one. Only
    // the exception writes the log line here.
    f.creationFailed = !f.instance;
    return f.instance.get();
}

void UserDataSynchronizer::Init() {
    // Registered before the synchroniser is made or activated, so the lock is already in place
    // when CheckRequirementsAndInit starts its work.
    Initializer::AddLoaderHoldCompletedListener(Listener<>(&UserDataSynchronizer::LockUserData, "LockUserData"));
    if (auto* sync = Instance()) sync->CheckRequirementsAndInit();
}

bool UserDataSynchronizer::IsActive() {
    auto* sync = Instance();
    return sync && sync->IsActive();
}

bool UserDataSynchronizer::IsRequesting() { return F().instance && F().instance->IsRequesting(); }

std::optional<bool> UserDataSynchronizer::NewDataVersionDetected() {
    return F().instance ? F().instance->NewDataVersionDetected() : std::nullopt;
}

void UserDataSynchronizer::SyncUserData(bool forced) {
    if (auto* sync = Instance()) sync->SyncUserData(forced);
}

void UserDataSynchronizer::FetchUserData(Listener<CloudFetchStatus> callback) {
    if (auto* sync = Instance()) sync->FetchUserData(std::move(callback));
    else ListenerControlExtensions::SafeInvoke(callback, CloudFetchStatus::NotActivated);
}

void UserDataSynchronizer::DeleteUserData(std::function<void(bool)> callback) {
    // Without a synchroniser the deletion is answered with true, so a caller waiting for the
    // result can go on.
    if (auto* sync = Instance()) sync->DeleteUserData(std::move(callback));
    else if (callback) callback(true);
}

void UserDataSynchronizer::LockUserData() {
    if (F().instance) F().instance->LockUserData();
}

Engine::DateTime UserDataSynchronizer::GetLastSaveDate() {
    auto* sync = Instance();
    return sync ? sync->GetLastSaveDate() : Engine::DateTime::MinValue();
}

// Unlike GetLastSaveDate, this does not create the synchroniser; before first use it gives the
// minimum date-time.
Engine::DateTime UserDataSynchronizer::LastSaveDate() {
    return F().instance ? F().instance->GetLastSaveDate() : Engine::DateTime::MinValue();
}

void UserDataSynchronizer::FetchSpecificCloudData(const std::string& key, Listener<std::string> onSuccess, Listener<> onEmpty, Listener<> onFail) {
    if (auto* sync = Instance()) sync->FetchSpecificCloudData(key, std::move(onSuccess), std::move(onEmpty), std::move(onFail));
}

void UserDataSynchronizer::DeleteSpecificCloudData(const std::string& key, Listener<> onSuccess, Listener<> onFail) {
    if (auto* sync = Instance()) sync->DeleteSpecificCloudData(key, std::move(onSuccess), std::move(onFail));
}

void UserDataSynchronizer::AddChangeListener(ChangeListener listener) { F().onUserDataSet.AddListener(std::move(listener)); }
void UserDataSynchronizer::RemoveChangeListener(const ChangeListener& listener) { F().onUserDataSet.RemoveListener(listener); }
void UserDataSynchronizer::AddPersistentChangeListener(ChangeListener listener) { F().onUserDataSet.AddPersistentListener(std::move(listener)); }
void UserDataSynchronizer::RemovePersistentChangeListener(const ChangeListener& listener) {
    F().onUserDataSet.RemovePersistentListener(listener);
}

void UserDataSynchronizer::AddNewDataVersionDetectedListener(Listener<> listener) {
    F().onNewDataVersionDetected.Add(listener);
    // A listener added after the detection would otherwise miss it, since
    // InvokeNewDataVersionListeners reaches only those present when it runs. An unknown state
    // (nullopt) counts as not detected.
    if (IsNewDataVersionDetected()) ListenerControlExtensions::SafeInvoke(listener);
}
void UserDataSynchronizer::RemoveNewDataVersionDetectedListener(const Listener<>& listener) { F().onNewDataVersionDetected.Remove(listener); }
void UserDataSynchronizer::AddPersistentNewDataVersionDetectedListener(Listener<> listener) {
    F().onNewDataVersionDetectedPersistent.Add(listener);
    if (IsNewDataVersionDetected()) ListenerControlExtensions::SafeInvoke(listener);
}
void UserDataSynchronizer::RemovePersistentNewDataVersionDetectedListener(const Listener<>& listener) {
    F().onNewDataVersionDetectedPersistent.Remove(listener);
}

void UserDataSynchronizer::InvokeChangeListeners(const std::optional<JsonDict>& changed, CloudFetchStatus status) {
    F().onUserDataSet.Invoke(changed, status);
}

void UserDataSynchronizer::InvokeNewDataVersionListeners() {
    // Both delegates are copied before either is invoked, so a callback that adds or removes a
    // listener changes the stored delegates and not the ones being run.
    const auto plain = F().onNewDataVersionDetected;
    const auto persistent = F().onNewDataVersionDetectedPersistent;
    ListenerControlExtensions::SafeInvoke(plain);
    ListenerControlExtensions::SafeInvoke(persistent);
}

void UserDataSynchronizer::UseInstance(std::shared_ptr<BaseUserDataSynchronizer> instance) {
    // Passing null is allowed: with the failure flag cleared as well, the next Instance() call
    // asks the registry again.
    F().instance = std::move(instance);
    F().creationFailed = false;
}

void UserDataSynchronizer::Reset() {
    auto& f = F();
    f.instance.reset();
    f.creationFailed = false;
    f.onUserDataSet.Clear();
    f.onNewDataVersionDetected.Clear();
    f.onNewDataVersionDetectedPersistent.Clear();
    // The source is static in the base class, so dropping the instance does not restore it; it has
    // to be set back separately.
    BaseUserDataSynchronizer::SetCurrentSource("init");
}

}  // namespace Quenor::Ostrel
