/*
 * Settles which identifier the player has and whether the saved games confirm it. Init starts
 * CheckID, which tries the device's copy, then the shared copy, then the native id, and hands over
 * to CheckCloudId when none of them is already verified. The saved games' answers come back
 * through static handlers, which find the object through AndroidInstance and pass the result to
 * the OnCloud methods. A cloud result is then told to the listeners in F(), where EndRequest
 * clears the requesting flag and a pending sign-in callback is served. The id and its verified
 * flag persist in PlayerPrefs, while the service and the listeners live in one process-wide state.
 */
#include "framework/user/UserIdentification.h"

#include <cctype>

#include "engine/core/PlayerPrefs.h"
#include "framework/core/AppPauseTracker.h"
#include "framework/core/DeveloperData.h"
#include "framework/core/Initializer.h"
#include "framework/core/Log.h"
#include "framework/core/MainThreadDispatcher.h"
#include "framework/core/ResourceData.h"
#include "framework/core/StartupNeighbours.h"
#include "framework/user/DesktopSavedGames.h"
#include "framework/user/NativeServicesAndroid.h"
#include "framework/user/UserReports.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

namespace {

constexpr const char* TAG = "CLOUD";

struct FacadeState {
    std::shared_ptr<BaseUserIdentification> instance;
    ListenerDelegate<std::string, bool> onUserIDSet;
};

// A function-local static is built on first use, so code that runs during static initialisation or
// adds listeners early finds it ready.
FacadeState& F() {
    static FacadeState s;
    return s;
}

// A plain pointer that owns nothing: the constructor sets it and the destructor clears it. Answer
// handlers look it up when they run, so they need not capture an object that may be gone.
UserIdentificationAndroid*& AndroidInstance() {
    static UserIdentificationAndroid* instance = nullptr;
    return instance;
}

// Both verified and failed results end the request, so neither argument matters here.
void EndRequest(std::string, bool) { UserIdentification::Instance().SetIsRequesting(false); }

// Resumes, and pauses with a known reason, are ignored. The status is asked again only for a pause
// with reason Unknown.
void OnPause(bool paused) {
    if (paused && AppPauseTracker::GetPauseReason() == PauseReason::Unknown) UserIdentification::Instance().SetAuthStatus();
}

// The initialiser of this constant does the registration before any function here is called by the
// module start-up. The neighbour's question reads F().instance directly, so asking it never
// creates the service: with no instance the answer is false.
const bool registered = [] {
    Initializer::Provide("Quenor.Ostrel.UserIdentification", "Init", &UserIdentification::Init);
    StartupNeighbours::Provided().userIdentificationIsRequesting = [] { return F().instance && F().instance->IsRequesting(); };
    return true;
}();

}  // namespace

std::string ToString(AuthStatus status) {
    switch (status) {
        case AuthStatus::Unknown: return "Unknown";
        case AuthStatus::Authenticated: return "Authenticated";
        case AuthStatus::NotAuthenticated: return "NotAuthenticated";
    }
    // Reached only by a value outside the enum: 5 prints as "5".
    return std::to_string(static_cast<int>(status));
}

// --- BaseUserIdentification ---

std::string BaseUserIdentification::GetLocalId() { return Engine::PlayerPrefs::GetString(USER_ID_KEY, ""); }
void BaseUserIdentification::SetLocalId(const std::string& id) { Engine::PlayerPrefs::SetString(USER_ID_KEY, id); }
// A missing key reads as 0, so a new device starts unverified.
bool BaseUserIdentification::IsLocalVerified() { return Engine::PlayerPrefs::GetInt(VERIFICATION_STATUS_KEY, 0) == 1; }
// Also marks the player as signed in, since reaching the saved games implies it. CheckID's
// shortcut for a verified device copy does not come through here, so there the status comes from
// SetAuthStatus.
void BaseUserIdentification::SetLocalVerified() {
    SetAuth(AuthStatus::Authenticated);
    Engine::PlayerPrefs::SetInt(VERIFICATION_STATUS_KEY, 1);
}

void BaseUserIdentification::Later(std::function<void()> action) {
    // The queued action usually holds a raw this. The weak pointer to _alive expires with the
    // object, so an action left in the queue is then dropped instead of touching freed memory.
    MainThreadDispatcher::Enqueue([alive = std::weak_ptr<char>(_alive), action = std::move(action)] {
        if (!alive.expired()) action();
    });
}

void BaseUserIdentification::InvokeListeners(bool verified) {
    ListenerControlExtensions::SafeInvoke(UserIdentification::OnUserIDSet(), _id.value_or(std::string()), verified);
}

// Each branch either tells the listeners itself or hands over to a step that continues the check.
// An Arcade build leaves before anything is set, so the id stays none and no request begins.
void BaseUserIdentification::CheckID() {
    if (ResourceData::GetStore() == Store::Arcade) return;
    _isRequesting = true;
    _id = GetLocalId();
    // Both parts are needed: an id that is stored but not yet verified still has to go through the
    // cloud check.
    if (!_id->empty() && IsLocalVerified()) {
        _isVerified = true;
        Log::Info(TAG, "Invoking UserIDSet with local id");
        InvokeListeners(true);
        return;
    }
    // UserIdentificationAndroid returns an empty shared id, so it takes this branch each time. The
    // placeholder returns the local id, so it gets here only when the device has none.
    const std::string shared = GetSharedId();
    if (shared.empty()) {
        if (_id->empty()) {
            // The native id may arrive after this object is destroyed, and the callback holds a
            // raw this, so it checks the token first.
            std::weak_ptr<char> alive = _alive;
            GetNativeId([this, alive](const std::string& id) {
                if (!alive.expired()) OnNativeIdRetrieved(id);
            });
        } else {
            // The device knows an id that the shared place lacks, so it is copied there before the
            // cloud check is queued.
            SetSharedId(*_id);
            Later([this] { CheckCloudId(); });
        }
        return;
    }
    // The shared copy wins over the device's: with A on the device and B shared, B becomes the id
    // and is stored locally.
    if (shared != *_id) {
        _id = shared;
        SetLocalId(shared);
    }
    // For the placeholder this is the normal end once an id is stored: IsSharedVerified is false
    // and its CheckCloudId just clears the requesting flag, without calling the listeners.
    if (!IsSharedVerified()) {
        CheckCloudId();
        return;
    }
    UserReports::LogUserIdSetEvent(*_id, "shared");
    _isVerified = true;
    SetLocalVerified();
    Log::Info(TAG, "Invoking UserIDSet with shared id");
    InvokeListeners(true);
}

// The id is stored on the device and in the shared place before the cloud check is queued, so it
// survives a failed or missing answer. The next start then finds it and does not ask for a native
// id again.
void BaseUserIdentification::OnNativeIdRetrieved(const std::string& nativeId) {
    const std::string id = IsValidIdFormat(nativeId) ? nativeId : NewUuid();
    _id = id;
    Log::Info("Native Id", MaskedId(id));
    UserReports::LogUserIdSetEvent(id, "new");
    SetLocalId(id);
    SetSharedId(id);
    Later([this] { CheckCloudId(); });
}

bool BaseUserIdentification::IsValidIdFormat(const std::string& id) {
    if (id.size() != 36) return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        // The dashes split 36 characters into groups of 8, 4, 4, 4 and 12, which puts them at 8,
        // 13, 18 and 23. Other positions must be hex digits; the version digits are not checked.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // The cast matters because isxdigit is undefined for negative values, which a plain char
        // above 127 can become.
        if (dash ? id[i] != '-' : !std::isxdigit(static_cast<unsigned char>(id[i]))) return false;
    }
    return true;
}

void BaseUserIdentification::SetAuth(AuthStatus status) {
    Log::Info("Auth Status", ToString(status));
    _userAuthStatus = status;
}

void BaseUserIdentification::OnCloudRetrieveSucceeded(const std::string& text) {
    // A successful read whose text is no UUID, empty text included, means the cloud holds no
    // usable id. The current id is written there instead, and verification waits for the save's
    // answer.
    if (!IsValidIdFormat(text)) {
        SetCloudId(_id.value_or(std::string()));
        return;
    }
    // The cloud copy wins: with A on the device and B in the cloud, B replaces A everywhere and is
    // reported. Equal ids skip the writes and the report. An id that is still none compares as
    // different, so the cloud's is taken.
    if (text != _id) {
        _id = text;
        SetLocalId(text);
        SetSharedId(text);
        UserReports::LogUserIdSetEvent(text, "cloud");
    }
    Verified("Invoking UserIDSet with cloud id");
}

// Flags are set and stored before the listeners are called, so a listener that asks IsVerified
// already gets true.
void BaseUserIdentification::Verified(const char* line) {
    _isVerified = true;
    SetLocalVerified();
    SetSharedVerified();
    Log::Info(TAG, line);
    InvokeListeners(true);
}

// The current id and the stored flags stay as they are. Listeners hear that id with false, which
// also ends the request through EndRequest.
void BaseUserIdentification::OnCloudRetrieveFailed() {
    Log::Info(TAG, "Cloud id retrieve failed");
    InvokeListeners(false);
}

void BaseUserIdentification::OnCloudSaveSucceeded() { Verified("Cloud id save succeeded"); }

void BaseUserIdentification::OnCloudSaveFailed() {
    Log::Info(TAG, "Cloud id save failed");
    InvokeListeners(false);
}

void BaseUserIdentification::SetAuthenticationCallback(std::function<void(bool)> callback) {
    auto& listeners = UserIdentification::OnUserIDSet();
    // A sign-in begun while an earlier one is unanswered drops the earlier callback.
    if (_authenticationListener) listeners.Remove(*_authenticationListener);
    // The listener removes itself by its own identity, kept where the lambda can reach it.
    auto self = std::make_shared<Listener<std::string, bool>>();
    *self = Listener<std::string, bool>(
        [callback = std::move(callback), weak = std::weak_ptr(self)](std::string, bool verified) {
            // The lambda holds its listener weakly because a shared pointer would make the
            // listener own itself and never be freed. The member _authenticationListener keeps it
            // alive, so the lock succeeds until the next sign-in replaces it.
            if (auto listener = weak.lock()) UserIdentification::OnUserIDSet().Remove(*listener);
            MainThreadDispatcher::Enqueue([callback, verified] {
                if (callback) callback(verified);
            });
        },
        "AuthenticationCallback");
    _authenticationListener = self;
    listeners.Add(*self);
}

void BaseUserIdentification::SetAuthTracker() {
    SetAuthStatus();
    AppPauseTracker::AddPersistentPauseStateChangedListener(Listener<bool>(&OnPause, "SetAuthStatus"));
}

// --- Placeholder ---

void UserIdentificationPlaceholder::GetNativeId(std::function<void(const std::string&)> callback) { callback(NewUuid()); }

// With no saved games there is nothing to sign in to, so the answer is false and comes inside the
// call.
void UserIdentificationPlaceholder::Authenticate(std::function<void(bool)> callback) {
    if (callback) callback(false);
}

// --- Saved games ---

UserIdentificationAndroid::UserIdentificationAndroid() { AndroidInstance() = this; }

UserIdentificationAndroid::~UserIdentificationAndroid() {
    // If a newer instance has registered since, destroying this one must not clear the newer one's
    // pointer.
    if (AndroidInstance() == this) AndroidInstance() = nullptr;
}

UserIdentificationAndroid* UserIdentificationAndroid::Instance() { return AndroidInstance(); }

void UserIdentificationAndroid::GetNativeId(std::function<void(const std::string&)> callback) {
    NativeServicesAndroid::GetAppSetId(std::move(callback));
}

void UserIdentificationAndroid::CheckCloudId() {
    auto developer = DeveloperData::Instance();
    // Without developer data, or with the manual setting off, the read is requested together with
    // authentication. With the setting on, only a player who is already signed in is looked up;
    // otherwise the check ends as a failed read, and a sign-in is left to Authenticate.
    if (!developer || !developer->UserIdentificationManual.Android) {
        NativeServicesAndroid::RetrieveStringFromCloudAfterAuth(USER_ID_KEY, &OnRetrieveAnswer, false);
        return;
    }
    NativeServicesAndroid::AlreadyAuthenticated([](int code) {
        UserIdentificationAndroid* self = AndroidInstance();
        if (!self) return;
        if (code != 0) {
            Log::Info(TAG, "User identification is disabled for Android");
            self->OnCloudRetrieveFailed();
            return;
        }
        Log::Info(TAG, "User already authenticated");
        NativeServicesAndroid::RetrieveStringFromCloud(USER_ID_KEY, &OnRetrieveAnswer);
    });
}

void UserIdentificationAndroid::SetCloudId(const std::string& id) { NativeServicesAndroid::SaveStringToCloud(USER_ID_KEY, id, &OnSaveAnswer); }

void UserIdentificationAndroid::Authenticate(std::function<void(bool)> callback) {
    // The callback is registered before the request goes out, so even an immediate answer finds
    // it.
    SetAuthenticationCallback(std::move(callback));
    NativeServicesAndroid::RetrieveStringFromCloudAfterAuth(USER_ID_KEY, &OnRetrieveAnswer, true);
}

void UserIdentificationAndroid::SetAuthStatus() {
    // Code 0 means signed in; any other code counts as not. Until the answer comes, the previous
    // status stands.
    NativeServicesAndroid::AlreadyAuthenticated([](int code) {
        if (UserIdentificationAndroid* self = AndroidInstance())
            self->SetAuth(code == 0 ? AuthStatus::Authenticated : AuthStatus::NotAuthenticated);
    });
}

void UserIdentificationAndroid::OnRetrieveAnswer(const std::string& text, CloudSaveResult code, const std::string&) {
    // The attempt is reported before the instance is looked up, so it counts even when the object
    // is gone and the answer itself is dropped.
    UserReports::LogUserIdAttemptEvent(code, "retrieve");
    UserIdentificationAndroid* self = AndroidInstance();
    if (!self) return;
    if (code == CloudSaveResult::Success) self->OnCloudRetrieveSucceeded(text);
    else self->OnCloudRetrieveFailed();
}

void UserIdentificationAndroid::OnSaveAnswer(CloudSaveResult code, const std::string&) {
    UserReports::LogUserIdAttemptEvent(code, "save");
    UserIdentificationAndroid* self = AndroidInstance();
    if (!self) return;
    if (code == CloudSaveResult::Success) self->OnCloudSaveSucceeded();
    else self->OnCloudSaveFailed();
}

// --- Facade ---

BaseUserIdentification& UserIdentification::Instance() {
    auto& s = F();
    // The service is created on first need and kept. If the registry gives none, the pointer stays
    // null and this throws, and the next call tries again.
    if (!s.instance) s.instance = ReflectionHelper::GetServiceInstance<BaseUserIdentification>();
    if (!s.instance) throw std::runtime_error("No user identification service");
    return *s.instance;
}

ListenerDelegate<std::string, bool>& UserIdentification::OnUserIDSet() { return F().onUserIDSet; }

void UserIdentification::Init() {
    // EndRequest has to be added before the check, because CheckID can call the listeners inside
    // the call when the device copy is verified; added later, it would miss that and the request
    // would never end.
    AddUserIDListener(Listener<std::string, bool>(&EndRequest, "EndRequest"));
    Instance().CheckID();
    Instance().SetAuthTracker();
}

std::optional<std::string> UserIdentification::GetID() { return Instance().ID(); }
bool UserIdentification::IsVerified() { return Instance().IsVerified(); }
bool UserIdentification::IsRequesting() { return Instance().IsRequesting(); }
AuthStatus UserIdentification::GetAuthStatus() { return Instance().UserAuthStatus(); }
// Goes straight to the shared state, so listeners can be added before the service exists and
// without creating it.
void UserIdentification::AddUserIDListener(Listener<std::string, bool> listener) { F().onUserIDSet.Add(std::move(listener)); }
void UserIdentification::RemoveUserIDListener(const Listener<std::string, bool>& listener) { F().onUserIDSet.Remove(listener); }
// Removes the EndRequest listener from Init as well.
void UserIdentification::ResetUserIDListeners() { F().onUserIDSet.Clear(); }
void UserIdentification::Authenticate(std::function<void(bool)> callback) { Instance().Authenticate(std::move(callback)); }

// Dropping the last reference to the service expires its _alive token, so its queued actions do
// nothing.
void UserIdentification::Reset() { F() = FacadeState{}; }

}  // namespace Quenor::Ostrel

// Type descriptions of UserIdentification.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(BaseUserIdentification, BaseAssemblyLocator::USER_IDENTIFICATION_BASE) { t.Module("Quenor.Ostrel"); }
LEXORA_TYPE(UserIdentificationPlaceholder, "Quenor.Ostrel.UserIdentificationPlaceholder") {
    t.Module("Quenor.Ostrel").Base<BaseUserIdentification>();
}
LEXORA_TYPE(UserIdentificationAndroid, "Quenor.Ostrel.UserIdentificationAndroid") {
    t.Module("Quenor.Ostrel").Base<BaseUserIdentification>();
}
}  // namespace Quenor::Ostrel
