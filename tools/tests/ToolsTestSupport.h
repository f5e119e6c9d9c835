// A test's own temporary folder, with the files it writes there.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Gives each test a fresh directory and deletes it with its contents afterwards, so tests don't
// see each other's files.
class TemporaryFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "lexora-tools-XXXXXX").string();
        // mkdtemp fills in the X's inside pattern's own buffer, so dir can only be taken from it
        // afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        // With an error_code, a failed removal is ignored instead of throwing out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        std::filesystem::path p = dir / name;
        // Lets name hold subfolders: "a/b.txt" creates dir/a first.
        std::filesystem::create_directories(p.parent_path());
        // The temporary stream closes at the end of this statement, so the bytes are flushed
        // before the path is returned.
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) { return Write(name, std::string(bytes.begin(), bytes.end())); }

    std::filesystem::path dir;
};
