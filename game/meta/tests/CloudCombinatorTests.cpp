// The game's own merges of the cloud copy: a movement's record that took the player further stands,
// an edited profile stands over one made at a first start, the owned counts order the records merged
// as text; the shipped rules find their combinators by name.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/OstrelJson.h"
#include "framework/user/TrackedKeys.h"
#include "framework/user/TypeOperators.h"
#include "game/core/data/PersistentDataService.h"
#include "game/daily/DailyPuzzleService.h"
#include "game/economy/PlayerProfileCombinator.h"
#include "game/meta/MetaMovementProgressCombinator.h"
#include "game/museumkit/HeritageService.h"

namespace {

using Text = std::optional<std::string>;

// Checks which of two stored copies of a record, cloud or local, survives a merge. The two string
// builders write records as JSON text, and the table-driven tests feed pairs of them to a new
// combinator, comparing its verdict and, when the cloud wins, the text it hands back. The other
// tests compare serialized records through CompareValues and look up the combinators named in the
// shipped config. In this builder one count fills both the movement and its only room, so the two
// levels agree, and won becomes the painting's progress.
std::string Movement(int collected, int won, bool completed = false) {
    return R"({"id":1,"collectedPaintingCount":)" + std::to_string(collected) + R"(,"rooms":[{"id":1,"collectedPaintingCount":)" +
           std::to_string(collected) + R"(,"paintings":[{"id":1,"currentProgress":)" + std::to_string(won) +
           R"(,"isCollected":false}],"currentPaintingId":1,"isCompleted":false}],"currentRoomId":1,"isCompleted":)" +
           (completed ? "true" : "false") + "}";
}

// The name is inserted without escaping, so a quote or backslash in it would break the JSON. Only
// the username flag varies; the avatar flag stays false, so "edited" here means an edited name.
std::string Profile(const std::string& name, bool edited) {
    return R"({"ID":"p","Name":")" + name + R"(","AvatarIndex":0,"FirstOpenDate":"01 Mar, 2026","isEditedUsername":)" + (edited ? "true" : "false") +
           R"(,"isEditedAvatar":false})";
}

TEST(CloudCombinators, TheRecordThatTookThePlayerFurtherStands) {
    // The rows rank the criteria: completion beats progress (0 won levels against 4), and more
    // paintings beat more won levels (2 and 0 against 1 and 4). A tie keeps the local copy, and a
    // missing or unreadable side loses to a readable one.
    const struct {
        const char* name;
        // A nullopt means no stored text, which is a different case from text that cannot be read
        // as a record: one sample breaks off in the middle, the other is valid JSON but an array.
        Text cloud, local;
        bool cloudWins;
    } cases[] = {
        {"more paintings in the cloud", Movement(2, 0), Movement(1, 4), true},
        {"more won levels here", Movement(1, 2), Movement(1, 4), false},
        {"completed in the cloud", Movement(1, 0, true), Movement(1, 4), true},
        {"the same", Movement(1, 4), Movement(1, 4), false},
        {"none here", Movement(1, 0), std::nullopt, true},
        {"an unreadable one here", Movement(1, 0), Text("{\"id\":"), true},
        {"an unreadable cloud one", Text("[1]"), Movement(0, 1), false},
        {"none in the cloud", std::nullopt, Movement(0, 1), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Combinator, result and reason are new for each row, so nothing left over from one row
        // can satisfy the next.
        MetaMovementProgressCombinator combinator;
        Text final;
        std::string reason;
        EXPECT_EQ(combinator.Combine(c.cloud, c.local, final, reason), c.cloudWins);
        EXPECT_FALSE(reason.empty());
        // The content of final is checked only when the cloud wins; for a local win the test
        // leaves it open.
        if (c.cloudWins) {
            EXPECT_EQ(final, c.cloud);
        }
    }
}

TEST(CloudCombinators, AnEditedProfileStandsOverOneMadeAtAFirstStart) {
    // The edited flag decides. With both edited the local profile stays, and an unedited cloud
    // profile wins only where nothing is stored here.
    const struct {
        const char* name;
        Text cloud, local;
        bool cloudWins;
    } cases[] = {
        {"edited in the cloud", Profile("Ada", true), Profile("Player1234", false), true},
        {"edited here", Profile("Player1234", false), Profile("Ada", true), false},
        {"both edited", Profile("Ada", true), Profile("Bea", true), false},
        {"none here", Profile("Player1234", false), std::nullopt, true},
        {"an unreadable cloud one", Text("x"), Profile("Bea", false), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerProfileCombinator combinator;
        Text final;
        std::string reason;
        EXPECT_EQ(combinator.Combine(c.cloud, c.local, final, reason), c.cloudWins);
        if (c.cloudWins) {
            EXPECT_EQ(final, c.cloud);
        }
    }
}

// The heritage and daily-puzzle records merge by "Higher" on their stored text, which their count
// (nine digits) opens: the record that owns more compares higher, whatever follows.
TEST(CloudCombinators, TheRecordThatOwnsMoreComparesHigherAsText) {
    // Padding makes text order agree with number order: plain "9" sorts after "10", but 000000009
    // sorts before 000000010. This holds for counts from 0 up to nine digits.
    const auto nine = [](int n) {
        char text[16];
        std::snprintf(text, sizeof text, "%09d", n);
        return std::string(text);
    };
    // 9 to 10 and 99 to 100 gain a digit, which is where unpadded text would sort the wrong way
    // round.
    for (const auto& [fewer, more] : {std::pair{9, 10}, std::pair{0, 1}, std::pair{99, 100}}) {
        SCOPED_TRACE(std::to_string(fewer) + " < " + std::to_string(more));
        ArtifactData owned, ownedMore;
        owned.combinationValue = nine(fewer);
        // The smaller record gets "zz" and the larger "aa", so the ids alone would order the
        // records wrongly; the expected 1 can come only from the count in front of them.
        owned.unlockedArtifactIds = std::vector<std::string>{"zz"};
        ownedMore.combinationValue = nine(more);
        ownedMore.unlockedArtifactIds = std::vector<std::string>{"aa"};
        // Uses the real serializer with the persistence service's own field setting, because the
        // test relies on the count coming first in the text. A handwritten string would not prove
        // that.
        const auto text = [](const auto& record) {
            return Text(Quenor::Ostrel::OstrelJson::Serialize(record, PersistentDataService::RecordFields, false));
        };
        EXPECT_EQ(Quenor::Ostrel::CompareValues(text(ownedMore), text(owned)), 1);
        DailyPuzzleData days, moreDays;
        days.combinationValue = nine(fewer);
        // Only the record with the smaller count lists a statue, so content after the count must
        // not outweigh the count.
        days.unlockedStatueIds = std::set<std::string>{"zz"};
        moreDays.combinationValue = nine(more);
        EXPECT_EQ(Quenor::Ostrel::CompareValues(text(moreDays), text(days)), 1);
    }
}

TEST(CloudCombinators, TheShippedCustomRulesNameConcreteCombinators) {
    auto config = Quenor::Ostrel::CloudPrefsConfig::Instance();
    ASSERT_TRUE(config);
    int custom = 0;
    for (const auto& rule : config->CombinationRules) {
        if (rule.comparisonType != Quenor::Ostrel::ComparisonType::Custom) continue;
        ++custom;
        // The lookup goes by the text in the config, so a combinator renamed without its rule
        // fails here. The assertion has to come before the pointer is dereferenced for IsConcrete.
        const Engine::TypeInfo* type = Quenor::Ostrel::Combinators::Find(rule.combinatorTypeRef);
        ASSERT_TRUE(type) << rule.combinatorTypeRef;
        EXPECT_TRUE(Quenor::Ostrel::Combinators::IsConcrete(*type)) << rule.combinatorTypeRef;
    }
    // Without this bound the test would pass even if the config had no custom rule and the loop
    // checked nothing. More rules can be added without changing it.
    EXPECT_GE(custom, 5);
}

}  // namespace
