/*
 * Connects the AdMob seam to its implementation and, off Android, supplies a simulated one. Load
 * calls return at once and a delayed routine delivers the result: a full-screen load hands over a
 * newly made ad, while a banner view exists from the start and reports through its events. Showing
 * a full-screen ad passes hooks to the test page, which lead back to the ad's events. The
 * simulated load path never reports an error.
 */
#include "framework/ads/mediation/admob/AdmobSdk.h"

#include "framework/ads/mediation/core/SeamSupport.h"

#include "framework/ads/TestAdNetwork.h"
#include "framework/ads/TestAdPage.h"
#include "framework/core/RoutineRunner.h"

namespace Quenor::Ostrel::Monetization::Internal {

namespace {

#ifndef __ANDROID__
// The desktop layer: ads fill after the test network's delay, their placement names carry the test
// network's revenue, and a shown ad plays on the test-ad page.
// The routines and the test-ad page may outlive the ad (a banner destroyed while it loads): they hold
// it weakly.
class DesktopAdmobAd : public AdmobAd, public std::enable_shared_from_this<DesktopAdmobAd> {
public:
    // Instances must be owned by a shared_ptr, as make_shared does here; otherwise
    // weak_from_this() yields an empty pointer and the delayed events are silently dropped.
    DesktopAdmobAd(AdType type) : _type(type) {}
    bool CanShowAd() override { return _ready; }
    void Show(std::function<void()> onReward) override {
        if (_type == AdType::Banner) {
            TestBannerView::Show();
            return;
        }
        if (!_ready) return;
        // Cleared before playing starts, so an ad plays once: a second Show returns early and
        // CanShowAd is false from here on.
        _ready = false;
        TestAdSdk::PlayHooks hooks;
        hooks.shown = [weak = weak_from_this()] {
            // The locked pointer keeps the ad alive through both calls, even if the opened handler
            // releases the owner's last reference.
            auto self = weak.lock();
            if (!self) return;
            if (self->events.opened) self->events.opened();
            if (self->events.paid) self->events.paid(AutomaticValue());
        };
        // Unlike the other two hooks, the reward does not depend on the ad still existing.
        hooks.rewarded = std::move(onReward);
        hooks.closed = [weak = weak_from_this()] {
            auto self = weak.lock();
            if (self && self->events.closed) self->events.closed();
        };
        TestAdSdk::Instance().Play(_type, std::move(hooks));
    }
    void Hide() override { TestBannerView::Hide(); }
    void LoadAd() override {
        RoutineRunner::InvokeAfterSecondsRealtime(
            [weak = weak_from_this()] {
                auto self = weak.lock();
                if (!self) return;
                if (self->events.loaded) self->events.loaded();
                if (self->events.paid) self->events.paid(AutomaticValue());
            },
            TestAdSdk::FILL_DELAY_SECONDS);
    }
    void Destroy() override {
        if (_type == AdType::Banner) TestBannerView::Hide();
    }
    std::optional<AdmobResponseInfo> GetResponseInfo() override {
        AdmobAdapterResponse response{"desktop", "desktop-1", "desktop_" + std::to_string(TestAdSdk::AUTOMATIC_REVENUE * 1000), 0};
        return AdmobResponseInfo{response, {response}};
    }
    bool _ready = true;

private:
    // Converts whole currency units to micro-units; a revenue of 0.01 would become 10000. The cast
    // drops any fraction of a micro-unit.
    static AdmobAdValue AutomaticValue() { return {static_cast<std::int64_t>(TestAdSdk::AUTOMATIC_REVENUE * 1e6), "USD", "Precise"}; }

    AdType _type;
};

class DesktopAdmobSdk : public AdmobSdk {
public:
    void SetRequestConfigurationUnspecified() override {}
    // Calls done before returning, so the caller's state must be ready for the callback
    // beforehand.
    void Initialize(std::function<void(std::map<std::string, std::string>)> done) override {
        TestAdSdk::UseDesktopPage();
        done({{"desktop", "Ready"}});
    }
    void OpenAdInspector(std::function<void(AdmobError)> done) override { done(std::string("no ad inspector on the desktop")); }
    std::shared_ptr<AdmobAd> CreateBannerView(const std::string&, AdmobBannerSize) override { return std::make_shared<DesktopAdmobAd>(AdType::Banner); }
    void LoadInterstitial(const std::string&, LoadDone done) override { Fill(AdType::Inter, std::move(done)); }
    void LoadRewarded(const std::string&, LoadDone done) override { Fill(AdType::Rewarded, std::move(done)); }

private:
    static void Fill(AdType type, LoadDone done) {
        // The ad is created only when the delay ends, so nothing exists to show or cancel until
        // done receives it.
        RoutineRunner::InvokeAfterSecondsRealtime([type, done = std::move(done)] { done(std::make_shared<DesktopAdmobAd>(type), std::nullopt); },
                                                  TestAdSdk::FILL_DELAY_SECONDS);
    }
};
#else
using DesktopAdmobSdk = void;   // no desktop layer on Android
#endif

}  // namespace

std::shared_ptr<AdmobSdk>& AdmobSdk::Installed() { return InstalledSeam<AdmobSdk>(); }
AdmobSdk* AdmobSdk::Current() { return CurrentSeam<AdmobSdk, DesktopAdmobSdk>(); }

}  // namespace Quenor::Ostrel::Monetization::Internal
