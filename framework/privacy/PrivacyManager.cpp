/*
 * Decides when the player is asked for consent and runs that ask as a coroutine. Init stamps the
 * time and registers the triggers: the unload of scene 0 and, in some cases, the player's
 * progress. Those triggers, the public ask and the reopen call all end in ConsentRoutine, which
 * RoutineRunner drives. The shared State carries two flags between them: consentFlowRunning keeps
 * a second flow from starting, and isFirstRequest picks between the first flow and a revisit. A
 * first flow finishes by starting the systems that wait for privacy.
 */
#include "framework/privacy/PrivacyManager.h"

#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "framework/core/ConnectionListener.h"
#include "framework/core/Initializer.h"
#include "framework/core/Log.h"
#include "framework/core/OstrelData.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/core/ResourceData.h"
#include "framework/core/RoutineRunner.h"
#include "framework/core/URLOpener.h"
#include "framework/platform/GeoLocation.h"
#include "framework/privacy/GdprManager.h"
#include "framework/privacy/NativeConsentManager.h"
#include "framework/privacy/PrivacyNoticeManager.h"
#include "framework/privacy/TCFManager.h"
#include "framework/user/UserData.h"

namespace Quenor::Ostrel::Privacy {

using Internal::NativeConsentManager;
using Internal::PrivacyNoticeManager;

namespace {

struct State {
    bool isFirstRequest = true;
    bool consentFlowRunning = false;
    double initTime = 0;
    // Pending delayed ask set by OnSceneUnloaded; empty when none waits.
    Engine::RoutineHandle autoAskRoutine;
    int requiredProgress = -1;
    int timeToWait = 5;
    // Id of the scene listener, with -1 for none registered.
    int sceneUnloadedId = -1;
};

State& S() {
    static State state;
    return state;
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// Can be called any number of times: after the first call the id is -1 and nothing is removed.
void StopListeningForUnload() {
    if (S().sceneUnloadedId >= 0) Engine::SceneManager::RemoveListener(S().sceneUnloadedId);
    S().sceneUnloadedId = -1;
}

void OnUserProgress(int progress);

// Each step is awaited in turn, so the running flag stays set until the last popup has ended.
// Every exit past the point where the flag is set has to clear it, or later calls would return at
// the first check.
Engine::Routine ConsentRoutine(bool isRevisiting) {
    auto& s = S();
    if (s.consentFlowRunning) co_return;
    s.consentFlowRunning = true;
    // A first request from any source replaces the automatic one, so both the unload listener and
    // a delayed ask are dropped here. Otherwise the ask would come again after the player had
    // already been through the flow.
    if (s.isFirstRequest) {
        StopListeningForUnload();
        if (s.autoAskRoutine.Valid()) {
            RoutineRunner::Stop(s.autoAskRoutine);
            s.autoAskRoutine = {};
        }
    }
    // A mismatch between argument and state is treated in two ways: a revisit before the first
    // request still gets the first flow, while a second plain ask is refused.
    if (isRevisiting && s.isFirstRequest) {
        Log::Warning("PRV", "AskConsent called with isRevisiting = true, but it's actually the first request, first request flow will be applied");
    } else if (!isRevisiting && !s.isFirstRequest) {
        Log::Error("PRV", "AskConsent called with isRevisiting = false, but it's not the first request");
        s.consentFlowRunning = false;
        co_return;
    }
    bool ads = ResourceData::IsAdsAvailable();
    if (s.isFirstRequest) {
        // Cleared before the first await, so IsFirstRequest already answers false while the popups
        // are open.
        s.isFirstRequest = false;
        if (ads) {
            Engine::WaitForRoutine tcf(TCFManager::AskConsentAsync(false));
            co_await tcf;
            // The opt-out step stands in for TCF only where TCF reports it is not needed. After a
            // completed, failed or timed-out TCF step the flow goes on without it.
            if (TCFManager::Status() == TCFStatus::NotNeeded) {
                Engine::WaitForRoutine optOut(GdprManager::AskConsentAsync(false));
                co_await optOut;
            }
        } else {
            Engine::WaitForRoutine notice(PrivacyNoticeManager::AskConsentAsync(false));
            co_await notice;
        }
        // Reached whatever the consent steps ended with, so a failed popup does not keep these
        // systems from starting.
        Initializer::PostPrivacyInitializeSystems();
    } else if (ads && TCFManager::HasBeenShownBefore()) {
        Engine::WaitForRoutine tcf(TCFManager::AskConsentAsync(true));
        co_await tcf;
    } else if (ads && GdprManager::HasBeenShownBefore()) {
        Engine::WaitForRoutine optOut(GdprManager::AskConsentAsync(true));
        co_await optOut;
    } else {
        PrivacyManager::OpenPrivacyPolicyURL();
    }
    s.consentFlowRunning = false;
}

// Progress below the threshold leaves the listener in place: with a threshold of 5, a report of 4
// is ignored and 5 goes on to ask. The listener is removed before asking, so later progress does
// not ask again.
void OnUserProgress(int progress) {
    Log::Info("PRV", "User progress:" + std::to_string(progress));
    if (progress < S().requiredProgress) return;
    UserData::RemoveProgressListener(Listener<int>(&OnUserProgress, "OnUserProgress"));
    Log::Info("PRV", std::string("Has TCF been shown before: ") + TrueFalse(TCFManager::HasBeenShownBefore()));
    Log::Info("PRV", std::string("Has GDPR been shown before: ") + TrueFalse(GdprManager::HasBeenShownBefore()));
    if (TCFManager::HasBeenShownBefore() || GdprManager::HasBeenShownBefore()) return;
    Log::Info("PRV", "Showing level based privacy consent");
    // An earlier flow may have ended without showing either form and cleared this flag; unless it
    // is set again, ConsentRoutine would refuse the request as a repeated first ask.
    S().isFirstRequest = true;
    PrivacyManager::AskConsentInternal(false);
}

// Asks once the loader scene goes away, or delays the ask by what is left of the grace. With Init
// at 2 s and the unload at 4 s, elapsed is 2 and the ask follows 3 s later; at 8 s elapsed is 6
// and it runs at once.
void OnSceneUnloaded(const std::string&, int buildIndex) {
    if (buildIndex != 0) return;
    double elapsed = Engine::Time::RealtimeSinceStartup() - S().initTime;
    if (elapsed > S().timeToWait || !PrivacyManager::LoaderHoldRequired()) {
        PrivacyManager::AskConsentInternal(false);
    } else {
        S().autoAskRoutine = RoutineRunner::InvokeAfterSecondsRealtime(
            [] {
                // Cleared before asking, because ConsentRoutine stops any valid handle it finds
                // here and this is the routine making the call.
                S().autoAskRoutine = {};
                PrivacyManager::AskConsentInternal(false);
            },
            static_cast<float>(S().timeToWait - elapsed));
    }
    // Not from inside the scene manager's own pass over its listeners.
    RoutineRunner::InvokeAfterFrames(&StopListeningForUnload, 1);
}

}  // namespace

void PrivacyManager::Init() {
    auto& s = S();
    if (Engine::Application::IsEditor()) s.timeToWait = 0;
    s.initTime = Engine::Time::RealtimeSinceStartup();
    GeoLocation::RequestCountryCodeAsync(Listener<LocationData>([](LocationData) {}), 4);
    NativeConsentManager::Init();
    GdprManager::Init();
    TCFManager::Init();
    s.requiredProgress = RemoteConfigManager::GetIntValue("DEZ_privacy_required_progress", 5);
    Log::Info("PRV", "Required progress:" + std::to_string(s.requiredProgress));
    // With a threshold of 5, a player at 2 gets the listener and one at 7 does not. A threshold of
    // 0 or less switches this case off, but a scene count of one registers the listener whatever
    // the threshold.
    if ((s.requiredProgress >= 1 && UserData::GetProgress() < s.requiredProgress) || Engine::SceneManager::SceneCount() == 1)
        UserData::AddProgressListener(Listener<int>(&OnUserProgress, "OnUserProgress"));
    // Drops the listener of an earlier Init first, so repeated calls leave one registered.
    StopListeningForUnload();
    s.sceneUnloadedId = Engine::SceneManager::AddSceneUnloadedListener(&OnSceneUnloaded);
}

// Hands back the handle so that the caller can wait for the flow; AskConsentInternal starts it and
// lets go.
Engine::RoutineHandle PrivacyManager::AskConsentAsync() { return RoutineRunner::Invoke(ConsentRoutine(false)); }
void PrivacyManager::ReopenPrivacyView() { AskConsentInternal(true); }
void PrivacyManager::AskConsentInternal(bool isRevisiting) { RoutineRunner::Invoke(ConsentRoutine(isRevisiting)); }

// The order matters: a denied authorization ends the hold outright, the native prompt can hold
// even offline, and the other two count only with a connection.
bool PrivacyManager::LoaderHoldRequired() {
    if (NativeConsentManager::AuthorizationStatus() == AuthorizationStatus::Denied) return false;
    if (NativeConsentManager::LoaderHoldRequired()) return true;
    if (!ConnectionListener::Reachable()) return false;
    return GdprManager::LoaderHoldRequired() || TCFManager::LoaderHoldRequired();
}

bool PrivacyManager::IsFirstRequest() { return S().isFirstRequest; }
void PrivacyManager::SetIsFirstRequest(bool value) { S().isFirstRequest = value; }
Privacy::AuthorizationStatus PrivacyManager::AuthorizationStatus() { return NativeConsentManager::AuthorizationStatus(); }

void PrivacyManager::OpenPrivacyPolicyURL() {
    auto data = OstrelData::Instance();
    if (data) URLOpener::Open(data->PrivacyPolicy);
}

std::string PrivacyManager::GetIDFA() { return Engine::PlayerPrefs::GetString(LAST_IDFA_KEY); }

// An empty id removes the key instead of storing empty text.
void PrivacyManager::SetIDFA(const std::string& value) {
    if (value.empty()) Engine::PlayerPrefs::DeleteKey(LAST_IDFA_KEY);
    else Engine::PlayerPrefs::SetString(LAST_IDFA_KEY, value);
}

bool PrivacyManager::ConsentFlowRunning() { return S().consentFlowRunning; }
int PrivacyManager::TimeToWait() { return S().timeToWait; }

void PrivacyManager::Reset() {
    // The listener goes first, since its id is lost once the state is replaced.
    StopListeningForUnload();
    UserData::RemoveProgressListener(Listener<int>(&OnUserProgress, "OnUserProgress"));
    S() = State{};
}

}  // namespace Quenor::Ostrel::Privacy
