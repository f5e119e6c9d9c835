// The player's one identifier (a UUID) and their sign-in status with the games service.
//
// The identifier is looked for on the device, in a shared place, as the platform's native id (a
// new random UUID when that is missing or no UUID) and in the games service's saved games, whose
// copy wins. It counts as verified once read back from, or written to, the saved games; a
// verified device copy ends later checks at once. The facade holds one BaseUserIdentification from
// the platform registry: UserIdentificationAndroid on platforms with saved games (Android, the Linux
// desktop), UserIdentificationPlaceholder (device only, never verified) elsewhere. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/TypeDeclare.h"
#include "framework/core/ListenerControlExtensions.h"
#include "framework/core/ReflectionHelper.h"
#include "framework/user/CloudSaveResult.h"

namespace Quenor::Ostrel {

enum class AuthStatus { Unknown = 0, Authenticated = 1, NotAuthenticated = -1 };
std::string ToString(AuthStatus status);

class BaseUserIdentification {
public:
    static constexpr const char* USER_ID_KEY = "DEZ.QuenorID";
    static constexpr const char* VERIFICATION_STATUS_KEY = "DEZ.QuenorIDVerified";

    virtual ~BaseUserIdentification() = default;

    // None until the check has read the device's copy.
    const std::optional<std::string>& ID() const { return _id; }
    bool IsVerified() const { return _isVerified; }
    bool IsRequesting() const { return _isRequesting; }
    AuthStatus UserAuthStatus() const { return _userAuthStatus; }

    virtual std::string GetLocalId();
    virtual void SetLocalId(const std::string& id);
    virtual bool IsLocalVerified();
    virtual void SetLocalVerified();
    virtual void GetNativeId(std::function<void(const std::string&)> callback) = 0;
    virtual void SetSharedId(const std::string& id) = 0;
    virtual std::string GetSharedId() = 0;
    virtual bool IsSharedVerified() = 0;
    virtual void SetSharedVerified() = 0;
    virtual void CheckCloudId() = 0;
    virtual void SetCloudId(const std::string& id) = 0;
    // An explicit sign-in; the callback learns whether the identifier ended verified.
    virtual void Authenticate(std::function<void(bool)> callback) = 0;
    virtual void SetAuthStatus() = 0;

    void CheckID();
    void OnNativeIdRetrieved(const std::string& id);
    // A UUID in text form, either letter case.
    static bool IsValidIdFormat(const std::string& id);
    void SetAuth(AuthStatus status);
    void OnCloudRetrieveSucceeded(const std::string& text);
    void OnCloudRetrieveFailed();
    void OnCloudSaveSucceeded();
    void OnCloudSaveFailed();
    void SetIsRequesting(bool requesting) { _isRequesting = requesting; }
    // Replaces the previous explicit sign-in's listener (only that one) with a listener that, once
    // called, removes itself and queues callback(verified) to the main thread.
    void SetAuthenticationCallback(std::function<void(bool)> callback);
    // The status now, and again at every pause by the user.
    void SetAuthTracker();

protected:
    std::optional<std::string> _id;
    bool _isVerified = false;
    bool _isRequesting = false;
    AuthStatus _userAuthStatus = AuthStatus::Unknown;

    // Runs the action on the main thread later, unless this object is gone by then.
    void Later(std::function<void()> action);

private:
    void InvokeListeners(bool verified);
    // Verified against the saved games: stored so, logged with `line`, and told to the listeners.
    void Verified(const char* line);
    std::shared_ptr<Listener<std::string, bool>> _authenticationListener;
    std::shared_ptr<char> _alive = std::make_shared<char>();
};

// Keeps the identifier on the device only.
class UserIdentificationPlaceholder : public BaseUserIdentification {
public:
    void GetNativeId(std::function<void(const std::string&)> callback) override;
    void SetSharedId(const std::string& id) override { SetLocalId(id); }
    std::string GetSharedId() override { return GetLocalId(); }
    bool IsSharedVerified() override { return false; }
    void SetSharedVerified() override { SetLocalVerified(); }
    void CheckCloudId() override { SetIsRequesting(false); }
    void SetCloudId(const std::string&) override { SetIsRequesting(false); }
    void Authenticate(std::function<void(bool)> callback) override;
    void SetAuthStatus() override { SetAuth(AuthStatus::NotAuthenticated); }
};

// Keeps the identifier in the games service's saved games (NativeServicesAndroid's bridge).
class UserIdentificationAndroid : public BaseUserIdentification {
public:
    UserIdentificationAndroid();
    ~UserIdentificationAndroid() override;
    // The live instance, through which the answers reach it; null once it is gone.
    static UserIdentificationAndroid* Instance();

    void GetNativeId(std::function<void(const std::string&)> callback) override;
    void SetSharedId(const std::string&) override {}
    std::string GetSharedId() override { return {}; }
    bool IsSharedVerified() override { return false; }
    void SetSharedVerified() override {}
    void CheckCloudId() override;
    void SetCloudId(const std::string& id) override;
    void Authenticate(std::function<void(bool)> callback) override;
    void SetAuthStatus() override;

private:
    static void OnRetrieveAnswer(const std::string& text, CloudSaveResult code, const std::string& errorText);
    static void OnSaveAnswer(CloudSaveResult code, const std::string& errorText);
};

class UserIdentification {
public:
    // The module's own listener (it ends the request), then the check and the sign-in tracking.
    static void Init();
    // None in an Arcade build, and until the check has read the device's copy.
    static std::optional<std::string> GetID();
    static bool IsVerified();
    static bool IsRequesting();
    static AuthStatus GetAuthStatus();
    // Listeners are not called when added; they stay across scene changes.
    static void AddUserIDListener(Listener<std::string, bool> listener);
    static void RemoveUserIDListener(const Listener<std::string, bool>& listener);
    static void ResetUserIDListeners();
    static void Authenticate(std::function<void(bool)> callback);

    // Made on first use through the platform registry.
    static BaseUserIdentification& Instance();
    // The identifier listeners, called guarded.
    static ListenerDelegate<std::string, bool>& OnUserIDSet();
    static void Reset();   // tests: no instance, no listeners
};

LEXORA_DECLARE_TYPE(BaseUserIdentification);
LEXORA_DECLARE_TYPE(UserIdentificationPlaceholder);
LEXORA_DECLARE_TYPE(UserIdentificationAndroid);

}  // namespace Quenor::Ostrel
