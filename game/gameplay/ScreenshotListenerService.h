// Reports each screenshot the player takes while the gameplay scene is loaded: the event
// "screenshot_taken_in_level" with the level's kind and number. It starts the observer when the
// scene's context starts and stops it when the context goes.
#pragma once

#include <memory>
#include <string>

#include "architecture/Delegate.h"
#include "architecture/Injection.h"
#include "architecture/Lifecycle.h"
#include "engine/core/TypeDeclare.h"
#include "game/core/services/IGameModeManager.h"
#include "game/daily/DailyPuzzleService.h"
#include "game/gameplay/LevelService.h"
#include "game/platform/ScreenshotObserverBridge.h"

class ScreenshotListenerService : public Quenor::Kelvar::IInitializable, public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(ScreenshotListenerService)

public:
    static constexpr const char* EventName = "screenshot_taken_in_level";

    void Initialize() override;
    void Dismiss() override;
    void OnScreenshotTaken(const std::string& fileName);
    ScreenshotObserverBridge* Bridge() const { return _bridge; }

private:
    std::shared_ptr<IGameModeManager> _gameModeManager;
    std::shared_ptr<DailyPuzzleService> _dailyPuzzleService;
    std::shared_ptr<LevelService> _levelService;
    std::shared_ptr<ScreenshotObserverBridgeFactory> _bridgeFactory;
    ScreenshotObserverBridge* _bridge = nullptr;
    Quenor::Kelvar::Callback<std::string> _listener;
    std::string _lastFilename;
};

LEXORA_DECLARE_TYPE(ScreenshotListenerService);
