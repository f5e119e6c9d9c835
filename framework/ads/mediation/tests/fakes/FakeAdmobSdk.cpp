/*
 * Keeps the callbacks of the start and of each load until the test completes them, and runs them
 * on a separate thread that is joined before the call returns. A test therefore sees the effects
 * as soon as CompleteStart or Answer is back.
 */
#include "framework/ads/mediation/tests/fakes/FakeAdmobSdk.h"

namespace Quenor::Ostrel::Testing {

using namespace Monetization::Internal;

AdmobResponseInfo FakeAdmobSdk::Response(const std::vector<std::string>& instanceNames, const std::string& network) {
    AdmobResponseInfo info;
    for (std::size_t i = 0; i < instanceNames.size(); ++i)
        info.AdapterResponses.push_back({network, "creative-" + std::to_string(i), instanceNames[i], 80});
    // The guard is needed because back() on an empty vector is undefined; with no names the loaded
    // response stays unset.
    if (!info.AdapterResponses.empty()) info.LoadedAdapterResponse = info.AdapterResponses.back();
    return info;
}

std::shared_ptr<FakeAdmobAd> FakeAdmobSdk::Ad(const std::vector<std::string>& instanceNames) {
    auto ad = std::make_shared<FakeAdmobAd>();
    ad->response = Response(instanceNames);
    return ad;
}

void FakeAdmobSdk::CompleteStart(std::map<std::string, std::string> states) {
    // Needs an earlier Initialize: calling an empty function would throw on the other thread and
    // end the process.
    auto done = std::move(startDone);
    OffThread([&] { done(std::move(states)); });
}

void FakeAdmobSdk::Answer(std::size_t load, std::shared_ptr<FakeAdmobAd> ad, AdmobError error) {
    // Copied, not referenced: the callback may request another load, and growing the list would
    // invalidate a reference. A bad index throws from at().
    LoadDone done = loads.at(load).done;
    OffThread([&] { done(std::move(ad), std::move(error)); });
}

void FakeAdmobSdk::Initialize(std::function<void(std::map<std::string, std::string>)> done) {
    commands.push_back("Initialize");
    startDone = std::move(done);
}

void FakeAdmobSdk::OpenAdInspector(std::function<void(AdmobError)> done) {
    commands.push_back("OpenAdInspector");
    OffThread([&] { done(inspectorError); });
}

std::shared_ptr<AdmobAd> FakeAdmobSdk::CreateBannerView(const std::string& adUnit, AdmobBannerSize size) {
    commands.push_back("CreateBannerView " + adUnit);
    auto view = Ad();
    banners.emplace_back(view, size);
    return view;
}

void FakeAdmobSdk::LoadInterstitial(const std::string& adUnit, LoadDone done) {
    commands.push_back("LoadInterstitial " + adUnit);
    // Interstitial and rewarded loads share one list, so Answer's index counts both kinds in
    // request order.
    loads.push_back({adUnit, AdType::Inter, std::move(done)});
}

void FakeAdmobSdk::LoadRewarded(const std::string& adUnit, LoadDone done) {
    commands.push_back("LoadRewarded " + adUnit);
    loads.push_back({adUnit, AdType::Rewarded, std::move(done)});
}

}  // namespace Quenor::Ostrel::Testing
