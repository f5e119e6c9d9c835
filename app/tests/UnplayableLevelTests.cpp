// A level that cannot be played as shipped, started as a player starts the game: a word graph the game
// refuses, a level file that does not read. The game gives the level's fallback, never a board that
// takes no finger.
#include "app/tests/EndToEndSupport.h"

#include <fstream>

#include "engine/core/Resources.h"
#include "framework/core/PersistentData.h"
#include "game/core/data/PersistentDataService.h"
#include "game/gameplay/NormalLevelDataBinary.h"

namespace {

namespace fs = std::filesystem;
using Lexora::EndToEnd::DataFolder;
using Lexora::EndToEnd::Player;
using Lexora::EndToEnd::RunProcess;

class UnplayableLevel : public ::testing::Test {
protected:
    void SetUp() override {
        Lexora::EndToEnd::RequireOwnProcess();
    }
};

constexpr int Level = 4;   // below 5 the loader opens the level itself

void WriteFile(const fs::path& file, const std::vector<uint8_t>& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The game's data folder seen through `overlay`: every entry linked, but for the level packs' folder,
// whose entries are linked one by one so that loose level files can lie beside them.
void OverlayData(const fs::path& overlay) {
    const fs::path data = Engine::Application::DataPath();
    fs::create_directories(overlay / "spgamedata");
    for (const auto& entry : fs::directory_iterator(data))
        if (entry.path().filename() != "spgamedata") fs::create_directory_symlink(entry.path(), overlay / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(data / "spgamedata")) {
        const fs::path link = overlay / "spgamedata" / entry.path().filename();
        if (entry.is_directory()) fs::create_directory_symlink(entry.path(), link);
        else fs::create_symlink(entry.path(), link);
    }
    Engine::Application::SetDataPath(overlay.string());
}

// The placed words of a shipped English level, read from its file.
std::vector<std::string> PlacedWords(int level) {
    auto bytes = Engine::Resources::LoadBytes("spgamedata/EN/" + std::to_string(level));
    if (!bytes) return {};
    NormalLevelDataBinary file;
    file.Deserialize(*bytes);
    std::vector<std::string> words;
    for (const auto& placed : file.placedWords) words.push_back(placed.word);
    return words;
}

TEST_F(UnplayableLevel, TheGameGivesTheFallbackInsteadOfADeadBoard) {
    struct Row {
        const char* name;
        std::function<void(const fs::path&)> breakIt;
        int boardOf;   // the shipped level whose board is played
        bool wordsCount;
    };
    const std::vector<Row> rows = {
        {"a refused word graph: the level starts and its words are rejected",
         [](const fs::path& folder) {
             WriteFile(folder / "streaming" / "EN" / "dawg_data.bin", {1, 0, 0, 0, 0, 0, 0, 0});   // no nodes
             Engine::Application::SetStreamingAssetsPath((folder / "streaming").string());
         },
         Level, false},
        {"a level file that does not read: the next level is played",
         [](const fs::path& folder) {
             OverlayData(folder / "data");
             WriteFile(folder / "data" / "spgamedata" / "EN" / std::to_string(Level), {0xFF, 0x13, 0x07});
         },
         Level + 1, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        DataFolder data;
        ASSERT_TRUE(RunProcess([&] {
            const std::vector<std::string> expected = PlacedWords(row.boardOf);
            ASSERT_FALSE(expected.empty());
            row.breakIt(data.Path() / "game");
            Engine::Application::SetPersistentDataPath(data.Path().string());
            PersistentDataService::SetString("Language", "EN");
            PersistentDataService::SetInt("CurrentLevel", Level);
            Quenor::Ostrel::PersistentData::SaveAll();
            Player p(data.Path());
            ASSERT_TRUE(p.WaitForScene("Gameplay"));
            ASSERT_TRUE(p.WaitForInteractableBoard()) << "the board never took a finger";
            auto board = Player::Board();
            EXPECT_EQ(board->LiveLevelModel()->placedWords, expected);
            EXPECT_EQ(PersistentDataService::GetInt("CurrentLevel"), Level) << "the progress stays the level asked";
            const std::string word = expected.front();
            ASSERT_TRUE(p.TraceWord(word)) << word << " is not on the board";
            const auto& found = board->FoundWords();
            EXPECT_EQ(std::find(found.begin(), found.end(), word) != found.end(), row.wordsCount) << word;
            EXPECT_EQ(board->Score() > 0, row.wordsCount);
        }));
    }
}

}  // namespace
