// The statue screens through their scenes: the claim popup the daily puzzle panel opens for a won
// month, the statue room's gallery (swipes, snaps, seen marks, the reveal, the zoom, its textures),
// and the museum's month cells with their looks and the locked months' tooltip.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Localization.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/signals/GameSignals.h"
#include "game/daily/DailyPuzzleService.h"
#include "game/economy/tests/AnalyticsRecorder.h"
#include "game/economy/SalesBadge.h"
#include "game/museum/CollectionPage.h"
#include "game/menu/scenes/MuseumScenes.h"
#include "game/museum/MuseumStatueList.h"
#include "game/museum/StatuePopups.h"
#include "game/museum/StatueRoomPopup.h"
#include "game/menu/scenes/StatueScenes.h"
#include "game/menu/tests/MenuTestSupport.h"
#include "game/meta/CollectibleImages.h"
#include "game/meta/NewPaintingHelper.h"
#include "game/economy/SalesBadge.h"
#include "game/museumkit/MuseumWidgets.h"
#include "game/museumkit/StatueView.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/Fade.h"
#include "game/ui/widgets/InfoBox.h"

namespace {

namespace K = Quenor::Kelvar;
using Engine::DateTime;
using Engine::Input;
using Engine::PointerPhase;
using Engine::Vector2;

// The range from October 2025 to December 2030 covers each date the tests set, and the minimum
// level of 12 lies below the fixture's 14. A test with a date outside it would need its own
// configuration.
constexpr const char* DailyConfig =
    R"({"isActive":true,"minLevel":12,"beginningMonth":10,"beginningYear":2025,"endingMonth":12,"endingYear":2030,"rewards":[]})";

// Prepares a player past the introductions, registers the three statue scenes and pins the wall
// clock. A test may move the date with At(), then calls Load() and works with the controller it
// finds in the scene.
class StatueScreens : public MenuTesting::Screen<MenuTesting::MenuFixture> {
protected:
    void SetUp() override {
        Screen::SetUp();
        // A skip raised in the base class only returns from the base SetUp, so it has to be
        // checked here to keep the rest from running.
        if (IsSkipped()) return;
        Input::Reset();
        hook = Input::InstallFrameHook();
        // Makes March 2026 the current month, which the claim test relies on for the month and
        // year it expects. Tests that need another day call At() again before loading.
        At(DateTime(2026, 3, 31, 12, 0, 0, 0, Engine::DateTimeKind::Local));
        fake->live["daily_puzzle_config_parameters_v2"] = DailyConfig;
        fake->live["meta_parameter_v2"] = R"({"isActive":true})";
        PersistentDataService::SetString("Language", "EN");
        PersistentDataService::SetInt("CurrentLevel", 14);
        PersistentDataService::SetBool("DailyPuzzleInfoSeen", true);
        PersistentDataService::SetBool("FirstMetaTutorialSeen", true);
        PersistentDataService::SetBool("HeritageInfoSeen", true);
        Engine::SceneManager::Register(StatueRoomScene::Name, 10, [](Engine::Scene&) { StatueRoomScene::Build(); });
        Engine::SceneManager::Register(StatueClaimScene::Name, 11, [](Engine::Scene&) { StatueClaimScene::Build(); });
        Engine::SceneManager::Register(MuseumBustsScene::Name, 12, [](Engine::Scene&) { MuseumBustsScene::Build(); });
        analytics = EconomyTesting::AnalyticsRecorder::Install();
    }
    void TearDown() override {
        EconomyTesting::AnalyticsRecorder::Remove();
        // TearDown also runs after a skipped SetUp, where hook is still 0 and there is nothing to
        // remove.
        if (hook) Engine::FrameLoop::Instance().RemoveHook(hook);
        // The wall clock is static state, so a pinned date would otherwise carry over into the
        // tests that run next.
        Engine::WallClock::Reset();
        Screen::TearDown();
    }
    static void At(DateTime when) { Engine::WallClock::Set(when); }
    // Loads a scene and waits until its popup has opened: two frames to build it, then the
    // opener's delay and 0.6 s for the opening. The configuration, date and saved values must be
    // in place before the call, since the screens read them while opening.
    void Load(const char* scene) {
        project = Project();
        Engine::SceneManager::LoadScene(scene);
        Frame();
        Frame();
        Run(MenuSceneOpener::Delay + 0.6);
    }
    // Appends the given line to trace each time the signal arrives, so trace also keeps the order
    // between signals. Subscribe before Load() to catch those sent while a scene opens. The line
    // is captured by copy because the callback outlives this call.
    template <class T> void Record(const std::string& line) {
        Bootstrap()->FollowEvent<T>(K::Callback<T&>([this, line](T&) { trace.push_back(line); }), nullptr);
    }
    std::shared_ptr<DailyPuzzleService> Daily() { return Project()->Resolve<DailyPuzzleService>(nullptr, K::ServiceType::DEFAULT_ID, false); }
    // A finger drawn sideways: past the drag threshold first, then dx pixels further from where the drag
    // began, then lifted.
    void Swipe(Vector2 from, float dx) {
        // The drag begins 12 pixels away in the direction of dx, and dx is measured from there.
        // From x = 40 with dx = -30 the finger goes to 28, then 18, 8 and -2, and is lifted at -2:
        // 42 pixels of travel, of which 30 count as the drag.
        const float start = from.x + (dx < 0 ? -12.0f : 12.0f);
        Input::QueueTouch(0, PointerPhase::Down, from);
        Frame(0.02);
        Input::QueueTouch(0, PointerPhase::Move, {start, from.y});
        Frame(0.02);
        for (int step = 1; step <= 3; ++step) {
            Input::QueueTouch(0, PointerPhase::Move, {start + dx * static_cast<float>(step) / 3, from.y});
            Frame(0.02);
        }
        Input::QueueTouch(0, PointerPhase::Up, {start + dx, from.y});
        Frame(0.02);
    }

    int hook = 0;
    std::shared_ptr<EconomyTesting::AnalyticsRecorder> analytics;
    std::vector<std::string> trace;
};

TEST_F(StatueScreens, MarchsWinOpensItsClaimPopupFromTheDailyPanelWhichLightsTheMuseumBadges) {
    Record<EnableMuseumBadgeSignal>("badges");
    Record<StatueClaimPopupClosedSignal>("closed");
    Load(StatueClaimScene::Name);
    auto claim = MenuTesting::InScene<StatueClaimPopupViewController>();
    ASSERT_NE(claim, nullptr);
    // Nothing was tapped to get here; the popup has to open by itself during Load().
    ASSERT_TRUE(claim->isOpen()) << "the daily panel sent the pending claim";
    StatueClaimPopupView* view = dynamic_cast<StatueClaimPopupView*>(claim->view);
    ASSERT_NE(view, nullptr);

    EXPECT_EQ(PersistentDataService::GetString("StatueClaimed"), "") << "presented once";
    const auto collected = analytics->Named("Bust_Collected");
    ASSERT_EQ(collected.size(), 1u);
    EXPECT_EQ(collected[0].params, (std::vector<std::string>{"Month:3"}));
    // Months count from 1 and statue ids from 0, so March is art id "3" here but statue id 2 in
    // the checks below.
    EXPECT_EQ(claim->ArtId(), "3");
    EXPECT_FALSE(PersistentDataService::GetBool("MuseumStatueSeen"));
    EXPECT_FALSE(PersistentDataService::GetBool("TabStatueSeen"));
    // Only the badge signal may have been sent so far. The closing signal has to wait for the
    // claim button, as the second check of trace shows.
    EXPECT_EQ(trace, (std::vector<std::string>{"badges"}));
    auto* image = dynamic_cast<StatueImage*>(view->Image());
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->GetStatueView(), nullptr) << "statue 2's template";
    EXPECT_EQ(image->GetStatueView()->ID(), 2);
    EXPECT_EQ(image->GetStatueView()->Month, 3);
    EXPECT_EQ(image->GetStatueView()->Year, 2026) << "the year it was won";
    const auto data = Daily()->GetStatueDataById("2");
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(view->MenuHolder()->InfoSection()->_nameText->GetText(), data->name);

    // A backdrop tap finishes the appear and keeps the popup; the claim button closes it.
    TapAt({30, 620});
    // The tap lands while the popup is still appearing, so it is used up by completing that
    // animation.
    EXPECT_TRUE(claim->isOpen());
    EXPECT_TRUE(view->ClaimButton()->GameObject()->ActiveSelf());
    EXPECT_EQ(view->ClaimButton()->buttonText->GetText(), Quenor::Ostrel::Localization::GetText("Claim"));
    Run(0.5);
    SavePng("statue-claim");
    const Vector2 statue = Centre(image->RawImage()->GameObject());
    const Engine::Color32 midnight(30, 42, 58, 255);
    // The rectangles are given as x, y, width and height. Those for the statue and the button are
    // centred on the widget, so they follow it if the layout moves.
    ExpectInk("the statue", int(statue.x) - 40, int(statue.y) - 60, 80, 120, midnight);
    ExpectInk("the statue's name", 40, 315, 295, 35, midnight);
    const Vector2 button = Centre(view->ClaimButton()->GameObject());
    ExpectInk("the claim button", int(button.x) - 90, int(button.y) - 20, 180, 40, midnight);

    Tap(view->ClaimButton());
    Run(1.0);
    EXPECT_FALSE(claim->isOpen());
    EXPECT_EQ(trace, (std::vector<std::string>{"badges", "closed"}));
    // The time spent is reported once per visit, and only after the popup has closed.
    ASSERT_EQ(analytics->Named("time_spent_on_statue_info_popup").size(), 1u);
}

TEST_F(StatueScreens, TheStatueRoomSwipesOneCardAtATimeMarksWhatItShowsAndFreesItsTexturesOnClose) {
    Record<CloseStatueRoomSignal>("room closed");
    Load(StatueRoomScene::Name);
    auto room = MenuTesting::InScene<StatueRoomPopupViewController>();
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(room->isOpen());
    auto* view = dynamic_cast<StatueRoomPopupView*>(room->view);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->Count(), 5);
    // Card indexes count from 0 and match the statue ids, so index 1 is February and is the same
    // statue as id "1" in the seen marks.
    EXPECT_EQ(view->CurrentStatueIndex(), 1) << "February's card, second of five";
    EXPECT_FALSE(NewPaintingHelper::IsNewStatue("1")) << "the start card is seen at opening";
    EXPECT_TRUE(NewPaintingHelper::IsNewStatue("2"));
    EXPECT_FALSE(room->RevealComplete());

    // During the reveal a tap on the statue only finishes it.
    StatueImage* february = view->GetExhibitElement(1)->Image();
    ASSERT_NE(february, nullptr);
    // This point is used again for the zoom further down. That works because the swipes end on
    // February's card, which is then back in the same place.
    const Vector2 statue = Centre(february->RawImage()->GameObject());
    TapAt(statue);
    EXPECT_TRUE(room->RevealComplete());
    EXPECT_FALSE(room->StatueZoomOpen());
    Run(0.3);
    SavePng("statue-room");
    const Engine::Color32 midnight(30, 42, 58, 255);
    ExpectInk("the title", 110, 605, 155, 40, midnight);
    ExpectInk("February's statue", int(statue.x) - 40, int(statue.y) - 60, 80, 120, midnight);
    ExpectInk("the dots", 140, 20, 95, 18, midnight);
    ExpectInk("the close button", 305, 605, 50, 50, midnight);

    struct Case {
        float dx;
        int expected;
        const char* what;
    };
    // The cases run in sequence, each starting from the card the previous one left: 1 stays 1,
    // moves to 2, then returns to 1. The pair 29 and 30 pins down the distance from which a swipe
    // turns the card, so reordering them changes the expected indexes.
    const Case cases[] = {
        {-29, 1, "29 pixels: back to the nearest card"},
        {-30, 2, "30 pixels to the left: the next card"},
        {30, 1, "30 pixels to the right: the previous card"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Swipe({40, 400}, c.dx);
        // The snap needs time to finish, and the seen mark is only set once it has.
        Run(0.5);
        EXPECT_EQ(view->CurrentStatueIndex(), c.expected);
        if (c.expected == 2) {
            EXPECT_FALSE(NewPaintingHelper::IsNewStatue("2")) << "seen when its snap completed";
        }
    }
    // The swipes never went past index 2, so being a neighbour of a shown card must not be enough
    // to count as seen.
    EXPECT_TRUE(NewPaintingHelper::IsNewStatue("3")) << "never shown";

    // A tap off the statue opens nothing; on it the statue flies into the zoom and comes back at its close.
    TapAt({40, 200});
    EXPECT_FALSE(room->StatueZoomOpen()) << "the tap missed the statue";
    StatueImage* shown = view->GetExhibitElement(view->CurrentStatueIndex())->Image();
    TapAt(statue);
    EXPECT_TRUE(room->StatueZoomOpen()) << "after the reveal the statue zooms";
    ASSERT_NE(shown->CanvasGroup(), nullptr);
    // The zoom shows the statue in its place, so the card's own picture is made transparent to
    // avoid showing it twice. It must be restored at the close or the card would stay empty.
    EXPECT_EQ(shown->CanvasGroup()->Alpha(), 0) << "hidden while the zoom shows it";
    Run(1.0);
    TapAt({325, 633});   // the zoom's close button
    // The statue flies back first; the room's state and the card's alpha are only checked after
    // that.
    Run(1.0);
    EXPECT_FALSE(room->StatueZoomOpen()) << "the zoom told the room it closed";
    EXPECT_EQ(shown->CanvasGroup()->Alpha(), 1) << "shown again";

    // Weak pointers, because holding the textures here would keep them alive and the check after
    // closing could never pass.
    std::vector<std::weak_ptr<Engine::RenderTexture>> textures;
    for (int i = 0; i < view->Count(); ++i) {
        StatueImage* image = view->GetExhibitElement(i)->Image();
        // Without this check a card that had never been rendered would add an empty weak pointer,
        // which already counts as expired, and the test would pass for the wrong reason.
        ASSERT_NE(image->Texture(), nullptr) << "card " << i << " was rendered";
        textures.push_back(image->Texture());
    }
    Tap(view->CloseButton());
    Run(0.6);
    EXPECT_FALSE(room->isOpen());
    EXPECT_EQ(trace, (std::vector<std::string>{"room closed"}));
    for (std::size_t i = 0; i < textures.size(); ++i) EXPECT_TRUE(textures[i].expired()) << "card " << i << "'s texture";
}

// The busts tab's cells on fixed days: the scene wins January and plays three days of the month.
TEST_F(StatueScreens, MonthCellsTakeTheirLookFromTheDailyPuzzlesOwnDate) {
    struct Case {
        const char* what;
        DateTime today;
        // A 0 in begunUnplayed means the case has no such month: in February 2027 January is won
        // and February is being played, so no month is left that has begun without play.
        int claimed, begunUnplayed, partlyPlayed, future;   // months 1 … 12
        float partly;
    };
    // The fill is days played over the length of the month, 3 of 31 for March 2026 and 3 of 28 for
    // February 2027, so a fixed month length would fail one of the two.
    const Case cases[] = {
        {"March 2026", DateTime(2026, 3, 18, 12, 0, 0, 0, Engine::DateTimeKind::Local), 1, 2, 3, 4, 3.0f / 31},
        {"February 2027", DateTime(2027, 2, 10, 12, 0, 0, 0, Engine::DateTimeKind::Local), 1, 0, 2, 3, 3.0f / 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The date must be set before Load(), because the cells take their looks and their year
        // from it as the page opens. The scene is loaded afresh for each case.
        At(c.today);
        // Marks the locked month's statue as new, using the id that counts from 0. Without this
        // the badge would be missing anyway and the last check would prove nothing.
        NewPaintingHelper::AddNewStatue(std::to_string(c.future - 1));
        Load(MuseumBustsScene::Name);
        auto page = MenuTesting::InScene<CollectionPageViewController>();
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->isOpen());
        VirtualStatueList* list = page->view->StatueList();
        ASSERT_EQ(list->StatueCollectionViews().size(), 12u);
        auto cell = [&](int month) { return list->StatueCollectionViews()[month - 1]; };
        for (StatueCollectionView* each : list->StatueCollectionViews()) EXPECT_EQ(each->Year(), c.today.Year());

        StatueCollectionView* won = cell(c.claimed);
        EXPECT_TRUE(won->IsClaimed() && !won->IsLocked());
        EXPECT_TRUE(won->_claimedView->ActiveSelf());
        EXPECT_EQ(won->_rawImage->GetMaterial(), nullptr) << "drawn as rendered";
        ASSERT_NE(won->Picture(), nullptr);
        EXPECT_EQ(won->Picture()->name, "RT_StatuePreview_" + std::to_string(c.claimed));
        if (c.begunUnplayed) {
            StatueCollectionView* begun = cell(c.begunUnplayed);
            EXPECT_TRUE(!begun->IsClaimed() && !begun->IsLocked());
            // The view is optional in the cell, so the check passes when there is none.
            EXPECT_TRUE(begun->_notClaimedView ? begun->_notClaimedView->ActiveSelf() : true);
            // A month that has begun but is not won uses the locked material as well, so the
            // material alone does not tell whether a cell is locked.
            EXPECT_EQ(begun->_rawImage->GetMaterial(), begun->_lockedBustMaterial);
            EXPECT_FALSE(begun->_radialFillObject->ActiveSelf()) << "nothing played";
        }
        StatueCollectionView* partly = cell(c.partlyPlayed);
        EXPECT_FALSE(partly->IsLocked());
        EXPECT_TRUE(partly->_radialFillObject->ActiveSelf());
        // The slider takes a fraction from 0 to 1, compared with a small tolerance because it
        // comes from a division.
        EXPECT_NEAR(partly->_radialFillSlider->FillAmount(), c.partly, 1e-4);
        StatueCollectionView* future = cell(c.future);
        EXPECT_TRUE(future->IsLocked());
        EXPECT_TRUE(future->_lockedView->ActiveSelf());
        EXPECT_FALSE(future->_claimedView->ActiveSelf());
        EXPECT_EQ(future->_rawImage->GetMaterial(), future->_lockedBustMaterial);
        EXPECT_FALSE(future->_newBadge->GameObject()->ActiveSelf()) << "a locked statue shows no badge, new or not";
    }
}

TEST_F(StatueScreens, ALockedMonthsTooltipOpensBelowHighCellsAboveLowOnesAndToggles) {
    // On 18 March both April and July are still in the future and therefore locked, which is what
    // makes their cells open a tooltip.
    At(DateTime(2026, 3, 18, 12, 0, 0, 0, Engine::DateTimeKind::Local));
    Load(MuseumBustsScene::Name);
    auto page = MenuTesting::InScene<CollectionPageViewController>();
    ASSERT_NE(page, nullptr);
    VirtualStatueList* list = page->view->StatueList();
    StatueCollectionView* april = list->StatueCollectionViews()[3];
    StatueCollectionView* july = list->StatueCollectionViews()[6];
    ASSERT_TRUE(april->IsLocked() && july->IsLocked());
    // The constant is a fraction of the screen height, here 667 units with y growing upwards. The
    // two checks below make sure the cells really lie on opposite sides of the split, or the
    // placement cases would test one side twice.
    const float split = VirtualStatueList::TooltipBelowFromHeight * 667;
    ASSERT_GT(Centre(april->Button()->GameObject()).y, split);
    ASSERT_LT(Centre(july->Button()->GameObject()).y, split);

    struct Case {
        StatueCollectionView* cell;
        StatueCollectionView* owner;   // the tooltip's cell afterwards, none when closed
        const char* what;
    };
    // The order matters, since each tap acts on the state left by the one before. A second tap on
    // the same cell closes the tooltip, while a tap on another cell moves it without a closing tap
    // in between.
    const Case cases[] = {
        {april, april, "April: opens"},
        {april, nullptr, "April again: closes"},
        {april, april, "April: opens again"},
        {july, july, "July: moves there"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TapAt(Centre(c.cell->Button()->GameObject()));
        Run(0.4);
        EXPECT_EQ(list->InfoBoxOwner(), c.owner);
        // After the closing step there is no tooltip to look at, so only the missing owner is
        // checked.
        if (!c.owner) continue;
        BaseInfoBox* box = list->InfoBox();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->IsOpen());
        const std::string month = Quenor::Ostrel::Localization::GetText(c.owner == april ? "April" : "July");
        EXPECT_NE(box->textHolder->GetText().find(month), std::string::npos) << box->textHolder->GetText();
        // Both heights are measured after the tap and the wait, so the comparison uses the settled
        // positions of the cell and its tooltip.
        const float cellY = Centre(c.owner->Button()->GameObject()).y;
        const float boxY = Centre(box->GameObject()).y;
        if (c.owner == april) EXPECT_LT(boxY, cellY) << "below a cell high on the screen";
        else EXPECT_GT(boxY, cellY) << "above a cell low on the screen";
    }
    SavePng("museum-busts-tooltip");
    // The tooltip opened for July is still showing. Waiting its full display time plus half a
    // second, without another tap, lets it time out and finish closing.
    Run(VirtualStatueList::TooltipSeconds + 0.5);
    EXPECT_EQ(list->InfoBox(), nullptr) << "closed by itself";
    EXPECT_TRUE(trace.empty());
}

}  // namespace
