/*
 * Moves values over time by pooled nodes, which handles reach through an index plus a generation
 * number. TweenManager::Update walks the root nodes, works out each one's step and calls MoveTo,
 * which clamps the target, splits it into loops and hands each stretch to ApplyCycle; there a
 * value is set, or a sequence moves its children through MoveTo again. One shared Manager holds
 * the nodes, the root list and the pool. User code can kill tweens in the middle of a move, so a
 * kill first marks nodes inactive, and Flush pools them once the `updating` counter is back at
 * zero. Sequences have to be built before they start.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <random>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace Engine {
namespace TweenDetail {
namespace {

// The full length of a node with endless loops. Clamping a position to it leaves the position
// unbounded above, so such a node never counts as complete.
constexpr double Infinite = std::numeric_limits<double>::infinity();

int NextKind() {
    static int next = 0;
    return next++;
}
// Gives each type a number the first time it is asked for, so the numbers depend on the order of
// first use. They index Manager::free and are compared before a Node is cast to its real type.
template <class T> int KindOf() {
    static const int kind = NextKind();
    return kind;
}

struct CallbackEntry {
    // Ids start at 1; 0 is what AddCallback returns on failure.
    TweenCallbackId id = 0;
    bool removed = false;
    TweenCallback fn;
};

class Node;

// One evaluation: which root is being moved and whether the callbacks inside it are told.
struct Ctx {
    Node* root;
    bool fireInner;
    // Selects the scratch list for breakpoints. Each nested sequence works one level deeper, so it
    // does not overwrite the list its parent is still walking.
    int depth = 0;
};

class Node {
public:
    virtual ~Node() = default;

    // The node's place in Manager::owned, fixed for the node's whole life. ClearForPool leaves it
    // and `kind` alone.
    std::uint32_t index = 0;
    // 0 while the node is pooled, a new number at each Spawn. A handle is good only while its own
    // generation matches this one.
    std::uint32_t generation = 0;
    int kind = 0;
    bool isSequence = false;

    // Options.
    float duration = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    float overshoot = DefaultOvershoot;
    EaseFunction curve;
    bool snapping = false;
    bool relative = false;
    bool autoKill = true;
    bool unscaled = false;
    const void* target = nullptr;
    std::weak_ptr<void> link;
    bool hasLink = false;
    std::weak_ptr<void> guard;
    bool hasGuard = false;

    // State.
    Node* parent = nullptr;
    // Goes false at the kill, before the node is pooled. Code that has just run user code checks
    // it before it goes on.
    bool active = false;
    bool playing = true;
    bool started = false;
    bool applied = false;     // evaluated at least once since the last start or rewind
    bool freshNext = true;    // the next forward move from 0 includes what sits at 0
    bool complete = false;
    bool delayComplete = false;
    bool pendingComplete = false;
    bool pendingCompleteCallbacks = true;
    // Evaluations running on this root. Above zero, Complete is put off, and Goto and Rewind are
    // refused.
    int busy = 0;
    // Nested Fire calls running on this node. Above zero, new callbacks go to `pendingAdds`, so
    // that the lists being walked do not grow.
    int firing = 0;
    float elapsedDelay = 0;
    // Un-eased time over all loops, from 0 to Full(). The delay is not part of it.
    double position = 0;
    long long loop = 0;       // `position` split into a loop and a time inside it
    double local = 0;
    long long bornInFrame = -1;   // the frame loop's frame it was made in; -1: between frames
    std::vector<CallbackEntry> callbacks[4];
    std::vector<std::pair<int, CallbackEntry>> pendingAdds;

    // Three loops of 0.5 s give 1.5; a negative loop count gives Infinite, even with a zero
    // duration.
    double Full() const { return loops < 0 ? Infinite : double(duration) * loops; }
    // A custom curve wins over the named ease. Results outside 0 to 1 are let through, so
    // overshooting eases work.
    float Eased(float p) const { return curve ? curve(p) : EaseValue(ease, p, overshoot); }
    bool GuardGone() const { return hasGuard && guard.expired(); }

    // Reads start values; runs once, the first time the node is moved.
    virtual void Startup() {}
    // Shows local time `to` of one loop, coming from `from` (both un-eased).
    virtual void ApplyCycle(Ctx& c, double from, double to, bool fresh) = 0;
    // Runs both when a node is pooled and when it is taken out again. Overrides call this base
    // version first and then drop their own data; clearing the functions also releases whatever
    // they captured. A new field needs its reset here, or a reused node inherits the old tween's
    // value.
    virtual void ClearForPool() {
        duration = 0; loops = 1; loopType = LoopType::Restart; delay = 0;
        ease = isSequence ? Ease::Linear : Ease::OutQuad; overshoot = DefaultOvershoot; curve = nullptr;
        snapping = relative = false; autoKill = true; unscaled = false; target = nullptr;
        link.reset(); hasLink = false; guard.reset(); hasGuard = false;
        parent = nullptr; active = false; playing = true; started = applied = complete = false; freshNext = true;
        delayComplete = pendingComplete = false; pendingCompleteCallbacks = true; busy = firing = 0;
        elapsedDelay = 0; position = 0; loop = 0; local = 0; bornInFrame = -1;
        for (auto& list : callbacks) list.clear();
        pendingAdds.clear();
    }
};

// Exceptions stop here, so a throwing callback is logged and its tween goes on. A throwing getter
// or setter is caught in Evaluate instead and kills the tween.
void Invoke(const TweenCallback& fn) {
    if (!fn) return;
    try {
        fn();
    } catch (const std::exception& e) {
        Debug::LogException(e);
    } catch (...) {
        Debug::LogError("A tween callback threw a value that is not an exception.");
    }
}

void Fire(Node& n, TweenEvent event) {
    auto& list = n.callbacks[static_cast<int>(event)];
    if (list.empty()) return;
    ++n.firing;
    // `removed` is read just before each call, so a callback taken off by an earlier one in the
    // same pass is not run.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].removed) Invoke(list[i].fn);
    }
    // Only the outermost Fire on this node adds the waiting callbacks, since an inner one may have
    // been called from a list that is still being walked.
    if (--n.firing == 0 && !n.pendingAdds.empty()) {
        for (auto& [ev, entry] : n.pendingAdds) n.callbacks[ev].push_back(std::move(entry));
        n.pendingAdds.clear();
    }
}

// True once the root has been killed. It is asked after steps that can run user code, and the
// caller then returns without storing any more state.
bool Aborted(const Ctx& c) { return !c.root->active; }

void MoveTo(Node& n, double target, Ctx& c);

// ---- Value kinds ---------------------------------------------------------------------------------

template <class T> struct Traits;

// The arithmetic a Tweener needs for its value type. N is the number of components From accepts,
// Make builds a value from them, and Lerp must take factors outside 0 to 1, because eases can
// overshoot.
template <> struct Traits<float> {
    static constexpr int N = 1;
    static float Lerp(float a, float b, float e) { return a + (b - a) * e; }
    static float Add(float a, float b) { return a + b; }
    static float Snap(float v) { return std::nearbyint(v); }
    static float Make(const double* c) { return float(c[0]); }
};
template <> struct Traits<double> {
    static constexpr int N = 1;
    static double Lerp(double a, double b, float e) { return a + (b - a) * e; }
    static double Add(double a, double b) { return a + b; }
    static double Snap(double v) { return std::nearbyint(v); }
    static double Make(const double* c) { return c[0]; }
};
template <> struct Traits<int> {
    static constexpr int N = 1;
    // The difference is taken in double, so far-apart ints do not overflow. The result is rounded
    // to the nearest int; in the default rounding mode a half goes to the even side, so 0 to 5 at
    // 0.5 gives 2.
    static int Lerp(int a, int b, float e) { return int(std::nearbyint(double(a) + (double(b) - a) * e)); }
    static int Add(int a, int b) { return a + b; }
    // Lerp has already rounded, so snapping changes nothing for integers.
    static int Snap(int v) { return v; }
    static int Make(const double* c) { return int(std::nearbyint(c[0])); }
};
template <> struct Traits<long long> {
    static constexpr int N = 1;
    static long long Lerp(long long a, long long b, float e) {
        // llround takes halves away from zero, so unlike the int version 0 to 5 at 0.5 gives 3.
        return (long long)std::llround(double(a) + (double(b) - double(a)) * e);
    }
    static long long Add(long long a, long long b) { return a + b; }
    static long long Snap(long long v) { return v; }
    static long long Make(const double* c) { return (long long)std::llround(c[0]); }
};
template <> struct Traits<Vector2> {
    static constexpr int N = 2;
    static Vector2 Lerp(Vector2 a, Vector2 b, float e) { return Vector2::LerpUnclamped(a, b, e); }
    static Vector2 Add(Vector2 a, Vector2 b) { return a + b; }
    static Vector2 Snap(Vector2 v) { return {std::nearbyint(v.x), std::nearbyint(v.y)}; }
    static Vector2 Make(const double* c) { return {float(c[0]), float(c[1])}; }
};
template <> struct Traits<Vector3> {
    static constexpr int N = 3;
    static Vector3 Lerp(Vector3 a, Vector3 b, float e) { return Vector3::LerpUnclamped(a, b, e); }
    static Vector3 Add(Vector3 a, Vector3 b) { return a + b; }
    static Vector3 Snap(Vector3 v) { return {std::nearbyint(v.x), std::nearbyint(v.y), std::nearbyint(v.z)}; }
    static Vector3 Make(const double* c) { return {float(c[0]), float(c[1]), float(c[2])}; }
};
template <> struct Traits<Vector4> {
    static constexpr int N = 4;
    static Vector4 Lerp(Vector4 a, Vector4 b, float e) { return a + (b - a) * e; }
    static Vector4 Add(Vector4 a, Vector4 b) { return a + b; }
    static Vector4 Snap(Vector4 v) {
        return {std::nearbyint(v.x), std::nearbyint(v.y), std::nearbyint(v.z), std::nearbyint(v.w)};
    }
    static Vector4 Make(const double* c) { return {float(c[0]), float(c[1]), float(c[2]), float(c[3])}; }
};
template <> struct Traits<Color> {
    static constexpr int N = 4;
    static Color Lerp(Color a, Color b, float e) { return Color::LerpUnclamped(a, b, e); }
    static Color Add(Color a, Color b) { return a + b; }
    // Snapping is ignored for colors: whole numbers would leave hardly any steps between 0 and 1.
    static Color Snap(Color v) { return v; }
    static Color Make(const double* c) { return {float(c[0]), float(c[1]), float(c[2]), float(c[3])}; }
};
template <> struct Traits<Quaternion> {
    static constexpr int N = 0;   // no from-values by components
    static Quaternion Lerp(Quaternion a, Quaternion b, float e) { return Quaternion::SlerpUnclamped(a, b, e); }
    // Relative rotations are combined by multiplication, where the order counts: the given
    // rotation is the right-hand factor.
    static Quaternion Add(Quaternion a, Quaternion b) { return a * b; }
    static Quaternion Snap(Quaternion v) { return v; }
    static Quaternion Make(const double*) { return {}; }
};

// A value between a start and an end.
template <class T>
class Tweener final : public Node {
public:
    std::function<T()> getter;
    std::function<void(T)> setter;
    // `given` keeps the end value as the caller passed it. `end` is derived from it at startup,
    // when the start value is known, or in From.
    T start{}, end{}, given{};
    bool fromSet = false;   // start fixed by From: the getter is not read at startup

    void Startup() override {
        // From has already fixed both ends, and reading the getter here would overwrite them. With
        // the guard gone the getter must not be called at all.
        if (fromSet || GuardGone()) return;
        start = getter();
        end = relative ? Traits<T>::Add(start, given) : given;
    }
    void ApplyCycle(Ctx&, double, double to, bool) override { Set(ValueAt(to)); }
    T ValueAt(double local) const {
        // A zero-length tween shows its end value at once, which also avoids dividing by zero.
        float p = duration > 0 ? float(local / duration) : 1.0f;
        T v = Traits<T>::Lerp(start, end, Eased(p));
        return snapping ? Traits<T>::Snap(v) : v;
    }
    void Set(T v) {
        // The guard is checked at each write, so a tween inside a sequence falls silent when its
        // owner goes, while the sequence plays on.
        if (GuardGone() || !setter) return;
        setter(v);
    }
    // From: `c` (n components) or, without, the end value; the tween goes to the current value.
    bool From(const double* c, int n, bool rel) {
        // Too late once the tween has started. With current value 2 and given 10, a plain From
        // runs from 10 to 2, and a relative one from 12 to 2. With the component value 5 it runs
        // from 5 to 10, or to 12 if the tween itself was made relative before.
        if (started) return false;
        T current = getter();
        T from;
        if (c) {
            // A component count that does not fit the type leaves the tween as it was. Quaternions
            // have N = 0 and so always end here.
            if (Traits<T>::N == 0 || Traits<T>::N != n) return false;
            from = Traits<T>::Make(c);
        } else {
            from = given;
        }
        if (rel) from = Traits<T>::Add(current, from);
        // With an explicit value the end stays the given one; without, the end is the current value.
        T to = c ? (relative ? Traits<T>::Add(current, given) : given) : current;
        start = from;
        end = to;
        fromSet = true;
        // Writes the start value right away, so that it shows before the first update and during a
        // delay.
        Set(snapping ? Traits<T>::Snap(from) : from);
        return true;
    }
    void ClearForPool() override {
        Node::ClearForPool();
        getter = nullptr;
        setter = nullptr;
        start = end = given = T{};
        fromSet = false;
    }
};

// A position walked from the value it has at the start: what the keyframe and path tweens share.
class PositionTweener : public Node {
public:
    std::function<Vector3()> getter;
    std::function<void(Vector3)> setter;
    Vector3 start;

    void Startup() override {
        // Read at the first move and not at creation, so the walk begins wherever the value is by
        // then.
        if (!GuardGone()) start = getter();
    }
    void ClearForPool() override {
        Node::ClearForPool();
        getter = nullptr;
        setter = nullptr;
        start = {};
    }

protected:
    // The caller checks guard and setter first. Calling an empty std::function throws, which
    // Evaluate would answer by killing the tween.
    void Emit(Vector3 v) {
        if (snapping) v = Traits<Vector3>::Snap(v);
        setter(v);
    }
};

// Offsets from the start value through a list of points, one eased stretch between each two (punch, shake).
class KeyframeTweener final : public PositionTweener {
public:
    std::vector<Vector3> offsets;
    std::vector<float> durations;

    void ApplyCycle(Ctx&, double, double to, bool) override {
        if (GuardGone() || !setter || offsets.empty()) return;
        double t = to;
        Vector3 prev = Vector3::Zero();
        std::size_t i = 0;
        // Uses up whole stretches until the rest fits into one. With durations 0.2 and 0.3 and
        // `to` at 0.35, the first is taken off, 0.15 is left, and the point is halfway from
        // offsets[0] to offsets[1]. It stops at the last stretch, so `i` stays in range.
        for (; i + 1 < offsets.size() && t > durations[i]; ++i) {
            t -= durations[i];
            prev = offsets[i];
        }
        // The durations are floats whose sum can differ a little from `duration`; the cap keeps
        // the last stretch from running past its end. A stretch of zero length jumps to its point.
        float p = durations[i] > 0 ? float(std::min(1.0, t / durations[i])) : 1.0f;
        Emit(start + Vector3::LerpUnclamped(prev, offsets[i], Eased(p)));
    }
    void ClearForPool() override {
        PositionTweener::ClearForPool();
        offsets.clear();
        durations.clear();
    }
};

// Cubic Bézier segments from the start value, walked at constant speed.
class PathTweener final : public PositionTweener {
public:
    std::vector<Vector3> points;   // per segment: end, handle 1, handle 2
    // Entry k belongs to step k counted over all segments, with `resolution` steps a segment, plus
    // a leading 0. Startup builds it, and At relies on it being there and never decreasing.
    std::vector<float> lengths;    // cumulative length at each sample
    int resolution = 10;

    Vector3 Point(std::size_t segment, float u) const {
        // A segment starts where the one before it ends: segment 2 starts at points[3], the end of
        // segment 1. The first starts at the value read at startup.
        Vector3 p0 = segment == 0 ? start : points[segment * 3 - 3];
        Vector3 p3 = points[segment * 3], c1 = points[segment * 3 + 1], c2 = points[segment * 3 + 2];
        float v = 1 - u;
        return p0 * (v * v * v) + c1 * (3 * v * v * u) + c2 * (3 * v * u * u) + p3 * (u * u * u);
    }
    std::size_t Segments() const { return points.size() / 3; }
    void Startup() override {
        // The start value has to be read first, since the first segment's shape and length depend
        // on it.
        PositionTweener::Startup();
        lengths.clear();
        lengths.push_back(0);
        float total = 0;
        for (std::size_t s = 0; s < Segments(); ++s) {
            Vector3 prev = Point(s, 0);
            for (int k = 1; k <= resolution; ++k) {
                Vector3 p = Point(s, float(k) / resolution);
                // Adds up the straight distances between samples, so a higher resolution gives a
                // steadier speed.
                total += (p - prev).Magnitude();
                lengths.push_back(total);
                prev = p;
            }
        }
    }
    // Turns a share of the path's length into a curve point. With lengths 0, 1, 3 and resolution
    // 2, a wanted length of 2 lies halfway between entries 1 and 2, which is step 1.5, or u = 0.75
    // in segment 0.
    Vector3 At(float progress) const {
        std::size_t segs = Segments();
        if (segs == 0) return start;
        // Eases that overshoot stop at the ends of the path instead of leaving it.
        progress = std::clamp(progress, 0.0f, 1.0f);
        float total = lengths.back();
        std::size_t samples = lengths.size() - 1;
        if (total <= 0) return Point(std::min(segs - 1, std::size_t(progress * segs)), progress);
        float want = progress * total;
        std::size_t k = std::size_t(std::upper_bound(lengths.begin(), lengths.end(), want) - lengths.begin());
        // At the very end no entry is greater than `want`, so the search returns one past the last
        // entry.
        if (k > samples) k = samples;
        if (k == 0) k = 1;
        float a = lengths[k - 1], b = lengths[k];
        float f = b > a ? (want - a) / (b - a) : 0.0f;
        float sample = float(k - 1) + f;   // in steps over all segments
        // The last step divides to a segment number one too high. The limit keeps it in the last
        // segment, where u then comes out as 1.
        std::size_t seg = std::min(segs - 1, std::size_t(sample / resolution));
        float u = (sample - float(seg * resolution)) / resolution;
        return Point(seg, std::clamp(u, 0.0f, 1.0f));
    }
    void ApplyCycle(Ctx&, double, double to, bool) override {
        if (GuardGone() || !setter) return;
        float p = duration > 0 ? float(to / duration) : 1.0f;
        Emit(At(Eased(p)));
    }
    void ClearForPool() override {
        PositionTweener::ClearForPool();
        points.clear();
        lengths.clear();
        resolution = 10;
    }
};

// ---- Sequences -----------------------------------------------------------------------------------

struct Item {
    double start = 0;
    Node* child = nullptr;   // null: a callback
    TweenCallback callback;
};

// A node whose local time drives other nodes and callbacks. Its eases bend that time for
// everything inside, and the children then apply their own eases on top.
class SequenceNode final : public Node {
public:
    SequenceNode() { isSequence = true; ease = Ease::Linear; }
    std::vector<Item> items;
    // Where the next Join goes: the start of the item added last, or the start of the last
    // appended interval.
    double lastInsert = 0;

    // A callback ends where it starts. For children this is finite, because endless loops are
    // turned into one loop on insertion.
    double ChildEnd(const Item& it) const { return it.start + (it.child ? it.child->Full() : 0.0); }
    // Begins with the present duration and never lowers it, so an interval appended after the last
    // child is kept. Giving a child fewer loops later does not shorten the sequence either.
    void Recompute() {
        double d = duration;
        for (const Item& it : items) d = std::max(d, ChildEnd(it));
        duration = float(d);
    }
    double Warp(double local) const {
        // Plain linear time is returned untouched, which spares it the loss of a trip through
        // float.
        if (duration <= 0 || (ease == Ease::Linear && !curve)) return local;
        return double(duration) * Eased(float(local / duration));
    }
    void ApplyCycle(Ctx& c, double from, double to, bool fresh) override;
    void ClearForPool() override {
        Node::ClearForPool();
        items.clear();
        lastInsert = 0;
        isSequence = true;
        ease = Ease::Linear;
    }

private:
    void Forward(Ctx& c, double a, double b, bool fresh);
    void Backward(Ctx& c, double a, double b);
};

// ---- The manager ---------------------------------------------------------------------------------

struct Manager {
    // Owning through pointers keeps each node's address fixed while this list grows. The raw Node
    // pointers held elsewhere depend on that.
    std::vector<std::unique_ptr<Node>> owned;       // by index
    std::vector<std::vector<Node*>> free;           // by kind
    // Can also hold killed nodes and nodes that have moved into a sequence, until Flush takes them
    // out. Code that walks it has to skip both.
    std::vector<Node*> roots;                       // in creation order; compacted after updates
    std::vector<Node*> dead;                        // killed, returned to the pool after the update
    std::vector<std::vector<double>> scratch;       // breakpoints, one list per nesting depth
    // A count, because updates, evaluations and walks over a target's tweens nest. Flush does
    // nothing while it is above zero.
    int updating = 0;
    std::uint32_t nextGeneration = 1;
    TweenCallbackId nextCallbackId = 1;
    // The fixed seed makes shakes repeat from run to run until Seed is called.
    std::minstd_rand rng{12345};
    // Sets when a warning is logged and does not limit the number of tweens.
    int capacity = 200 + 50;
    bool warnedCapacity = false;
    int hookId = -1;
    std::weak_ptr<void> hookToken;   // expires when the frame loop drops the hook (FrameLoop::Reset)
    bool manualDrive = false;        // detached: only explicit Update calls move the tweens
    bool loopPass = false;           // the frame loop's own update is running

    std::vector<double>& Scratch(int depth) {
        // Growing the outer list can move the inner ones, so a returned reference holds only until
        // a deeper list is asked for.
        if (int(scratch.size()) <= depth) scratch.resize(depth + 1);
        return scratch[depth];
    }
};

Manager& M() {
    static Manager m;
    return m;
}

void EnsureHook() {
    Manager& m = M();
    // The token expires together with the hook's lambda, so a hook dropped by the frame loop is
    // put back at the next Spawn.
    if (m.manualDrive || !m.hookToken.expired()) return;
    auto token = std::make_shared<int>(0);
    m.hookToken = token;
    m.hookId = FrameLoop::Instance().AddHook(FramePhase::Update, 1000, [token] {
        // Tells Update that the frame loop is calling. Only then is a tween made earlier in the
        // same frame held back.
        M().loopPass = true;
        TweenManager::Update(Time::DeltaTime(), Time::UnscaledDeltaTime());
        M().loopPass = false;
    });
}

// Hands out a cleared, active root node of type N, from its kind's free list if there is one and
// newly made otherwise. Callers fill in the fields and wrap index and generation in a handle.
template <class N>
N* Spawn() {
    EnsureHook();
    FrameLoop::Instance().RequestFrame();   // it plays from the next update: no idle wait before it
    Manager& m = M();
    int kind = KindOf<N>();
    if (int(m.free.size()) <= kind) m.free.resize(kind + 1);
    N* n;
    if (!m.free[kind].empty()) {
        // The cast holds because each free list contains nodes of a single kind.
        n = static_cast<N*>(m.free[kind].back());
        m.free[kind].pop_back();
    } else {
        auto owned = std::make_unique<N>();
        n = owned.get();
        n->index = std::uint32_t(m.owned.size());
        n->kind = kind;
        m.owned.push_back(std::move(owned));
        // With a capacity of 250, node 251 raises it to 500. The warning comes once, until Reset.
        if (int(m.owned.size()) > m.capacity) {
            if (!m.warnedCapacity) {
                Debug::LogWarning("Tween capacity of " + std::to_string(m.capacity) + " reached: raised to " +
                                  std::to_string(m.capacity * 2) + ".");
            }
            m.warnedCapacity = true;
            m.capacity *= 2;
        }
    }
    n->ClearForPool();
    n->generation = m.nextGeneration++;
    // 0 marks a handle to nothing, so the counter skips it when it wraps.
    if (m.nextGeneration == 0) m.nextGeneration = 1;
    n->active = true;
    if (FrameLoop::Instance().InFrame()) n->bornInFrame = Time::FrameCount();
    m.roots.push_back(n);
    return n;
}

Node* Resolve(Id id) {
    Manager& m = M();
    if (id.generation == 0 || id.index >= m.owned.size()) return nullptr;
    // Slots are reused. The generation is what keeps an old handle from reaching the new tween in
    // its slot, and `active` rules out a killed node that still waits for Flush.
    Node* n = m.owned[id.index].get();
    return (n->active && n->generation == id.generation) ? n : nullptr;
}

// For operations that a tween inside a sequence must ignore, because its parent decides where it
// is.
Node* ResolveRoot(Id id) {
    Node* n = Resolve(id);
    return (n && !n->parent) ? n : nullptr;
}

// Takes in the children of a sequence at all depths, so their handles go dead with it. No Kill
// event is fired for them.
void MarkDead(Node& n) {
    n.active = false;
    if (n.isSequence) {
        for (Item& it : static_cast<SequenceNode&>(n).items) {
            if (it.child && it.child->active) MarkDead(*it.child);
        }
    }
}

void Despawn(Node& n) {
    Manager& m = M();
    // Children go first: ClearForPool empties the item list, and after it they could no longer be
    // found.
    if (n.isSequence) {
        for (Item& it : static_cast<SequenceNode&>(n).items) {
            if (it.child) Despawn(*it.child);
        }
    }
    n.ClearForPool();
    n.generation = 0;
    m.free[n.kind].push_back(&n);
}

void Flush() {
    Manager& m = M();
    // Something further up the call stack still holds pointers to nodes or walks `roots`, so
    // pooling has to wait for a later call.
    if (m.updating > 0) return;
    if (m.dead.empty()) {
        // Even with nothing killed, tweens that were put into a sequence have to leave the root
        // list. Looking first spares a pass that would move nothing.
        bool nested = std::any_of(m.roots.begin(), m.roots.end(), [](Node* n) { return n->parent; });
        if (!nested) return;
    }
    m.roots.erase(std::remove_if(m.roots.begin(), m.roots.end(), [](Node* n) { return !n->active || n->parent; }),
                  m.roots.end());
    // Despawning may run no callbacks, so the list cannot change while we walk it.
    for (Node* n : m.dead) Despawn(*n);
    m.dead.clear();
}

void KillNode(Node& n, bool fireOnKill) {
    // A second kill does nothing, so a node is queued for the pool only once.
    if (!n.active) return;
    // Marked before the event fires, so its handle already reads as inactive inside the Kill
    // callbacks.
    MarkDead(n);
    if (fireOnKill) Fire(n, TweenEvent::Kill);
    M().dead.push_back(&n);
    // The node may be pooled after this. A caller that still needs to read it must hold `updating`
    // above zero.
    Flush();
}

// Runs an evaluation of root `n`; anything a getter or setter throws kills it.
template <class F>
void Evaluate(Node& n, F&& body) {
    Manager& m = M();
    // Keeps nodes out of the pool while `body` runs, even if it kills this one. Evaluate does not
    // flush at the end, so that is left to the caller.
    ++m.updating;
    ++n.busy;
    try {
        body();
    } catch (const std::exception& e) {
        Debug::LogException(e);
        KillNode(n, true);
    } catch (...) {
        Debug::LogError("A tween's getter or setter threw a value that is not an exception.");
        KillNode(n, true);
    }
    --n.busy;
    --m.updating;
}

void CompleteRoot(Node& n, bool withCallbacks);

void AfterMove(Node& n) {
    if (!n.active) return;
    // A callback asked for completion during the move. It can run now that the evaluation is over,
    // and CompleteRoot also takes care of the auto-kill.
    if (n.pendingComplete) {
        n.pendingComplete = false;
        CompleteRoot(n, n.pendingCompleteCallbacks);
        return;
    }
    if (n.complete) {
        n.playing = false;
        if (n.autoKill) KillNode(n, true);
    }
}

// An endless tween has no end to go to, so the call leaves it alone.
void CompleteRoot(Node& n, bool withCallbacks) {
    if (!n.active || n.loops < 0) return;
    // The move in progress would overwrite the new position when it finishes, so the request is
    // stored for AfterMove.
    if (n.busy > 0) {
        n.pendingComplete = true;
        n.pendingCompleteCallbacks = withCallbacks;
        return;
    }
    // Treats the delay as over, so a tween completed while waiting does not wait again later.
    n.delayComplete = true;
    n.elapsedDelay = n.delay;
    Evaluate(n, [&] {
        // The root's own events fire either way; the flag decides only about the callbacks inside
        // it.
        Ctx c{&n, withCallbacks};
        MoveTo(n, n.Full(), c);
    });
    // Drops a request its own callbacks may have made during this move, which has already reached
    // the end.
    n.pendingComplete = false;
    if (n.active) {
        n.playing = false;
        if (n.complete && n.autoKill) KillNode(n, true);
    }
    Flush();
}

// Splits a position into a loop and a time inside it. A loop boundary is the start of the next loop,
// except at the very end, which is the end of the last loop.
void Split(double pos, double d, int loops, long long& k, double& local) {
    // With d = 2 and 3 loops, position 4 is loop 2 at local 0, while 6, the end, is loop 2 at
    // local 2. `d` must be above zero for positive positions.
    if (pos <= 0) { k = 0; local = 0; return; }
    k = (long long)std::floor(pos / d);
    local = pos - double(k) * d;
    if (loops > 0 && k >= loops) {
        k = loops - 1;
        local = d;
    }
    // Takes off rounding errors of the subtraction, so the local time stays within the loop.
    local = std::clamp(local, 0.0, d);
}

void Cycle(Node& n, Ctx& c, long long k, double a, double b, bool fresh) {
    // Odd loops of a yoyo run mirrored: with a duration of 2, going from 0.5 to 1 becomes going
    // from 1.5 to 1. Such a loop enters at its end, so nothing at time 0 is due and `fresh` is
    // dropped.
    if (n.loopType == LoopType::Yoyo && (k & 1)) {
        double d = n.duration;
        a = d - a;
        b = d - b;
        fresh = false;
    }
    n.ApplyCycle(c, a, b, fresh);
}

// Brings a node to an un-eased time over all its loops, for roots and children alike. The values
// are applied first, then the position is stored, and Update and Complete fire last, so those
// callbacks see the new state.
void MoveTo(Node& n, double target, Ctx& c) {
    bool fire = (&n == c.root) || c.fireInner;
    double full = n.Full();
    target = std::clamp(target, 0.0, full);
    if (!n.started) {
        n.started = true;
        // Start values are read here, after any delay, so a tween in a sequence begins from what
        // the earlier ones left behind.
        n.Startup();
        if (fire) Fire(n, TweenEvent::Start);
        if (Aborted(c)) return;
    }
    double old = n.position;
    // Nothing to do, and no Update event. Sequences rely on this: they move finished children
    // again and again, and the clamp above turns each such call into a repeat of the same
    // position.
    if (n.applied && old == target) return;
    bool fresh = n.freshNext && old == 0;
    n.applied = true;
    double d = n.duration;
    long long k0 = n.loop, kN = 0;
    double l0 = n.local, lN = 0;
    if (d > 0) {
        // Most moves stay inside the current loop: no division needed.
        double rel = target - double(k0) * d;
        // A target exactly on a loop boundary fails this test and goes to Split, which knows the
        // special case of the last loop.
        if (rel >= 0 && rel < d) {
            kN = k0;
            lN = rel;
        } else {
            Split(target, d, n.loops, kN, lN);
        }
    }
    if (d <= 0) {
        // No time to split, so one cycle at 0 is shown. A value tween shows its end; a sequence
        // runs its contents only if `fresh` is set.
        n.ApplyCycle(c, 0, 0, fresh);
    } else if (target >= old) {
        if (k0 == kN) {
            Cycle(n, c, k0, l0, lN, fresh);
        } else {
            // From 0.5 to 3.25 with a duration of 1: loop 0 runs from 0.5 to 1, loop 2 from 0 to 1
            // and loop 3 from 0 to 0.25. Loop 1 is left out along with its callbacks, so a huge
            // step costs no more than three cycles.
            Cycle(n, c, k0, l0, d, fresh);
            // Whole loops skipped in one move are shown once.
            if (!Aborted(c) && kN - k0 > 1) Cycle(n, c, kN - 1, 0, d, true);
            if (!Aborted(c)) Cycle(n, c, kN, 0, lN, true);
        }
    } else {
        if (k0 == kN) {
            Cycle(n, c, k0, l0, lN, false);
        } else {
            // Going back, the loop being left runs down to 0 and the target loop down from its
            // end. Loops in between are not shown.
            Cycle(n, c, k0, l0, 0, false);
            if (!Aborted(c)) Cycle(n, c, kN, d, lN, false);
        }
    }
    if (Aborted(c)) return;
    // Back at the start, the next forward move has to show again what sits at time 0.
    n.freshNext = target < old && target == 0;
    n.position = target;
    n.loop = kN;
    n.local = lN;
    if (fire) Fire(n, TweenEvent::Update);
    if (Aborted(c)) return;
    if (target < full) {
        // Moving away from the end re-arms the Complete event, so it can fire again when the end
        // is reached once more.
        n.complete = false;
    } else if (!n.complete) {
        n.complete = true;
        if (fire) Fire(n, TweenEvent::Complete);
    }
}

// Times strictly between a and b where something inside may happen, nested sequences included.
void CollectBreakpoints(const SequenceNode& s, double offset, double lo, double hi, std::vector<double>& out) {
    auto add = [&](double t) {
        // Both ends are left out: the caller appends the target itself, and what sits at the near
        // end belongs to the previous move.
        if (t > lo && t < hi) out.push_back(t);
    };
    for (const Item& it : s.items) {
        double st = offset + it.start;
        add(st);
        if (!it.child) continue;
        double en = offset + s.ChildEnd(it);
        add(en);
        const Node& ch = *it.child;
        // Times inside a nested sequence line up with the parent's only if it runs once and
        // linearly. Others get just their start and end here and find their inner breakpoints in
        // their own Forward or Backward.
        if (ch.isSequence && ch.loops == 1 && ch.ease == Ease::Linear && !ch.curve && st < hi && en > lo) {
            CollectBreakpoints(static_cast<const SequenceNode&>(ch), st, lo, hi, out);
        }
    }
}

void SequenceNode::ApplyCycle(Ctx& c, double from, double to, bool fresh) {
    // The direction is judged after easing, because an ease that swings back can make local time
    // fall while the un-eased time rises.
    double a = Warp(from), b = Warp(to);
    if (fresh && from == 0 && applied) {
        // A new loop from the start: put the children back first, silently and last one first.
        Ctx silent{c.root, false, c.depth};
        // Last one first, so that when several children drive the same value, the earliest one
        // writes last and its start value stands.
        for (std::size_t i = items.size(); i-- > 0;) {
            Node* ch = items[i].child;
            if (ch && ch->started && ch->position > 0) MoveTo(*ch, 0, silent);
            if (Aborted(c)) return;
        }
    }
    if (b > a || (b == a && fresh)) Forward(c, a, b, fresh);
    else if (b < a) Backward(c, a, b);
}

// Steps from breakpoint to breakpoint, so a big step gives the same order of events as many small
// ones. With children at 0 to 1 and 1 to 3, a move from 0.5 to 1.5 stops at 1: the first child
// reaches its end before the second reads its start value.
void SequenceNode::Forward(Ctx& c, double a, double b, bool fresh) {
    std::vector<double>& bps = M().Scratch(c.depth);
    bps.clear();
    // A fresh start shows what sits at `a` on its own first, so that everything fires in time order.
    if (fresh && b > a) bps.push_back(a);
    CollectBreakpoints(*this, 0, a, b, bps);
    std::sort(bps.begin(), bps.end());
    bps.erase(std::unique(bps.begin(), bps.end()), bps.end());
    // Appended after sorting. The collected times are all below `b`, so it stays last and appears
    // once.
    bps.push_back(b);
    Ctx inner{c.root, c.fireInner, c.depth + 1};
    double prev = a;
    // Walk by index: nested moves use deeper lists, which may move this one.
    const std::size_t count = bps.size();
    for (std::size_t k = 0; k < count; ++k) {
        double bp = M().Scratch(c.depth)[k];
        bool first = k == 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            Item& it = items[i];
            if (!it.child) {
                // The range leaves out its lower end, so a callback reached by one step is not
                // called again by the next. Only the first step of a fresh start takes in the
                // lower end as well.
                bool inRange = (it.start > prev || (first && fresh && it.start >= prev)) && it.start <= bp;
                if (inRange && c.fireInner) Invoke(it.callback);
            } else if (bp >= it.start) {
                double local = bp - it.start;
                // A child that ends with this sequence reaches its own end: the float duration of the
                // sequence may round below the double sum of the child's start and length.
                if (bp >= double(duration) && local < it.child->Full() && it.child->Full() - local < 1e-5) local = it.child->Full();
                // Children already past their end come here too. MoveTo clamps them and returns
                // early.
                MoveTo(*it.child, local, inner);
            }
            if (Aborted(c)) return;
        }
        prev = bp;
    }
}

// The mirror of Forward, with `a` the later time: breakpoints fall, and items go last to first so
// that earlier ones write last.
void SequenceNode::Backward(Ctx& c, double a, double b) {
    std::vector<double>& bps = M().Scratch(c.depth);
    bps.clear();
    CollectBreakpoints(*this, 0, b, a, bps);
    std::sort(bps.begin(), bps.end(), std::greater<double>());
    bps.erase(std::unique(bps.begin(), bps.end()), bps.end());
    bps.push_back(b);
    Ctx inner{c.root, c.fireInner, c.depth + 1};
    double prev = a;
    const std::size_t count = bps.size();
    for (std::size_t k = 0; k < count; ++k) {
        double bp = M().Scratch(c.depth)[k];
        for (std::size_t i = items.size(); i-- > 0;) {
            Item& it = items[i];
            if (!it.child) {
                // Here the range leaves out its upper end: a callback at the turning point, called
                // on the way forward, is not called again when the direction flips.
                if (c.fireInner && it.start < prev && it.start >= bp) Invoke(it.callback);
            } else if (it.child->started && bp <= ChildEnd(it)) {
                // A child not yet started is left alone, since moving it would read its start
                // value at the wrong moment. One whose start has been passed goes to 0.
                MoveTo(*it.child, std::max(0.0, bp - it.start), inner);
            }
            if (Aborted(c)) return;
        }
        prev = bp;
    }
}

SequenceNode* ResolveBuildable(Id id) {
    Node* n = Resolve(id);
    if (!n || !n->isSequence) return nullptr;
    // Ancestors count too. Once an outer sequence plays, its length and breakpoints depend on
    // everything inside it.
    for (Node* p = n; p; p = p->parent) {
        if (p->started) {
            Debug::LogWarning("A sequence cannot be changed once it has started.");
            return nullptr;
        }
    }
    return static_cast<SequenceNode*>(n);
}

void RecomputeUp(SequenceNode* s) {
    // Goes from the inside out, because each parent reads the duration just worked out for its
    // child. Parents are set only by InsertChild, and always to a sequence, so the cast holds.
    for (Node* p = s; p; p = p->parent) static_cast<SequenceNode*>(p)->Recompute();
}

void InsertChild(Id seqId, Id childId, double at, bool join) {
    SequenceNode* s = ResolveBuildable(seqId);
    Node* ch = ResolveRoot(childId);
    if (!s || !ch) return;
    // Putting a sequence into itself or into one of its descendants would close a circle, and the
    // recursive walks over children would never end.
    for (Node* p = s; p; p = p->parent) {
        if (p == ch) {
            Debug::LogWarning("A sequence cannot contain itself.");
            return;
        }
    }
    if (join) at = s->lastInsert;
    // The child's delay becomes part of its start time: appended at 2 with a delay of 0.5, it
    // starts at 2.5. A later Join then goes to 2.5 as well.
    at = std::max(0.0, at + ch->delay);
    ch->parent = s;
    ch->delay = 0;
    ch->elapsedDelay = 0;
    ch->delayComplete = true;
    ch->playing = true;
    // An endless child would give its parent an infinite duration.
    if (ch->loops < 0) ch->loops = 1;
    s->lastInsert = at;
    s->items.push_back(Item{at, ch, nullptr});
    RecomputeUp(s);
}

// A callback also becomes the place where the next Join goes.
void InsertCallbackAt(Id seqId, double at, TweenCallback cb) {
    SequenceNode* s = ResolveBuildable(seqId);
    if (!s) return;
    at = std::max(0.0, at);
    s->lastInsert = at;
    s->items.push_back(Item{at, nullptr, std::move(cb)});
    // A callback placed past the end lengthens the sequence up to its own time.
    RecomputeUp(s);
}

template <class T>
Tween MakeTo(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    auto* n = Spawn<Tweener<T>>();
    // A missing getter counts as one that returns the type's default value. A missing setter is
    // allowed, since Set checks for it.
    n->getter = getter ? std::move(getter) : [] { return T{}; };
    n->setter = std::move(setter);
    n->given = end;
    n->end = end;
    n->duration = std::max(0.0f, duration);
    return Tween(Id{n->index, n->generation});
}

float RandomRange(float lo, float hi) {
    std::uniform_real_distribution<float> dist(lo, hi);
    // All draws share one generator, so making another shake in between changes the ones after it.
    return dist(M().rng);
}

Vector3 FromAngle(float degrees, float magnitude) {
    float r = degrees * Mathf::Deg2Rad;
    return {magnitude * std::cos(r), magnitude * std::sin(r), 0};
}

Vector3 ClampMagnitude(Vector3 v, float max) {
    float m = v.Magnitude();
    return (m > max && m > 0) ? v * (max / m) : v;
}

// Stretch lengths of a punch or shake: growing when fading out, even otherwise; summing to `duration`.
std::vector<float> Stretches(int count, float duration, bool growing) {
    std::vector<float> d(count);
    float sum = 0;
    for (int i = 0; i < count; ++i) {
        // For 4 stretches over 1 s the growing form gives 0.25, 0.5, 0.75 and 1, with a sum of
        // 2.5; scaling turns them into 0.1, 0.2, 0.3 and 0.4.
        d[i] = growing ? duration * float(i + 1) / count : duration / count;
        sum += d[i];
    }
    for (float& x : d) x = sum > 0 ? x * duration / sum : 0;
    return d;
}

}  // namespace
}  // namespace TweenDetail

using namespace TweenDetail;

// ---- Handles -------------------------------------------------------------------------------------

bool TweenBase::IsActive() const { return Resolve(_id) != nullptr; }
bool TweenBase::IsComplete() const {
    Node* n = Resolve(_id);
    return n && n->complete;
}
bool TweenBase::IsPlaying() const {
    Node* n = Resolve(_id);
    if (!n) return false;
    // A nested tween's own `playing` flag stays true, so the outermost sequence decides, while
    // completion is the tween's own.
    Node* root = n;
    while (root->parent) root = root->parent;
    return root->playing && !n->complete;
}
bool TweenBase::IsSequence() const {
    Node* n = Resolve(_id);
    return n && n->isSequence;
}
bool TweenBase::IsNested() const {
    Node* n = Resolve(_id);
    return n && n->parent;
}
float TweenBase::Duration(bool includeLoops) const {
    Node* n = Resolve(_id);
    if (!n) return 0;
    // Infinity for an endless tween when loops are included.
    return includeLoops ? float(n->Full()) : n->duration;
}
float TweenBase::Delay() const {
    Node* n = Resolve(_id);
    return n ? n->delay : 0;
}
float TweenBase::Elapsed(bool includeLoops) const {
    Node* n = Resolve(_id);
    if (!n) return 0;
    if (includeLoops || n->duration <= 0) return float(n->position);
    long long k;
    double local;
    // At the very end this gives the full duration and not 0, as Split keeps the end in the last
    // loop.
    Split(n->position, n->duration, n->loops, k, local);
    return float(local);
}
int TweenBase::Loops() const {
    Node* n = Resolve(_id);
    return n ? n->loops : 0;
}
int TweenBase::CompletedLoops() const {
    Node* n = Resolve(_id);
    // Without a duration there is nothing to divide, so all loops count as done once the tween is
    // complete.
    if (!n || n->duration <= 0) return n && n->complete ? std::max(1, n->loops) : 0;
    return int(std::floor(n->position / n->duration));
}
const void* TweenBase::Target() const {
    Node* n = Resolve(_id);
    return n ? n->target : nullptr;
}

void TweenBase::Play() {
    // A completed tween is not started again by this; it has to be moved back first, as Restart
    // does.
    if (Node* n = ResolveRoot(_id); n && !n->complete) {
        n->playing = true;
        // Update may have asked for a distant frame or none at all while this tween was paused.
        FrameLoop::Instance().RequestFrame();
    }
}
void TweenBase::Pause() {
    if (Node* n = ResolveRoot(_id)) n->playing = false;
}
void TweenBase::Complete(bool withCallbacks) {
    if (Node* n = ResolveRoot(_id)) CompleteRoot(*n, withCallbacks);
}
void TweenBase::Kill(bool complete) {
    Node* n = ResolveRoot(_id);
    if (!n) return;
    if (complete) {
        CompleteRoot(*n, true);
        // Completing may already have killed the tween, and its slot may even have gone to a new
        // one. Without the generation check that new tween would be killed.
        if (!n->active || n->generation != _id.generation) return;
    }
    KillNode(*n, true);
}
void TweenBase::Goto(float position, bool andPlay) {
    Node* n = ResolveRoot(_id);
    if (!n) return;
    if (n->busy > 0) {
        Debug::LogWarning("A tween cannot be moved from inside its own callbacks.");
        return;
    }
    // Jumping to a position skips what is left of the delay.
    n->delayComplete = true;
    n->elapsedDelay = n->delay;
    Evaluate(*n, [&] {
        // Callbacks inside a sequence stay silent during the jump; the tween's own events still
        // fire.
        Ctx c{n, false};
        MoveTo(*n, std::max(0.0f, position), c);
    });
    if (!n->active) return;
    n->playing = andPlay && !n->complete;
    if (n->complete && n->autoKill) KillNode(*n, true);
    Flush();
    FrameLoop::Instance().RequestFrame();   // moved: what it sets is to be seen
}
void TweenBase::Rewind(bool includeDelay) {
    Node* n = ResolveRoot(_id);
    if (!n) return;
    if (n->busy > 0) {
        Debug::LogWarning("A tween cannot be moved from inside its own callbacks.");
        return;
    }
    n->playing = false;
    if (includeDelay) {
        n->elapsedDelay = 0;
        // Without `includeDelay` a delay that has passed stays passed.
        n->delayComplete = n->delay <= 0;
    }
    if (!n->started) return;
    Evaluate(*n, [&] {
        Ctx c{n, false};
        MoveTo(*n, 0, c);
    });
    // MoveTo saw the same position and returned early, so the flags are reset by hand.
    if (n->active && n->duration <= 0) {
        // Nothing to move back through: the next play shows it again from the start.
        n->applied = false;
        n->freshNext = true;
        n->complete = false;
    }
    Flush();
}
void TweenBase::Restart(bool includeDelay) {
    Rewind(includeDelay);
    // The handle is resolved again because a callback or a throwing setter may have killed the
    // tween during the rewind.
    if (Node* n = ResolveRoot(_id)) {
        n->playing = true;
        FrameLoop::Instance().RequestFrame();
    }
}

TweenCallbackId TweenBase::AddCallback(TweenEvent event, TweenCallback callback) {
    Node* n = Resolve(_id);
    if (!n || !callback) return 0;
    CallbackEntry entry{M().nextCallbackId++, false, std::move(callback)};
    if (M().nextCallbackId == 0) M().nextCallbackId = 1;
    TweenCallbackId id = entry.id;
    int ev = static_cast<int>(event);
    // Appending now could move the very function that is running, so the entry waits until Fire is
    // done.
    if (n->firing > 0) {
        n->pendingAdds.emplace_back(ev, std::move(entry));
    } else {
        auto& list = n->callbacks[ev];
        // Nothing is firing on this node here, so entries marked as removed can really go.
        list.erase(std::remove_if(list.begin(), list.end(), [](const CallbackEntry& e) { return e.removed; }),
                   list.end());
        list.push_back(std::move(entry));
    }
    return id;
}

bool TweenBase::RemoveCallback(TweenCallbackId id) {
    Node* n = Resolve(_id);
    if (!n || id == 0) return false;
    for (auto& list : n->callbacks) {
        for (auto& e : list) {
            if (e.id == id && !e.removed) {
                // A callback may remove itself, and erasing it here would destroy the function
                // while it runs.
                e.removed = true;   // kept until no list is being fired
                return true;
            }
        }
    }
    for (auto it = n->pendingAdds.begin(); it != n->pendingAdds.end(); ++it) {
        if (it->second.id == id) {
            n->pendingAdds.erase(it);
            return true;
        }
    }
    return false;
}

void TweenBase::DoSetEase(Ease ease, float overshoot) {
    if (Node* n = Resolve(_id)) {
        n->ease = ease;
        n->overshoot = overshoot;
        // Eased prefers a custom curve, so an old one has to go for the named ease to count.
        n->curve = nullptr;
    }
}
void TweenBase::DoSetEase(EaseFunction curve) {
    if (Node* n = Resolve(_id)) n->curve = std::move(curve);
}
void TweenBase::DoSetDelay(float seconds) {
    // A nested tween is refused: its delay went into its start time when it was inserted.
    if (Node* n = ResolveRoot(_id); n && !n->started) {
        n->delay = seconds;
        n->delayComplete = seconds <= 0;
    }
}
void TweenBase::DoSetLoops(int loops, LoopType type) {
    Node* n = Resolve(_id);
    if (!n || n->started) return;
    // 0 becomes one loop and anything below -1 becomes -1, which is endless. Inside a sequence
    // endless turns into one loop, and the parents' durations are worked out again.
    if (loops == 0) loops = 1;
    if (loops < -1) loops = -1;
    if (n->parent && loops < 0) loops = 1;
    n->loops = loops;
    n->loopType = type;
    if (n->parent) RecomputeUp(static_cast<SequenceNode*>(n->parent));
}
void TweenBase::DoSetAutoKill(bool autoKill) {
    if (Node* n = Resolve(_id)) n->autoKill = autoKill;
}
void TweenBase::DoSetUnscaled(bool unscaled) {
    if (Node* n = Resolve(_id)) n->unscaled = unscaled;
}
void TweenBase::DoSetTarget(const void* target) {
    // Compared as an address and never read through, so the object may be gone.
    if (Node* n = Resolve(_id)) n->target = target;
}
void TweenBase::DoSetLink(std::weak_ptr<void> owner) {
    if (Node* n = Resolve(_id)) {
        n->link = std::move(owner);
        // An empty weak pointer also reads as expired, so this flag tells "no link set" from
        // "owner gone". Update kills a root whose link has expired, even a paused one.
        n->hasLink = true;
    }
}
void TweenBase::DoSetLinkObject(GameObject* owner) {
    if (owner) DoSetLink(WeakOf(owner));
}
void TweenBase::DoSetGuard(std::weak_ptr<void> owner) {
    if (Node* n = Resolve(_id)) {
        n->guard = std::move(owner);
        n->hasGuard = true;
    }
}

namespace {
template <class T>
bool TryFrom(Node* n, const double* c, int count, bool relative) {
    // The kind check makes the cast valid. The result says only that the type was found, which
    // ends the search, even if From itself refuses.
    if (n->kind != KindOf<Tweener<T>>()) return false;
    static_cast<Tweener<T>*>(n)->From(c, count, relative);
    return true;
}
bool ApplyFrom(Node* n, const double* c, int count, bool relative) {
    return TryFrom<float>(n, c, count, relative) || TryFrom<double>(n, c, count, relative) ||
           TryFrom<int>(n, c, count, relative) || TryFrom<long long>(n, c, count, relative) ||
           TryFrom<Vector2>(n, c, count, relative) || TryFrom<Vector3>(n, c, count, relative) ||
           TryFrom<Vector4>(n, c, count, relative) || TryFrom<Color>(n, c, count, relative) ||
           TryFrom<Quaternion>(n, c, count, relative);
}
template <class T>
bool TrySet(Node* n, bool relative) {
    if (n->kind != KindOf<Tweener<T>>()) return false;
    n->relative = relative;
    return true;
}
}  // namespace

Tween& Tween::From(bool relative) {
    if (Node* n = Resolve(_id)) ApplyFrom(n, nullptr, 0, relative);
    return *this;
}
Tween& Tween::FromComponents(const double* c, int count, bool relative) {
    if (Node* n = Resolve(_id)) ApplyFrom(n, c, count, relative);
    return *this;
}
Tween& Tween::SetRelative(bool relative) {
    // Refused after the start, because the end value has been worked out from this flag by then.
    // After From it has no effect either, as both ends are already fixed.
    if (Node* n = Resolve(_id); n && !n->started) n->relative = relative;
    return *this;
}
Tween& Tween::SetSnapping(bool snapping) {
    if (Node* n = Resolve(_id)) n->snapping = snapping;
    return *this;
}

Sequence& Sequence::Append(const TweenBase& child) {
    // After Append of 1 s and Join of 2 s, both starting at 0, the duration is 2, so the next
    // Append starts at 2.
    if (SequenceNode* s = ResolveBuildable(_id)) InsertChild(_id, child.Id(), s->duration, false);
    return *this;
}
Sequence& Sequence::Join(const TweenBase& child) {
    InsertChild(_id, child.Id(), 0, true);
    return *this;
}
Sequence& Sequence::Insert(float atPosition, const TweenBase& child) {
    InsertChild(_id, child.Id(), atPosition, false);
    return *this;
}
Sequence& Sequence::AppendCallback(TweenCallback callback) {
    if (SequenceNode* s = ResolveBuildable(_id)) InsertCallbackAt(_id, s->duration, std::move(callback));
    return *this;
}
Sequence& Sequence::JoinCallback(TweenCallback callback) {
    if (SequenceNode* s = ResolveBuildable(_id)) InsertCallbackAt(_id, s->lastInsert, std::move(callback));
    return *this;
}
Sequence& Sequence::InsertCallback(float atPosition, TweenCallback callback) {
    InsertCallbackAt(_id, atPosition, std::move(callback));
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    if (SequenceNode* s = ResolveBuildable(_id)) {
        // A Join after an interval starts together with the interval and not after it.
        s->lastInsert = s->duration;
        // The interval is no item, just extra length. A negative one can take back earlier empty
        // time, but RecomputeUp raises the duration to the end of the last item again.
        s->duration = std::max(0.0f, s->duration + seconds);
        RecomputeUp(s);
    }
    return *this;
}

// ---- Making tweens -------------------------------------------------------------------------------

namespace Tweens {

Tween To(Getter<float> g, Setter<float> s, float end, float d) { return MakeTo<float>(std::move(g), std::move(s), end, d); }
Tween To(Getter<double> g, Setter<double> s, double end, float d) { return MakeTo<double>(std::move(g), std::move(s), end, d); }
Tween To(Getter<int> g, Setter<int> s, int end, float d) { return MakeTo<int>(std::move(g), std::move(s), end, d); }
Tween To(Getter<long long> g, Setter<long long> s, long long end, float d) {
    return MakeTo<long long>(std::move(g), std::move(s), end, d);
}
Tween To(Getter<Vector2> g, Setter<Vector2> s, Vector2 end, float d) { return MakeTo<Vector2>(std::move(g), std::move(s), end, d); }
Tween To(Getter<Vector3> g, Setter<Vector3> s, Vector3 end, float d) { return MakeTo<Vector3>(std::move(g), std::move(s), end, d); }
Tween To(Getter<Vector4> g, Setter<Vector4> s, Vector4 end, float d) { return MakeTo<Vector4>(std::move(g), std::move(s), end, d); }
Tween To(Getter<Color> g, Setter<Color> s, Color end, float d) { return MakeTo<Color>(std::move(g), std::move(s), end, d); }
Tween To(Getter<Quaternion> g, Setter<Quaternion> s, Quaternion end, float d) {
    return MakeTo<Quaternion>(std::move(g), std::move(s), end, d);
}

Tween Float(float from, float to, float duration, Setter<float> onValue) {
    Tween t = MakeTo<float>([from] { return from; }, std::move(onValue), to, duration);
    return t;
}

Tween Punch(Getter<Vector3> getter, Setter<Vector3> setter, Vector3 punch, float duration, int vibrato, float elasticity) {
    auto* n = Spawn<KeyframeTweener>();
    n->getter = getter ? std::move(getter) : [] { return Vector3{}; };
    n->setter = std::move(setter);
    n->duration = std::max(0.0f, duration);
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    float strength = punch.Magnitude();
    // At least two points: the punch itself and the way back to zero.
    int count = std::max(2, int(float(vibrato) * duration));
    float decay = strength / count;
    n->durations = Stretches(count, n->duration, true);
    n->offsets.resize(count);
    for (int i = 0; i < count; ++i) {
        if (i == count - 1) {
            n->offsets[i] = Vector3::Zero();
        } else {
            if (i == 0) n->offsets[i] = punch;
            else if (i % 2 != 0) n->offsets[i] = -ClampMagnitude(punch, strength * elasticity);
            else n->offsets[i] = ClampMagnitude(punch, strength);
            strength -= decay;
        }
    }
    return Tween(Id{n->index, n->generation});
}

Tween Shake(Getter<Vector3> getter, Setter<Vector3> setter, float duration, Vector3 strength, int vibrato,
            float randomness, bool fadeOut, ShakeRandomness mode, bool withZ) {
    auto* n = Spawn<KeyframeTweener>();
    n->getter = getter ? std::move(getter) : [] { return Vector3{}; };
    n->setter = std::move(setter);
    n->duration = std::max(0.0f, duration);
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    float magnitude = std::max({std::fabs(strength.x), std::fabs(strength.y), std::fabs(strength.z)});
    int count = std::max(2, int(float(vibrato) * duration));
    float decay = magnitude / count;
    n->durations = Stretches(count, n->duration, fadeOut);
    n->offsets.resize(count);
    // The first direction is random. Each later one turns by half a circle plus a random part, so
    // the shake keeps swinging across its center.
    float angle = RandomRange(0, 360);
    for (int i = 0; i < count; ++i) {
        if (i == count - 1) {
            // The last point is a zero offset, so the shake ends exactly where it began.
            n->offsets[i] = Vector3::Zero();
            break;
        }
        float tilt = 0;
        if (mode == ShakeRandomness::Harmonic) {
            if (i > 0) angle = angle - 180 + RandomRange(0, randomness);
            tilt = RandomRange(0, randomness);
        } else {
            if (i > 0) angle = angle - 180 + RandomRange(-randomness, randomness);
            tilt = RandomRange(-randomness, randomness);
        }
        Vector3 to = FromAngle(angle, magnitude);
        if (withZ) to = Quaternion::AngleAxis(tilt, Vector3::Up()) * to;
        // Each axis within its own strength, then back to the full (fading) magnitude.
        to = {std::clamp(to.x, -std::fabs(strength.x), std::fabs(strength.x)),
              std::clamp(to.y, -std::fabs(strength.y), std::fabs(strength.y)),
              std::clamp(to.z, -std::fabs(strength.z), std::fabs(strength.z))};
        float m = to.Magnitude();
        if (m > 0) to = to * (magnitude / m);
        // The scaling can push an axis past its limit again. With strength (1, 0.1, 0) and
        // direction (0.6, 0.8), the first clamp gives (0.6, 0.1), scaling about (0.99, 0.16), and
        // this clamp brings y back to 0.1.
        to = {std::clamp(to.x, -std::fabs(strength.x), std::fabs(strength.x)),
              std::clamp(to.y, -std::fabs(strength.y), std::fabs(strength.y)),
              std::clamp(to.z, -std::fabs(strength.z), std::fabs(strength.z))};
        n->offsets[i] = to;
        if (fadeOut) magnitude = std::max(0.0f, magnitude - decay);
    }
    return Tween(Id{n->index, n->generation});
}

Tween Path(Getter<Vector3> getter, Setter<Vector3> setter, std::vector<Vector3> points, float duration, int resolution) {
    auto* n = Spawn<PathTweener>();
    n->getter = getter ? std::move(getter) : [] { return Vector3{}; };
    n->setter = std::move(setter);
    n->duration = std::max(0.0f, duration);
    if (points.size() % 3 != 0) {
        Debug::LogWarning("A Bézier path needs three points a segment; the extra points are ignored.");
        points.resize(points.size() - points.size() % 3);
    }
    n->points = std::move(points);
    // Startup and At divide by the resolution, so it must not be 0.
    n->resolution = std::max(1, resolution);
    return Tween(Id{n->index, n->generation});
}

Engine::Sequence Sequence() {
    auto* n = Spawn<SequenceNode>();
    return Engine::Sequence(Id{n->index, n->generation});
}

Engine::Sequence DelayedCall(float delay, TweenCallback callback, bool unscaledTime) {
    Engine::Sequence s = Sequence();
    // The wait is the sequence's own length, so the call is its Complete event. With a delay of 0
    // it comes at the first update that moves it.
    s.AppendInterval(std::max(0.0f, delay)).SetUpdate(unscaledTime);
    s.OnComplete(std::move(callback));
    return s;
}

namespace {
template <class F>
int ForTarget(const void* target, F&& op) {
    Manager& m = M();
    int count = 0;
    ++m.updating;   // keep the list still while callbacks run
    // Taken before the walk, so tweens made by callbacks during it are not touched.
    std::size_t n = m.roots.size();
    for (std::size_t i = 0; i < n; ++i) {
        Node* node = m.roots[i];
        if (!node->active || node->parent || (target && node->target != target)) continue;
        // Counts the tweens that match, including those on which the operation has no effect, such
        // as completing an endless one.
        ++count;
        op(*node);
    }
    --m.updating;
    Flush();
    return count;
}
}  // namespace

int Kill(const void* target, bool complete) {
    // ForTarget takes null to mean all tweens, so it must not get through from here.
    if (!target) return 0;
    return ForTarget(target, [&](Node& n) {
        Tween(Id{n.index, n.generation}).Kill(complete);
    });
}
int Complete(const void* target, bool withCallbacks) {
    if (!target) return 0;
    return ForTarget(target, [&](Node& n) { CompleteRoot(n, withCallbacks); });
}
int Pause(const void* target) {
    if (!target) return 0;
    return ForTarget(target, [](Node& n) { n.playing = false; });
}
int Play(const void* target) {
    if (!target) return 0;
    return ForTarget(target, [](Node& n) {
        if (!n.complete) n.playing = true;
    });
}
bool IsTweening(const void* target, bool alsoCheckIfPlaying) {
    if (!target) return false;
    for (Node* n : M().roots) {
        if (!n->active || n->parent || n->target != target) continue;
        if (!alsoCheckIfPlaying || (n->playing && !n->complete)) return true;
    }
    return false;
}
int KillAll(bool complete) {
    return ForTarget(nullptr, [&](Node& n) { Tween(Id{n.index, n.generation}).Kill(complete); });
}

}  // namespace Tweens

// ---- Driving -------------------------------------------------------------------------------------

namespace {

// How long, in real seconds, a playing root tween changes nothing and calls nothing: the rest of its
// delay, or a looping sequence's wait between its calls and tweens (a timer made of a sequence); 0
// while it moves anything, and for the kinds this does not follow (eased or back-and-forth
// sequences, an update callback).
double QuietFor(const Node& n) {
    double quiet = 0;
    if (!n.delayComplete) {
        quiet = double(n.delay) - double(n.elapsedDelay);
    } else {
        // Anything but a sequence writes its value at each move, so it is never quiet.
        if (!n.isSequence || !n.callbacks[static_cast<int>(TweenEvent::Update)].empty()) return 0;
        const auto& seq = static_cast<const SequenceNode&>(n);
        if (seq.duration <= 0 || seq.ease != Ease::Linear || seq.curve || (seq.loops != 1 && seq.loopType != LoopType::Restart))
            return 0;
        const double t = seq.local;
        double next = seq.duration;   // the loop's end: its restart or the completion
        for (const Item& it : seq.items) {
            // A child under way needs each frame. For a 5 s loop at 0.5 s with just a callback at
            // 2 s, no child matches and the quiet time is 1.5 s.
            if (it.child && it.start <= t && t < seq.ChildEnd(it)) return 0;
            if (it.start > t) next = std::min(next, it.start);
        }
        quiet = next - t;
    }
    if (!(quiet > 0)) return 0;
    if (n.unscaled) return quiet;
    const float scale = Time::TimeScale();
    // Converts tween time into real time: 3 s at double speed pass in 1.5 s. With time standing
    // still no end of the wait can be named.
    return scale > 0 ? quiet / scale : Infinite;
}

}  // namespace

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    Manager& m = M();
    ++m.updating;
    std::size_t count = m.roots.size();   // tweens made during this update wait for the next
    for (std::size_t i = 0; i < count; ++i) {
        Node* n = m.roots[i];
        if (!n->active || n->parent) continue;
        // Checked before `playing`, so a paused tween also goes when its owner does.
        if ((n->hasLink && n->link.expired()) || n->GuardGone()) {
            KillNode(*n, true);
            continue;
        }
        if (!n->playing || n->complete) continue;
        float step = n->unscaled ? unscaledDeltaTime : deltaTime;
        // Written as a negation so that NaN also becomes 0, like a negative step. A step of 0
        // still goes on to the move, which starts the tween and shows its first value.
        if (!(step > 0)) step = 0;
        // Made earlier in this frame: it moves from the next one, as one made during this update does.
        // This frame's delta is the time before the tween existed (after a wait, the whole wait).
        if (m.loopPass && n->bornInFrame == Time::FrameCount()) step = 0;
        if (!n->delayComplete) {
            n->elapsedDelay += step;
            if (n->elapsedDelay < n->delay) continue;
            // Time left over after the delay goes into the tween: with a delay of 0.5, 0.48
            // elapsed and a step of 0.05, it moves on by 0.03.
            step = n->elapsedDelay - n->delay;
            n->elapsedDelay = n->delay;
            n->delayComplete = true;
        }
        Evaluate(*n, [&] {
            Ctx c{n, true};
            MoveTo(*n, n->position + step, c);
        });
        // The node can still be read even if it was just killed, because `updating` is above zero
        // until the loop is done.
        AfterMove(*n);
    }
    --m.updating;
    Flush();
    // Full rate while anything moves; a tween that only waits asks for the frame at the end of its wait.
    double quiet = Infinite;
    for (Node* n : m.roots) {
        if (!n->active || n->parent || !n->playing || n->complete) continue;
        quiet = std::min(quiet, QuietFor(*n));
        if (quiet <= 0) break;
    }
    // With an infinite wait no frame is asked for; calls such as Spawn and the handle's Play
    // request one when there is something to do again.
    if (quiet <= 0) FrameLoop::Instance().RequestFrame();
    else if (quiet < Infinite) FrameLoop::Instance().RequestFrameIn(quiet);
}

void TweenManager::AttachToFrameLoop() {
    M().manualDrive = false;
    EnsureHook();
}

void TweenManager::DetachFromFrameLoop() {
    Manager& m = M();
    // Without this flag the next Spawn would hook into the frame loop again.
    m.manualDrive = true;
    if (m.hookToken.expired()) return;
    FrameLoop::Instance().RemoveHook(m.hookId);
    m.hookToken.reset();
    m.hookId = -1;
}

void TweenManager::SetCapacity(int tweeners, int sequences) {
    Manager& m = M();
    int total = std::max(0, tweeners) + std::max(0, sequences);
    // Room already granted is never taken back.
    m.capacity = std::max(m.capacity, total);
    m.owned.reserve(total);
    m.roots.reserve(total);
    m.dead.reserve(total);
    // Sequences are of one kind: make them now.
    int kind = KindOf<SequenceNode>();
    if (int(m.free.size()) <= kind) m.free.resize(kind + 1);
    int have = 0;
    // Counts sequences in use as well as pooled ones, so calling this again makes only the ones
    // that are short.
    for (auto& n : m.owned) have += n->kind == kind ? 1 : 0;
    for (; have < sequences; ++have) {
        auto node = std::make_unique<SequenceNode>();
        node->index = std::uint32_t(m.owned.size());
        node->kind = kind;
        // These go straight to the free list with generation 0 and inactive, so no handle can
        // reach them before Spawn hands them out.
        m.free[kind].push_back(node.get());
        m.owned.push_back(std::move(node));
    }
}

int TweenManager::ActiveCount() {
    int count = 0;
    for (Node* n : M().roots) count += (n->active && !n->parent) ? 1 : 0;
    return count;
}

int TweenManager::PlayingCount() {
    int count = 0;
    for (Node* n : M().roots) count += (n->active && !n->parent && n->playing && !n->complete) ? 1 : 0;
    return count;
}

// Seeding before the shakes are made gives the same shakes for the same order of calls.
void TweenManager::Seed(std::uint32_t seed) { M().rng.seed(seed); }

// Drops all tweens without firing their Kill events and destroys the nodes themselves. It must not
// be called from a tween's callback, since the running update would still point to them.
void TweenManager::Reset() {
    Manager& m = M();
    for (Node* n : m.roots) {
        if (n->active && !n->parent) {
            MarkDead(*n);
            m.dead.push_back(n);
        }
    }
    // Forced to zero so that Flush does its work whatever the count was.
    m.updating = 0;
    Flush();
    m.roots.clear();
    m.dead.clear();
    m.free.clear();
    m.owned.clear();   // generations keep counting, so old handles stay dead
    m.scratch.clear();
    m.rng.seed(12345);
    m.capacity = 250;
    m.warnedCapacity = false;
    // After a detach, the next Spawn hooks into the frame loop again.
    m.manualDrive = false;
}

}  // namespace Engine
