/*
 * Checks two seeded random generators and the list helpers built around random choice. Seeded
 * results are compared with fixed numbers, so a change to seeding, stepping or range reduction
 * fails here even if the output still looks random. Unseeded results are checked by range or by
 * repeated draws, because their values can't be known.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "architecture/ArrayTools.h"
#include "architecture/RandomGenerators.h"

using namespace Quenor::Kelvar::Tools;

TEST(PCGRandom, SeededSequenceIsKnown) {
    PCGRandom random(42);
    std::vector<int> got;
    for (int i = 0; i < 8; ++i) got.push_back(random.NextInt(0, 100));
    EXPECT_EQ(got, (std::vector<int>{76, 41, 44, 26, 95, 40, 79, 83}));
}

TEST(PCGRandom, SameSeedSameSequenceAndMinusOneIsASeed) {
    // -1 is an ordinary seed, not a request for a random one: a and b must agree on all 50 draws.
    // One difference from seed 7 is enough to show that the seed matters.
    PCGRandom a(-1), b(-1), c(7);
    bool differs = false;
    for (int i = 0; i < 50; ++i) {
        std::uint32_t x = a.NextUInt(), y = b.NextUInt();
        EXPECT_EQ(x, y);
        differs |= x != c.NextUInt();
    }
    EXPECT_TRUE(differs);
}

TEST(PCGRandom, BoundsOfNextIntAndPercentage) {
    PCGRandom random(3);
    for (int i = 0; i < 2000; ++i) {
        EXPECT_EQ(random.NextInt(5, 5), 5);
        // With the upper bound below the lower, the result lies from 10 up to 15; the bounds
        // aren't swapped into 5 to 10.
        int v = random.NextInt(10, 5);
        EXPECT_GE(v, 10);
        EXPECT_LE(v, 15);
        float p = random.NextPercentage();
        EXPECT_GE(p, 0.0f);
        EXPECT_LE(p, 1.0f);
    }
}

TEST(PCGRandom, UnseededGeneratorsDiffer) {
    PCGRandom a, b;
    int same = 0;
    for (int i = 0; i < 8; ++i) same += a.NextUInt() == b.NextUInt();
    // Single equal draws may happen by chance, so only eight matches out of eight count as a
    // failure.
    EXPECT_LT(same, 8);
}

TEST(RandomJava, KnownSequences) {
    RandomJava ten(42);
    std::vector<int> got;
    for (int i = 0; i < 10; ++i) got.push_back(ten.NextInt(10));
    EXPECT_EQ(got, (std::vector<int>{0, 3, 8, 4, 0, 5, 5, 8, 9, 3}));
    // 16 is a power of two and 10 is not. The usual Java algorithm treats these cases differently,
    // so each needs its own sequence.
    RandomJava sixteen(42);
    got.clear();
    for (int i = 0; i < 6; ++i) got.push_back(sixteen.NextInt(16));
    EXPECT_EQ(got, (std::vector<int>{11, 0, 10, 0, 4, 15}));
}

TEST(RandomJava, NonPositiveBoundFailsWithoutAdvancing) {
    RandomJava a(42), b(42);
    EXPECT_THROW(a.NextInt(0), std::invalid_argument);
    EXPECT_THROW(a.NextInt(-3), std::invalid_argument);
    // b never saw the bad calls. Equal draws show that the bound is checked before the state moves
    // on.
    EXPECT_EQ(a.NextInt(10), b.NextInt(10));
}

TEST(ArrayExtensions, SeededShuffleIsKnown) {
    std::vector<int> list(10);
    std::iota(list.begin(), list.end(), 0);
    ArrayExtensions::Shuffle(list, 42);
    EXPECT_EQ(list, (std::vector<int>{7, 4, 3, 1, 6, 9, 0, 8, 5, 2}));

    std::vector<int> source(10);
    std::iota(source.begin(), source.end(), 0);
    auto copy = ArrayExtensions::ShuffledCopy(source, 42);
    // The copy uses the same steps as the in-place shuffle, so seed 42 gives the same order, while
    // the source keeps its own.
    EXPECT_EQ(copy, list);
    EXPECT_EQ(source[9], 9);
    std::vector<int> empty;
    ArrayExtensions::Shuffle(empty, 1);
    EXPECT_TRUE(empty.empty());
}

TEST(ArrayExtensions, RandomPicksStayInsideTheList) {
    std::vector<int> list{1, 2, 3};
    std::set<int> seen;
    // With 300 draws from three entries, missing one is practically impossible.
    for (int i = 0; i < 300; ++i) seen.insert(ArrayExtensions::GetRandom(list));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    auto popped = ArrayExtensions::PopRandom(list);
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(std::count(list.begin(), list.end(), popped), 0);
}

TEST(ArrayExtensions, GetRandomWithExclude) {
    std::vector<int> list{3, 3, 5};
    // Two of the three entries are excluded, so a pick that ignored the exclusion would soon
    // return 3.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(ArrayExtensions::GetRandom(list, 3), 5);
    EXPECT_NO_THROW(ArrayExtensions::GetRandom(list, 9));
    // Nothing differs from the excluded value: the pick still ends.
    std::vector<int> same{4, 4, 4};
    EXPECT_EQ(ArrayExtensions::GetRandom(same, 4), 4);
}

TEST(ArrayExtensions, EmptyListsAndBadIndicesFail) {
    std::vector<int> empty;
    EXPECT_THROW(ArrayExtensions::GetLast(empty), std::out_of_range);
    EXPECT_THROW(ArrayExtensions::GetRandom(empty), std::out_of_range);
    EXPECT_THROW(ArrayExtensions::PopRandom(empty), std::out_of_range);
    std::vector<int> list{1, 2, 3};
    EXPECT_EQ(ArrayExtensions::GetLast(list), 3);
    // Counts back from the end starting at 0: for three entries, index 2 is position 3 - 1 - 2 =
    // 0, the value 1. Index 3 would fall before the start.
    EXPECT_EQ(ArrayExtensions::GetReverse(list, 2), 1);
    EXPECT_THROW(ArrayExtensions::GetReverse(list, 3), std::out_of_range);
    EXPECT_THROW(ArrayExtensions::GetReverse(list, -1), std::out_of_range);
}

TEST(ArrayExtensions, RevertAndIsEmpty) {
    std::vector<int> list{1, 2, 1, 3};
    ArrayExtensions::Revert(list);
    EXPECT_EQ(list, (std::vector<int>{3, 1, 2, 1}));
    std::vector<int> empty;
    ArrayExtensions::Revert(empty);
    EXPECT_TRUE(ArrayExtensions::IsEmpty(empty));
    EXPECT_FALSE(ArrayExtensions::IsEmpty(list));
}

TEST(ArrayExtensions, CutFromEnd) {
    EXPECT_EQ(ArrayExtensions::CutFromEnd("", 5), "");
    EXPECT_EQ(ArrayExtensions::CutFromEnd("hello", 2), "hel");
    // The last letter takes two bytes in UTF-8. Cutting 1 removes both, so the count is in
    // characters; a byte count would leave half a letter behind.
    EXPECT_EQ(ArrayExtensions::CutFromEnd("caf\xC3\xA9", 1), "caf");
    // Asking for 4 of 3 characters is an error and isn't shortened to what is there.
    EXPECT_THROW(ArrayExtensions::CutFromEnd("abc", 4), std::out_of_range);
    EXPECT_THROW(ArrayExtensions::CutFromEnd("abc", -1), std::out_of_range);
}
