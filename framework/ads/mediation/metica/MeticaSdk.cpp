/*
 * Gives the process its one access point to the Metica SDK and, off Android, an implementation
 * that needs no real SDK. Commands go to the object from Current(), and answers come back through
 * the shared record from Events(), where the adapter subscribes. On the desktop a load marks the
 * unit ready and raises its events after a delay, and Show uses that mark up before the ad plays.
 * Raise moves an event to the main thread, and subscriptions stay until they are removed or
 * ResetEvents is called.
 */
#include "framework/ads/mediation/metica/MeticaSdk.h"

#include "framework/ads/mediation/core/SeamSupport.h"

#include <map>

#include "framework/ads/TestAdNetwork.h"
#include "framework/ads/TestAdPage.h"
#include "framework/core/MainThreadDispatcher.h"
#include "framework/core/RoutineRunner.h"

namespace Quenor::Ostrel::Monetization::Internal {

namespace {

#ifndef __ANDROID__
// The desktop layer: every load fills after the test network's delay with its revenue; a shown ad
// plays on the test-ad page.
class DesktopMeticaSdk : public MeticaSdk {
public:
    void SetHasUserConsent(bool) override {}
    void SetDoNotSell(bool) override {}
    void SetLogEnabled(bool) override {}
    void Initialize(const std::string&, const std::string&, const std::string&, std::function<void(MeticaInitResponse)> done) override {
        TestAdSdk::UseDesktopPage();
        // The answer has a user id but no SmartFloorData, so its receiver must test that optional
        // before reading it.
        MainThreadDispatcher::Enqueue([done = std::move(done)] { done(MeticaInitResponse{"desktop-user", std::nullopt}); });
    }
    void CreateBannerBottomCenter(const std::string&) override {}
    void LoadBanner(const std::string& adUnit) override { Load(AdType::Banner, adUnit); }
    void ShowBanner(const std::string&) override { TestBannerView::Show(); }
    void HideBanner(const std::string&) override { TestBannerView::Hide(); }
    // One test view serves all banner units, so there is nothing per unit to destroy and hiding it
    // is enough.
    void DestroyBanner(const std::string&) override { TestBannerView::Hide(); }
    void SetBannerExtraParameter(const std::string&, const std::string&, const std::string&) override {}
    void Load(AdType type, const std::string& adUnit) override {
        RoutineRunner::InvokeAfterSecondsRealtime(
            [this, type, adUnit] {
                const MeticaAd ad = Ad(adUnit);
                // Marked before LoadSuccess is raised, so a subscriber that asks IsReady inside
                // its handler gets true. Banners go through ShowBanner, which does not look at the
                // mark.
                if (type != AdType::Banner) _ready[Key(type, adUnit)] = true;
                auto& events = Events().Of(type);
                ListenerControlExtensions::SafeInvoke(events.LoadSuccess, &ad);
                // A banner is paid for as soon as it loads, while a full-screen ad is paid for in
                // the shown hook of Show.
                if (type == AdType::Banner) ListenerControlExtensions::SafeInvoke(events.RevenuePaid, &ad);
            },
            TestAdSdk::FILL_DELAY_SECONDS);
    }
    void Show(AdType type, const std::string& adUnit) override {
        bool& ready = _ready[Key(type, adUnit)];
        if (!ready) return;
        // Cleared before the ad plays: a second Show of the unit returns early until another load
        // has filled.
        ready = false;
        const MeticaAd ad = Ad(adUnit);
        TestAdSdk::PlayHooks hooks;
        hooks.shown = [type, ad] {
            ListenerControlExtensions::SafeInvoke(Events().Of(type).ShowSuccess, &ad);
            ListenerControlExtensions::SafeInvoke(Events().Of(type).RevenuePaid, &ad);
        };
        hooks.rewarded = [ad] { ListenerControlExtensions::SafeInvoke(Events().Rewarded.RewardEarned, &ad); };
        hooks.closed = [type, ad] { ListenerControlExtensions::SafeInvoke(Events().Of(type).Hidden, &ad); };
        TestAdSdk::Instance().Play(type, std::move(hooks));
    }
    bool IsReady(AdType type, const std::string& adUnit) override { return _ready[Key(type, adUnit)]; }
    void SetLocalExtraParameter(AdType, const std::string&, const std::string&, const std::any&) override {}

private:
    // The type's number comes first, so an interstitial and a rewarded ad with the same unit id
    // keep separate marks.
    static std::string Key(AdType type, const std::string& adUnit) { return std::to_string(static_cast<int>(type)) + ":" + adUnit; }
    // The values are matched to MeticaAd's fields by position; swapping two string fields in the
    // struct would still compile and put the texts in the wrong places.
    static MeticaAd Ad(const std::string& adUnit) { return {adUnit, TestAdSdk::AUTOMATIC_REVENUE, "desktop", "desktop", "", "desktop", 0}; }
    std::map<std::string, bool> _ready;
};
#else
using DesktopMeticaSdk = void;   // no desktop layer on Android
#endif

}  // namespace

std::shared_ptr<MeticaSdk>& MeticaSdk::Installed() { return InstalledSeam<MeticaSdk>(); }
MeticaSdk* MeticaSdk::Current() { return CurrentSeam<MeticaSdk, DesktopMeticaSdk>(); }

MeticaSdkEvents& MeticaSdk::Events() {
    // Never deleted, so code that runs during static destruction at exit can still reach the event
    // lists.
    static auto* events = new MeticaSdkEvents;
    return *events;
}

void MeticaSdk::Raise(std::function<void(MeticaSdkEvents&)> fire) {
    // Events() is read when the task runs, so the event goes to those subscribed at that moment
    // and not to those subscribed when Raise was called.
    MainThreadDispatcher::Enqueue([fire = std::move(fire)] { fire(Events()); });
}

// Assigns over the same object: references obtained from Events() stay valid while all their
// subscribers are dropped.
void MeticaSdk::ResetEvents() { Events() = MeticaSdkEvents{}; }

}  // namespace Quenor::Ostrel::Monetization::Internal
