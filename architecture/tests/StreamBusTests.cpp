/*
 * Plays streams on a StreamBus and checks which follower is called after each End. Followers of a
 * type run one at a time by ascending order number, and the bus waits at each until the stream's
 * End moves the run on. The fixture's log records the calls, while the stream's State and the
 * bus's payload show where the run stands. Types are registered before they are followed or
 * played.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "architecture/StreamBus.h"
#include "engine/core/Application.h"

using namespace Quenor::Kelvar;

namespace {

// Keeps the inherited IsMultipleUse, which makes it single use: its followers are dropped when a
// run finishes or is stopped.
struct LevelStart : Stream {
    int level = 0;
};
// Its followers stay after a run, so the same set is called again by the next Play.
struct MenuArrival : Stream {
    bool IsMultipleUse() const override { return true; }
};

// Followers that log their name and keep the stream, so the test decides when each step ends.
class StreamBusTest : public ::testing::Test {
public:
    // Lower order numbers run first, and equal ones in the order they were added. With endAtOnce
    // the follower calls End inside its own callback, so the bus moves on before Play returns.
    template <class T> void Follow(const std::string& name, int order = 0, bool endAtOnce = false) {
        bus.Follow(Engine::TypeOf<T>(),
                   Follower<Stream>::From<T>(Callback<T&>([this, name, endAtOnce](T& s) {
                       log.push_back(name);
                       if (endAtOnce) s.End();
                   })),
                   order);
    }

    StreamBus bus;
    std::vector<std::string> log;

    void SetUp() override {
        bus.Register<LevelStart>();
        bus.Register<MenuArrival>();
    }
};

TEST_F(StreamBusTest, FollowersRunOneAtATimeInOrder) {
    Follow<LevelStart>("ten", 10);
    Follow<LevelStart>("one-a", 1);
    Follow<LevelStart>("two", 2);
    Follow<LevelStart>("one-b", 1);
    auto stream = std::make_shared<LevelStart>();
    bus.Play(stream);
    EXPECT_EQ(stream->State, StreamState::Playing);
    EXPECT_EQ(log, (std::vector<std::string>{"one-a"}));
    // The first End finishes one-a and starts one-b, the second finishes one-b and starts two. The
    // last follower, ten, needs a further End before the run is finished.
    stream->End();
    stream->End();
    EXPECT_EQ(log, (std::vector<std::string>{"one-a", "one-b", "two"}));
    stream->End();
    EXPECT_EQ(log.back(), "ten");
    stream->End();
    EXPECT_EQ(stream->State, StreamState::Finished);
    // A finished run gives up its place, so the bus holds no payload for the type.
    EXPECT_EQ(bus.GetPayload(Engine::TypeOf<LevelStart>()), nullptr);
    // Single use: the followers are gone after the run.
    EXPECT_EQ(bus.GetCallbackMap(Engine::TypeOf<LevelStart>())->Count(), 0u);
}

TEST_F(StreamBusTest, APlayWhileRunningIsIgnored) {
    Follow<LevelStart>("a");
    auto first = std::make_shared<LevelStart>();
    auto second = std::make_shared<LevelStart>();
    bus.Play(first);
    // The type already has a running stream, so the second one stays in PendingPlay and follower a
    // is not called again.
    bus.Play(second);
    EXPECT_EQ(second->State, StreamState::PendingPlay);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(bus.GetPayload(Engine::TypeOf<LevelStart>()), first);
}

TEST_F(StreamBusTest, PauseUnpauseAndStopAroundABusyFollower) {
    struct Case {
        const char* name;
        std::vector<std::string> actions;   // applied while follower "A" is busy, "end" is A's End
        StreamState state;
        std::vector<std::string> called;
    };
    // An End that arrives during a pause is remembered and takes effect at Unpause; a second End
    // in the same pause adds nothing. Stop ends the run without touching the stream's State, which
    // is why the last case still reads Playing.
    const std::vector<Case> cases = {
        {"pause then end: B waits", {"pause", "end"}, StreamState::Paused, {"A"}},
        {"pause, end, unpause: B runs", {"pause", "end", "unpause"}, StreamState::Playing, {"A", "B"}},
        {"pause, unpause, end: as if never paused", {"pause", "unpause", "end"}, StreamState::Playing, {"A", "B"}},
        {"end while paused changes nothing", {"pause", "end", "end"}, StreamState::Paused, {"A"}},
        {"stop then end: nothing happens", {"stop", "end"}, StreamState::Playing, {"A"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case can leave its run unfinished, so it is stopped before the bus is reset
        // and the type registered again. In the first case nothing is running, and Stop has to
        // accept that.
        bus.Stop(Engine::TypeOf<LevelStart>());
        bus.Reset();
        bus.Register<LevelStart>();
        log.clear();
        Follow<LevelStart>("A", 0);
        Follow<LevelStart>("B", 1);
        auto stream = std::make_shared<LevelStart>();
        bus.Play(stream);
        const auto& type = Engine::TypeOf<LevelStart>();
        for (const auto& a : c.actions) {
            if (a == "pause") bus.Pause(type);
            if (a == "unpause") bus.Unpause(type);
            if (a == "stop") bus.Stop(type);
            if (a == "end") stream->End();
        }
        EXPECT_EQ(stream->State, c.state);
        EXPECT_EQ(log, c.called);
    }
    // After a stop, a single-use stream type has no followers left.
    EXPECT_EQ(bus.GetCallbackMap(Engine::TypeOf<LevelStart>())->Count(), 0u);
}

TEST_F(StreamBusTest, MultipleUseKeepsItsFollowersAndAllAtOnceFinishesInsidePlay) {
    Follow<MenuArrival>("a", 0, true);
    Follow<MenuArrival>("b", 1, true);
    auto run = std::make_shared<MenuArrival>();
    // Both followers end the stream from inside their callbacks, so the whole run is over when
    // Play returns.
    bus.Play(run);
    EXPECT_EQ(run->State, StreamState::Finished);
    bus.Play(run);   // a finished stream may be played again
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a", "b"}));
}

TEST_F(StreamBusTest, TheFollowerMapIsReadAtEveryStep) {
    Follow<LevelStart>("ten", 10);
    auto stream = std::make_shared<LevelStart>();
    bus.Play(stream);
    Follow<LevelStart>("joiner", 0);   // lower key, not called yet: runs next
    Follow<LevelStart>("last", 20);
    stream->End();
    stream->End();
    // The run has already passed key 10 when joiner arrives with key 0. It is still picked next,
    // because the bus takes the lowest follower not yet called instead of going on from the last
    // key.
    EXPECT_EQ(log, (std::vector<std::string>{"ten", "joiner", "last"}));
}

TEST_F(StreamBusTest, EndOfAFinishedRunMovesTheNextRunOn) {
    Follow<MenuArrival>("a", 0);
    Follow<MenuArrival>("b", 1);
    auto first = std::make_shared<MenuArrival>();
    bus.Play(first);
    first->End();
    first->End();
    ASSERT_EQ(first->State, StreamState::Finished);
    auto second = std::make_shared<MenuArrival>();
    bus.Play(second);
    // The second run is waiting at its follower a. Ending the first stream acts on that run, so b
    // is called a second time.
    first->End();   // the end action finds the running stream by type
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a", "b"}));
}

TEST_F(StreamBusTest, AStreamWithoutFollowersFinishesAtOnceAndANeverPlayedEndDoesNothing) {
    auto stream = std::make_shared<LevelStart>();
    // Before Play there is no run to move on, so the state stays PendingPlay.
    stream->End();
    EXPECT_EQ(stream->State, StreamState::PendingPlay);
    bus.Play(stream);
    EXPECT_EQ(stream->State, StreamState::Finished);
}

TEST_F(StreamBusTest, AThrowingFollowerDoesNotStallTheRun) {
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "debug build" : "release build");
        const bool wasDebug = Engine::Application::IsDebugBuild();
        Engine::Application::SetDebugBuild(debug);
        bus.Reset();
        bus.Register<LevelStart>();
        log.clear();
        // This follower throws without calling End. The bus has to hand the run on itself, or
        // waiting would not be reached.
        bus.Follow(Engine::TypeOf<LevelStart>(), Follower<Stream>::From<LevelStart>(Callback<LevelStart&>([this](LevelStart&) {
                       log.push_back("broken");
                       throw std::runtime_error("broken");
                   })));
        Follow<LevelStart>("waiting", 1);
        auto stream = std::make_shared<LevelStart>();
        if (debug)
            EXPECT_THROW(bus.Play(stream), std::runtime_error);
        else
            bus.Play(stream);
        // The flag is shared by the whole process, so it is put back before the checks.
        Engine::Application::SetDebugBuild(wasDebug);
        EXPECT_EQ(log, (std::vector<std::string>{"broken", "waiting"}));
        // This End belongs to waiting, the last follower, so it finishes the run.
        stream->End();
        EXPECT_EQ(stream->State, StreamState::Finished);
    }
}

TEST_F(StreamBusTest, AFollowerThatEndedBeforeThrowingIsNotHandedOnTwice) {
    const bool wasDebug = Engine::Application::IsDebugBuild();
    Engine::Application::SetDebugBuild(false);
    bus.Follow(Engine::TypeOf<LevelStart>(), Follower<Stream>::From<LevelStart>(Callback<LevelStart&>([this](LevelStart& s) {
                   log.push_back("ends then throws");
                   // This End already hands the run to b. If the exception that follows counted as
                   // a second end, c would be called too and the log would hold three names.
                   s.End();
                   throw std::runtime_error("late failure");
               })));
    Follow<LevelStart>("b", 1);
    Follow<LevelStart>("c", 2);
    auto stream = std::make_shared<LevelStart>();
    bus.Play(stream);
    Engine::Application::SetDebugBuild(wasDebug);
    EXPECT_EQ(log, (std::vector<std::string>{"ends then throws", "b"}));
}

}  // namespace
