#include "framework/admin/MonetizationAdminPanel.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <random>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/admin/AdminUi.h"
#include "framework/ads/Ads.h"
#include "framework/ads/MediationConfig.h"
#include "framework/analytics/EventParam.h"
#include "framework/analytics/RevenueTracker.h"
#include "framework/analytics/UserClassification.h"
#include "framework/core/RemoteConfigPanel.h"
#include "framework/core/SuperUser.h"
#include "framework/core/UIElements.h"
#include "framework/monetization/AdComponents.h"
#include "framework/user/UserData.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

namespace {

using Monetization::Internal::MediationConfig;

void Bind(AdminUi::AdminButton* button, std::function<void()> action) {
    if (button) button->onClick.AddListener(std::move(action));
}

std::string Float(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
    return buffer;
}

std::string Dollars(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "$%.2f", static_cast<double>(v));
    return buffer;
}

const char* OnOff(bool on) { return on ? "ON" : "OFF"; }

}  // namespace

std::string MonetizationAdminPanel::GetSingleRCParam(const std::string& network) {
    return MediationConfig::GetSingleMediationConfig(network).ToJson();
}

std::string MonetizationAdminPanel::GetBothActivatedRCParam() {
    return MediationConfig::GetSampleMediationConfig(Ads::MediationOrder.front(), Ads::MediationOrder.back()).ToJson();
}

std::string MonetizationAdminPanel::TestSuiteLabel(const std::string& network, std::size_t networks, std::size_t buttons) {
    std::string label = network.substr(0, networks < 5 ? 5 : 3);
    std::transform(label.begin(), label.end(), label.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return label + (buttons > 3 ? " DBG" : " DEBUG");
}

void MonetizationAdminPanel::Awake() {
    Bind(adsButton, [this] { ChangeAdStatus(); });
    Bind(noAdsButton, [this] { ChangeNoAdsStatus(); });
    Bind(proButton, [this] { ChangeProStatus(); });
    Bind(purchaseButton, [this] { ChangeIAPResult(); });
    Bind(adRevenueButton, [this] { AddRandomAdFormatRevenue(); });
    Bind(iapRevenueButton, [this] { AddIAPRevenue(); });
    Bind(progressButton, [this] { AddProgress(); });
    Bind(bannerHide, [] { Ads::Banner().Hide(); });
    Bind(bannerShow, [] { Ads::Banner().Show(); });
    Bind(bannerRequest, [] { Ads::Banner().Create(); });
    Bind(bannerDestroy, [] { Ads::Banner().Destroy(); });
    Bind(testInter, [this] { ShowTestInter(); });
    Bind(testRewarded, [this] { ShowTestRewarded(); });
    Bind(screenshotSwitch, [this] { OnScreenShotButtonSwitchClicked(); });
    Bind(primaryButton, [this] { ActivateMediation(Ads::MediationOrder.front(), primaryOverlay); });
    Bind(lastButton, [this] { ActivateMediation(Ads::MediationOrder.back(), lastOverlay); });
    Bind(bothButton, [this] { ActivateBoth(); });
    CreateTestSuites();
    Engine::GameObject* shot = UIElements::ScreenShotButton();
    AdminUi::Show(screenshotText, OnOff(shot && shot->ActiveSelf()));
}

void MonetizationAdminPanel::OnEnable() {
    UpdateStats();
    SetAdStatus();
    CheckButtonStatus();
}

void MonetizationAdminPanel::UpdateStats() {
    const auto& inter = SuperUser::InterStats;
    AdminUi::Show(interCooldown, std::to_string(inter.CooldownCount));
    AdminUi::Show(interImpressions, std::to_string(inter.ImpressionCount));
    AdminUi::Show(interLowLevel, std::to_string(inter.LowLevelCount));
    AdminUi::Show(interNoConnection, std::to_string(inter.NoConnectionCount));
    AdminUi::Show(interNoFill, std::to_string(inter.NoFillCount));
    AdminUi::Show(bannerImpressions, std::to_string(SuperUser::BannerStats.ImpressionCount));
    AdminUi::Show(rewardedImpressions, std::to_string(SuperUser::RewardedStats.ImpressionCount));
    AdminUi::Show(adRevenueText, Float(RevenueTracker::GetTotalAdRevenue()));
    AdminUi::Show(iapRevenueText, Float(RevenueTracker::GetTotalPurchased()));
    AdminUi::Show(purchaseText, SuperUser::PurchaseResult == 1 ? "BUY" : "FAIL");
    AdminUi::Show(progressText, std::to_string(UserData::GetProgress()));
    RefreshEarlyClass();
}

void MonetizationAdminPanel::RefreshEarlyClass() { AdminUi::Show(earlyClassText, ToString(UserClassification::EarlyClass())); }

void MonetizationAdminPanel::SetAdStatus() {
    AdminUi::Show(adsText, !SuperUser::HasForcedAdsStatus() ? "-" : OnOff(SuperUser::GetForcedAds()));
    AdminUi::Show(noAdsText, OnOff(UserData::HasNoAds()));
    AdminUi::Show(proText, OnOff(UserData::HasPro()));
}

void MonetizationAdminPanel::ChangeAdStatus() {
    if (!SuperUser::HasForcedAdsStatus()) {
        SuperUser::ForceAds(true);
        AdminUi::Show(adsText, "ON");
    } else if (SuperUser::GetForcedAds()) {
        SuperUser::ForceAds(false);
        AdminUi::Show(adsText, "OFF");
    } else {
        SuperUser::RevokeForcedAdsStatus();
        AdminUi::Show(adsText, "-");
    }
}

void MonetizationAdminPanel::ChangeNoAdsStatus() {
    if (UserData::HasNoAds()) UserData::RevokeNoAds();
    else UserData::SetNoAds();
    SetAdStatus();
}

void MonetizationAdminPanel::ChangeProStatus() {
    if (UserData::HasPro()) UserData::RevokePro();
    else UserData::SetPro();
    SetAdStatus();
}

void MonetizationAdminPanel::ChangeIAPResult() {
    const bool wasBuy = SuperUser::PurchaseResult == 1;
    SuperUser::PurchaseResult = wasBuy ? -1 : 1;
    AdminUi::Show(purchaseText, wasBuy ? "FAIL" : "BUY");
}

void MonetizationAdminPanel::AddRandomAdFormatRevenue() {
    static std::mt19937 random{std::random_device{}()};
    const auto type = static_cast<AdType>(std::uniform_int_distribution<int>(0, 2)(random));
    RevenueTracker::AddAdRevenue(100, type);
    AdminUi::Show(adRevenueText, Dollars(RevenueTracker::GetTotalAdRevenue()));
    RefreshEarlyClass();
}

void MonetizationAdminPanel::AddIAPRevenue() {
    RevenueTracker::AddIAPRevenue(2);
    AdminUi::Show(iapRevenueText, Dollars(RevenueTracker::GetTotalPurchased()));
    RefreshEarlyClass();
}

void MonetizationAdminPanel::AddProgress() {
    UserData::SetProgress(UserData::GetProgress() + 1);
    UpdateStats();
}

void MonetizationAdminPanel::ShowTestInter() {
    Monetization::AdConditionModifier modifier;
    const bool forcedOn = SuperUser::GetForcedAds();
    modifier.Cooldown = forcedOn ? 0 : -1;
    modifier.MinimumLevel = forcedOn ? 0 : -1;
    modifier.IgnoreNoAds = forcedOn;
    Ads::Interstitial().Show(ScreenInternal("Admin"), "Admin", [this](AdAttemptResult) { UpdateStats(); }, &modifier);
}

void MonetizationAdminPanel::ShowTestRewarded() {
    Ads::RewardedVideo().Show(ScreenInternal("Admin"), "Admin", [this](RewardedAttemptResult) { UpdateStats(); });
}

void MonetizationAdminPanel::OnScreenShotButtonSwitchClicked() {
    Engine::GameObject* shot = UIElements::ScreenShotButton();
    const bool shown = !(shot && shot->ActiveSelf());
    if (shot) shot->SetActive(shown);
    AdminUi::Show(screenshotText, OnOff(shown));
    SuperUser::SetScreenshotActive(shown);
}

void MonetizationAdminPanel::ShowOnly(Engine::GameObject* overlay) {
    for (Engine::GameObject* o : {primaryOverlay, lastOverlay, bothOverlay})
        if (o) o->SetActive(o == overlay);
}

void MonetizationAdminPanel::ActivateMediation(const std::string& name, Engine::GameObject* overlay) {
    if (overlay && overlay->ActiveSelf()) {
        RemoteConfigPanel::RemoveUpdatedParameter(MediationConfig::RC_KEY);
        overlay->SetActive(false);
        return;
    }
    ShowOnly(overlay);
    RemoteConfigPanel::AddUpdatedParameter(MediationConfig::RC_KEY, GetSingleRCParam(name));
    Ads::InitAdManagers();
}

void MonetizationAdminPanel::ActivateBoth() {
    if (bothOverlay && bothOverlay->ActiveSelf()) {
        RemoteConfigPanel::RemoveUpdatedParameter(MediationConfig::RC_KEY);
        bothOverlay->SetActive(false);
        return;
    }
    ShowOnly(bothOverlay);
    RemoteConfigPanel::AddUpdatedParameter(MediationConfig::RC_KEY, GetBothActivatedRCParam());
    Ads::InitAdManagers();
}

void MonetizationAdminPanel::CheckButtonStatus() {
    const auto& table = RemoteConfigPanel::ModifiedParametersDict;
    auto it = table.find(MediationConfig::RC_KEY);
    if (it == table.end()) {
        ShowOnly(nullptr);
        return;
    }
    if (it->second == GetSingleRCParam(Ads::MediationOrder.front())) ShowOnly(primaryOverlay);
    else if (it->second == GetSingleRCParam(Ads::MediationOrder.back())) ShowOnly(lastOverlay);
    else if (it->second == GetBothActivatedRCParam()) ShowOnly(bothOverlay);
}

void MonetizationAdminPanel::CreateTestSuites() {
    if (testSuiteButtons.empty() || !testSuiteButtons.front()) return;
    AdminUi::AdminButton* first = testSuiteButtons.front();
    Engine::GameObject* parent = first->GameObject()->Parent();
    const auto& order = Ads::MediationOrder;
    const Engine::Vector2 size = Engine::RectTransform::Of(first->GameObject())->SizeDelta();
    const Engine::Vector2 at = Engine::RectTransform::Of(first->GameObject())->AnchoredPosition();
    for (std::size_t i = 1; i < order.size(); ++i) {
        // Built like the first one, beside it.
        const Engine::Vector2 topLeft(at.x + (size.x + 16) * static_cast<float>(i), -at.y);
        testSuiteButtons.push_back(AdminUi::Button(parent, "TestSuite" + std::to_string(i), "", topLeft, size));
    }
    for (std::size_t i = 0; i < order.size() && i < testSuiteButtons.size(); ++i) {
        AdminUi::AdminButton* button = testSuiteButtons[i];
        if (!button) continue;
        if (button->label) button->label->SetText(TestSuiteLabel(order[i], order.size(), testSuiteButtons.size()));
        const std::string network = order[i];
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([network] { Ads::ShowTestSuite(network); });
    }
}

}  // namespace Quenor::Ostrel

// Type descriptions of MonetizationAdminPanel.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(Quenor::Ostrel::MonetizationAdminPanel, "Quenor.Ostrel.MonetizationAdminPanel") {
    t.Module("Quenor.Ostrel").Base<Engine::Component>();
}
}  // namespace Quenor::Ostrel
