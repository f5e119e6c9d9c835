// The profile panel through its scenes and the navigation bar: the statistics, the header's fade, the
// switch rows (their notices after the switch's animation, the swipe, the collapse and the container
// after them), the games-service rows and the achievements row opening the museum, the first opening
// through the name and the avatar, a stored avatar outside the list; and the stand-alone name and
// avatar popups through their scenes (the opening and closing, the name popup's continue).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "architecture/Context.h"
#include "architecture/RootContextCreator.h"
#include "architecture/view/Button.h"
#include "engine/core/GamesService.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Input.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Localization.h"
#include "framework/core/MainThreadDispatcher.h"
#include "framework/platform/haptics/Haptics.h"
#include "framework/platform/haptics/VibrationManager.h"
#include "framework/user/UserData.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/signals/GameSignals.h"
#include "game/economy/PlayerInventory.h"
#include "game/economy/tests/AnalyticsRecorder.h"
#include "game/menu/MenuControllers.h"
#include "game/menu/scenes/ProfileScenes.h"
#include "game/menu/popups/MenuPopupViews.h"
#include "game/museum/CollectionPage.h"
#include "game/museumkit/MuseumTabStateService.h"
#include "game/menu/tests/MenuTestSupport.h"
#include "game/profile/AvatarData.h"
#include "game/profile/ProfilePanel.h"
#include "game/ui/widgets/InfoBox.h"
#include "game/profile/ProfilePopups.h"
#include "game/profile/ProfileToggleItemView.h"
#include "game/ui/text/QuenorTMP.h"

namespace {

namespace K = Quenor::Kelvar;
using Engine::Input;
using Engine::PointerPhase;
using Engine::Vector2;
using Quenor::Ostrel::Localization;

// The alpha comes from the scroll position: the part above 0.85, divided by 0.15, held between 0
// and 1 and then squared. For 0.925 that is 0.075 / 0.15 = 0.5, squared 0.25. The 1.2 case stands
// for a list pulled past its top, where the alpha must stop at 1 rather than grow beyond it.
TEST(ProfileHeader, TheTitleFadesAsTheSquareOfTheLastFifteenPercent) {
    const std::pair<float, float> cases[] = {{1.0f, 1.0f}, {0.925f, 0.25f}, {0.85f, 0.0f}, {0.5f, 0.0f}, {1.2f, 1.0f}};
    for (const auto& [position, alpha] : cases) EXPECT_NEAR(ProfilePanelViewController::HeaderTitleAlpha(position), alpha, 1e-5) << position;
}

// The limit counts letters, not bytes. In the last case a two-byte letter comes before the 26 of
// the alphabet, and the result is that letter plus a to s: 20 letters in 21 bytes. A cut by bytes
// would lose the s, and could split a letter in the middle.
TEST(PlayerNameCleaning, DropsControlCharactersAndKeepsTwentyLetters) {
    // Some literals are in two pieces because a hex escape takes in each hex digit that follows
    // it: the e of "evil" or the a of the alphabet would otherwise become part of the escape.
    const std::pair<const char*, const char*> cases[] = {
        {"Ana", "Ana"},
        {"A\tn\na\x7F", "Ana"},
        {"<b>Bold</b>", "<b>Bold</b>"},   // kept: shown as plain text, never read as markup
        {"\xE2\x80\xAE" "evil", "evil"},    // a right-to-left override
        {"\x01\x02", ""},
        {"\xC3\x87" "abcdefghijklmnopqrstuvwxyz", "\xC3\x87" "abcdefghijklmnopqrs"},
    };
    for (const auto& [typed, stored] : cases) EXPECT_EQ(PlayerNames::Clean(typed), stored) << typed;
}

// With three avatars the valid indices are 0 to 2, so 3 is the first one past the end and falls
// back to 0, as -1 does. The result is what to draw; the stored index is passed in by value here
// and stays as it was.
TEST(AvatarListShown, AStoredIndexOutsideTheListShowsTheDefault) {
    AvatarList list;
    list.avatars = {{0, "avatar_0"}, {1, "avatar_1"}, {2, "avatar_2"}};
    const std::pair<int, int> cases[] = {{0, 0}, {2, 2}, {3, 0}, {-1, 0}, {40, 0}};
    for (const auto& [stored, shown] : cases) EXPECT_EQ(list.Shown(stored), shown) << stored;
}

// Fixture for the panel and the stand-alone popups. SetUp prepares the configuration and the saved
// values, a test may change them, and then Start or StartPopup loads a scene; a value that the
// opening depends on has to be set before that call.
class ProfilePanelTest : public MenuTesting::Screen<MenuTesting::MenuFixture> {
protected:
    void SetUp() override {
        Screen::SetUp();
        // A skip in the base SetUp returns from that function alone, so it has to be asked for
        // here again before the fixture's members are used.
        if (IsSkipped()) return;
        Input::Reset();
        hook = Input::InstallFrameHook();
        // Both features are switched on here. The level of 12 set below is over the profile's
        // minimum of 5 but under the 15 and 20 that some tests give other features, so those count
        // as locked unless a test raises the level.
        fake->live["meta_parameter_v2"] = R"({"isActive":true})";
        fake->live["profile_parameters"] = R"({"isActive":true,"minLevel":5})";
        PersistentDataService::SetBool("FirstMetaTutorialSeen", true);
        PersistentDataService::SetInt("CurrentLevel", 12);
        PersistentDataService::SetString("Language", "EN");
        // With the permission still open the notifications row is shown and its switch is off,
        // which is the state the tests of that row start from.
        Notifications()->permission = Quenor::Ostrel::NotificationStatus::Undetermined;   // not answered yet
        Engine::SceneManager::Register(ProfileScene::Name, 10, [](Engine::Scene&) { ProfileScene::Build(); });
        Engine::SceneManager::Register(ProfileAvatarScene::Name, 11, [](Engine::Scene&) { ProfileAvatarScene::Build(); });
        Engine::SceneManager::Register(NameEditPopupScene::Name, 12, [](Engine::Scene&) { NameEditPopupScene::Build(); });
        Engine::SceneManager::Register(AvatarEditPopupScene::Name, 13, [](Engine::Scene&) { AvatarEditPopupScene::Build(); });
        analytics = EconomyTesting::AnalyticsRecorder::Install();
    }
    // The hook is removed only if SetUp got as far as installing it. The panel is released and the
    // view pointer cleared before the base class takes the screen down, so the fixture doesn't
    // hold on to the controller past that point.
    void TearDown() override {
        if (hook) Engine::FrameLoop::Instance().RemoveHook(hook);
        EconomyTesting::AnalyticsRecorder::Remove();
        panel.reset();
        view = nullptr;
        Screen::TearDown();
    }
    // Loads a profile scene and leaves panel and view set to the opened page. It returns void
    // because the ASSERT macros leave a function without a value. The run covers the opener's
    // delay and a further 0.8 s for the opening, after which the panel has to report itself open.
    void Start(const char* scene) {
        project = Project();
        Engine::SceneManager::LoadScene(scene);
        Frame();
        Frame();
        Run(MenuSceneOpener::Delay + 0.8);
        panel = MenuTesting::InScene<ProfilePanelViewController>();
        ASSERT_TRUE(panel && panel->isOpen());
        view = dynamic_cast<ProfilePanelView*>(panel->view);
        ASSERT_NE(view, nullptr);
    }
    // One finger going down, moving in four equal steps and lifting, with a frame of 0.02 s after
    // each event, so six frames or 0.12 s in all. From y 200 to y 560 the moves land on 290, 380,
    // 470 and 560; the last one is already at the target, so the lift adds no movement.
    void Drag(Vector2 from, Vector2 to) {
        Input::QueueTouch(0, PointerPhase::Down, from);
        Frame(0.02);
        for (int i = 1; i <= 4; ++i) {
            Input::QueueTouch(0, PointerPhase::Move, from + (to - from) * (static_cast<float>(i) / 4));
            Frame(0.02);
        }
        Input::QueueTouch(0, PointerPhase::Up, to);
        Frame(0.02);
    }
    // Reads the record from the saved data on every call, so a test compares what was really
    // written and not what a view still holds in memory.
    static PlayerProfile Stored() {
        PlayerProfile profile;
        PersistentDataService::GetSerializableObject(PlayerProfile::Key, profile, PlayerProfile::Domain);
        return profile;
    }
    static bool RowShown(ProfileToggleItemView* row) { return row->_rectTransform->GameObject()->ActiveSelf(); }
    // A popup's scene up to the frame its popup has been spawned in, the stored profile changed first.
    template <class TPopup> TPopup* StartPopup(const char* scene, const std::function<void(PlayerProfile&)>& change = {}) {
        // The project is fetched before the profile is read and written, and the change is written
        // before the scene loads, so the popup is built from the changed record. Reading first and
        // changing a copy keeps the fields the test doesn't touch.
        project = Project();
        if (change) {
            PlayerProfile profile = Stored();
            change(profile);
            ProfileRecord::Write(profile);
        }
        Engine::SceneManager::LoadScene(scene);
        // Looks after every frame, for at most 400 frames of 0.02 s or 8 s, and returns at the
        // first sight of the popup. A fixed wait would let the opening animation run on, and the
        // tests measure the card's height at its start.
        for (int i = 0; i < 400; ++i) {
            Frame(0.02);
            if (auto* popup = Engine::SceneManager::FindObjectOfType<TPopup>()) return popup;
        }
        // ASSERT can't be used in a function that returns a value, so the failure is recorded here
        // and the caller checks the pointer.
        ADD_FAILURE() << scene << " opened no popup";
        return nullptr;
    }
    static float Height(ProfileEditPopup* popup) { return popup->_panelRect->SizeDelta().y; }
    static bool BackdropTakesTaps(ProfileEditPopup* popup) { return popup->_fade->button->IsInteractable(); }

    // 0 stands for no hook installed; TearDown relies on it after a skipped SetUp.
    int hook = 0;
    std::shared_ptr<ProfilePanelViewController> panel;
    // A plain pointer taken from the panel, which doesn't keep the view alive. It has to be
    // fetched again when the page has been closed and reopened.
    ProfilePanelView* view = nullptr;
    std::shared_ptr<EconomyTesting::AnalyticsRecorder> analytics;
};

// The two counters saved here come back as rows: 321 as ProfileStat4 and 3 as ProfileStat9. The
// mission center is active but asks for level 20 while the player is at 12, and the last row is
// still expected to be shown.
TEST_F(ProfilePanelTest, TheBarsProfileButtonOpensTheRecordWithItsStatisticsAndServiceRows) {
    fake->live["mission_center_parameters"] = R"({"isActive":true,"minLevel":20})";
    PersistentDataService::SetInt("TotalWordCount", 321);
    PersistentDataService::SetInt("UnlockedMuseumCount", 3);
    Start(ProfileScene::Name);
    SavePng("profile");
    ProfileInfoSectionView* info = view->InfoSectionView();
    EXPECT_EQ(info->_title->GetText(), Localization::GetText("Profile"));
    EXPECT_EQ(info->_name->GetText(), Stored().Name);
    EXPECT_FALSE(info->_firstOpenDate->GetText().empty());
    // The rows in order: their titles and values.
    const std::pair<const char*, std::string> rows[] = {
        {"ProfileStat1", "18"}, {"ProfileStat2", "23"}, {"ProfileStat3", "7"}, {"ProfileStat4", "321"}, {"ProfileStat5", "4"},
        {"ProfileStat6", "2"},  {"ProfileStat7", "0"},  {"ProfileStat8", "0"}, {"Achievements", "0"},   {"ProfileStat9", "3"}};
    // The table above has ten entries and is read with the same index as the view's rows, so a
    // StatCount above ten would need more entries here.
    for (int i = 0; i < ProfileInfoSectionView::StatCount; ++i) {
        EXPECT_EQ(info->_stats[i]->_title->GetText(), Localization::GetText(rows[i].first)) << i;
        EXPECT_EQ(info->_stats[i]->_value->GetText(), rows[i].second) << rows[i].first;
    }
    EXPECT_TRUE(info->_stats[9]->GameObject()->ActiveSelf()) << "shown while the mission center is on";
    // Not signed in: both service rows ask for a tap, in red.
    for (ProfileAccountItemView* row : {view->AchievementsButton(), view->LeaderboardButton()}) {
        EXPECT_EQ(row->_infoText->GetText(), Localization::GetText("TapToConnect"));
        EXPECT_EQ(row->_infoText->Color(), row->_disconnectedColor);
    }
    EXPECT_EQ(view->AchievementsButton()->_titleText->GetText(), Localization::GetText("Achievements"));
    EXPECT_TRUE(RowShown(view->NotificationsToggle()));
    EXPECT_TRUE(RowShown(view->RemoveAdsToggle()));
    // The ads switch is on because ads are still being shown, while the notifications switch is
    // off because the permission hasn't been granted.
    EXPECT_TRUE(view->RemoveAdsToggle()->IsOn());
    EXPECT_FALSE(view->NotificationsToggle()->IsOn());

    const Color32 teal(47, 127, 134, 255), paper(246, 241, 231, 255);
    Expect("the header band", 20, 560, teal);
    ExpectInk("the avatar", 150, 470, 75, 75, teal);
    ExpectInk("the name", 100, 420, 175, 30, teal);
    ExpectInk("the switch rows", 30, 250, 200, 60, paper);

    // Scrolled down the title fades out.
    EXPECT_NEAR(info->_titleCanvasGroup->Alpha(), 1.0f, 1e-4);
    // Screen y grows upwards, so the finger moving up pulls the content up and shows what lies
    // further down. The normalized position is 1 at the top and falls with the scroll; below 0.85
    // the title's alpha has reached 0.
    Drag({187, 200}, {187, 560});
    Run(0.3);
    EXPECT_LT(view->ScrollRect()->VerticalNormalizedPosition(), 0.85f);
    EXPECT_NEAR(info->_titleCanvasGroup->Alpha(), 0.0f, 1e-4);
    // The home button closes the page.
    MenuTesting::InScene<NavigationBarViewController>()->OnHomeButtonClicked();
    Run(0.5);
    EXPECT_FALSE(panel->isOpen());
}

// The games-service rows without a service that draws its own screens: not signed in with no games app
// to sign in with, or signed in to the desktop's service, whose screens draw nothing (the running
// desktop game, as "level_up_parameter" ships).
class ProfileServiceRowsTest : public ProfilePanelTest, public ::testing::WithParamInterface<bool> {
protected:
    // The parameter says whether the player is signed in. Both variants keep the achievements
    // behind level 15, above the fixture's 12; the signed-in one also turns on the parameter for
    // the service and starts the dispatcher, which has to exist before the service answers.
    void SetUp() override {
        ProfilePanelTest::SetUp();
        if (IsSkipped()) return;
        fake->live["achievements_parameters"] = R"({"isActive":true,"minLevel":15})";   // as shipped
        if (!GetParam()) return;
        fake->live["level_up_parameter"] = R"({"isActive":true})";
        Quenor::Ostrel::MainThreadDispatcher::Init();   // the service answers through it, as in the game
    }
    // The drag is longer than the one in the statistics test, and the 0.6 s let the scrolling come
    // to rest so that the row centres used for the taps hold still. The text check proves that the
    // sign-in state of this variant has reached the row.
    void OpenAtTheServiceRows() {
        Start(ProfileScene::Name);
        Drag({187, 200}, {187, 600});   // down to the service rows
        Run(0.6);
        EXPECT_EQ(view->AchievementsButton()->_infoText->GetText(), Localization::GetText(GetParam() ? "Connected" : "TapToConnect"));
    }
};

// Bool() gives false and true, and the function turns them into readable test names. Such names
// have to be unique and may hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Desktop, ProfileServiceRowsTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "SignedInToTheDesktopsService" : "NotSignedIn"; });

// The rows say why they show nothing: the leaderboards row always, the achievements row while the
// game's own achievements are locked.
TEST_P(ProfileServiceRowsTest, TheRowsSayWhyTheyShowNothing) {
    OpenAtTheServiceRows();
    const std::pair<ProfileAccountItemView*, std::string> rows[] = {
        {view->AchievementsButton(), "Unlocks at level 15"},
        {view->LeaderboardButton(), Localization::GetText("NoGamesService")},
    };
    // Each row is tapped with no notice showing, since the previous round ends by waiting until
    // its notice has gone.
    for (const auto& [row, text] : rows) {
        SCOPED_TRACE(row->_titleText->GetText());
        TapAt(Centre(row->GameObject()));
        Run(0.8);
        InfoBoxLarge* box = panel->ShownNotice();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->textHolder->GetText(), text);
        // Corner 0 is the lower left and corner 2 the upper right. The notice has to lie within
        // the screen's width, and its lower edge has to be at or above the row's upper edge so
        // that it doesn't cover the row.
        const auto corners = Engine::RectTransform::Of(box->GameObject())->GetWorldCorners();
        EXPECT_GE(corners[0].x, 0.0f);
        EXPECT_LE(corners[2].x, static_cast<float>(Engine::Application::ScreenWidth()));
        const auto rowCorners = Engine::RectTransform::Of(row->GameObject())->GetWorldCorners();
        EXPECT_GE(corners[0].y, rowCorners[2].y) << "the notice is above its row";
        if (row == view->LeaderboardButton()) SavePng("profile-no-games-service");
        // Together with the 0.8 s before, this is 5.3 s after the tap: the notice has to close by
        // itself in that time, and the panel stays open behind it.
        Run(4.5);
        EXPECT_EQ(panel->ShownNotice(), nullptr);
        EXPECT_TRUE(panel->isOpen());
    }
    // A tap on the second row while the first one's notice shows answers at once.
    TapAt(Centre(view->AchievementsButton()->GameObject()));
    Run(0.5);
    // The first notice is 0.5 s old here and would stay for seconds more, so the new text can't
    // come from the first one having run out.
    TapAt(Centre(view->LeaderboardButton()->GameObject()));
    Run(0.8);
    ASSERT_NE(panel->ShownNotice(), nullptr);
    EXPECT_EQ(panel->ShownNotice()->textHolder->GetText(), Localization::GetText("NoGamesService"));
    Run(0.5);
    // A notice that has closed may still exist as an object, so the open ones are counted and not
    // the objects found; each IsOpen adds 0 or 1.
    int open = 0;
    for (InfoBoxLarge* box : Engine::SceneManager::FindObjectsOfType<InfoBoxLarge>()) open += box->IsOpen();
    EXPECT_EQ(open, 1) << "the first notice gave way";
    auto museum = MenuTesting::InScene<CollectionPageViewController>();
    EXPECT_TRUE(museum && !museum->isOpen()) << "the museum stayed shut";
    // Holds for both variants: even when signed in, the rows don't ask the desktop's service for a
    // screen, because nothing would appear.
    EXPECT_TRUE(Engine::GamesServices::DesktopGamesService::ShownScreens().empty()) << "no screen asked of the service";
}

// Once the achievements are open, the achievements row shows the museum's achievements tab, not the
// tab the museum showed last.
TEST_P(ProfileServiceRowsTest, TheAchievementsRowOpensTheMuseumsAchievementsTab) {
    // Level 20 passes the minimum of 15 and replaces the fixture's 12. It is saved before the
    // scene is opened.
    PersistentDataService::SetInt("CurrentLevel", 20);
    OpenAtTheServiceRows();
    // The statues tab is put in as the last one shown, so a museum that merely restored its tab
    // would open there and fail the check below.
    K::SceneContextCreator::sceneContext()->Resolve<MuseumTabStateService>()->LastSelectedTabId = CollectionPageViewController::PANEL_TAB_ID_STATUES;
    TapAt(Centre(view->AchievementsButton()->GameObject()));
    Run(1.0);
    EXPECT_EQ(panel->ShownNotice(), nullptr);
    EXPECT_FALSE(panel->isOpen()) << "the profile gives way to the museum";
    auto museum = MenuTesting::InScene<CollectionPageViewController>();
    ASSERT_NE(museum, nullptr);
    ASSERT_TRUE(museum->isOpen());
    EXPECT_EQ(museum->CurrentTabId(), CollectionPageViewController::PANEL_TAB_ID_ACHIEVEMENTS);
    SavePng(GetParam() ? "profile-achievements-row-museum-signed-in" : "profile-achievements-row-museum");
}

// Follows the switch through four cases, each starting where the one before ended: on, on again
// after two taps, off, still off, on. Changing their order would change what each one should
// report.
TEST_F(ProfilePanelTest, TheSwitchReportsOnlyItsLatestStateOnceItsAnimationHasEnded) {
    Start(ProfileScene::Name);
    ProfileToggleItemView* row = view->RemoveAdsToggle();
    std::vector<bool> reports;
    // The row is initialized again as on, with a callback that records each report, so the list
    // shows both how many reports came and their values.
    row->Initialize("Ads", true, [&](bool on) { reports.push_back(on); });
    const Vector2 at = Centre(row->GameObject());
    struct Case {
        const char* name;
        std::function<void()> act;
        std::vector<bool> expected;
    };
    // The swipes are twice the row's width and start at its centre, so the finger ends outside the
    // row. The switch has to follow the swipe even when the finger is lifted beyond its edge.
    const float width = Engine::RectTransform::Of(row->GameObject())->Size().x;
    const Case cases[] = {
        {"two taps within one animation", [&] { TapAt(at); Run(0.08); TapAt(at); }, {true}},
        {"a swipe off to the left", [&] { Drag(at, at - Vector2(width * 2, 0)); }, {false}},
        {"a swipe to the side it is on", [&] { Drag(at, at - Vector2(width * 2, 0)); }, {}},
        {"a swipe off to the right", [&] { Drag(at, at + Vector2(width * 2, 0)); }, {true}},
    };
    for (const Case& c : cases) {
        reports.clear();
        c.act();
        // Looked at right after the gesture, before time is run on: a report at this point would
        // have come before the switch finished moving. The 0.4 s that follow are enough for the
        // animation to end and the one expected report to arrive.
        EXPECT_TRUE(reports.empty()) << c.name << ": nothing while the switch still moves";
        Run(0.4);
        EXPECT_EQ(reports, c.expected) << c.name;
    }
    EXPECT_TRUE(row->IsOn());
}

// The row's position and height are noted before Hide, because the collapse changes both and they
// have to be back once the row is gone. Without that, a row shown again would sit 600 to the left
// with no height.
TEST_F(ProfilePanelTest, ARowCollapsesBySlideFadeAndHeightAndComesBackWhole) {
    Start(ProfileScene::Name);
    ProfileToggleItemView* row = view->NotificationsToggle();
    const Vector2 at = row->_content->AnchoredPosition();
    const float height = row->_layoutElement->PreferredHeight();
    row->Hide();
    struct Step {
        double after;
        float x, alpha, height;
    };
    // The slide (the library's default ease) and the fade over 0.3 s, then the height over 0.3 s.
    const Step steps[] = {{0.3, at.x - 600, 0, height}, {0.3 + 0.3 - 0.02, at.x - 600, 0, -1}};
    // The steps give times from the start of the collapse, so each run covers just the difference:
    // 0.3 s, then 0.28 s up to 0.58 s. That is shortly before the end at 0.6 s, when the row is
    // nearly flat but has to be active still.
    double now = 0;
    for (const Step& s : steps) {
        Run(s.after - now);
        now = s.after;
        EXPECT_NEAR(row->_content->AnchoredPosition().x, s.x, 1) << "at " << s.after;
        EXPECT_NEAR(row->_canvasGroup->Alpha(), s.alpha, 0.01) << "at " << s.after;
        // A height of -1 marks a step where the exact value isn't compared; there it is enough
        // that less than a tenth of the full height is left.
        if (s.height >= 0) EXPECT_NEAR(row->_layoutElement->PreferredHeight(), s.height, 0.5) << "at " << s.after;
        else EXPECT_LT(row->_layoutElement->PreferredHeight(), height * 0.1f) << "at " << s.after;
        EXPECT_TRUE(RowShown(row)) << "at " << s.after;
    }
    // This brings the clock to 0.64 s, just past the end at 0.6 s, where the row is switched off
    // and its values are put back.
    Run(0.06);
    EXPECT_FALSE(RowShown(row));
    EXPECT_NEAR(row->_content->AnchoredPosition().x, at.x, 1e-3);
    EXPECT_FLOAT_EQ(row->_canvasGroup->Alpha(), 1);
    EXPECT_FLOAT_EQ(row->_layoutElement->PreferredHeight(), height);
}

// The two rows leave in different ways, one by a granted permission and one by a purchase, and the
// container around them may go only after the second.
TEST_F(ProfilePanelTest, GrantedNotificationsCollapseTheirRowAndTheContainerGoesOnlyWithBothRows) {
    Start(ProfileScene::Name);
    // The permission asked for from the row and granted: its row collapses, the ads row stays.
    TapAt(Centre(view->NotificationsToggle()->GameObject()));
    // The switch reports after its animation, so the request is counted after 0.4 s and not right
    // after the tap. The 0.7 s that follow cover the row's collapse of 0.6 s.
    Run(0.4);
    EXPECT_EQ(Notifications()->requests, 1);
    Run(0.7);
    EXPECT_FALSE(RowShown(view->NotificationsToggle()));
    EXPECT_TRUE(view->TogglesContainer()->GameObject()->ActiveSelf()) << "the ads row is still there";
    // A no-ads purchase takes the other row; the container goes 0.6 s later.
    Quenor::Ostrel::UserData::SetNoAds();
    // The no-ads state is set before the signal goes out, so whoever handles the signal and looks
    // at the state finds the purchase already made.
    project->SendEvent(std::make_shared<OpenPurchaseSuccessfulPopupSignal>(), nullptr);
    Run(0.5);
    EXPECT_TRUE(view->TogglesContainer()->GameObject()->ActiveSelf()) << "not before 0.6 s";
    // 0.5 s and 0.2 s make 0.7 s after the signal, one look on each side of the 0.6 s mark.
    Run(0.2);
    EXPECT_FALSE(view->TogglesContainer()->GameObject()->ActiveSelf());
    // The state is set through UserData and not through the panel, so it is taken back here for
    // the tests that run later.
    Quenor::Ostrel::UserData::RevokeNoAds();
}

TEST_F(ProfilePanelTest, TurningTheAdsSwitchOffOpensTheOfferAndClosingItUnboughtTurnsItBackOn) {
    Start(ProfileScene::Name);
    int offers = 0;
    // The counter follows the event the switch sends, so the test can tell one offer from two: the
    // second check shows that the switch going back on by itself doesn't send it again.
    Bootstrap()->FollowEvent<RemoveAdsButtonClicked>(K::Callback<RemoveAdsButtonClicked&>([&](RemoveAdsButtonClicked&) { ++offers; }), nullptr);
    ProfileToggleItemView* row = view->RemoveAdsToggle();
    TapAt(Centre(row->GameObject()));
    Run(0.4);
    EXPECT_EQ(offers, 1);
    EXPECT_FALSE(row->IsOn());
    // The offer closed from its own close button, nothing bought.
    auto* offer = Engine::SceneManager::FindObjectOfType<RemoveAdsPopupView>();
    ASSERT_NE(offer, nullptr);
    // Gives the offer time to open before its close button is tapped.
    Run(0.6);
    Tap(offer->CloseButton());
    Run(0.8);
    EXPECT_TRUE(row->IsOn());
    EXPECT_EQ(offers, 1) << "turning it on offers nothing";
}

// Walks through one long story in which each part needs the one before: the avatar chooser, the
// name editor, an empty name, closing and reopening the page, and a fresh start on the same saved
// data.
TEST_F(ProfilePanelTest, TheFirstOpeningLeadsThroughTheNameAndTheAvatarAndTheRecordKeepsBoth) {
    Start(ProfileAvatarScene::Name);
    // The scene kept the generated name: the chooser is open.
    ProfileAvatarSelectionSectionView* avatars = view->AvatarSectionView();
    Run(0.6);
    SavePng("profile-avatar");
    EXPECT_FLOAT_EQ(avatars->_canvasGroup->Alpha(), 1);
    EXPECT_FLOAT_EQ(view->InfoSectionView()->_canvasGroup->Alpha(), 0);
    EXPECT_NEAR(view->TopBgHolder()->SizeDelta().y, view->EditModeBgHeight(), 0.5);
    EXPECT_NEAR(view->EditFadeGroup()->Alpha(), view->EditFadeMinAlpha(), 0.01);
    // Both marks are set as soon as the chooser is open, before an avatar has been picked. They
    // decide where a later save of the name leads.
    EXPECT_TRUE(Stored().isEditedUsername);
    EXPECT_TRUE(Stored().isEditedAvatar);
    EXPECT_TRUE(analytics->Named("profile_name_changed").empty()) << "the name was kept";
    const Color32 teal(47, 127, 134, 255);
    ExpectInk("the avatar grid", 40, 330, 295, 150, teal);

    // An avatar tapped and saved; back on the info section.
    PersistentDataService::SetBool("Vibration", false);
    TapAt(Centre(avatars->_items[3]->Button->GameObject()));
    // The tap changes the selection and its mark in the view; the saved record follows with the
    // save button, checked further down.
    EXPECT_EQ(avatars->SelectedAvatarIndex, 3);
    EXPECT_TRUE(avatars->_items[3]->Selected->ActiveSelf());
    EXPECT_FALSE(avatars->_items[0]->Selected->ActiveSelf());
    int refreshed = 0;
    Bootstrap()->FollowEvent<RefreshProfileHolderSignal>(K::Callback<RefreshProfileHolderSignal&>([&](RefreshProfileHolderSignal&) { ++refreshed; }),
                                                        nullptr);
    Tap(avatars->SaveButton);
    Run(0.6);
    EXPECT_EQ(Stored().AvatarIndex, 3);
    EXPECT_EQ(refreshed, 1);
    // The count is asserted before the first entry is read, since reading entry 0 of an empty list
    // would be undefined.
    ASSERT_EQ(analytics->Named("profile_avatar_changed").size(), 1u);
    EXPECT_EQ(analytics->Named("profile_avatar_changed")[0].params, (std::vector<std::string>{"avatar:3"}));
    EXPECT_FLOAT_EQ(view->InfoSectionView()->_canvasGroup->Alpha(), 1);
    EXPECT_NEAR(view->EditFadeGroup()->Alpha(), 1, 0.01);

    // The name editor from the edit button: a typed name with markup and a control character.
    Tap(view->InfoSectionView()->_editButton);
    Run(0.6);
    Engine::InputField* input = view->EditSectionView()->InputField;
    // The queued text goes to the field that has the focus, so without this the letters would be
    // lost and the save below would look like an empty name.
    ASSERT_TRUE(input->IsFocused());
    EXPECT_EQ(input->placeholder->GetText(), Stored().Name);
    Input::QueueText("<b>Mo</b>\x07");
    // The queued letters need a frame to reach the field before the save button is tapped.
    Frame(0.02);
    Tap(view->EditSectionView()->SaveButton);
    Run(0.6);
    EXPECT_EQ(Stored().Name, "<b>Mo</b>");
    EXPECT_EQ(analytics->Named("profile_name_changed").size(), 1u);
    EXPECT_FLOAT_EQ(view->InfoSectionView()->_canvasGroup->Alpha(), 1) << "the avatar was edited before: back to the info";
    EXPECT_EQ(view->InfoSectionView()->_name->GetText(), "<b>Mo</b>");
    EXPECT_FALSE(view->InfoSectionView()->_name->RichText()) << "shown as typed";

    // An empty name changes nothing.
    Tap(view->InfoSectionView()->_editButton);
    Run(0.6);
    // The field shows the stored name as its placeholder, which isn't typed text. Saving therefore
    // works on an empty name, and the record has to keep the old one.
    Tap(view->EditSectionView()->SaveButton);
    Run(0.6);
    EXPECT_EQ(Stored().Name, "<b>Mo</b>");

    // The next opening shows the record as it was left.
    MenuTesting::InScene<NavigationBarViewController>()->OnHomeButtonClicked();
    Run(0.5);
    MenuTesting::InScene<NavigationBarViewController>()->OnProfileButtonClicked();
    Run(0.5);
    // The view is taken from the panel again, since the pointer from before the page closed need
    // not be the one now shown.
    view = dynamic_cast<ProfilePanelView*>(panel->view);
    ASSERT_NE(view, nullptr);
    EXPECT_FLOAT_EQ(view->InfoSectionView()->_canvasGroup->Alpha(), 1);
    EXPECT_EQ(view->InfoSectionView()->_name->GetText(), "<b>Mo</b>");
    EXPECT_EQ(view->InfoSectionView()->_profilePicture->GetSprite(), AvatarList::Load()->SpriteAt(3));

    // Another run of the same install reads the record back.
    panel.reset();
    // Panel and view are let go before the contexts are reset, so that nothing of the first run is
    // carried into the second. The contexts and the configuration service are set up anew while
    // the saved data stays, as after a restart of the game.
    view = nullptr;
    Quenor::Kelvar::RootContextCreator::Reset();
    RCService::Reset();
    GameContextTemplates::Register();
    Start(ProfileScene::Name);
    EXPECT_EQ(view->InfoSectionView()->_name->GetText(), "<b>Mo</b>");
    EXPECT_EQ(view->InfoSectionView()->_profilePicture->GetSprite(), AvatarList::Load()->SpriteAt(3));
}

TEST_F(ProfilePanelTest, AnAvatarTapPlaysTheSelectionHapticOnlyWithVibrationOn) {
    auto haptics = std::make_shared<Quenor::Vibrations::RecordingHaptics>();
    Quenor::Vibrations::HapticsLibrary::Set(haptics);
    // The Android backend is put on top of a library that only records, so the path from the tap
    // to the preset runs for real and its end can be read. Both are in place before the scene
    // opens.
    Quenor::Vibrations::VibrationManager::SetBackend(std::make_shared<Quenor::Vibrations::VibrationManagerAndroid>());
    Start(ProfileAvatarScene::Name);
    Run(0.6);
    ProfileAvatarSelectionSectionView* avatars = view->AvatarSectionView();
    const std::pair<bool, bool> cases[] = {{true, true}, {false, false}};
    // Each case taps a different avatar, 1 and then 2, so the selection changes both times.
    // Checking the index shows that the tap arrived, and with vibration off the missing haptic
    // can't be explained by a tap that missed.
    int item = 1;
    for (const auto& [vibration, plays] : cases) {
        PersistentDataService::SetBool("Vibration", vibration);
        haptics->presets.clear();
        TapAt(Centre(avatars->_items[item]->Button->GameObject()));
        Run(0.2);
        EXPECT_EQ(avatars->SelectedAvatarIndex, item);
        // The list is searched for this one preset rather than compared whole, so other haptics
        // played during the tap don't matter.
        const bool played = std::find(haptics->presets.begin(), haptics->presets.end(), Quenor::Vibrations::HapticPreset::LightSelection) !=
                            haptics->presets.end();
        EXPECT_EQ(played, plays) << "Vibration " << vibration;
        ++item;
    }
    // Backend and library are set for the whole process and would outlive this test, so both are
    // cleared.
    Quenor::Vibrations::VibrationManager::SetBackend(nullptr);
    Quenor::Vibrations::HapticsLibrary::Set(nullptr);
}

// ---- the stand-alone popups, and a stored avatar outside the list ----

TEST_F(ProfilePanelTest, TheNamePopupOpensGrowingAndStoresOnlyANameWithLetters) {
    auto* popup = StartPopup<NameEditPopup>(NameEditPopupScene::Name);
    ASSERT_NE(popup, nullptr);
    // A copy of the whole record, to show later that saving a name changes the name and leaves the
    // ID and the first date alone.
    const PlayerProfile before = Stored();
    Engine::RectTransform* title = Engine::RectTransform::Of(popup->_title->GameObject());

    // Just opened (a frame may have passed): the card low, the parts small, no taps on the backdrop.
    const float opening = Height(popup);
    EXPECT_LT(title->LocalScale().x, 0.8f);
    // The backdrop is at its full alpha from the start and isn't faded in; just its taps are held
    // back until the opening is over.
    EXPECT_NEAR(popup->_fade->canvasGroup->Alpha(), ProfileEditPopup::BackdropAlpha, 1e-4);
    EXPECT_FALSE(BackdropTakesTaps(popup));
    Run(0.5);
    const float rest = Height(popup);
    EXPECT_FALSE(popup->Animating());
    EXPECT_LT(opening, 0.75f * rest);
    EXPECT_NEAR(title->LocalScale().x, 1, 1e-4);
    EXPECT_TRUE(BackdropTakesTaps(popup));
    EXPECT_EQ(popup->_title->GetText(), Localization::GetText("EditName"));
    EXPECT_EQ(popup->_continueButton->buttonText->GetText(), Localization::GetText("Continue"));
    EXPECT_EQ(popup->_inputField->placeholder->GetText(), before.Name);
    SavePng("name-edit-popup");
    const Color32 ivory(246, 241, 231, 255), teal(47, 127, 134, 255), card(255, 253, 248, 255);
    Expect("the card", 60, 305, ivory);
    Expect("the title band", 50, 434, teal);
    ExpectInk("the title", 110, 422, 150, 24, teal);
    ExpectInk("the stored name as the placeholder", 80, 335, 215, 26, card);
    ExpectInk("the continue button", 110, 248, 150, 36, ivory);
    // Adds up the three colour channels of a point beside the card. The ivory of the card would
    // give 246 + 241 + 231 = 718, so a sum under 300 means a clearly darkened picture.
    const Color32 dimmed = Pixel(20, 620);
    EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, 300) << "the menu dimmed behind the backdrop";

    // Nothing typed, or nothing but control characters: the popup stays, the name too.
    TapAt(Centre(popup->_inputField->GameObject()));
    ASSERT_TRUE(popup->_inputField->IsFocused());
    // The second text isn't empty as typed but becomes empty once cleaned, so the check for an
    // empty name has to come after the cleaning.
    for (const char* typed : {"", "\x01\x7F\t"}) {
        popup->_inputField->SetText(typed);
        Tap(popup->_continueButton);
        // Longer than a close takes, which is over 0.54 s after the tap further down. A popup that
        // had begun to close would be inactive by now.
        Run(0.6);
        EXPECT_TRUE(popup->GameObject()->ActiveSelf()) << "typed " << testing::PrintToString(typed);
        EXPECT_EQ(Stored().Name, before.Name);
    }
    EXPECT_TRUE(EngineLogHas("Name cannot be empty."));

    // A name with markup and a control character: stored without the control character, whole
    // record kept; the popup closes with its animation.
    popup->_inputField->SetText("");
    Input::QueueText("<i>Zo\xC3\xAB</i>\x07");
    Frame(0.02);
    Tap(popup->_continueButton);
    // Read before the closing animation is run, so the name has to be stored at the tap and not at
    // the end of the close.
    EXPECT_EQ(Stored().Name, "<i>Zo\xC3\xAB</i>");
    EXPECT_EQ(Stored().ID, before.ID);
    EXPECT_EQ(Stored().FirstOpenDate, before.FirstOpenDate);
    // At 0.44 s the parts are gone and the card is down to 30 % of its height, fading.
    Run(0.44);
    EXPECT_TRUE(popup->GameObject()->ActiveSelf()) << "still closing";
    EXPECT_NEAR(title->LocalScale().x, 0, 1e-4);
    EXPECT_NEAR(Height(popup), ProfileEditPopup::CloseHeightFactor * rest, 0.01f * rest);
    EXPECT_NEAR(popup->_fade->canvasGroup->Alpha(), ProfileEditPopup::BackdropAlpha, 1e-4) << "the backdrop stays while it closes";
    // 0.54 s after the first run began, the popup is switched off and its height and scales are
    // back at rest, so a next opening measures from the full card and not from the shrunken one.
    Run(0.1);
    EXPECT_FALSE(popup->GameObject()->ActiveSelf());
    EXPECT_NEAR(Height(popup), rest, 0.01) << "back at rest for the next opening";
    EXPECT_NEAR(title->LocalScale().x, 1, 1e-4);
}

TEST_F(ProfilePanelTest, TheNamePopupsCloseButtonStoresNothing) {
    auto* popup = StartPopup<NameEditPopup>(NameEditPopupScene::Name);
    ASSERT_NE(popup, nullptr);
    const std::string name = Stored().Name;
    Run(0.5);
    // A name that could be stored as it is, so if it doesn't reach the record the reason is the
    // close button and not the cleaning.
    popup->_inputField->SetText("Unsaved");
    TapAt(Centre(popup->_closeButton->GameObject()));
    Run(0.6);
    EXPECT_FALSE(popup->GameObject()->ActiveSelf());
    EXPECT_EQ(Stored().Name, name);
}

TEST_F(ProfilePanelTest, TheAvatarPopupShowsTheAvatarsUnmarkedAndFadesItsBackdropAsItCloses) {
    // The name is stored with markup before the scene loads, to see that the label shows the tags
    // as letters.
    auto* popup = StartPopup<AvatarEditPopup>(AvatarEditPopupScene::Name, [](PlayerProfile& p) { p.Name = "<b>Ana</b>"; });
    ASSERT_NE(popup, nullptr);
    const float opening = Height(popup);
    Run(0.5);
    const float rest = Height(popup);
    EXPECT_LT(opening, 0.75f * rest);
    // -1 stands for no avatar chosen: the popup opens without a mark, even on the avatar the
    // record holds.
    EXPECT_EQ(popup->SelectedAvatarIndex, -1);
    const auto avatars = AvatarList::Load();
    // Asserted because the loop below uses one index for both the popup's items and the list.
    ASSERT_EQ(popup->_items.size(), static_cast<std::size_t>(avatars->Count()));
    for (std::size_t i = 0; i < popup->_items.size(); ++i) {
        EXPECT_EQ(popup->_items[i]->IconImage->GetSprite(), avatars->SpriteAt(static_cast<int>(i))) << i;
        EXPECT_FALSE(popup->_items[i]->Selected->ActiveSelf()) << i;
    }
    EXPECT_EQ(popup->_nameText->GetText(), "<b>Ana</b>");
    EXPECT_FALSE(popup->_nameText->RichText()) << "the player's text is shown as typed";
    SavePng("avatar-edit-popup");
    const Color32 ivory(246, 241, 231, 255), teal(47, 127, 134, 255);
    Expect("the title band", 50, 509, teal);
    ExpectInk("the avatars", 60, 275, 255, 140, ivory);
    ExpectInk("the name", 90, 442, 150, 24, ivory);
    ExpectInk("the continue button", 110, 168, 150, 40, ivory);

    TapAt(Centre(popup->_closeButton->GameObject()));
    // 0.04 s into the fade that starts at 0.3 s, the alpha has to be lower by more than 0.05. The
    // name popup differs here: its backdrop is still at full alpha 0.44 s into the close.
    Run(0.34);
    EXPECT_LT(popup->_fade->canvasGroup->Alpha(), ProfileEditPopup::BackdropAlpha - 0.05f) << "the backdrop fades from 0.3 s";
    Run(0.3);
    EXPECT_FALSE(popup->GameObject()->ActiveSelf());
    EXPECT_NEAR(popup->_fade->canvasGroup->Alpha(), ProfileEditPopup::BackdropAlpha, 1e-4) << "restored once closed";
    EXPECT_NEAR(Height(popup), rest, 0.01);
}

// A profile from a build with more avatars: the panel shows the default and leaves the index alone,
// also when the name editor writes the record.
TEST_F(ProfilePanelTest, AStoredAvatarOutsideTheListShowsTheDefaultAndStaysStored) {
    // The project is fetched here already because the record is read and written before Start,
    // which fetches it again.
    project = Project();
    PlayerProfile profile = Stored();
    profile.AvatarIndex = 40;
    ProfileRecord::Write(profile);
    Start(ProfileScene::Name);
    ProfileInfoSectionView* info = view->InfoSectionView();
    EXPECT_EQ(info->_profilePicture->GetSprite(), AvatarList::Load()->SpriteAt(0));
    EXPECT_TRUE(info->_profilePicture->GameObject()->ActiveSelf());
    Tap(info->_editButton);
    Run(0.6);
    EXPECT_TRUE(info->_editModeDefaultImage->GameObject()->ActiveSelf()) << "shown as the default avatar while editing";
    // Nothing was typed, so this save carries no new name; what matters is that going through the
    // editor doesn't replace the stored 40 with the 0 that is shown.
    Tap(view->EditSectionView()->SaveButton);
    Run(0.6);
    EXPECT_EQ(Stored().AvatarIndex, 40);
}

}  // namespace
