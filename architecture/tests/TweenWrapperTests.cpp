/*
 * Moves tweens by hand through a TweenWrapper and checks position, direction and callbacks. The
 * wrapper pauses the tween it is given, so time advances through GoTo and GoToNormalized. A move
 * stores the new time and direction, walks the callbacks in the order they were added and
 * positions the tween last. The fixture logs callback names and values, and replaces the global
 * analytics with a recorder to see what the wrapper reports.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "architecture/BridgeFacades.h"
#include "architecture/TweenWrapper.h"
#include "engine/core/Application.h"

using namespace Quenor::Kelvar;
using Kelvar::Runtime::WrappedOstrel::GameData::Analytics;

namespace {

class RecordingAnalytics : public Ostrel::IAnalyticsWrapper {
public:
    // The text can be reached only by throwing the stored exception again and catching it.
    void LogException(std::exception_ptr e) override {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            messages.push_back(ex.what());
        }
    }
    std::vector<std::string> messages;
};

class TweenWrapperTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::TweenManager::Reset();
        analytics = std::make_shared<RecordingAnalytics>();
        Analytics::Set(analytics);
    }
    // Analytics, the tween manager and the debug flag are global, so what a test changed is undone
    // here.
    void TearDown() override {
        Analytics::Reset();
        Engine::TweenManager::Reset();
        Engine::Application::Reset();
    }

    // A 2-second linear tween of `value` from 0 to 20.
    Engine::Tween TwoSeconds() {
        // The tween reads and writes the fixture's value. Being linear, it gives 10 per second, so
        // 0.5 seconds means 5.
        return Engine::Tweens::To([this] { return value; }, [this](float v) { value = v; }, 20.0f, 2.0f)
            .SetEase(Engine::Ease::Linear);
    }
    // The extra arguments go before the callback in the constructor, such as the 1.5 of a
    // checkpoint. The returned pointer lets a test add or remove the same callback again.
    template <class C, class... A>
    std::shared_ptr<C> Watch(TweenWrapper& w, std::string name, A... args) {
        auto c = std::make_shared<C>(args..., Callback<>([this, name] { log.push_back(name); }));
        w.AddCallback(c);
        return c;
    }
    // Logs the name and the number passed to the callback, for example "forward update 0.5".
    template <class C>
    std::shared_ptr<C> WatchValue(TweenWrapper& w, std::string name) {
        auto c = std::make_shared<C>(Callback<float>([this, name](float v) { log.push_back(name + " " + Text(v)); }));
        w.AddCallback(c);
        return c;
    }
    // Cuts the six decimals of to_string: 0.500000 becomes 0.5, and 20.000000 becomes "20." and
    // then 20. The point stops the trimming, so zeros of the whole part survive.
    static std::string Text(float v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    }

    float value = 0;
    std::vector<std::string> log;
    std::shared_ptr<RecordingAnalytics> analytics;
};

TEST_F(TweenWrapperTest, PausesTheTweenAndMeasuresItWithLoopsAndDelay) {
    Engine::Tween t = TwoSeconds().SetLoops(2).SetDelay(0.5f);
    TweenWrapper w(t);
    EXPECT_EQ(w.Library(), TweenWrapper::TweenLibrary::FirstLibrary);
    // Two loops of 2 seconds plus the delay of 0.5.
    EXPECT_FLOAT_EQ(w.Duration(), 4.5f);
    EXPECT_FALSE(t.IsPlaying());
    // The manager would move a playing tween by a second here; the paused one leaves value at 0.
    Engine::TweenManager::Update(1, 1);
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_TRUE(analytics->messages.empty());
}

TEST_F(TweenWrapperTest, ForwardMovesStartUpdateAndEndAtTheEnd) {
    TweenWrapper w(TwoSeconds());
    EXPECT_FLOAT_EQ(w.CurrentTime(), 0);
    Watch<TweenForwardStartCallback>(w, "forward start");
    Watch<TweenForwardEndCallback>(w, "forward end");
    Watch<TweenForwardCheckpointCallback>(w, "checkpoint 1.5", 1.5f);
    WatchValue<TweenForwardUpdateCallback>(w, "forward update");
    WatchValue<TweenNormalizedUpdateCallback>(w, "normalized");

    w.GoTo(0.5f);
    EXPECT_FLOAT_EQ(w.CurrentTime(), 0.5f);
    EXPECT_EQ(w.Direction(), TweenDirection::Forward);
    EXPECT_FLOAT_EQ(value, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"forward start", "forward update 0.5", "normalized 0.25"}));

    log.clear();
    // Reaching the end turns the direction, so Backward already describes the next move. The log
    // follows the order of adding, which is why the end comes before the checkpoint at 1.5.
    w.GoTo(2);
    EXPECT_FLOAT_EQ(w.CurrentTime(), 2);
    EXPECT_EQ(w.Direction(), TweenDirection::Backward);
    EXPECT_FLOAT_EQ(value, 20);
    EXPECT_EQ(log, (std::vector<std::string>{"forward end", "checkpoint 1.5", "forward update 2", "normalized 1"}));
}

TEST_F(TweenWrapperTest, ClampsTimesAndProgress) {
    TweenWrapper w(TwoSeconds());
    w.GoTo(5);
    EXPECT_FLOAT_EQ(w.CurrentTime(), 2);
    w.GoTo(-1);
    EXPECT_FLOAT_EQ(w.CurrentTime(), 0);
    EXPECT_EQ(w.Direction(), TweenDirection::Forward);
    w.GoToNormalized(0.25f);
    EXPECT_FLOAT_EQ(w.CurrentTime(), 0.5f);
    EXPECT_FLOAT_EQ(w.CurrentNormalizedTime(), 0.25f);
    EXPECT_FLOAT_EQ(value, 5);
}

TEST_F(TweenWrapperTest, NormalizedCheckpointFiresOnceWhenCrossed) {
    TweenWrapper w(TwoSeconds());
    Watch<TweenForwardNormalizedCheckpointCallback>(w, "half", 0.5f);
    // Half of 2 seconds is 1 second. The move from 0.8 to 1.2 crosses it, while those to 0.8 and
    // 1.4 do not.
    w.GoTo(0.8f);
    EXPECT_TRUE(log.empty());
    w.GoTo(1.2f);
    EXPECT_EQ(log.size(), 1u);
    w.GoTo(1.4f);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(TweenWrapperTest, BackwardFromTheEndAndRepeatedPositions) {
    TweenWrapper w(TwoSeconds());
    // Done before callbacks are added, so the log starts with the backward move.
    w.GoTo(2);
    Watch<TweenBackwardStartCallback>(w, "backward start");
    WatchValue<TweenBackwardUpdateCallback>(w, "backward update");
    WatchValue<TweenUpdateCallback>(w, "update");
    w.GoTo(1);
    EXPECT_EQ(w.Direction(), TweenDirection::Backward);
    EXPECT_EQ(log, (std::vector<std::string>{"backward start", "backward update 1", "update 1"}));
    log.clear();
    // Going to the current time keeps the direction and still calls the update callbacks, but it
    // does not count as a new start.
    w.GoTo(1);
    EXPECT_EQ(w.Direction(), TweenDirection::Backward);
    EXPECT_EQ(log, (std::vector<std::string>{"backward update 1", "update 1"}));
    log.clear();
    Watch<TweenBackwardEndCallback>(w, "backward end");
    // Arriving at 0 turns the direction to Forward again.
    w.GoTo(0);
    EXPECT_EQ(w.Direction(), TweenDirection::Forward);
    EXPECT_FLOAT_EQ(w.CurrentTime(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"backward update 0", "update 0", "backward end"}));
    EXPECT_FLOAT_EQ(value, 0);
}

TEST_F(TweenWrapperTest, BackwardInitialDirectionRestsAtTheEnd) {
    TweenWrapper w(TwoSeconds(), TweenDirection::Backward);
    EXPECT_FLOAT_EQ(w.CurrentTime(), 2);
    EXPECT_FLOAT_EQ(w.CurrentNormalizedTime(), 1);
}

TEST_F(TweenWrapperTest, DisposedWrapperRefusesMovesButStillAnswers) {
    Engine::Tween t = TwoSeconds();
    TweenWrapper w(t);
    w.GoTo(1);
    w.Dispose();
    // A second Dispose must be harmless.
    w.Dispose();
    EXPECT_FALSE(t.IsActive());
    // Once disposed, the wrapper reports time 0 but keeps the measured duration.
    EXPECT_FLOAT_EQ(w.CurrentTime(), 0);
    EXPECT_FLOAT_EQ(w.Duration(), 2);
    EXPECT_THROW(w.GoTo(1), TweenObjectDisposedException);
    // The disposed state is what gets reported here, even though the callback is null.
    EXPECT_THROW(w.AddCallback(nullptr), TweenObjectDisposedException);
    EXPECT_THROW(w.Kill(), TweenObjectDisposedException);
}

TEST_F(TweenWrapperTest, EmptyTweenFailsAndUnsupportedObjectsAreReported) {
    EXPECT_THROW(TweenWrapper(Engine::Tween()), TweenArgumentNullException);
    EXPECT_THROW(TweenWrapper(std::shared_ptr<int>()), TweenArgumentNullException);

    struct NotATween {};
    TweenWrapper w(std::make_shared<NotATween>());
    EXPECT_EQ(w.Library(), TweenWrapper::TweenLibrary::Unknown);
    // An unsupported object does not make the constructor throw. It is reported twice, for its
    // type and for having no usable duration.
    ASSERT_EQ(analytics->messages.size(), 2u);
    // A search with rfind from position 0 tests for a prefix, leaving the rest of the message
    // open.
    EXPECT_EQ(analytics->messages[0].rfind("Unsupported tween type: ", 0), 0u);
    EXPECT_EQ(analytics->messages[1], "Tween duration must be greater than zero.");
    w.GoTo(1);   // positions nothing
    EXPECT_FLOAT_EQ(w.CurrentTime(), 0);
}

// Has no base class in common with Engine::Tween, yet the wrapper drives it as SecondLibrary.
// Progress starts at -1, outside the range from 0 to 1, so a position that was set can be told
// from none.
struct ProgressTween {
    bool paused = false;
    float progress = -1;
    bool stopped = false;
    void SetPaused(bool p) { paused = p; }
    float Duration() const { return 4; }
    void SetTotalProgress(float p) { progress = p; }
    void Stop() { stopped = true; }
};

TEST_F(TweenWrapperTest, SecondLibraryIsPausedAndPositionedByProgress) {
    auto tween = std::make_shared<ProgressTween>();
    TweenWrapper w(tween);
    EXPECT_EQ(w.Library(), TweenWrapper::TweenLibrary::SecondLibrary);
    EXPECT_TRUE(tween->paused);
    EXPECT_FLOAT_EQ(w.Duration(), 4);
    w.GoTo(1);
    // 1 of 4 seconds is passed on as a share, 0.25.
    EXPECT_FLOAT_EQ(tween->progress, 0.25f);
    w.Kill();
    EXPECT_TRUE(tween->stopped);
}

TEST_F(TweenWrapperTest, ChangingTheListDuringAMoveEndsIt) {
    TweenWrapper w(TwoSeconds());
    auto adder = std::make_shared<TweenForwardStartCallback>(Callback<>([&] {
        // Adds to the list while GoTo is walking it, which the wrapper answers with an exception.
        w.AddCallback(std::make_shared<TweenForwardStartCallback>(Callback<>([] {})));
    }));
    w.AddCallback(adder);
    Watch<TweenForwardStartCallback>(w, "later");
    EXPECT_THROW(w.GoTo(1), TweenCollectionChangedException);
    EXPECT_FLOAT_EQ(w.CurrentTime(), 1);   // the state was stored
    EXPECT_TRUE(log.empty());              // later callbacks were not told
    EXPECT_FLOAT_EQ(value, 0);             // the tween was not positioned
}

TEST_F(TweenWrapperTest, FailingActionInAReleaseBuildLetsTheOthersRun) {
    Engine::Application::SetDebugBuild(false);
    TweenWrapper w(TwoSeconds());
    w.AddCallback(std::make_shared<TweenForwardStartCallback>(Callback<>([] { throw std::runtime_error("bad"); })));
    Watch<TweenForwardStartCallback>(w, "second");
    // The failure stops neither the second callback nor the positioning, so value reaches 10.
    w.GoTo(1);
    EXPECT_EQ(log, (std::vector<std::string>{"second"}));
    EXPECT_FLOAT_EQ(value, 10);
}

TEST_F(TweenWrapperTest, RemoveTakesTheFirstOccurrence) {
    TweenWrapper w(TwoSeconds());
    auto c = Watch<TweenForwardStartCallback>(w, "start");
    // The same callback is now listed twice and runs twice per start.
    w.AddCallback(c);
    w.GoTo(0.5f);
    EXPECT_EQ(log.size(), 2u);
    w.RemoveCallback(c);
    // Returning to 0 turns the direction forward, so the next move counts as a start again. One
    // entry is left and adds a single line, from 2 to 3.
    w.GoTo(0);
    w.GoTo(0.5f);
    EXPECT_EQ(log.size(), 3u);
    w.ClearCallbacks();
    w.GoTo(0);
    w.GoTo(0.5f);
    EXPECT_EQ(log.size(), 3u);
}

}  // namespace
