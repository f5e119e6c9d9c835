/*
 * Listens for screenshots through a spawned bridge object and logs an analytics event for each new
 * one, with the kind and number of the current level. Initialize sets up the bridge and the native
 * registration, and Dismiss undoes both. In between, the bridge's event leads to
 * OnScreenshotTaken, which drops repeats by file name.
 */
#include "game/gameplay/ScreenshotListenerService.h"

#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "framework/analytics/Analytics.h"
#include "framework/analytics/EventParam.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/level/LevelModel.h"
#include "game/core/services/IGameModeManager.h"
#include "game/daily/DailyPuzzleService.h"
#include "game/gameplay/LevelService.h"
#include "game/platform/ScreenshotObserverBridge.h"
#include "engine/core/TypeRegistry.h"

void ScreenshotListenerService::Initialize() {
    if (_bridgeFactory) _bridge = _bridgeFactory->Spawn(nullptr);
    if (_bridge) {
        // Name and handler are in place before Listen, so nothing the bridge reports after that
        // call finds the handler missing.
        _bridge->GameObject()->SetName(ScreenshotObserverBridge::ObjectName);
        _listener = Quenor::Kelvar::Callback<std::string>([this](std::string name) { OnScreenshotTaken(name); },
                                                          "ScreenshotListenerService.OnScreenshotTaken");
        _bridge->ScreenshotTaken += _listener;
        _bridge->Listen();
    }
    // Runs even when no bridge was spawned; Dismiss likewise unregisters without checking for one.
    ScreenshotNativeBridge::Register();
}

void ScreenshotListenerService::OnScreenshotTaken(const std::string& fileName) {
    // Only the latest name is remembered: a, a, b, a logs three events. An empty name cannot
    // identify a screenshot, so it is never treated as a repeat.
    if (!fileName.empty() && fileName == _lastFilename) return;
    _lastFilename = fileName;
    const bool daily = _gameModeManager && _gameModeManager->CurrentGameMode() == GameMode::DailyPuzzle;
    int level = 0;
    if (daily) {
        const auto model = _levelService ? _levelService->CurrentLevelModel() : nullptr;
        // The loaded model's number comes first, then the puzzle service's, and 0 is logged when
        // neither is available.
        level = model ? model->levelId : (_dailyPuzzleService ? _dailyPuzzleService->GetCurrentOrSelectedPuzzleLevel() : 0);
    } else {
        level = PersistentDataService::GetInt("CurrentLevel");
    }
    Quenor::Ostrel::EventParams params;
    params.emplace_back("level_type", std::string(daily ? "daily_puzzle" : "standard"));
    params.emplace_back("level", level);
    Quenor::Ostrel::Analytics::LogEvent(EventName, params);
}

void ScreenshotListenerService::Dismiss() {
    try {
        ScreenshotNativeBridge::Unregister();
        if (_bridge) {
            // Needs the same callback that Initialize added, which is why it is kept as a member.
            _bridge->ScreenshotTaken -= _listener;
            if (_bridgeFactory) _bridgeFactory->Despawn(_bridge);
            _bridge = nullptr;
        }
        // Lets the same file name be reported again after another Initialize.
        _lastFilename.clear();
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[ScreenshotListenerService] ") + e.what());
    }
}

// Type descriptions of ScreenshotListenerService.h.
LEXORA_TYPE(ScreenshotListenerService, "ScreenshotListenerService") {
    // The code above checks each of these four for null before using it.
    LEXORA_FIELD(_gameModeManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_dailyPuzzleService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_levelService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_bridgeFactory).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
}
