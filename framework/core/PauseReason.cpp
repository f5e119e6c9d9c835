/*
 * Describes the PauseReason flags to the type registry, pairing each listed name with its value.
 */
#include "framework/core/PauseReason.h"
#include "engine/core/TypeRegistry.h"

// Type descriptions of PauseReason.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(PauseReason, "Quenor.Ostrel.PauseReason") {
    // User shares the value 1 with Unknown and has no entry, so 1 is listed as Unknown alone. A
    // flag added to the enum needs its own entry here.
    t.Module("Quenor.Ostrel")
        .Value("None", PauseReason::None)
        .Value("Unknown", PauseReason::Unknown)
        .Value("Interstitial", PauseReason::Interstitial)
        .Value("RewardedVideo", PauseReason::RewardedVideo)
        .Value("Purchase", PauseReason::Purchase)
        .Value("NativeConsent", PauseReason::NativeConsent)
        .Value("InAppRating", PauseReason::InAppRating)
        .Value("NotificationConsent", PauseReason::NotificationConsent)
        .Value("Share", PauseReason::Share)
        .Value("SettingsOpened", PauseReason::SettingsOpened)
        .Value("Internal", PauseReason::Internal)
        .Value("All", PauseReason::All);
}
}  // namespace Quenor::Ostrel
