/*
 * Checks how a bus picks and orders its followers, and how the static send queue orders
 * deliveries. A type has to be registered before a follower of it is kept; TrySend then delivers
 * at once, or queues the event while a pause or another delivery is under way. In most tests
 * followers push their names to a log, which is compared with the expected order. Because pause
 * depth, queue and invoking state are static, the fixture resets them around each test, and the
 * table loops do so again for each case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "architecture/EventBus.h"
#include "architecture/Exceptions.h"
#include "architecture/SafeListenerExtensions.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/TypeRegistry.h"

using namespace Quenor::Kelvar;

namespace {

struct E1 : Event {};
struct E2 : Event {};
struct E3 : Event {};
struct E4 : Event {};

class IScoreEvent : public IEvent {};
struct ScoreGained : Event, IScoreEvent {
    int points = 0;
};
struct ScoreLost : Event, IScoreEvent {};

// These descriptions declare which interfaces an event type has, which is what Register with true
// uses to link ScoreGained and ScoreLost under IScoreEvent.
LEXORA_TYPE(IScoreEvent, "Tests.IScoreEvent") { t.Interface<IEvent>(); }
LEXORA_TYPE(ScoreGained, "Tests.ScoreGained") { t.Base<Event>().Interface<IScoreEvent>(); }
LEXORA_TYPE(ScoreLost, "Tests.ScoreLost") { t.Base<Event>().Interface<IScoreEvent>(); }

class EventBusTest : public ::testing::Test {
public:
    void SetUp() override { EventBus::ResetSendState(); }
    void TearDown() override { EventBus::ResetSendState(); }

    // A follower that logs its name and then runs `then`.
    template <class T> void On(const std::string& name, std::function<void()> then = {}, int order = 0) {
        bus.Follow(Engine::TypeOf<T>(), Follower<Event>::From<T>(Callback<T&>([this, name, then](T&) {
                       // The name is logged before the follow-up runs, so anything the follow-up
                       // sends shows up after it in the log.
                       log.push_back(name);
                       if (then) then();
                   })),
                   order);
    }
    template <class T> void Send() { bus.TrySend(std::make_shared<T>()); }

    EventBus bus;
    std::vector<std::string> log;
};

TEST_F(EventBusTest, FollowersRunByOrderThenByKey) {
    struct Case {
        const char* name;
        std::function<void(EventBusTest&, std::map<std::string, Callback<E1&>>&)> setUp;
        std::vector<std::string> expected;
    };
    auto make = [](EventBusTest& t, const std::string& name) {
        return Callback<E1&>([&t, name](E1&) { t.log.push_back(name); });
    };
    auto follow = [](EventBusTest& t, Callback<E1&> cb, int order) {
        t.bus.Follow(Engine::TypeOf<E1>(), Follower<Event>::From<E1>(cb), order);
    };
    const std::vector<Case> cases = {
        {"orders 20, 0, 3, 0",
         [&](EventBusTest& t, auto& cbs) {
             // Lower orders run first, and equal orders run in the order of following: b0 and d0
             // share order 0, so b0 stays ahead.
             follow(t, make(t, "a20"), 20);
             follow(t, make(t, "b0"), 0);
             follow(t, make(t, "c3"), 3);
             follow(t, make(t, "d0"), 0);
         },
         {"b0", "d0", "c3", "a20"}},
        {"order -1 before 0",
         [&](EventBusTest& t, auto& cbs) {
             follow(t, make(t, "zero"), 0);
             follow(t, make(t, "minus"), -1);
         },
         {"minus", "zero"}},
        {"a freed key is taken again",
         [&](EventBusTest& t, auto& cbs) {
             // The callback is kept because a lambda callback equals only its own copies, so
             // Unfollow needs this very one. A, B and C take successive keys; removing B frees the
             // middle key and D takes it, which puts D before C although it followed last.
             cbs["B"] = make(t, "B");
             follow(t, make(t, "A"), 0);
             follow(t, cbs["B"], 0);
             follow(t, make(t, "C"), 0);
             t.bus.Unfollow(Engine::TypeOf<E1>(), Follower<Event>::From<E1>(cbs["B"]));
             follow(t, make(t, "D"), 0);
         },
         {"A", "D", "C"}},
        {"extreme orders",
         [&](EventBusTest& t, auto& cbs) {
             follow(t, make(t, "max"), 2147483647);
             // Written as a subtraction because 2147483648 does not fit into a 32-bit int before
             // the minus is applied. Together with the maximum it shows that keys do not wrap
             // around at the ends of the range.
             follow(t, make(t, "min"), -2147483647 - 1);
             follow(t, make(t, "zero"), 0);
         },
         {"min", "zero", "max"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EventBus::ResetSendState();
        bus.Reset();
        log.clear();
        bus.Register<E1>();
        std::map<std::string, Callback<E1&>> cbs;
        c.setUp(*this, cbs);
        Send<E1>();
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(EventBusTest, KeyArithmetic) {
    EXPECT_EQ(EventBus::FirstKey(0), 0);
    // Orders 0 and 1 start 2147483649 apart (2^31 + 1), which leaves followers of order 0 room to
    // count upwards without running into order 1. The value exceeds 32 bits, so the arithmetic has
    // to be done in 64.
    EXPECT_EQ(EventBus::FirstKey(1), 2147483649LL);
    EXPECT_EQ(EventBus::FirstKey(-1), -2147483649LL);
}

// Nested sends, resends and paused initialisation: the order of deliveries across the shared queue.
TEST_F(EventBusTest, DeliveryOrder) {
    struct Case {
        const char* name;
        std::function<void(EventBusTest&)> run;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"depth first: E1 sends E2 and E3, E2 sends E4",
         [](EventBusTest& t) {
             // Both events are queued while E1 is being delivered. E2 goes first, and the E4 it
             // sends is put ahead of the waiting E3, not behind it.
             t.On<E1>("E1", [&t] { t.Send<E2>(); t.Send<E3>(); });
             t.On<E2>("E2", [&t] { t.Send<E4>(); });
             t.On<E3>("E3");
             t.On<E4>("E4");
             t.Send<E1>();
         },
         {"E1", "E2", "E4", "E3"}},
        {"a resend of the same type waits until every follower had the first",
         [](EventBusTest& t) {
             // The flag is shared because the follower is copied around as a std::function; all
             // copies must see the same value. It also limits the resend to one, which would
             // otherwise go on forever.
             auto sent = std::make_shared<bool>(false);
             t.On<E1>("a", [&t, sent] {
                 if (!*sent) { *sent = true; t.Send<E1>(); }
             });
             t.On<E1>("b");
             t.Send<E1>();
         },
         {"a", "b", "a", "b"}},
        {"nothing is delivered while paused; then in sending order",
         [](EventBusTest& t) {
             t.On<E1>("E1");
             t.On<E2>("E2");
             EventBus::PauseSending();
             t.Send<E1>();
             t.Send<E2>();
             t.log.push_back("unpause");
             EventBus::UnpauseSending();
         },
         {"unpause", "E1", "E2"}},
        {"an inner pause that ends moves later sends to the front",
         [](EventBusTest& t) {
             t.On<E1>("E1");
             t.On<E2>("E2");
             t.On<E3>("E3");
             // E1 takes slot 0 and E2, sent inside the inner pause, slot 1. The end of the inner
             // pause moves insertion back to slot 0, so E3 goes in front of both, and delivery
             // starts only when the outer pause ends.
             EventBus::PauseSending();
             t.Send<E1>();
             EventBus::PauseSending();
             t.Send<E2>();
             EventBus::UnpauseSending();
             t.Send<E3>();
             EventBus::UnpauseSending();
         },
         {"E3", "E1", "E2"}},
        {"events sent by followers of a released queue still go depth first",
         [](EventBusTest& t) {
             t.On<E1>("E1", [&t] { t.Send<E2>(); });
             t.On<E2>("E2");
             t.On<E3>("E3");
             EventBus::PauseSending();
             // E1 and E3 are both waiting on release. The E2 sent by the follower of E1 still
             // overtakes E3.
             t.Send<E1>();
             t.Send<E3>();
             EventBus::UnpauseSending();
         },
         {"E1", "E2", "E3"}},
        {"an unpause during a delivery only lowers the depth",
         [](EventBusTest& t) {
             t.On<E1>("E1", [&t] {
                 EventBus::PauseSending();
                 t.Send<E2>();
                 // The depth is back at zero here, but E1 is still being delivered, so the queue
                 // is not drained from within the follower. E2 waits until that follower returns.
                 EventBus::UnpauseSending();
                 t.log.push_back("after unpause");
             });
             t.On<E2>("E2");
             t.Send<E1>();
         },
         {"E1", "after unpause", "E2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EventBus::ResetSendState();
        bus.Reset();
        log.clear();
        bus.Register<E1>();
        bus.Register<E2>();
        bus.Register<E3>();
        bus.Register<E4>();
        c.run(*this);
        EXPECT_EQ(log, c.expected);
        // A case that left the invoking flag set or events queued would distort whatever is sent
        // next, so both are checked after each one.
        EXPECT_FALSE(EventBus::IsInvoking());
        EXPECT_EQ(EventBus::QueuedCount(), 0u);
    }
}

TEST_F(EventBusTest, DeliveryWorksOnACopyOfTheFollowers) {
    bus.Register<E1>();
    Callback<E1&> late([this](E1&) { log.push_back("late"); });
    Callback<E1&> joiner([this](E1&) { log.push_back("joiner"); });
    On<E1>("first", [&] {
        bus.Unfollow(Engine::TypeOf<E1>(), Follower<Event>::From<E1>(late));
        bus.Follow(Engine::TypeOf<E1>(), Follower<Event>::From<E1>(joiner));
    });
    // Order 5 puts this follower after "first", so it has already been unfollowed when its turn
    // comes. The delivery in progress still calls it, while the newly added joiner has to wait for
    // the next send.
    bus.Follow(Engine::TypeOf<E1>(), Follower<Event>::From<E1>(late), 5);
    Send<E1>();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "late"}));
    log.clear();
    // The coming send makes "first" follow with joiner again, and following with an equal callback
    // twice throws. Hence joiner is removed beforehand.
    bus.Unfollow(Engine::TypeOf<E1>(), Follower<Event>::From<E1>(joiner));
    Send<E1>();
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
}

TEST_F(EventBusTest, FollowersWithAndWithoutThePayload) {
    struct Listener {
        int withPayload = 0;
        int without = 0;
        void OnGained(const ScoreGained& e) { withPayload += e.points; }
        void OnAny() { ++without; }
    } listener;
    bus.Register<ScoreGained>();
    bus.Follow(Engine::TypeOf<ScoreGained>(), Follower<Event>::From<ScoreGained>(KELVAR_BIND(&listener, OnGained)));
    bus.Follow(Engine::TypeOf<ScoreGained>(), Follower<Event>::From<ScoreGained>(KELVAR_BIND(&listener, OnAny)));
    auto e = std::make_shared<ScoreGained>();
    e->points = 7;
    bus.TrySend(e);
    EXPECT_EQ(listener.withPayload, 7);
    EXPECT_EQ(listener.without, 1);

    // An equal callback (same object and method) cannot follow twice, and unfollows the first.
    auto again = Follower<Event>::From<ScoreGained>(KELVAR_BIND(&listener, OnAny));
    EXPECT_THROW(bus.Follow(Engine::TypeOf<ScoreGained>(), again), std::invalid_argument);
    bus.Unfollow(Engine::TypeOf<ScoreGained>(), again);
    bus.TrySend(e);
    EXPECT_EQ(listener.without, 1);
    // Two sends of 7 points each: removing the other follower left this one in place.
    EXPECT_EQ(listener.withPayload, 14);
}

TEST_F(EventBusTest, RegistrationAndLinks) {
    bus.Register<ScoreGained>(true);
    EXPECT_THROW(bus.Register<ScoreGained>(), BusAlreadyRegisteredException);
    EXPECT_TRUE(bus.HasType(Engine::TypeOf<ScoreGained>()));
    // Linking reaches IScoreEvent but stops short of IEvent. The linked type is known to the bus
    // yet has no callback map of its own.
    EXPECT_TRUE(bus.HasType(Engine::TypeOf<IScoreEvent>()));
    EXPECT_FALSE(bus.HasType(Engine::TypeOf<IEvent>()));
    EXPECT_EQ(bus.GetCallbackMap(Engine::TypeOf<IScoreEvent>()), nullptr);

    int heard = 0;
    Callback<IScoreEvent&> any([&](IScoreEvent&) { ++heard; });
    // Following a linked type attaches the follower to the event types linked under it at this
    // moment.
    bus.Follow(Engine::TypeOf<IScoreEvent>(), Follower<Event>::From<IScoreEvent>(any));
    // Registered under the link later: does not receive the earlier link follower.
    bus.Register<ScoreLost>(true);
    bus.TrySend(std::make_shared<ScoreGained>());
    bus.TrySend(std::make_shared<ScoreLost>());
    EXPECT_EQ(heard, 1);
    bus.Unfollow(Engine::TypeOf<IScoreEvent>(), Follower<Event>::From<IScoreEvent>(any));
    bus.TrySend(std::make_shared<ScoreGained>());
    EXPECT_EQ(heard, 1);

    // Unknown types: follow and unfollow do nothing.
    bus.Follow(Engine::TypeOf<E4>(), Follower<Event>::From<E4>(Callback<>([] {})));
    EXPECT_FALSE(bus.HasType(Engine::TypeOf<E4>()));
}

TEST_F(EventBusTest, AQueuedSendOutlivesItsBus) {
    auto bus2 = std::make_unique<EventBus>();
    bus2->Register<E1>();
    int heard = 0;
    bus2->Follow(Engine::TypeOf<E1>(), Follower<Event>::From<E1>(Callback<>([&] { ++heard; })));
    EventBus::PauseSending();
    bus2->TrySend(std::make_shared<E1>());
    // The queued send must hold what its delivery needs, since the bus is gone before the pause
    // ends.
    bus2.reset();
    EventBus::UnpauseSending();
    EXPECT_EQ(heard, 1);
}

TEST_F(EventBusTest, ARethrownFailureDoesNotLeaveTheBusInvoking) {
    const bool wasDebug = Engine::Application::IsDebugBuild();
    Engine::Application::SetDebugBuild(true);
    bus.Register<E1>();
    bus.Register<E2>();
    On<E1>("E1", [this] {
        // E2 is queued because E1 is still being delivered. The exception then leaves the delivery
        // before the queue is drained, so E2 stays behind.
        Send<E2>();
        throw std::runtime_error("broken");
    });
    On<E2>("E2");
    EXPECT_THROW(Send<E1>(), std::runtime_error);
    EXPECT_FALSE(EventBus::IsInvoking());
    Engine::Application::SetDebugBuild(wasDebug);
    log.clear();
    // The next send is delivered at once; the event left queued by the failed delivery follows it.
    Send<E2>();
    EXPECT_EQ(log, (std::vector<std::string>{"E2", "E2"}));
}

TEST_F(EventBusTest, AFailingFollowerIsLoggedAndTheOthersRunInReleaseBuilds) {
    const bool wasDebug = Engine::Application::IsDebugBuild();
    // The build flag decides between rethrowing and logging, so it is set explicitly and put back
    // afterwards.
    Engine::Application::SetDebugBuild(false);
    Engine::Debug::Capture capture;
    bus.Register<E1>();
    On<E1>("first", [] { throw std::runtime_error("broken"); });
    On<E1>("second");
    Send<E1>();
    Engine::Application::SetDebugBuild(wasDebug);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(capture.Count(Engine::LogType::Exception), 1u);
}

}  // namespace
