// The framework's own build settings: version, UI templates, the build's store, available services.
//
// Loaded by name ("ResourceData"). Templates are names of Engine::Templates entries; textures and
// icons are resource paths.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/TypeDeclare.h"
#include "framework/core/OstrelJsonMarkers.h"
#include "framework/core/Store.h"

namespace Quenor::Ostrel {

enum class ProjectEnvironment { Dev = 0, PreProd = 1, Prod = 2 };

// Icons by key: the sprite name of each promoted app's icon.
struct AppIconData {
    std::map<std::string, std::string> Icons;
};

class ResourceData {
public:
    int OstrelVersion = 0;
    int OstrelEdition = 0;
    std::string EngineVersion;
    ProjectEnvironment Environment = ProjectEnvironment::Dev;
    std::string AdminPanel, AdminPanelButton, ScreenShotButton, SafeArea, BannerArea, HeaderArea, Canvas;
    std::string ForceUpdateImmediate, PrivacyPanel, FaqPanel, PrivacyPopup;
    std::vector<std::string> PreATTPopups;
    std::string LoadingBlocker;
    std::string SamsungPurchaseComponent, XiaomiPurchaseComponent, RuStorePurchaseComponent;
    std::string QuickActionComponent;
    std::string ArcadePromotionPopup;
    Store BuildStore = Store::Unknown;
    bool IAPAvailable = true;
    bool AdsAvailable = true;
    bool AnalyticsAvailable = true;
    // Language member name to the resource path of that language's internal text table.
    std::map<std::string, std::string> InternalLocalizationData;
    Quenor::Ostrel::AppIconData AppIconData;
    std::string White, Dark;

    static std::shared_ptr<ResourceData> Instance();
    static void Reset();   // tests

    // BuildStore, or the platform's install source when it is Unknown.
    static Store GetStore();
    static bool IsAdsAvailable();
    static bool IsIAPAvailable();
    static bool IsAnalyticsAvailable();
    static ProjectEnvironment GetEnvironment();
    // The asset; throws MissingAssetException when it is missing.
    static const ResourceData& Require();
};

LEXORA_DECLARE_TYPE(ProjectEnvironment);
LEXORA_DECLARE_TYPE(AppIconData);
LEXORA_DECLARE_TYPE(ResourceData);

}  // namespace Quenor::Ostrel
