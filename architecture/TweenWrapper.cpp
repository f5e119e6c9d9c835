/*
 * Moves a paused tween to a requested time and tells a list of callbacks what the move meant. GoTo
 * and GoToNormalized end in Move, which works out the new time and direction, stores them, runs
 * the callbacks and then positions the tween of either library. The state is a pair: an optional
 * time, empty while the tween rests at an end, and a direction that says which end. The callback
 * classes are small tests on the time before, the time after and the new direction.
 */
#include "architecture/TweenWrapper.h"

#include <algorithm>
#include <exception>

#include "architecture/BridgeFacades.h"
#include "architecture/SafeListenerExtensions.h"
#include "engine/core/Math.h"

namespace Quenor::Kelvar {
namespace {

// The ends are compared with a tolerance, so that a time that misses the duration by a rounding
// error still counts as arrival.
bool Near(float x, float t) { return Engine::Mathf::Approximately(x, t); }

// Logs the error instead of throwing it, so construction carries on after an unsupported type or a
// bad duration.
void Report(const std::string& message) {
    ::Kelvar::Runtime::WrappedOstrel::GameData::Analytics::LogException(
        std::make_exception_ptr(TweenArgumentException(message)));
}

bool Forward(TweenDirection d) { return d == TweenDirection::Forward; }
bool Backward(TweenDirection d) { return d == TweenDirection::Backward; }

// p empty or not above the target, and arriving at or past it going forward (or resting at the end).
bool CrossesForward(std::optional<float> p, std::optional<float> c, TweenDirection d, float target) {
    return (!p || *p <= target) && ((Forward(d) && c && *c >= target) || (Backward(d) && !c));
}
// The mirror of the forward test. With target 1, a move from 1.5 to 0.5 fires, and so does one
// from 1.5 that comes to rest at the start, where c is empty and the direction has turned to
// Forward.
bool CrossesBackward(std::optional<float> p, std::optional<float> c, TweenDirection d, float target) {
    return (!p || *p >= target) && ((Backward(d) && c && *c <= target) || (Forward(d) && !c));
}
// An empty time stays empty, because it means resting at an end and not time zero.
std::optional<float> Scaled(std::optional<float> v, float duration) {
    if (v) return *v / duration;
    return std::nullopt;
}

}  // namespace

void TweenActionCallback::Invoke() const {
    if (action) SafeListenerExtensions::SafeInvoke(action);
}
void TweenActionFCallback::Invoke(float value) const {
    if (action) SafeListenerExtensions::SafeInvoke(action, value);
}

// An empty p means that the tween was resting before the move. With duration 2, the first
// GoTo(0.5) of a forward wrapper gives an empty p and Forward, so this fires; a following GoTo(1)
// has p 0.5 and does not.
void TweenForwardStartCallback::TryInvoke(std::optional<float> p, std::optional<float>, TweenDirection d) {
    if (Forward(d) && !p) Invoke();
}
void TweenBackwardStartCallback::TryInvoke(std::optional<float> p, std::optional<float>, TweenDirection d) {
    if (Backward(d) && !p) Invoke();
}
// Arrival at the end is seen as Backward with no time, since Move turns the direction round when
// it comes to rest there. Testing for Forward would match the rest at the start instead.
void TweenForwardEndCallback::TryInvoke(std::optional<float>, std::optional<float> c, TweenDirection d) {
    if (Backward(d) && !c) Invoke();
}
void TweenBackwardEndCallback::TryInvoke(std::optional<float>, std::optional<float> c, TweenDirection d) {
    if (Forward(d) && !c) Invoke();
}
void TweenForwardCheckpointCallback::TryInvoke(std::optional<float> p, std::optional<float> c, TweenDirection d) {
    if (CrossesForward(p, c, d, targetTime)) Invoke();
}
void TweenBackwardCheckpointCallback::TryInvoke(std::optional<float> p, std::optional<float> c, TweenDirection d) {
    if (CrossesBackward(p, c, d, targetTime)) Invoke();
}
// Here targetTime is a progress, so both times are divided by the duration: with duration 4 and
// target 0.5, a move from 1 to 3 compares 0.25 and 0.75 and fires.
void TweenForwardNormalizedCheckpointCallback::TryInvoke(std::optional<float> p, std::optional<float> c, TweenDirection d) {
    if (CrossesForward(Scaled(p, duration), Scaled(c, duration), d, targetTime)) Invoke();
}
void TweenBackwardNormalizedCheckpointCallback::TryInvoke(std::optional<float> p, std::optional<float> c, TweenDirection d) {
    if (CrossesBackward(Scaled(p, duration), Scaled(c, duration), d, targetTime)) Invoke();
}
// Runs on every move. At rest there is no time to pass on, so the direction picks the end:
// Backward gives the full duration, Forward gives 0.
void TweenUpdateCallback::TryInvoke(std::optional<float>, std::optional<float> c, TweenDirection d) {
    if (c) Invoke(*c);
    else Invoke(Backward(d) ? duration : 0.0f);
}
void TweenNormalizedUpdateCallback::TryInvoke(std::optional<float>, std::optional<float> c, TweenDirection d) {
    if (c) Invoke(*c / duration);
    else Invoke(Backward(d) ? 1.0f : 0.0f);
}
// The second branch delivers the last value of a forward run, whose direction already reads
// Backward by then.
void TweenForwardUpdateCallback::TryInvoke(std::optional<float>, std::optional<float> c, TweenDirection d) {
    if (Forward(d) && c) Invoke(*c);
    else if (Backward(d) && !c) Invoke(duration);
}
void TweenBackwardUpdateCallback::TryInvoke(std::optional<float>, std::optional<float> c, TweenDirection d) {
    if (Backward(d) && c) Invoke(*c);
    else if (Forward(d) && !c) Invoke(0.0f);
}
void TweenForwardNormalizedUpdateCallback::TryInvoke(std::optional<float>, std::optional<float> c, TweenDirection d) {
    if (Forward(d) && c) Invoke(*c / duration);
    else if (Backward(d) && !c) Invoke(1.0f);
}
void TweenBackwardNormalizedUpdateCallback::TryInvoke(std::optional<float>, std::optional<float> c, TweenDirection d) {
    if (Backward(d) && c) Invoke(*c / duration);
    else if (Forward(d) && !c) Invoke(0.0f);
}

// ---- The wrapper ---------------------------------------------------------------------------------

TweenWrapper::TweenWrapper(const Engine::TweenBase& tweenOrSequence, TweenDirection initialDirection)
    : _tween(tweenOrSequence), _library(TweenLibrary::FirstLibrary), _direction(initialDirection) {
    // A generation of 0 marks an empty handle, which must be refused before the calls below use
    // it.
    if (tweenOrSequence.Id().generation == 0) throw TweenArgumentNullException("tweenOrSequence");
    _tween.Pause();
    Engine::Tween(_tween.Id()).SetAutoKill(false);
    // The delay is part of the range: a duration of 2 with a delay of 0.5 gives times from 0 to
    // 2.5.
    _duration = _tween.Duration(true) + _tween.Delay();
    CheckDuration();
}

TweenWrapper::TweenWrapper(std::shared_ptr<void> object, const SecondLibraryOperations* ops, const std::string& typeName,
                           TweenDirection initialDirection)
    : _object(std::move(object)), _direction(initialDirection) {
    if (!_object) throw TweenArgumentNullException("tweenOrSequence");
    // _operations is set only together with SecondLibrary, which is why Move and Kill use it
    // without a null test. In the other branch the duration stays 0, so CheckDuration reports as
    // well.
    if (ops && ops->Any()) {
        _library = TweenLibrary::SecondLibrary;
        _operations = ops;
        if (ops->setPaused) ops->setPaused(_object.get(), true);
        _duration = ops->duration ? ops->duration(_object.get()) : 0.0f;
    } else {
        Report("Unsupported tween type: " + typeName);
    }
    CheckDuration();
}

void TweenWrapper::CheckDuration() {
    // Written as a negation so that NaN is reported too.
    if (!(_duration > 0)) Report("Tween duration must be greater than zero.");
}

float TweenWrapper::CurrentTime() const {
    if (_currentTime) return *_currentTime;
    return _direction == TweenDirection::Backward ? _duration : 0.0f;
}

float TweenWrapper::GetCurrentNormalizedTime() const { return CurrentTime() / _duration; }

void TweenWrapper::ThrowIfDisposed() const {
    if (_isDisposed) throw TweenObjectDisposedException("TweenWrapper");
}

void TweenWrapper::GoTo(float time) {
    ThrowIfDisposed();
    Move(time);
}

void TweenWrapper::GoToNormalized(float progress) {
    ThrowIfDisposed();
    Move(std::clamp(progress, 0.0f, 1.0f) * _duration);
}

// Arriving at an end leaves the time empty and sets the direction for the way back. With duration
// 2 and time 0.5, GoTo(3) is clamped to 2, so next is empty and the direction becomes Backward;
// GoTo(1.5) from there stores 1.5 and stays Backward.
void TweenWrapper::Move(float t) {
    std::optional<float> previous = _currentTime;
    TweenDirection direction = _direction;
    if (t > _duration) t = _duration;
    if (t < 0) t = 0;

    std::optional<float> next;
    TweenDirection nextDirection = direction;
    if (previous && *previous < t) {
        if (Near(t, _duration)) nextDirection = TweenDirection::Backward;
        else { next = t; nextDirection = TweenDirection::Forward; }
    } else if (previous && *previous > t) {
        if (Near(t, 0)) nextDirection = TweenDirection::Forward;
        else { next = t; nextDirection = TweenDirection::Backward; }
    } else if (previous) {
        next = t;
    } else if (direction == TweenDirection::Forward) {
        if (Near(t, _duration)) nextDirection = TweenDirection::Backward;
        else next = t;
    } else {
        if (Near(t, 0)) nextDirection = TweenDirection::Forward;
        else next = t;
    }
    // Stored before the callbacks run, so a callback that asks for CurrentTime or Direction sees
    // the result of the move. The underlying tween follows only after the loop.
    _currentTime = next;
    _direction = nextDirection;

    // A callback that changes the list ends the move once it returns.
    const std::uint64_t version = _callbacksVersion;
    for (std::size_t i = 0; i < _callbacks.size(); ++i) {
        // The copy keeps the callback alive while it runs, even if it removes itself from the
        // list.
        std::shared_ptr<TweenCallback> callback = _callbacks[i];
        callback->TryInvoke(previous, next, nextDirection);
        if (_callbacksVersion != version) throw TweenCollectionChangedException();
    }

    switch (_library) {
    case TweenLibrary::FirstLibrary: _tween.Goto(t, false); break;
    case TweenLibrary::SecondLibrary:
        if (_operations->setTotalProgress) _operations->setTotalProgress(_object.get(), t / _duration);
        break;
    case TweenLibrary::Unknown: break;
    }
}

void TweenWrapper::AddCallback(std::shared_ptr<TweenCallback> callback) {
    ThrowIfDisposed();
    if (!callback) return;
    callback->duration = _duration;
    _callbacks.push_back(std::move(callback));
    ++_callbacksVersion;
}

void TweenWrapper::RemoveCallback(const std::shared_ptr<TweenCallback>& callback) {
    ThrowIfDisposed();
    if (!callback) return;
    // Only the first match goes, so a callback added twice stays once.
    auto it = std::find(_callbacks.begin(), _callbacks.end(), callback);
    if (it == _callbacks.end()) return;
    _callbacks.erase(it);
    ++_callbacksVersion;
}

void TweenWrapper::ClearCallbacks() {
    ThrowIfDisposed();
    _callbacks.clear();
    ++_callbacksVersion;
}

void TweenWrapper::Kill() {
    ThrowIfDisposed();
    switch (_library) {
    case TweenLibrary::FirstLibrary: _tween.Kill(false); break;
    case TweenLibrary::SecondLibrary:
        if (_operations->stop) _operations->stop(_object.get());
        break;
    case TweenLibrary::Unknown: break;
    }
}

void TweenWrapper::Dispose() {
    if (_isDisposed) return;
    // ClearCallbacks and Kill throw once the wrapper is disposed, so the flag is set last.
    ClearCallbacks();
    Kill();
    _currentTime.reset();
    _direction = TweenDirection::Forward;
    _isDisposed = true;
}

}  // namespace Quenor::Kelvar
