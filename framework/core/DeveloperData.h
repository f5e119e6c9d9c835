// The application's switches for framework features and its own replacements for framework
// templates. Loaded by name ("DeveloperData"); a template is a name, empty for none.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "framework/core/OstrelJsonMarkers.h"

namespace Quenor::Ostrel {

class DeveloperData {
public:
    struct UserIdentificationManualSettings {
        bool Android = false;
    };

    std::string CustomAdminPanel;
    std::string CustomPrivacyPanel;
    std::string CustomPrivacyPopup;
    bool PreATTPopupActive = false;
    std::vector<std::string> CustomPreATTPopups;
    std::string CustomUpdatePopup;
    bool DateTimeAPIAutoRequest = true;
    std::string BackgroundInterstitialScreen;
    std::string LocalizationURL;
    // Language member name to the resource path of that language's text table.
    std::map<std::string, std::string> LocalizationData;
    // LocalizationData's keys in the order the asset lists them (filled at load; not a field of the file).
    std::vector<std::string> LocalizationOrder;
    bool AutoLocalization = true;
    bool UseGameCenter = false;
    bool PushNotificationsActive = true;
    std::string CustomLoadingBlocker;
    bool AssetBundleManagerActive = false;
    int LogAssetBundleResult = 0;
    std::string AssetBundleHash;
    UserIdentificationManualSettings UserIdentificationManual;
    std::vector<std::string> QuickActionIcons;
    std::string QuickActionURLScheme;
    bool PerformanceMonitoringActive = false;
    // The application's own link scheme ("<scheme>://…"), which launcher shortcuts open.
    std::string DeeplinkScheme;

    static std::shared_ptr<DeveloperData> Instance();
    static void Reset();   // tests
    // The asset; throws MissingAssetException when it is missing.
    static const DeveloperData& Require();
};

LEXORA_TYPE(DeveloperData::UserIdentificationManualSettings, "Quenor.Ostrel.DeveloperData+UserIdentificationManualSettings") {
    t.Module("Quenor.Ostrel").Mark(JsonSerializable{});
    LEXORA_FIELD(Android);
}
LEXORA_TYPE(DeveloperData, "Quenor.Ostrel.DeveloperData") {
    t.Module("Quenor.Ostrel").Mark(JsonSerializable{});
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
