/*
 * Runs the consent form through the SDK, from the info update and the form load to showing and
 * dismissal. Each SDK answer is queued to the main thread and dropped if the platform object has
 * been destroyed. Load has to succeed before Show can present the form, while ForceShow uses the
 * SDK's own options form and needs no loaded one.
 */
#include "framework/privacy/GoogleCMP.h"

#include "framework/core/Log.h"
#include "framework/core/MainThreadDispatcher.h"
#include "framework/privacy/TCFManager.h"

namespace Quenor::Ostrel::Privacy {

std::shared_ptr<ConsentSdk>& ConsentSdk::Installed() {
    static std::shared_ptr<ConsentSdk> sdk;
    return sdk;
}

namespace {

// The SDK answers on its own threads: the answer runs on the main thread, unless the platform is gone.
template <class F> auto OnMain(const std::shared_ptr<bool>& alive, F f) {
    return [weak = std::weak_ptr<bool>(alive), f = std::move(f)](auto... args) {
        MainThreadDispatcher::Enqueue([weak, f, args...]() mutable {
            // Checked when the queued call runs, not when it is queued. GoogleCMP owns the only
            // lasting strong reference, so after its destruction the lock fails and the captured
            // this is not touched.
            if (weak.lock()) f(args...);
        });
    };
}

}  // namespace

GoogleCMP::GoogleCMP(std::shared_ptr<ConsentSdk> sdk) : _sdk(std::move(sdk)) {}

void GoogleCMP::Load() {
    _sdk->RequestConsentInfoUpdate(OnMain(_alive, [this](ConsentSdk::Error error) {
        // A failed update is only logged; the form is still requested, and that second answer
        // decides the outcome.
        if (error) Log::Error("PRV", *error);
        _sdk->LoadConsentForm(OnMain(_alive, [this](std::shared_ptr<ConsentSdk::Form> form, ConsentSdk::Error loadError) {
            OnLoaded(std::move(form), std::move(loadError));
        }));
    }));
}

void GoogleCMP::OnLoaded(std::shared_ptr<ConsentSdk::Form> form, ConsentSdk::Error error) {
    if (error) {
        OnLoadFailed("Couldn't load form: " + *error);
        return;
    }
    if (!form) {
        OnLoadFailed("Consent form is null.");
        return;
    }
    _consentForm = std::move(form);
    _isLoaded = true;
    // A returning player still meets the re-consent rule: an outdated string shows the form again.
    if (TCFManager::HasBeenShownBefore()) {
        ListenerControlExtensions::SafeInvoke(onLoadCompleted, IsCmpChangeReConsentNeeded() ? TCFStatus::Loaded : TCFStatus::Completed);
        return;
    }
    // Compared as integers because the SDK may return values the enum lacks. 0, 1 and 3 give
    // NotNeeded; 2 and an unlisted 4 give Loaded, so the form is offered.
    int status = _sdk->GetConsentStatus();
    bool notNeeded = status == static_cast<int>(ConsentSdk::ConsentStatus::Unknown) ||
                     status == static_cast<int>(ConsentSdk::ConsentStatus::NotRequired) ||
                     status == static_cast<int>(ConsentSdk::ConsentStatus::Obtained);
    ListenerControlExtensions::SafeInvoke(onLoadCompleted, notNeeded ? TCFStatus::NotNeeded : TCFStatus::Loaded);
}

void GoogleCMP::Show() {
    if (!_consentForm) {
        OnLoadFailed("Consent form is not loaded.");
        return;
    }
    if (!IsCmpChangeReConsentNeeded()) {
        // An up-to-date consent string needs no form, so the flow is reported as completed through
        // the load listener.
        ListenerControlExtensions::SafeInvoke(onLoadCompleted, TCFStatus::Completed);
        return;
    }
    // Taken before the form opens, because the SDK overwrites the stored string itself;
    // OnFormDismissed compares against it.
    _currentTCString = StoredTCString();
    _sdk->ShowForm(*_consentForm, OnMain(_alive, [this](ConsentSdk::Error error) { OnFormDismissed(std::move(error)); }));
}

void GoogleCMP::ForceShow() {
    _sdk->ShowPrivacyOptionsForm(OnMain(_alive, [this](ConsentSdk::Error error) {
        if (error) Log::Error("PRV", "Couldn't show privacy options form: " + *error);
        OnFormDismissed(std::move(error));
    }));
}

void GoogleCMP::OnFormDismissed(ConsentSdk::Error error) {
    if (error) {
        OnFailedToShow("Couldn't show form: " + *error);
        return;
    }
    // Without a snapshot, as when ForceShow runs before any form was shown by Show, the consent
    // counts as changed. The change is handled before onClosed, so its listeners run afterwards.
    if (!_currentTCString || StoredTCString() != *_currentTCString) OnConsentChanged();
    ListenerControlExtensions::SafeInvoke(onClosed);
    OnShown();
}

}  // namespace Quenor::Ostrel::Privacy
