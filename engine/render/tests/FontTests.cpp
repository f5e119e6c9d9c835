/*
 * Checks font loading, glyph rasterising, atlas growth, UTF-8 decoding and text drawing. The
 * fixture's tests use an installed DejaVu Sans and skip when it is absent, while the loading and
 * decoding tests need no font file. Glyph tests ask the font for a glyph, which puts it in the
 * atlas, then read the atlas pixels back through the glyph's rect.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Font.h"
#include "engine/render/Renderer.h"

using namespace Engine;

namespace {

const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Loads a new font for each test, so atlas contents do not carry over. A skip or failed assertion
// in SetUp keeps the test body from running, which is why the tests use the font without a null
// check.
class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kFontPath)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
        std::string err;
        font = Font::Load(kFontPath, &err);
        ASSERT_TRUE(font) << err;
    }
    std::shared_ptr<Font> font;
};

// Coverage of the atlas inside a glyph's rect.
int MaxAlpha(const Font& f, const GlyphInfo& g) {
    // Stays 0 for a glyph with an empty rect; 255 means at least one fully covered pixel.
    int best = 0;
    for (int y = 0; y < static_cast<int>(g.atlasRect.height); ++y)
        for (int x = 0; x < static_cast<int>(g.atlasRect.width); ++x)
            best = std::max<int>(best, f.Atlas()->GetPixel(static_cast<int>(g.atlasRect.x) + x,
                                                           static_cast<int>(g.atlasRect.y) + y).a);
    return best;
}

}  // namespace

TEST_F(FontTest, GlyphsRenderIntoTheAtlasWithMetrics) {
    // This reference is read again at the end, after more glyphs were requested, so the test
    // relies on it staying valid as glyphs are added.
    const GlyphInfo& a = font->GetGlyph('A', 32);
    EXPECT_TRUE(a.present);
    EXPECT_GT(a.advance, 10);
    EXPECT_GT(a.atlasRect.width, 0);
    EXPECT_EQ(MaxAlpha(*font, a), 255);
    const GlyphInfo& omega = font->GetGlyph(0x03A9, 32);   // Greek capital omega
    EXPECT_TRUE(omega.present);
    // A space moves the pen but has no pixels in the atlas.
    const GlyphInfo& space = font->GetGlyph(' ', 32);
    EXPECT_GT(space.advance, 0);
    EXPECT_EQ(space.atlasRect.width, 0);
    EXPECT_FALSE(font->GetGlyph(0xE000, 32).present);       // private use: not in the font
    FontMetrics m = font->Metrics(32);
    EXPECT_GT(m.ascender, 0);
    EXPECT_LT(m.descender, 0);
    EXPECT_GT(m.lineHeight, m.ascender);
    EXPECT_FLOAT_EQ(font->MeasureWidth("AA", 32), 2 * a.advance + font->Kerning('A', 'A', 32));
}

TEST_F(FontTest, AtlasGrowsAndKeepsEarlierGlyphs) {
    // Held by value, so the rect compared at the end is the one from before the growth.
    const GlyphInfo first = font->GetGlyph('Q', 48);
    int version = font->AtlasVersion();
    // Five sizes of 26 letters ask for 130 large glyphs, enough to force a new atlas version.
    for (int size = 60; size <= 100; size += 10)
        for (char c = 'A'; c <= 'Z'; ++c) font->GetGlyph(static_cast<unsigned char>(c), size);
    EXPECT_GT(font->AtlasVersion(), version);
    EXPECT_EQ(MaxAlpha(*font, font->GetGlyph('Q', 48)), MaxAlpha(*font, first));
    EXPECT_EQ(font->GetGlyph('Q', 48).atlasRect, first.atlasRect);
}

TEST(FontLoad, BadFontsGiveAnError) {
    std::string err;
    EXPECT_EQ(Font::Load("/nonexistent.ttf", &err), nullptr);
    EXPECT_FALSE(err.empty());
    // Cleared so that the first failure's message cannot satisfy the next check.
    err.clear();
    EXPECT_EQ(Font::LoadFromMemory({1, 2, 3, 4}, "junk", &err), nullptr);
    EXPECT_FALSE(err.empty());
    EXPECT_EQ(Font::LoadFromMemory({}, "empty", &err), nullptr);
}

TEST(FontUtf8, DecodesAndReplacesMalformedBytes) {
    struct Case {
        std::string text;
        std::vector<std::uint32_t> want;
    };
    // A well-formed sequence gives one code point: CE A9 carries the bits 01110 and 101001, which
    // join to 0x3A9. In the malformed cases each rejected byte gives one U+FFFD, and decoding
    // resumes with the next byte, so the z after FF survives.
    const Case cases[] = {
        {"Ab", {'A', 'b'}},
        {"\xCE\xA9", {0x03A9}},
        {"\xF0\x9F\x98\x80", {0x1F600}},
        {"\xC3", {0xFFFD}},                       // truncated
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},           // overlong
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},   // surrogate
        {"a\xFFz", {'a', 0xFFFD, 'z'}},
    };
    for (const auto& c : cases) EXPECT_EQ(Font::DecodeUtf8(c.text), c.want) << c.text;
}

TEST_F(FontTest, TextDrawsWithTheDefaultShader) {
    std::string err;
    auto r = Renderer::CreateHeadless(64, 64, &err);
    if (!r) GTEST_SKIP() << "no headless GL ES 3 context: " << err;
    auto mesh = std::make_shared<Mesh>();
    Vector2 end = font->AppendText(*mesh, "I", Vector2(10, 10), 40, Color32(255, 0, 0, 255));
    EXPECT_GT(end.x, 10);
    ASSERT_EQ(mesh->vertices.size(), 4u);
    DrawList list;
    list.clearColor = Color::Black();
    DrawBatch b;
    b.mesh = mesh;
    b.texture = font->Atlas();
    list.Add(b);
    r->Draw(list);
    // The stem of "I" sits a little right of the pen, from the baseline up.
    const GlyphInfo& g = font->GetGlyph('I', 40);
    // The middle of the bitmap: pen x 10, plus the bearing, plus half the width. Row 20 is 10
    // pixels above the baseline at y 10.
    int cx = static_cast<int>(10 + g.bearing.x + g.bitmapSize.x / 2);
    auto stem = r->ReadPixels(cx, 20, 1, 1);
    ASSERT_EQ(stem.size(), 1u);
    EXPECT_GT(stem[0].r, 200);
    EXPECT_EQ(r->ReadPixels(50, 50, 1, 1)[0], Color32(0, 0, 0, 255));
}
