// The templates of the menu's popups and of the two shell contexts that hold the purchase
// confirmation and the forced update, built in code in the menu's 375 x 667 reference frame; and the
// rows the menu scene's installers add for them.
#pragma once

#include "architecture/Installer.h"
#include "engine/core/TypeDeclare.h"

namespace Quenor::Kelvar {
class Context;
}
class ForceUpdatePopupView;
class PurchaseSuccessfulPopupView;

namespace MenuPopupTemplates {
inline constexpr const char* NotificationReward = "MainMenu/Popups/NotificationRewardPopup";
inline constexpr const char* WelcomeGift = "MainMenu/Popups/WelcomeGiftPopup";
inline constexpr const char* RateUs = "MainMenu/Popups/RateUsPopup";
inline constexpr const char* RemoveAds = "MainMenu/Popups/RemoveAdsPopup";
inline constexpr const char* PurchaseSuccessful = "Shell/PurchaseSuccessfulPopup";
inline constexpr const char* ForceUpdate = "Shell/ForceUpdatePopup";
inline constexpr const char* MenuReward = "MainMenu/MenuRewardView";
// The popups' view templates.
void Register();
// The force-update and purchase-successful sub-contexts with their installers (replacing bare ones).
void RegisterShellContexts();
}  // namespace MenuPopupTemplates

namespace MenuPopups {
// Their view sources.
void RegisterFactories(Quenor::Kelvar::Context& context);
}  // namespace MenuPopups

class ForceUpdateInstaller : public Quenor::Kelvar::Installer {
public:
    void Install(Quenor::Kelvar::Context& context) override;
};

class ForceUpdateMonoInstaller : public Quenor::Kelvar::MonoInstaller {
public:
    void Install(Quenor::Kelvar::Context& context) override;
    ForceUpdatePopupView* forceUpdatePopup = nullptr;
};

class PurchaseSuccessfulPopupInstaller : public Quenor::Kelvar::Installer {
public:
    void Install(Quenor::Kelvar::Context& context) override;
};

class PurchaseSuccessfulPopupMonoInstaller : public Quenor::Kelvar::MonoInstaller {
public:
    void Install(Quenor::Kelvar::Context& context) override;
    PurchaseSuccessfulPopupView* purchaseSuccessfulPopup = nullptr;
};

LEXORA_DECLARE_TYPE(ForceUpdateInstaller);
LEXORA_DECLARE_TYPE(ForceUpdateMonoInstaller);
LEXORA_DECLARE_TYPE(PurchaseSuccessfulPopupInstaller);
LEXORA_DECLARE_TYPE(PurchaseSuccessfulPopupMonoInstaller);
