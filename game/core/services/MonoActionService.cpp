/*
 * Passes engine events on to listeners that are not components themselves, and runs routines for
 * them. Each engine callback invokes its own delegate, and is skipped when that delegate has no
 * listeners. Routines started as local are remembered by handle and stopped by the scene listener,
 * which Initialize installs and Dismiss removes.
 */
#include "game/core/services/MonoActionService.h"

#include "architecture/SafeListenerExtensions.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"

namespace {
MonoActionService*& CurrentInstance() {
    static MonoActionService* instance = nullptr;
    return instance;
}
}  // namespace

// The newest instance becomes the one Instance() returns. The destructor clears the pointer just
// when it still refers to itself, so destroying an older instance does not unset a newer one.
MonoActionService::MonoActionService() { CurrentInstance() = this; }

MonoActionService::~MonoActionService() {
    if (_sceneListener >= 0) Engine::SceneManager::RemoveListener(_sceneListener);
    if (CurrentInstance() == this) CurrentInstance() = nullptr;
}

MonoActionService* MonoActionService::Instance() { return CurrentInstance(); }

void MonoActionService::Initialize() {
    _localRoutines.clear();
    // A negative id means not subscribed. The test keeps a repeated Initialize from adding a
    // second listener, and Dismiss sets -1 so that a later Initialize subscribes again and the
    // destructor does not remove twice.
    if (_sceneListener < 0)
        _sceneListener = Engine::SceneManager::AddSceneLoadedListener([this](const std::string&, int) { OnActiveSceneChanged(); });
}

void MonoActionService::Dismiss() {
    if (_sceneListener >= 0) Engine::SceneManager::RemoveListener(_sceneListener);
    _sceneListener = -1;
}

// A local handle stays in the list until the next scene change or Initialize, even if its routine
// has finished, so LocalRoutineCount includes finished ones.
Engine::RoutineHandle MonoActionService::AddRoutine(Engine::Routine routine, bool isLocal) {
    Engine::RoutineHandle handle = StartRoutine(std::move(routine));
    if (isLocal) _localRoutines.push_back(handle);
    return handle;
}

// A listener that throws is reported and stays subscribed: the cleaned delegate is not stored back.
void MonoActionService::Update() {
    if (_onUpdate.Count()) (void)Quenor::Kelvar::SafeListenerExtensions::CleanInvoke(_onUpdate);
}

void MonoActionService::LateUpdate() {
    if (_onLateUpdate.Count()) (void)Quenor::Kelvar::SafeListenerExtensions::CleanInvoke(_onLateUpdate);
}

void MonoActionService::OnApplicationPause(bool paused) {
    if (_onApplicationPause.Count()) (void)Quenor::Kelvar::SafeListenerExtensions::CleanInvoke(_onApplicationPause, paused);
}

void MonoActionService::OnApplicationQuit() {
    if (_onApplicationQuit.Count()) (void)Quenor::Kelvar::SafeListenerExtensions::CleanInvoke(_onApplicationQuit);
}

void MonoActionService::OnActiveSceneChanged() {
    // The list is taken over first, so a local routine added while the old ones are being stopped
    // goes into the fresh list and is not stopped with them.
    auto routines = std::move(_localRoutines);
    _localRoutines.clear();
    for (const auto& handle : routines) Engine::Routines::Stop(handle);
}

// Type descriptions of MonoActionService.h.
LEXORA_TYPE(MonoActionService, "MonoActionService") { t.Base<Engine::Component>(); }
