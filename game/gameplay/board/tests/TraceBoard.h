// A board controller that only traces: a path is selected tile by tile and a release drops it, no word
// is checked and no context is needed. For the board view's own tests and benchmark.
#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Resources.h"
#include "engine/core/Utf16.h"
#include "game/gameplay/BaseBoardController.h"
#include "game/gameplay/GameModeStrategy.h"
#include "game/gameplay/LevelPaths.h"
#include "game/gameplay/NormalLevelDataBinary.h"

namespace BoardTesting {

class TraceBoard : public BaseBoardController {
public:
    void SubmitWord() override { _tileSelectionService.SubmitWord(); }
    void OnHexTileClicked(HexagonTileController* tile) override { _tileSelectionService.ProcessTileSelection(tile); }
    float GetCompletionPercent() const override { return 0; }
    void OnLoadHintDone() override {}
    // An outline hint on `word` with its first `count` tiles outlined, as a saved level restores it.
    void RestoreOutlineHint(const std::string& word, int count) {
        _levelModel->lastHintedWord = word;
        _levelModel->hintUsageCount = count;
        RestoreHintManagers(*_levelModel);
    }

    static std::shared_ptr<TraceBoard> Of(const LevelModel& level) {
        auto board = std::make_shared<TraceBoard>();
        board->BuildBoard(std::make_shared<LevelModel>(level), std::make_shared<NormalModeStrategy>());
        return board;
    }

protected:
    void SetGameModeStrategy() override {}
    void FollowEvents() override {}
    void UnfollowEvents() override {}
    void CreateBoard(LevelStartStream&) override {}
    void OnHudPanelSelectionChanged(HudPanelSelectionChanged&) override {}
    void OnSkipCongrats(SkipCongratsSignal&) override {}
    void SetLevelModel(LevelModel&) override {}
    bool GetLevelCompleted() const override { return false; }
    void OnHintUsed() override {}
    void SubmitCorrectWord(const std::string&, const std::vector<HexagonTileController*>&) override {}
    void AnimateCorrectWord(const std::string&, const std::vector<HexagonTileController*>&) override {}
};

// A shipped level's model read straight from its file; none when missing or broken.
inline std::optional<LevelModel> ShippedLevel(const std::string& language, int levelNumber) {
    const auto path = LevelResourcePath(language, "", levelNumber);
    if (!path) return std::nullopt;
    const auto bytes = Engine::Resources::LoadBytes(*path);
    if (!bytes) return std::nullopt;
    try {
        NormalLevelDataBinary file;
        file.Deserialize(*bytes);
        LevelModel model;
        model.width = NormalLevelDataBinary::BOARD_WIDTH;
        model.height = NormalLevelDataBinary::BOARD_HEIGHT;
        model.levelId = levelNumber;
        model.requiredPoints = file.requiredPoints;
        for (const TileData& t : file.tiles)
            model.tilesModels.emplace_back(Engine::ToUtf8(std::u16string(1, t.letter)), t.coordinate.x, t.coordinate.y, false,
                                           t.hasMultiplier ? 2 : 1);
        for (const auto& w : file.placedWords) model.placedWords.push_back(w.word);
        return model;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace BoardTesting
