// The IAB TCF consent of apps with ads, through a consent-management platform (BaseCMP).
#pragma once

#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "framework/core/ListenerControlExtensions.h"
#include "framework/privacy/ConsentTypes.h"

namespace Quenor::Ostrel::Privacy {

// Declared only, as this header needs no more than a pointer; code that uses CMP() has to include
// BaseCMP.h.
class BaseCMP;

class TCFManager {
public:
    // Seconds a forced request waits for loading, measured in unscaled time.
    static constexpr float MAX_FORCED_WAIT_TIME = 3.0f;
    // Kept in PlayerPrefs, so the count outlasts a run.
    static constexpr const char* SHOW_COUNT_KEY = "DEZ.TCF.ShowCount";
    static constexpr const char* INSTALL_ID_KEY = "DEZ.TCF.InstallId";

    static void Init();
    static void LoadCMP();
    static bool IsLoaded();
    // Creates the platform if there is none. `forced` selects the player's own request, which can
    // reopen a completed form.
    static Engine::RoutineHandle AskConsentAsync(bool forced);
    static TCFStatus Status();
    // True while the outcome of loading is open and no form was completed before.
    static bool LoaderHoldRequired();
    static bool HasBeenShownBefore();
    static int GetShowCount();
    static void AddShowCount();
    static bool IsUserInTCFCountry();
    static void AddConsentChangeListener(Listener<> listener);
    static void RemoveConsentChangeListener(const Listener<>& listener);
    static void AddCMPLoadedListener(Listener<> listener);
    static void RemoveCMPLoadedListener(const Listener<>& listener);
    static BaseCMP* CMP();

    // Called by BaseCMP::OnConsentChanged.
    static void InvokeConsentChanged();

    static void Reset();   // tests
};

}  // namespace Quenor::Ostrel::Privacy
