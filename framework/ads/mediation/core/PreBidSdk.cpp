/*
 * Supplies the current pre-bid SDK: the installed one, or off Android a desktop class that answers
 * bid requests itself. That class needs no initialization and reports only successes, so its
 * failure handler is never called.
 */
#include "framework/ads/mediation/core/PreBidSdk.h"

#include "framework/ads/mediation/core/SeamSupport.h"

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
        // Slot "abc" is answered with the std::string "desktop-bid:abc". The text is built now
        // because the request may be gone when the delayed answer runs.
        const std::string bid = "desktop-bid:" + request.slotId;
        RoutineRunner::InvokeAfterSecondsRealtime([onSuccess = std::move(onSuccess), bid] { onSuccess(std::any(bid)); },
                                                  ANSWER_DELAY_SECONDS);
    }
};
#else
using DesktopPreBidSdk = void;   // no desktop layer on Android
#endif

}  // namespace

std::shared_ptr<PreBidSdk>& PreBidSdk::Installed() { return InstalledSeam<PreBidSdk>(); }
PreBidSdk* PreBidSdk::Current() { return CurrentSeam<PreBidSdk, DesktopPreBidSdk>(); }

}  // namespace Quenor::Ostrel::Monetization::Internal
