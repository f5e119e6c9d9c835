// The largest boards the level packs hold, normal and daily, opened in the gameplay scene on a phone,
// a large phone and a tablet, with and without the banner: every tile stays inside the screen, under
// the HUD and above the bottom buttons and the banner, and the word preview between the HUD and the tiles.
#include <algorithm>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/tests/GameplaySceneTestSupport.h"
#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "framework/ads/TestAdPage.h"
#include "framework/core/Localization.h"
#include "framework/user/UserData.h"
#include "game/core/language/Language.h"
#include "game/gameplay/LevelLoadingStrategy.h"
#include "game/gameplay/LevelPaths.h"
#include "game/gameplay/board/BoardRenderingData.h"
#include "game/gameplay/board/BoardRenderingManager.h"
#include "game/gameplay/board/BoardView.h"
#include "game/gameplay/BaseBoardController.h"
#include "game/gameplay/hints/GameplayHint.h"
#include "game/gameplay/board/BoardStyles.h"
#include "game/hud/HudTabPanelCarrier.h"
#include "game/hud/HudView.h"
#include "game/tutorial/TutorialView.h"
#include "game/ui/tests/ScreenshotTestSupport.h"
#include "game/ui/text/QuenorTMP.h"

namespace {

using Lexora::AppTesting::GameplaySceneTest;

// A board of a pack and its tiles' extent in tile radii.
struct PackBoard {
    std::string language;
    bool daily = false;
    int level = 0;
    float width = 0, height = 0;
};

// The extent in tile radii of the given cells of a board.
Engine::Vector2 Extent(const LevelModel& model, bool fullGrid) {
    BoardRenderingData data(model.width, model.height, 1);
    float minX = std::numeric_limits<float>::max(), maxX = -minX, minY = minX, maxY = -minX;
    auto add = [&](int x, int y) {
        const Engine::Vector2 c = BoardRendererUtility::CalculateTileCenter(HexCoord(x, y), data);
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    };
    if (fullGrid) {
        for (int x = 0; x < model.width; ++x)
            for (int y = 0; y < model.height; ++y) add(x, y);
    } else {
        for (const auto& tile : model.tilesModels)
            if (!tile.letter.empty()) add(tile.x, tile.y);
    }
    return {maxX - minX + 2, maxY - minY + 2 * 0.8660254f};
}

// The widest and the tallest board of a mode over the twenty languages' packs (a board both widest
// and tallest counts once). The scan ends early once boards as large as the board's whole grid are found.
std::vector<PackBoard> LargestBoards(bool isDaily) {
    const NormalLevelLoadingStrategy normal;
    const DailyPuzzleLevelLoadingStrategy daily;
    const ILevelLoadingStrategy& strategy = isDaily ? static_cast<const ILevelLoadingStrategy&>(daily) : normal;
    PackBoard widest, tallest;
    std::optional<Engine::Vector2> grid;
    // Normal boards from level 10, past the tutorial levels, where the bottom buttons and the banner show.
    const int first = isDaily ? 1 : 10;
    auto complete = [&] { return grid && widest.width >= grid->x - 1e-3f && tallest.height >= grid->y - 1e-3f; };
    for (const auto& row : LanguageHandler::Table()) {
        for (int level = first; !complete(); ++level) {
            auto path = LevelResourcePath(row.id, strategy.GetLevelSuffix(), level);
            auto bytes = path ? Engine::Resources::LoadBytes(*path) : std::nullopt;
            if (!bytes) break;
            std::shared_ptr<LevelModel> model;
            try {
                model = strategy.CreateLevelModel(level, *bytes);
            } catch (const std::exception&) {
                continue;   // the game skips it too
            }
            if (!grid) grid = Extent(*model, true);
            const Engine::Vector2 extent = Extent(*model, false);
            const PackBoard board{row.id, isDaily, level, extent.x, extent.y};
            if (board.width > widest.width) widest = board;
            if (board.height > tallest.height) tallest = board;
        }
    }
    std::vector<PackBoard> out{widest};
    if (tallest.level != widest.level || tallest.language != widest.language) out.push_back(tallest);
    return out;
}

const std::vector<PackBoard>& LargestBoards(bool isDaily, std::size_t) {
    static const std::vector<PackBoard> normal = LargestBoards(false), daily = LargestBoards(true);
    return isDaily ? daily : normal;
}

// Screen rectangles in pixels, bottom-left origin.
struct Box {
    float left, bottom, right, top;
};
Box ScreenBox(Engine::RectTransform* rect) {
    const auto c = rect->GetWorldCorners();
    const Engine::Vector2 a = Engine::RectTransformUtility::WorldToScreenPoint(c[0]);
    const Engine::Vector2 b = Engine::RectTransformUtility::WorldToScreenPoint(c[2]);
    return {a.x, a.y, b.x, b.y};
}

// A case: the mode, the widest (0) or the tallest (1) board, the banner shown or not.
struct FitCase {
    bool daily;
    std::size_t which;
    bool banner;
};

// The screen box of the board's tiles at rest.
Box TilesBox(GameplayBoardDriver* driver) {
    BoardView* view = driver->boardView;
    const auto* data = view->GetBoardRenderingManager()->boardRenderingData.get();
    Box box{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
            -std::numeric_limits<float>::max()};
    auto* boardObject = view->RectTransform()->GameObject();
    for (HexagonTileController* tile : driver->Tiles()) {
        const Engine::Vector2 c = BoardRendererUtility::CalculateTileCenter(HexCoord(tile->Coordinate()), *data);
        const float r = data->tilesRadius, h = r * 0.8660254f;
        const auto lo = Engine::RectTransformUtility::WorldToScreenPoint(boardObject->TransformPoint({c.x - r, c.y - h, 0}));
        const auto hi = Engine::RectTransformUtility::WorldToScreenPoint(boardObject->TransformPoint({c.x + r, c.y + h, 0}));
        box = {std::min(box.left, lo.x), std::min(box.bottom, lo.y), std::max(box.right, hi.x), std::max(box.top, hi.y)};
    }
    return box;
}

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << (c.daily ? "daily" : "normal") << (c.which ? " tallest" : " widest") << (c.banner ? " with the banner" : "");
}

class BoardFitTest : public ScreenshotTesting::Offscreen<GameplaySceneTest, 540, 960>, public ::testing::WithParamInterface<FitCase> {
protected:
    void SetUp() override {
        Offscreen::SetUp();
        if (IsSkipped()) return;
        store.Use();
    }
    void TearDown() override {
        Engine::Application::SetScreenSize(540, 960);
        Offscreen::TearDown();
    }
    // The phone's screen drawn: the lowest tiles' faces show, no button or banner drawn over them.
    void DrawBoard(const FitCase& c) {
        GameplayBoardDriver* driver = Engine::SceneManager::FindObjectOfType<GameplayBoardDriver>();
        Engine::Application::SetScreenSize(540, 960);
        StepFor(0.5);
        DrawSettled(BoardLook::Hex("#1E2A3A"));
        Shoot(std::string("board_fit_") + (c.daily ? "daily" : "normal") + (c.which ? "_tallest" : "_widest") + (c.banner ? "_banner" : ""));
        const Box tiles = TilesBox(driver);
        const float half = driver->boardView->GetBoardRenderingManager()->boardRenderingData->tilesRadius * 0.8660254f *
                           driver->boardView->RectTransform()->GameObject()->LossyScale().y;
        for (HexagonTileController* tile : driver->Tiles()) {
            const Engine::Vector2 at = TileCentre(driver->boardView, tile);
            if (at.y - half > tiles.bottom + 1) continue;   // the bottom row
            // Beside the letter, on the tile's face.
            ExpectPixel("a bottom tile's face", at + Engine::Vector2(0.55f * half, -0.3f * half), BoardLook::Hex("#F6F1E7"), "#F6F1E7", 30);
        }
    }
    // Opens the board in its language; a daily one on the day that plays it (the calendar's cycle
    // starts on 1 January 2025, a non-leap year: day N of 2025 plays level N).
    GameplayBoardDriver* OpenBoard(const PackBoard& board, bool banner) {
        PersistentDataService::SetString("Language", board.language);
        // The banner shows from progress 10 on.
        PersistentDataService::SetInt("CurrentLevel", board.daily ? 12 : board.level);
        Quenor::Ostrel::UserData::SetProgress(banner ? 12 : 3);
        PersistentDataService::SetInt("GameMode", board.daily ? 1 : 0);
        if (board.daily)
            Engine::WallClock::Set(Engine::DateTime(2025, 1, 1, 12, 0, 0, 0, Engine::DateTimeKind::Local).AddDays(board.level - 1));
        GameplayBoardDriver* driver = Open();
        if (!driver || !driver->Controller() || !driver->Controller()->LiveLevelModel()) return nullptr;
        StepFor(2.0);
        return driver;
    }

    // Every tile of the board inside the room between the HUD and the bottom buttons (and the banner);
    // the preview bubble between the HUD and the tiles.
    void ExpectInside(GameplayBoardDriver* driver, const std::string& where) {
        BoardView* view = driver->boardView;
        const auto* data = view->GetBoardRenderingManager()->boardRenderingData.get();
        ASSERT_TRUE(data);
        auto* hud = Engine::SceneManager::FindObjectOfType<HUDView>();
        auto* buttons = Engine::SceneManager::FindObjectOfType<UIButtonView>();
        ASSERT_TRUE(hud && buttons);
        const float screenW = static_cast<float>(Engine::Application::ScreenWidth());
        float hudBottom = ScreenBox(hud->carrier->contentHolder).bottom;
        for (auto* t : {hud->levelContent->normalHolder, hud->levelContent->dailyHolder})
            hudBottom = std::min(hudBottom, ScreenBox(Engine::RectTransform::Of(t)).bottom);
        float buttonsTop = 0;
        for (auto* b : {buttons->_gameplayHintButton, buttons->_gameplayRewardedButton})
            buttonsTop = std::max(buttonsTop, ScreenBox(b->rect).top);
        buttonsTop = std::max(buttonsTop, ScreenBox(Engine::RectTransform::Of(buttons->_hintBadge->GameObject())).top);
        float bannerTop = 0;
        if (auto* banner = Quenor::Ostrel::Monetization::Internal::TestBannerView::Current())
            bannerTop = ScreenBox(Engine::RectTransform::Of(banner->GameObject())).top;
        EXPECT_GE(buttonsTop, bannerTop - 0.5f) << where << ": the bottom buttons stand above the banner";

        float tilesTop = 0;
        auto* boardObject = view->RectTransform()->GameObject();
        for (HexagonTileController* tile : driver->Tiles()) {
            const Engine::Vector2 c = BoardRendererUtility::CalculateTileCenter(HexCoord(tile->Coordinate()), *data);
            const float r = data->tilesRadius, h = r * 0.8660254f;
            const auto lo = Engine::RectTransformUtility::WorldToScreenPoint(boardObject->TransformPoint({c.x - r, c.y - h, 0}));
            const auto hi = Engine::RectTransformUtility::WorldToScreenPoint(boardObject->TransformPoint({c.x + r, c.y + h, 0}));
            EXPECT_GE(lo.x, -0.5f) << where << ": tile (" << tile->Coordinate().x << ", " << tile->Coordinate().y << ") off the left edge";
            EXPECT_LE(hi.x, screenW + 0.5f) << where << ": tile (" << tile->Coordinate().x << ", " << tile->Coordinate().y << ") off the right edge";
            EXPECT_LE(hi.y, hudBottom + 0.5f) << where << ": tile (" << tile->Coordinate().x << ", " << tile->Coordinate().y << ") under the HUD";
            EXPECT_GE(lo.y, buttonsTop - 0.5f) << where << ": tile (" << tile->Coordinate().x << ", " << tile->Coordinate().y
                                               << ") behind the bottom buttons";
            tilesTop = std::max(tilesTop, hi.y);
        }
        const Box preview = ScreenBox(view->Preview()->RectTransform());
        EXPECT_GE(preview.bottom, tilesTop - 0.5f) << where << ": the word preview over the tiles";
        EXPECT_LE(preview.top, hudBottom + 0.5f) << where << ": the word preview under the HUD";
        const Box strip = ScreenBox(view->GetGameplayHint()->rectTransform);
        EXPECT_GE(strip.bottom, preview.top - 0.5f) << where << ": the hint strip over the word preview";
        EXPECT_LE(strip.top, hudBottom + 0.5f) << where << ": the hint strip over the HUD's pill";
    }

    Engine::Testing::TemporaryPersistentData store;
};

TEST_P(BoardFitTest, TheLargestBoardsOfThePacksStayBetweenTheHudAndTheBottomButtons) {
    const FitCase c = GetParam();
    const auto& boards = LargestBoards(c.daily, 0);
    ASSERT_FALSE(boards.empty() || boards.front().level == 0) << "no boards in the packs";
    if (c.which >= boards.size()) GTEST_SKIP() << "the widest board is also the tallest";
    const PackBoard& board = boards[c.which];
    SCOPED_TRACE((board.daily ? "daily " : "level ") + std::to_string(board.level) + " of " + board.language);
    GameplayBoardDriver* driver = OpenBoard(board, c.banner);
    ASSERT_TRUE(driver) << "the board did not open";
    if (c.banner) {
        for (int i = 0; i < 100 && !Quenor::Ostrel::Monetization::Internal::TestBannerView::Current(); ++i) Step();
        ASSERT_TRUE(Quenor::Ostrel::Monetization::Internal::TestBannerView::Current()) << "no banner from level 12";
    }
    const struct {
        int width, height;
    } screens[] = {{540, 960}, {1080, 1920}, {1536, 2048}};
    for (const auto& screen : screens) {
        Engine::Application::SetScreenSize(screen.width, screen.height);
        StepFor(0.5);
        ExpectInside(driver, std::to_string(screen.width) + " x " + std::to_string(screen.height));
    }
    DrawBoard(c);
}

INSTANTIATE_TEST_SUITE_P(Packs, BoardFitTest,
                         ::testing::Values(FitCase{false, 0, false}, FitCase{false, 1, false}, FitCase{false, 0, true}, FitCase{false, 1, true},
                                           FitCase{true, 0, false}, FitCase{true, 1, false}, FitCase{true, 0, true}, FitCase{true, 1, true}),
                         [](const auto& info) {
                             const FitCase& c = info.param;
                             return std::string(c.daily ? "Daily" : "Normal") + (c.which ? "Tallest" : "Widest") + (c.banner ? "WithBanner" : "");
                         });

// The day's first puzzle: the tooltip names the day's category and stands under the HUD's category,
// clear of the board; after the first word the second text stands between the HUD and the board.
class DailyTutorialShot : public ScreenshotTesting::Offscreen<GameplaySceneTest, 540, 960> {
protected:
    void SetUp() override {
        Offscreen::SetUp();
        if (IsSkipped()) return;
        store.Use();
    }
    Engine::Testing::TemporaryPersistentData store;
};

TEST_F(DailyTutorialShot, TheTooltipNamesTheCategoryUnderTheHudAndTheTextsStayOffTheBoard) {
    PersistentDataService::SetString("Language", "EN");
    PersistentDataService::SetInt("CurrentLevel", 12);
    PersistentDataService::SetInt("GameMode", 1);
    GameplayBoardDriver* driver = Open();
    ASSERT_TRUE(driver && driver->Controller() && driver->Controller()->LiveLevelModel());
    const std::string category = driver->Controller()->LiveLevelModel()->category.value_or("");
    ASSERT_FALSE(category.empty());
    StepFor(2.0);
    auto* tutorial = Engine::SceneManager::FindObjectOfType<TutorialView>();
    auto* hud = Engine::SceneManager::FindObjectOfType<HUDView>();
    ASSERT_TRUE(tutorial && hud);
    ASSERT_TRUE(tutorial->InfoBoxOpen()) << "the first daily puzzle opens its tooltip";
    EXPECT_NE(tutorial->_infoBoxText->GetText().find(category), std::string::npos) << tutorial->_infoBoxText->GetText();
    const Box tiles = TilesBox(driver);
    const Box pill = ScreenBox(Engine::RectTransform::Of(hud->levelContent->dailyHolder));
    const Box box = ScreenBox(Engine::RectTransform::Of(tutorial->_infoBox->GameObject()));
    EXPECT_LE(box.top, pill.bottom + 0.5f) << "the tooltip covers the category";
    EXPECT_GE(box.bottom, tiles.top - 0.5f) << "the tooltip covers the board";
    DrawSettled(BoardLook::Hex("#1E2A3A"));
    Shoot("daily_tutorial_tooltip");
    ExpectPixel("tooltip", {box.left + 12, (box.bottom + box.top) / 2}, BoardLook::Hex("#FFFDF8"), "#FFFDF8", 12);

    // The first placed word traced: the tooltip goes, the second text comes above the board.
    auto board = std::dynamic_pointer_cast<BaseBoardController>(driver->Controller());
    // The day's words are checked once the word graph is read.
    auto dictionary = Quenor::Kelvar::RootContextCreator::ProjectContext()->Resolve<DictionaryService>();
    if (dictionary->CurrentLoad()) dictionary->CurrentLoad()->WaitUntilRead();
    for (int i = 0; i < 100 && !board->IsBoardInteractable(); ++i) Step(1.0 / 30);
    ASSERT_TRUE(board->IsBoardInteractable()) << "the board never took a finger";
    const auto path = board->FindTilesForWord(board->LiveLevelModel()->placedWords.front());
    ASSERT_TRUE(path);
    Trace(driver->boardView, *path);
    StepFor(2.0);
    ASSERT_EQ(board->FoundWords().size(), 1u) << "the traced word " << board->LiveLevelModel()->placedWords.front();
    EXPECT_FALSE(tutorial->InfoBoxOpen());
    ASSERT_TRUE(tutorial->_infoText->GameObject()->ActiveInHierarchy());
    EXPECT_EQ(tutorial->_infoText->GetText(), Quenor::Ostrel::Localization::GetText("DailyPuzzleGamePlayTutorial2"));
    const Box text = ScreenBox(Engine::RectTransform::Of(tutorial->_infoText->GameObject()));
    EXPECT_LE(text.top, pill.bottom + 0.5f) << "the text over the HUD's date and category";
    EXPECT_GE(text.bottom, TilesBox(driver).top - 0.5f) << "the text over the board";
    DrawSettled(BoardLook::Hex("#1E2A3A"));
    Shoot("daily_tutorial_text");
}

// The first level's tutorial text wraps to two lines; a word traced on the board shows its preview
// below both, at every screen size.
class FirstTutorialTextShot : public DailyTutorialShot, public ::testing::WithParamInterface<Engine::Vector2Int> {
protected:
    void TearDown() override {
        Engine::Application::SetScreenSize(540, 960);
        DailyTutorialShot::TearDown();
    }
};

TEST_P(FirstTutorialTextShot, TheTracedWordsPreviewStaysBelowTheTutorialsLines) {
    const Engine::Vector2Int screen = GetParam();
    Engine::Application::SetScreenSize(screen.x, screen.y);
    PersistentDataService::SetString("Language", "EN");
    PersistentDataService::SetInt("CurrentLevel", 1);
    GameplayBoardDriver* driver = Open();
    ASSERT_TRUE(driver && driver->Controller() && driver->Controller()->LiveLevelModel());
    auto board = std::dynamic_pointer_cast<BaseBoardController>(driver->Controller());
    auto dictionary = Quenor::Kelvar::RootContextCreator::ProjectContext()->Resolve<DictionaryService>();
    if (dictionary->CurrentLoad()) dictionary->CurrentLoad()->WaitUntilRead();
    for (int i = 0; i < 150 && !board->IsBoardInteractable(); ++i) Step(1.0 / 30);
    ASSERT_TRUE(board->IsBoardInteractable());
    StepFor(1.0);
    auto* tutorial = Engine::SceneManager::FindObjectOfType<TutorialView>();
    ASSERT_TRUE(tutorial && tutorial->_infoText->GameObject()->ActiveInHierarchy());
    EXPECT_EQ(tutorial->_infoText->GetText(), Quenor::Ostrel::Localization::GetText("MechanicTutorial1"));

    // A finger down on the first word's tiles, not lifted: the preview shows the letters so far.
    const auto path = board->FindTilesForWord(board->LiveLevelModel()->placedWords.front());
    ASSERT_TRUE(path && path->size() >= 2);
    Engine::Input::QueueMouseButton(0, true, TileCentre(driver->boardView, path->front()));
    Step(1.0 / 60);
    Engine::Input::QueueMouseMove(TileCentre(driver->boardView, (*path)[1]));
    StepFor(0.5, 1.0 / 30);
    BoardPreview* preview = driver->boardView->Preview();
    ASSERT_TRUE(preview && preview->GameObject()->ActiveInHierarchy() && !preview->GetText().empty());
    Engine::Canvas::ForceUpdateCanvases();
    QuenorTMP* info = tutorial->_infoText;
    ASSERT_GE(info->GetTextInfo().lineCount, 2) << "the case: the text wraps";
    // The lines from the top of the text's box; the preview rises 15 units as a taken word leaves.
    const Box textBox = ScreenBox(Engine::RectTransform::Of(info->GameObject()));
    const float scale = info->GameObject()->LossyScale().y;
    const float linesBottom = textBox.top - info->PreferredHeight() * scale;
    const Box bubble = ScreenBox(preview->RectTransform());
    EXPECT_LE(bubble.top + 15 * scale, linesBottom + 0.5f) << "the preview over the tutorial's lines at " << screen.x << "x" << screen.y;
    EXPECT_LE(textBox.top, ScreenBox(Engine::RectTransform::Of(Engine::SceneManager::FindObjectOfType<HUDView>()->levelContent->normalHolder)).bottom + 0.5f)
        << "the text over the HUD's points to go";
    EXPECT_GE(bubble.bottom, TilesBox(driver).top - 0.5f) << "the preview over the tiles";
    if (screen.x == 540) {   // the offscreen target is the phone's
        DrawSettled(BoardLook::Hex("#1E2A3A"));
        Shoot("first_tutorial_preview");
    }
    Engine::Input::QueueMouseButton(0, false, TileCentre(driver->boardView, (*path)[1]));
    Step(1.0 / 60);
}

INSTANTIATE_TEST_SUITE_P(Screens, FirstTutorialTextShot,
                         ::testing::Values(Engine::Vector2Int{540, 960}, Engine::Vector2Int{1080, 1920}, Engine::Vector2Int{1536, 2048}),
                         [](const auto& info) { return std::to_string(info.param.x) + "x" + std::to_string(info.param.y); });

}  // namespace
