// The FAQ popup drawn headless over the canned help centre: the main page with its section rows,
// and an article opened from its section's list with the contact-us footer.
#include <gtest/gtest.h>

#include <string>

#include "app/Scenes.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "framework/support/FaqHelpCenterArticleRenderer.h"
#include "framework/support/FaqLooks.h"
#include "framework/support/HelpCenter.h"
#include "framework/support/tests/FaqTestSupport.h"
#include "game/ui/tests/ScreenshotTestSupport.h"

namespace {

using Engine::Vector2;
using namespace Quenor::Ostrel;

constexpr int FaqW = 540, FaqH = 960;   // half the framework canvas's 1080 x 1920 units

// The tests open the popup, draw it with Draw() and then sample the finished picture. The sample
// points are fixed pixels of this 540 x 960 shot, so a change of its size or of the layout moves
// them all.
class FaqScreenshot : public ScreenshotTesting::Offscreen<Testing::FaqTest, FaqW, FaqH> {
protected:
    // A point given from the top-left corner, as the layout reads.
    static Vector2 FromTop(float x, float y) { return {x, FaqH - y}; }
    void Expect(const char* what, Vector2 p, Engine::Color want, int tolerance = 26) {
        ExpectPixel(what, p, want, what, tolerance);
    }
    int DarkPixels(int x0, int yTop0, int x1, int yTop1) {
        int n = 0;
        // ReadPixels wants the lower left corner and a size, so the bottom edge given from the top
        // is flipped. For 70, 190, 400, 245 it reads from x 70, y 960 - 245 = 715, 330 wide and 55
        // high.
        for (const auto& p : s_renderer->ReadPixels(x0, FaqH - yTop1, x1 - x0, yTop1 - yTop0)) n += p.r < 110 && p.g < 110 && p.b < 130;
        return n;
    }
    // Pixels near a colour (the title's ink).
    int PixelsNear(int x0, int yTop0, int x1, int yTop1, Engine::Color want, int tolerance = 30) {
        int n = 0;
        for (const auto& p : s_renderer->ReadPixels(x0, FaqH - yTop1, x1 - x0, yTop1 - yTop0)) n += Near(p, Engine::Color32(want), tolerance);
        return n;
    }
    // Shared by the popup opened directly and the one opened by the Faq scene, so both must look
    // the same. It reads the last picture drawn, so Draw() has to come first.
    void ExpectMainPage() {
        Expect("header band", FromTop(270, 156), FaqLooks::Header());
        Expect("first section row", FromTop(470, 217), FaqLooks::Row());
        Expect("third section row", FromTop(470, 395), FaqLooks::Row());
        Expect("a row's accent bar", FromTop(61, 217), FaqLooks::Accent());
        Expect("paper below the rows", FromTop(270, 560), FaqLooks::Paper());
        // The article page has its contact button at about this height, so paper here shows that
        // the footer is absent.
        Expect("no footer on the main page", FromTop(120, 850), FaqLooks::Paper());
        EXPECT_GT(DarkPixels(70, 190, 400, 245), 60) << "the first row's label";
        EXPECT_GT(DarkPixels(24, 0, 516, 60), 0) << "the dimmed backdrop around the card";
    }
    void Draw(const std::string& name) {
        // The popup settles before it is drawn, and the picture is saved before any check, so a
        // failing test still leaves its screenshot.
        Settle();
        DrawSettled(Engine::Color(0.12f, 0.16f, 0.23f, 1));
        Shoot(name);
    }
};

TEST_F(FaqScreenshot, TheMainPageListsTheSections) {
    Open();
    Draw("faq_main_page");
    ExpectMainPage();
}

TEST_F(FaqScreenshot, AnArticleShowsItsTitleBlocksAndTheContactButton) {
    Open();
    faq->LoadArticlesFromSection(101, "How to play");
    Settle();
    // The list is settled before it is indexed. Index 1 is the second article of section 101,
    // whose title is checked below.
    Children<FaqHelpCenterArticle>(faq->articleListView)[1]->OpenArticle();
    Draw("faq_article");
    EXPECT_EQ(faq->articleRenderPanel->GetComponent<FaqHelpCenterArticleRenderer>()->Blocks().size(), 3u);
    Expect("the rule under the title", FromTop(270, 249), FaqLooks::Accent(), 40);
    Expect("the contact-us button", FromTop(110, 850), FaqLooks::Accent());
    EXPECT_GT(PixelsNear(40, 180, 300, 235, FaqLooks::Header()), 80) << "the article's title";
    EXPECT_EQ(faq->articleTitle->GetText(), "Daily puzzles");
    EXPECT_GT(DarkPixels(40, 260, 500, 420), 150) << "the article's text blocks";
}

TEST_F(FaqScreenshot, AnArticlesLinksAreDrawnInTheLinkColour) {
    Open();
    faq->LoadArticlesFromSection(102, "Hints & boosters");
    Settle();
    Children<FaqHelpCenterArticle>(faq->articleListView)[0]->OpenArticle();
    Draw("faq_article_link");
    EXPECT_EQ(faq->articleTitle->GetText(), "Using hints");
    // The link colour is about 46, 112, 217 in bytes, and its green and blue lie above the limits
    // of DarkPixels. Full link ink is therefore not counted as dark text, and the two counts over
    // this same area stay apart.
    EXPECT_GT(PixelsNear(40, 255, 500, 420, Engine::Color(0.18f, 0.44f, 0.85f, 1), 40), 40) << "the link to another article";
    EXPECT_GT(DarkPixels(40, 255, 500, 420), 150) << "the text around it";
}

// The scene the executable starts with --scene Faq: the help centre's own popup, main page drawn.
TEST_F(FaqScreenshot, TheFaqSceneShowsTheHelpCentresPopupWithItsMainPage) {
    // The help centre's state is static, so it is reset before the scene and again at the end,
    // keeping its popup from reaching another test.
    HelpCenter::Reset();
    Lexora::App::RegisterScenes();
    Engine::SceneManager::LoadScene("Faq");
    // The scene is not loaded with the immediate call here, so it gets time to settle before its
    // panel is looked up.
    Settle();
    ASSERT_NE(HelpCenter::FAQPanel(), nullptr);
    EXPECT_EQ(HelpCenter::FAQStatus(), 2);
    Draw("faq_scene");
    ExpectMainPage();
    // The main page keeps the container of its back button switched off.
    EXPECT_FALSE(HelpCenter::FAQPanel()->GetComponentInChildren<FaqHelpCenter>(true)->backButtonContainer->ActiveSelf());
    HelpCenter::Reset();
}

}  // namespace
