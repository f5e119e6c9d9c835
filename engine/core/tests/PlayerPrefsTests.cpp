/*
 * Exercises the preferences store through its file on disk. Values are set in memory, Save writes
 * them, and Reload drops the memory and reads the file again, which plays the part of a restart.
 * The store is static, so the fixture gives each test a temporary data folder of its own. Several
 * tests then put a damaged, leftover or blocking file into that folder and check which values
 * survive and which files remain.
 */
#include "engine/core/PlayerPrefs.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/tests/EngineTestSupport.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

class PlayerPrefsTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The temporary folder is set up after the base fixture and released before the base
        // tear-down, so the redirected path lives inside the base fixture's own set-up.
        data = std::make_unique<Testing::TemporaryPersistentData>();
        dir = data->Path();
    }
    void TearDown() override {
        data.reset();
        EngineTest::TearDown();
    }
    fs::path File() const { return dir / PlayerPrefs::FileName; }
    // The stream is a temporary, so the file is closed and complete when the statement ends.
    // Binary mode keeps line breaks and NULs byte for byte, which the comparisons with ReadFile
    // rely on.
    void WriteFile(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
    std::string ReadFile(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // A saved store holding one value: the "good file".
    void SaveGood() {
        PlayerPrefs::SetInt("CurrentLevel", 12);
        ASSERT_TRUE(PlayerPrefs::Save());
    }

    std::unique_ptr<Testing::TemporaryPersistentData> data;
    fs::path dir;
};

TEST_F(PlayerPrefsTest, ValuesSurviveARestart) {
    // Tabs and line breaks separate fields and entries in the file and a backslash starts an
    // escape, so each of them must be escaped on writing to come back unchanged.
    const std::string tricky = "tab\there\nnew line \\ back\\slash \r ünï 🎨";
    PlayerPrefs::SetInt("CurrentLevel", -42);
    PlayerPrefs::SetFloat("DEZ.TotalOnlineTime", 0.1f);
    // This lies below the smallest normal float, about 1.18e-38, and is compared exactly, so the
    // written text must keep enough digits.
    PlayerPrefs::SetFloat("tiny", 1e-38f);
    PlayerPrefs::SetString("Language", tricky);
    // The value is empty, so the test asks HasKey: reading the string could not tell it from a
    // missing key.
    PlayerPrefs::SetString("key\twith\nbreaks", "");
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_GT(PlayerPrefs::FileSize(), 0u);

    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::KeyCount(), 5u);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), -42);
    EXPECT_EQ(PlayerPrefs::GetFloat("DEZ.TotalOnlineTime"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), 1e-38f);
    EXPECT_EQ(PlayerPrefs::GetString("Language"), tricky);
    EXPECT_TRUE(PlayerPrefs::HasKey("key\twith\nbreaks"));
}

TEST_F(PlayerPrefsTest, DefaultsForMissingKeysAndOtherTypes) {
    PlayerPrefs::SetString("GameMode", "daily");
    // A value of another type is not converted; the caller's default comes back as if the key were
    // absent.
    EXPECT_EQ(PlayerPrefs::GetInt("GameMode", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("GameMode", 1.5f), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("absent", "none"), "none");
    EXPECT_FALSE(PlayerPrefs::HasKey("absent"));
    PlayerPrefs::SetInt("GameMode", 3);   // a key can change type
    EXPECT_EQ(PlayerPrefs::GetInt("GameMode"), 3);
    EXPECT_EQ(PlayerPrefs::GetString("GameMode", "x"), "x");
}

TEST_F(PlayerPrefsTest, UnsavedChangesAreLostAndDeletesAreSaved) {
    SaveGood();
    PlayerPrefs::SetInt("unsaved", 1);
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));

    PlayerPrefs::DeleteKey("CurrentLevel");
    PlayerPrefs::Save();
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::KeyCount(), 0u);

    SaveGood();
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::KeyCount(), 0u);
}

TEST_F(PlayerPrefsTest, PauseAndQuitSave) {
    PlayerPrefs::SetInt("paused", 1);
    Application::NotifyPause(true);
    // Set after the pause has saved, so it survives the reload only if quitting saves as well.
    PlayerPrefs::SetInt("quit", 2);
    Application::NotifyQuit();
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("paused"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("quit"), 2);
}

TEST_F(PlayerPrefsTest, LeftoverTemporaryFileFromACrashIsIgnored) {
    SaveGood();
    // The leftover says level 1 and lacks its end line. Reload must read 12 from the real file and
    // also clear the leftover away.
    WriteFile(dir / (std::string(PlayerPrefs::FileName) + ".tmp"), "LexoraPrefs 1\ni CurrentLevel\t1");
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 12);
    EXPECT_FALSE(fs::exists(dir / (std::string(PlayerPrefs::FileName) + ".tmp")));
}

TEST_F(PlayerPrefsTest, FailedWriteKeepsThePreviousFile) {
    SaveGood();
    std::string before = ReadFile(File());
    // A directory under that name stops the write whatever the user's file permissions are.
    fs::create_directory(dir / (std::string(PlayerPrefs::FileName) + ".tmp"));   // the temporary file cannot be made
    Debug::Capture capture;
    PlayerPrefs::SetInt("CurrentLevel", 13);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(capture.Count(LogType::Error), 1u);
    // The write goes to the temporary name first, so a failure there leaves the real file's bytes
    // as they were.
    EXPECT_EQ(ReadFile(File()), before);

    fs::remove(dir / (std::string(PlayerPrefs::FileName) + ".tmp"));
    EXPECT_TRUE(PlayerPrefs::Save());   // still dirty: the next save writes it
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 13);
}

// A damaged file costs what no longer reads: its whole entry lines stay, the last good copy fills in
// the rest, and the damaged file is kept aside.
TEST_F(PlayerPrefsTest, ADamagedFileKeepsWhatStillReadsAndIsKeptAside) {
    using Values = std::map<std::string, std::string>;   // key: "i 5", "s text"
    const std::string nul(3, '\0');
    // Worked example, the file cut in its last line: "00000" has no line break after it, so that
    // entry is dropped and 0000000480 comes from the last good copy. In the NUL block case the
    // level still reads, so 13 from the damaged file wins over the copy's 12.
    const struct {
        const char* name;
        std::string text;
        bool lastGoodCopy;   // the file saved before holds Player.Coin 0000000480 and Level 12
        Values expected;
    } cases[] = {
        {"cut before the end line", "LexoraPrefs 1\ni CurrentLevel\t12\ns Player.Coin\t0000000500\n", false,
         {{"CurrentLevel", "i 12"}, {"Player.Coin", "s 0000000500"}}},
        {"cut in its last line: the shortened number is not taken", "LexoraPrefs 1\ni CurrentLevel\t12\ns Player.Coin\t00000", true,
         {{"CurrentLevel", "i 12"}, {"Player.Coin", "s 0000000480"}}},
        {"a block of NULs over an entry", "LexoraPrefs 1\ni CurrentLevel\t13\ns Player.Coin\t00" + nul + "500\nend 2\n", true,
         {{"CurrentLevel", "i 13"}, {"Player.Coin", "s 0000000480"}}},
        {"NULs over the header", nul + "Prefs 1\ns Player.Coin\t0000000500\nend 1\n", false, {{"Player.Coin", "s 0000000500"}}},
        {"not our file", "Something else\nend 0\n", true, {{"CurrentLevel", "i 12"}, {"Player.Coin", "s 0000000480"}}},
        {"bad number", "LexoraPrefs 1\ni CurrentLevel\ttwelve\nend 1\n", false, {}},
        {"bad escape", "LexoraPrefs 1\ns key\tbad \\q escape\nend 1\n", false, {}},
        {"count does not match", "LexoraPrefs 1\ni a\t1\nend 2\n", false, {{"a", "i 1"}}},
        {"unknown type", "LexoraPrefs 1\nx a\t1\nend 1\n", false, {}},
        {"text after the end", "LexoraPrefs 1\nend 0\ni a\t1\n", false, {{"a", "i 1"}}},
        {"empty", "", true, {{"CurrentLevel", "i 12"}, {"Player.Coin", "s 0000000480"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        // A copy left by the case before would fill in values that this case expects to be lost.
        fs::remove(dir / (std::string(PlayerPrefs::FileName) + ".bak"), ec);
        if (c.lastGoodCopy) {
            // Two saves are needed: the second turns the contents of the first, with level 12,
            // into the last good copy. The damaged text then replaces the newer file.
            PlayerPrefs::DeleteAll();
            PlayerPrefs::SetInt("CurrentLevel", 12);
            PlayerPrefs::SetString("Player.Coin", "0000000480");
            ASSERT_TRUE(PlayerPrefs::Save());
            PlayerPrefs::SetInt("CurrentLevel", 13);   // the file saved after it, then damaged
            ASSERT_TRUE(PlayerPrefs::Save());
        }
        WriteFile(File(), c.text);
        Debug::Capture capture;
        PlayerPrefs::Reload();
        Values got;
        // Only expected keys are looked up here, so the KeyCount check below is what catches an
        // entry that should have been dropped.
        for (const auto& [key, want] : c.expected)
            got[key] = want[0] == 'i' ? "i " + std::to_string(PlayerPrefs::GetInt(key, -1)) : "s " + PlayerPrefs::GetString(key, "?");
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(PlayerPrefs::KeyCount(), c.expected.size());
        EXPECT_TRUE(capture.Contains(LogType::Error, "corrupt"));
        // The damaged bytes are kept unchanged under another name, and the main file stays absent
        // until the next save.
        EXPECT_EQ(ReadFile(dir / (std::string(PlayerPrefs::FileName) + ".corrupted")), c.text);
        EXPECT_FALSE(fs::exists(File()));
        ASSERT_TRUE(PlayerPrefs::Save()) << "the next save writes a whole file of what was kept";
        PlayerPrefs::Reload();
        EXPECT_EQ(PlayerPrefs::KeyCount(), c.expected.size());
        fs::remove(File(), ec);
        PlayerPrefs::Reload();
    }
}

TEST_F(PlayerPrefsTest, ANulInAValueIsWrittenEscaped) {
    // The length is given because a plain C string would end at the NUL and hold just "a".
    const std::string value("a\0b", 3);
    PlayerPrefs::SetString("k", value);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(ReadFile(File()).find('\0'), std::string::npos);
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetString("k"), value);
}

// Changes that belong together reach the file in one write: the holds defer every save to the end
// of the outermost one.
TEST_F(PlayerPrefsTest, AHoldJoinsTheSavesMadeWhileItLives) {
    SaveGood();
    {
        PlayerPrefs::SaveHold outer;
        PlayerPrefs::SetString("mark", "t1");
        // While a hold lives, Save answers true although nothing has been written yet; the real
        // result comes from the outermost Release.
        EXPECT_TRUE(PlayerPrefs::Save());
        {
            PlayerPrefs::SaveHold inner;
            PlayerPrefs::SetInt("CurrentLevel", 20);
            PlayerPrefs::Save();
            EXPECT_TRUE(inner.Release()) << "an outer hold still waits";
        }
        EXPECT_EQ(ReadFile(File()).find("mark"), std::string::npos) << "nothing written while held";
        EXPECT_TRUE(outer.Release());
        EXPECT_NE(ReadFile(File()).find("mark"), std::string::npos);
        EXPECT_TRUE(outer.Release()) << "a second release does nothing";
    }
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 20);

    // A failed write is the release's answer.
    fs::create_directory(dir / (std::string(PlayerPrefs::FileName) + ".tmp"));
    PlayerPrefs::SaveHold failing;
    PlayerPrefs::SetInt("CurrentLevel", 21);
    PlayerPrefs::Save();
    Debug::Capture capture;
    // The write happens only here, so this is where the blocked temporary file shows up as a
    // failure.
    EXPECT_FALSE(failing.Release());
    fs::remove(dir / (std::string(PlayerPrefs::FileName) + ".tmp"));
}

}  // namespace
}  // namespace Engine
