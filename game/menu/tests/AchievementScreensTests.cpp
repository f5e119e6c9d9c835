// The achievements' screens over the museum through their scenes: the tile's texts, the panel of every
// unlocked tier grouped by category (its tiles from the pool, back at the next opening, their marks
// following the seen state), the detail popup (seen once opened, the viewing time, navigation, sharing)
// and the info pages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "framework/core/Localization.h"
#include "framework/platform/Sharing.h"
#include "game/achievements/AchievementItemView.h"
#include "game/achievements/AchievementScreens.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/economy/SalesBadge.h"
#include "game/economy/tests/AnalyticsRecorder.h"
#include "game/menu/MenuControllers.h"
#include "game/menu/scenes/AchievementScenes.h"
#include "game/museum/CollectionPage.h"
#include "game/museum/MuseumAchievementList.h"
#include "game/menu/tests/MenuTestSupport.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/Fade.h"

namespace {

namespace K = Quenor::Kelvar;
using Quenor::Ostrel::Localization;

// ---- texts ----

struct TileTextCase {
    // Becomes the suffix of the generated test's name, so each row needs its own, made of letters,
    // digits or underscores only.
    const char* name;
    const char* language;
    // On a scale of 0 to 100 with its fraction kept, so a row can tell cutting from rounding: 37.9
    // has to read 37, not 38.
    float progress;
    // Outranks the progress: the row with 12.0 and this set expects 100.
    bool unlocked;
    const char* percent;
};

// The menu fixture is an ordinary one, so the parameter interface is mixed in beside it instead of
// deriving from TestWithParam.
class AchievementTileTexts : public MenuTesting::MenuFixture, public ::testing::WithParamInterface<TileTextCase> {};

TEST_P(AchievementTileTexts, ShowThePercentCutTowardZeroWithASmallSign) {
    const TileTextCase& c = GetParam();
    // Set before the text is asked for, because the language decides the side of the sign: after
    // the number in English, before it in Turkish.
    PersistentDataService::SetString("Language", c.language);
    AchievementTierProgress tier;
    tier.Progress = c.progress;
    tier.IsUnlocked = c.unlocked;
    EXPECT_EQ(AchievementItemView::PercentText(tier), c.percent);
}

// The last row guards the lower end: 0.4 shows as 0, neither rounded up nor left blank.
INSTANTIATE_TEST_SUITE_P(Table, AchievementTileTexts,
                         ::testing::Values(TileTextCase{"Locked", "EN", 37.9f, false, "37<size=66%>%</size>"},
                                           TileTextCase{"LockedTurkish", "TR", 37.9f, false, "<size=66%>%</size>37"},
                                           TileTextCase{"Unlocked", "EN", 12.0f, true, "100<size=66%>%</size>"},
                                           TileTextCase{"Nothing", "EN", 0.4f, false, "0<size=66%>%</size>"}),
                         [](const auto& info) { return std::string(info.param.name); });

class AchievementDateText : public MenuTesting::MenuFixture {};

TEST_F(AchievementDateText, IsUpperCasedInTheGameCulture) {
    PersistentDataService::SetString("Language", "TR");
    const std::string date = AchievementItemView::DateText(Engine::DateTime(2026, 4, 9));
    EXPECT_NE(date.find("N\xC4\xB0SAN"), std::string::npos) << date << ": Turkish \"i\" upper-cases to \"\xC4\xB0\"";
    PersistentDataService::SetString("Language", "EN");
    EXPECT_NE(AchievementItemView::DateText(Engine::DateTime(2026, 4, 9)).find("APRIL"), std::string::npos);
}

TEST(AchievementGroupTitles, LoseATrailingRomanNumeralAndTheBlanksBeforeIt) {
    // The third row has two blanks before its numeral and both must go. "VIP" starts with numeral
    // letters but ends in P, so nothing is cut from it, and a title without a numeral passes
    // unchanged.
    const std::pair<const char*, const char*> cases[] = {{"Word Collector X", "Word Collector"},
                                                         {"The Journey IV", "The Journey"},
                                                         {"True Lexora  XL", "True Lexora"},
                                                         {"Art Collector", "Art Collector"},
                                                         {"VIP", "VIP"}};
    for (const auto& [title, group] : cases) EXPECT_EQ(AllAchievementsPanelViewController::GroupTitle(title), group) << title;
}

TEST(AchievementGroups, KeepTheOrderOfFirstOccurrenceAlsoForCategoriesApart) {
    // Fills in only the category and the tier index, the two values the expectations compare.
    auto model = [](const char* category, int tier) {
        auto m = std::make_shared<AchievementItemViewModel>();
        m->categoryId = category;
        m->tier = AchievementTierProgress{};
        m->tier->TierIndex = tier;
        return m;
    };
    // The input is neither sorted nor contiguous: b2, a0, b1, c0, a1. The groups come out as b, a,
    // c because that is the order in which each category first appears, and b keeps 2 before 1, so
    // nothing is sorted by tier either.
    const auto groups = AllAchievementsPanelViewController::Group({model("b", 2), model("a", 0), model("b", 1), model("c", 0), model("a", 1)});
    // Fatal on a mismatch, because the loop below indexes an expected array of exactly three
    // entries.
    ASSERT_EQ(groups.size(), 3u);
    const std::vector<std::pair<std::string, int>> expected[] = {{{"b", 2}, {"b", 1}}, {{"a", 0}, {"a", 1}}, {{"c", 0}}};
    for (std::size_t g = 0; g < groups.size(); ++g) {
        ASSERT_EQ(groups[g].size(), expected[g].size()) << "group " << g;
        for (std::size_t i = 0; i < groups[g].size(); ++i)
            EXPECT_EQ(std::make_pair(groups[g][i]->categoryId, groups[g][i]->TierIndex()), expected[g][i]) << "group " << g << " item " << i;
    }
}

TEST(AchievementShareText, FillsTheFirstPlaceholderWithTheAppStoreAndTheNextWithGooglePlay) {
    AchievementShareSettings links;
    links.appStoreLink = "https://a";
    links.googlePlayLink = "https://g";
    // Three placeholders meet two links: the first two are filled in order and the third stays in
    // the text as it is. With a single placeholder only the App Store link is used.
    EXPECT_EQ(AchievementDetailPopupViewController::ShareText("Play: %@ or %@ %@", links), "Play: https://a or https://g %@");
    EXPECT_EQ(AchievementDetailPopupViewController::ShareText("Only %@", links), "Only https://a");
    EXPECT_EQ(AchievementDetailPopupViewController::ShareText("None", links), "None");
}

// ---- the screens through their scenes ----

class AchievementScreens : public MenuTesting::Screen<MenuTesting::MenuFixture> {
protected:
    // The live parameters, the saved values and the scene registrations are all in place before
    // Start creates the project and loads a scene.
    void SetUp() override {
        Screen::SetUp();
        // A skip raised in the base SetUp only returns from that function, so it has to be asked
        // for here to keep the rest from running.
        if (IsSkipped()) return;
        fake->live["meta_parameter_v2"] = R"({"isActive":true})";
        fake->live["achievements_parameters"] = R"({"isActive":true,"minLevel":15})";
        PersistentDataService::SetBool("FirstMetaTutorialSeen", true);
        PersistentDataService::SetString("Language", "EN");
        // Registering ties a name to a builder. The lambda runs when the scene is loaded, not
        // here, so Start can pick any of the three by name.
        Engine::SceneManager::Register(AchievementsScene::Name, 10, [](Engine::Scene&) { AchievementsScene::Build(); });
        Engine::SceneManager::Register(AchievementDetailScene::Name, 11, [](Engine::Scene&) { AchievementDetailScene::Build(); });
        Engine::SceneManager::Register(AchievementInfoScene::Name, 12, [](Engine::Scene&) { AchievementInfoScene::Build(); });
        analytics = EconomyTesting::AnalyticsRecorder::Install();
    }
    // GoogleTest calls this after a skipped SetUp too, so the recorder's removal also runs when
    // none was installed. It comes before the base's own teardown, the reverse of the order in
    // SetUp.
    void TearDown() override {
        EconomyTesting::AnalyticsRecorder::Remove();
        Screen::TearDown();
    }
    // Brings a test to its common starting point: a new project, the scene loaded, and the museum
    // page open on its achievements tab. The project and the page it stores are what Progress and
    // the later taps work on.
    void Start(const char* scene) {
        project = Project();
        Engine::SceneManager::LoadScene(scene);
        Frame();
        Frame();
        // First waits out the opener's own delay, then gives the openings 2.4 seconds more, so a
        // test finds its screen settled and not in mid-animation.
        Run(MenuSceneOpener::Delay + 2.4);
        page = MenuTesting::InScene<CollectionPageViewController>();
        ASSERT_TRUE(page && page->isOpen());
        ASSERT_EQ(page->CurrentTabId(), CollectionPageViewController::PANEL_TAB_ID_ACHIEVEMENTS);
    }
    // Usable only after Start, which sets the project it resolves from.
    std::shared_ptr<IAchievementProgressService> Progress() { return project->Resolve<IAchievementProgressService>(); }
    // Turns each event of that name into one line, its parameters joined by single blanks, as in
    // "achievement_id:x seconds:2". A test can then compare a whole event at once, and the number
    // of lines is the number of events.
    std::vector<std::string> Logged(const std::string& name) const {
        std::vector<std::string> out;
        for (const auto& e : analytics->Named(name)) {
            std::string line;
            for (const auto& p : e.params) line += (line.empty() ? "" : " ") + p;
            out.push_back(line);
        }
        return out;
    }

    std::shared_ptr<CollectionPageViewController> page;
    std::shared_ptr<EconomyTesting::AnalyticsRecorder> analytics;
};

TEST_F(AchievementScreens, ThePanelGroupsEveryUnlockedTierByCategoryNewestFirstAndGivesItsTilesBack) {
    Start(AchievementsScene::Name);
    auto panel = MenuTesting::InScene<AllAchievementsPanelViewController>();
    ASSERT_TRUE(panel && panel->isOpen());
    SavePng("achievements-panel");
    // The controller holds its view as a base type, so the concrete one has to be cast back before
    // its labels can be read.
    auto* view = dynamic_cast<AllAchievementsPanelView*>(panel->view);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->title->GetText(), Localization::GetText("Completed"));
    // The sample unlocks a third of each listed category's tiers, the later categories the newer.
    const auto listed = Progress()->GetAllAchievements();
    ASSERT_TRUE(listed.has_value());
    // Counted from the service and not written as a number, so the expected tile count follows the
    // sample data when that changes.
    std::size_t unlocked = 0;
    for (const auto& category : *listed)
        for (const auto& tier : category.Tiers) unlocked += tier.IsUnlocked ? 1 : 0;
    // Only unlocked tiers make groups, so equal sizes also mean that every listed category has at
    // least one of them.
    ASSERT_EQ(panel->Groups().size(), listed->size());
    auto first = panel->Groups().front().lock();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Title()->GetText(), "True Lexora");
    // The oldest group comes last, and it is the first category of the service's list. Its heading
    // is derived the way the screen does it: the localized title of tier "I" with the numeral
    // taken off.
    EXPECT_EQ(panel->Groups().back().lock()->Title()->GetText(),
              AllAchievementsPanelViewController::GroupTitle(Localization::GetText(AchievementCategories::GetTitleKey(listed->front().CategoryId, "I"))));
    ASSERT_EQ(panel->ItemControllers().size(), unlocked);
    AchievementItemView* newest = panel->ItemControllers().front()->view;
    EXPECT_EQ(newest->Model()->categoryId, "truelexora");
    // The index counts from zero, so index 2 is the third tier and the tile's title ends in III.
    // Unlike the group's heading, the tile keeps its numeral.
    EXPECT_EQ(newest->TierIndex(), 2);
    EXPECT_EQ(newest->title->GetText(), "True Lexora III");
    EXPECT_EQ(newest->completePercentage->GetText(), "100<size=66%>%</size>");
    EXPECT_FALSE(newest->claimDate->GetText().empty());

    const Color32 paper(246, 241, 231, 255);
    ExpectInk("the panel's title", 120, 600, 135, 40, paper);
    ExpectInk("the first group's tiles", 20, 330, 335, 180, paper);

    // Seen in its detail, the newest tile's mark goes in the panel.
    ASSERT_TRUE(newest->newBadge && newest->newBadge->GameObject()->ActiveSelf());
    // The service is called directly and no frame runs before the next check, so the tile must
    // react to the change at once and not at a later refresh.
    Progress()->MarkTierSeen("truelexora", 2);
    EXPECT_FALSE(newest->newBadge->GameObject()->ActiveSelf());

    // The see-all again: the tiles of the first opening went back to the pool.
    auto pool = MenuTesting::InScene<AchievementItemViewPool>();
    ASSERT_NE(pool, nullptr);
    // The number of tiles the pool has made so far. If it is unchanged after the second opening,
    // that opening was served by returned tiles.
    const std::size_t made = pool->AllCount();
    Tap(page->view->AchievementList()->SeeAllButton());
    Run(0.5);
    // Still the same number: controllers left over from the first opening would show up here as a
    // larger count.
    EXPECT_EQ(panel->ItemControllers().size(), unlocked);
    EXPECT_EQ(pool->AllCount(), made) << "no new tiles";

    // The bar's home button closes it.
    MenuTesting::InScene<NavigationBarViewController>()->OnHomeButtonClicked();
    Run(0.7);
    EXPECT_FALSE(panel->isOpen());
}

TEST_F(AchievementScreens, TheDetailMarksItsTierSeenAfterItsOpeningTimesTheLookAndClosesWhenTheMuseumIsLeft) {
    Start(AchievementDetailScene::Name);
    auto detail = MenuTesting::InScene<AchievementDetailPopupViewController>();
    ASSERT_TRUE(detail && detail->isOpen());
    SavePng("achievement-detail");
    auto* view = dynamic_cast<AchievementDetailPopupView*>(detail->view);
    ASSERT_NE(view, nullptr);
    // Held on to because the popup's current model changes once another tile is opened, while the
    // first look's event is still to be matched with this tier.
    const auto shown = detail->CurrentViewModel();
    ASSERT_TRUE(shown && shown->tier);
    EXPECT_FALSE(Progress()->IsTierUnseenUnlocked(shown->categoryId, shown->TierIndex())) << "the opening has ended";
    EXPECT_FALSE(view->achievementItemView->newBadge->GameObject()->ActiveSelf());
    const Color32 midnight(30, 42, 58, 255);
    ExpectInk("the enlarged card", 110, 250, 155, 200, midnight);

    // Another tier from its tile: seen only once its opening has played; the first look is logged.
    VirtualAchievementList* list = page->view->AchievementList();
    std::shared_ptr<AchievementItemViewController> other;
    // Takes the first completed tile that is still unseen and is not the one on show. Once found,
    // the leading test keeps later tiles from replacing it.
    for (const auto& tile : list->CompletedItemControllers())
        if (!other && tile->view->Model() != shown && Progress()->IsTierUnseenUnlocked(tile->view->Model()->categoryId, tile->view->TierIndex()))
            other = tile;
    ASSERT_NE(other, nullptr) << "each category's newest tier is new";
    // The model is read before the click, since its category, tier index and id are needed again
    // for every check on the second look.
    auto second = other->view->Model();
    Run(3.0);
    other->InvokeClick();
    // A single frame of 20 ms: the popup has switched tiers but its opening is still playing, so
    // the tier must not count as seen yet. The half second after it lets the opening end.
    Frame(0.02);
    EXPECT_TRUE(Progress()->IsTierUnseenUnlocked(second->categoryId, second->TierIndex())) << "still opening";
    Run(0.5);
    EXPECT_FALSE(Progress()->IsTierUnseenUnlocked(second->categoryId, second->TierIndex()));
    // Opening the second tier ends the look at the first, so exactly one event is due at this
    // point although the popup never closed.
    const auto looks = Logged(AchievementDetailPopupViewController::TimeEvent);
    ASSERT_EQ(looks.size(), 1u);
    const std::string firstLook = "achievement_id:" + shown->tier->Id + " seconds:";
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // test for the prefix. What follows it is the number parsed below.
    ASSERT_EQ(looks[0].rfind(firstLook, 0), 0u) << looks[0];
    const int seconds = std::stoi(looks[0].substr(firstLook.size()));
    // A range, because the part of the scene's opening that counts as looking is not pinned down;
    // the three seconds run above are the least it can be.
    EXPECT_TRUE(seconds >= 3 && seconds <= 5) << looks[0] << ": the scene's opening and the three seconds looked at";

    // Leaving the museum logs the second look and closes the popup.
    Run(2.0);
    MenuTesting::InScene<NavigationBarViewController>()->OnHomeButtonClicked();
    Run(0.7);
    EXPECT_FALSE(detail->isOpen());
    ASSERT_EQ(Logged(AchievementDetailPopupViewController::TimeEvent).size(), 2u);
    // From the click to the home button 0.02 + 0.5 + 2.0 = 2.52 seconds pass, logged as whole
    // seconds: 2. It also shows that the clock started afresh for the second tier.
    EXPECT_EQ(Logged(AchievementDetailPopupViewController::TimeEvent)[1], "achievement_id:" + second->tier->Id + " seconds:2");
}

TEST_F(AchievementScreens, SharingCapturesTheCardAndHandsOverThePictureWithTheLinks) {
    Start(AchievementDetailScene::Name);
    auto detail = MenuTesting::InScene<AchievementDetailPopupViewController>();
    ASSERT_TRUE(detail && detail->isOpen());
    auto* view = dynamic_cast<AchievementDetailPopupView*>(detail->view);
    const std::filesystem::path folder = Quenor::Ostrel::DesktopShare::Folder();
    // Files of an earlier run would satisfy the checks below, and earlier shares would upset the
    // count of one, so both the folder and the history are emptied first.
    std::filesystem::remove_all(folder);
    Quenor::Ostrel::DesktopShare::Reset();
    // This tap only enters share mode: the canvas takes its own sorting order and the back button
    // goes, so it is not in the card's picture. Nothing is handed over until the preview's own
    // button is tapped.
    Tap(view->shareButton);
    EXPECT_TRUE(detail->InShareMode());
    EXPECT_TRUE(view->_canvas->OverrideSorting());
    EXPECT_EQ(view->_canvas->SortingOrder(), AchievementDetailPopupViewController::ShareSortingOrder);
    EXPECT_FALSE(view->backButton->GameObject()->ActiveSelf());
    Run(0.1);
    ASSERT_TRUE(view->previewBody->ActiveSelf()) << "the preview shows once the picture is taken";
    SavePng("achievement-share-preview");
    Tap(view->previewShareButton);
    const std::filesystem::path png = folder / "achievement_share.png";
    ASSERT_TRUE(std::filesystem::exists(png));
    // More than a kilobyte, so an empty or merely created file does not pass for a picture.
    EXPECT_GT(std::filesystem::file_size(png), 1000u);
    std::ifstream text(folder / "achievement_share.txt");
    // The extra parentheses round the first iterator matter: without them the line would declare a
    // function instead of reading the file.
    const std::string body((std::istreambuf_iterator<char>(text)), std::istreambuf_iterator<char>());
    EXPECT_NE(body.find(AchievementShareSettings::Shipped().appStoreLink), std::string::npos) << body;
    EXPECT_NE(body.find(AchievementShareSettings::Shipped().googlePlayLink), std::string::npos) << body;
    ASSERT_EQ(Quenor::Ostrel::DesktopShare::History().size(), 1u) << "one share for one tap";
    // Closing the preview has to undo everything the first tap changed: share mode, the preview's
    // body, the back button and the canvas's sorting.
    Tap(view->previewCloseButton);
    EXPECT_FALSE(detail->InShareMode());
    EXPECT_FALSE(view->previewBody->ActiveSelf());
    EXPECT_TRUE(view->backButton->GameObject()->ActiveSelf());
    EXPECT_FALSE(view->_canvas->OverrideSorting());
    std::filesystem::remove_all(folder);
}

TEST_F(AchievementScreens, TheInfoPagesOpenFromTheTabsButtonAndOnceByThemselves) {
    Start(AchievementInfoScene::Name);
    auto info = MenuTesting::InScene<AchievementInfoViewController>();
    ASSERT_TRUE(info && info->Showing());
    Run(3.0);
    SavePng("achievement-info");
    auto* view = dynamic_cast<AchievementInfoView*>(info->view);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->_title->GetText(), Localization::GetText("Achievements"));
    // Showing the pages is enough to save the key; they have not been closed yet. The last part of
    // the test relies on it being set.
    EXPECT_TRUE(PersistentDataService::GetBool(AchievementInfoViewController::SeenKey));
    const Color32 midnight(30, 42, 58, 255);
    ExpectInk("the title", 120, 560, 135, 40, midnight);
    // The backdrop's tap closes the pages once the steps have played.
    view->_fade->button->Press();
    Run(1.0);
    EXPECT_FALSE(info->Showing());
    // Seen: a request that does not insist opens nothing; the tab's button always shows them.
    project->SendEvent(std::make_shared<AchievementInfoPopupSignal>(false, ""), nullptr);
    EXPECT_FALSE(info->Showing());
    Tap(page->view->infoButton);
    EXPECT_TRUE(info->Showing());
}

}  // namespace
