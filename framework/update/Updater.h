// Notices the first launch after an update and, when remote configuration asks, opens a popup that
// sends the player to the store: "DEZ_force_update" 2 the immediate popup (no way but the store),
// 1 the flexible one (update or close); "DEZ_last_level_update" true asks the store at the last level.
#pragma once

#include "engine/core/Component.h"
#include "framework/core/ListenerControlExtensions.h"

namespace Engine {
class GameObject;
}

namespace Quenor::Ostrel {

class Updater {
public:
    enum class UpdateType { Immediate = 0, Flexible = 1 };
    static constexpr const char* VERSION_KEY = "DEZ.Version.Last";
    static constexpr const char* GAME_VERSION_KEY = "GameVersion";
    static constexpr const char* FORCE_UPDATE_KEY = "DEZ_force_update";
    static constexpr const char* LAST_LEVEL_UPDATE_KEY = "DEZ_last_level_update";
    static constexpr const char* TAG = "UPDATE";
    static constexpr const char* IMMEDIATE_TEMPLATE = "OstrelForceUpdateImmediate";
    static constexpr const char* FLEXIBLE_TEMPLATE = "OstrelForceUpdateFlexible";

    static void Init();
    // Stays true for the run once a version change was seen.
    static bool IsFirstLaunchAfterUpdate();
    static void AddUpdateListener(Listener<> action);
    static void RemoveUpdateListener(const Listener<>& action);
    static void StartUpdateFlexible();
    static void StartUpdateImmediate();
    static void CheckUpdate();
    static void OnLastLevelReached();
    // One popup per run.
    static void OpenPopup(UpdateType type);
    static Engine::GameObject* UpdatePopup();

    static void RegisterTemplates();
    static void Reset();   // tests: a new process
};

// The update popup's panel: its update button opens the store page; the flexible popup's close
// button closes it.
class ForceUpdatePanel : public Engine::Component {
public:
    Engine::Component* _updateButton = nullptr;
    Engine::Component* _closeButton = nullptr;   // absent on the immediate popup
    void OpenStorePage();
    void Close();
};

LEXORA_DECLARE_TYPE(ForceUpdatePanel);

}  // namespace Quenor::Ostrel
