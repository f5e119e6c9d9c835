/*
 * Checks a single-file container of named byte blobs from three sides: building and reading it
 * back, refusing damaged input, and serving its entries through the resource lookup. The fixture
 * gives each test a temporary data folder and collects the engine's log lines, so a test can also
 * check what was or was not reported. The damage cases patch bytes at fixed offsets of a small
 * valid pack, so their numbers depend on the pack's layout.
 */
#include "engine/core/ResourcePack.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdlib.h>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Files = std::vector<std::pair<std::string, std::vector<std::uint8_t>>>;

std::vector<std::uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

// Overwrites four bytes in place, lowest byte first: PutU32(b, 4, 2) leaves 02 00 00 00 at offsets
// 4 to 7. The vector is not grown, so at + 4 must not exceed its size.
void PutU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

class ResourcePackTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X's inside the buffer it is given, so the pattern has to be a
        // mutable string, and it holds the real folder name only after the call.
        std::string pattern = (fs::temp_directory_path() / "lexora-pack-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        Application::Reset();
        Application::SetDataPath((root / "data").string());
        fs::create_directories(root / "data" / "spgamedata");
        Debug::SetSink([this](LogType, const std::string& text) { log.push_back(text); });
    }
    void TearDown() override {
        // The sink set in SetUp captures this fixture, so it has to be taken out before the
        // fixture and its log are destroyed.
        Debug::SetSink(nullptr);
        Application::Reset();
        std::error_code ec;
        // The error_code overload reports a failed delete through ec instead of throwing out of
        // TearDown.
        fs::remove_all(root, ec);
    }
    void WriteFile(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
    }
    fs::path root;
    std::vector<std::string> log;
};

// The entries are deliberately not in name order, since "empty" stands last but sorts before
// "tutorial_word". They also cover a name with a subfolder and a file with no bytes.
const Files kLevels = {
    {"12", Bytes("twelve")}, {"2", Bytes("two")}, {"_daily/3", Bytes("daily three")},
    {"tutorial_word", Bytes("CAT\n")}, {"empty", {}},
};

TEST_F(ResourcePackTest, WritesAndReadsBackEveryFile) {
    fs::path file = root / "EN.pack";
    std::string error;
    ASSERT_TRUE(ResourcePack::Write(file, kLevels, &error)) << error;
    auto pack = ResourcePack::Open(file, &error);
    ASSERT_TRUE(pack) << error;
    ASSERT_EQ(pack->Entries().size(), kLevels.size());
    for (const auto& [name, bytes] : kLevels) EXPECT_EQ(pack->Read(name), bytes) << name;
    // A missing name gives no value, while the zero-length entry in the loop above gives a value
    // holding zero bytes. The next check shows that a folder prefix of an entry is not an entry
    // itself.
    EXPECT_FALSE(pack->Read("13").has_value());
    EXPECT_FALSE(pack->Read("_daily").has_value());
    // Deterministic: the same files in another order give the same bytes.
    Files reversed(kLevels.rbegin(), kLevels.rend());
    EXPECT_EQ(ResourcePack::Build(reversed), ResourcePack::Build(kLevels));
}

TEST_F(ResourcePackTest, BuildRefusesRepeatedAndEscapingNames) {
    for (const char* bad : {"", "/abs", "a/../b", "..", "a//b", "a/", "back\\slash", "./a"}) {
        std::string error;
        EXPECT_FALSE(ResourcePack::Build({{bad, {}}}, &error)) << bad;
        EXPECT_FALSE(error.empty());
    }
    // A repeated name is refused even though the two contents differ; neither of them wins.
    EXPECT_FALSE(ResourcePack::Build({{"a", {}}, {"a", {1}}}));
}

// Each broken pack is refused as a whole, with its reason.
TEST_F(ResourcePackTest, RefusesBrokenPacks) {
    const auto good = *ResourcePack::Build({{"a", Bytes("xx")}, {"b", Bytes("yyy")}});
    // 16 header bytes plus two entries of 2 (name length) + 1 (name) + 8 (offset and size) make
    // 38. File "a" then fills bytes 38 and 39, "b" fills 40 to 42, and the whole pack is 43 bytes.
    const std::uint32_t indexSize = 16 + 2 * (2 + 1 + 8);
    const std::size_t entryA = 16, entryB = 16 + 11;  // name length, name, offset, size
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> damage;
        const char* reason;
    };
    // Within an entry the name byte is at +2, the offset at +3 and the size at +7, which holds
    // only because both names are one letter long. Offsets count from the start of the file. So
    // "past the end" makes "b" run from 40 to 44 in a 43-byte pack, and "overlapping" puts it at
    // 39, on the last byte of "a".
    const Case cases[] = {
        {"bad magic", [](auto& b) { b[0] = 'X'; }, "bad magic"},
        {"bad version", [](auto& b) { PutU32(b, 4, 2); }, "version"},
        {"short header", [](auto& b) { b.resize(10); }, "header"},
        {"truncated index", [&](auto& b) { b.resize(indexSize - 3); }, "past the end"},
        {"truncated data", [](auto& b) { b.pop_back(); }, "past the end"},
        {"count too large", [](auto& b) { PutU32(b, 8, 3); }, "entry count"},
        {"count too small", [](auto& b) { PutU32(b, 8, 1); }, "more bytes"},
        {"index size short", [&](auto& b) { PutU32(b, 12, indexSize - 4); }, "entry count"},
        {"unsorted names", [&](auto& b) { b[entryA + 2] = 'c'; }, "unsorted"},
        {"repeated names", [&](auto& b) { b[entryB + 2] = 'a'; }, "repeated"},
        {"into the index", [&](auto& b) { PutU32(b, entryA + 3, 4); }, "into the index"},
        {"past the end", [&](auto& b) { PutU32(b, entryB + 7, 4); }, "past the end"},
        {"offset wraps", [&](auto& b) { PutU32(b, entryB + 3, 0xFFFFFFF0u); }, "past the end"},
        {"overlapping", [&](auto& b) { PutU32(b, entryB + 3, indexSize + 1); PutU32(b, entryB + 7, 2); }, "overlap"},
        {"escaping name", [&](auto& b) { b[entryA + 2] = '/'; }, "name"},
    };
    for (const auto& c : cases) {
        // Each case damages a fresh copy, so the reason found belongs to that one change and not
        // to an earlier one.
        auto bytes = good;
        c.damage(bytes);
        fs::path file = root / "broken.pack";
        WriteFile(file, bytes);
        std::string error;
        EXPECT_FALSE(ResourcePack::Open(file, &error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
    std::string error;
    EXPECT_FALSE(ResourcePack::Open(root / "missing.pack", &error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
}

TEST_F(ResourcePackTest, ResourcesReadLevelsFromThePackUnderTheirPaths) {
    ASSERT_TRUE(ResourcePack::Write(root / "data" / "spgamedata" / "EN.pack", kLevels));
    EXPECT_EQ(Resources::LoadBytes("spgamedata/EN/12"), Bytes("twelve"));
    EXPECT_EQ(Resources::LoadBytes("spgamedata/EN/_daily/3"), Bytes("daily three"));
    EXPECT_EQ(Resources::LoadText("spgamedata/EN/tutorial_word"), "CAT\n");
    EXPECT_TRUE(Resources::Exists("spgamedata/EN/2"));
    EXPECT_FALSE(Resources::Exists("spgamedata/EN/13"));
    EXPECT_FALSE(Resources::LoadBytes("spgamedata/EN/13").has_value());
    EXPECT_FALSE(Resources::LoadBytes("spgamedata/DE/12").has_value());
    // The pack itself is no level folder's file by name.
    EXPECT_FALSE(Resources::Exists("spgamedata/EN"));
    // A loose file wins over the pack.
    WriteFile(root / "data" / "spgamedata" / "EN" / "12", Bytes("loose"));
    // The pack has already served this path above, so loose files must be looked for on later
    // loads too, not just the first.
    EXPECT_EQ(Resources::LoadBytes("spgamedata/EN/12"), Bytes("loose"));
    EXPECT_TRUE(log.empty());
}

TEST_F(ResourcePackTest, ARefusedPackIsLoggedOnceAndItsFilesAreMissing) {
    auto bytes = *ResourcePack::Build(kLevels);
    // One missing byte leaves the index whole but cuts off file data, and that is enough to refuse
    // every entry, including those whose bytes are all there.
    bytes.resize(bytes.size() - 1);
    fs::path file = root / "data" / "spgamedata" / "EN.pack";
    WriteFile(file, bytes);
    EXPECT_FALSE(Resources::LoadBytes("spgamedata/EN/12").has_value());
    EXPECT_FALSE(Resources::Exists("spgamedata/EN/2"));
    // Two lookups hit the refused pack but give one line. The ASSERT stops the test here if the
    // log is empty, because log[0] is read next.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("EN.pack"), std::string::npos) << log[0];
    // Mended on disk: read again.
    ASSERT_TRUE(ResourcePack::Write(file, kLevels));
    EXPECT_EQ(Resources::LoadBytes("spgamedata/EN/12"), Bytes("twelve"));
}

}  // namespace
}  // namespace Engine
