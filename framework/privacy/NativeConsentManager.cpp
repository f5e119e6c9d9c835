#include "framework/privacy/NativeConsentManager.h"

#include <memory>

#include "engine/java/JavaRuntime.h"
#include "framework/analytics/Analytics.h"
#include "framework/core/Initializer.h"
#include "framework/core/Log.h"
#include "framework/core/ReflectionHelper.h"
#include "framework/core/ResourceData.h"
#include "framework/platform/NativeBridgeAndroid.h"
#include "framework/privacy/PrivacyManager.h"

namespace Quenor::Ostrel::Privacy {

void BaseNativeConsent::NativeConsentOptIn(Listener<Privacy::AuthorizationStatus> callback) {
    ListenerControlExtensions::SafeInvoke(callback, AuthorizationStatus::Authorized);
}

void NativeConsentAndroid::GetAdIdAsync(AdIdCallback callback) {
    std::string id;
    try {
        auto info = NativeBridgeAndroid::CallStaticMethod<Engine::Java::JavaObject>(
            "com.google.android.gms.ads.identifier.AdvertisingIdClient", "getAdvertisingIdInfo", NativeBridgeAndroid::HostActivity());
        if (info.Call<bool>("isLimitAdTrackingEnabled")) {
            // The player limits ad tracking: the identifier kept from earlier goes as well.
            PrivacyManager::SetIDFA("");
            return;
        }
        id = info.Call<std::string>("getId");
    } catch (const std::exception& error) {
        callback("", false, error.what());
        return;
    }
    callback(id, true, "");
}

void NativeConsentAndroid::OpenSettings() { NativeBridgeAndroid::OpenSettings(); }

namespace Internal {

namespace {

struct State {
    std::shared_ptr<BaseNativeConsent> instance;
    ListenerDelegate<Privacy::AuthorizationStatus> statusChanged;
    std::string preATTPopupId;
};

State& S() {
    static State state;
    return state;
}

// Shows the first characters only: the identifier is the player's.
std::string Masked(const std::string& id) {
    if (id.size() <= 4) return std::string(id.size(), '*');
    return id.substr(0, 4) + std::string(id.size() - 4, '*');
}

void RequestAdId(Privacy::AuthorizationStatus) { NativeConsentManager::Instance().GetAdIdAsync(&NativeConsentManager::HandleAdvertisingIdentifierCallback); }
void StartLoading(Privacy::AuthorizationStatus) { Initializer::StartLoadingProcess(); }

}  // namespace

BaseNativeConsent& NativeConsentManager::Instance() {
    if (!S().instance) S().instance = ReflectionHelper::GetServiceInstance<BaseNativeConsent>();
    if (!S().instance) S().instance = std::make_shared<NativeConsentPlaceholder>();
    return *S().instance;
}

void NativeConsentManager::Init() {
    AddAuthorizationStatusChangedListener(Listener<Privacy::AuthorizationStatus>(&RequestAdId, "RequestAdId"));
    AddAuthorizationStatusChangedListener(Listener<Privacy::AuthorizationStatus>(&StartLoading, "StartLoadingProcess"));
    if (!Instance().PromptRequired()) {
        Initializer::StartLoadingProcess();
        return;
    }
    // Platforms with a system prompt (none of this program's builds) ask it directly.
    Instance().NativeConsentOptIn(Listener<Privacy::AuthorizationStatus>(&InvokeAuthorizationStatusChanged, "InvokeAuthorizationStatusChanged"));
}

Privacy::AuthorizationStatus NativeConsentManager::AuthorizationStatus() { return Instance().AuthorizationStatus(); }

bool NativeConsentManager::LoaderHoldRequired() {
    return AuthorizationStatus() == AuthorizationStatus::NotDetermined && !Instance().FlowCompleted() &&
           ResourceData::GetStore() != Store::Arcade;
}

void NativeConsentManager::AddAuthorizationStatusChangedListener(Listener<Privacy::AuthorizationStatus> listener) {
    if (Instance().PromptRequired()) {
        S().statusChanged.Add(std::move(listener));
        return;
    }
    auto status = ResourceData::GetStore() == Store::Arcade ? AuthorizationStatus::Authorized : AuthorizationStatus();
    ListenerControlExtensions::SafeInvoke(listener, status);
}

void NativeConsentManager::RemoveAuthorizationStatusChangedListener(const Listener<Privacy::AuthorizationStatus>& listener) {
    S().statusChanged.Remove(listener);
}

void NativeConsentManager::InvokeAuthorizationStatusChanged(Privacy::AuthorizationStatus status) {
    Analytics::LogEvent(ATT_STATUS_CHANGED_EVENT_KEY,
                        EventParams{EventParam("status", ToString(status)), EventParam("popupId", S().preATTPopupId)});
    ListenerControlExtensions::SafeInvoke(S().statusChanged, status);
}

void NativeConsentManager::HandleAdvertisingIdentifierCallback(const std::string& advertisingId, bool trackingEnabled,
                                                               const std::string& errorMsg) {
    Log::InfoSilent("ADS", "Advertising ID fetch: advertisingId: \"" + Masked(advertisingId) +
                               "\" | trackingEnabled: " + (trackingEnabled ? "True" : "False") + " | errorMsg: \"" + errorMsg + "\"");
    if (!advertisingId.empty()) PrivacyManager::SetIDFA(advertisingId);
}

void NativeConsentManager::UpdateConversionValue(int value) { Instance().UpdateConversionValue(value); }

void NativeConsentManager::OpenSettingsIfDeclined() {
    if (AuthorizationStatus() != AuthorizationStatus::Authorized) Instance().OpenSettings();
}

bool NativeConsentManager::IsConsentPopupShownBefore() { return Instance().IsPopupShownBefore(); }

void NativeConsentManager::Reset() { S() = State{}; }

}  // namespace Internal

}  // namespace Quenor::Ostrel::Privacy
