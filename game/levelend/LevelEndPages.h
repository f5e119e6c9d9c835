// What the level-end pages do alike: taking a won level off the level-end stream, the event system
// their buttons need, the share button, the sound cues and the tiles of the small finished board.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "architecture/Delegate.h"
#include "engine/core/Math.h"

namespace Engine {
class GameObject;
}
class BaseButtonView;
class BoardTileView;
class IGameModeManager;
class ILevelShareService;
class LevelEndStream;
class SoundManager;
class LevelModel;
enum class GameMode : int32_t;

namespace LevelEndPages {

// Ends the stream. The finished level (which may be absent) when the level was won in `mode`; nothing
// when it was lost or another mode's page takes it.
std::optional<std::shared_ptr<LevelModel>> TakeWin(LevelEndStream& stream, const IGameModeManager* modes, GameMode mode);

// The pages' buttons need an event system in the scene; the gameplay scene's board reads the pointer itself.
void EnsureEventSystem();

// Shown only where a level can be shared, then with "ShareLevel" and `onClick`.
void InitializeShareButton(BaseButtonView* share, const ILevelShareService* service, Quenor::Kelvar::Callback<> onClick);

// A cue that plays `play` while the sound manager lives.
std::function<void()> SoundCue(std::weak_ptr<SoundManager> sound, void (SoundManager::*play)());

// One tile view under `parent` for every lettered tile of `level`, appended to `tiles`; their cells.
std::vector<Engine::Vector2Int> CreateBoardTiles(Engine::GameObject* parent, const LevelModel& level, std::vector<BoardTileView*>& tiles);

}  // namespace LevelEndPages
