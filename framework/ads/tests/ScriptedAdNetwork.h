// The ads facade over the scripted test network, for tests of the game's ad callers: started as the
// post-privacy step starts it, under rules naming that network, the device online, and each ad
// filled, played, rewarded and closed on cue, the SDK's events brought to the main thread by
// Pump(). Set the pacing before Start.
#pragma once

#include "engine/core/Application.h"
#include "framework/ads/Ads.h"
#include "framework/ads/MediationConfig.h"
#include "framework/ads/TestAdNetwork.h"
#include "framework/core/ConnectionListener.h"
#include "framework/core/MainThreadDispatcher.h"
#include "framework/core/RemoteConfigPanel.h"

namespace Quenor::Ostrel::Testing {

struct ScriptedAdNetwork {
    using Sdk = Monetization::Internal::TestAdSdk;
    using Rules = Monetization::Internal::MediationConfig;

    static void Start() {
        Ads::Reset();   // a facade an earlier test started
        Sdk::KeepScripted = true;
        Sdk::Instance().Reset();
        Sdk::Instance().SetAutomatic(false);
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        ConnectionListener::CompareStatus(true);
        // The test network serves every type, whatever the test's remote values hold.
        RemoteConfigPanel::ModifiedParametersDict[Rules::RC_KEY] = Rules::GetSingleMediationConfig("test").ToJson();
        Ads::EarlyInit();
        Ads::Init();
        Pump();
    }
    static void Stop() {
        Ads::Reset();
        RemoteConfigPanel::ModifiedParametersDict.erase(Rules::RC_KEY);
        Sdk::KeepScripted = false;
        MainThreadDispatcher::Reset();
        ConnectionListener::Reset();
        Engine::Application::SetInternetReachability(std::nullopt);
    }
    static void Pump() { MainThreadDispatcher::OnUpdate(); }
    // The network has an ad of the type to show.
    static void Fill(AdType type) {
        if (!Sdk::Instance().IsLoaded(type)) Sdk::Instance().Fill(type, 0.002);
        Pump();
    }
    // The shown ad played to its end (a rewarded one paid) and closed, or failed to play.
    static void Play(AdType type, bool toTheEnd = true) {
        if (!toTheEnd) {
            Sdk::Instance().FailPlay(type);
        } else {
            Sdk::Instance().Shown(type);
            if (type == AdType::Rewarded) Sdk::Instance().Reward(type);
            Sdk::Instance().Close(type);
        }
        Pump();
    }
    // The player closed the shown rewarded ad before its reward.
    static void Leave(AdType type) {
        Sdk::Instance().Shown(type);
        Sdk::Instance().Close(type);
        Pump();
    }
    static int Shows(AdType type) { return Sdk::Instance().Shows(type); }
};

}  // namespace Quenor::Ostrel::Testing
