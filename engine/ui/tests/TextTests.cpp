/*
 * Lays out strings and checks line breaks, sizes, tags, glyph quads and meshes against widths and
 * metrics taken from the same font. The helpers measure at Text::SamplingSize and scale to the
 * wanted size, so many expected values follow the font instead of being fixed numbers. Tests
 * change a setting and then read the text info, the used size or the mesh, which must reflect the
 * new setting. Others pass the text through the layout, swap font slots and materials, or edit
 * vertices in place.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/tests/UITestSupport.h"

namespace Engine::UITesting {
namespace {

class TextTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        font = FontSlots::Get(0);
        // A fatal failure here makes GoogleTest skip the test body, which would otherwise follow a
        // null font through the helpers.
        ASSERT_NE(font, nullptr) << "data/fonts/DejaVuSans.ttf must ship with the game";
    }
    Text* MakeText(const std::string& s, Vector2 size, float fontSize = 32) {
        auto* r = Rect("Text", nullptr, size);
        auto* t = r->GameObject()->AddComponent<Text>();
        t->SetFontSize(fontSize);
        t->SetText(s);
        return t;
    }
    // Width of a run of text at a size, measured straight from the font file.
    float Width(const std::string& s, float size) const {
        // Widths grow in proportion to the size, so one measurement at the sampling size serves
        // all sizes.
        return font->regular->MeasureWidth(s, Text::SamplingSize) * size / Text::SamplingSize;
    }
    FontMetrics Metrics(float size) const {
        // The descender lies below the baseline and is negative, so heights computed from these
        // metrics subtract it.
        FontMetrics m = font->regular->Metrics(Text::SamplingSize);
        const float k = size / Text::SamplingSize;
        return {m.ascender * k, m.descender * k, m.lineHeight * k};
    }
    // Cuts a line's bytes out of the source, given text without tags, as tags between the
    // characters would be included.
    static std::string LineText(const std::string& src, const TextInfo& info, int line) {
        const auto& l = info.lineInfo[line];
        const int a = info.characterInfo[l.firstCharacterIndex].index;
        const int lastIdx = l.lastCharacterIndex;
        // The end is the start of the next character, because one character may take several bytes
        // in UTF-8. The last line has no next character and ends with the source.
        int b = lastIdx + 1 < info.characterCount ? info.characterInfo[lastIdx + 1].index : static_cast<int>(src.size());
        std::string s = src.substr(a, b - a);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\n')) s.pop_back();
        // Spaces and newlines at the line's end are gone by now, so the width of the answer is
        // that of its visible text.
        return s;
    }
    const FontAsset* font = nullptr;
};

TEST_F(TextTest, FontsCoverLatinGreekAndCyrillic) {
    for (std::uint32_t cp : {U'A', U'é', U'Ω', U'λ', U'Ж', U'я', U'…'}) EXPECT_TRUE(font->regular->HasCharacter(cp)) << cp;
    ASSERT_NE(font->bold, nullptr);
    EXPECT_TRUE(font->bold->HasCharacter(U'Ж'));
}

TEST_F(TextTest, WrapsGreedilyAtSpacesByRealGlyphWidths) {
    const std::string s = "The quick brown fox jumps over the lazy dog and Καλημέρα κόσμε, Привет мир";
    auto* t = MakeText(s, {300, 1000});
    const TextInfo& info = t->GetTextInfo();
    // At least three lines, so that the loop really meets breaks to examine.
    ASSERT_GT(info.lineCount, 2);
    for (int i = 0; i < info.lineCount; ++i) {
        const std::string line = LineText(s, info, i);
        EXPECT_LE(Width(line, 32), 300.01f) << line;
        EXPECT_NEAR(info.lineInfo[i].length, Width(line, 32), 0.05f) << line;
        if (i + 1 < info.lineCount) {
            const std::string next = LineText(s, info, i + 1);
            // If the line is a single word no space is found, and the whole line is taken.
            const std::string firstWord = next.substr(0, next.find(' '));
            // This is the other half of greedy wrapping: a line must not only fit, it must also
            // have had no room for the next word.
            EXPECT_GT(Width(line + " " + firstWord, 32), 300) << "'" << firstWord << "' would have fitted after '" << line << "'";
        }
    }
}

TEST_F(TextTest, LineCountFollowsTheBoxWidthAndNewlines) {
    const float w = Width("WWWW", 40);
    const float space = Width(" ", 40);
    struct Case { std::string text; float width; int lines; };
    // A width of w + 1 holds one word, and 2 × w + space + 1 holds two. The extra unit keeps
    // rounding from pushing out a word that just fits. A carriage return with its newline counts
    // as one break, and the empty text has no line at all.
    const Case cases[] = {
        {"WWWW WWWW WWWW", w + 1, 3},
        {"WWWW WWWW WWWW", 2 * w + space + 1, 2},
        {"WWWW WWWW WWWW", 3 * w + 2 * space + 1, 1},
        {"WWWW\nWWWW", 1000, 2},
        {"WWWW\r\nWWWW", 1000, 2},
        {"WWWWWWWW", w + 1, 2},   // a word longer than the line breaks inside
        {"", 100, 0},
    };
    for (const auto& c : cases) {
        // The height of 1000 leaves the width and the newlines as the only reasons for a new line.
        auto* t = MakeText(c.text, {c.width, 1000}, 40);
        EXPECT_EQ(t->GetTextInfo().lineCount, c.lines) << c.text << " in " << c.width;
        DestroyImmediate(t->GameObject());
    }
}

TEST_F(TextTest, ANoBreakSpaceKeepsTheNumberWithItsWord) {
    // Wide enough for "Round 1: nine steps and round" but not for the " 2." after it.
    const float width = Width("Round 1: nine steps and round", 32) + Width(" ", 32);
    struct Case { std::string text; std::string lastLine; };
    // Both texts overflow at the number. The plain space lets the number go down alone, while the
    // no-break space takes the word before it along.
    const Case cases[] = {
        {"Round 1: nine steps and round 2.", "2."},
        {"Round 1: nine steps and round\u00a02.", "round\u00a02."},
    };
    for (const auto& c : cases) {
        auto* t = MakeText(c.text, {width, 1000});
        const TextInfo& info = t->GetTextInfo();
        // Fatal, because the next check reads the second line's entry.
        ASSERT_EQ(info.lineCount, 2) << c.text;
        EXPECT_EQ(LineText(c.text, info, 1), c.lastLine);
        EXPECT_LE(info.lineInfo[0].length, width + 0.01f);
        DestroyImmediate(t->GameObject());
    }
}

TEST_F(TextTest, TruncateAndEllipsisCutAtTheBoxHeight) {
    const std::string s = "one two three four five six seven eight nine ten eleven twelve";
    const FontMetrics m = Metrics(32);
    // One ascender, one step to the second baseline, and the depth below it; the half unit is
    // slack against rounding. A third line would need another full line height.
    const float twoLines = m.ascender + m.lineHeight - m.descender + 0.5f;
    auto* t = MakeText(s, {200, twoLines});
    t->SetOverflowMode(TextOverflowMode::Truncate);
    const TextInfo& info = t->GetTextInfo();
    EXPECT_EQ(info.lineCount, 2);
    EXPECT_TRUE(t->IsTextTruncated());
    const int last = info.lineInfo[1].lastCharacterIndex;
    // Cut characters stay in the list and are only marked as not visible, so the loop runs to the
    // full character count.
    for (int i = last + 1; i < info.characterCount; ++i) EXPECT_FALSE(info.characterInfo[i].isVisible);
    EXPECT_TRUE(info.characterInfo[0].isVisible);

    t->SetOverflowMode(TextOverflowMode::Ellipsis);
    const TextInfo& e = t->GetTextInfo();
    EXPECT_EQ(e.lineCount, 2);
    const auto& end = e.characterInfo[e.lineInfo[1].lastCharacterIndex];
    // The last character of the second line is now the ellipsis, U+2026, and it has to fit inside
    // the box as well.
    EXPECT_EQ(end.character, 0x2026u);
    EXPECT_TRUE(end.isVisible);
    EXPECT_LE(end.xAdvance, t->Rect()->GetRect().xMax() + 0.01f);

    t->SetOverflowMode(TextOverflowMode::Overflow);
    // The same box now gets every line. The text is then overflowing but not truncated, so the two
    // answers are separate.
    EXPECT_GT(t->GetTextInfo().lineCount, 2);
    EXPECT_TRUE(t->IsTextOverflowing());
    EXPECT_FALSE(t->IsTextTruncated());
}

TEST_F(TextTest, AutoSizePicksTheLargestWholeSizeThatFits) {
    const std::string s = "Find every word hidden in the letters";
    auto* t = MakeText(s, {300, 120});
    t->SetEnableAutoSizing(true);
    t->SetFontSizeMin(10);
    t->SetFontSizeMax(80);
    const float size = t->FontSizeUsed();
    // Strictly between the limits, so the size was found by fitting and is not just one of the
    // bounds.
    ASSERT_GT(size, 10);
    ASSERT_LT(size, 80);
    EXPECT_FALSE(t->IsTextOverflowing());
    // With automatic sizing off, the next larger size is tried by hand. That it overflows proves
    // the chosen size was the largest.
    t->SetEnableAutoSizing(false);
    t->SetFontSize(size + 1);
    EXPECT_TRUE(t->IsTextOverflowing());
}

// A word wider than its box: split across lines, it does not fit; shrink-to-fit draws it whole on one
// line at the largest size that fits, and leaves a text that already fits at its size.
TEST_F(TextTest, ShrinkToFitKeepsAWordWholeInsteadOfSplittingIt) {
    const std::string word = "\xCE\x9A\xCE\xB1\xCF\x84\xCE\xAC\xCF\x83\xCF\x84\xCE\xB7\xCE\xBC\xCE\xB1";   // Κατάστημα
    // At 80% of the word's width the fitting size is about 40 × 0.8 = 32, which is why at least 31
    // is accepted below.
    const float box = Width(word, 40) * 0.8f;
    auto* t = MakeText(word, {box, 60}, 40);
    ASSERT_EQ(t->GetTextInfo().lineCount, 2) << "split inside the word";
    EXPECT_FALSE(t->FitsBox());

    // The argument is the lowest share of the set size: 40 × 0.6 = 24. The needed 32 lies above
    // it, so the word can be made to fit.
    t->SetShrinkToFit(0.6f);
    EXPECT_EQ(t->GetTextInfo().lineCount, 1);
    EXPECT_TRUE(t->FitsBox());
    EXPECT_LT(t->FontSizeUsed(), 40);
    EXPECT_GE(t->FontSizeUsed(), 31);
    EXPECT_LE(Width(word, t->FontSizeUsed()), box + 0.5f);

    // Two words wrap by words at their size; a word that needs more than the floor stays at the floor.
    auto* words = MakeText("Ab Cd", {Width("Ab", 40) + 2, 200}, 40);
    // The box holds either word whole at size 40, so breaking at the space is enough and nothing
    // shrinks.
    words->SetShrinkToFit(0.6f);
    EXPECT_FLOAT_EQ(words->FontSizeUsed(), 40);
    EXPECT_EQ(words->GetTextInfo().lineCount, 2);
    auto* tight = MakeText(word, {Width(word, 40) * 0.3f, 60}, 40);
    // This box would need about 40 × 0.3 = 12, below the floor of 24. The size stops there and the
    // text still does not fit.
    tight->SetShrinkToFit(0.6f);
    EXPECT_FLOAT_EQ(tight->FontSizeUsed(), 24);
    EXPECT_FALSE(tight->FitsBox());
}

TEST_F(TextTest, AlignmentPlacesLinesInTheBox) {
    auto* t = MakeText("Hello", {400, 200});
    const Engine::Rect r = t->Rect()->GetRect();
    t->SetAlignment(HorizontalAlignment::Center, VerticalAlignment::Middle);
    // A copy of the line's entry, assigned again after each change of alignment.
    auto line = t->GetTextInfo().lineInfo[0];
    EXPECT_NEAR((line.lineExtentsMin.x + line.lineExtentsMax.x) / 2, r.Center().x, 0.05f);
    // Vertical placement goes by the line's ascender and descender, not by the height of the
    // letters in it.
    EXPECT_NEAR((line.ascender + line.descender) / 2, r.Center().y, 0.05f);
    t->SetAlignment(HorizontalAlignment::Right, VerticalAlignment::Bottom);
    line = t->GetTextInfo().lineInfo[0];
    EXPECT_NEAR(line.lineExtentsMax.x, r.xMax(), 0.05f);
    EXPECT_NEAR(line.descender, r.yMin(), 0.05f);
    t->SetAlignment(HorizontalAlignment::Left, VerticalAlignment::Top);
    line = t->GetTextInfo().lineInfo[0];
    EXPECT_NEAR(line.lineExtentsMin.x, r.xMin(), 0.05f);
    EXPECT_NEAR(line.ascender, r.yMax(), 0.05f);
}

TEST_F(TextTest, RichTextTagsColourSizeBoldAndSprites) {
    auto tex = Texture::Create(8, 8, Color32(255, 255, 255, 255));
    auto sprite = Sprite::Create(tex, Engine::Rect(0, 0, 8, 8));
    auto* t = MakeText("<color=#FF0000>re</color>d <size=50%>s</size><b>W</b>W<sprite index=0><unknown>", {2000, 200});
    t->SetSpriteAsset({sprite});
    // The unknown tag is kept as plain text: eight characters up to the sprite and nine for the
    // tag make 17.
    const TextInfo& info = t->GetTextInfo();
    // r e d ␠ s W W [sprite] < u n k n o w n >
    ASSERT_EQ(info.characterCount, 17);
    EXPECT_EQ(info.characterInfo[0].color, Color32(255, 0, 0, 255));
    EXPECT_EQ(info.characterInfo[2].color, Color32(255, 255, 255, 255));
    // Half of 32 inside the size tag; the next character is back at 32.
    EXPECT_FLOAT_EQ(info.characterInfo[4].pointSize, 16);
    EXPECT_FLOAT_EQ(info.characterInfo[5].pointSize, 32);
    EXPECT_TRUE(info.characterInfo[5].bold);
    const float boldW = info.characterInfo[5].xAdvance - info.characterInfo[5].origin;
    const float regularW = info.characterInfo[6].xAdvance - info.characterInfo[6].origin;
    // The same letter at the same size, so only the bold font can account for the wider advance.
    EXPECT_GT(boldW, regularW);
    EXPECT_EQ(info.characterInfo[7].elementType, TextElementType::Sprite);
    EXPECT_EQ(info.characterInfo[7].spriteIndex, 0);
    EXPECT_TRUE(info.characterInfo[7].isVisible);
    EXPECT_EQ(info.characterInfo[8].character, static_cast<std::uint32_t>('<'));
    // The bold glyph and the sprite draw from their own textures.
    auto subs = t->SubMeshes();
    // Only the bold and sprite parts are listed here; the regular glyphs are not among them.
    ASSERT_EQ(subs.size(), 2u);
    EXPECT_EQ(subs[0].texture, font->bold->Atlas());
    EXPECT_EQ(subs[1].texture, tex);
}

TEST_F(TextTest, CharacterQuadsSitOnTheBaseline) {
    auto* t = MakeText("Ag", {400, 200});
    const TextInfo& info = t->GetTextInfo();
    const auto& a = info.characterInfo[0];
    const auto& g = info.characterInfo[1];
    EXPECT_NEAR(a.bottomLeft.y, a.baseLine, 1.0f);   // 'A' stands on the baseline
    EXPECT_LT(g.bottomLeft.y, g.baseLine - 3);        // 'g' descends below it
    EXPECT_GT(a.topLeft.y, a.bottomLeft.y);
    // The second character starts where the first one's advance ends, shifted by the kerning of
    // the pair.
    EXPECT_NEAR(g.origin, a.xAdvance + font->regular->Kerning('A', 'g', Text::SamplingSize) * 0.5f, 0.01f);
    auto mesh = t->GetMesh();
    EXPECT_EQ(mesh->vertices.size(), 8u);
}

// A text measured by the layout, then drawn, again and again: each mesh shows the text of its time,
// each glyph at its place in the atlas.
TEST_F(TextTest, EachMeshAfterARelayoutShowsTheCurrentText) {
    auto* t = MakeText("", {50, 50});
    // The box starts narrower than some of the texts, so wrapping could split them before the
    // fitter has widened it.
    t->SetEnableWordWrapping(false);
    auto* rt = t->Rect();
    rt->GameObject()->AddComponent<ContentSizeFitter>()->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    // The order grows, shrinks, changes script, goes through empty and returns to the first word,
    // so anything left over from an earlier text would show.
    for (const char* text : {"Hello", "Hi", "Ωμέγα Слово", "", "Hello"}) {
        SCOPED_TRACE(text);
        t->SetText(text);
        LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
        EXPECT_NEAR(rt->GetRect().width, Width(text, 32), 0.05f);
        auto mesh = t->GetMesh();
        const TextInfo& info = t->GetTextInfo();
        std::size_t visible = 0;
        std::string shown;
        for (const auto& c : info.characterInfo) {
            // A space has no quad, so there are no vertices to look up for it.
            if (!c.isVisible) continue;
            ++visible;
            const Engine::Rect uv = font->regular->GlyphUV(font->regular->GetGlyph(c.character, Text::SamplingSize));
            const UIVertex& bottomLeft = mesh->vertices[c.vertexIndex];
            // Two vertices on from the bottom-left corner is the opposite one, so these two cover
            // the whole quad.
            const UIVertex& topRight = mesh->vertices[c.vertexIndex + 2];
            EXPECT_NEAR(bottomLeft.uv0.x, uv.xMin(), 1e-6f);
            EXPECT_NEAR(bottomLeft.uv0.y, uv.yMin(), 1e-6f);
            EXPECT_NEAR(topRight.uv0.x, uv.xMax(), 1e-6f);
            EXPECT_NEAR(topRight.uv0.y, uv.yMax(), 1e-6f);
            EXPECT_NEAR(bottomLeft.position.x, c.bottomLeft.x, 1e-4f);
        }
        // Each visible glyph has four vertices and two triangles, hence six indices. The empty
        // text must leave both lists empty.
        EXPECT_EQ(mesh->vertices.size(), 4 * visible);
        EXPECT_EQ(mesh->indices.size(), 6 * visible);
    }
}

TEST_F(TextTest, PreferredSizeFeedsLayout) {
    auto* t = MakeText("Hello world", {50, 50});
    const float w = Width("Hello world", 32);
    // The box is only 50 wide, so the preferred width has to be that of the unwrapped text.
    EXPECT_NEAR(t->PreferredWidth(), w, 0.05f);
    auto* rt = t->Rect();
    rt->GameObject()->AddComponent<ContentSizeFitter>()->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
    EXPECT_NEAR(rt->GetRect().width, w, 0.05f);
    // The fitted width must be enough for the text it was measured from: a slight shortfall would
    // send the second word to a new line.
    EXPECT_EQ(t->GetTextInfo().lineCount, 1);
}

}  // namespace
}  // namespace Engine::UITesting

namespace Engine::UITesting {
namespace {

TEST_F(TextTest, SlotsCarryTheirMaterialAndEmptySlotsFallBackToTheFirst) {
    auto mat = std::make_shared<Material>("UI/TextGreek");
    // The slot shares the regular font and has no bold one, so the material is what sets it apart.
    FontSlots::Set(2, FontAsset{"greek", font->regular, nullptr, mat});
    auto* t = MakeText("Ωμέγα", {400, 100});
    t->SetFontSlot(2);
    EXPECT_EQ(t->MaterialForRendering(), mat);
    auto own = std::make_shared<Material>("UI/Custom");
    t->SetMaterial(own);
    // A material set on the text itself goes before that of its slot.
    EXPECT_EQ(t->MaterialForRendering(), own);
    t->SetFontSlot(5);   // empty: slot 0's font
    EXPECT_EQ(t->MainTexture(), font->regular->Atlas());
    EXPECT_EQ(t->GetTextInfo().lineCount, 1);
    // Font slots are shared by all texts and outlive the test, so the slot is emptied again.
    FontSlots::Set(2, FontAsset{});
}

}  // namespace
}  // namespace Engine::UITesting

namespace Engine::UITesting {
namespace {

TEST_F(TextTest, CharacterVerticesCanBeEditedInPlace) {
    auto* t = MakeText("ab <b>c</b>", {400, 100});
    // Brings the mesh up to date first, so that the indexes read below match the vertices being
    // edited.
    t->ForceMeshUpdate();
    const TextInfo& info = t->GetTextInfo();
    ASSERT_EQ(info.characterInfo[0].meshIndex, 0);
    // The second glyph's quad follows the first one's four vertices.
    EXPECT_EQ(info.characterInfo[1].vertexIndex, 4);
    EXPECT_EQ(info.characterInfo[2].meshIndex, -1);   // the space draws nothing
    EXPECT_EQ(info.characterInfo[3].meshIndex, 1);    // bold glyphs have their own mesh
    auto* verts = t->EditableVertices(0);
    ASSERT_NE(verts, nullptr);
    // All four corners of the "b" turn transparent, while the "a" before it must keep its alpha.
    for (int q = 0; q < 4; ++q) (*verts)[info.characterInfo[1].vertexIndex + q].color.a = 0;
    EXPECT_EQ(t->GetMesh()->vertices[4].color.a, 0);   // drawn as edited
    EXPECT_EQ(t->GetMesh()->vertices[0].color.a, 255);
    t->SetText("ab");
    // The "b" is again the second quad, so the same vertex is compared before and after the
    // rebuild.
    EXPECT_EQ(t->GetMesh()->vertices[4].color.a, 255);   // a rebuild starts afresh
}

}  // namespace
}  // namespace Engine::UITesting
