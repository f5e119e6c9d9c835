/*
 * Switches scenes in two halves. A load request sets game mode and, for gameplay, music, starts
 * the load and adds a scene-loaded listener; once the wanted scene is active, that listener
 * removes itself and plays the scene's stream. The listener ids double as pending flags, with -1
 * meaning that no load is awaited. The menu's stream then comes back through
 * ProcessMenuPopupQueue, which keeps it open while popups are queued.
 */
#include "game/composition/flow/GameSceneManager.h"

#include "architecture/ContextExtensions.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "game/gameplay/GameModeManager.h"
#include "game/gameplay/LevelLoopMapper.h"
#include "game/core/signals/GameSignals.h"
#include "game/core/signals/GameStreams.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/services/InteractionManager.h"
#include "game/core/services/MenuPopupQueueCoordinator.h"
#include "game/core/services/SoundManager.h"
#include "engine/core/TypeRegistry.h"

using Quenor::Kelvar::ContextExtensions;

// Resolves afresh on each call instead of caching. The template body is in this source file, so
// only code here can use it.
template <class T> std::shared_ptr<T> GameSceneManager::Get() const { return ContextExtensions::Resolve<T>(this); }

// The listeners capture a bare this, so they must not outlive the manager. After Dismiss both ids
// are -1 and nothing is removed a second time.
GameSceneManager::~GameSceneManager() {
    if (_gameplayListener >= 0) Engine::SceneManager::RemoveListener(_gameplayListener);
    if (_menuListener >= 0) Engine::SceneManager::RemoveListener(_menuListener);
}

void GameSceneManager::Initialize() {
    ContextExtensions::FollowStream<MenuStartStream>(this, KELVAR_BIND(this, ProcessMenuPopupQueue), 100);
    _following = true;
}

void GameSceneManager::Dismiss() {
    if (_gameplayListener >= 0) Engine::SceneManager::RemoveListener(_gameplayListener);
    if (_menuListener >= 0) Engine::SceneManager::RemoveListener(_menuListener);
    _gameplayListener = _menuListener = -1;
    if (!_following) return;
    // Cleared before the attempt, so a second Dismiss does not unfollow again even if this one
    // throws.
    _following = false;
    try {
        ContextExtensions::UnfollowStream<MenuStartStream>(this, KELVAR_BIND(this, ProcessMenuPopupQueue));
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("Error unsubscribing from MenuStartStream: ") + e.what());
    }
}

bool GameSceneManager::IsLoadedScene(const std::string& name) { return Engine::SceneManager::ActiveScene().Name() == name; }

void GameSceneManager::LoadGameplay() { LoadGameplayWithMode(GameMode::Normal); }
void GameSceneManager::LoadDailyPuzzle() { LoadGameplayWithMode(GameMode::DailyPuzzle); }

void GameSceneManager::LoadGameplayWithMode(GameMode mode) {
    // A second request while one waits for its scene would subscribe the arrival handler twice.
    if (_gameplayListener >= 0) {
        Engine::Debug::LogWarning("Gameplay scene load already pending; request ignored");
        return;
    }
    auto sound = Get<SoundManager>();
    sound->StopMusic(false);
    // Coming from the main menu the new music starts 1.7 seconds late; from another scene it
    // starts at once.
    float delay = IsLoadedScene(MAIN_MENU) ? 1.7f : 0.0f;
    if (mode == GameMode::DailyPuzzle) {
        sound->PlayDailyLevelStartSound();
        sound->PlayDailyMusic(delay);
    } else {
        sound->PlayGameplayMusic(delay);
    }
    // Leaving for gameplay closes the menu stream that ProcessMenuPopupQueue kept.
    if (_stream) _stream->End();
    Get<IGameModeManager>()->SetGameMode(mode);
    // Carries the mode across the scene change: StartGameplayLevel reads it back once the scene is
    // there.
    PersistentDataService::SetInt("GameMode", static_cast<int>(mode));
    Engine::SceneManager::LoadScene(GAMEPLAY);
    PersistentDataService::RecordAppLaunch();
    Get<InteractionManager>()->ResetInteractionManager();
    // Relies on the loaded notification coming after LoadScene has returned; a listener added here
    // would miss an earlier one.
    SubscribeGameplayLoaded();
}

void GameSceneManager::LoadMenu(bool isDaily) {
    // Being in the menu already makes this a no-op, and isDaily is dropped with the request.
    if (IsLoadedScene(MAIN_MENU)) return;
    if (_menuListener >= 0) {
        Engine::Debug::LogWarning("Menu scene load already pending; request ignored");
        return;
    }
    Get<IGameModeManager>()->SetGameMode(GameMode::Normal);
    _isDaily = isDaily;
    PersistentDataService::RecordAppLaunch();
    Engine::SceneManager::LoadScene(MAIN_MENU);
    Get<InteractionManager>()->ResetInteractionManager();
    SubscribeMenuLoaded();
}

// Unlike LoadMenu this reloads the menu even when it is the active scene. The popup session and
// the running menu stream are therefore stopped first, so they do not carry on beside the new
// ones.
void GameSceneManager::LoadMenuFromAdminPanel() {
    Get<MenuPopupQueueCoordinator>()->InvalidateCurrentSession();
    ContextExtensions::StopStream<MenuStartStream>(this);
    Engine::SceneManager::LoadScene(MAIN_MENU);
    Get<InteractionManager>()->ResetInteractionManager();
    // A listener still waiting from LoadMenu serves this load too; a second one would handle the
    // arrival twice.
    if (_menuListener < 0) SubscribeMenuLoaded();
}

void GameSceneManager::LoadLanguageSelection() {
    Engine::SceneManager::LoadScene(LANGUAGE_SELECTION);
    Get<InteractionManager>()->ResetInteractionManager();
}

void GameSceneManager::SubscribeGameplayLoaded() {
    _gameplayListener = Engine::SceneManager::AddSceneLoadedListener([this](const std::string&, int) { OnGameplaySceneLoaded(); });
}

void GameSceneManager::SubscribeMenuLoaded() {
    _menuListener = Engine::SceneManager::AddSceneLoadedListener([this](const std::string&, int) { OnMenuSceneLoaded(); });
}

void GameSceneManager::OnGameplaySceneLoaded() {
    // The listener hears of every loaded scene, so other scenes leave it waiting.
    if (!IsLoadedScene(GAMEPLAY)) return;
    Engine::SceneManager::RemoveListener(_gameplayListener);
    // Reset before the level starts, so a load requested during the start is not refused as
    // already pending.
    _gameplayListener = -1;
    StartGameplayLevel();
}

void GameSceneManager::StartGameplayLevel() {
    int current = PersistentDataService::GetInt("CurrentLevel");
    // The mapper picks the level to play, while the stored number is what the player sees; the two
    // can differ.
    auto stream = std::make_shared<LevelStartStream>(Get<ILevelLoopMapper>()->GetPlayableLevelNumber(current));
    stream->displayLevelNumber = current;
    stream->gameMode = static_cast<GameMode>(PersistentDataService::GetInt("GameMode"));
    ContextExtensions::PlayStream(this, stream);
    ContextExtensions::SendEvent(this, std::make_shared<CloseLoaderSignal>());
    ContextExtensions::SendEvent(this, std::make_shared<LanguagePanelSignal>(false, false));
    // The stored mode counts for one start only, so a daily mode is not picked up again by a later
    // one.
    PersistentDataService::SetInt("GameMode", 0);
}

void GameSceneManager::OnMenuSceneLoaded() {
    if (!IsLoadedScene(MAIN_MENU)) return;
    Engine::SceneManager::RemoveListener(_menuListener);
    _menuListener = -1;
    ContextExtensions::SendEvent(this, std::make_shared<LanguagePanelSignal>(false, false));
    ContextExtensions::SendEvent(this, std::make_shared<CloseLoaderSignal>());
    if (_isDaily) {
        ContextExtensions::SendEvent(this, std::make_shared<DailyPuzzleButtonClickedSignal>());
        // Used up here, so the next plain return to the menu does not open the daily puzzle again.
        _isDaily = false;
    }
    auto coordinator = Get<MenuPopupQueueCoordinator>();
    auto stream = std::make_shared<MenuStartStream>();
    stream->queueCoordinator = coordinator;
    stream->useQueueSystem = true;
    // The callback does not keep the stream alive; if it is gone when the queue finishes, nothing
    // happens.
    std::weak_ptr<MenuStartStream> weak = stream;
    coordinator->StartQueueSession(stream, [weak] {
        if (auto s = weak.lock()) s->End();
    });
    // Must be set before PlayStream, because ProcessMenuPopupQueue compares the stream it receives
    // with this one.
    _played = stream;
    ContextExtensions::PlayStream(this, stream);
}

void GameSceneManager::ProcessMenuPopupQueue(MenuStartStream& stream) {
    // Only this manager plays the menu's stream, so the payload is the one it holds.
    _stream = (&stream == _played.get()) ? _played : nullptr;
    if (stream.useQueueSystem && stream.queueCoordinator) {
        stream.queueCoordinator->ProcessQueue();
        // With two popups left, say, the stream stays open and the callback given to
        // StartQueueSession ends it later. With none left, or without a queue, it ends right here.
        if (stream.queueCoordinator->GetQueueCount() != 0) return;
    }
    stream.End();
}

// Type descriptions of GameSceneManager.h.
LEXORA_TYPE(GameSceneManager, "GameSceneManager") { t.Interface<ISceneManager>(); }
