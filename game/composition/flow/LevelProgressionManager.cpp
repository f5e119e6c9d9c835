/*
 * Moves the stored level counter, either one step after a win or straight to a given level. Both
 * ways write "CurrentLevel" first and then report the same number through
 * FlowNeighbours::SetProgress, which keeps the two in step.
 */
#include "game/composition/flow/LevelProgressionManager.h"

#include "architecture/ContextExtensions.h"
#include "engine/core/Debug.h"
#include "game/gameplay/LevelService.h"
#include "game/core/signals/GameSignals.h"
#include "game/core/data/Constants.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/services/FlowNeighbours.h"
#include "engine/core/TypeRegistry.h"

using Quenor::Kelvar::ContextExtensions;

void LevelProgressionManager::AdvanceToNextLevel() {
    auto completed = std::make_shared<LevelCompletedSignal>(true, false);
    auto model = ContextExtensions::Resolve<LevelService>(this)->CurrentLevelModel();
    // An admin win before any level was loaded has no model: it counts as a normal level.
    if (model) completed->difficulty = model->difficulty;
    else Engine::Debug::LogWarning("Level won with no level model loaded; reported as a normal level");
    // Sent before the counter moves, so a handler that reads "CurrentLevel" while the signal is
    // delivered still finds the level just won.
    ContextExtensions::SendEvent(this, completed);
    int next = PersistentDataService::GetInt("CurrentLevel") + 1;
    PersistentDataService::SetInt("CurrentLevel", next);
    FlowNeighbours::SetProgress()(next);
    // True only for the win that completes the final level: if LevelCount were 500, winning level
    // 500 gives 501 and logs, while winning 501 gives 502 and does not.
    if (next == Constants::LevelInfo::LevelCount + 1)
        FlowNeighbours::LogEvent()("last_level_reached",
                                   {Quenor::Ostrel::EventParam(Constants::Analytics::ExtraEventParamKeys::LastLevelReached, true)});
}

void LevelProgressionManager::SetLevel(int level) {
    PersistentDataService::SetInt("CurrentLevel", level);
    FlowNeighbours::SetProgress()(level);
    // The unfinished mark belonged to the level being left, so it must not carry over to the new
    // one.
    PersistentDataService::SetBool("IsLevelUnfinished", false);
}

int LevelProgressionManager::GetCurrentLevel() const { return PersistentDataService::GetInt("CurrentLevel"); }

// Type descriptions of LevelProgressionManager.h.
LEXORA_TYPE(ILevelProgressionManager, "ILevelProgressionManager") { t.NoFactory(); }
LEXORA_TYPE(LevelProgressionManager, "LevelProgressionManager") { t.Interface<ILevelProgressionManager>(); }
