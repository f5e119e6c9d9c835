// The AdMob seam's fake: it records what it is asked, holds each load's completion and the start's,
// and answers and raises events from another thread, as the SDK does.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/ads/mediation/admob/AdmobSdk.h"
#include "framework/monetization/AdTypes.h"

namespace Quenor::Ostrel::Testing {

namespace Ma = Monetization::Internal;

// Runs the call on a thread of its own and waits for it.
inline void OffThread(const std::function<void()>& call) { std::thread(call).join(); }

class FakeAdmobAd : public Ma::AdmobAd {
public:
    bool canShow = true;
    int shows = 0, hides = 0, loads = 0;
    bool destroyed = false;
    std::function<void()> reward;
    std::optional<Ma::AdmobResponseInfo> response;

    bool CanShowAd() override { return canShow && !destroyed; }
    void Show(std::function<void()> onReward) override {
        ++shows;
        reward = std::move(onReward);
    }
    void Hide() override { ++hides; }
    void LoadAd() override { ++loads; }
    void Destroy() override { destroyed = true; }
    std::optional<Ma::AdmobResponseInfo> GetResponseInfo() override { return response; }

    // The SDK's events, from its own thread.
    void Fire(const std::function<void(Events&)>& fire) {
        OffThread([&] { fire(events); });
    }
};

class FakeAdmobSdk : public Ma::AdmobSdk {
public:
    struct Load {
        std::string adUnit;
        Monetization::AdType type;
        LoadDone done;
    };
    std::vector<std::string> commands;
    std::function<void(std::map<std::string, std::string>)> startDone;
    std::vector<Load> loads;
    std::vector<std::pair<std::shared_ptr<FakeAdmobAd>, Ma::AdmobBannerSize>> banners;
    Ma::AdmobError inspectorError;

    // Response information whose adapter responses carry these instance names; the last one filled.
    static Ma::AdmobResponseInfo Response(const std::vector<std::string>& instanceNames, const std::string& network = "net");
    static std::shared_ptr<FakeAdmobAd> Ad(const std::vector<std::string>& instanceNames = {"inst_2.5"});

    void CompleteStart(std::map<std::string, std::string> states = {{"net", "Ready"}});
    void Answer(std::size_t load, std::shared_ptr<FakeAdmobAd> ad, Ma::AdmobError error = std::nullopt);

    void SetRequestConfigurationUnspecified() override { commands.push_back("SetRequestConfiguration unspecified unspecified"); }
    void Initialize(std::function<void(std::map<std::string, std::string>)> done) override;
    void OpenAdInspector(std::function<void(Ma::AdmobError)> done) override;
    std::shared_ptr<Ma::AdmobAd> CreateBannerView(const std::string& adUnit, Ma::AdmobBannerSize size) override;
    void LoadInterstitial(const std::string& adUnit, LoadDone done) override;
    void LoadRewarded(const std::string& adUnit, LoadDone done) override;
};

}  // namespace Quenor::Ostrel::Testing
