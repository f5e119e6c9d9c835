// Tweens: values moved over time through a getter and a setter, and sequences of them on a timeline.
//
//   Tweens::To([&] { return alpha; }, [&](float v) { alpha = v; }, 1.0f, 0.4f).SetEase(Ease::InQuad);
//   Sequence s = Tweens::Sequence();
//   s.Append(a).Join(b).AppendInterval(0.1f).AppendCallback(done).Insert(0.5f, c);
//
// Defaults: a tween eases with OutQuad (the default ease); a sequence eases its whole timeline Linear.
// One loop, auto-kill on, scaled time, no target, no link.
//
// Timing: a new tween plays from the next TweenManager::Update unless it is paused first; that update
// advances it by its whole delta. The first update after the delay captures the start value (unless it
// is a from-tween, whose start is applied when From is called) and fires OnStart.
//
// Sequences are timelines of children at start times: Append puts a child at the current end, Join at
// the start of the previous item (tween, callback or interval), Insert at a time; a child's delay
// (negative allowed) moves its start and is then dropped, a start before 0 counts as 0; endless loops
// inside a sequence count as one. Moving a sequence from one position to the next fires the callbacks between the two in
// time order (equal times in insertion order): inserted callbacks and the children's own OnStart,
// OnUpdate and OnComplete. A sequence cannot be changed once it has started playing.
//
// End notifications: a tween that completes fires OnComplete; with auto-kill it is then killed, which
// fires OnKill as well. A kill (by hand, by target or by a destroyed link) fires OnKill only; the
// children of a killed sequence are not told.
// Complete(false) runs none of the callbacks inside a sequence, only the tween's own OnUpdate,
// OnComplete (and OnKill with auto-kill).
//
// A callback that throws is logged and the update goes on; a getter or setter that throws kills its
// tween (logged). Handles are weak: once a tween is killed (or its pool slot reused) every operation on
// an old handle does nothing and the queries answer "not active". Operations on a child of a sequence
// (play, pause, complete, goto, kill) are ignored: control the sequence. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace Engine {

enum class LoopType { Restart, Yoyo };
// What a link to a scene object does; the only behaviour: kill the tween when the object is destroyed.
enum class LinkBehaviour { KillOnDestroy };
enum class TweenEvent { Start = 0, Update, Complete, Kill };
// How a shake picks its directions: anywhere (Full) or swinging back and forth (Harmonic).
enum class ShakeRandomness { Full, Harmonic };

using TweenCallback = std::function<void()>;
using TweenCallbackId = std::uint32_t;

class Tween;
class Sequence;
class GameObject;

namespace TweenDetail {
struct Id {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;   // 0: the empty handle
};
}  // namespace TweenDetail

// What tweens and sequences share: queries and control. Cheap to copy.
class TweenBase {
public:
    TweenBase() = default;

    // Not killed (and not an empty handle).
    bool IsActive() const;
    bool IsComplete() const;
    // Active, not paused, not complete.
    bool IsPlaying() const;
    bool IsSequence() const;
    // Inside a sequence.
    bool IsNested() const;
    // One loop, or all loops (infinity with endless loops); the delay is not included.
    float Duration(bool includeLoops = true) const;
    float Delay() const;
    // Time played so far (in the current loop, or over all loops), delay excluded.
    float Elapsed(bool includeLoops = true) const;
    int Loops() const;
    int CompletedLoops() const;
    const void* Target() const;

    void Play();
    void Pause();
    // Jumps to the end (not for endless loops). Without callbacks nothing inside a sequence is told.
    void Complete(bool withCallbacks = true);
    // Stops the tween for good; with `complete` it first jumps to the end with callbacks.
    void Kill(bool complete = false);
    // Moves to a position (seconds over all loops, delay skipped) without the callbacks inside, then
    // plays or pauses.
    void Goto(float position, bool andPlay = false);
    // Back to the start, paused; the delay plays again when included.
    void Rewind(bool includeDelay = true);
    void Restart(bool includeDelay = true);

    // Callback lists; an id for removal.
    TweenCallbackId AddCallback(TweenEvent event, TweenCallback callback);
    bool RemoveCallback(TweenCallbackId id);

    friend bool operator==(const TweenBase& a, const TweenBase& b) {
        return a._id.index == b._id.index && a._id.generation == b._id.generation;
    }
    TweenDetail::Id Id() const { return _id; }

protected:
    explicit TweenBase(TweenDetail::Id id) : _id(id) {}
    void DoSetEase(Ease ease, float overshoot);
    void DoSetEase(EaseFunction curve);
    void DoSetDelay(float seconds);
    void DoSetLoops(int loops, LoopType type);
    void DoSetAutoKill(bool autoKill);
    void DoSetUnscaled(bool unscaled);
    void DoSetTarget(const void* target);
    void DoSetLink(std::weak_ptr<void> owner);
    void DoSetLinkObject(GameObject* owner);
    void DoSetGuard(std::weak_ptr<void> owner);

    TweenDetail::Id _id;
};

// The chainable options, returning the handle's own type.
template <class Self>
class TweenOptions : public TweenBase {
public:
    Self& SetEase(Ease ease) { DoSetEase(ease, DefaultOvershoot); return Me(); }
    // `overshoot` for the Back eases.
    Self& SetEase(Ease ease, float overshoot) { DoSetEase(ease, overshoot); return Me(); }
    Self& SetEase(EaseFunction curve) { DoSetEase(std::move(curve)); return Me(); }
    // Seconds before the start; inside a sequence it shifts the start (negative: earlier).
    Self& SetDelay(float seconds) { DoSetDelay(seconds); return Me(); }
    // -1: endless.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) { DoSetLoops(loops, type); return Me(); }
    Self& SetAutoKill(bool autoKill = true) { DoSetAutoKill(autoKill); return Me(); }
    // Plays on unscaled time (not slowed or stopped by the time scale).
    Self& SetUpdate(bool unscaledTime) { DoSetUnscaled(unscaledTime); return Me(); }
    // The object the tween belongs to, for Tweens::Kill(target) and the like.
    Self& SetTarget(const void* target) { DoSetTarget(target); return Me(); }
    // Ties the tween to an object's lifetime: killed on the first update after the object is gone.
    template <class T>
    Self& SetLink(const std::weak_ptr<T>& owner, LinkBehaviour = LinkBehaviour::KillOnDestroy) {
        DoSetLink(std::weak_ptr<void>(owner));
        return Me();
    }
    // The same for a scene object; null ties nothing.
    Self& SetLink(GameObject* owner, LinkBehaviour = LinkBehaviour::KillOnDestroy) {
        DoSetLinkObject(owner);
        return Me();
    }
    Self& OnStart(TweenCallback cb) { AddCallback(TweenEvent::Start, std::move(cb)); return Me(); }
    Self& OnUpdate(TweenCallback cb) { AddCallback(TweenEvent::Update, std::move(cb)); return Me(); }
    Self& OnComplete(TweenCallback cb) { AddCallback(TweenEvent::Complete, std::move(cb)); return Me(); }
    Self& OnKill(TweenCallback cb) { AddCallback(TweenEvent::Kill, std::move(cb)); return Me(); }

protected:
    TweenOptions() = default;
    explicit TweenOptions(TweenDetail::Id id) : TweenBase(id) {}

private:
    Self& Me() { return static_cast<Self&>(*this); }
};

// A tween of one value.
class Tween : public TweenOptions<Tween> {
public:
    Tween() = default;
    // A from-tween: the end value becomes the start, set at once, and the tween goes to the current value.
    Tween& From(bool relative = false);
    // A from-tween from `value` (set at once) to the end value (relative: current + value).
    // A number suits any number tween; a vector or colour needs a tween of that kind (else ignored).
    Tween& From(double value, bool relative = false) { return FromComponents(&value, 1, relative); }
    Tween& From(float value, bool relative = false) { return From(double(value), relative); }
    Tween& From(int value, bool relative = false) { return From(double(value), relative); }
    Tween& From(long long value, bool relative = false) { return From(double(value), relative); }
    Tween& From(Vector2 v, bool relative = false) { double c[] = {v.x, v.y}; return FromComponents(c, 2, relative); }
    Tween& From(Vector3 v, bool relative = false) { double c[] = {v.x, v.y, v.z}; return FromComponents(c, 3, relative); }
    Tween& From(Vector4 v, bool relative = false) { double c[] = {v.x, v.y, v.z, v.w}; return FromComponents(c, 4, relative); }
    Tween& From(Color v, bool relative = false) { double c[] = {v.r, v.g, v.b, v.a}; return FromComponents(c, 4, relative); }
    // The end value counts from the start value (end = start + given).
    Tween& SetRelative(bool relative = true);
    // Rounds the values to whole numbers.
    Tween& SetSnapping(bool snapping = true);
    // Skips the setter once the guarded object is gone (inside a sequence), or kills the tween (alone).
    template <class T>
    Tween& SetGuard(const std::weak_ptr<T>& owner) { DoSetGuard(std::weak_ptr<void>(owner)); return *this; }

    explicit Tween(TweenDetail::Id id) : TweenOptions<Tween>(id) {}

private:
    Tween& FromComponents(const double* c, int n, bool relative);
};

// A timeline of tweens, nested sequences, callbacks and intervals.
class Sequence : public TweenOptions<Sequence> {
public:
    Sequence() = default;
    Sequence& Append(const TweenBase& child);
    Sequence& Join(const TweenBase& child);
    Sequence& Insert(float atPosition, const TweenBase& child);
    Sequence& AppendCallback(TweenCallback callback);
    Sequence& JoinCallback(TweenCallback callback);
    Sequence& InsertCallback(float atPosition, TweenCallback callback);
    Sequence& AppendInterval(float seconds);

    explicit Sequence(TweenDetail::Id id) : TweenOptions<Sequence>(id) {}
};

// Making tweens, and operations on all tweens of a target.
namespace Tweens {

template <class T> using Getter = std::function<T()>;
template <class T> using Setter = std::function<void(T)>;

Tween To(Getter<float> getter, Setter<float> setter, float end, float duration);
Tween To(Getter<double> getter, Setter<double> setter, double end, float duration);
// Whole steps: the value is rounded (halves to even).
Tween To(Getter<int> getter, Setter<int> setter, int end, float duration);
Tween To(Getter<long long> getter, Setter<long long> setter, long long end, float duration);
Tween To(Getter<Vector2> getter, Setter<Vector2> setter, Vector2 end, float duration);
Tween To(Getter<Vector3> getter, Setter<Vector3> setter, Vector3 end, float duration);
Tween To(Getter<Vector4> getter, Setter<Vector4> setter, Vector4 end, float duration);
Tween To(Getter<Color> getter, Setter<Color> setter, Color end, float duration);
// Spherical, the shortest way round.
Tween To(Getter<Quaternion> getter, Setter<Quaternion> setter, Quaternion end, float duration);

// A value of its own from `from` to `to`, handed to `onValue` on every update.
Tween Float(float from, float to, float duration, Setter<float> onValue);

// Swings out along `punch` and back to the start, `vibrato` swings a second, each opposite swing scaled
// by `elasticity` (0..1). Relative to the value at the start.
Tween Punch(Getter<Vector3> getter, Setter<Vector3> setter, Vector3 punch, float duration, int vibrato = 10,
            float elasticity = 1.0f);
// Random offsets as long as the largest `strength` component, each axis held within its own strength
// (tilted out of the XY plane when `withZ`), `vibrato` shakes a second, directions varied by up to
// `randomness` degrees; back to the start at the end; shrinking when `fadeOut`.
Tween Shake(Getter<Vector3> getter, Setter<Vector3> setter, float duration, Vector3 strength, int vibrato = 10,
            float randomness = 90.0f, bool fadeOut = true, ShakeRandomness mode = ShakeRandomness::Full,
            bool withZ = true);
// A cubic Bézier path from the current value: `points` in threes per segment (segment end, handle near
// the segment's start, handle near its end). Constant speed, measured with `resolution` steps a segment.
Tween Path(Getter<Vector3> getter, Setter<Vector3> setter, std::vector<Vector3> points, float duration,
           int resolution = 10);

// A new, empty sequence.
Engine::Sequence Sequence();

// Calls `callback` after `delay` seconds (unscaled by default).
Engine::Sequence DelayedCall(float delay, TweenCallback callback, bool unscaledTime = true);

// Operations on every running tween (not those inside sequences) with this target; they return the count.
int Kill(const void* target, bool complete = false);
int Complete(const void* target, bool withCallbacks = true);
int Pause(const void* target);
int Play(const void* target);
// Whether the target has an active tween (a playing one, when asked).
bool IsTweening(const void* target, bool alsoCheckIfPlaying = false);
int KillAll(bool complete = false);

}  // namespace Tweens

// Drives the tweens. The first tween made hooks the manager into the frame loop, which then updates
// them once a frame (Update phase, after the components' Update) with the frame's scaled and unscaled
// delta; the hook comes back after a FrameLoop::Reset. Loop-less programs call Update themselves.
class TweenManager {
public:
    // Advances every playing tween by `deltaTime` (or `unscaledDeltaTime` for unscaled ones).
    static void Update(float deltaTime, float unscaledDeltaTime);
    // Hooks into the frame loop now (idempotent) and again whenever a tween is made.
    static void AttachToFrameLoop();
    // Unhooks; until AttachToFrameLoop or Reset only Update calls move the tweens.
    static void DetachFromFrameLoop();
    // Reserves room for that many tweens and makes the sequences now. Killed tweens go back to the pool
    // and are reused by the next tween of their kind, so updates never allocate.
    static void SetCapacity(int tweeners, int sequences);
    // Tweens that are active (not killed), not counting children of sequences.
    static int ActiveCount();
    static int PlayingCount();
    // Seeds the shakes' random generator.
    static void Seed(std::uint32_t seed);
    // Kills everything without callbacks and empties the pools; for tests, never from a tween callback.
    static void Reset();
};

}  // namespace Engine
