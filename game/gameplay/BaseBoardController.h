// The live board of one level: tiles from the level model, the traced path turned into a word, the word
// checked, scored, recorded and saved, reported on the word-submit stream, and the finished level handed
// to the level end. The two game modes add their own rules.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "architecture/ContextExtensions.h"
#include "architecture/Lifecycle.h"
#include "engine/core/TypeRegistry.h"
#include "game/gameplay/BoardData.h"
#include "game/gameplay/GameModeStrategy.h"
#include "game/gameplay/HexagonTileController.h"
#include "game/gameplay/IBoardController.h"
#include "game/gameplay/LevelModel.h"
#include "game/gameplay/TileSelectionService.h"

class IGameModeManager;
class LevelStartStream;
class LevelEndStream;
class LevelCompletedSignal;
enum class WordSubmitType : int32_t;

class BaseBoardController : public IBoardController, public Quenor::Kelvar::IInitializable, public Quenor::Kelvar::IDismissible {
public:
    BaseBoardController() = default;
    BaseBoardController(const BaseBoardController&) = delete;
    BaseBoardController& operator=(const BaseBoardController&) = delete;
    void Initialize() override;
    void Dismiss() override;

    const std::vector<std::string>& FoundWords() const override { return foundWords; }
    const std::vector<HexagonTileController*>& FilledTiles() const override { return filledTiles; }
    void CleanupBoardForReload() override;
    bool IsBoardInteractable() const override { return _interactable; }
    void SetBoardInteractable(bool value) override { _interactable = value; }

    void OnSubmitWord(const std::string& submittedWord, const std::vector<HexagonTileController*>& selectedTiles, WordSubmitType type);
    void SaveLevelData();
    void SaveLevelDataForSettingsQuit(LevelCompletedSignal& signal);
    // The tiles that form the word on the board, or nothing; cached per word.
    const std::optional<std::vector<HexagonTileController*>>& FindTilesForWord(const std::string& word);
    // The best placed word not found yet: highest cached score, then longest, then placed order.
    std::optional<std::string> GetPossibleHintedWord();

    // The board step of a level start without its events: cells, grid, letter grid and score cache.
    void BuildBoard(std::shared_ptr<LevelModel> model, std::shared_ptr<IGameModeStrategy> strategy);

    // A word's score by its length: the table up to 20 letters, the same rule beyond.
    static int ScoreOfLength(int length);

    const std::shared_ptr<LevelModel>& LiveLevelModel() const { return _levelModel; }
    TileSelectionService& Selection() { return _tileSelectionService; }
    HexagonTileController* TileAt(int x, int y) const;

    std::shared_ptr<IGameModeManager> gameModeManager;

protected:
    virtual void SetGameModeStrategy() = 0;
    virtual void FollowEvents() = 0;
    virtual void UnfollowEvents() = 0;
    virtual void SetLevelModel(LevelModel& model) = 0;
    virtual bool GetLevelCompleted() const = 0;

    // Takes the stream's model; false (logged) when the level start carries none.
    bool TakeLevelModel(LevelStartStream& stream);
    void CreateCells(const LevelModel& levelModel);
    void BuildCells(const LevelModel& levelModel);
    void FillScoreCache(bool laterWins);
    void SendLogEntry(const std::string& word, const std::vector<HexagonTileController*>& tiles, int entryType);
    void HandLevelEnd(LevelEndStream& stream, std::shared_ptr<LevelModel> finished);
    void WriteModel(LevelModel& model);

    template <class T, class... A> void Send(A&&... args) {
        Quenor::Kelvar::ContextExtensions::SendEvent(this, std::make_shared<T>(std::forward<A>(args)...));
    }

    std::shared_ptr<IGameModeStrategy> _strategy;
    TileSelectionService _tileSelectionService;
    std::vector<std::vector<std::unique_ptr<HexagonTileController>>> board;
    std::vector<HexagonTileController*> filledTiles;
    std::shared_ptr<LevelModel> _levelModel;
    std::shared_ptr<LevelModel> _storedLevelModelCache;
    std::unordered_map<std::string, int> _wordScoreCache;
    std::unordered_map<std::string, std::optional<std::vector<HexagonTileController*>>> wordTilesDictionary;
    int _hintBoughtAmount = 0;
    BoardData _boardData;
    std::vector<std::string> foundWords;
    bool _interactable = false;
    bool _following = false;
};

LEXORA_TYPE(BaseBoardController, "BaseBoardController") { t.NoFactory().Interface<IBoardController>(); }
