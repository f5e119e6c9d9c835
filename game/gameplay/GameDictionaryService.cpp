/*
 * Wraps the base service in a signal subscription. Initialize runs the base step and then follows
 * LoadDictionarySignal, whose handler Reload passes on to the base hook. Dismiss undoes this in
 * reverse, and a flag shared by both makes it skip the unfollow when nothing was followed.
 */
#include "game/gameplay/GameDictionaryService.h"

#include <exception>

#include "architecture/ContextExtensions.h"
#include "game/core/KelvarExtensions.h"
#include "engine/core/Debug.h"
#include "game/core/signals/GameSignals.h"
#include "game/core/data/PersistentDataService.h"
#include "engine/core/TypeRegistry.h"

using Quenor::Kelvar::ContextExtensions;

GameDictionaryService::GameDictionaryService() : DictionaryService([] { return PersistentDataService::GetString("Language"); }) {}

void GameDictionaryService::Initialize() {
    DictionaryService::Initialize();
    ContextExtensions::FollowEvent<LoadDictionarySignal>(this, KELVAR_BIND(this, Reload));
    _followingSignal = true;
}

void GameDictionaryService::Reload() { OnLoadDictionarySignal(); }

void GameDictionaryService::Dismiss() {
    if (_followingSignal) {
        // Cleared before the attempt, so a second Dismiss does not unfollow again even if this one
        // throws.
        _followingSignal = false;
        // An exception is logged and ends here, so the base Dismiss below still runs.
        try {
            KelvarExtensions::TryUnfollowEvent<LoadDictionarySignal>(this, KELVAR_BIND(this, Reload));
        } catch (const std::exception& e) {
            Engine::Debug::LogError(std::string("[DictionaryService] ") + e.what());
        }
    }
    DictionaryService::Dismiss();
}

// Type descriptions of GameDictionaryService.h.
LEXORA_TYPE(GameDictionaryService, "GameDictionaryService") {}
