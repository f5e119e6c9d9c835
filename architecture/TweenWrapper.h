// Scrubbing a tween by hand: pauses it, moves it to a time or a progress, forwards or backwards, and tells
// callbacks whether a move started, ended, crossed a checkpoint or updated a position.
//
// Two kinds of tween are supported: the engine's tweens and sequences (FirstLibrary), and any object with
// some of SetPaused(bool), Duration(), SetTotalProgress(float) and Stop() (SecondLibrary). Other objects
// are reported to analytics as unsupported and scrub nothing.
//
// The wrapper either holds a time or rests at an end: at the start when its direction is Forward, at the
// end when it is Backward. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "architecture/Delegate.h"
#include "engine/core/Debug.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tween.h"

namespace Quenor::Kelvar {

enum class TweenDirection { Forward = 0, Backward = 1 };

// The errors of the wrapper.
class TweenArgumentNullException : public Engine::Exception {
public:
    explicit TweenArgumentNullException(std::string paramName)
        : Engine::Exception("Value cannot be null. (Parameter '" + paramName + "')"), _param(std::move(paramName)) {}
    const std::string& ParamName() const { return _param; }

private:
    std::string _param;
};
class TweenArgumentException : public Engine::Exception {
public:
    using Engine::Exception::Exception;
};
class TweenObjectDisposedException : public Engine::Exception {
public:
    explicit TweenObjectDisposedException(std::string objectName)
        : Engine::Exception("Cannot access a disposed object. Object name: '" + objectName + "'."),
          _object(std::move(objectName)) {}
    const std::string& ObjectName() const { return _object; }

private:
    std::string _object;
};
class TweenCollectionChangedException : public Engine::Exception {
public:
    TweenCollectionChangedException() : Engine::Exception("Collection was modified; enumeration operation may not execute.") {}
};

// ---- Callbacks -----------------------------------------------------------------------------------

class TweenCallback {
public:
    virtual ~TweenCallback() = default;
    // The wrapper's duration, written when the callback is added.
    float duration = 0;
    // p: the time before the move, c: after it (empty: resting at an end), d: the direction after it.
    virtual void TryInvoke(std::optional<float> previousTime, std::optional<float> currentTime, TweenDirection direction) = 0;
};

class TweenActionCallback : public TweenCallback {
public:
    explicit TweenActionCallback(Callback<> a = {}) : action(std::move(a)) {}
    Callback<> action;

protected:
    void Invoke() const;
};

class TweenActionFCallback : public TweenCallback {
public:
    explicit TweenActionFCallback(Callback<float> a = {}) : action(std::move(a)) {}
    Callback<float> action;

protected:
    void Invoke(float value) const;
};

class TweenTargetedActionCallback : public TweenActionCallback {
public:
    TweenTargetedActionCallback(float target, Callback<> a) : TweenActionCallback(std::move(a)), targetTime(target) {}
    float targetTime;
};

#define KELVAR_TWEEN_CALLBACK(Name, Base, ...)                                                                   \
    class Name : public Base {                                                                                   \
    public:                                                                                                      \
        using Base::Base;                                                                                        \
        void TryInvoke(std::optional<float> previousTime, std::optional<float> currentTime, TweenDirection direction) override; \
    };

KELVAR_TWEEN_CALLBACK(TweenForwardStartCallback, TweenActionCallback)
KELVAR_TWEEN_CALLBACK(TweenBackwardStartCallback, TweenActionCallback)
KELVAR_TWEEN_CALLBACK(TweenForwardEndCallback, TweenActionCallback)
KELVAR_TWEEN_CALLBACK(TweenBackwardEndCallback, TweenActionCallback)
// Built from a target time in seconds and an action.
KELVAR_TWEEN_CALLBACK(TweenForwardCheckpointCallback, TweenTargetedActionCallback)
KELVAR_TWEEN_CALLBACK(TweenBackwardCheckpointCallback, TweenTargetedActionCallback)
// Built from a target progress (0..1) and an action.
KELVAR_TWEEN_CALLBACK(TweenForwardNormalizedCheckpointCallback, TweenTargetedActionCallback)
KELVAR_TWEEN_CALLBACK(TweenBackwardNormalizedCheckpointCallback, TweenTargetedActionCallback)
KELVAR_TWEEN_CALLBACK(TweenUpdateCallback, TweenActionFCallback)
KELVAR_TWEEN_CALLBACK(TweenNormalizedUpdateCallback, TweenActionFCallback)
KELVAR_TWEEN_CALLBACK(TweenForwardUpdateCallback, TweenActionFCallback)
KELVAR_TWEEN_CALLBACK(TweenBackwardUpdateCallback, TweenActionFCallback)
KELVAR_TWEEN_CALLBACK(TweenForwardNormalizedUpdateCallback, TweenActionFCallback)
KELVAR_TWEEN_CALLBACK(TweenBackwardNormalizedUpdateCallback, TweenActionFCallback)

#undef KELVAR_TWEEN_CALLBACK

// ---- The wrapper ---------------------------------------------------------------------------------

class TweenWrapper {
public:
    enum class TweenLibrary { Unknown = 0, FirstLibrary = 1, SecondLibrary = 2 };

    // The operations of a second-library tween type; each may be missing.
    struct SecondLibraryOperations {
        void (*setPaused)(void*, bool) = nullptr;
        float (*duration)(void*) = nullptr;
        void (*setTotalProgress)(void*, float) = nullptr;
        void (*stop)(void*) = nullptr;
        bool Any() const { return setPaused || duration || setTotalProgress || stop; }
    };

    // An engine tween or sequence; an empty handle fails with an argument-null error.
    explicit TweenWrapper(const Engine::TweenBase& tweenOrSequence, TweenDirection initialDirection = TweenDirection::Forward);
    // Any other tween object; null fails with an argument-null error.
    template <class T>
    explicit TweenWrapper(std::shared_ptr<T> tweenOrSequence, TweenDirection initialDirection = TweenDirection::Forward)
        : TweenWrapper(std::static_pointer_cast<void>(std::move(tweenOrSequence)), &OperationsOf<T>(),
                       Engine::TypeOf<T>().FullName(), initialDirection) {}
    virtual ~TweenWrapper() = default;
    TweenWrapper(const TweenWrapper&) = delete;
    TweenWrapper& operator=(const TweenWrapper&) = delete;

    TweenDirection Direction() const { return _direction; }
    TweenLibrary Library() const { return _library; }
    float Duration() const { return _duration; }
    float CurrentTime() const;
    float CurrentNormalizedTime() const { return GetCurrentNormalizedTime(); }

    // Moves to a time (clamped to 0 … Duration) or a progress (clamped to 0 … 1).
    void GoTo(float time);
    void GoToNormalized(float progress);

    // Null is ignored. A callback added twice is told twice per move.
    void AddCallback(std::shared_ptr<TweenCallback> callback);
    void RemoveCallback(const std::shared_ptr<TweenCallback>& callback);
    void ClearCallbacks();

    // Stops the tween without completing it.
    void Kill();
    // Clears the callbacks, kills the tween and rests at the start; a second call does nothing.
    virtual void Dispose();
    bool IsDisposed() const { return _isDisposed; }

    // The operations found on T (made once per type).
    template <class T>
    static const SecondLibraryOperations& OperationsOf() {
        static const SecondLibraryOperations ops = [] {
            SecondLibraryOperations o;
            if constexpr (requires(T& t) { t.SetPaused(true); }) o.setPaused = [](void* p, bool v) { static_cast<T*>(p)->SetPaused(v); };
            if constexpr (requires(T& t) { float(t.Duration()); }) o.duration = [](void* p) { return float(static_cast<T*>(p)->Duration()); };
            if constexpr (requires(T& t) { t.SetTotalProgress(0.5f); }) o.setTotalProgress = [](void* p, float v) { static_cast<T*>(p)->SetTotalProgress(v); };
            if constexpr (requires(T& t) { t.Stop(); }) o.stop = [](void* p) { static_cast<T*>(p)->Stop(); };
            return o;
        }();
        return ops;
    }

private:
    TweenWrapper(std::shared_ptr<void> object, const SecondLibraryOperations* ops, const std::string& typeName,
                 TweenDirection initialDirection);
    float GetCurrentNormalizedTime() const;
    void Move(float time);
    void ThrowIfDisposed() const;
    void CheckDuration();

    Engine::TweenBase _tween;
    std::shared_ptr<void> _object;
    const SecondLibraryOperations* _operations = nullptr;
    TweenLibrary _library = TweenLibrary::Unknown;
    TweenDirection _direction = TweenDirection::Forward;
    float _duration = 0;
    std::optional<float> _currentTime;
    std::vector<std::shared_ptr<TweenCallback>> _callbacks;
    std::uint64_t _callbacksVersion = 0;
    bool _isDisposed = false;
};

}  // namespace Quenor::Kelvar
