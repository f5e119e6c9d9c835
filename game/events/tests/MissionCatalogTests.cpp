// The mission center's shipped catalogues keep their rules, and a broken entry is named; the catalogue
// queries at their edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/events/MissionCatalogRules.h"
#include "game/events/MissionIconInfos.h"
#include "game/events/tests/MissionCenterTestSupport.h"

#ifndef LEXORA_SOURCE_DIR
// Used when the build does not pass the path. The data folder is then looked for under the working
// directory, so the tests have to be run from the source root.
#define LEXORA_SOURCE_DIR "."
#endif

namespace {

// Looks for a part of the text, so a check can name the entry at fault without repeating the whole
// message. An empty list mentions nothing.
bool Mentions(const std::vector<std::string>& problems, const std::string& part) {
    return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(part) != std::string::npos; });
}

TEST(MissionCatalogs, TheShippedCataloguesKeepTheirRules) {
    const auto problems = MissionCatalogRules::CheckShippedData(std::filesystem::path(LEXORA_SOURCE_DIR) / "data");
    // Each problem becomes its own failure, so one run shows everything that has to be corrected
    // in the data.
    for (const auto& p : problems) ADD_FAILURE() << p;
}

TEST(MissionCatalogs, BrokenEntriesAreNamed) {
    // Stands in for the picture lookup and finds every name, so that only the rules on structure
    // can report something.
    const auto always = [](const std::string&) { return true; };
    auto maps = MissionTesting::Maps(2, 2);
    maps->_maps[1].layouts[1].slots[3].city = MapCountry::None;
    // Takes one of five slots away, which gives the "4 slots" in the message. The other damage is
    // in map 1, so each message can come from one place only.
    maps->_maps[0].layouts[0].slots.pop_back();
    auto mapProblems = MissionCatalogRules::CheckMaps(*maps, always);
    EXPECT_TRUE(Mentions(mapProblems, "map 1 (map1) layout 1 slot 3: country 0")) << mapProblems.size();
    EXPECT_TRUE(Mentions(mapProblems, "map 0 (map0) layout 0: 4 slots"));
    EXPECT_TRUE(Mentions(MissionCatalogRules::CheckMaps(MissionMapCatalog{}, always), "no maps"));
    // The same maps with a lookup that finds nothing: the structure is right and the missing
    // pictures are what gets reported.
    EXPECT_TRUE(Mentions(MissionCatalogRules::CheckMaps(*MissionTesting::Maps(1, 1), [](const std::string&) { return false; }), "no picture"));

    auto sets = MissionTesting::Sets(2);
    sets->_sets[1].museums.clear();
    EXPECT_TRUE(Mentions(MissionCatalogRules::CheckMuseumSets(*sets, always), "set 1: 0 pictures"));

    auto nicknames = MissionTesting::Nicknames();
    // Profiles are in country order starting at 1, so index 4 is country 5. Removing the last one
    // afterwards leaves country 30 without a profile, which is a different problem from an empty
    // one.
    nicknames->_profiles[4]->Nicknames.clear();
    nicknames->_profiles.pop_back();
    auto nickProblems = MissionCatalogRules::CheckNicknames(*nicknames);
    EXPECT_TRUE(Mentions(nickProblems, "profile 4 (country 5): no nicknames"));
    EXPECT_TRUE(Mentions(nickProblems, "no profile for country 30"));

    MissionIconInfos icons;
    // With one type given, the others have no icon, and the check names each by its number.
    icons._icons.push_back({MissionType::FindWords, "icon"});
    EXPECT_TRUE(Mentions(MissionCatalogRules::CheckIcons(icons, always), "no icon for mission type 4"));
}

// A museum sits on a town of its map and clear of its neighbours.
TEST(MissionCatalogs, SlotsOffTheTownsOrCoveringEachOtherAreNamed) {
    // The rectangle is there to show that only circles are read as towns.
    const std::string svg = R"(<svg><rect width="1024"/><circle cx="300" cy="330" r="10"/><circle cx="440" cy="250" r="10"/>)"
                            R"(<circle cx="500" cy="250" r="10"/></svg>)";
    // The drawing counts y from the top and the map from the bottom, so with a height of 640 a
    // circle at 330 becomes 310.
    const auto dots = MissionCatalogRules::ReadTownDots(svg, 640);
    ASSERT_EQ(dots.size(), 3u);
    EXPECT_EQ(dots[0].x, 300);
    EXPECT_EQ(dots[0].y, 310) << "measured up from the bottom";
    auto maps = MissionTesting::Maps(1, 1, 3);
    auto& slots = maps->_maps[0].layouts[0].slots;
    slots[0].position = {300, 310};
    slots[1].position = {440, 390};
    slots[2].position = {500, 390};   // a town, but under its neighbour
    const auto problems = MissionCatalogRules::CheckSlotPlaces(*maps, [&](const std::string&) { return dots; }, 104);
    // Slots 1 and 2 are 60 apart, less than the 104 passed in, and the pair is reported once. Slot
    // 0 is on its dot and far enough from both.
    EXPECT_EQ(problems.size(), 1u);
    EXPECT_TRUE(Mentions(problems, "slots 1 and 2 cover each other"));
    // Ten units to the side of the dot is already off the town.
    slots[0].position = {310, 310};
    EXPECT_TRUE(Mentions(MissionCatalogRules::CheckSlotPlaces(*maps, [&](const std::string&) { return dots; }, 104),
                         "slot 0: off the map's town dots"));
}

// An unknown map gives a neutral answer, while a layout number comes round: with three layouts 7
// leads to 1 and -1 to 2.
TEST(MissionCatalogs, QueriesAtTheirEdges) {
    auto maps = MissionTesting::Maps(2, 3);
    EXPECT_EQ(maps->MapCount(), 2);
    EXPECT_EQ(maps->GetLayoutCount(5), 0);
    EXPECT_EQ(maps->GetLayout(5, 0), nullptr);
    EXPECT_EQ(maps->GetArea(-1), MissionMapArea::Asia);
    EXPECT_EQ(maps->GetLayout(1, 7), maps->GetLayout(1, 1));
    EXPECT_EQ(maps->GetLayout(1, -1), maps->GetLayout(1, 2));
    EXPECT_EQ(MapCountryExtensions::ToLocalizationKey(MapCountry::India), "MissionCenterCountries1");
    EXPECT_EQ(MapCountryExtensions::ToLocalizationKey(MapCountry::Paraguay), "MissionCenterCountries30");
    EXPECT_EQ(MapCountryExtensions::ToLocalizationKey(MapCountry::None), "");
    auto sets = MissionTesting::Sets(1);
    // The picture number comes round within its set, but a set that does not exist gives an empty
    // name.
    EXPECT_EQ(sets->GetMuseumName(0, 7), "museum0_2");
    EXPECT_EQ(sets->GetMuseumName(1, 0), "");
    EXPECT_EQ(sets->GetMuseumName(-1, 0), "");
    // Each profile has a single nickname, so the random pick has one possible result. The null
    // entry between them has to be skipped.
    NicknameCatalog nicknames;
    auto later = std::make_shared<NicknameProfile>();
    later->City = MapCountry::Peru;
    later->Nicknames = {"Later"};
    auto first = std::make_shared<NicknameProfile>();
    first->City = MapCountry::Peru;
    first->Nicknames = {"First"};
    nicknames._profiles = {first, nullptr, later};
    EXPECT_EQ(nicknames.GetRandomNickname(MapCountry::Peru), "Later");   // a later profile replaces an earlier one
    EXPECT_EQ(nicknames.GetRandomNickname(MapCountry::Chile), "");
    EXPECT_EQ(nicknames.GetRandomNickname(MapCountry::None), "");
}

TEST(MissionCatalogs, EveryCountryHasItsNameInEveryLanguage) {
    const auto dir = std::filesystem::path(LEXORA_SOURCE_DIR) / "data" / "Localization";
    int languages = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // The closing quote is part of the search, so key 1 is not found inside key 10.
        for (int c = 1; c <= 30; ++c)
            EXPECT_NE(text.str().find("\"MissionCenterCountries" + std::to_string(c) + "\""), std::string::npos) << entry.path() << " " << c;
        ++languages;
    }
    // Every entry of the folder is counted, so adding or removing a language means changing this
    // number too.
    EXPECT_EQ(languages, 20);
}

// "Win 1 level", not "Win 1 levels": every language has the one-thing text of each counted goal.
TEST(MissionCatalogs, EveryCountedGoalHasItsSingularInEveryLanguage) {
    const auto dir = std::filesystem::path(LEXORA_SOURCE_DIR) / "data" / "Localization";
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        for (const char* key : {"MissionCenterGoalType1", "MissionCenterGoalType2", "MissionCenterGoalType3", "MissionCenterGoalType5",
                                "DailyQuestTargetType2", "DailyQuestTargetType3"}) {
            // The search includes the colon, one space and the opening quote, so the files have to
            // keep that spacing.
            const std::size_t at = text.str().find("\"" + std::string(key) + "Singular\": \"");
            // Has to stop the test here, as the substr below would throw when given a position
            // that was not found.
            ASSERT_NE(at, std::string::npos) << entry.path() << " " << key;
            // Cuts out the entry's own line, so that a placeholder in a neighbouring text cannot
            // satisfy the check.
            const std::string line = text.str().substr(at, text.str().find('\n', at) - at);
            EXPECT_NE(line.find("%@"), std::string::npos) << entry.path() << " " << line;
        }
    }
}

}  // namespace
