#include "framework/core/ResourceData.h"
#include "engine/core/TypeRegistry.h"

// Type descriptions of ResourceData.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(ProjectEnvironment, "Quenor.Ostrel.ProjectEnvironment") {
    t.Module("Quenor.Ostrel").Value("Dev", ProjectEnvironment::Dev).Value("PreProd", ProjectEnvironment::PreProd).Value("Prod", ProjectEnvironment::Prod);
}
LEXORA_TYPE(AppIconData, "Quenor.Ostrel.AppIconData") {
    t.Module("Quenor.Ostrel").Mark(JsonSerializable{});
    LEXORA_FIELD(Icons);
}
LEXORA_TYPE(ResourceData, "Quenor.Ostrel.ResourceData") {
    t.Module("Quenor.Ostrel").Mark(JsonSerializable{});
    LEXORA_FIELD(OstrelVersion); LEXORA_FIELD(OstrelEdition); LEXORA_FIELD(EngineVersion); LEXORA_FIELD(Environment);
    LEXORA_FIELD(AdminPanel); LEXORA_FIELD(AdminPanelButton); LEXORA_FIELD(ScreenShotButton); LEXORA_FIELD(SafeArea);
    LEXORA_FIELD(BannerArea); LEXORA_FIELD(HeaderArea); LEXORA_FIELD(Canvas); LEXORA_FIELD(ForceUpdateImmediate);
    LEXORA_FIELD(PrivacyPanel); LEXORA_FIELD(FaqPanel); LEXORA_FIELD(PrivacyPopup); LEXORA_FIELD(PreATTPopups);
    LEXORA_FIELD(LoadingBlocker); LEXORA_FIELD(SamsungPurchaseComponent); LEXORA_FIELD(XiaomiPurchaseComponent);
    LEXORA_FIELD(RuStorePurchaseComponent); LEXORA_FIELD(QuickActionComponent); LEXORA_FIELD(ArcadePromotionPopup);
    LEXORA_FIELD(BuildStore); LEXORA_FIELD(IAPAvailable); LEXORA_FIELD(AdsAvailable); LEXORA_FIELD(AnalyticsAvailable);
    LEXORA_FIELD(InternalLocalizationData); LEXORA_FIELD(AppIconData); LEXORA_FIELD(White); LEXORA_FIELD(Dark);
}
}  // namespace Quenor::Ostrel
