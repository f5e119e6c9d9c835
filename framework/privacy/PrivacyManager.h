// The owner of the consent flow: which consent step a player sees and when, the hold it puts on the
// loading screen, and the post-privacy stage it starts once the first flow of the run has ended.
#pragma once

#include <string>

#include "engine/core/Routine.h"
#include "framework/privacy/ConsentTypes.h"

namespace Quenor::Ostrel::Privacy {

class PrivacyManager {
public:
    static constexpr const char* LAST_IDFA_KEY = "DEZ.LastIDFA";

    static void Init();
    static Engine::RoutineHandle AskConsentAsync();
    static void ReopenPrivacyView();
    static void AskConsentInternal(bool isRevisiting);
    static bool LoaderHoldRequired();
    static bool IsFirstRequest();
    static void SetIsFirstRequest(bool value);
    static Privacy::AuthorizationStatus AuthorizationStatus();
    static void OpenPrivacyPolicyURL();
    static std::string GetIDFA();
    static void SetIDFA(const std::string& value);
    static bool ConsentFlowRunning();

    // The grace after Init before the loader's unload asks (5 s; 0 in a development switch's editor mode).
    static int TimeToWait();

    static void Reset();   // tests
};

}  // namespace Quenor::Ostrel::Privacy
