/*
 * Pins the outputs of the hash and random helpers to fixed values, so a change in algorithm, text
 * encoding or digit case shows as a failure. It also checks that the framework's shared generator
 * and the engine library's do not share state.
 */
#include <gtest/gtest.h>

#include <set>

#include "framework/core/Hash.h"
#include "framework/core/OstrelRandom.h"
#include "framework/core/PCGRandom.h"

using namespace Quenor::Ostrel;

TEST(Hash, KnownDigests) {
    EXPECT_EQ(Hash::GetSHA256Hash(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Hash::GetSHA256Hash("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Hash::GetSHA512Hash("abc"),
              "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
              "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f");
    // Hashed by UTF-8 bytes: U+00E9 is C3 A9.
    EXPECT_EQ(Hash::GetSHA256Hash("\xC3\xA9"), "4a99557e4033c3539de2eb65472017cad5f9557f7a0625a09f1c3f6e2ba69c4c");
    // 64 digest bytes at two lower-case hex digits each make 128 characters.
    std::string digest = Hash::GetSHA512Hash("any text");
    EXPECT_EQ(digest.size(), 128u);
    EXPECT_EQ(digest.find_first_not_of("0123456789abcdef"), std::string::npos);
}

TEST(OstrelRandom, HashTexts) {
    EXPECT_EQ(OstrelRandom::GetHash(0), "");
    EXPECT_EQ(OstrelRandom::GetHash(0, 5), "");
    // With a seed the text is repeatable, and a neighbouring seed gives a different one.
    std::string a = OstrelRandom::GetHash(32, 1234);
    EXPECT_EQ(a, OstrelRandom::GetHash(32, 1234));
    EXPECT_NE(a, OstrelRandom::GetHash(32, 1235));
    std::string b = OstrelRandom::GetHash(500);
    EXPECT_EQ(b.size(), 500u);
    for (const std::string& s : {a, b}) EXPECT_EQ(s.find_first_not_of(OstrelRandom::HASH_GLYPHS), std::string::npos);
    // With 500 draws from 16 glyphs, the chance that an even generator misses one is negligible,
    // so all 16 are required.
    EXPECT_EQ(std::set<char>(b.begin(), b.end()).size(), 16u);
}

TEST(FrameworkPCGRandom, SameSequenceAsTheLibrarysGenerator) {
    Tools::PCGRandom random(42);
    std::vector<int> got;
    for (int i = 0; i < 8; ++i) got.push_back(random.NextInt(0, 100));
    // Fixed numbers for seed 42: they depend on both the generator's steps and the way a draw is
    // mapped into the range.
    EXPECT_EQ(got, (std::vector<int>{76, 41, 44, 26, 95, 40, 79, 83}));
}

// The framework's default generator is its own: drawing from it leaves the library's where it was.
TEST(FrameworkPCGRandom, DefaultInstanceIsSeparateFromTheLibrarys) {
    Engine::PCGRandom& library = Engine::PCGRandom::Default();
    Tools::PCGRandom& framework = Tools::PCGRandom::Default();
    EXPECT_NE(static_cast<Engine::PCGRandom*>(&framework), &library);
    EXPECT_EQ(&Tools::PCGRandom::Default(), &framework);
    // A copy carries the library generator's state. If the framework's draws had moved the
    // original, the two would no longer yield equal numbers.
    Engine::PCGRandom before = library;
    for (int i = 0; i < 4; ++i) framework.NextUInt();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(library.NextUInt(), before.NextUInt());
}
