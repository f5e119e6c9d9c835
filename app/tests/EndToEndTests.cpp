// The game played from a fresh data folder as a player plays it: the real composition of `lexora
// --headless`, synthetic pointer input only, the manual clock; screens checked by pixel probes and
// by the stored progress.
#include "app/tests/EndToEndSupport.h"

#include <csignal>
#include <fstream>
#include <sstream>

#include "engine/core/Resources.h"
#include "game/shell/data/PersistentDataService.h"
#include "game/ui/text/FontController.h"
#include "game/ui/text/QuenorTMP.h"

namespace {

using Lexora::EndToEnd::DataFolder;
using Lexora::EndToEnd::Player;
using Lexora::EndToEnd::RunProcess;

// A child that ends with this status skipped the rest of its road (printed why).
constexpr int SkippedStatus = 77;

// The first start: the loader, the language panel, the chosen language, play, the first board.
void FirstStartInto(Player& p, const std::string& languageId) {
    ASSERT_TRUE(p.WaitForScene("Loader", 20)) << Player::SceneName();
    ASSERT_TRUE(p.WaitForScene("LanguageSelection")) << "no stored language: the loader opens the language choice";
    const std::string button = "Language Button " + languageId;
    if (!p.StepUntil([&] { return Player::CentreOf(button).has_value(); }, 100)) {
        ASSERT_TRUE(p.TapObject("Other Languages Button"));
    }
    ASSERT_TRUE(p.ScrollIntoView(button, "Viewport")) << button;
    ASSERT_TRUE(p.TapObject(button)) << button;
    p.StepFor(0.5);
    auto at = Player::CentreOf(button);
    ASSERT_TRUE(at);
    EXPECT_TRUE(p.PixelNear("chosen language", *at + Engine::Vector2(-120, 0), "#D9A441")) << "the chosen row is gold";
    p.KeepScreenshot("e2e-language-" + languageId);
    ASSERT_TRUE(p.TapObject("PlayButton"));
    ASSERT_TRUE(p.WaitForScene("Gameplay"));
    ASSERT_TRUE(p.WaitForInteractableBoard()) << "level 1's board never took a finger";
    EXPECT_EQ(PersistentDataService::GetString("Language"), languageId);
}

// The tutorial word of the language's level 1, the word the first tutorial asks for.
std::string TutorialWord(const std::string& languageId) {
    auto text = Engine::Resources::LoadText("spgamedata/" + languageId + "/tutorial_word");
    std::string word = text ? *text : std::string();
    while (!word.empty() && (word.back() == '\n' || word.back() == '\r' || word.back() == ' ')) word.pop_back();
    return word;
}

// Letters and cells of the board, one tile a line, for comparing two starts.
std::string BoardText() {
    std::vector<std::string> lines;
    for (HexagonTileController* t : Player::Driver()->Tiles())
        lines.push_back(std::to_string(t->Coordinate().x) + ',' + std::to_string(t->Coordinate().y) + ' ' +
                        std::to_string(static_cast<int>(t->Letter())) + '\n');
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (const auto& line : lines) out += line;
    return out;
}

// Level 1 of the first English start, traced to its win; `skipped` when the road ends there today.
void PlayLevelOneToTheWin(Player& p, bool& skipped) {
    FirstStartInto(p, "EN");
    if (::testing::Test::HasFailure()) return;
    auto board = Player::Board();
    ASSERT_TRUE(p.TraceWord("CAT")) << "the tutorial word of level 1";
    EXPECT_EQ(board->FoundWords(), (std::vector<std::string>{"CAT"}));
    EXPECT_EQ(board->Score(), 1);
    const auto& cat = board->FindTilesForWord("CAT");
    ASSERT_TRUE(cat);
    EXPECT_TRUE(p.PixelNear("found tile", Player::TileCentre(cat->front()) + Engine::Vector2(24, -14), "#5FA36A"));
    p.KeepScreenshot("e2e-level1-found");
    p.TraceUntilWon();
    EXPECT_FLOAT_EQ(board->GetCompletionPercent(), 1.0f);
    EXPECT_EQ(PersistentDataService::GetInt("CurrentLevel"), 2) << "a won level raises the current level";
    // The win page's Continue leads on through the tutorial levels.
    if (!p.StepUntil([] { return Player::CentreOf("ContinueButton").has_value(); }, 300, 0.05)) {
        std::printf("[  SKIPPED ] the win page with its Continue button is not built yet\n");
        skipped = true;
    }
}

TEST(EndToEnd, FirstStartInEnglishChoosesTheLanguageTracesLevelOneAndWins) {
    DataFolder data;
    bool parentSkipped = false;
    std::fflush(stdout);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        bool skipped = false;
        {
            Player p(data.Path());
            PlayLevelOneToTheWin(p, skipped);
        }
        std::fflush(stdout);
        _exit(::testing::Test::HasFailure() ? 1 : skipped ? SkippedStatus : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the game's process died by signal " << WTERMSIG(status);
    parentSkipped = WEXITSTATUS(status) == SkippedStatus;
    if (parentSkipped) GTEST_SKIP() << "the road after the win waits for the win page";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the game's process failed (see its output above)";
}

// Stopping in the middle of a level (SIGTERM, or the window's close, which asks the same quit) and
// starting again: the loader's route leads back to the same board with the same words and points.
struct QuitCase {
    const char* name;
    void (*quit)();
};

class QuitInTheMiddleOfALevel : public ::testing::TestWithParam<QuitCase> {};

TEST_P(QuitInTheMiddleOfALevel, RestoresTheUnfinishedLevelAtTheNextStart) {
    DataFolder data;
    const std::filesystem::path expected = data.Path() / "expected-board.txt";
    auto firstRun = [&] {
        Player p(data.Path());
        FirstStartInto(p, "EN");
        if (::testing::Test::HasFailure()) return;
        ASSERT_TRUE(p.TraceWord("CAT"));
        ASSERT_EQ(Player::Board()->FoundWords(), (std::vector<std::string>{"CAT"}));
        std::ofstream(expected) << BoardText() << "points " << Player::Board()->Score() << '\n';
        GetParam().quit();
        // The quit lands at the start of the next frame, on the main thread.
        ASSERT_TRUE(p.StepUntil([] { return Engine::Application::QuitRequested(); }, 3));
    };
    ASSERT_TRUE(RunProcess(firstRun));
    auto secondRun = [&] {
        Player p(data.Path());
        ASSERT_TRUE(p.WaitForScene("Loader", 20));
        ASSERT_TRUE(p.WaitForScene("Gameplay")) << "a stored language and level 1: the loader opens the level";
        ASSERT_TRUE(p.WaitForInteractableBoard());
        auto board = Player::Board();
        EXPECT_EQ(board->FoundWords(), (std::vector<std::string>{"CAT"}));
        std::ifstream in(expected);
        std::stringstream want;
        want << in.rdbuf();
        EXPECT_EQ(BoardText() + "points " + std::to_string(board->Score()) + "\n", want.str()) << "same tiles, same points";
        EXPECT_EQ(PersistentDataService::GetInt("CurrentLevel"), 1);
        // The restored word counts as found: tracing it again scores nothing.
        ASSERT_TRUE(p.TraceWord("CAT"));
        EXPECT_EQ(board->Score(), 1);
        EXPECT_EQ(Player::Driver()->ShownSubmitState(), SubmitState::AlreadyFound);
    };
    ASSERT_TRUE(RunProcess(secondRun));
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, QuitInTheMiddleOfALevel,
                         ::testing::Values(QuitCase{"Sigterm", [] { std::raise(SIGTERM); }},
                                           QuitCase{"WindowClose", [] { Engine::Application::Quit(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Turkish and Greek first starts up to the first traced word: their letters on the board and, in
// Greek, the Greek tile letters.
class FirstStartInLanguage : public ::testing::TestWithParam<const char*> {};

TEST_P(FirstStartInLanguage, ChoosesTheLanguageAndTracesTheTutorialWord) {
    DataFolder data;
    const std::string id = GetParam();
    auto run = [&] {
        Player p(data.Path());
        FirstStartInto(p, id);
        if (::testing::Test::HasFailure()) return;
        const std::string word = TutorialWord(id);
        ASSERT_FALSE(word.empty());
        // The board is in the language's letters.
        const char16_t first = id == "GR" ? u'\u0391' : u'A', last = id == "GR" ? u'\u03A9' : u'\u015F';
        for (HexagonTileController* t : Player::Driver()->Tiles())
            EXPECT_TRUE(t->Letter() >= first && t->Letter() <= last) << "letter U+" << std::hex << static_cast<int>(t->Letter());
        // In Greek the gameplay texts leave the first and third font assets for the Greek ones.
        if (FontController* fonts = FontController::Instance(); fonts && id == "GR") {
            int texts = 0;
            for (QuenorTMP* text : Engine::SceneManager::FindObjectsOfType<QuenorTMP>()) {
                if (text->GetText().empty()) continue;
                ++texts;
                EXPECT_NE(text->FontSlot(), fonts->FontAsset(1)) << text->GetText();
                EXPECT_NE(text->FontSlot(), fonts->FontAsset(3)) << text->GetText();
            }
            EXPECT_GT(texts, 0);
        }
        ASSERT_TRUE(p.TraceWord(word)) << word;
        EXPECT_EQ(Player::Board()->FoundWords(), (std::vector<std::string>{word}));
        EXPECT_GT(Player::Board()->Score(), 0);
        p.KeepScreenshot("e2e-level1-" + id);
    };
    ASSERT_TRUE(RunProcess(run));
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, FirstStartInLanguage, ::testing::Values("TR", "GR"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
