// Idle frames through the engine: under RedrawPolicy::WhenChanged the off-screen backend draws only
// the frames whose UI changed, whatever animates keeps the frames coming, and a waiting run wakes for
// an event (after a catch-up frame) or at a routine's due time, on the manual clock.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/Routine.h"
#include "engine/render/Input.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Particles.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/tests/UITestSupport.h"

namespace Engine::UITesting {
namespace {

class IdleFrameTest : public UITest {
protected:
    // The base sets up first because Rect needs its canvas. Without a graphics context GTEST_SKIP
    // leaves this method early and the test body does not run, but TearDown still does, with the
    // scene pointers left null.
    void SetUp() override {
        UITest::SetUp();
        TweenManager::Reset();
        Application::SetScreenSize(200, 100);
        backend = OffscreenBackend::Create();
        if (!backend->GetRenderer()) GTEST_SKIP() << "no headless GL ES 3 context (EGL surfaceless)";
        backend->SetDrawListCallback([](Renderer&, DrawList& list) { UIRenderer::BuildDrawList(list); });
        auto& loop = FrameLoop::Instance();
        loop.SetBackend(backend);
        loop.SetRedrawPolicy(RedrawPolicy::WhenChanged);
        // With no linger a drawn frame does not hold the full rate after it, so
        // SecondsUntilNextFrame shows at once whether anything is still animating.
        loop.SetLingerTime(0);
        image = Rect("Image", nullptr, {40, 40})->GameObject()->AddComponent<Image>();
        label = Rect("Label", nullptr, {150, 40}, {0, 30})->GameObject()->AddComponent<Text>();
        label->SetText("a");
        particles = Rect("Particles", nullptr, {10, 10})->GameObject()->AddComponent<UIParticleSystem>();
    }
    void TearDown() override {
        TweenManager::Reset();
        UITest::TearDown();
        backend.reset();
    }
    // Frames drawn over `n` frames.
    long long DrawnOver(int n) {
        // The backend's count runs on over its whole life, so the difference is what matters.
        const long long before = backend->DrawnFrames();
        for (int i = 0; i < n; ++i) Frame();
        return backend->DrawnFrames() - before;
    }

public:   // the cases' lambdas reach them through the fixture
    std::shared_ptr<OffscreenBackend> backend;
    Image* image = nullptr;
    Text* label = nullptr;
    UIParticleSystem* particles = nullptr;
    // A tween target that no graphic reads: changing it must not cause a draw.
    float hiddenValue = 0;
};

TEST_F(IdleFrameTest, OnlyFramesWhoseUiChangedDrawAndWhatAnimatesKeepsTheFramesComing) {
    const auto shot = std::filesystem::temp_directory_path() / ("lexora_idle_shot_" + std::to_string(getpid()) + ".png");
    // The two results are separate because they can differ: a tween of a hidden value draws
    // nothing, yet needs its frames to advance.
    struct Case {
        const char* what;
        std::function<void(IdleFrameTest&)> start;
        long long drawn;        // of ten frames
        bool keepsFramesComing;
    };
    const std::vector<Case> cases = {
        {"an idle scene", [](IdleFrameTest&) {}, 0, false},
        {"a tween moving an image",
         [](IdleFrameTest& t) {
             // The target is 60 units away and takes a second, so the image is still moving in
             // each of the ten frames.
             auto* rt = RectTransform::Of(t.image->GameObject());
             Tweens::To([rt] { return rt->AnchoredPosition(); }, [rt](Vector2 p) { rt->SetAnchoredPosition(p); },
                        Vector2(60, 0), 1.0f);
         },
         10, true},
        {"a tween of nothing drawn",
         [](IdleFrameTest& t) {
             // The tween keeps a reference to the fixture. That holds because tweens are reset
             // before the next case and again in TearDown.
             Tweens::To([&t] { return t.hiddenValue; }, [&t](float v) { t.hiddenValue = v; }, 1.0f, 1.0f);
         },
         0, true},
        {"a tween waiting out its delay",
         [](IdleFrameTest& t) {
             // Ten frames are far shorter than the five-second delay, so the tween is at rest for
             // all of them and the loop may sleep.
             Tweens::To([&t] { return t.hiddenValue; }, [&t](float v) { t.hiddenValue = v; }, 1.0f, 1.0f).SetDelay(5);
         },
         0, false},
        {"a looping sequence waiting between its calls",
         [](IdleFrameTest& t) {
             // After the callback the sequence has six seconds of nothing to do, and that rest
             // must not keep frames coming although it loops without end.
             Tweens::Sequence().AppendCallback([&t] { t.hiddenValue += 1; }).AppendInterval(6).SetLoops(-1, LoopType::Restart);
         },
         0, false},
        {"a colour set once", [](IdleFrameTest& t) { t.image->SetColor(Color::Red()); }, 1, false},
        {"a text set once", [](IdleFrameTest& t) { t.label->SetText("b"); }, 1, false},
        {"an object hidden", [](IdleFrameTest& t) { t.image->GameObject()->SetActive(false); }, 1, false},
        {"particles alive", [](IdleFrameTest& t) { t.particles->Play(); }, 10, true},
        {"a redraw asked", [](IdleFrameTest&) { FrameLoop::Instance().RequestRedraw(); }, 1, false},
        {"a render texture drawn into",
         [](IdleFrameTest& t) { t.backend->GetRenderer()->Draw(DrawList{}, RenderTexture::Create(4, 4, 0).get()); }, 1,
         false},
        {"a screenshot asked", [&shot](IdleFrameTest& t) { t.backend->RequestScreenshot(shot.string()); }, 1, false},
        {"the always policy", [](IdleFrameTest&) { FrameLoop::Instance().SetRedrawPolicy(RedrawPolicy::Always); }, 10,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& loop = FrameLoop::Instance();
        loop.SetIdleInterval(0.1);   // shorter than every case's due time: a resting case waits it whole
        // Undoes what the previous case left running or hidden: the policy, tweens, particles and
        // the inactive image. A new case that changes other lasting state needs its reset here
        // too.
        loop.SetRedrawPolicy(RedrawPolicy::WhenChanged);
        TweenManager::Reset();
        particles->StopEmittingAndClear();
        image->GameObject()->SetActive(true);
        DrawnOver(3);   // settled: the first of them draws, the rest are unchanged
        // A scene that still draws at rest would falsify the counts below, so the test stops here.
        ASSERT_EQ(DrawnOver(3), 0);
        c.start(*this);
        EXPECT_EQ(DrawnOver(10), c.drawn);
        // The always policy draws regardless of change, so its wait is not compared and its last
        // column has no effect.
        if (loop.GetRedrawPolicy() == RedrawPolicy::WhenChanged) {
            // Zero means the next frame is due at once. A resting scene gets the whole idle
            // interval of 0.1 s, as nothing is due sooner.
            EXPECT_EQ(loop.SecondsUntilNextFrame(), c.keepsFramesComing ? 0.0 : loop.IdleInterval());
        }
    }
    EXPECT_TRUE(std::filesystem::exists(shot));
    std::filesystem::remove(shot);
}

// Wraps the off-screen backend with one scripted click: a wait that reaches its time ends there with
// an event waiting, which the next polled frame delivers.
class ScriptedBackend final : public IFrameBackend {
public:
    // clickAt is a time on the manual clock; without a value there is no click, and each wait runs
    // its full length.
    ScriptedBackend(std::shared_ptr<OffscreenBackend> inner, std::shared_ptr<ManualClock> clock, std::optional<double> clickAt)
        : _inner(std::move(inner)), _clock(std::move(clock)), _clickAt(clickAt) {}
    void PollEvents() override {
        _inner->PollEvents();
        // Press and release are queued in the same poll, so one frame receives the whole click.
        // Clearing the flag first keeps it from being delivered twice.
        if (!_clickWaiting) return;
        _clickWaiting = false;
        Input::QueueMouseButton(0, true, {100, 50});
        Input::QueueMouseButton(0, false, {100, 50});
    }
    void Present() override { _inner->Present(); }
    bool Headless() const override { return true; }
    // Moves the manual clock instead of sleeping. True means an event cut the wait short, false
    // that it ran out. A wait of 2 s begun at 0.5 would reach 2.5; with a click at 1.2 the clock
    // stops at 1.2 and the result is true.
    bool WaitForEvents(double seconds) override {
        waits.push_back(seconds);
        if (_clickAt && *_clickAt <= _clock->Now() + seconds) {
            _clock->Set(*_clickAt);
            // Used up, so later waits run to their end.
            _clickAt.reset();
            _clickWaiting = true;
            return true;
        }
        _clock->Tick(seconds);
        return false;
    }
    // The length asked for in each wait, including one that the click cuts short; the tests count
    // them.
    std::vector<double> waits;

private:
    std::shared_ptr<OffscreenBackend> _inner;
    std::shared_ptr<ManualClock> _clock;
    std::optional<double> _clickAt;
    bool _clickWaiting = false;
};

// Writes through the pointer after the wait, so the target has to outlive the run. Quit then ends
// the loop before its frame limit.
Routine WaitThenMark(double seconds, double* resumedAt) {
    co_await WaitForSeconds(seconds);
    *resumedAt = Time::RealtimeSinceStartup();
    Application::Quit();
}

TEST_F(IdleFrameTest, ARunWakesForAClickAfterACatchUpFrameAndAtARoutinesDueTime) {
    auto& loop = FrameLoop::Instance();
    // The wrapper passes polling and presenting on to the fixture's backend, so that backend's
    // DrawnFrames still counts here.
    auto scripted = std::make_shared<ScriptedBackend>(backend, clock, 1.2);
    loop.SetBackend(scripted);
    // Longer than the whole scenario, so a wait can end by the click or the routine but not by the
    // idle interval.
    loop.SetIdleInterval(10);
    Input::InstallFrameHook();
    struct Seen {
        double at;
        float delta;
        std::size_t pointerEvents;
        bool followsWait;
    };
    std::vector<Seen> frames;
    loop.AddHook(FramePhase::Update, 0, [&] {
        frames.push_back({Time::RealtimeSinceStartup(), Time::DeltaTime(), Input::PointerEvents().size(), loop.FrameFollowsWait()});
    });
    double resumedAt = -1;
    Routines::Start(WaitThenMark(2.53, &resumedAt));
    const long long drawnBefore = backend->DrawnFrames();
    // Fifty frames at sixty a second last less than a second, so the routine at 2.53 s is reached
    // only if the loop really waits.
    loop.Run(50);

    EXPECT_NEAR(resumedAt, 2.53, 1e-9) << "woken at the routine's time, not before or after";
    ASSERT_GE(frames.size(), 4u);
    // Nothing changes on screen but the first frame; no frame is run between the waits' ends.
    EXPECT_EQ(backend->DrawnFrames() - drawnBefore, 1);
    std::size_t click = 0;
    while (click < frames.size() && frames[click].pointerEvents == 0) ++click;
    ASSERT_LT(click, frames.size()) << "the click was delivered";
    // The frame before the click is read next, so there has to be one.
    ASSERT_GE(click, 1u);
    const Seen& catchUp = frames[click - 1];
    // The wait ends at 1.2 and two frames run at that same clock time. The first takes the whole
    // waited time as its delta, and the second handles the click with a delta of zero.
    EXPECT_DOUBLE_EQ(catchUp.at, 1.2);
    EXPECT_TRUE(catchUp.followsWait);
    EXPECT_GT(catchUp.delta, 1.0f) << "the time waited passes in the catch-up frame";
    EXPECT_DOUBLE_EQ(frames[click].at, 1.2);
    EXPECT_EQ(frames[click].delta, 0.0f) << "the click's own frame is a short one";
    EXPECT_FALSE(frames[click].followsWait);
    for (const Seen& f : frames) {
        // Allows one follow-up frame, up to 1/60 s after the start and after the click. Any other
        // frame before 2.53 means the loop woke for nothing; 1e-9 absorbs rounding.
        const bool idleSpan = (f.at > 1.0 / 60 + 1e-9 && f.at < 1.2) || (f.at > 1.2 + 1.0 / 60 + 1e-9 && f.at < 2.53 - 1e-9);
        EXPECT_FALSE(idleSpan) << "a frame at " << f.at << " while nothing was due";
    }
    EXPECT_EQ(scripted->waits.size(), 2u) << "one wait cut short by the click, one to the routine";
}

TEST_F(IdleFrameTest, ATimerMadeOfASequenceWakesTheRunAtEachCallAndNotBetween) {
    auto& loop = FrameLoop::Instance();
    auto scripted = std::make_shared<ScriptedBackend>(backend, clock, std::nullopt);
    loop.SetBackend(scripted);
    loop.SetIdleInterval(10);
    std::vector<double> calls;
    auto timer = Tweens::Sequence();
    // Calls fall at 0.75, 2.75 and 4.75. The next would be at 6.75, after the routine has quit the
    // run at 5.
    timer.AppendCallback([&] { calls.push_back(Time::RealtimeSinceStartup()); }).AppendInterval(2).SetLoops(-1, LoopType::Restart).SetDelay(0.75f);
    double resumedAt = -1;
    Routines::Start(WaitThenMark(5.0, &resumedAt));
    loop.Run(100);

    ASSERT_EQ(calls.size(), 3u) << "after the delay, then every two seconds";
    // The tolerance is a little over one frame of 1/60 s, as a call may land on the frame after
    // its due time.
    EXPECT_NEAR(calls[0], 0.75, 0.02);
    EXPECT_NEAR(calls[1], 2.75, 0.02);
    EXPECT_NEAR(calls[2], 4.75, 0.02);
    EXPECT_LE(scripted->waits.size(), 8u) << "a wait to each call and to the routine, not a frame at a time";
    // The sequence repeats without end and its callback refers to a local vector, so it must stop
    // before that vector goes.
    timer.Kill();
}

// A step due each second (a time asked with RequestFrameIn, reached by a wait that ran out) that
// changes the picture costs its one frame: a due frame that draws keeps no full rate after it. A
// tween it starts asks for its frames and has the full rate while it plays.
TEST_F(IdleFrameTest, AStepDueEachSecondCostsOneFrameAndATweenItStartsHasTheFullRate) {
    auto& loop = FrameLoop::Instance();
    // A linger makes the difference visible: if a due frame set it off, every turn would cost
    // about 15 extra frames (0.25 s at sixty a second).
    loop.SetLingerTime(0.25);
    loop.SetIdleInterval(10);
    loop.SetBackend(std::make_shared<ScriptedBackend>(backend, clock, std::nullopt));
    for (const bool tween : {false, true}) {
        SCOPED_TRACE(tween ? "each turn starts a half-second tween" : "a text turned each second");
        DrawnOver(3);
        clock->Tick(1);   // past the linger of what those drew
        const double start = Time::RealtimeSinceStartup();
        double nextAt = start + 1;
        int turns = 0;
        const auto hook = loop.AddHook(FramePhase::Update, 0, [&] {
            if (Time::RealtimeSinceStartup() >= nextAt) {
                label->SetText(std::to_string(++turns));
                // Stepping from the planned time, not from now, keeps a late frame from shifting
                // the later turns.
                nextAt += 1;
                if (tween) {
                    auto* rt = RectTransform::Of(image->GameObject());
                    // The target alternates between 60 and 0, so each tween has a distance to
                    // cover and changes the picture.
                    Tweens::To([rt] { return rt->AnchoredPosition(); }, [rt](Vector2 p) { rt->SetAnchoredPosition(p); },
                               Vector2(turns % 2 ? 60.0f : 0.0f, 0), 0.5f);
                }
            }
            // Asked after nextAt has moved on, so on a turn's own frame this requests the next
            // turn, about a second away, and not a time already reached.
            loop.RequestFrameIn(nextAt - Time::RealtimeSinceStartup());
        });
        const long long drawnBefore = backend->DrawnFrames();
        std::vector<double> frames;   // their times from the start
        // 4.5 s takes in the turns at 1, 2, 3 and 4 and stops before the fifth. The limit of 1000
        // ends the loop even if the clock stops advancing.
        while (Time::RealtimeSinceStartup() - start < 4.5 && frames.size() < 1000) {
            frames.push_back(Time::RealtimeSinceStartup() - start);
            loop.Run(1);
        }
        // The hook refers to variables of this loop turn, so it has to go before they do.
        loop.RemoveHook(hook);
        TweenManager::Reset();
        const long long drawn = backend->DrawnFrames() - drawnBefore;
        EXPECT_EQ(turns, 4);
        if (!tween) {
            EXPECT_EQ(frames.size(), 5u) << "the first frame and one a turn";
            // The first frame changes nothing; the four turns draw once each.
            EXPECT_EQ(drawn, 4);
            continue;
        }
        for (int k = 1; k <= 4; ++k) {
            const auto playing = std::count_if(frames.begin(), frames.end(), [k](double t) { return t >= k && t < k + 0.45; });
            // 0.45 s at sixty a second is 27 frames; 26 leaves room for one at the edge. The
            // window is shorter than the 0.5 s tween, so the end of the tween is not counted.
            EXPECT_GE(playing, 26) << "frames in the 0.45 s after turn " << k;
        }
        EXPECT_GE(drawn, 4 * 15);
    }
}

}  // namespace
}  // namespace Engine::UITesting
