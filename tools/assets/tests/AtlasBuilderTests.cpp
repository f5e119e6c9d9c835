/*
 * Runs the real atlas builder on small SVGs and reads the result back through the engine's atlas
 * and sprite code. The fixture gives each test its own source folder, and the tests choose where
 * the output goes: straight to SpriteAtlas::Load, or under an assets folder that Sprites searches.
 * Since the asset path and the sprite cache are global, tests set the path, reset the cache and
 * only then ask for sprites. The last test needs no fixture and looks at the game's own built
 * atlases instead.
 */
#include <unistd.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/BuiltAssets.h"
#include "engine/core/Debug.h"
#include "engine/render/SpriteAtlas.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A folder of three small SVGs: a red square, a blue disc and a green nine-sliced frame.
class AtlasBuilderTest : public ::testing::Test {
protected:
    // The process id and test name keep parallel runs apart, and the folder is cleared first in
    // case an earlier run with the same name left files behind.
    void SetUp() override {
        root = fs::path(testing::TempDir()) / ("lexora_atlas_" + std::to_string(getpid()) + "_" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        src = root / "src" / "trio";
        fs::create_directories(src);
        Svg("square", 64, R"(<rect width="64" height="64" fill="#FF0000"/>)");
        Svg("disc", 32, R"(<circle cx="16" cy="16" r="16" fill="#0000FF"/>)");
        Svg("frame", 48, R"(<rect width="48" height="48" rx="8" fill="#00FF00"/>)");
        // The stream is a temporary, so the file is written and closed at the end of this
        // statement, before any build reads it.
        std::ofstream(src / "atlas.txt") << "scale 1\nborder frame 12 10 12 10\n";
    }
    // The global path and cache are put back before the folder goes, so the next test does not
    // find sprites from a deleted atlas.
    void TearDown() override {
        BuiltAssets::SetPath("");
        Sprites::Reset();
        fs::remove_all(root);
    }
    // The viewBox matches the width and height, so one SVG unit is one pixel and the sizes and
    // colours expected below can be read off the shapes.
    void Svg(const std::string& name, int size, const std::string& body) {
        std::ofstream(src / (name + ".svg")) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << size << "\" height=\""
                                             << size << "\" viewBox=\"0 0 " << size << " " << size << "\">" << body
                                             << "</svg>\n";
    }
    // Both output streams go to the log, which tests print or search. The log's folder must exist
    // already, as the shell will not create it. The return value is the raw status from system,
    // good only for telling zero from non-zero.
    int Build(const fs::path& out, const fs::path& log) {
        std::string cmd = std::string(LEXORA_ATLAS_BUILDER) + " " + out.string() + " " + src.string() + " > " + log.string() + " 2>&1";
        return std::system(cmd.c_str());
    }
    fs::path root, src;
};

// An atlas decodes its image only for a renderer: its pixels are read from the image, once a texture.
class AtlasPixels {
public:
    // Remembers one texture by its address, so that texture must outlive its use here. Switching
    // between textures reads the pixels again each time.
    Color32 At(const Texture& t, int x, int y) {
        if (&t != _texture) {
            _texture = &t;
            _pixels = t.IsReadable() ? t.GetPixels32() : t.LoadPixelsFromSource();
        }
        // A point outside the image, or an image that could not be read, gives a default colour
        // instead of an index past the end.
        if (x < 0 || y < 0 || x >= t.Width() || y >= t.Height() || _pixels.empty()) return {};
        return _pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(t.Width()) + static_cast<std::size_t>(x)];
    }

private:
    const Texture* _texture = nullptr;
    std::vector<Color32> _pixels;
};

// Reads the image afresh on each call, which is fine for three sprites; loops over pixels should
// keep one AtlasPixels.
Color32 Centre(const Sprite& s) {
    return AtlasPixels().At(*s.texture, static_cast<int>(s.rect.x + s.rect.width / 2),
                            static_cast<int>(s.rect.y + s.rect.height / 2));
}

}  // namespace

TEST_F(AtlasBuilderTest, ThreeSvgsBecomeOneAtlasReadBackByName) {
    ASSERT_EQ(Build(root / "a" / "art", root / "a.log"), 0) << ReadAll(root / "a.log");
    std::string error;
    auto atlas = SpriteAtlas::Load(root / "a" / "art" / "trio.json", &error);
    ASSERT_TRUE(atlas) << error;
    EXPECT_EQ(atlas->Name(), "trio");
    // The names come back in alphabetical order, not in the order SetUp wrote the files.
    EXPECT_EQ(atlas->Names(), (std::vector<std::string>{"disc", "frame", "square"}));

    struct Expect {
        const char* name;
        float size;
        Color32 centre;
    } expects[] = {{"square", 64, {255, 0, 0, 255}}, {"disc", 32, {0, 0, 255, 255}}, {"frame", 48, {0, 255, 0, 255}}};
    std::vector<Rect> rects;
    for (const auto& e : expects) {
        SCOPED_TRACE(e.name);
        auto s = atlas->Find(e.name);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->rect.width, e.size);
        EXPECT_EQ(s->rect.height, e.size);
        EXPECT_EQ(s->pixelsPerUnit, 100.0f);
        EXPECT_LE(s->rect.xMax(), atlas->GetTexture()->Width());
        EXPECT_LE(s->rect.yMax(), atlas->GetTexture()->Height());
        Color32 c = Centre(*s);
        EXPECT_EQ(c.r, e.centre.r);
        EXPECT_EQ(c.g, e.centre.g);
        EXPECT_EQ(c.b, e.centre.b);
        EXPECT_EQ(c.a, 255);
        // Comparing with the rects seen so far covers each pair once; two sprites sharing pixels
        // would show parts of each other.
        for (const Rect& other : rects) EXPECT_FALSE(s->rect.Overlaps(other)) << "sprites overlap";
        rects.push_back(s->rect);
    }
    // The disc's corner is outside the circle; the frame's rounded corner too.
    auto disc = atlas->Find("disc");
    // Still holds after Centre has read the pixels, so reading them from the source must not make
    // the texture readable.
    EXPECT_FALSE(disc->texture->IsReadable()) << "decoded only when drawn";
    // The rect's corner lies about 22 pixels from the disc's centre, well beyond its radius of 16,
    // so it must be fully transparent.
    EXPECT_EQ(AtlasPixels().At(*disc->texture, int(disc->rect.x), int(disc->rect.y)).a, 0);
    auto frame = atlas->Find("frame");
    EXPECT_EQ(frame->border.x, 12);
    EXPECT_EQ(frame->border.y, 10);
    EXPECT_EQ(frame->border.z, 12);
    EXPECT_EQ(frame->border.w, 10);
    // The square has no border line in atlas.txt, so its border is zero.
    EXPECT_EQ(atlas->Find("square")->border.x, 0);

    // The same sources give the same bytes.
    ASSERT_EQ(Build(root / "b" / "art", root / "b.log"), 0);
    // The builds went to separate folders, so equal bytes also mean that the output path does not
    // leak into the files.
    EXPECT_EQ(ReadAll(root / "a" / "art" / "trio.png"), ReadAll(root / "b" / "art" / "trio.png"));
    EXPECT_EQ(ReadAll(root / "a" / "art" / "trio.json"), ReadAll(root / "b" / "art" / "trio.json"));
}

TEST_F(AtlasBuilderTest, SpritesByNameAndAMissingOneAsAPlaceholderWithOneErrorLine) {
    ASSERT_EQ(Build(root / "assets" / "art", root / "a.log"), 0) << ReadAll(root / "a.log");
    BuiltAssets::SetPath(root / "assets");
    Sprites::Reset();
    auto square = Sprites::Get("square");
    ASSERT_TRUE(square);
    EXPECT_EQ(square->name, "square");
    EXPECT_EQ(Sprites::AtlasNames(), (std::vector<std::string>{"trio"}));

    // Capturing starts after the successful lookups, so the count below covers the missing name
    // alone.
    Debug::Capture log;
    auto missing = Sprites::Get("no_such_sprite");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing, Sprites::Placeholder());
    EXPECT_EQ(Sprites::Get("no_such_sprite"), missing);
    auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u) << "one line, however often the name is asked for";
    EXPECT_EQ(lines[0].type, LogType::Error);
    EXPECT_NE(lines[0].text.find("no_such_sprite"), std::string::npos);
    // Find returns null for an unknown name, where Get hands out the placeholder.
    EXPECT_EQ(Sprites::Find("no_such_sprite"), nullptr);
    // The placeholder is visibly checkered in terracotta and ivory.
    auto t = missing->texture;
    // The two pixels lie in squares of different colours, and the red channel is enough to tell
    // them apart.
    EXPECT_EQ(t->GetPixel(0, 0).r, 0xC8);
    EXPECT_EQ(t->GetPixel(4, 0).r, 0xF6);
}

TEST_F(AtlasBuilderTest, BrokenIndexesAreRefusedWithAReasonAndTheOtherAtlasesStillLoad) {
    ASSERT_EQ(Build(root / "assets" / "art", root / "a.log"), 0);
    const fs::path art = root / "assets" / "art";
    // A valid image under the bad atlas's name, so that the cases pointing to it can fail only
    // because of their index.
    fs::copy_file(art / "trio.png", art / "zbad.png");
    // Each reason is a part of the expected message. The cases go from broken syntax to missing
    // fields, image paths and sprite data: borders of 6 and 6 need 12 pixels in a rect of 10, and
    // a quoted "10" is not a number.
    struct Case {
        const char* json;
        const char* reason;
    } cases[] = {
        {"{ not json", "not a JSON object"},
        {R"({"atlas":"zbad","image":"zbad.png"})", "needs"},
        {R"({"atlas":"zbad","image":"../trio.png","sprites":[]})", "beside the index"},
        {R"({"atlas":"zbad","image":"missing.png","sprites":[]})", "missing.png"},
        {R"({"atlas":"zbad","image":"zbad.png","sprites":[{"name":"x","rect":[1000,0,64,64]}]})", "does not fit"},
        {R"({"atlas":"zbad","image":"zbad.png","sprites":[{"name":"x","rect":[0,0,10,10],"border":[6,0,6,0]}]})", "does not fit"},
        {R"({"atlas":"zbad","image":"zbad.png","sprites":[{"name":"x","rect":[0,0,10,"10"]}]})", "needs \"name\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // Each case overwrites the one before, and the last stays on disk, so the second half of
        // the test finds one bad index beside the good one.
        std::ofstream(art / "zbad.json", std::ios::trunc) << c.json;
        std::string error;
        EXPECT_EQ(SpriteAtlas::Load(art / "zbad.json", &error), nullptr);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    BuiltAssets::SetPath(root / "assets");
    Sprites::Reset();
    Debug::Capture log;
    EXPECT_EQ(Sprites::Get("square")->name, "square");
    // The bad index costs one line in the log and does not keep the square from loading.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("zbad.json"), std::string::npos);
}

TEST_F(AtlasBuilderTest, BadSourcesFailTheBuildNamingTheFile) {
    // The SVG breaks off inside a tag. It is removed again before the border fault is tried, so
    // each build has a single cause to fail.
    std::ofstream(src / "broken.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect";
    EXPECT_NE(Build(root / "out", root / "a.log"), 0);
    EXPECT_NE(ReadAll(root / "a.log").find("broken.svg"), std::string::npos) << ReadAll(root / "a.log");
    fs::remove(src / "broken.svg");
    std::ofstream(src / "atlas.txt", std::ios::trunc) << "border ghost 1 1 1 1\n";
    EXPECT_NE(Build(root / "out", root / "b.log"), 0);
    EXPECT_NE(ReadAll(root / "b.log").find("'ghost', which has no SVG"), std::string::npos) << ReadAll(root / "b.log");
    // Neither failed build may leave the stamp behind.
    EXPECT_FALSE(fs::exists(root / "out" / ".stamp"));
}

// The sprites the menu, the board and the HUD ask for are in the built atlases.
TEST(BuiltAtlasesTest, TheGamesSpritesAreThere) {
    BuiltAssets::SetPath("");
    Sprites::Reset();
    Debug::Capture log;
    // Shared by the whole loop, so that neighbouring pixels of one atlas do not each cause a new
    // decode.
    AtlasPixels pixels;
    for (const char* name : {"icon_hint", "icon_coin", "icon_ruby", "icon_lock", "icon_star", "icon_star_empty",
                             "icon_settings", "nav_shop", "nav_museum", "nav_profile", "nav_home", "icon_close",
                             "icon_back", "icon_sound_on", "icon_sound_off", "icon_music_on", "icon_music_off",
                             "icon_vibration", "tutorial_hand", "shine_1", "shine_2", "shine_3", "shine_4",
                             "badge_notification", "badge_hard", "panel_frame", "button_frame", "button_frame_pressed",
                             "button_frame_secondary", "tooltip_frame"}) {
        auto s = Sprites::Find(name);
        ASSERT_TRUE(s) << name << " (build the lexora_assets target)";
        int drawn = 0;
        for (int y = int(s->rect.y); y < int(s->rect.yMax()); ++y)
            for (int x = int(s->rect.x); x < int(s->rect.xMax()); ++x) drawn += pixels.At(*s->texture, x, y).a > 0;
        // More than a tenth of the rect must have some alpha: a 64 by 64 sprite has 4096 pixels
        // and needs at least 410. This catches art that was built but came out blank.
        EXPECT_GT(drawn, s->rect.width * s->rect.height / 10) << name << " is nearly empty";
    }
    EXPECT_GT(Sprites::Find("panel_frame")->border.x, 0);
    // Anything logged during the lookups fails the test, even if all the sprites were found.
    for (const auto& line : log.Lines()) ADD_FAILURE() << line.text;
    Sprites::Reset();
}
