// The application's switches for framework features and its own replacements for framework
// templates. Loaded by name ("DeveloperData"); a template is a name, empty for none.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/TypeDeclare.h"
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

LEXORA_DECLARE_TYPE(DeveloperData::UserIdentificationManualSettings);
LEXORA_DECLARE_TYPE(DeveloperData);

}  // namespace Quenor::Ostrel
