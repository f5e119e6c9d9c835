// The FAQ's navigation on the canned help centre: when the popup shows, the back stack behind the
// back button and the device back key, reloading a page, the service's restart and early errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/render/Input.h"
#include "framework/support/FaqUIController.h"
#include "framework/support/tests/FaqTestSupport.h"

namespace Quenor::Ostrel::Testing {
namespace {

// Adds taps on what is visible, the device back key, and views of the back stack and the request
// log to the popup fixture.
class FaqNavigationTest : public FaqTest {
protected:
    void SetUp() override {
        FaqTest::SetUp();
        // Input is static state, so keys left by an earlier test are dropped first. The hook lets
        // Frame take in the keys that PressBackKey queues.
        Engine::Input::Reset();
        Engine::Input::InstallFrameHook();
    }
    void TearDown() override {
        Engine::Input::Reset();
        FaqTest::TearDown();
    }
    FaqUIController* Ui() const { return panel->GetComponent<FaqUIController>(); }
    // A tap needs a button that is active along with all its parents, so a test can't press what
    // the player doesn't see. A failed ASSERT leaves only this helper and the calling test goes
    // on. The Settle afterwards runs six frames, 0.6 seconds.
    void Tap(FaqClick* click) {
        ASSERT_NE(click, nullptr);
        ASSERT_TRUE(click->GameObject()->ActiveInHierarchy());
        click->onClick();
        Settle();
    }
    void TapBack() { Tap(faq->backButtonContainer->GetComponent<FaqClick>()); }
    // The index counts the direct children that have a click component, in page order. An index
    // past the end throws from at().
    void TapSection(std::size_t i) { Tap(Children<FaqClick>(faq->helpCenterView).at(i)); }
    void TapArticle(std::size_t i) { Tap(Children<FaqClick>(faq->articleListView).at(i)); }
    // Press and release fall in separate frames, so the key is up again before another press.
    void PressBackKey() {
        Engine::Input::QueueKey(Engine::KeyCode::Escape, true);
        Frame(0.1);
        Engine::Input::QueueKey(Engine::KeyCode::Escape, false);
        Frame(0.1);
    }
    // Lists the screens from the oldest record to the newest, so the page on show comes last.
    std::vector<Screen> Screens() const {
        std::vector<Screen> out;
        for (const FaqScreenRecord& r : Ui()->BackStack()) out.push_back(r.Screen->GetScreen());
        return out;
    }
    // Counts the requests that start with the prefix: rfind from position 0 can match only there.
    // A short prefix takes in longer names, so "GetArticle" would also count
    // "GetArticlesBySectionId".
    std::size_t Requests(const std::string& prefix) const {
        std::size_t n = 0;
        for (const std::string& r : canned->Requests()) n += r.rfind(prefix, 0) == 0;
        return n;
    }
    bool BackVisible() const { return faq->backButtonContainer->ActiveSelf(); }
};

TEST_F(FaqNavigationTest, ThePopupStaysTransparentUntilTheMainPageIsDrawn) {
    // Open runs 0.6 seconds, so the sections are still on their way when the opacity is first
    // read. The 25 frames after it add 2.5 seconds, which passes the delay of 2.
    canned->SetDelay("GetSections", 2.0);
    Open();
    EXPECT_EQ(controller->GetInitialisationStatus(), InitialisationStatus::Initialised);
    EXPECT_FLOAT_EQ(Opacity(), 0.0f);
    Settle(25);
    EXPECT_FLOAT_EQ(Opacity(), 1.0f);
    EXPECT_EQ(Screens(), std::vector<Screen>{Screen::HelpCenter});
}

// The two steps back differ. Leaving the article repeats the list's request, and leaving the list
// sends nothing.
TEST_F(FaqNavigationTest, BackFromAnArticleAsksForItsListAgainAndBackFromTheListUsesTheCachedMainPage) {
    Open();
    EXPECT_FALSE(BackVisible()) << "one page: no back button";
    TapSection(0);
    EXPECT_TRUE(BackVisible());
    TapArticle(0);
    EXPECT_EQ(Screens(), (std::vector<Screen>{Screen::HelpCenter, Screen::ArticleList, Screen::Article}));
    // Counted with the article open, so the first visit to the list is already included and the
    // step back must add exactly one.
    const std::size_t lists = Requests("GetArticlesBySectionId 101"), categories = Requests("GetCategories");

    TapBack();
    EXPECT_EQ(Screens(), (std::vector<Screen>{Screen::HelpCenter, Screen::ArticleList}));
    EXPECT_EQ(Requests("GetArticlesBySectionId 101"), lists + 1) << "the list is asked for again";
    EXPECT_TRUE(faq->articleListPanel->ActiveSelf());
    EXPECT_FALSE(faq->articleRenderPanel->ActiveSelf());
    EXPECT_EQ(faq->ContactUsTopic(), "How to play");
    EXPECT_TRUE(BackVisible());

    // Counts requests of every kind, after the repeated list request, so a single one for the main
    // page would show.
    const std::size_t all = canned->Requests().size();
    TapBack();
    EXPECT_EQ(Screens(), std::vector<Screen>{Screen::HelpCenter});
    EXPECT_EQ(canned->Requests().size(), all) << "the main page comes from its cached buttons";
    EXPECT_EQ(Requests("GetCategories"), categories);
    EXPECT_TRUE(faq->helpCenterScrollView->ActiveSelf());
    EXPECT_FALSE(faq->articleListPanel->ActiveSelf());
    EXPECT_EQ(faq->ContactUsTopic(), "Help Center");
    EXPECT_FALSE(BackVisible());
}

// With the flag on, Android's key removes one record: two pages leave one and no close, while a
// single page leaves none and closes the popup once. With the flag off, or on another platform,
// the stack keeps its size.
TEST_F(FaqNavigationTest, TheBackKeyGoesBackOrClosesOnlyOnAndroidWithTheFlagOn) {
    struct Case {
        const char* platform;
        bool flag;
        bool intoSection;   // two records instead of one
        std::size_t recordsAfter;
        int closesAfter;
    } cases[] = {
        {"Android", true, false, 0, 1},  {"Android", true, true, 1, 0},  {"Android", false, false, 1, 0},
        {"Android", false, true, 2, 0},  {"Desktop", true, true, 2, 0},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.platform) + (c.flag ? " flag on" : " flag off") + (c.intoSection ? ", two pages" : ", one page");
        Engine::Application::SetPlatform(c.platform);
        // The counter belongs to the fixture and would carry the first row's close into the next.
        closes = 0;
        Open();
        // Set again in each row after Open, because the flag lives on the new popup.
        Ui()->_useAndroidBackButton = c.flag;
        if (c.intoSection) TapSection(1);
        PressBackKey();
        EXPECT_EQ(Ui()->BackStack().size(), c.recordsAfter) << what;
        EXPECT_EQ(closes, c.closesAfter) << what;
        Engine::DestroyImmediate(panel);
        panel = nullptr;
    }
    // The platform is set through a static call and would otherwise stay for later tests.
    Engine::Application::SetPlatform("Desktop");
}

TEST_F(FaqNavigationTest, ABackPressWhileTheServiceRestartsOnlyPopsThenTheRestartRefreshesThePage) {
    Open();
    TapSection(0);
    // Puts the service back to not started while the popup is open, so the next back press has to
    // start it again.
    controller->SetInitialisationStatus(InitialisationStatus::NotInitialised);
    // Longer than the 0.6 seconds TapBack settles, so the checks after it see the start in
    // progress. The 15 frames further down add 1.5 seconds and let it finish.
    canned->SetDelay("Start", 1.0);
    const std::size_t starts = Requests("Start");
    TapBack();
    EXPECT_EQ(Screens(), std::vector<Screen>{Screen::HelpCenter}) << "only the list's record goes";
    EXPECT_EQ(controller->GetInitialisationStatus(), InitialisationStatus::InProgress);
    EXPECT_EQ(Requests("Start"), starts + 1);
    EXPECT_TRUE(faq->articleListPanel->ActiveSelf()) << "nothing else changes yet";

    Settle(15);
    EXPECT_EQ(controller->GetInitialisationStatus(), InitialisationStatus::Initialised);
    // Still one record: showing the page again after the restart must not add another for the same
    // page.
    EXPECT_EQ(Screens(), std::vector<Screen>{Screen::HelpCenter});
    EXPECT_TRUE(faq->helpCenterScrollView->ActiveSelf()) << "the page is shown again";
    EXPECT_FALSE(faq->articleListPanel->ActiveSelf());
    EXPECT_EQ(faq->ContactUsTopic(), "Help Center");
}

TEST_F(FaqNavigationTest, RefreshingOfflineShowsTheErrorPanelAndOnlineReloadsThePage) {
    Open();
    TapSection(2);
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    // No Settle follows, so the error panel has to appear within the call itself, without waiting
    // for an answer.
    Ui()->RefreshPage();
    EXPECT_TRUE(faq->errorPanel->ActiveSelf());
    EXPECT_EQ(faq->ContactUsTopic(), "No connection");

    Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    const std::size_t lists = Requests("GetArticlesBySectionId");
    Ui()->RefreshPage();
    Settle();
    // Reloading asks for the list again but leaves the stack as it was. A second ArticleList
    // record would make the back button return to the same page.
    EXPECT_EQ(Screens(), (std::vector<Screen>{Screen::HelpCenter, Screen::ArticleList}));
    EXPECT_EQ(Requests("GetArticlesBySectionId"), lists + 1);
    EXPECT_FALSE(faq->errorPanel->ActiveSelf()) << "a page drawn later hides the error panel";
    EXPECT_TRUE(faq->articleListPanel->ActiveSelf());
    Engine::Application::SetInternetReachability(std::nullopt);
}

// The service starts but the categories fail, so no page is ever drawn to make the popup visible.
// The error has to do it, or the player couldn't reach the contact button tapped below.
TEST_F(FaqNavigationTest, AnErrorBeforeTheMainPageShowsThePopupWithItsErrorPanel) {
    canned->SetError("GetCategories", "The help centre answered 503.");
    Open();
    EXPECT_TRUE(faq->errorPanel->ActiveSelf());
    EXPECT_FLOAT_EQ(Opacity(), 1.0f) << "not an invisible popup over the game";
    Tap(faq->contactUsButton);
    EXPECT_EQ(mails, std::vector<std::string>{"No connection"});
}

TEST_F(FaqNavigationTest, TheCloseButtonEmptiesTheStackAndClosesOnce) {
    Open();
    TapSection(0);
    FaqClick* close = nullptr;
    // The search includes inactive children. If no object is called Close, the pointer stays null
    // and Tap reports it.
    for (FaqClick* c : panel->GetComponentsInChildren<FaqClick>(true))
        if (c->GameObject()->Name() == "Close") close = c;
    Tap(close);
    EXPECT_TRUE(Ui()->BackStack().empty());
    // Closing switches off the help centre's object but leaves the panel alive, so the stack can
    // still be read above.
    EXPECT_FALSE(faq->GameObject()->ActiveSelf());
    EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
