/*
 * Decides whether the US opt-out applies, opens its popup and stores the answer. Init requests the
 * location, and the later checks read whatever has arrived by then. The popup's buttons end in
 * ApplyConsent, RevokeConsent or Dismiss, which close the panel and raise a flag; the routine
 * started by AskConsentAsync waits for that flag. The answer lives in the player preferences,
 * while panel, location, flag and service instance live in one shared state for the run.
 */
#include "framework/privacy/GdprManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/PlayerPrefs.h"
#include "framework/core/DeveloperData.h"
#include "framework/core/Log.h"
#include "framework/core/ReflectionHelper.h"
#include "framework/core/ResourceData.h"
#include "framework/core/RoutineRunner.h"
#include "framework/privacy/DefaultPrivacyPopup.h"
#include "framework/privacy/PopupSupport.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel::Privacy {

namespace {

struct State {
    // Held weakly, so this state does not keep a destroyed panel alive.
    std::weak_ptr<Engine::GameObject> panel;
    LocationData location;
    bool consentButtonClicked = false;
    std::shared_ptr<BaseGdprManager> instance;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

bool BaseGdprManager::IsGDPRApplicable(const LocationData& location) { return location.CountryCode == "US" && location.Region == "CA"; }

void BaseGdprManager::OpenPopup() {
    // A second call while a panel is open must not stack another one on top.
    if (GdprManager::PrivacyPanel()) return;
    PrivacyTemplates::Register();
    auto developer = DeveloperData::Instance();
    auto resources = ResourceData::Instance();
    GdprManager::SetPrivacyPanel(InstantiatePopup(developer ? developer->CustomPrivacyPanel : std::string(),
                                                  resources ? resources->PrivacyPanel : std::string()));
}

void BaseGdprManager::ClosePopup() {
    Engine::GameObject* panel = GdprManager::PrivacyPanel();
    if (!panel) return;
    // Forgotten before the delayed destruction, so PrivacyPanel() reports closed at once and a new
    // panel can open meanwhile.
    GdprManager::SetPrivacyPanel(nullptr);
    std::weak_ptr<Engine::GameObject> weak = Engine::WeakOf(panel);
    // The delayed call holds a weak reference: if the panel is gone by then, for example with its
    // scene, nothing is done.
    RoutineRunner::InvokeAfterSecondsRealtime([weak] {
        if (auto object = weak.lock()) Engine::Destroy(object.get());
    });
}

BaseGdprManager& GdprManager::Instance() {
    if (!S().instance) S().instance = ReflectionHelper::GetServiceInstance<BaseGdprManager>();
    // Without a registered service the placeholder steps in, for which the opt-out does not apply.
    // The choice is kept until Reset.
    if (!S().instance) S().instance = std::make_shared<GdprManagerPlaceholder>();
    return *S().instance;
}

void GdprManager::Init() {
    GeoLocation::RequestCountryCodeAsync(Listener<LocationData>([](LocationData location) { S().location = std::move(location); }), 4);
}

// Where the opt-out applies, Unknown and Denied both give true; only Consented and TCFHandled end
// the asking.
bool GdprManager::ConsentShouldBeRequested() {
    Log::InfoSilent("ADS", "User region is " + S().location.CountryCode);
    if (Instance().IsGDPRApplicable(S().location)) {
        ConsentStatus status = GetStatus();
        return status != ConsentStatus::Consented && status != ConsentStatus::TCFHandled;
    }
    Log::InfoSilent("ADS", "GDPR is not applicable");
    return false;
}

// A missing key reads as 0, which is Unknown.
ConsentStatus GdprManager::GetStatus() { return static_cast<ConsentStatus>(Engine::PlayerPrefs::GetInt(GDPR_STATUS_KEY, 0)); }
void GdprManager::SetStatus(ConsentStatus status) { Engine::PlayerPrefs::SetInt(GDPR_STATUS_KEY, static_cast<int>(status)); }
void GdprManager::SetCCPAString(const std::string& value) { Engine::PlayerPrefs::SetString(CCPA_STRING_KEY, value); }

void GdprManager::ApplyConsent() {
    SetStatus(ConsentStatus::Consented);
    // The third character is the opt-out-of-sale flag: N here, Y in RevokeConsent.
    SetCCPAString("1YNN");
    Log::Info("ADS", "CCPA consent applied");
    Instance().ClosePopup();
    // Raised even when no panel was open, because ClosePopup simply returns in that case.
    S().consentButtonClicked = true;
}

void GdprManager::RevokeConsent() {
    SetStatus(ConsentStatus::Denied);
    SetCCPAString("1NYN");
    Log::Info("ADS", "CCPA consent revoked");
    Instance().ClosePopup();
    S().consentButtonClicked = true;
}

void GdprManager::Dismiss() {
    Instance().ClosePopup();
    S().consentButtonClicked = true;
}

// Unknown and TCFHandled do not count, since neither is an answer given in this popup.
bool GdprManager::HasBeenShownBefore() {
    ConsentStatus status = GetStatus();
    return status == ConsentStatus::Denied || status == ConsentStatus::Consented;
}

void GdprManager::OpenPopup() { Instance().OpenPopup(); }

namespace {

Engine::Routine OptOutRoutine(bool forced) {
    // A forced call, such as one from the settings, skips both the region and the stored answer.
    if (!forced && !GdprManager::ConsentShouldBeRequested()) co_return;
    // Must be cleared before the popup opens: the flag stays true after an earlier answer, and the
    // wait below would end at once.
    S().consentButtonClicked = false;
    GdprManager::OpenPopup();
    // Without its template no popup can answer: waiting would keep the flow running for the run.
    if (!GdprManager::PrivacyPanel()) {
        Log::Error("PRV", "Privacy panel could not be opened");
        co_return;
    }
    Engine::WaitUntil answered{[] { return S().consentButtonClicked; }};
    co_await answered;
}

}  // namespace

Engine::RoutineHandle GdprManager::AskConsentAsync(bool forced) { return RoutineRunner::Invoke(OptOutRoutine(forced)); }

// Holds only while the location request is running. If consent would be asked on a location that
// is not fresh, it holds; in the other cases it holds until the location is confident.
bool GdprManager::LoaderHoldRequired() {
    if (!GeoLocation::IsRequesting()) return false;
    if (ConsentShouldBeRequested() && !GeoLocation::IsFresh()) return true;
    return !GeoLocation::IsConfident();
}

Engine::GameObject* GdprManager::PrivacyPanel() {
    auto panel = S().panel.lock();
    // A destroyed object can outlive its destruction while something still owns it, so a
    // successful lock alone does not prove the panel is open.
    return panel && !panel->IsDestroyed() ? panel.get() : nullptr;
}

void GdprManager::SetPrivacyPanel(Engine::GameObject* panel) { S().panel = panel ? Engine::WeakOf(panel) : std::weak_ptr<Engine::GameObject>(); }

const LocationData& GdprManager::Location() { return S().location; }

// Clears the state of the run only; answers in the player preferences stay, and an open panel is
// forgotten, not destroyed.
void GdprManager::Reset() { S() = State{}; }

}  // namespace Quenor::Ostrel::Privacy

// Type descriptions of GdprManager.h.
namespace Quenor::Ostrel::Privacy {
LEXORA_TYPE(BaseGdprManager, "Quenor.Ostrel.Privacy.BaseGdprManager") { t.Module("Quenor.Ostrel"); }
LEXORA_TYPE(GdprManagerPlaceholder, "Quenor.Ostrel.Privacy.GdprManagerPlaceholder") {
    t.Module("Quenor.Ostrel").Base<BaseGdprManager>();
}
LEXORA_TYPE(GdprManagerAndroid, "Quenor.Ostrel.Privacy.GdprManagerAndroid") {
    t.Module("Quenor.Ostrel").Base<BaseGdprManager>();
}
}  // namespace Quenor::Ostrel::Privacy
