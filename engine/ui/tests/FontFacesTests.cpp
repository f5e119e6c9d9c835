// The shipped face map fills all eight slots, and the faces draw every character the game's texts use.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <unistd.h>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/render/Font.h"
#include "engine/ui/FontFaces.h"
#include "engine/ui/Text.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Decodes UTF-8 into the set of code points it holds. The lead byte tells how many bytes follow
// (n), and 0x3F >> n keeps its payload bits. For ب, bytes D8 A8: n is 1, 0xD8 & 0x1F is 0x18, and
// (0x18 << 6) | 0x28 is 0x0628. The text must be valid UTF-8, since the following bytes are not
// checked; the bound in the inner loop just keeps a cut-off last character from reading past the
// end.
std::set<std::uint32_t> Codepoints(const std::string& s) {
    std::set<std::uint32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        int n = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : 3;
        std::uint32_t cp = n == 0 ? b : b & (0x3F >> n);
        for (int k = 1; k <= n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.insert(cp);
        i += n + 1;
    }
    return out;
}

class FontFacesTest : public ::testing::Test {
protected:
    // Slots are reached through static calls and outlive a test, so they are cleared on both sides
    // to keep one test's faces out of the next.
    void SetUp() override { FontSlots::Reset(); }
    void TearDown() override { FontSlots::Reset(); }
};

TEST_F(FontFacesTest, TheShippedMapFillsEverySlotWithRegularAndBold) {
    Debug::Capture log;
    EXPECT_EQ(FontFaces::Load(), FontSlots::Count);
    // A good load logs nothing, so each captured line becomes a failure showing its own text.
    for (const auto& line : log.Lines()) ADD_FAILURE() << line.text;
    for (int slot = 0; slot < FontSlots::Count; ++slot) {
        const FontAsset* a = FontSlots::Get(slot);
        // Ends the test on a gap, because the checks below dereference slots 3 and 6.
        ASSERT_TRUE(a && a->regular && a->bold) << "slot " << slot;
    }
    EXPECT_NE(FontSlots::Get(3)->regular->Name().find("Serif"), std::string::npos);
    EXPECT_TRUE(FontSlots::Get(6)->regular->HasCharacter(0x0628)) << "the right-to-left slot draws Arabic (ب)";
}

TEST_F(FontFacesTest, TheLatinGreekAndCyrillicSlotsDrawEveryCharacterOfEveryTextTable) {
    ASSERT_EQ(FontFaces::Load(), FontSlots::Count);
    std::set<std::uint32_t> used;
    int files = 0;
    for (const char* folder : {"Localization", "InternalLocalization"})
    for (const auto& entry : fs::directory_iterator(fs::path(Application::DataPath()) / folder)) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        std::ifstream in(entry.path());
        auto table = nlohmann::json::parse(in);
        // get<std::string>() throws on any other type, so a table has to be a flat object of
        // strings.
        for (const auto& [key, text] : table.items()) {
            auto cps = Codepoints(text.get<std::string>());
            used.insert(cps.begin(), cps.end());
        }
    }
    // Two folders of twenty files. The count also keeps empty folders from passing with no text
    // checked, and it has to change when a language is added.
    EXPECT_EQ(files, 40) << "twenty languages, game and framework texts";
    // The full Greek and Cyrillic alphabets too, whatever the texts use today.
    for (std::uint32_t cp = 0x0391; cp <= 0x03CE; ++cp)
        if (cp != 0x03A2) used.insert(cp);
    for (std::uint32_t cp = 0x0400; cp <= 0x045F; ++cp) used.insert(cp);
    for (std::uint32_t cp : {0x0490u, 0x0491u}) used.insert(cp);
    // Slot 6 is left out: the test above asks it for Arabic instead.
    for (int slot : {0, 1, 2, 3, 4, 5, 7}) {
        for (const auto& face : {FontSlots::Get(slot)->regular, FontSlots::Get(slot)->bold}) {
            // Code points below 0x20, such as line breaks, need no glyph. A face's other gaps are
            // gathered into one message.
            std::ostringstream missing;
            for (std::uint32_t cp : used)
                if (cp >= 0x20 && !face->HasCharacter(cp)) missing << " U+" << std::hex << cp;
            EXPECT_TRUE(missing.str().empty()) << "slot " << slot << " " << face->Name() << " lacks" << missing.str();
        }
    }
}

TEST_F(FontFacesTest, BadLinesAndMissingFacesAreOneErrorEachAndLeaveTheSlot) {
    const fs::path data = fs::temp_directory_path() / ("lexora_fonts_" + std::to_string(::getpid()));
    fs::create_directories(data / "fonts");
    const std::string sans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // The temporary stream closes at the end of this statement, so the map is complete on disk
    // before Load reads it. Slots 0 and 4 are well formed; the other four entries each break one
    // rule.
    std::ofstream(data / "fonts" / "map.txt") << "# comment only\n\n"
                                                 "0 " << sans << "   # fine\n"
                                                 "9 " << sans << "\n"
                                                 "1 fonts/NoSuchFont.ttf\n"
                                                 "2\n"
                                                 "3 " << sans << " " << sans << " extra\n"
                                                 "4 " << sans << " " << sans << "\n";
    Application::SetDataPath(data.string());
    Debug::Capture log;
    EXPECT_EQ(FontFaces::Load("fonts/map.txt"), 2);
    EXPECT_EQ(log.Lines().size(), 4u) << "slot 9, the missing face, the short line and the long line";
    EXPECT_TRUE(FontSlots::Get(4)->bold);
    EXPECT_FALSE(FontSlots::Get(0)->bold) << "no bold named";
    EXPECT_EQ(FontFaces::Load("fonts/none.txt"), 0);
    // The fixture resets just the font slots, so the data path set above is cleared here.
    Application::SetDataPath("");
    fs::remove_all(data);
}

}  // namespace
}  // namespace Engine
