/*
 * Describes DeveloperData and its nested settings struct to the type registry, marking both as
 * JSON-serialisable and naming the fields that belong to each description.
 */
#include "framework/core/DeveloperData.h"
#include "engine/core/TypeRegistry.h"

// Type descriptions of DeveloperData.h.
namespace Quenor::Ostrel {
// Described on its own because the UserIdentificationManual field below has this type.
LEXORA_TYPE(DeveloperData::UserIdentificationManualSettings, "Quenor.Ostrel.DeveloperData+UserIdentificationManualSettings") {
    t.Module("Quenor.Ostrel").Mark(JsonSerializable{});
    LEXORA_FIELD(Android);
}
LEXORA_TYPE(DeveloperData, "Quenor.Ostrel.DeveloperData") {
    t.Module("Quenor.Ostrel").Mark(JsonSerializable{});
    // A new member joins the description only when it is listed here. LocalizationOrder is the one
    // data member left out, since it is filled at load from the order of LocalizationData's keys.
    LEXORA_FIELD(CustomAdminPanel); LEXORA_FIELD(CustomPrivacyPanel); LEXORA_FIELD(CustomPrivacyPopup);
    LEXORA_FIELD(PreATTPopupActive); LEXORA_FIELD(CustomPreATTPopups); LEXORA_FIELD(CustomUpdatePopup);
    LEXORA_FIELD(DateTimeAPIAutoRequest); LEXORA_FIELD(BackgroundInterstitialScreen); LEXORA_FIELD(LocalizationURL);
    LEXORA_FIELD(LocalizationData); LEXORA_FIELD(AutoLocalization); LEXORA_FIELD(UseGameCenter);
    LEXORA_FIELD(PushNotificationsActive); LEXORA_FIELD(CustomLoadingBlocker); LEXORA_FIELD(AssetBundleManagerActive);
    LEXORA_FIELD(LogAssetBundleResult); LEXORA_FIELD(AssetBundleHash); LEXORA_FIELD(UserIdentificationManual);
    LEXORA_FIELD(QuickActionIcons); LEXORA_FIELD(QuickActionURLScheme); LEXORA_FIELD(PerformanceMonitoringActive);
    LEXORA_FIELD(DeeplinkScheme);
}
}  // namespace Quenor::Ostrel
