#include "engine/core/PlayerPrefs.h"

#include <filesystem>
#include <fstream>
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
        data = std::make_unique<Testing::TemporaryPersistentData>();
        dir = data->Path();
    }
    void TearDown() override {
        data.reset();
        EngineTest::TearDown();
    }
    fs::path File() const { return dir / PlayerPrefs::FileName; }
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
    const std::string tricky = "tab\there\nnew line \\ back\\slash \r ünï 🎨";
    PlayerPrefs::SetInt("CurrentLevel", -42);
    PlayerPrefs::SetFloat("DEZ.TotalOnlineTime", 0.1f);
    PlayerPrefs::SetFloat("tiny", 1e-38f);
    PlayerPrefs::SetString("Language", tricky);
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
    PlayerPrefs::SetInt("quit", 2);
    Application::NotifyQuit();
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("paused"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("quit"), 2);
}

TEST_F(PlayerPrefsTest, LeftoverTemporaryFileFromACrashIsIgnored) {
    SaveGood();
    WriteFile(dir / (std::string(PlayerPrefs::FileName) + ".tmp"), "LexoraPrefs 1\ni CurrentLevel\t1");
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 12);
    EXPECT_FALSE(fs::exists(dir / (std::string(PlayerPrefs::FileName) + ".tmp")));
}

TEST_F(PlayerPrefsTest, FailedWriteKeepsThePreviousFile) {
    SaveGood();
    std::string before = ReadFile(File());
    fs::create_directory(dir / (std::string(PlayerPrefs::FileName) + ".tmp"));   // the temporary file cannot be made
    Debug::Capture capture;
    PlayerPrefs::SetInt("CurrentLevel", 13);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(capture.Count(LogType::Error), 1u);
    EXPECT_EQ(ReadFile(File()), before);

    fs::remove(dir / (std::string(PlayerPrefs::FileName) + ".tmp"));
    EXPECT_TRUE(PlayerPrefs::Save());   // still dirty: the next save writes it
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 13);
}

TEST_F(PlayerPrefsTest, CorruptFileStartsEmptyAndIsKeptAside) {
    const char* cases[] = {
        "LexoraPrefs 1\ni CurrentLevel\t12\n",               // cut before the end line
        "Something else\nend 0\n",                           // not our file
        "LexoraPrefs 1\ni CurrentLevel\ttwelve\nend 1\n",    // bad number
        "LexoraPrefs 1\ns key\tbad \\q escape\nend 1\n",     // bad escape
        "LexoraPrefs 1\ni a\t1\nend 2\n",                    // count does not match
        "LexoraPrefs 1\nx a\t1\nend 1\n",                    // unknown type
        "LexoraPrefs 1\nend 0\ni a\t1\n",                    // text after the end
        "",
    };
    for (const char* text : cases) {
        WriteFile(File(), text);
        Debug::Capture capture;
        PlayerPrefs::Reload();
        EXPECT_EQ(PlayerPrefs::KeyCount(), 0u) << text;
        EXPECT_TRUE(capture.Contains(LogType::Error, "corrupt")) << text;
        EXPECT_EQ(ReadFile(dir / (std::string(PlayerPrefs::FileName) + ".corrupted")), text);
        EXPECT_FALSE(fs::exists(File()));
    }
}

}  // namespace
}  // namespace Engine
