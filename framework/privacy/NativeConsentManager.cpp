/*
 * Runs the ad-tracking permission step at start-up and fetches the advertising identifier. Where
 * the platform needs no prompt, listeners are answered during registration, so the identifier
 * request and loading follow at once. Otherwise Init may first show one of the app's own
 * pre-prompts; its answer leads to AskPlatform, whose result returns through
 * InvokeAuthorizationStatusChanged to the stored listeners. The identifier travels from the
 * platform class through HandleAdvertisingIdentifierCallback to PrivacyManager. The platform
 * object, the listeners and the pre-prompt's name share one static State.
 */
#include "framework/privacy/NativeConsentManager.h"

#include <exception>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include "engine/java/JavaRuntime.h"
#include "framework/analytics/Analytics.h"
#include "framework/core/DeveloperData.h"
#include "framework/core/Initializer.h"
#include "framework/core/Log.h"
#include "framework/core/ReflectionHelper.h"
#include "framework/core/NativeData.h"
#include "framework/core/ResourceData.h"
#include "framework/platform/NativeBridgeAndroid.h"
#include "framework/privacy/DefaultPrivacyPopup.h"
#include "framework/privacy/PopupSupport.h"
#include "framework/privacy/PreATTPopups.h"
#include "framework/privacy/PrivacyManager.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel::Privacy {

void BaseNativeConsent::NativeConsentOptIn(Listener<Privacy::AuthorizationStatus> callback) {
    ListenerControlExtensions::SafeInvoke(callback, AuthorizationStatus::Authorized);
}

void NativeConsentAndroid::GetAdIdAsync(AdIdCallback callback) {
    std::string id;
    try {
        auto info = NativeBridgeAndroid::CallStaticMethod<Engine::Java::JavaObject>(
            "com.google.android.gms.ads.identifier.AdvertisingIdClient", "getAdvertisingIdInfo", NativeBridgeAndroid::HostActivity());
        // The old identifier is cleared in this branch because HandleAdvertisingIdentifierCallback
        // ignores an empty id and could not erase it.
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
    // Called outside the try block, so that an exception from the callback is not taken for a
    // failed fetch and answered with a second call.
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
    // Up to four characters are masked whole, since showing the first four would show the entire
    // id. The placeholder's "default" is logged as "defa***".
    if (id.size() <= 4) return std::string(id.size(), '*');
    return id.substr(0, 4) + std::string(id.size() - 4, '*');
}

std::mt19937& Chance() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

// Exceptions derived from std::exception are logged and stopped here, so the popup's cleanup after
// the callback still runs.
void RunCallback(const std::function<void()>& callback) {
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& e) {
        Log::Error("PRV", std::string("The pre-prompt's callback failed: ") + e.what());
    }
}

void AskPlatform() {
    NativeConsentManager::Instance().NativeConsentOptIn(
        Listener<Privacy::AuthorizationStatus>(&NativeConsentManager::InvokeAuthorizationStatusChanged, "InvokeAuthorizationStatusChanged"));
}

// The status is ignored: the identifier is requested whatever the answer, and the platform class
// decides what to hand over.
void RequestAdId(Privacy::AuthorizationStatus) { NativeConsentManager::Instance().GetAdIdAsync(&NativeConsentManager::HandleAdvertisingIdentifierCallback); }
void StartLoading(Privacy::AuthorizationStatus) { Initializer::StartLoadingProcess(); }

}  // namespace

BaseNativeConsent& NativeConsentManager::Instance() {
    if (!S().instance) S().instance = ReflectionHelper::GetServiceInstance<BaseNativeConsent>();
    if (!S().instance) S().instance = std::make_shared<NativeConsentPlaceholder>();
    return *S().instance;
}

void NativeConsentManager::Init() {
    // Registered before StartLoading: without a prompt both are answered inside these calls, and
    // Android then reads the identifier before loading starts.
    AddAuthorizationStatusChangedListener(Listener<Privacy::AuthorizationStatus>(&RequestAdId, "RequestAdId"));
    AddAuthorizationStatusChangedListener(Listener<Privacy::AuthorizationStatus>(&StartLoading, "StartLoadingProcess"));
    if (!Instance().PromptRequired()) {
        Initializer::StartLoadingProcess();
        return;
    }
    // Platforms with a system prompt (none of this program's builds so far).
    auto developer = DeveloperData::Instance();
    if (!developer || !developer->PreATTPopupActive || NativeData::IsRunningOnMac()) {
        AskPlatform();
        return;
    }
    ShowPreATTPopup(&AskPlatform);
}

void NativeConsentManager::ShowPreATTPopup(std::function<void()> callback) {
    PrivacyTemplates::Register();
    auto developer = DeveloperData::Instance();
    auto resources = ResourceData::Instance();
    bool custom = developer && !developer->CustomPreATTPopups.empty();
    const std::vector<std::string> none;
    const auto& names = custom ? developer->CustomPreATTPopups : resources ? resources->PreATTPopups : none;
    // The empty check comes first because size() - 1 would wrap around on an empty list; three
    // names give an index from 0 to 2.
    std::string name = names.empty() ? std::string() : names[std::uniform_int_distribution<std::size_t>(0, names.size() - 1)(Chance())];
    // Stored before the callback can run, since the platform may answer within this call and
    // InvokeAuthorizationStatusChanged sends this name.
    S().preATTPopupId = name;
    // A framework name skips the custom branch of InstantiatePopup and goes under the framework
    // canvas. A custom name is passed in both places, so no framework popup is substituted for it.
    Engine::GameObject* popup = name.empty() ? nullptr : custom ? InstantiatePopup(name, name) : InstantiatePopup("", name);
    // Without a pre-prompt nothing would ever ask the platform or start the loading process.
    if (!popup) {
        Log::Error("PRV", "Pre-prompt \"" + name + "\" could not be shown; asking the platform directly");
        RunCallback(callback);
        return;
    }
    auto* answerable = popup->GetComponent<IPreATTPopup>();
    if (!answerable) {
        Log::Error("PRV", "Pre-prompt \"" + name + "\" cannot answer; asking the platform directly");
        Engine::Destroy(popup);
        RunCallback(callback);
        return;
    }
    // Weak, because the popup keeps this callback: a shared pointer would make it own itself. The
    // popup may also be gone before the answer comes.
    std::weak_ptr<Engine::GameObject> weak = Engine::WeakOf(popup);
    answerable->SetPopupCallback([callback, weak] {
        RunCallback(callback);
        if (auto object = weak.lock()) Engine::Destroy(object.get());
    });
    // Uses the name alone: PreATTEmptyPopup runs its callback inside SetPopupCallback, so `popup`
    // may already be destroyed here.
    Analytics::LogEvent("pre_att_shown", EventParams{EventParam("popupId", name)});
}

const std::string& NativeConsentManager::PreATTPopupId() { return S().preATTPopupId; }

Privacy::AuthorizationStatus NativeConsentManager::AuthorizationStatus() { return Instance().AuthorizationStatus(); }

// All three conditions must hold. The base class's FlowCompleted returns true, so a platform that
// does not override it never holds the loader.
bool NativeConsentManager::LoaderHoldRequired() {
    return AuthorizationStatus() == AuthorizationStatus::NotDetermined && !Instance().FlowCompleted() &&
           ResourceData::GetStore() != Store::Arcade;
}

void NativeConsentManager::AddAuthorizationStatusChangedListener(Listener<Privacy::AuthorizationStatus> listener) {
    // With a prompt the listener waits for the answer; without one it is called now and not
    // stored, so it hears of no later change.
    if (Instance().PromptRequired()) {
        S().statusChanged.Add(std::move(listener));
        return;
    }
    // The Arcade store counts as authorized whatever the platform says.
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
    // An empty id, as after a failed fetch, leaves the stored one in place.
    if (!advertisingId.empty()) PrivacyManager::SetIDFA(advertisingId);
}

void NativeConsentManager::UpdateConversionValue(int value) { Instance().UpdateConversionValue(value); }

void NativeConsentManager::OpenSettingsIfDeclined() {
    // Any status but Authorized qualifies, NotDetermined included.
    if (AuthorizationStatus() != AuthorizationStatus::Authorized) Instance().OpenSettings();
}

// The base class returns false, which keeps NativeConsentBeggar's popup from showing on a platform
// that does not override it.
bool NativeConsentManager::IsConsentPopupShownBefore() { return Instance().IsPopupShownBefore(); }

// Also drops the stored listeners and the pre-prompt's name; the random sequence in Chance goes
// on.
void NativeConsentManager::Reset() { S() = State{}; }
void NativeConsentManager::UseInstance(std::shared_ptr<BaseNativeConsent> instance) { S().instance = std::move(instance); }

}  // namespace Internal

}  // namespace Quenor::Ostrel::Privacy

// Type descriptions of NativeConsentManager.h.
namespace Quenor::Ostrel::Privacy {
LEXORA_TYPE(BaseNativeConsent, "Quenor.Ostrel.Privacy.BaseNativeConsent") { t.Module("Quenor.Ostrel"); }
LEXORA_TYPE(NativeConsentPlaceholder, "Quenor.Ostrel.Privacy.NativeConsentPlaceholder") {
    t.Module("Quenor.Ostrel").Base<BaseNativeConsent>();
}
LEXORA_TYPE(NativeConsentAndroid, "Quenor.Ostrel.Privacy.NativeConsentAndroid") { t.Module("Quenor.Ostrel").Base<BaseNativeConsent>(); }
}  // namespace Quenor::Ostrel::Privacy
