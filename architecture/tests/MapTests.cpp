/*
 * Checks a two-way map in which keys and values are both unique and either side finds the other.
 * Most tests change the map through one side and then look from the other, since a change that
 * reached one direction only would leave the two out of step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "architecture/Map.h"

using Quenor::Kelvar::Map;

TEST(Map, DuplicateValueIsRefusedAndLeavesTheMapAsItWas) {
    Map<int, std::string> map;
    map.Add(1, "a");
    // Key 2 is new but its value is taken. The refusal must come before anything is stored, or key
    // 2 would remain without a way back from "a".
    EXPECT_THROW(map.Add(2, "a"), std::invalid_argument);
    EXPECT_THROW(map.Add(1, "b"), std::invalid_argument);
    EXPECT_EQ(map.Count(), 1u);
    int key = 0;
    EXPECT_TRUE(map.TryGetKey("a", key));
    EXPECT_EQ(key, 1);
    EXPECT_FALSE(map.ContainsKey(2));
    EXPECT_FALSE(map.ContainsValue("b"));
    EXPECT_EQ(std::distance(map.begin(), map.end()), 1);
}

TEST(Map, RemoveByEitherSideRemovesBothDirections) {
    Map<int, std::string> map;
    map.Add(1, "a");
    map.Add(2, "b");
    EXPECT_TRUE(map.RemoveValue("a"));
    EXPECT_FALSE(map.ContainsKey(1));
    EXPECT_TRUE(map.Remove(2));
    EXPECT_FALSE(map.ContainsValue("b"));
    EXPECT_EQ(map.Count(), 0u);
    EXPECT_FALSE(map.Remove(2));
    EXPECT_FALSE(map.RemoveValue("b"));
}

TEST(Map, PairFormsLookAtTheKeyOnly) {
    Map<int, std::string> map;
    map.Add({1, "a"});
    EXPECT_TRUE(map.Contains({1, "b"}));
    // The value "b" doesn't match and is ignored; removing by key must still drop the stored "a"
    // from the reverse side.
    EXPECT_TRUE(map.Remove(std::pair<int, std::string>{1, "b"}));
    EXPECT_EQ(map.Count(), 0u);
    EXPECT_FALSE(map.ContainsValue("a"));
}

TEST(Map, LookupsAndClear) {
    Map<int, std::string> map;
    map.Add(1, "a");
    map.Add(2, "b");
    EXPECT_EQ(map[2], "b");
    EXPECT_EQ(map.KeyOf("a"), 1);
    EXPECT_THROW(map[3], std::out_of_range);
    EXPECT_THROW(map.KeyOf("c"), std::out_of_range);
    std::string value = "x";
    EXPECT_FALSE(map.TryGetValue(3, value));
    // A failed lookup writes to the out argument too: the earlier "x" is gone, so callers can't
    // keep a fallback there.
    EXPECT_EQ(value, "");
    map.Clear();
    EXPECT_TRUE(map.Keys().empty());
    EXPECT_TRUE(map.Values().empty());
}

TEST(Map, EmptyEntriesAreRefused) {
    Map<int, std::shared_ptr<int>> map;
    EXPECT_THROW(map.Add(1, nullptr), std::invalid_argument);
    EXPECT_EQ(map.Count(), 0u);
}
