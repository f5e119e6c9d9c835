#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLinks.h"
#include "framework/support/tests/ArticleTestSupport.h"

namespace Quenor::Ostrel::Testing {
namespace {

using Type = HtmlTextComponentType;

HtmlTextComponent Text(const std::string& text) { return {Type::TEXT, text, "", std::nullopt}; }
HtmlTextComponent Link(const std::string& text, const std::string& link) { return {Type::LINK, text, link, std::nullopt}; }
HtmlTextComponent Break() { return {Type::LINEBREAK, "", "", std::nullopt}; }
HtmlTextComponent Header(const std::string& text, const std::string& level) {
    return {Type::HEADER, text, "", std::map<HtmlTextAttributeType, std::string>{{HtmlTextAttributeType::HEADER, level}}};
}

std::string Describe(const std::vector<HtmlTextComponent>& pieces) {
    std::string out;
    for (const auto& p : pieces) out += "[" + std::to_string(static_cast<int>(p.componentType)) + " '" + p.text + "' " + p.link + "] ";
    return out;
}

// Link keys differ per run: a block's "<a href=KEY>" is written "<a href=*>" here.
std::vector<std::string> WithoutKeys(std::vector<std::string> blocks) {
    static const std::regex key("<a href=[0-9a-f]+>");
    for (auto& b : blocks) b = std::regex_replace(b, key, "<a href=*>");
    return blocks;
}

class ArticleRenderingTest : public ArticleTest {};

TEST_F(ArticleRenderingTest, FixturesBecomePiecesAndBlocks) {
    const std::string internal = "https://help.lexora.example/hc/en-us/articles/360012-Hints";
    struct Case {
        const char* file;
        std::vector<HtmlTextComponent> pieces;
        std::vector<std::string> blocks;
    } cases[] = {
        {"text_then_strong.html", {Text("Tap a word, then "), Text("<b>hold it</b>"), Break()},
         {"Tap a word, then <b>hold it</b>"}},
        {"two_item_list.html", {Text("  - "), Text("Open the menu"), Break(), Text("  - "), Text("Tap Settings"), Break()},
         {"  - Open the menu", "  - Tap Settings"}},
        {"internal_link.html", {Text("See "), Link("hints", internal), Text(" for more."), Break()},
         {"See <a href=*>hints</a> for more."}},
        {"external_link.html", {Text("Visit "), Link("our news (extlink) ", "https://lexora.example/news"), Break()},
         {"Visit <a href=*>our news (extlink) </a>"}},
        {"iframe.html", {Link("Watch the video (extlink) ", "https://video.lexora.example/embed/42")},
         {"<a href=*>Watch the video (extlink) </a>"}},
        {"emoji.html", {Text("Great job !"), Break()}, {"Great job !"}},
        {"headings.html", {Header("Scores", "h2"), Text("Daily puzzles")}, {"Daily puzzles"}},
        {"line_feed.html", {Text("First"), Break(), Break(), Text("Second")}, {"First", "Second"}},
    };
    for (const Case& c : cases) {
        const std::string body = Fixture(c.file);
        ASSERT_FALSE(body.empty()) << c.file;
        const auto pieces = html->ParseHtml(body);
        EXPECT_EQ(pieces, c.pieces) << c.file << ": " << Describe(pieces);
        renderer->RenderArticle(body);
        EXPECT_EQ(WithoutKeys(renderer->BlockTexts()), c.blocks) << c.file;
    }
}

TEST_F(ArticleRenderingTest, CleaningKeepsUnknownTagsAndDropsSupplementaryCharacters) {
    EXPECT_EQ(HtmlTextHandler::ClearHtmlText("Fish &amp; chips&nbsp;<strong>now</strong> <em>or</em> &lt;u&gt; <span>x</span> <u>y</u> \xF0\x9F\x98\x80"),
              "Fish & chips <b>now</b> <i>or</i> <u> x <u>y</u> ");
    EXPECT_EQ(HtmlTextHandler::ParseHtmlInitial("<p class=\"a\">One</p><strong style=\"x\">Two</strong><span id=\"s\">3</span>"),
              "One<br><b>Two</b>3");
    EXPECT_EQ(HtmlTextHandler::ClearHtmlText(""), "");
}

TEST_F(ArticleRenderingTest, TapsOpenTheArticleOrTheBrowserAndNothingElse) {
    for (const char* file : {"internal_link.html", "external_link.html", "script_link.html"}) {
        renderer->RenderArticle(Fixture(file));
        ASSERT_EQ(renderer->Blocks().size(), 1u) << file;
        auto* text = renderer->Blocks()[0]->GetComponent<Engine::Text>();
        ASSERT_NE(text, nullptr);
        // The tap lands on the link's first character.
        const Engine::TextInfo& info = text->GetTextInfo();
        const auto link = std::find_if(info.characterInfo.begin(), info.characterInfo.end(),
                                       [](const Engine::TextCharacterInfo& c) { return c.linkIndex >= 0; });
        ASSERT_NE(link, info.characterInfo.end()) << file;
        const Engine::TextLineInfo& line = info.lineInfo[link->lineNumber];
        const Engine::Vector2 local{(link->origin + link->xAdvance) / 2, (line.ascender + line.descender) / 2};
        Engine::PointerEventData tap;
        tap.position = Engine::RectTransformUtility::LocalPointToScreenPoint(*text->Rect(), local);
        renderer->Blocks()[0]->GetComponent<Engine::TextLinks>()->OnPointerClick(tap);
    }
    EXPECT_EQ(opened, (std::vector<std::pair<std::int64_t, std::string>>{{360012, "en-us"}}));
    EXPECT_EQ(URLOpener::Opened(), std::vector<std::string>{"https://lexora.example/news"});
}

TEST_F(ArticleRenderingTest, LinkAddressesAreReadAsTheHelpCentreWritesThem) {
    EXPECT_TRUE(links->IsInternalLink("https://HELP.lexora.example/hc/tr/articles/1"));
    EXPECT_TRUE(links->IsInternalLink("https://help.lexora.example/knowledge/articles/1"));
    EXPECT_FALSE(links->IsInternalLink("https://lexora.example/hc/en-us/articles/1"));
    EXPECT_FALSE(links->IsInternalLink(""));
    EXPECT_EQ(LinkHandler::GetArticleId("https://help.lexora.example/hc/en-us/articles/360012-Hints-and-tips"), 360012);
    EXPECT_EQ(LinkHandler::GetArticleId("https://help.lexora.example/hc/en-us"), 0);
    EXPECT_THROW(LinkHandler::GetArticleId("https://help.lexora.example/hc/en-us/articles/hints"), std::invalid_argument);
    EXPECT_EQ(LinkHandler::GetArticleLocale("https://help.lexora.example/hc/pt-br/articles/7"), "pt-br");
    EXPECT_THROW(LinkHandler::GetArticleLocale("https://help"), std::invalid_argument);

    // A link to the main page opens id 0; one without a number opens nothing.
    links->HandleLink(links->AddLink("https://help.lexora.example/hc/en-us"));
    links->HandleLink(links->AddLink("https://help.lexora.example/hc/en-us/articles/about"));
    links->HandleLink(links->AddLink("file:///etc/passwd"));
    links->HandleLink(links->AddLink("intent://scan#Intent;end"));
    links->HandleLink("zz");
    EXPECT_EQ(opened, (std::vector<std::pair<std::int64_t, std::string>>{{0, "en-us"}}));
    EXPECT_TRUE(URLOpener::Opened().empty());
}

TEST_F(ArticleRenderingTest, ThreeHundredLinksGetThreeHundredKeys) {
    std::set<std::string> keys;
    for (int i = 0; i < 300; ++i) keys.insert(links->AddLink("https://lexora.example/" + std::to_string(i)));
    EXPECT_EQ(keys.size(), 300u);
    const auto twoDigits = std::count_if(keys.begin(), keys.end(), [](const std::string& k) { return k.size() == 2; });
    EXPECT_EQ(twoDigits, 256);
    for (const std::string& key : keys) EXPECT_TRUE(std::regex_match(key, std::regex("[0-9a-f]{2,3}"))) << key;
    EXPECT_EQ(links->LinkOf(*keys.begin()).rfind("https://lexora.example/", 0), 0u);
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
