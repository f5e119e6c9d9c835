// Ad-tracking authorisation: the platform's permission and the advertising identifier. On Android no
// system prompt exists, so the step reports Authorized at once and never holds the loading screen.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/TypeDeclare.h"
#include "framework/core/ListenerControlExtensions.h"
#include "framework/privacy/ConsentTypes.h"

namespace Quenor::Ostrel::Privacy {

using AdIdCallback = std::function<void(const std::string& advertisingId, bool trackingEnabled, const std::string& errorMsg)>;

class BaseNativeConsent {
public:
    virtual ~BaseNativeConsent() = default;
    virtual Privacy::AuthorizationStatus AuthorizationStatus() = 0;
    virtual bool FlowCompleted() { return true; }
    virtual void GetAdIdAsync(AdIdCallback callback) = 0;
    virtual void UpdateConversionValue(int) {}
    virtual bool PromptRequired() { return false; }
    virtual void NativeConsentOptIn(Listener<Privacy::AuthorizationStatus> callback);
    virtual bool IsPopupShownBefore() { return false; }
    virtual void OpenSettings() {}
};

class NativeConsentPlaceholder : public BaseNativeConsent {
public:
    Privacy::AuthorizationStatus AuthorizationStatus() override { return AuthorizationStatus::Authorized; }
    void GetAdIdAsync(AdIdCallback callback) override { callback("default", true, ""); }
};

// The Google Play services advertising identifier, read on the calling thread.
class NativeConsentAndroid : public BaseNativeConsent {
public:
    Privacy::AuthorizationStatus AuthorizationStatus() override { return AuthorizationStatus::Authorized; }
    void GetAdIdAsync(AdIdCallback callback) override;
    void OpenSettings() override;
};

namespace Internal {

class NativeConsentManager {
public:
    static constexpr const char* ATT_STATUS_CHANGED_EVENT_KEY = "att_status_changed";

    static void Init();
    static Privacy::AuthorizationStatus AuthorizationStatus();
    static bool LoaderHoldRequired();
    static void AddAuthorizationStatusChangedListener(Listener<Privacy::AuthorizationStatus> listener);
    static void RemoveAuthorizationStatusChangedListener(const Listener<Privacy::AuthorizationStatus>& listener);
    static void InvokeAuthorizationStatusChanged(Privacy::AuthorizationStatus status);
    // The app's own pre-prompt, picked at random; `callback` runs when it is answered.
    static void ShowPreATTPopup(std::function<void()> callback);
    // The template name of this run's pre-prompt, empty when none was shown.
    static const std::string& PreATTPopupId();
    static void HandleAdvertisingIdentifierCallback(const std::string& advertisingId, bool trackingEnabled, const std::string& errorMsg);
    static void UpdateConversionValue(int value);
    static void OpenSettingsIfDeclined();
    static bool IsConsentPopupShownBefore();
    static BaseNativeConsent& Instance();

    static void Reset();   // tests
    static void UseInstance(std::shared_ptr<BaseNativeConsent> instance);   // tests
};

}  // namespace Internal

LEXORA_DECLARE_TYPE(BaseNativeConsent);
LEXORA_DECLARE_TYPE(NativeConsentPlaceholder);
LEXORA_DECLARE_TYPE(NativeConsentAndroid);

}  // namespace Quenor::Ostrel::Privacy
