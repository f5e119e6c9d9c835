// The one engine component through which the game's plain services get update, late update, pause
// and quit, and on which they run their time-sliced routines. Scene-bound routines stop when the
// active scene changes.
#pragma once

#include <vector>

#include "architecture/Delegate.h"
#include "architecture/Lifecycle.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeDeclare.h"

class MonoActionService : public Engine::Component, public Quenor::Kelvar::IInitializable, public Quenor::Kelvar::IDismissible {
public:
    using Action = Quenor::Kelvar::Callback<>;
    using PauseAction = Quenor::Kelvar::Callback<bool>;

    MonoActionService();
    ~MonoActionService() override;
    static MonoActionService* Instance();

    void Initialize() override;
    void Dismiss() override;

    // Starts the routine on this component; a local one is stopped at the next active-scene change.
    Engine::RoutineHandle AddRoutine(Engine::Routine routine, bool isLocal);

    void AddUpdateListener(const Action& action) { _onUpdate += action; }
    void RemoveUpdateListener(const Action& action) { _onUpdate -= action; }
    void AddLateFrameListener(const Action& action) { _onLateUpdate += action; }
    void RemoveLateFrameListener(const Action& action) { _onLateUpdate -= action; }
    void AddApplicationPauseListener(const PauseAction& action) { _onApplicationPause += action; }
    void RemoveApplicationPauseListener(const PauseAction& action) { _onApplicationPause -= action; }
    void AddApplicationQuitListener(const Action& action) { _onApplicationQuit += action; }
    void RemoveApplicationQuitListener(const Action& action) { _onApplicationQuit -= action; }

    std::size_t LocalRoutineCount() const { return _localRoutines.size(); }

    void Update() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    // What the active-scene-changed notification runs.
    void OnActiveSceneChanged();

private:
    Quenor::Kelvar::Delegate<> _onUpdate;
    Quenor::Kelvar::Delegate<> _onLateUpdate;
    Quenor::Kelvar::Delegate<bool> _onApplicationPause;
    Quenor::Kelvar::Delegate<> _onApplicationQuit;
    std::vector<Engine::RoutineHandle> _localRoutines;
    int _sceneListener = -1;
};

LEXORA_DECLARE_TYPE(MonoActionService);
