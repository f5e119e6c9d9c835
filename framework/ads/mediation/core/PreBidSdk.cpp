#include "framework/ads/mediation/core/PreBidSdk.h"

#include "framework/core/RoutineRunner.h"

namespace Quenor::Ostrel::Monetization::Internal {

namespace {

#ifndef __ANDROID__
class DesktopPreBidSdk : public PreBidSdk {
public:
    static constexpr float ANSWER_DELAY_SECONDS = 0.5f;
    void Initialize(const std::string&) override {}
    bool IsInitialized() override { return true; }
    void Request(const PreBidRequest& request, Answer onSuccess, Answer) override {
        const std::string bid = "desktop-bid:" + request.slotId;
        RoutineRunner::InvokeAfterSecondsRealtime([onSuccess = std::move(onSuccess), bid] { onSuccess(std::any(bid)); },
                                                  ANSWER_DELAY_SECONDS);
    }
};
#endif

}  // namespace

std::shared_ptr<PreBidSdk>& PreBidSdk::Installed() {
    static auto* sdk = new std::shared_ptr<PreBidSdk>;
    return *sdk;
}

PreBidSdk* PreBidSdk::Current() {
    if (Installed()) return Installed().get();
#ifndef __ANDROID__
    static auto* desktop = new DesktopPreBidSdk;
    return desktop;
#else
    return nullptr;
#endif
}

}  // namespace Quenor::Ostrel::Monetization::Internal
