/*
 * Turns signals into scene changes and level results. Initialize applies the application settings
 * and the language before it follows anything, so no handler runs ahead of them. The play, level
 * and menu signals end in a call on ISceneManager, which does the actual switch. A win arrives
 * either through WordSubmitStream or from the admin signal, and both meet in GameWon, which treats
 * normal and other modes differently.
 */
#include "game/composition/flow/RefactoredGameFlowController.h"

#include "architecture/ContextExtensions.h"
#include "engine/core/Debug.h"
#include "game/gameplay/GameModeManager.h"
#include "game/hud/NewTutorialFlowManager.h"
#include "game/core/signals/GameSignals.h"
#include "game/core/signals/GameStreams.h"
#include "game/core/data/PersistentDataService.h"
#include "game/composition/flow/ApplicationConfigurationManager.h"
#include "game/composition/flow/GameSceneManager.h"
#include "game/core/services/GameStateManager.h"
#include "game/composition/flow/LevelProgressionManager.h"
#include "game/core/language/LanguageManager.h"
#include "engine/core/TypeRegistry.h"

using Quenor::Kelvar::ContextExtensions;

void RefactoredGameFlowController::Initialize() {
    ContextExtensions::Resolve<IApplicationConfigurationManager>(this)->ConfigureApplication();
    ContextExtensions::Resolve<ILanguageManager>(this)->InitializeLanguage();
    FollowEvents();
}

// An exception from unfollowing is logged and goes no further, so it cannot interrupt whoever is
// dismissing the services.
void RefactoredGameFlowController::Dismiss() {
    try {
        UnfollowEvents();
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("Error unsubscribing from events: ") + e.what());
    }
}

// Each line needs its twin in UnfollowEvents with the same handler; a subscription added only here
// would remain after Dismiss.
void RefactoredGameFlowController::FollowEvents() {
    ContextExtensions::FollowStream<WordSubmitStream>(this, KELVAR_BIND(this, CheckLevelEnd), 6);
    ContextExtensions::FollowEvent<PlayButtonClickSignal>(this, KELVAR_BIND(this, LoadGameplay));
    ContextExtensions::FollowEvent<DailyPuzzlePlayButtonClickedSignal>(this, KELVAR_BIND(this, LoadDailyPuzzle));
    ContextExtensions::FollowEvent<ChangeLevelSignal>(this, KELVAR_BIND(this, ChangeLevel));
    ContextExtensions::FollowEvent<LoadMenuSignal>(this, KELVAR_BIND(this, LoadMenu));
    ContextExtensions::FollowEvent<WinLevelFromAdminSignal>(this, KELVAR_BIND(this, GameWon));
    _following = true;
}

void RefactoredGameFlowController::UnfollowEvents() {
    // Makes a second Dismiss, or one without a completed Initialize, do nothing.
    if (!_following) return;
    _following = false;
    ContextExtensions::UnfollowStream<WordSubmitStream>(this, KELVAR_BIND(this, CheckLevelEnd));
    ContextExtensions::UnfollowEvent<PlayButtonClickSignal>(this, KELVAR_BIND(this, LoadGameplay));
    ContextExtensions::UnfollowEvent<DailyPuzzlePlayButtonClickedSignal>(this, KELVAR_BIND(this, LoadDailyPuzzle));
    ContextExtensions::UnfollowEvent<ChangeLevelSignal>(this, KELVAR_BIND(this, ChangeLevel));
    ContextExtensions::UnfollowEvent<LoadMenuSignal>(this, KELVAR_BIND(this, LoadMenu));
    ContextExtensions::UnfollowEvent<WinLevelFromAdminSignal>(this, KELVAR_BIND(this, GameWon));
}

void RefactoredGameFlowController::LoadGameplay() { ContextExtensions::Resolve<ISceneManager>(this)->LoadGameplay(); }
void RefactoredGameFlowController::LoadDailyPuzzle(DailyPuzzlePlayButtonClickedSignal&) {
    ContextExtensions::Resolve<ISceneManager>(this)->LoadDailyPuzzle();
}
void RefactoredGameFlowController::ChangeLevel(ChangeLevelSignal& signal) {
    // The level must be stored before the load, because the gameplay scene reads "CurrentLevel"
    // when it starts.
    ContextExtensions::Resolve<ILevelProgressionManager>(this)->SetLevel(signal.level);
    ContextExtensions::Resolve<ISceneManager>(this)->LoadGameplay();
}
void RefactoredGameFlowController::LoadMenu(LoadMenuSignal& signal) {
    ContextExtensions::Resolve<ISceneManager>(this)->LoadMenu(signal.isDaily);
}

void RefactoredGameFlowController::CheckLevelEnd(WordSubmitStream& stream) {
    // Copied before End, so the decision does not depend on the stream once it has ended. GameWon
    // then runs with the word submission already closed.
    bool won = stream.isLevelWon;
    stream.End();
    if (won) GameWon();
}

void RefactoredGameFlowController::GameWon() {
    GameMode mode = ContextExtensions::Resolve<IGameModeManager>(this)->CurrentGameMode();
    auto state = ContextExtensions::Resolve<IGameStateManager>(this);
    if (mode != GameMode::Normal) {
        // Other modes leave "CurrentLevel" alone. AdvanceToNextLevel, which sends this signal for
        // normal wins, is skipped, so it is sent here, with a fixed difficulty.
        auto completed = std::make_shared<LevelCompletedSignal>(true, false);
        completed->difficulty = Difficulty::Normal;
        ContextExtensions::SendEvent(this, completed);
        state->HandleGameWonDaily(mode);
        return;
    }
    ContextExtensions::Resolve<ILevelProgressionManager>(this)->AdvanceToNextLevel();
    // Read after the advance, so this is the level to be played next: after winning level 4 it is
    // 5, and the tutorial flow is asked about 5.
    int next = PersistentDataService::GetInt("CurrentLevel");
    bool newFlow = ContextExtensions::Resolve<NewTutorialFlowManager>(this)->ShouldUseNewFlow(next);
    state->HandleGameWonNormal(mode);
    // Comes last, so the state manager has dealt with the won level before the scene is told to
    // reload in place.
    if (newFlow) ContextExtensions::SendEvent(this, std::make_shared<ReloadLevelInSceneSignal>());
}

// Type descriptions of RefactoredGameFlowController.h.
LEXORA_TYPE(IGameFlowController, "IGameFlowController") { t.NoFactory(); }
LEXORA_TYPE(RefactoredGameFlowController, "RefactoredGameFlowController") { t.Interface<IGameFlowController>(); }
