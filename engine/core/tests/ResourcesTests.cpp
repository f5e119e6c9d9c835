/*
 * Checks how resource paths map to files below the data folder, and that no path can reach a file
 * outside it. SetUp lays out a small tree with one file next to the data folder as the forbidden
 * target, then points the application at the data folder. The streaming lookups use the
 * "streaming" subfolder as their own root.
 */
#include "engine/core/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdlib.h>

#include "engine/core/Application.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test runs in its own process, in parallel: every test needs its own folder.
        std::string pattern = (fs::temp_directory_path() / "lexora-resources-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        Write(root / "secret.txt", "outside");
        Write(root / "data" / "texts" / "Hello.txt", "hello");
        // Gives the extensionless path "texts/Hello" two candidates; the .txt file has to win
        // because it sorts first.
        Write(root / "data" / "texts" / "Hello.zzz", "later by name order");
        // The length is passed explicitly because the text starts with a zero byte, where a plain
        // C string would end.
        Write(root / "data" / "blob.bin", std::string("\x00\x01\xff", 3));
        Write(root / "data" / "streaming" / "levels" / "1.json", "{}");
        Application::Reset();
        Application::SetDataPath((root / "data").string());
    }
    void TearDown() override {
        Application::Reset();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    static void Write(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    fs::path root;
};

TEST_F(ResourcesTest, ReadsByPathAndByName) {
    EXPECT_EQ(Resources::LoadText("texts/Hello.txt"), "hello");
    EXPECT_EQ(Resources::LoadText("texts/Hello"), "hello");
    EXPECT_EQ(Resources::LoadBytes("blob.bin"), (std::vector<std::uint8_t>{0x00, 0x01, 0xff}));
    EXPECT_TRUE(Resources::Exists("./texts/Hello.txt"));
    EXPECT_FALSE(Resources::Exists("texts/Missing"));
    EXPECT_FALSE(Resources::LoadText("texts").has_value());   // a folder is no file
    EXPECT_EQ(StreamingAssets::LoadText("levels/1.json"), "{}");
    EXPECT_FALSE(StreamingAssets::Exists("blob.bin"));
}

TEST_F(ResourcesTest, RefusesPathsThatLeaveTheFolder) {
    const std::string outside = (root / "secret.txt").string();
    // "texts/.." leads back to the data folder itself and not out of it, yet it is refused as
    // well.
    for (const char* path : {"../secret.txt", "texts/../../secret.txt", "..", "texts/..", "..\\secret.txt", ""}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(Resources::LoadText(path).has_value());
    }
    EXPECT_FALSE(Resources::LoadText(outside).has_value());
    // The path has 15 characters, so a length of 16 takes in the zero byte. A C file call would
    // stop at that byte and find the real file.
    EXPECT_FALSE(Resources::Exists(std::string_view("texts/Hello.txt\0", 16)));
    // blob.bin exists and Resources can read it, but it lies above the streaming root.
    EXPECT_FALSE(StreamingAssets::LoadText("../blob.bin").has_value());
}

}  // namespace
}  // namespace Engine
