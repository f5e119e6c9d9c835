// The banner's bottom strip on the framework canvas: its sizing for a banner on a phone and a
// tablet, the visibility listeners once per change, the banner strip collapsing, the touch blocker's
// height rules (and its native view on a fake Android device), the offline house banners and the
// close button.
#include "framework/ads/BottomArea.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/java/fake/FakeAndroid.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/ads/DezSafeAreaAdjuster.h"
#include "framework/ads/PenaltySkin.h"
#include "framework/ads/tests/AdsTestSupport.h"
#include "framework/core/NativeData.h"
#include "framework/core/ReflectionHelper.h"
#include "framework/core/UIElements.h"
#include "framework/platform/BottomAreaBlockerAndroid.h"

namespace Quenor::Ostrel::Testing {
namespace {

using Monetization::BannerSize;
using Monetization::BottomArea;

// The tests share one simulated device, a 1080 x 2340 screen whose lowest 60 pixels lie outside
// the safe area. A test serves its banner configuration with Configure(), then builds a BottomArea
// as a local and reads the result from the strips and from the static heights. Listeners and
// configuration are static too, so set-up and tear-down both clear them to keep one test from
// reaching the next.
class BottomStripTest : public AdsTest {
protected:
    // The base set-up comes first because it creates `remote`, which Configure() writes to.
    // Screen() comes last because it asks UIElements for the canvas and so has to follow
    // UIElements::Reset().
    void SetUp() override {
        AdsTest::SetUp();
        UIElements::Reset();
        BottomArea::ResetListeners();
        Monetization::BannerConfig::Reset();
        Screen(1080, 2340, 60);
    }
    // The listeners go first: those added by Listen() capture the fixture and must not be called
    // once it is destroyed.
    void TearDown() override {
        BottomArea::ResetListeners();
        Monetization::BannerConfig::Reset();
        Engine::Application::SetSafeArea(std::nullopt);
        UIElements::Reset();
        AdsTest::TearDown();
    }
    // The safe rectangle starts `inset` pixels above the bottom edge and reaches the top, so
    // (1080, 2340, 60) gives y 60 and height 2280. The canvases are updated at once, so that a
    // strip measured in the same frame is measured against the new screen.
    static void Screen(int w, int h, float inset) {
        Engine::Application::SetScreenSize(w, h);
        Engine::Application::SetSafeArea(Engine::Rect(0, inset, static_cast<float>(w), h - inset));
        UIElements::CanvasTransform();
        Engine::Canvas::ForceUpdateCanvases();
    }
    // `entries` is the inside of a JSON object, without its outer braces. The reset drops what was
    // read before, so call this before building the area that should see the new value.
    void Configure(const std::string& entries) {
        remote->live[Monetization::BannerConfig::KEY] = "{" + entries + "}";
        Monetization::BannerConfig::Reset();
    }
    // The strip's height in canvas units, which on the 1080-wide screen equal the pixels the tests
    // calculate with.
    static float Units(Engine::Component* strip) { return Engine::RectTransform::Of(strip->GameObject())->SizeDelta().y; }

    std::vector<std::pair<float, float>> heard, heardPersistent;
    // A pair holds the relative safe height, then the relative banner height. Two lists keep the
    // plain and the persistent listeners apart, so that a test can compare what reached them.
    void Listen() {
        BottomArea::AddListener(Listener<float, float>([this](float s, float b) { heard.emplace_back(s, b); }));
        BottomArea::AddPersistentListener(Listener<float, float>([this](float s, float b) { heardPersistent.emplace_back(s, b); }));
    }
};

// The heights can be asked for before an area exists and answer zero, whereas a close-button
// listener needs the banner strip and is refused with a logic_error.
TEST_F(BottomStripTest, WithoutABottomAreaHeightsAreZeroAndTheCloseButtonCannotBeAsked) {
    EXPECT_EQ(BottomArea::RelativeSafeHeight(), 0.0f);
    EXPECT_EQ(BottomArea::RelativeBannerHeight(), 0.0f);
    EXPECT_THROW(BottomArea::AddCloseButtonListener(Listener<>([] {})), std::logic_error);
}

TEST_F(BottomStripTest, ThePhoneStripIsTheBannerAtScreenWidthPlusTheInset) {
    BottomArea area;
    ASSERT_NE(area.Safe(), nullptr) << "the strips come from the framework's templates";
    ASSERT_NE(area.Banner(), nullptr);
    Listen();
    // A 320 x 55 banner stretched to the screen's width is 1080 / 320 * 55 = 185.625 high. The
    // strip adds the 60-pixel inset and becomes 245.625, while the relative height leaves the
    // inset out: 185.625 / 2340, about 0.079. The repeated call changes nothing, so it must not
    // notify.
    area.Activate({320, 55});
    area.Activate({320, 55});
    EXPECT_NEAR(Units(area.Safe()), 185.625f + 60, 1e-3);
    EXPECT_NEAR(BottomArea::RelativeSafeHeight(), 185.625f / 2340, 1e-6);
    EXPECT_EQ(heard, (std::vector<std::pair<float, float>>{{BottomArea::RelativeSafeHeight(), 0.0f}})) << "once, before the banner strip is sized";
    EXPECT_EQ(heardPersistent, heard) << "plain, then persistent";

    // This records the banner's height without telling the listeners: the three entries counted
    // below come from the first Activate, one Deactivate and the Activate after it.
    area.SetBannerArea(true, {320, 55});
    EXPECT_NEAR(BottomArea::RelativeBannerHeight(), 185.625f / 2340, 1e-6);
    area.Deactivate();
    area.Deactivate();
    EXPECT_FALSE(area.Safe()->GameObject()->ActiveSelf());
    area.Activate({320, 55});
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[1], (std::pair<float, float>{0.0f, 0.0f}));
    EXPECT_NEAR(heard[2].second, 185.625f / 2340, 1e-6) << "the banner strip's previous height";

    // Hidden by the manual blocker: the banner strip collapses and keeps its recorded height.
    area.SetBannerArea(false, {0, 0});
    EXPECT_EQ(Units(area.Banner()), 0.0f);
    EXPECT_NEAR(BottomArea::RelativeBannerHeight(), 185.625f / 2340, 1e-6);
    EXPECT_FALSE(area.BannerAreaVisible());
}

// The width to scale from is the banner's own 728, not a phone's 320: 1536 / 728 * 90 is about
// 189.9 pixels, or 0.093 of the 2048-pixel height. There is no inset here.
TEST_F(BottomStripTest, TheTabletStripIsSizedForTheWideBanner) {
    Screen(1536, 2048, 0);
    BottomArea area;
    ASSERT_NE(area.Safe(), nullptr);
    area.Activate({728, 90});
    EXPECT_NEAR(BottomArea::RelativeSafeHeight(), 1536.0f / 728 * 90 / 2048, 1e-5);
}

TEST_F(BottomStripTest, TheBlockerHeightFollowsItsRule) {
    struct Case {
        const char* blocker;
        int height;   // pixels; 0: no blocker
    };
    // Type 0 means no blocker even when a height is given, type 1 takes the height as pixels, type
    // 2 needs no height and takes the 60-pixel inset, and type 3 takes a share of the screen's
    // height: 0.1 * 2340 = 234.
    for (const Case& c : {Case{R"({"height":50,"heightType":0})", 0}, Case{R"({"height":50,"heightType":1})", 50},
                          Case{R"({"heightType":2})", 60}, Case{R"({"height":0.1,"heightType":3})", 234}}) {
        SCOPED_TRACE(c.blocker);
        Configure(std::string(R"("blocker":)") + c.blocker);
        BottomArea area;
        EXPECT_EQ(area.Blocked().HasBlocker(), c.height > 0);
        EXPECT_EQ(area.Blocked().Height(), c.height);
    }
}

TEST_F(BottomStripTest, OnAndroidOneNativeViewBlocksBelowTheBanner) {
    Engine::Java::Fake::FakeAndroid android;
    android.Install();
    Engine::Application::SetPlatform("Android");
    ReflectionHelper::Reset();
    // The order of the two types matters. The fake counts views over the whole loop, so type 0 has
    // to leave the count at 0 for type 3 to find exactly 1.
    for (const char* type : {"0", "3"}) {
        SCOPED_TRACE(type);
        Configure(std::string(R"("blocker":{"height":0.1,"heightType":)") + type + "}");
        BottomArea area;
        area.Activate({320, 55});
        area.SetBannerArea(true, {320, 55});
        area.SetBannerArea(true, {320, 55});
        if (std::string(type) == "0") {
            EXPECT_EQ(android.bottomViewsMade, 0) << "no view without a rule";
            continue;
        }
        EXPECT_EQ(android.bottomViewsMade, 1) << "a second create is ignored";
        EXPECT_EQ(android.bottomViewHeight, 234);
        // Hiding the banner area has to take the native view with it, or it would go on blocking
        // touches where no banner is shown.
        area.SetBannerArea(false, {0, 0});
        EXPECT_FALSE(android.bottomViewHeight.has_value());
        EXPECT_FALSE(BottomAreaBlockerAndroid::ViewExists());
    }
    // Platform and Java runtime are process-wide and have to be put back by hand. The runtime is
    // cleared before `android`, a local, goes out of scope.
    BottomAreaBlockerAndroid::Reset();
    Engine::Application::SetPlatform("");
    ReflectionHelper::Reset();
    Engine::Java::JavaRuntime::SetCurrent(nullptr);
}

TEST_F(BottomStripTest, TheSafeStripShowsTheHouseBannerThePenaltyAndConfigurationCallFor) {
    struct Case {
        bool soft, hard;
        Penalty penalty;
        const char* shown;   // "soft", "hard" or "none"
    };
    // Yellow gets the soft banner alone: with only the hard one enabled it shows nothing. Red
    // takes the hard banner when both are enabled, Black makes do with the soft one when the hard
    // one is off, and Green shows neither.
    const Case cases[] = {
        {true, false, Penalty::Black, "soft"}, {true, true, Penalty::Red, "hard"}, {false, true, Penalty::Yellow, "none"},
        {true, true, Penalty::Yellow, "soft"}, {true, true, Penalty::Green, "none"}, {false, false, Penalty::Black, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shown) + " for penalty " + std::to_string(static_cast<int>(c.penalty)));
        Configure(std::string(R"("bannerBackground":{"soft_penalty":)") + (c.soft ? "true" : "false") + R"(,"hard_penalty":)" +
                  (c.hard ? "true" : "false") + "}");
        BottomArea area;
        ASSERT_NE(area.Safe(), nullptr);
        area.Safe()->ChangeSkin(c.penalty);
        PenaltySkin* skin = area.Safe()->_penaltySkin;
        const bool on = skin->GameObject()->ActiveSelf();
        // The skin's own object is asked first, because a child's ActiveSelf can stay true under
        // an inactive parent. The hard banner is asked before the soft one, so a result of "soft"
        // also proves that the hard one is off.
        const std::string shown = !on ? "none" : skin->_hardBanner->ActiveSelf() ? "hard" : skin->_softBanner->ActiveSelf() ? "soft" : "none";
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(BottomStripTest, TheBannerStripTakesItsColourAndShowsTheCloseButtonWhileListened) {
    // The last two of the eight digits are the alpha: 0x80 is 128, and 128 / 255 is about 0.5.
    Configure(R"("bannerBackground":{"color":"#FF000080"})");
    {
        BottomArea area;
        ASSERT_NE(area.Banner(), nullptr);
        const Engine::Color bg = area.Banner()->_bg->Color();
        EXPECT_NEAR(bg.r, 1.0f, 1e-3);
        EXPECT_NEAR(bg.a, 128 / 255.0f, 1e-2);
        EXPECT_FALSE(area.Banner()->_closeButtonObj->ActiveSelf());
        int closed = 0;
        // The listener is kept in a variable because the same one has to be handed back for
        // removal, which hides the button again.
        Listener<> close([&] { ++closed; });
        BottomArea::AddCloseButtonListener(close);
        EXPECT_TRUE(area.Banner()->_closeButtonObj->ActiveSelf());
        area.Banner()->OnButtonClick();
        EXPECT_EQ(closed, 1);
        BottomArea::RemoveCloseButtonListener(close);
        EXPECT_FALSE(area.Banner()->_closeButtonObj->ActiveSelf());
    }
    Configure(R"("bannerBackground":{"color":"teal-ish"})");
    // The capture opens before the area is built, so that a message logged during construction is
    // caught.
    Engine::Debug::Capture capture;
    BottomArea area;
    EXPECT_EQ(area.Banner()->_bg->Color().a, 0.0f) << "a colour that does not parse is transparent";
    EXPECT_TRUE(capture.Contains("does not parse"));
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing

namespace Quenor::Ostrel::Testing {
namespace {

// The adjuster on a panel of a 1080 x 2200 screen whose safe area is (0, 100, 1080, 2000).
class SafeAreaFitTest : public BottomStripTest {
protected:
    // Replaces the base class's screen. The safe area now ends at 100 + 2000 = 2100, which leaves
    // 100 pixels free at the top as well as at the bottom.
    void SetUp() override {
        BottomStripTest::SetUp();
        Engine::Application::SetScreenSize(1080, 2200);
        Engine::Application::SetSafeArea(Engine::Rect(0, 100, 1080, 2000));
    }
    // The object stays inactive until the three flags are set, so that whatever the component does
    // on activation already sees them.
    DezSafeAreaAdjuster* Panel(bool bannerDisabled, bool iphone, bool autoScale = false) {
        auto* go = Engine::GameObject::Create("FitPanel", UIElements::CanvasTransform());
        go->SetActive(false);
        auto* fit = go->AddComponent<DezSafeAreaAdjuster>();
        fit->isBannerAreaDisabled = bannerDisabled;
        fit->isScaleForIphone = iphone;
        fit->isAutoScale = autoScale;
        go->SetActive(true);
        return fit;
    }
};

TEST_F(SafeAreaFitTest, ThePanelFitsTheSafeAreaAboveTheStrip) {
    struct Case {
        const char* name;
        float r;
        bool bannerDisabled, iphone;
        Engine::Vector2 min, max;
    };
    // `r` is a share of the safe area's height, not of the screen's: 0.1 * 2000 = 200 raises the
    // bottom from 100 to 300, and the anchor is 300 / 2200. With `iphone` the panel goes down to 0
    // whatever the strip's height. The top stays at 2100 in all four rows.
    const Case cases[] = {
        {"no strip", 0, false, false, {0, 100 / 2200.0f}, {1, 2100 / 2200.0f}},
        {"a tenth", 0.1f, false, false, {0, 300 / 2200.0f}, {1, 2100 / 2200.0f}},
        {"strip ignored", 0.1f, true, false, {0, 100 / 2200.0f}, {1, 2100 / 2200.0f}},
        {"to the bottom", 0.1f, false, true, {0, 0}, {1, 2100 / 2200.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DezSafeAreaAdjuster* fit = Panel(c.bannerDisabled, c.iphone);
        fit->Apply(c.r, 0);
        auto* rect = fit->PanelRectTrans();
        EXPECT_NEAR(rect->AnchorMin().y, c.min.y, 1e-6);
        EXPECT_NEAR(rect->AnchorMin().x, c.min.x, 1e-6);
        EXPECT_NEAR(rect->AnchorMax().x, c.max.x, 1e-6);
        EXPECT_NEAR(rect->AnchorMax().y, c.max.y, 1e-6);
    }
    // The same raise as a rectangle: y goes from 100 to 300 and the height drops by the same 200,
    // so the top edge does not move.
    const Engine::Rect raised = DezSafeAreaAdjuster::SetSafeArea(0.1f);
    EXPECT_EQ(raised.y, 300.0f);
    EXPECT_EQ(raised.height, 1800.0f);
}

TEST_F(SafeAreaFitTest, AFullHeightSafeAreaKeepsScaleOneAndAReappliedPanelFollowsTheStrip) {
    // With the safe area as tall as the screen the rate is 2200 / 2200 = 1, so automatic scaling
    // has nothing to correct.
    Engine::Application::SetSafeArea(Engine::Rect(0, 0, 1080, 2200));
    DezSafeAreaAdjuster* fit = Panel(true, false, true);
    EXPECT_EQ(fit->GetHeightRate(), 1.0f);
    EXPECT_EQ(fit->PanelRectTrans()->LocalScale().x, 1.0f);
    EXPECT_EQ(fit->PanelRectTrans()->SizeDelta(), Engine::Vector2(0, 0));

    // Re-applied twice, the panel follows the strip's next change.
    Engine::Application::SetSafeArea(Engine::Rect(0, 100, 1080, 2000));
    DezSafeAreaAdjuster* raised = Panel(false, false);
    raised->ReapplyBannerArea(false);
    raised->ReapplyBannerArea(false);
    BottomArea area;
    area.Activate({320, 55});
    // The height is read back from the area, so the expected anchor checks that the panel heard
    // the same value. A height of 0.1 would give (100 + 200) / 2200.
    const float r = BottomArea::RelativeSafeHeight();
    EXPECT_NEAR(raised->PanelRectTrans()->AnchorMin().y, (100 + 2000 * r) / 2200, 1e-5) << "the fit follows the strip";
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
