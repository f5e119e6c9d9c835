/*
 * These tests drive the tween engine by hand: a test builds tweens over local values, advances
 * time in chosen amounts, then compares the values, the handle's state and the order of notes in
 * the fixture's log. Most time passes through the fixture's Step and Run. A few tests call
 * TweenManager::Update directly to pass different scaled and unscaled times, and one goes through
 * the frame loop with a manual clock. Tweens hold references to the test's locals, so time must be
 * advanced while those locals are still in scope.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/tests/TweenTestSupport.h"

using namespace Engine;
using TweenTest::TweenFixture;

namespace {

struct Box {
    float x = 0;
};

// Both lambdas hold the box by reference, so it must outlive the tween. The box's address is also
// the target, which lets a test find or kill its tweens with &b.
Tween MoveX(Box& b, float end, float duration) {
    return Tweens::To([&b] { return b.x; }, [&b](float v) { b.x = v; }, end, duration).SetTarget(&b);
}

using Tweening = TweenFixture;

// Half way, the out-quad curve gives 1 - (1 - 0.5)² = 0.75, so 7.5 of 10, while the linear tween
// is at 5. Both meet at the end value.
TEST_F(Tweening, DefaultEaseIsOutQuadAndLinearFollowsTime) {
    Box a, b;
    MoveX(a, 10, 1);
    MoveX(b, 10, 1).SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_FLOAT_EQ(a.x, 7.5f);
    EXPECT_FLOAT_EQ(b.x, 5.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(a.x, 10.0f);
    EXPECT_FLOAT_EQ(b.x, 10.0f);
}

TEST_F(Tweening, PlaysOnTheNextUpdateUnlessPaused) {
    Box b;
    Tween t = MoveX(b, 10, 1).SetEase(Ease::Linear);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_FLOAT_EQ(b.x, 0);   // nothing before the first update
    Box p;
    Tween paused = MoveX(p, 10, 1);
    paused.Pause();
    Step(0.5f);
    EXPECT_FLOAT_EQ(b.x, 5);
    EXPECT_FLOAT_EQ(p.x, 0);
    // The half second spent paused is not caught up. The default ease is in use here, so the test
    // only asks that the value has moved.
    paused.Play();
    Step(0.5f);
    EXPECT_GT(p.x, 0);
}

// The start value is not taken at creation. The two quarter steps use up the delay, the tween then
// starts from 6, and half of the remaining 4 brings it to 8.
TEST_F(Tweening, StartValueIsReadWhenTheTweenStartsAfterItsDelay) {
    Box b;
    MoveX(b, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    Step(0.25f);
    b.x = 6;   // changed during the delay: the tween starts from here
    Step(0.25f);
    EXPECT_FLOAT_EQ(b.x, 6);
    Step(0.5f);
    EXPECT_FLOAT_EQ(b.x, 8);
}

TEST_F(Tweening, TweenMadeInsideAnUpdateWaitsForTheNext) {
    Box a, b;
    // The second tween is created while the manager is updating. It must not use up the step that
    // created it: had it done so, b would already be at 2.5 after the first step.
    MoveX(a, 1, 0.25f).OnComplete([&] { MoveX(b, 10, 1).SetEase(Ease::Linear); });
    Step(0.25f);
    EXPECT_FLOAT_EQ(b.x, 0);
    Step(0.5f);
    EXPECT_FLOAT_EQ(b.x, 5);
}

// One row of the loop table, for a linear move from 0 to 10 with one second per loop. The time is
// the total played, and -1 loops means endless.
struct LoopCase {
    LoopType type;
    int loops;
    float time;
    float expected;
    bool complete;
};
// GoogleTest finds this by argument lookup and uses it to print a row. It must stay in the
// namespace of LoopCase, or failures show raw bytes instead.
void PrintTo(const LoopCase& c, std::ostream* os) {
    *os << (c.type == LoopType::Yoyo ? "yoyo " : "restart ") << c.loops << " loops at " << c.time;
}

class LoopTable : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopTable, PositionAfter) {
    const LoopCase& c = GetParam();
    Box b;
    // Auto-kill is off so that the handle can still answer IsComplete after the last loop, as in
    // the row that runs to 4 seconds for 3 loops.
    Tween t = MoveX(b, 10, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type).SetAutoKill(false);
    Run(c.time);
    EXPECT_FLOAT_EQ(b.x, c.expected);
    EXPECT_EQ(t.IsComplete(), c.complete);
}

// Odd-numbered yoyo passes run forward and even ones back. At 1.25 the second pass has come back a
// quarter, giving 7.5, and at 2.25 the third is going forward again, giving 2.5. Two yoyo loops
// therefore finish at 0, three at 10. The endless row at 101.25 has 101 whole passes behind it, so
// it is on a backward one.
INSTANTIATE_TEST_SUITE_P(RestartAndYoyo, LoopTable, ::testing::Values(
    LoopCase{LoopType::Restart, 3, 0.5f, 5, false},
    LoopCase{LoopType::Restart, 3, 1.25f, 2.5f, false},
    LoopCase{LoopType::Restart, 3, 2.75f, 7.5f, false},
    LoopCase{LoopType::Restart, 3, 3.0f, 10, true},
    LoopCase{LoopType::Restart, 3, 4.0f, 10, true},
    LoopCase{LoopType::Yoyo, 3, 1.25f, 7.5f, false},
    LoopCase{LoopType::Yoyo, 3, 2.25f, 2.5f, false},
    LoopCase{LoopType::Yoyo, 3, 3.0f, 10, true},
    LoopCase{LoopType::Yoyo, 2, 2.0f, 0, true},
    LoopCase{LoopType::Yoyo, -1, 101.25f, 7.5f, false},
    LoopCase{LoopType::Restart, -1, 100.5f, 5, false}));

TEST_F(Tweening, DurationCountsLoopsAndEndlessIsInfinite) {
    Box b;
    // Four loops of 0.5 make 2 seconds. The delay is reported separately and is not part of either
    // duration.
    Tween t = MoveX(b, 1, 0.5f).SetLoops(4).SetDelay(0.25f);
    EXPECT_FLOAT_EQ(t.Duration(), 2.0f);
    EXPECT_FLOAT_EQ(t.Duration(false), 0.5f);
    EXPECT_FLOAT_EQ(t.Delay(), 0.25f);
    Tween e = MoveX(b, 1, 0.5f).SetLoops(-1);
    EXPECT_TRUE(std::isinf(e.Duration()));
    e.Complete();   // endless tweens cannot be completed
    EXPECT_TRUE(e.IsActive());
    EXPECT_FALSE(e.IsComplete());
}

TEST_F(Tweening, CompleteFiresCompleteThenKillAndEndsAtTheEndValue) {
    Box b;
    // The callbacks are registered in a different order from the one expected in the log, so the
    // log shows the order of the events and not that of registration.
    Tween t = MoveX(b, 10, 1).OnComplete(Note("complete")).OnKill(Note("kill")).OnStart(Note("start"));
    // No update has run yet, so Complete has to start the tween first. That is why "start" is
    // logged before the other two.
    t.Complete();
    EXPECT_FLOAT_EQ(b.x, 10);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(log, (std::vector<std::string>{"start", "complete", "kill"}));
}

TEST_F(Tweening, NaturalEndAlsoNotifiesBothAndKillNotifiesOnce) {
    Box b;
    MoveX(b, 1, 0.5f).OnComplete(Note("complete")).OnKill(Note("kill"));
    // Five seconds long, so it is still running when the first tween ends. Killing it must not
    // report completion, and the second Kill finds nothing left to notify.
    Tween k = MoveX(b, 1, 5).OnComplete(Note("k complete")).OnKill(Note("k kill"));
    Run(0.5f);
    k.Kill();
    k.Kill();
    EXPECT_EQ(log, (std::vector<std::string>{"complete", "kill", "k kill"}));
}

TEST_F(Tweening, KillByTargetLeavesOtherTargets) {
    Box a, b;
    MoveX(a, 10, 1);
    MoveX(a, 10, 2);
    Tween other = MoveX(b, 10, 1);
    EXPECT_TRUE(Tweens::IsTweening(&a));
    // Kill by target returns how many tweens it ended: two here, and zero when repeated at the
    // end. It happens before any update, so a never leaves 0.
    EXPECT_EQ(Tweens::Kill(&a), 2);
    EXPECT_FALSE(Tweens::IsTweening(&a));
    EXPECT_TRUE(other.IsActive());
    Step(1);
    EXPECT_FLOAT_EQ(a.x, 0);
    EXPECT_FLOAT_EQ(b.x, 10);
    EXPECT_EQ(Tweens::Kill(&a), 0);
}

// A link is a weak reference that is examined during updates, for paused tweens too. Without that,
// a paused tween would outlive its owner until somebody resumed it.
TEST_F(Tweening, DestroyedLinkKillsOnTheNextUpdateEvenWhenPaused) {
    Box b;
    auto owner = std::make_shared<int>(1);
    Tween t = MoveX(b, 10, 1).SetLink(std::weak_ptr<int>(owner)).OnKill(Note("kill"));
    Tween paused = MoveX(b, 10, 1).SetLink(std::weak_ptr<int>(owner)).OnKill(Note("paused kill"));
    paused.Pause();
    Step(0.25f);
    // Remembered to show that the step which notices the dead owner ends the tween before writing:
    // the value must not move past this point.
    float reached = b.x;
    owner.reset();
    Step(0.25f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(paused.IsActive());
    EXPECT_FLOAT_EQ(b.x, reached);
    EXPECT_EQ(log, (std::vector<std::string>{"kill", "paused kill"}));
}

TEST_F(Tweening, LinkToASceneObjectKillsWhenTheObjectIsDestroyed) {
    // Scene objects are global state, so the scenes are reset before the test and again at its end
    // to keep tests independent.
    SceneManager::Reset();
    GameObject* go = GameObject::Create("Panel");
    Sequence s = Tweens::Sequence();
    s.Append(DOLocalMoveY(*go, 10, 1)).SetLink(go).OnKill(Note("kill"));
    Step(0.5f);
    EXPECT_GT(go->LocalPosition().y, 0);
    // The pointer dangles from here on and is not used again. The link on the sequence covers the
    // move appended to it.
    DestroyImmediate(go);
    Step(0.25f);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(log, (std::vector<std::string>{"kill"}));
    SceneManager::Reset();
}

TEST_F(Tweening, ThrowingCallbackIsLoggedAndTheTweenGoesOn) {
    // Has to exist before the steps run, since it is what lets the test see the logged exception.
    Debug::Capture capture;
    Box b, other;
    MoveX(b, 10, 1).SetEase(Ease::Linear)
                  .OnUpdate([] { throw std::runtime_error("broken listener"); })
                  .OnUpdate(Note("second listener"));
    MoveX(other, 10, 1).SetEase(Ease::Linear);
    Step(0.5f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(b.x, 10);
    EXPECT_FLOAT_EQ(other.x, 10);
    // The throwing listener runs first in both steps, yet the second listener is reached each
    // time, giving two notes.
    EXPECT_EQ(log.size(), 2u);
    EXPECT_TRUE(capture.Contains(LogType::Exception, "broken listener"));
}

TEST_F(Tweening, ThrowingSetterKillsOnlyItsTween) {
    Debug::Capture capture;
    Box other;
    // A throwing setter ends its tween, unlike a throwing callback, which is only logged. The
    // tween created after it must still advance in the same step.
    Tween bad = Tweens::To([] { return 0.0f; }, [](float) { throw std::runtime_error("gone"); }, 1.0f, 1.0f);
    MoveX(other, 10, 1);
    Step(0.5f);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_GT(other.x, 0);
    EXPECT_TRUE(capture.Contains(LogType::Exception, "gone"));
}

// From swaps the direction: the value given becomes the start and is written at once, without
// waiting for an update. With an explicit start, as for b, the end stays the one given to MoveX.
TEST_F(Tweening, FromTweensApplyTheirStartAtOnce) {
    Box a, b, c;
    a.x = 5;
    MoveX(a, 0, 1).SetEase(Ease::Linear).From();   // 0 now, back to 5
    EXPECT_FLOAT_EQ(a.x, 0);
    b.x = 0.5f;
    MoveX(b, 1, 1).SetEase(Ease::Linear).From(0);  // 0 now, then to 1
    EXPECT_FLOAT_EQ(b.x, 0);
    c.x = 10;
    MoveX(c, -25, 1).SetEase(Ease::Linear).From(true);   // relative: 10 - 25 now, back to 10
    EXPECT_FLOAT_EQ(c.x, -15);
    // Half way, c has covered half of the 25 between -15 and 10, which is -2.5.
    Step(0.5f);
    EXPECT_FLOAT_EQ(a.x, 2.5f);
    EXPECT_FLOAT_EQ(b.x, 0.5f);
    EXPECT_FLOAT_EQ(c.x, -2.5f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(a.x, 5);
    EXPECT_FLOAT_EQ(b.x, 1);
    EXPECT_FLOAT_EQ(c.x, 10);
}

TEST_F(Tweening, RelativeEndCountsFromTheStart) {
    Box b;
    b.x = 3;
    // The end is an offset here: 3 + 2 = 5. Without SetRelative the value would go down to 2.
    MoveX(b, 2, 1).SetRelative();
    Step(1);
    EXPECT_FLOAT_EQ(b.x, 5);
}

TEST_F(Tweening, IntegersMoveInWholeStepsAndSnappingRounds) {
    int n = 0;
    std::vector<int> seen;
    Tweens::To([&] { return n; }, [&](int v) { n = v; seen.push_back(v); }, 3, 1).SetEase(Ease::Linear);
    float f = 0;
    Tweens::To([&] { return f; }, [&](float v) { f = v; }, 10.0f, 1).SetEase(Ease::Linear).SetSnapping();
    Step(0.25f);   // 0.75 -> 1 ; 2.5 -> 2 (halves to even)
    EXPECT_EQ(n, 1);
    EXPECT_FLOAT_EQ(f, 2);
    Run(0.75f);
    EXPECT_EQ(n, 3);
    // Run covers 0.75 in three quarter steps: 1.5 rounds to 2, 2.25 to 2, and the end is 3. The
    // repeated 2 shows that the setter is called on each update even if the rounded value is
    // unchanged.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 2, 3}));
}

TEST_F(Tweening, AutoKillOffKeepsTheTweenForRewindAndRestart) {
    Box b;
    // With auto-kill off, a finished tween stays active but no longer plays. With it on, the
    // handle would be dead and Rewind and Restart would have nothing to act on.
    Tween t = MoveX(b, 10, 1).SetEase(Ease::Linear).SetAutoKill(false).OnComplete(Note("complete"));
    Run(1);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());
    t.Rewind();
    EXPECT_FLOAT_EQ(b.x, 0);
    EXPECT_FALSE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());
    Step(0.5f);
    EXPECT_FLOAT_EQ(b.x, 0);   // rewound tweens are paused
    // Restart plays again, whereas Rewind leaves the tween paused. The second run ends normally
    // and fires the completion callback again.
    t.Restart();
    Step(0.5f);
    EXPECT_FLOAT_EQ(b.x, 5);
    Run(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"complete", "complete"}));
}

TEST_F(Tweening, GotoMovesWithoutPlaying) {
    Box b;
    Tween t = MoveX(b, 10, 1).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).SetAutoKill(false);
    // The position counts across loops: 1.5 is half way through the second, backward pass, so the
    // value is 5. Without the second argument the tween stays paused there.
    t.Goto(1.5f);
    EXPECT_FLOAT_EQ(b.x, 5);
    EXPECT_FALSE(t.IsPlaying());
    Step(0.25f);
    EXPECT_FLOAT_EQ(b.x, 5);
    // Passing true lets the tween play on from the new position, so the next quarter step takes it
    // from 2.5 to 5 and the elapsed time to 0.5.
    t.Goto(0.25f, true);
    EXPECT_FLOAT_EQ(b.x, 2.5f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(b.x, 5);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
}

TEST_F(Tweening, UnscaledTweensIgnoreTheTimeScale) {
    Box scaled, unscaled;
    MoveX(scaled, 10, 1).SetEase(Ease::Linear);
    MoveX(unscaled, 10, 1).SetEase(Ease::Linear).SetUpdate(true);
    // The first argument is the scaled time and the second the unscaled one.
    TweenManager::Update(0, 0.5f);   // time scale 0
    EXPECT_FLOAT_EQ(scaled.x, 0);
    EXPECT_FLOAT_EQ(unscaled.x, 5);
}

TEST_F(Tweening, ZeroLengthSequenceCanBeRestarted) {
    Sequence s = Tweens::Sequence();
    // A sequence with only a callback has no length, so it completes in its first update. Restart
    // must still fire the callback again, although there is no time to rewind.
    s.AppendCallback(Note("cue")).SetAutoKill(false);
    Step(0.1f);
    EXPECT_TRUE(s.IsComplete());
    s.Restart();
    Step(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"cue", "cue"}));
}

TEST_F(Tweening, DelayedCallRunsOnceAfterItsDelay) {
    int calls = 0;
    Tweens::DelayedCall(0.5f, [&] { ++calls; });
    // Delayed calls count unscaled time here: the large scaled amount would otherwise have fired
    // the call in the first update.
    TweenManager::Update(10, 0.25f);
    EXPECT_EQ(calls, 0);
    TweenManager::Update(10, 0.25f);
    EXPECT_EQ(calls, 1);
    TweenManager::Update(10, 1);
    EXPECT_EQ(calls, 1);
}

// A freed slot is handed to the next tween, so the index alone cannot tell the two apart. Calls
// through the old handle must do nothing, or they would kill or pause a stranger.
TEST_F(Tweening, OldHandlesStayDeadWhenThePoolReusesTheirSlot) {
    Box a, b;
    Tween old = MoveX(a, 10, 1);
    old.Kill();
    Tween fresh = MoveX(b, 10, 1);
    EXPECT_EQ(old.Id().index, fresh.Id().index);   // the slot was reused
    old.Kill();
    old.Pause();
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(fresh.IsPlaying());
}

TEST_F(Tweening, CallbacksCanBeRemovedAndAddedWhileFiring) {
    Box b;
    Tween t = MoveX(b, 10, 1);
    // Declared before the callback and captured by reference: the lambda reads it only when it
    // fires, by which time AddCallback has returned the real id.
    TweenCallbackId id = 0;
    id = t.AddCallback(TweenEvent::Update, [&] {
        log.push_back("once");
        t.RemoveCallback(id);
        t.OnUpdate(Note("added"));
    });
    Step(0.25f);
    Step(0.25f);
    // The listener added while firing waits for the next round. Had it joined the current one,
    // "added" would be logged twice.
    EXPECT_EQ(log, (std::vector<std::string>{"once", "added"}));
}

// The punch is added to the start value of 1, so x peaks near 1.2 and swings back below 1 before
// settling. The z strength is 0, so z ends where it was.
TEST_F(Tweening, PunchReturnsToTheStartAndSwingsBothWays) {
    Vector3 s = Vector3::One();
    float most = 1, least = 1;
    Tweens::Punch([&] { return s; }, [&](Vector3 v) { s = v; most = std::max(most, v.x); least = std::min(least, v.x); },
                  {0.2f, 0.2f, 0}, 1.0f, 4, 1.0f);
    // Small steps sample the swing finely enough for the recorded peak to be within 0.01 of the
    // true one.
    Run(1, 0.02f);
    EXPECT_NEAR(s.x, 1, 1e-5f);
    EXPECT_NEAR(s.z, 1, 1e-5f);
    EXPECT_NEAR(most, 1.2f, 0.01f);
    EXPECT_LT(least, 0.95f);
}

TEST_F(Tweening, ShakeStaysWithinItsStrengthAndEndsAtTheStart) {
    // A fixed seed makes the random shake the same on each run.
    TweenManager::Seed(7);
    Vector3 r{0, 0, 30};
    bool within = true;
    bool moved = false;
    Tweens::Shake([&] { return r; },
                  [&](Vector3 v) {
                      r = v;
                      // Checked on each write, because the final value alone would hide an
                      // excursion. Only z has strength, so it may range from 10 to 50 while x and
                      // y stay at 0.
                      within = within && std::fabs(v.x) < 1e-4f && std::fabs(v.y) < 1e-4f && std::fabs(v.z - 30) <= 20.001f;
                      moved = moved || std::fabs(v.z - 30) > 1;
                  },
                  0.5f, {0, 0, 20}, 20, 90, true, ShakeRandomness::Harmonic);
    Run(0.5f, 0.01f);
    // The moved flag is the counterpart of the range check: a shake that did nothing would pass
    // that check too.
    EXPECT_TRUE(within);
    EXPECT_TRUE(moved);
    EXPECT_NEAR(r.z, 30, 1e-4f);
}

TEST_F(Tweening, BezierPathStartsAtTheObjectAndEndsAtTheLastPoint) {
    Vector3 p{0, 0, 0};
    std::vector<Vector3> seen;
    // The first point listed is where the curve ends, and the other two are its control points. At
    // half time y is 3/8 · 10 + 3/8 · 10 = 7.5. Steps of 0.1 put that moment in the fifth write,
    // index 4.
    Tweens::Path([&] { return p; }, [&](Vector3 v) { p = v; seen.push_back(v); },
                 {{10, 0, 0}, {0, 10, 0}, {10, 10, 0}}, 1.0f).SetEase(Ease::Linear);
    Run(1, 0.1f);
    EXPECT_NEAR(p.x, 10, 1e-4f);
    EXPECT_NEAR(p.y, 0, 1e-4f);
    // Half way along the symmetric arch: its top, x 5, y 7.5.
    EXPECT_NEAR(seen[4].x, 5, 0.1f);
    EXPECT_NEAR(seen[4].y, 7.5f, 0.1f);
}

// A UI rectangle stand-in with a weak handle, as components have.
struct FakeRect : std::enable_shared_from_this<FakeRect> {
    Vector2 anchored;
    Vector2 AnchoredPosition() const { return anchored; }
    void SetAnchoredPosition(Vector2 v) { anchored = v; ++writes; }
    // Only gives a live handle when the object is owned by a shared_ptr, which is why the tests
    // create it with make_shared.
    std::weak_ptr<FakeRect> WeakHandle() { return weak_from_this(); }
    int writes = 0;
};

TEST_F(Tweening, ShortcutsTargetTheObjectAndStopWhenItIsGone) {
    auto rect = std::make_shared<FakeRect>();
    Tween t = DOAnchorPosY(*rect, 25, 1).SetEase(Ease::Linear);
    EXPECT_EQ(t.Target(), rect.get());
    Step(0.5f);
    EXPECT_FLOAT_EQ(rect->anchored.y, 12.5f);
    // The shortcut made the object the tween's target, so it can be killed through the object
    // alone.
    EXPECT_EQ(DOKill(*rect), 1);

    auto other = std::make_shared<FakeRect>();
    Tween u = DOAnchorPosX(*other, 10, 1).OnKill(Note("kill"));
    Step(0.25f);
    // This really destroys the object, as the tween does not share its ownership. The next update
    // has to notice that before calling the setter.
    other.reset();   // destroyed under the tween: it must not write again
    Step(0.25f);
    EXPECT_FALSE(u.IsActive());
    EXPECT_EQ(log, (std::vector<std::string>{"kill"}));
}

TEST_F(Tweening, SequenceSkipsAChildWhoseObjectIsGone) {
    auto gone = std::make_shared<FakeRect>();
    Box b;
    Sequence s = Tweens::Sequence();
    s.Append(MoveX(b, 10, 0.5f)).Append(DOAnchorPosX(*gone, 10, 0.5f)).AppendCallback(Note("end"));
    gone.reset();   // destroyed before its step starts: never read nor written
    // One step spans the whole sequence. The child with the dead object is passed over, and
    // neither the move before it nor the callback after it is lost.
    Step(1);
    EXPECT_FLOAT_EQ(b.x, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"end"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(Tweening, FrameLoopDrivesTheTweensOnTheEngineClock) {
    auto clock = std::make_shared<ManualClock>();
    Time::UseClock(clock);
    FrameLoop::Reset();   // drops the hook: the next tween puts it back
    Box b;
    MoveX(b, 10, 1).SetEase(Ease::Linear);
    FrameLoop::Instance().Step();   // first frame: no time has passed
    clock->Tick(0.25);
    FrameLoop::Instance().Step();
    EXPECT_FLOAT_EQ(b.x, 2.5f);
    clock->Tick(0.5);
    FrameLoop::Instance().Step();
    EXPECT_FLOAT_EQ(b.x, 7.5f);
    // After detaching, frames and clock go on but the tween stands still at 7.5.
    TweenManager::DetachFromFrameLoop();
    clock->Tick(0.25);
    FrameLoop::Instance().Step();
    EXPECT_FLOAT_EQ(b.x, 7.5f);
    // The loop and the clock are global, so both are reset before another test uses them.
    FrameLoop::Reset();
    Time::Reset();
}

}  // namespace
