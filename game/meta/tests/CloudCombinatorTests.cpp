// The game's own merges of the cloud copy: a movement's record that took the player further stands,
// and an edited profile stands over one made at a first start; the shipped rules find both by name.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "framework/user/TrackedKeys.h"
#include "game/economy/PlayerProfileCombinator.h"
#include "game/meta/MetaMovementProgressCombinator.h"

namespace {

using Text = std::optional<std::string>;

std::string Movement(int collected, int won, bool completed = false) {
    return R"({"id":1,"collectedPaintingCount":)" + std::to_string(collected) + R"(,"rooms":[{"id":1,"collectedPaintingCount":)" +
           std::to_string(collected) + R"(,"paintings":[{"id":1,"currentProgress":)" + std::to_string(won) +
           R"(,"isCollected":false}],"currentPaintingId":1,"isCompleted":false}],"currentRoomId":1,"isCompleted":)" +
           (completed ? "true" : "false") + "}";
}

std::string Profile(const std::string& name, bool edited) {
    return R"({"ID":"p","Name":")" + name + R"(","AvatarIndex":0,"FirstOpenDate":"01 Mar, 2026","isEditedUsername":)" + (edited ? "true" : "false") +
           R"(,"isEditedAvatar":false})";
}

TEST(CloudCombinators, TheRecordThatTookThePlayerFurtherStands) {
    const struct {
        const char* name;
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
        MetaMovementProgressCombinator combinator;
        Text final;
        std::string reason;
        EXPECT_EQ(combinator.Combine(c.cloud, c.local, final, reason), c.cloudWins);
        EXPECT_FALSE(reason.empty());
        if (c.cloudWins) EXPECT_EQ(final, c.cloud);
    }
}

TEST(CloudCombinators, AnEditedProfileStandsOverOneMadeAtAFirstStart) {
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
        if (c.cloudWins) EXPECT_EQ(final, c.cloud);
    }
}

TEST(CloudCombinators, TheShippedCustomRulesNameConcreteCombinators) {
    auto config = Quenor::Ostrel::CloudPrefsConfig::Instance();
    ASSERT_TRUE(config);
    int custom = 0;
    for (const auto& rule : config->CombinationRules) {
        if (rule.comparisonType != Quenor::Ostrel::ComparisonType::Custom) continue;
        ++custom;
        const Engine::TypeInfo* type = Quenor::Ostrel::Combinators::Find(rule.combinatorTypeRef);
        ASSERT_TRUE(type) << rule.combinatorTypeRef;
        EXPECT_TRUE(Quenor::Ostrel::Combinators::IsConcrete(*type)) << rule.combinatorTypeRef;
    }
    EXPECT_GE(custom, 5);
}

}  // namespace
