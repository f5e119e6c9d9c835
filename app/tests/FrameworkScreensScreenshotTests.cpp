// The framework's own screens drawn headless as their scenes open them: the desktop's native alert
// with three buttons and its e-mail form (title, message, buttons in Android's order, the text box
// and its OK following the address typed; a tap on a button answers and closes the dialog), the
// board with the banner's strip and the test banner in it, the immediate-update popup, the arcade
// promotion popup and the card of the maker's other apps on a fake Android device.
#include <gtest/gtest.h>

#include <string>

#include "app/FrameworkScreenScenes.h"
#include "app/Scenes.h"
#include "app/UiFrame.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/GameplaySceneTestSupport.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/java/fake/FakeAndroid.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/Localization.h"
#include "framework/ads/Ads.h"
#include "framework/ads/BannerConfig.h"
#include "framework/ads/BottomArea.h"
#include "framework/core/RemoteConfigPanel.h"
#include "framework/ads/PenaltyManager.h"
#include "framework/ads/PenaltySkin.h"
#include "framework/ads/TestAdNetwork.h"
#include "engine/render/SpriteAtlas.h"
#include "framework/core/NativeData.h"
#include "framework/core/OstrelData.h"
#include "framework/core/PeriodicUpdater.h"
#include "framework/core/ReflectionHelper.h"
#include "framework/core/ResourceData.h"
#include "framework/core/URLOpener.h"
#include "framework/platform/NativePopup.h"
#include "framework/platform/NativePopupDesktop.h"
#include "framework/promotion/ArcadePromotionManager.h"
#include "framework/promotion/CrossPromotionManager.h"
#include "framework/promotion/CrossPromotionUISetter.h"
#include "framework/update/Updater.h"
#include "framework/user/UserData.h"
#include "game/core/data/PersistentDataService.h"
#include "game/gameplay/board/BoardStyles.h"
#include "game/ui/tests/ScreenshotTestSupport.h"

namespace {

using Engine::Vector2;
using Quenor::Ostrel::MessageState;
using Quenor::Ostrel::NativeDialogView;

constexpr int DialogShotW = 540, DialogShotH = 960;   // half the framework canvas's 1080 x 1920 units

// The tests load a screen's scene, draw it with Draw() and sample the picture at rectangles taken
// from the live objects, so most checks follow the layout instead of fixed points. Taps are queued
// as mouse input at those same rectangles.
class FrameworkScreensShot : public ScreenshotTesting::Offscreen<Lexora::AppTesting::AppTest, DialogShotW, DialogShotH> {
protected:
    void SetUp() override {
        Offscreen::SetUp();
        // The popup and reflection helpers keep static state that outlives a test, so it is
        // cleared before any scene can open a dialog.
        Quenor::Ostrel::ReflectionHelper::Reset();
        Quenor::Ostrel::NativePopup::Reset();
        Quenor::Ostrel::BaseNativePopup::ClearPendingActionPacks();
        Lexora::App::RegisterScenes();
        // The taps below are queued as raw mouse input, and the event system is what carries them
        // to the buttons.
        Lexora::App::EnsureEventSystem();
    }
    void TearDown() override {
        // A dialog left open by a failed test is dropped here, before the base fixture is torn
        // down.
        Quenor::Ostrel::NativePopup::Reset();
        Quenor::Ostrel::BaseNativePopup::ClearPendingActionPacks();
        Offscreen::TearDown();
    }
    void Draw(const std::string& name) {
        // One step lets changes made since the last frame reach the screen before it is drawn.
        // Inked() and ExpectPixel read that drawn picture, so they show a change only after
        // another Draw().
        Step();
        DrawSettled(BoardLook::Hex("#1E2A3A"));
        Shoot(name);
    }
    static NativeDialogView* Dialog() {
        const auto& open = NativeDialogView::Open();
        // The dialog opened last is returned, or null when none is open, which is how the tests
        // see that a tap closed it.
        return open.empty() ? nullptr : open.back();
    }
    // The rectangle of an object on screen, in pixels from the bottom-left corner.
    static Engine::Rect OnScreen(Engine::Component* c) {
        // Corners 0 and 2 are the lower left and the upper right, which is enough for a rectangle
        // that is not rotated.
        const auto corners = Engine::RectTransform::Of(c->GameObject())->GetWorldCorners();
        const Vector2 a = Engine::RectTransformUtility::WorldToScreenPoint(corners[0]);
        const Vector2 b = Engine::RectTransformUtility::WorldToScreenPoint(corners[2]);
        return Engine::Rect(a.x, a.y, b.x - a.x, b.y - a.y);
    }
    // Pixels near a colour inside the object's rectangle.
    int Inked(Engine::Component* c, const char* hex, int tolerance = 40) {
        // The rectangle comes from the live object but the pixels from the last picture, so the
        // object must not have moved since Draw(). The tests compare the count with a minimum,
        // because letter edges blend with the ground and a single pixel could miss the ink.
        const Engine::Rect r = OnScreen(c);
        int n = 0;
        for (const auto& p : s_renderer->ReadPixels(static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
                                                    static_cast<int>(r.height)))
            n += Near(p, Engine::Color32(BoardLook::Hex(hex)), tolerance);
        return n;
    }
    const NativeDialogView::Button* ButtonOf(MessageState answer) {
        // A dialog must be open when this is called. The pointer returned leads into that dialog's
        // own list, so it is of no use once the dialog has closed.
        for (const auto& b : Dialog()->buttons)
            if (b.answer == answer) return &b;
        return nullptr;
    }
    void TapButton(MessageState answer) {
        const auto* b = ButtonOf(answer);
        // A fatal check leaves only this helper, not the test that called it. It also keeps the
        // missing button from being dereferenced.
        ASSERT_NE(b, nullptr);
        TapAt(OnScreen(b->area));
    }
    // A press and release at the rectangle's centre.
    void TapAt(const Engine::Rect& r) {
        const Vector2 at(r.x + r.width / 2, r.y + r.height / 2);
        Engine::Input::QueueMouseButton(0, true, at);
        // Press and release fall into separate steps, so the interface sees the button go down in
        // one frame and up in a later one.
        Step(0.05);
        Engine::Input::QueueMouseButton(0, false, at);
        Step(0.05);
    }
};

TEST_F(FrameworkScreensShot, TheNativeAlertShowsItsThreeButtonsInAndroidsOrderAndAnswersATap) {
    Engine::SceneManager::LoadSceneImmediate(Lexora::App::NativeAlertSceneName);
    NativeDialogView* dialog = Dialog();
    ASSERT_NE(dialog, nullptr) << "the scene opens the desktop's dialog";
    EXPECT_EQ(dialog->title->GetText(), Quenor::Ostrel::Localization::GetText("NativeAlertTitle"));
    Draw("native_alert");

    // The expected colour is the background #1E2A3A darkened to about 55 percent: red goes from 30
    // to 17, green from 42 to 23 and blue from 58 to 31. A change to the colour in Draw() changes
    // this one too.
    ExpectPixel("dimmed backdrop", {10, 10}, BoardLook::Hex("#11171F"), "#11171F", 20);
    // The title's parent is the card. The sample lies 12 pixels in from its lower left corner,
    // near the edge and away from the text.
    const Engine::Rect card = OnScreen(Engine::RectTransform::Of(dialog->title->GameObject()->Parent()));
    ExpectPixel("card", {card.x + 12, card.y + 12}, BoardLook::Hex("#FFFFFF"), "#FFFFFF", 12);
    EXPECT_GT(Inked(dialog->title, "#202124"), 150) << "the title's ink";
    EXPECT_GT(Inked(dialog->message, "#5F6368"), 150) << "the message";
    const auto positive = OnScreen(ButtonOf(MessageState::Accepted)->area), negative = OnScreen(ButtonOf(MessageState::Declined)->area),
               neutral = OnScreen(ButtonOf(MessageState::Remind)->area);
    EXPECT_LT(neutral.x + neutral.width, negative.x) << "neutral at the far left";
    // One pixel of slack lets the two buttons touch, or overlap slightly through rounding.
    EXPECT_LT(negative.x + negative.width, positive.x + 1) << "negative left of positive";
    for (MessageState answer : {MessageState::Accepted, MessageState::Declined, MessageState::Remind})
        EXPECT_GT(Inked(ButtonOf(answer)->label, "#2F7F86"), 60) << "button " << static_cast<int>(answer);

    Engine::Debug::Capture capture;
    TapButton(MessageState::Remind);
    EXPECT_TRUE(capture.Contains("Dialog answered: NativeAlertLater"));
    // The dialog is looked up anew instead of through the pointer taken at the start, which must
    // not be used after the answer has closed it.
    EXPECT_EQ(Dialog(), nullptr) << "the tap closes the dialog";
}

TEST_F(FrameworkScreensShot, TheEmailFormOpensWithItsAddressAndOkFollowsTheTyping) {
    Engine::SceneManager::LoadSceneImmediate(Lexora::App::EmailFormSceneName);
    NativeDialogView* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->field, nullptr);
    EXPECT_TRUE(dialog->OkEnabled());
    Draw("email_form");
    EXPECT_GT(Inked(dialog->title, "#202124"), 150) << "the title's ink";
    EXPECT_GT(Inked(dialog->field, "#202124"), 150) << "the address typed";
    EXPECT_GT(Inked(dialog->fieldLine, "#2F7F86"), 100) << "the text box's line";
    EXPECT_GT(Inked(ButtonOf(MessageState::Accepted)->label, "#2F7F86"), 60) << "OK enabled";

    // Typing breaks the address: OK greys out and a tap on it does nothing.
    for (int i = 0; i < 4; ++i) {
        // Each key goes down and up in steps of its own, so the four rounds are four separate
        // presses and delete four characters.
        Engine::Input::QueueKey(Engine::KeyCode::Backspace, true);
        Step(0.05);
        Engine::Input::QueueKey(Engine::KeyCode::Backspace, false);
        Step(0.05);
    }
    // What remains has no dot after the @, and the form no longer accepts it as an address.
    EXPECT_EQ(dialog->FormText(), "player@lexora");
    EXPECT_FALSE(dialog->OkEnabled());
    Draw("email_form_ok_disabled");
    EXPECT_GT(Inked(ButtonOf(MessageState::Accepted)->label, "#B0B6BE", 30), 60) << "OK greyed";
    Engine::Debug::Capture capture;
    TapButton(MessageState::Accepted);
    // The pointers are compared, so a form that closed and opened again would not pass as the same
    // one.
    EXPECT_EQ(Dialog(), dialog) << "a disabled OK keeps the form";

    Engine::Input::QueueText(".eu");
    Step(0.05);
    EXPECT_TRUE(dialog->OkEnabled());
    TapButton(MessageState::Accepted);
    EXPECT_TRUE(capture.Contains("Form answered: Ok"));
    EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(FrameworkScreensShot, TheUpdatePopupSendsThePlayerToTheStoreAndCannotBeClosed) {
    std::vector<std::string> opened;
    Quenor::Ostrel::URLOpener::SetLauncher([&](const std::vector<std::string>& argv) {
        opened.push_back(argv.back());
        return true;
    });
    // The updater keeps its popup in static state, so it is reset before the scene and again at
    // the end.
    Quenor::Ostrel::Updater::Reset();
    Engine::SceneManager::LoadSceneImmediate(Lexora::App::UpdatePopupSceneName);
    Engine::GameObject* popup = Quenor::Ostrel::Updater::UpdatePopup();
    ASSERT_NE(popup, nullptr);
    auto* panel = popup->GetComponent<Quenor::Ostrel::ForceUpdatePanel>();
    ASSERT_NE(panel, nullptr);
    // With no close button the popup offers the player no cross to tap.
    EXPECT_EQ(panel->_closeButton, nullptr);
    Draw("update_popup");
    // This yields the first text found under the popup, so the title has to come before the other
    // texts in the hierarchy.
    auto* title = popup->GetComponentInChildren<Engine::Text>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetText(), Quenor::Ostrel::Localization::GetText("UpdatePopupTitle"));
    EXPECT_GT(Inked(title, "#2B2B2B"), 150) << "the title's ink";
    const Engine::Rect update = OnScreen(panel->_updateButton);
    // The sample is taken 20 pixels in from the left edge at half height, to hit the button's
    // ground and not its label.
    ExpectPixel("update button", {update.x + 20, update.y + update.height / 2}, BoardLook::Hex("#2F7F86"), "#2F7F86", 26);
    // This backdrop is lighter than the native dialog's: it leaves about 60 percent of #1E2A3A, so
    // red 30 becomes 18 and blue 58 becomes 37.
    ExpectPixel("dimmed backdrop", {8, 8}, BoardLook::Hex("#121A25"), "#121A25", 24);

    const Vector2 at(update.x + update.width / 2, update.y + update.height / 2);
    Engine::Input::QueueMouseButton(0, true, at);
    Step(0.05);
    Engine::Input::QueueMouseButton(0, false, at);
    Step(0.05);
    // Comparing the whole vector also proves that one tap opened the store exactly once.
    EXPECT_EQ(opened, std::vector<std::string>{Quenor::Ostrel::NativeData::StoreURL()});
    EXPECT_EQ(Quenor::Ostrel::Updater::UpdatePopup(), popup) << "the popup stays";
    Quenor::Ostrel::URLOpener::Reset();
    Quenor::Ostrel::Updater::Reset();
}

TEST_F(FrameworkScreensShot, TheArcadePromotionPopupShowsItsEditionAndClosesFromItsCross) {
    using Quenor::Ostrel::ArcadePromotionManager;
    std::vector<std::string> opened;
    // The launcher only records here, and the list is expected to stay empty after the tap on the
    // play button.
    Quenor::Ostrel::URLOpener::SetLauncher([&](const std::vector<std::string>& argv) {
        opened.push_back(argv.back());
        return true;
    });
    ArcadePromotionManager::Reset();
    Engine::SceneManager::LoadSceneImmediate(Lexora::App::ArcadePromotionSceneName);
    Engine::GameObject* popup = ArcadePromotionManager::PopupInstance();
    ASSERT_NE(popup, nullptr);
    auto* promotion = popup->GetComponent<Quenor::Ostrel::ArcadePromotion>();
    ASSERT_NE(promotion, nullptr);
    Draw("arcade_promotion");
    auto* title = popup->GetComponentInChildren<Engine::Text>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetText(), Quenor::Ostrel::Localization::GetText("ArcadePromotionTitle"));
    EXPECT_GT(Inked(title, "#FFFDF8"), 150) << "the title's letters on the band";
    // Both button rectangles are taken while the popup is open, since the buttons are gone once it
    // has closed.
    const Engine::Rect play = OnScreen(promotion->_playNowButton);
    ExpectPixel("play button", {play.x + 20, play.y + play.height / 2}, BoardLook::Hex("#E98C2E"), "#E98C2E", 26);
    const Engine::Rect close = OnScreen(promotion->_closeButton);
    ExpectPixel("close button", {close.x + 12, close.y + close.height / 2}, BoardLook::Hex("#2F7F86"), "#2F7F86", 26);
    ExpectPixel("dimmed backdrop", {8, 8}, BoardLook::Hex("#121A25"), "#121A25", 24);

    TapAt(play);
    EXPECT_TRUE(opened.empty()) << "the desktop build is no App Store build: the promotion is off";
    // The same instance must still be there, so the tap on the play button neither closed the
    // popup nor replaced it.
    EXPECT_EQ(ArcadePromotionManager::PopupInstance(), popup);
    TapAt(close);
    Step(0.05);
    EXPECT_EQ(ArcadePromotionManager::PopupInstance(), nullptr);
    // The manager forgetting its popup is not enough; no promotion component may be left in the
    // scene either.
    EXPECT_TRUE(Engine::SceneManager::FindObjectsOfType<Quenor::Ostrel::ArcadePromotion>().empty());
    Quenor::Ostrel::URLOpener::Reset();
    ArcadePromotionManager::Reset();
}

constexpr int StripShotW = 540, StripShotH = 1170;   // a 1080 x 2340 phone, halved

// This gives the board's own scene fixture an offscreen picture in a tall phone's format. The
// strip's share of the height depends on these two sizes.
class BannerStripShot : public ScreenshotTesting::Offscreen<Lexora::AppTesting::GameplaySceneTest, StripShotW, StripShotH> {};

TEST_F(BannerStripShot, TheBoardEndsAboveTheStripWithTheTestBannerInIt) {
    using namespace Quenor::Ostrel::Monetization;
    ASSERT_NE(Open(Lexora::App::BannerStripSceneName), nullptr) << "the scene opens the current board";
    StepFor(1.2);
    // The layout is brought up to date first, so the strip and the banner are measured in their
    // final places.
    Engine::Canvas::ForceUpdateCanvases();
    ASSERT_NE(BottomArea::Current(), nullptr);
    auto* banner = Internal::TestBannerView::Current();
    ASSERT_NE(banner, nullptr) << "the test network's banner";
    // Shown as the game shows it: the board's start asked the network's banner controller, which
    // reserved the strip; a player below the banner's first level was moved up to it.
    auto* controller = dynamic_cast<Internal::TestBannerController*>(&Quenor::Ostrel::Ads::Banner());
    // The cast gives null when another network's controller is in use, so this also shows that the
    // test network was chosen.
    ASSERT_NE(controller, nullptr) << "the test network's banner controller";
    EXPECT_TRUE(controller->OnScreen());
    // Exactly one show is allowed: the board's start must not ask for the banner twice.
    EXPECT_EQ(controller->shows, 1);
    EXPECT_EQ(&controller->Strip(), BottomArea::Current()) << "the controller's own strip";
    // The level is kept in the game's data and in the framework's user progress. Both must have
    // moved up to the banner's first level, or the two would disagree.
    EXPECT_EQ(PersistentDataService::GetInt("CurrentLevel"), BannerConfig::BannerMinLevel());
    EXPECT_EQ(Quenor::Ostrel::UserData::GetProgress(), BannerConfig::BannerMinLevel());
    // A banner 320 units wide and 55 high is scaled to the screen's width: 540 / 320 * 55 is about
    // 92.8 pixels, and divided by 1170 that is about 0.079 of the height.
    EXPECT_NEAR(BottomArea::RelativeSafeHeight(), StripShotW / 320.0f * 55 / StripShotH, 1e-3);
    DrawSettled(BoardLook::Hex("#1E2A3A"));
    Shoot("banner_strip");

    const float strip = StripShotW / 320.0f * 55;   // pixels
    ExpectPixel("test banner", {12, strip / 2}, BoardLook::Hex("#2F7F86"), "#2F7F86", 26);
    int ivory = 0;
    // The area read runs from y 10 to y 82, since 92 - 20 = 72 rows are taken. It keeps clear of
    // the strip's edges and counts only the light letters.
    for (const auto& p : s_renderer->ReadPixels(100, 10, 340, static_cast<int>(strip) - 20)) ivory += p.r > 220 && p.g > 220 && p.b > 210;
    EXPECT_GT(ivory, 150) << "the banner's words";
    int teal = 0;
    // Eight rows are read from y 96, just above the 92.8 pixels of the strip. They hold 540 * 8 =
    // 4320 pixels, and less than one row's worth may have the banner's colour.
    for (const auto& p : s_renderer->ReadPixels(0, static_cast<int>(strip) + 4, StripShotW, 8)) teal += Near(p, Engine::Color32(BoardLook::Hex("#2F7F86")), 20);
    EXPECT_LT(teal, StripShotW) << "the banner stays in its strip";
}

// Offline at the top penalty level the strip shows the hard house banner: its three pictures one a
// second, in order, over the soft banner's place.
class OfflineBannerShot : public BannerStripShot {
protected:
    void SetUp() override {
        // The board fixture is set up first, and the banner rules are put in place before the test
        // opens its scene.
        BannerStripShot::SetUp();
        // The banner rules as data/OstrelRemoteDefaults.txt ships them: both penalty banners on.
        Quenor::Ostrel::Monetization::BannerConfig::Reset();
        // The two raw strings join into one JSON text, so the comma that ends the first is needed.
        // The override is entered after the reset, ready for when the rules are next read.
        Quenor::Ostrel::RemoteConfigPanel::ModifiedParametersDict[Quenor::Ostrel::Monetization::BannerConfig::KEY] =
            R"({"timer":10,"adaptive_banner":true,"min_level":10,"min_days":0,"constraint_config":"AND","refresh_on_click":false,)"
            R"("destroy_on_rotate":true,"blocker":{"height":0,"heightType":0},"bannerBackground":{"color":"#1E2A3AFF","soft_penalty":true,"hard_penalty":true}})";
    }
    void TearDown() override {
        Quenor::Ostrel::Monetization::BannerConfig::Reset();
        Quenor::Ostrel::PenaltyManager::Reset();
        // An empty optional removes the forced network state, so tests that follow are not left
        // offline. Penalty and banner rules are static as well and are cleared with it.
        Engine::Application::SetInternetReachability(std::nullopt);
        BannerStripShot::TearDown();
    }
};

TEST_F(OfflineBannerShot, TheHardBannerCyclesItsPicturesASecondEach) {
    using namespace Quenor::Ostrel;
    ASSERT_NE(Open(Lexora::App::OfflineBannerSceneName), nullptr);
    const auto banners = Engine::SceneManager::FindObjectsOfType<NoConnectionHardBanner>();
    ASSERT_EQ(banners.size(), 1u);
    NoConnectionHardBanner* hard = banners[0];
    ASSERT_TRUE(hard->GameObject()->ActiveInHierarchy()) << "the hard banner, not the soft one";
    ASSERT_EQ(hard->_hardBannerImages.size(), 3u);
    // A picture that could not be found would show as the placeholder, which a count of three
    // images alone would not reveal.
    for (const auto& image : hard->_hardBannerImages) EXPECT_NE(image, Engine::Sprites::Placeholder()) << "a shipped picture";
    // The banner came up while the scene loaded: wait for its next picture, then look half a second in.
    const int before = hard->ShownIndex();
    // The wait ends at the first change of picture and lasts at most 30 * 0.05 = 1.5 seconds,
    // longer than the one second a picture stands. It therefore stops within one step of a change.
    for (int i = 0; i < 30 && hard->ShownIndex() == before; ++i) Step(0.05);
    ASSERT_NE(hard->ShownIndex(), before) << "a picture a second";
    // Half a second in, each check falls in the middle of a picture's second. With changes at 0, 1
    // and 2 the checks come at about 0.5, 1.5 and 2.5, so small timing errors cannot tip them into
    // a neighbour.
    StepFor(0.5, 0.05);
    const char* grounds[] = {"#D9A441", "#C98E2E", "#E0B458"};
    const int first = hard->ShownIndex();
    // Four rounds over three pictures also prove the wrap: starting at 2, the indexes are 2, 0, 1
    // and 2.
    for (int k = 0; k < 4; ++k) {
        const int index = (first + k) % 3;
        SCOPED_TRACE(index);
        const struct { int index; const char* ground; } picture{index, grounds[index]};
        EXPECT_EQ(hard->ShownIndex(), picture.index);
        Engine::Canvas::ForceUpdateCanvases();
        const auto corners = Engine::RectTransform::Of(hard->GameObject())->GetWorldCorners();
        const Vector2 low = Engine::RectTransformUtility::WorldToScreenPoint(corners[0]);
        const Vector2 high = Engine::RectTransformUtility::WorldToScreenPoint(corners[2]);
        // The samples below lie 6 pixels inside the banner's corner, so a collapsed banner has to
        // be ruled out first.
        ASSERT_GT(high.y - low.y, 20.0f);
        DrawSettled(BoardLook::Hex("#1E2A3A"));
        // The fourth round shows the first picture again, so it is checked but not saved a second
        // time.
        if (k < 3) Shoot("offline_banner_" + std::to_string(picture.index));
        ExpectPixel("the picture's ground", {high.x - 6, high.y - 6}, BoardLook::Hex(picture.ground), picture.ground, 20);
        int ink = 0;
        // Only the left third is read, where the drawing is, so ink elsewhere in the banner cannot
        // make up for a missing one.
        for (const auto& p : s_renderer->ReadPixels(static_cast<int>(low.x), static_cast<int>(low.y), static_cast<int>(high.x - low.x) / 3,
                                                    static_cast<int>(high.y - low.y)))
            ink += Near(p, Engine::Color32(BoardLook::Hex("#3A2A12")), 30);
        EXPECT_GT(ink, 100) << "the picture's drawing on its left";
        // A whole second leads to the same point in the next picture's time, which keeps the
        // half-second offset.
        StepFor(1.0, 0.05);
    }
}

// Started from the shipped data, which promotes no app, the scene's card still shows what a row is:
// a picture, the app's name, its reward and its button, not an empty box.
TEST_F(FrameworkScreensShot, TheCrossPromotionSceneShowsACardWithARowOnTheShippedData) {
    using namespace Quenor::Ostrel;
    // All three hold static data, so an earlier test's apps or icons could otherwise show up in
    // this card.
    CrossPromotionManager::Reset();
    OstrelData::Reset();
    ResourceData::Reset();
    // The test depends on an empty list of apps. If the shipped data ever names one, it stops here
    // and does not judge an ordinary row as the sample row.
    ASSERT_TRUE(OstrelData::Instance()->AllAppRelatedIds.empty()) << "the shipped data";
    Engine::SceneManager::LoadSceneImmediate(Lexora::App::CrossPromotionSceneName);
    const auto setters = Engine::SceneManager::FindObjectsOfType<CrossPromotionUISetter>();
    ASSERT_EQ(setters.size(), 1u);
    Draw("cross_promotion_scene");
    // The list of apps is empty and yet there is one row, the one the scene itself supplies.
    ASSERT_EQ(setters[0]->crossPromotionFields.size(), 1u);
    CrossPromotionField* row = setters[0]->crossPromotionFields[0];
    EXPECT_GT(Inked(row->titleText, "#2B2B2B"), 150) << "the app's name";
    EXPECT_GT(Inked(row->rewardText, "#B9862C"), 60) << "the reward line";
    ASSERT_TRUE(row->iconImage->GameObject()->ActiveSelf());
    EXPECT_GT(Inked(row->iconImage, "#D9A441", 60), 200) << "the picture";
    const Engine::Rect download = OnScreen(row->downloadButton);
    ExpectPixel("its button", {download.x + 10, download.y + download.height / 2}, BoardLook::Hex("#2F7F86"), "#2F7F86", 26);
    // The card is destroyed before the data is reset, so no refresh of it can run on data that is
    // gone.
    Engine::DestroyImmediate(setters[0]->GameObject());
    CrossPromotionManager::Reset();
    OstrelData::Reset();
    ResourceData::Reset();
}

// Two promoted apps on a fake Android device where the first is installed: its row offers the reward,
// the other the store; a tap collects or opens the store page, and an app installed while the card
// is shown turns its row within about a second.
TEST_F(FrameworkScreensShot, TheCrossPromotionCardShowsEachAppsStateAndFollowsTaps) {
    using namespace Quenor::Ostrel;
    using Engine::Java::Fake::FakeJavaRuntime;
    Engine::Java::Fake::FakeAndroid android;
    // The device has the Play Store and the first promoted app. The second app, app.lexora.lane,
    // is left out and must offer its download.
    android.device.installedPackages = {"com.android.vending", "app.lexora.hexa"};
    android.Install();
    // The platform is switched before the scene is loaded, so the card is built for Android from
    // the start.
    Engine::Application::SetPlatform("Android");
    ReflectionHelper::Reset();
    CrossPromotionManager::Reset();
    // Collected rewards are kept in the preferences, so an old entry would show the first row as
    // already collected.
    Engine::PlayerPrefs::DeleteAll();
    // Each entry has two ids. The tests meet app.lexora.hexa again as the installed package and in
    // the list of collected rewards, while the icon below is listed under com.lexora.hexa.
    OstrelData::Instance()->AllAppRelatedIds = {{"Hexa Words", "com.lexora.hexa", "app.lexora.hexa", "111"},
                                                {"Letter Lane", "com.lexora.lane", "app.lexora.lane", "222"}};
    ResourceData::Instance()->AppIconData.Icons = {{"com.lexora.hexa", "icon_ruby"}};
    int paid = 0;
    // The reward only adds to the local counter, so a payment made twice would show as 2.
    CrossPromotionManager::SetPromotionActions(std::make_shared<CrossPromotionActions>(
        CrossPromotionActions{{"+50 coins", Listener<>([&paid] { ++paid; })}}));
    // The count is taken before the card exists, so the end of the test can tell whether the
    // card's refresh was removed.
    const std::size_t timersBefore = PeriodicUpdater::Count();

    Engine::SceneManager::LoadSceneImmediate(Lexora::App::CrossPromotionSceneName);
    const auto setters = Engine::SceneManager::FindObjectsOfType<CrossPromotionUISetter>();
    ASSERT_EQ(setters.size(), 1u);
    Draw("cross_promotion");
    CrossPromotionUISetter* setter = setters[0];
    ASSERT_EQ(setter->crossPromotionFields.size(), 2u);
    CrossPromotionField* installed = setter->crossPromotionFields[0];
    CrossPromotionField* other = setter->crossPromotionFields[1];
    EXPECT_EQ(installed->titleText->GetText(), "Hexa Words");
    EXPECT_EQ(installed->rewardText->GetText(), "+50 coins");
    EXPECT_GT(Inked(installed->titleText, "#2B2B2B"), 150) << "the app's name";
    EXPECT_GT(Inked(installed->rewardText, "#B9862C"), 60) << "the reward line";
    EXPECT_GT(Inked(installed->iconImage, "#C2185B"), 200) << "the app's icon";
    // Only the first app has an entry among the icons, so the second row hides its image and shows
    // no empty picture.
    EXPECT_FALSE(other->iconImage->GameObject()->ActiveSelf()) << "no icon under its iOS id";
    // The rectangles are measured once and used again for the taps further down, so the rows have
    // to keep their places when their state changes.
    const Engine::Rect collect = OnScreen(installed->collectButton), download = OnScreen(other->downloadButton);
    ExpectPixel("collect button", {collect.x + 10, collect.y + collect.height / 2}, BoardLook::Hex("#D9A441"), "#D9A441", 26);
    ExpectPixel("download button", {download.x + 10, download.y + download.height / 2}, BoardLook::Hex("#2F7F86"), "#2F7F86", 26);
    EXPECT_FALSE(installed->downloadButtonObject->ActiveSelf());
    EXPECT_FALSE(other->collectButtonObject->ActiveSelf());

    TapAt(collect);
    EXPECT_EQ(paid, 1);
    // The package name is stored with a comma behind it, even when it is the only entry.
    EXPECT_EQ(Engine::PlayerPrefs::GetString(BaseCrossPromotionManager::COLLECTED_REWARDS_KEY), "app.lexora.hexa,");
    Draw("cross_promotion_collected");
    EXPECT_TRUE(installed->itemCollectedSign->ActiveSelf());
    EXPECT_FALSE(installed->collectButtonObject->ActiveSelf());
    EXPECT_GT(Inked(Engine::RectTransform::Of(installed->itemCollectedSign), "#5FA36A"), 100) << "the collected sign";
    // This tap hits the place where the button was. The sign now stands there, and the counter
    // must stay at 1.
    TapAt(collect);
    EXPECT_EQ(paid, 1) << "the sign takes no taps";

    TapAt(download);
    // The fatal check comes first because the next line reads element 0. It also proves that one
    // tap started one intent.
    ASSERT_EQ(android.startedIntents.size(), 1u);
    EXPECT_EQ(FakeJavaRuntime::Text(FakeJavaRuntime::Obj(android.startedIntents[0]->fields.at("data"))->fields.at("text")),
              "market://details?id=app.lexora.lane") << "the shipped store link";

    // Just after a refresh (it has taken the collected state), the other app is installed.
    for (int i = 0; i < 40 && setter->crossPromotionList[0].Status != CrossPromotionItemStatus::Collected; ++i) Step(0.05);
    // The loop before this ends with the refresh that noticed the collected reward, so the time of
    // the next one is known. It allows 40 * 0.05 = 2 seconds, which is enough for a refresh about
    // once a second.
    ASSERT_EQ(setter->crossPromotionList[0].Status, CrossPromotionItemStatus::Collected);
    android.device.installedPackages.push_back("app.lexora.lane");
    // Half a second after that refresh the next is not yet due, so the row must still offer the
    // download although the app is now installed.
    StepFor(0.5, 0.05);
    EXPECT_TRUE(other->downloadButtonObject->ActiveSelf()) << "not read again yet";
    // Together that makes 0.5 + 0.7 = 1.2 seconds, past the next refresh.
    StepFor(0.7, 0.05);
    EXPECT_TRUE(other->collectButtonObject->ActiveSelf()) << "turned to collect within about a second";
    EXPECT_FALSE(other->downloadButtonObject->ActiveSelf());

    // Both apps removed, and the second row gone on its own: the first row offers the store again, the
    // refresh leaves the missing row alone.
    Engine::DestroyImmediate(other->GameObject());
    // Only the store is left on the device. The second row has been destroyed, so from here on the
    // test reads the first one alone.
    android.device.installedPackages = {"com.android.vending"};
    StepFor(1.2, 0.05);
    // A reward already collected does not hold the row: once its package is gone, the download is
    // offered again.
    EXPECT_TRUE(installed->downloadButtonObject->ActiveSelf()) << "removed after collecting";

    Engine::DestroyImmediate(setter->GameObject());
    EXPECT_EQ(PeriodicUpdater::Count(), timersBefore) << "the refresh goes with the card";
    // Time runs past the moment of the next refresh, so a timer still tied to the destroyed card
    // would fire here, inside this test.
    StepFor(1.2);

    CrossPromotionManager::Reset();
    ReflectionHelper::Reset();
    Engine::Application::SetPlatform("");
    // The fake device is a local object, so the runtime lets go of it before it is destroyed at
    // the end of the test.
    Engine::Java::JavaRuntime::SetCurrent(nullptr);
    OstrelData::Reset();
    ResourceData::Reset();
}

}  // namespace
