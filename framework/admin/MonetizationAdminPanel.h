// The admin panel's monetization tab: forced ads, a forced mediation network (or the two-network
// test set-up) through a remote-config override, no-ads and pro grants, the test purchase outcome,
// fake revenue, progress, the banner's and test ads' buttons, the networks' test suites, the ad
// counters and the store-screenshot switch.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {
class Text;
}

namespace Quenor::Ostrel {

namespace AdminUi {
class AdminButton;
}

class MonetizationAdminPanel : public Engine::Component {
public:
    AdminUi::AdminButton *primaryButton = nullptr, *lastButton = nullptr, *bothButton = nullptr;
    Engine::GameObject *primaryOverlay = nullptr, *lastOverlay = nullptr, *bothOverlay = nullptr;
    AdminUi::AdminButton *adsButton = nullptr, *noAdsButton = nullptr, *proButton = nullptr, *purchaseButton = nullptr;
    Engine::Text *adsText = nullptr, *noAdsText = nullptr, *proText = nullptr, *purchaseText = nullptr;
    AdminUi::AdminButton *adRevenueButton = nullptr, *iapRevenueButton = nullptr, *progressButton = nullptr;
    Engine::Text *adRevenueText = nullptr, *iapRevenueText = nullptr, *progressText = nullptr;
    AdminUi::AdminButton *bannerHide = nullptr, *bannerShow = nullptr, *bannerRequest = nullptr, *bannerDestroy = nullptr;
    AdminUi::AdminButton *testInter = nullptr, *testRewarded = nullptr;
    std::vector<AdminUi::AdminButton*> testSuiteButtons;
    Engine::Text *interImpressions = nullptr, *interNoFill = nullptr, *interCooldown = nullptr, *interNoConnection = nullptr,
                 *interLowLevel = nullptr, *bannerImpressions = nullptr, *rewardedImpressions = nullptr;
    Engine::Text* earlyClassText = nullptr;
    AdminUi::AdminButton* screenshotSwitch = nullptr;
    Engine::Text* screenshotText = nullptr;

    void Awake() override;
    void OnEnable() override;

    void UpdateStats();
    void SetAdStatus();
    void CheckButtonStatus();
    void ChangeAdStatus();
    void ChangeNoAdsStatus();
    void ChangeProStatus();
    void ChangeIAPResult();
    void AddRandomAdFormatRevenue();
    void AddIAPRevenue();
    void AddProgress();
    void ShowTestInter();
    void ShowTestRewarded();
    void OnScreenShotButtonSwitchClicked();
    void ActivateMediation(const std::string& name, Engine::GameObject* overlay);
    void ActivateBoth();
    void CreateTestSuites();

    static std::string GetSingleRCParam(const std::string& network);
    static std::string GetBothActivatedRCParam();
    // "MAX DBG" / "ADMOB DEBUG": the name cut to 5 letters (3 for five networks or more), upper case.
    static std::string TestSuiteLabel(const std::string& network, std::size_t networks, std::size_t buttons);

private:
    void ShowOnly(Engine::GameObject* overlay);
    void RefreshEarlyClass();
};

LEXORA_DECLARE_TYPE(Quenor::Ostrel::MonetizationAdminPanel);

}  // namespace Quenor::Ostrel
