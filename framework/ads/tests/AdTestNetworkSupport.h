// The ads fixture with the scripted test network: a TestAdManager over the fake SDK, a manual clock,
// and Pump() to bring the SDK's events to the main thread.
#pragma once

#include <memory>
#include <string>

#include "framework/ads/TestAdNetwork.h"
#include "framework/ads/tests/AdsTestSupport.h"
#include "framework/analytics/EventParam.h"
#include "framework/core/MainThreadDispatcher.h"
#include "framework/core/SuperUser.h"

namespace Quenor::Ostrel::Testing {

class AdNetworkTest : public AdsTest {
public:
    using Sdk = Monetization::Internal::TestAdSdk;

    void SetUp() override {
        AdsTest::SetUp();
        Sdk::Instance().Reset();
        Sdk::Instance().SetAutomatic(false);
        SuperUser::InterStats = {};
        SuperUser::RewardedStats = {};
        Online(true);
    }
    void TearDown() override {
        manager.reset();
        Sdk::Instance().Reset();
        MainThreadDispatcher::Reset();
        AdsTest::TearDown();
    }
    // A new manager over the current pacing (written to the remote first), its SDK started.
    void StartManager(const std::string& interConfig = R"({"min_level":0})") {
        manager.reset();
        Sdk::Instance().Reset();
        remote->live[FullscreenAdConfig::INTER_CONFIG_KEY] = interConfig;
        FullscreenAdConfig::Refresh();
        manager = std::make_unique<Monetization::Internal::TestAdManager>();
        manager->InitializeSDK();
        manager->CheckInterstitialComponent();
        manager->CheckRewardedVideoComponent();
        Pump();
    }
    void Pump(double seconds = 0) {
        Frame(seconds);
        MainThreadDispatcher::OnUpdate();
    }
    void Seconds(double seconds, double step = 0.1) {
        for (double t = 0; t < seconds - 1e-9; t += step) Pump(step);
    }
    void Online(bool online) {
        Engine::Application::SetInternetReachability(online ? Engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                            : Engine::NetworkReachability::NotReachable);
        ConnectionListener::CompareStatus(online);
    }
    void Fill(AdType type, double revenue = 0.002) {
        Sdk::Instance().Fill(type, revenue);
        Pump();
    }
    Sdk& sdk() { return Sdk::Instance(); }

    std::unique_ptr<Monetization::Internal::TestAdManager> manager;
    ScreenInternal game{"GameOver"};
};

}  // namespace Quenor::Ostrel::Testing
