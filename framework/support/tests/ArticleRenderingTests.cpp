/*
 * Tests the path of a help article from HTML to a tap. Fixture files are parsed into pieces,
 * rendered into text blocks and compared with expected values; the cleaning helpers, the size and
 * nesting limits, and the link keys are tested on their own. The ArticleTest base supplies the
 * parser, renderer and link handler, as well as the list of opened articles. Tapped links are
 * checked through that list and through the addresses URLOpener recorded.
 */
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

// These four builders keep the expected pieces in the tables short; the pieces other than headers
// carry no attribute map.
HtmlTextComponent Text(const std::string& text) { return {Type::TEXT, text, "", std::nullopt}; }
HtmlTextComponent Link(const std::string& text, const std::string& link) { return {Type::LINK, text, link, std::nullopt}; }
HtmlTextComponent Break() { return {Type::LINEBREAK, "", "", std::nullopt}; }
HtmlTextComponent Header(const std::string& text, const std::string& level) {
    // The level is stored as an attribute, so an expected header states its level as well as its
    // text.
    return {Type::HEADER, text, "", std::map<HtmlTextAttributeType, std::string>{{HtmlTextAttributeType::HEADER, level}}};
}

// Used only in failure messages; the piece's type appears as its enum number.
std::string Describe(const std::vector<HtmlTextComponent>& pieces) {
    std::string out;
    for (const auto& p : pieces) out += "[" + std::to_string(static_cast<int>(p.componentType)) + " '" + p.text + "' " + p.link + "] ";
    return out;
}

// Link keys differ per run: a block's "<a href=KEY>" is written "<a href=*>" here.
std::vector<std::string> WithoutKeys(std::vector<std::string> blocks) {
    // Only lower-case hex keys match, so a key of another form stays in the block and makes the
    // comparison fail. "<a href=3f>" becomes "<a href=*>".
    static const std::regex key("<a href=[0-9a-f]+>");
    for (auto& b : blocks) b = std::regex_replace(b, key, "<a href=*>");
    return blocks;
}

// Adds nothing to ArticleTest; it only gives these tests a suite name of their own.
class ArticleRenderingTest : public ArticleTest {};

// Each fixture is checked at two stages, so a failure shows whether parsing or rendering changed.
// The expected blocks also fix some rendering rules: a break ends a block, two breaks in a row
// leave no empty block, and the heading "Scores" is missing from the block texts.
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
        // An empty body stops the test here, so a fixture that cannot be read is reported by name
        // and not as a puzzling mismatch.
        ASSERT_FALSE(body.empty()) << c.file;
        const auto pieces = html->ParseHtml(body);
        EXPECT_EQ(pieces, c.pieces) << c.file << ": " << Describe(pieces);
        renderer->RenderArticle(body);
        EXPECT_EQ(WithoutKeys(renderer->BlockTexts()), c.blocks) << c.file;
    }
}

TEST_F(ArticleRenderingTest, CleaningKeepsUnknownTagsAndDropsSupplementaryCharacters) {
    // Span tags go but their text stays, and the real u tags are kept. The escaped u tag is
    // decoded and then looks just like a real one. The last four bytes are a single UTF-8
    // character outside the basic plane; it is dropped and the space before it remains.
    EXPECT_EQ(HtmlTextHandler::ClearHtmlText("Fish &amp; chips&nbsp;<strong>now</strong> <em>or</em> &lt;u&gt; <span>x</span> <u>y</u> \xF0\x9F\x98\x80"),
              "Fish & chips <b>now</b> <i>or</i> <u> x <u>y</u> ");
    // An opening p disappears, while its closing tag turns into a line break; attributes are lost
    // along with the opening tags.
    EXPECT_EQ(HtmlTextHandler::ParseHtmlInitial("<p class=\"a\">One</p><strong style=\"x\">Two</strong><span id=\"s\">3</span>"),
              "One<br><b>Two</b>3");
    EXPECT_EQ(HtmlTextHandler::ClearHtmlText(""), "");
}

// The opening tags are replaced as written: up to their first ">" on their line; one left open on its
// line stays as it is.
TEST_F(ArticleRenderingTest, OpeningTagsAreReplacedUpToTheirFirstCloseOnTheirLine) {
    // Opening and closing tags are replaced independently: with a line feed inside the opening em,
    // that tag stays but its closing tag still changes. In the span case the first ">" is inside
    // the quotes, so the rest of the attribute is left as text. The last case shows that a p
    // followed by a tab is not recognised, while one followed by a space is.
    const std::pair<std::string, std::string> cases[] = {
        {"<em lang=\"x\">a</em> <em id=1>b</em>", "<i>a</i> <i>b</i>"},
        {"<em x\ny>a</em>", "<em x\ny>a</i>"},
        {"<span a=\">\">b", "\">b"},
        {"<strong x", "<strong x"},
        {"<p\tclass>c<p d>e</p>", "<p\tclass>ce<br>"},
    };
    for (const auto& [html, cleaned] : cases) {
        SCOPED_TRACE(html);
        EXPECT_EQ(HtmlTextHandler::ParseHtmlInitial(html), cleaned);
    }
}

// Outside text can neither crash the reader nor exhaust it: unclosed tags and attributes of a hundred
// kilobytes read in one pass, markup nested past the limit and articles past the size limit are refused
// with a clear error, and deep trees are walked without recursion.
TEST_F(ArticleRenderingTest, HostileArticlesReadOrAreRefusedClearly) {
    const auto repeat = [](const std::string& piece, std::size_t n) {
        std::string out;
        out.reserve(piece.size() * n);
        for (std::size_t i = 0; i < n; ++i) out += piece;
        return out;
    };
    // The refusals show that size is judged before nesting. Each "<table><tr><td>" is 15 bytes, so
    // 20,000 of them are 300,000 bytes and are refused as too large, while 15,000 are 225,000
    // bytes, get past the size check and fail on depth. Changing either limit may move a case from
    // one message to the other.
    struct Case {
        const char* name;
        std::string html;
        const char* refusal;   // "" when the article reads
    } cases[] = {
        {"an unclosed <em of 100 KB", "<em " + std::string(100 * 1024, 'a'), ""},
        {"an unclosed <span of 200 KB", "<p>x</p><span " + std::string(200 * 1024, 'b'), ""},
        {"a 200 KB attribute", "<p><a href=\"" + std::string(200 * 1024, 'c') + "\">link</a></p>", ""},
        {"many unclosed starts", repeat("<em ", 50000), ""},
        {"nesting at the limit", repeat("<b>", HtmlDocument::MAX_DEPTH - 4) + "x", ""},
        {"20,000 nested tables", repeat("<table><tr><td>", 20000), "over the limit"},
        {"15,000 nested tables", repeat("<table><tr><td>", 15000), "nests"},
        {"100,000 nested <b>", repeat("<b>", 100000), "over the limit"},
        {"50,000 nested <b>", repeat("<b>", 50000), "nests"},
        {"40,000 nested <div>", repeat("<div>", 40000), "nests"},
        {"20,000 nested <li> in lists", repeat("<ul><li>", 10000), "nests"},
        {"an article past the size limit", std::string(HtmlTextHandler::MAX_ARTICLE_BYTES + 1, 'x'), "over the limit"},
        {"a thousand unclosed paragraphs", repeat("<p>text", 1000), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty refusal string marks an article that must parse without throwing.
        if (!*c.refusal) {
            EXPECT_NO_THROW(html->ParseHtml(c.html));
            continue;
        }
        // Only std::runtime_error is caught, so an exception of an unrelated type fails the test.
        try {
            html->ParseHtml(c.html);
            ADD_FAILURE() << "not refused";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.refusal), std::string::npos) << e.what();
        }
    }
}

// Taps one link of each kind: the internal one must reach the article callback, the external one
// the browser, and the script link neither.
TEST_F(ArticleRenderingTest, TapsOpenTheArticleOrTheBrowserAndNothingElse) {
    for (const char* file : {"internal_link.html", "external_link.html", "script_link.html"}) {
        renderer->RenderArticle(Fixture(file));
        // The count is asserted first because the lines below use block 0.
        ASSERT_EQ(renderer->Blocks().size(), 1u) << file;
        auto* text = renderer->Blocks()[0]->GetComponent<Engine::Text>();
        ASSERT_NE(text, nullptr);
        // The tap lands on the link's first character.
        const Engine::TextInfo& info = text->GetTextInfo();
        // Characters outside a link have a negative linkIndex, so the first one at 0 or above
        // starts the link.
        const auto link = std::find_if(info.characterInfo.begin(), info.characterInfo.end(),
                                       [](const Engine::TextCharacterInfo& c) { return c.linkIndex >= 0; });
        ASSERT_NE(link, info.characterInfo.end()) << file;
        const Engine::TextLineInfo& line = info.lineInfo[link->lineNumber];
        // The middle of the character: halfway between origin and xAdvance, and halfway between
        // the line's ascender and descender. With an origin of 10 and an xAdvance of 18, x is 14.
        const Engine::Vector2 local{(link->origin + link->xAdvance) / 2, (line.ascender + line.descender) / 2};
        Engine::PointerEventData tap;
        // The pointer event carries a screen position, so the point has to be converted from the
        // text's local space.
        tap.position = Engine::RectTransformUtility::LocalPointToScreenPoint(*text->Rect(), local);
        renderer->Blocks()[0]->GetComponent<Engine::TextLinks>()->OnPointerClick(tap);
    }
    // Both lists are compared whole after the three taps, so an extra opening by any of the files
    // would fail here too.
    EXPECT_EQ(opened, (std::vector<std::pair<std::int64_t, std::string>>{{360012, "en-us"}}));
    EXPECT_EQ(URLOpener::Opened(), std::vector<std::string>{"https://lexora.example/news"});
}

TEST_F(ArticleRenderingTest, LinkAddressesAreReadAsTheHelpCentreWritesThem) {
    // Host and path are compared without regard to case, and the locale part plays no role.
    EXPECT_TRUE(links->IsInternalLink("https://HELP.lexora.example/hc/tr/articles/1"));
    EXPECT_TRUE(links->IsInternalLink("https://help.lexora.example/knowledge/articles/1"));
    // The same domain without "help." is external, because the full host of the service address
    // must appear.
    EXPECT_FALSE(links->IsInternalLink("https://lexora.example/hc/en-us/articles/1"));
    EXPECT_FALSE(links->IsInternalLink(""));
    EXPECT_EQ(LinkHandler::GetArticleId("https://help.lexora.example/hc/en-us/articles/360012-Hints-and-tips"), 360012);
    EXPECT_EQ(LinkHandler::GetArticleId("https://help.lexora.example/hc/en-us"), 0);
    EXPECT_THROW(LinkHandler::GetArticleId("https://help.lexora.example/hc/en-us/articles/hints"), std::invalid_argument);
    EXPECT_EQ(LinkHandler::GetArticleLocale("https://help.lexora.example/hc/pt-br/articles/7"), "pt-br");
    // This address splits into only three parts, fewer than the five a locale needs.
    EXPECT_THROW(LinkHandler::GetArticleLocale("https://help"), std::invalid_argument);

    // A link to the main page opens id 0; one without a number opens nothing.
    links->HandleLink(links->AddLink("https://help.lexora.example/hc/en-us"));
    links->HandleLink(links->AddLink("https://help.lexora.example/hc/en-us/articles/about"));
    // This address and the next are neither internal nor http or https, so HandleLink stops before
    // the browser.
    links->HandleLink(links->AddLink("file:///etc/passwd"));
    links->HandleLink(links->AddLink("intent://scan#Intent;end"));
    // Generated keys use only hex digits, so "zz" can never be one; it stands for a key with no
    // address.
    links->HandleLink("zz");
    EXPECT_EQ(opened, (std::vector<std::pair<std::int64_t, std::string>>{{0, "en-us"}}));
    EXPECT_TRUE(URLOpener::Opened().empty());
}

// Three hundred is more than the 256 two-digit keys, so the test crosses the step to three digits.
TEST_F(ArticleRenderingTest, ThreeHundredLinksGetThreeHundredKeys) {
    std::set<std::string> keys;
    for (int i = 0; i < 300; ++i) keys.insert(links->AddLink("https://lexora.example/" + std::to_string(i)));
    EXPECT_EQ(keys.size(), 300u);
    const auto twoDigits = std::count_if(keys.begin(), keys.end(), [](const std::string& k) { return k.size() == 2; });
    // The two-digit keys must be used up completely before a longer one appears, which leaves 44
    // keys of three digits.
    EXPECT_EQ(twoDigits, 256);
    for (const std::string& key : keys) EXPECT_TRUE(std::regex_match(key, std::regex("[0-9a-f]{2,3}"))) << key;
    // The set is sorted by key and the keys are random, so the number at the end of this address
    // is unknown and only its start is checked.
    EXPECT_EQ(links->LinkOf(*keys.begin()).rfind("https://lexora.example/", 0), 0u);
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
