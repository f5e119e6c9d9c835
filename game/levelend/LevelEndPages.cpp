/*
 * Holds the steps that win pages share when they open. A page first takes the result off the
 * level-end stream, which is ended whether or not the page wants the level. The remaining helpers
 * keep no state and can be called in whatever order the page needs; they prepare its buttons,
 * sounds and small board.
 */
#include "game/levelend/LevelEndPages.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Utf16.h"
#include "engine/ui/EventSystem.h"
#include "framework/core/Localization.h"
#include "game/core/level/LevelModel.h"
#include "game/core/services/SoundManager.h"
#include "game/core/signals/GameStreams.h"
#include "game/core/services/IGameModeManager.h"
#include "game/gameplay/SubmitState.h"
#include "game/gameplay/Utf.h"
#include "game/gameplay/board/BoardTileView.h"
#include "game/gameplay/share/LevelShareService.h"
#include "game/levelend/WinPageBoard.h"
#include "game/ui/widgets/BaseButtonView.h"

namespace LevelEndPages {

std::optional<std::shared_ptr<LevelModel>> TakeWin(LevelEndStream& stream, const IGameModeManager* modes, GameMode mode) {
    const bool ours = modes && modes->CurrentGameMode() == mode && stream.isSuccessful;
    // The result and the level are both read before End(), so nothing here depends on what End()
    // does to the stream.
    std::shared_ptr<LevelModel> finished = stream.finishedLevel;
    stream.End();
    if (!ours) return std::nullopt;
    // The optional can be set and still hold a null pointer, so callers check both.
    return finished;
}

void EnsureEventSystem() {
    if (!Engine::EventSystem::Current()) Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
}

void InitializeShareButton(BaseButtonView* share, const ILevelShareService* service, Quenor::Kelvar::Callback<> onClick) {
    if (!share) return;
    const bool available = service && service->IsAvailable();
    // Set on each call, so a reused page hides or shows the button correctly; no service counts as
    // not available.
    share->GameObject()->SetActive(available);
    if (!available) return;
    BaseButtonModel model(std::move(onClick), Quenor::Ostrel::Localization::GetText("ShareLevel"));
    share->InitializeButton(model);
}

std::function<void()> SoundCue(std::weak_ptr<SoundManager> sound, void (SoundManager::*play)()) {
    return [sound = std::move(sound), play] {
        // The locked pointer keeps the manager alive for the length of the call.
        if (auto s = sound.lock()) (s.get()->*play)();
    };
}

std::vector<Engine::Vector2Int> CreateBoardTiles(Engine::GameObject* parent, const LevelModel& level, std::vector<BoardTileView*>& tiles) {
    std::vector<Engine::Vector2Int> cells;
    for (const HexagonTileModel& tile : level.tilesModels) {
        const std::u16string letter = Utf::ToUtf16(tile.letter);
        // Skipped before either list grows, so views and cells stay paired by index.
        if (letter.empty()) continue;
        BoardTileView* view = BoardTileView::Create(parent, WinPageBoard::TileRadius);
        view->GameObject()->SetName("Cell: " + Engine::ToUtf8(letter.substr(0, 1)) + ", (" + std::to_string(tile.x) + ", " +
                                    std::to_string(tile.y) + ")");
        view->SetLetter(letter[0]);
        view->SetStyle(SubmitState::Default);
        tiles.push_back(view);
        cells.push_back({tile.x, tile.y});
    }
    return cells;
}

}  // namespace LevelEndPages
