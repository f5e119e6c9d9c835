/*
 * Sends events, streams and timers through small trees of contexts and checks who hears them and
 * what fails. MakeContext registers and initialises a context before it returns, so eager
 * listeners already follow when a test sends. A service passes itself to ContextExtensions, which
 * starts from the context that service belongs to; the nearest context upwards that registered the
 * type then handles the call. Two cases depend on timing: events sent while a tree initialises are
 * held back, and a factory item knows its context only during its own initialisation. The fixture
 * clears the static send state, clock, scenes and templates around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BusTestSupport.h"
#include "architecture/ContextExtensions.h"
#include "architecture/Exceptions.h"
#include "architecture/Factory.h"
#include "architecture/Lifecycle.h"
#include "engine/core/TypeRegistry.h"

using namespace Quenor::Kelvar;
using BusTesting::ContextTest;

namespace {

struct Ping : Event {
    std::string from;
};
// Streams and timers are found by their type alone, so empty types are enough.
struct Intro : Stream {};
struct Cooldown : Timer {};

// Follows during Initialize, which means an eager listener hears events as soon as its context is
// ready. The order of heard is the order of delivery.
class PingListener : public IInitializable {
public:
    std::vector<std::string> heard;
    void Initialize() override { ContextExtensions::FollowEvent<Ping>(this, KELVAR_BIND(this, OnPing)); }
    void OnPing(const Ping& p) { heard.push_back(p.from); }
    void Stop() { ContextExtensions::UnfollowEvent<Ping>(this, KELVAR_BIND(this, OnPing)); }
};

class PingSender : public IInitializable {
public:
    // Read once, in Initialize, so it has to be set before the context initialises the object.
    // That is why the test that needs it registers a ready-made instance.
    bool sendOnInitialize = false;
    void Initialize() override {
        if (sendOnInitialize) Send("initialize");
    }
    void Send(std::string from) {
        auto p = std::make_shared<Ping>();
        p->from = std::move(from);
        // The sender itself is the starting point of the lookup. An object no context knows ends
        // in ServiceNotFoundException.
        ContextExtensions::SendEvent(this, p);
    }
};

LEXORA_TYPE(PingListener, "Tests.PingListener") { t.Interface<IInitializable>(); }
// The declared name is the one that the resolution error must contain.
LEXORA_TYPE(PingSender, "Tests.PingSender") { t.Interface<IInitializable>(); }

using ContextBusTest = ContextTest;

TEST_F(ContextBusTest, SendersAndFollowersMeetOnTheNearestRegisteringContext) {
    Context* root = MakeContext("Root", nullptr, [](Context& c) {
        c.RegisterEvent<Ping>();
        c.Register<PingListener>().FromNew().NonLazy();
    });
    // Scene does not register Ping, so what its sender sends goes up to Root, where the listener
    // follows.
    Context* scene = MakeContext("Scene", root, [](Context& c) { c.Register<PingSender>().FromNew().NonLazy(); });
    auto listener = root->Resolve<PingListener>();
    scene->Resolve<PingSender>()->Send("scene");
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"scene"}));

    // A child that registers the type as well keeps its subtree's events to itself.
    Context* island = MakeContext("Island", root, [](Context& c) {
        c.RegisterEvent<Ping>();
        c.Register<PingSender>().FromNew().NonLazy();
    });
    island->Resolve<PingSender>()->Send("island");
    // Still the one entry from Scene: the event from Island stopped at Island.
    EXPECT_EQ(listener->heard.size(), 1u);
    // Registering twice fails on the same context only; Island could register Ping below Root.
    EXPECT_THROW(root->RegisterEvent<Ping>(), BusAlreadyRegisteredException);

    // An equal callback (same object and method) unfollows; services resolve through their own context.
    listener->Stop();
    scene->Resolve<PingSender>()->Send("after stop");
    EXPECT_EQ(listener->heard.size(), 1u);
    // The lookup starts at the sender's context, Scene, and finds the listener that Root holds.
    EXPECT_EQ(ContextExtensions::Resolve<PingListener>(scene->Resolve<PingSender>().get()), listener);
}

TEST_F(ContextBusTest, AnUnregisteredTypeNamesTheEventTheResolverAndTheContext) {
    // Not eager: the sender is first needed at the Resolve below.
    Context* scene = MakeContext("Scene", nullptr, [](Context& c) { c.Register<PingSender>().FromNew(); });
    auto sender = scene->Resolve<PingSender>();
    // Caught by hand instead of with EXPECT_THROW, because the message is examined too.
    try {
        sender->Send("x");
        FAIL() << "no resolution failure";
    } catch (const EventResolutionException& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(Engine::TypeOf<Ping>().FullName()), std::string::npos);
        EXPECT_NE(message.find("Tests.PingSender"), std::string::npos);
        EXPECT_NE(message.find("'Scene'"), std::string::npos);
    }
    // Called on the context directly and without a resolver. Timers and streams each report a
    // missing registration with their own exception type.
    EXPECT_THROW(scene->StartTimer(std::make_shared<Cooldown>(), nullptr), TimerResolutionException);
    EXPECT_THROW(scene->PlayStream(std::make_shared<Intro>(), nullptr), StreamResolutionException);
}

TEST_F(ContextBusTest, AnObjectWithoutAContextGetsServiceNotFound) {
    // Made on the stack and never registered. The error is about the missing context, not about
    // the event type as in the test before.
    PingSender stranger;
    EXPECT_THROW(stranger.Send("nobody"), ServiceNotFoundException);
}

TEST_F(ContextBusTest, AnEventSentWhileATreeInitialisesWaitsForTheWholeTree) {
    // The root's first eager service sends before the child's last eager service has followed.
    auto* child = Engine::GameObject::Create("Child")->AddComponent<Context>();
    child->AddDataAssetInstaller(std::make_shared<BusTesting::LambdaInstaller>([](Context& c) {
        c.Register<PingSender>().FromNew().NonLazy();
        c.Register<PingListener>().FromNew().NonLazy();
    }));
    MakeContext("Root", nullptr, [child](Context& c) {
        c.RegisterEvent<Ping>();
        auto sender = std::make_shared<PingSender>();
        sender->sendOnInitialize = true;
        c.Register<PingSender>().FromInstance(sender).NonLazy();
        c.RegisterContext().FromInstance(child);
    });
    // Exactly one entry: the event was held until the child's listener followed, then delivered
    // once. The child's own sender stays silent, as its flag is off.
    EXPECT_EQ(child->Resolve<PingListener>()->heard, (std::vector<std::string>{"initialize"}));
    // Every pause taken during the start has been released; a depth left above zero would hold
    // back later events.
    EXPECT_EQ(EventBus::PauseDepth(), 0);
}

struct Gadget : IInitializable {
    int pings = 0;
    void Initialize() override { ContextExtensions::FollowEvent<Ping>(this, KELVAR_BIND(this, OnPing)); }
    // Takes no argument, so the binding must also accept a handler that ignores the event.
    void OnPing() { ++pings; }
    void Leave() { ContextExtensions::UnfollowEvent<Ping>(this, KELVAR_BIND(this, OnPing)); }
};
LEXORA_TYPE(Gadget, "Tests.Gadget") { t.Interface<IInitializable>(); }

// Only makes the object. Spawn is what runs Initialize, with the owner's context within reach.
struct GadgetFactory : ClassFactory<Gadget> {
    std::shared_ptr<Gadget> CreateInstance() override { return std::make_shared<Gadget>(); }
};

TEST_F(ContextBusTest, AFactoryItemReachesItsContextOnlyWhileItInitialises) {
    Context* root = MakeContext("Root", nullptr, [](Context& c) {
        c.RegisterEvent<Ping>();
        c.Register<PingSender>().FromNew();
    });
    GadgetFactory factory;
    NoArgFactoryModel model;
    // The owner has to be in the model before Build, since the gadget's follow is resolved through
    // it.
    model.OwnerContext = root;
    factory.Build(model);
    auto gadget = factory.Spawn();
    root->Resolve<PingSender>()->Send("root");
    EXPECT_EQ(gadget->pings, 1);   // followed inside Initialize, without the payload
    // After Spawn the gadget no longer leads to a context, so it cannot unfollow this way,
    // although its subscription still delivers.
    EXPECT_THROW(gadget->Leave(), ServiceNotFoundException);
}

TEST_F(ContextBusTest, StreamsAndTimersThroughTheContext) {
    Context* root = MakeContext("Root", nullptr, [](Context& c) {
        c.RegisterStream<Intro>();
        c.RegisterTimer<Cooldown>();
    });
    std::vector<std::string> log;
    root->FollowStream<Intro>(Callback<Intro&>([&](Intro& s) {
                                  log.push_back("intro");
                                  // The listener ends the stream itself, which is why its state is
                                  // Finished right after PlayStream.
                                  s.End();
                              }),
                              nullptr);
    auto intro = std::make_shared<Intro>();
    root->PlayStream(intro, nullptr);
    EXPECT_EQ(intro->State, StreamState::Finished);

    // A fixed clock makes the two seconds exact and spares the test any real waiting.
    Engine::WallClock::Set(Engine::DateTime(2026, 1, 1));
    root->FollowTimer<Cooldown>(Callback<>([&] { log.push_back("cooldown"); }), nullptr);
    auto cooldown = std::make_shared<Cooldown>();
    cooldown->Setup(Engine::WallClock::Now() + Engine::TimeSpan::FromSeconds(2));
    root->StartTimer(cooldown, nullptr);
    root->Refresh();
    Engine::WallClock::Advance(Engine::TimeSpan::FromSeconds(2));
    // The clock now stands exactly on the end time, so reaching it is enough to finish the timer.
    // One entry in the log means that it fired once over both passes.
    root->Refresh();   // the per-frame pass ticks the timers
    EXPECT_EQ(log, (std::vector<std::string>{"intro", "cooldown"}));
}

// Its time stands still in 2031, so a remaining time computed from it is exact.
struct ServerClock : ITimerProvider {
    Engine::DateTime now{2031, 5, 5};
    Engine::DateTime Now() override { return now; }
    bool IsServerTime() override { return true; }
};
LEXORA_TYPE(ServerClock, "Tests.ServerClock") { t.Interface<ITimerProvider>(); }

TEST_F(ContextBusTest, ATimerProviderOfAParentGivesTheTimersTheirClock) {
    auto server = std::make_shared<ServerClock>();
    Context* root = MakeContext("Root", nullptr, [&](Context& c) { c.Register<ServerClock>().FromInstance(server).To<ITimerProvider>(); });
    // Scene owns the timer but has no provider, so the clock has to come from Root.
    Context* scene = MakeContext("Scene", root, [](Context& c) { c.RegisterTimer<Cooldown>(); });
    auto cooldown = std::make_shared<Cooldown>();
    cooldown->Setup(server->now + Engine::TimeSpan::FromSeconds(30));
    scene->StartTimer(cooldown, nullptr);
    // End minus the provider's now is 30 seconds; measured with another clock the rest would
    // differ.
    EXPECT_EQ(cooldown->TimeLeftExact(), Engine::TimeSpan::FromSeconds(30));
}

}  // namespace
