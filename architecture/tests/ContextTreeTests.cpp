/*
 * Exercises whole context trees: what a destroyed context leaves behind, how dismissal and refresh
 * are ordered, how failures unwind static state, how root and scene contexts come into being, and
 * how events and admin members tie in with initialisation. The tests build contexts with
 * MakeContext, attach registrations through WithInstaller or a template, and need Register before
 * Initialize. Much of what is checked is static and outlives a single context, such as the active
 * contexts, the initialisation depth, the EventBus pause depth and the admin registries. For that
 * reason a listener added to Context::OnContextChange is taken off again by the same test.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ContextLifecycleSupport.h"
#include "ContextTestSupport.h"
#include "architecture/Context.h"
#include "architecture/ContextProxy.h"
#include "architecture/EventBus.h"
#include "architecture/Exceptions.h"
#include "architecture/Injection.h"
#include "architecture/Lifecycle.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

using namespace Quenor::Kelvar;
using namespace CtxTesting;

namespace CtxTesting {
// An object a factory made and injected: no service, so nothing empties its handle later.
class LazyHolder {
    LEXORA_REFLECT(LazyHolder)
public:
    Lazy<Dep<7>> _later;
};
// The ResolveAttribute mark is how FulfillDependencies finds the field, although the holder itself
// is never registered as a service.
LEXORA_TYPE(LazyHolder, "Tests.Ctx.LazyHolder") { LEXORA_FIELD(_later).Mark(ResolveAttribute{}); }
}  // namespace CtxTesting

TEST_F(ContextLifecycle, HandlesOnADestroyedContextResolveNothing) {
    Context* c = WithInstaller(MakeContext("Gone"), [](Context& ctx) {
        ctx.Register<Dep<7>>().FromNew();
        ctx.Register<Service>().FromNew().To<INamed>();
    });
    c->Register();
    c->Initialize();
    // The handle is not read while the context lives, so its first Value() has to resolve against
    // a context that is already gone.
    LazyHolder holder;
    c->FulfillDependencies(&holder);
    // INamed is the only exposed type. That list decides which exception the last two checks get:
    // an exposed type fails to resolve, while an unexposed one is refused as such.
    ContextProxy proxy(c, {ServiceType::Of<INamed>()}, &Engine::TypeOf<int>());
    Engine::DestroyImmediate(c->GameObject());

    try {
        holder._later.Value();
        FAIL();
    } catch (const ServiceResolutionException& e) {
        // The message still names the context, so the name must be available after the game object
        // has been destroyed.
        EXPECT_NE(std::string(e.what()).find("located in context 'Gone'"), std::string::npos);
    }
    // Passing false turns a failed lookup into a null result instead of an exception, for the
    // handle and the proxy alike.
    EXPECT_EQ(holder._later.GetValue(false), nullptr);
    EXPECT_EQ(proxy.Resolve<INamed>(false), nullptr);
    EXPECT_THROW(proxy.Resolve<INamed>(), ServiceResolutionException);
    EXPECT_THROW(proxy.Resolve<Tagged<1>>(), ServiceNotExposedException);
}

TEST_F(ContextLifecycle, DismissalRunsOncePerKeyInEntryOrderAndSurvivesFailures) {
    Context* c = WithInstaller(MakeContext("Ctx"), [](Context& ctx) {
        // One instance is entered under two keys, INamed and its own type. Dismissal goes by key,
        // so this service is dismissed twice, then Tagged<1> once.
        ctx.Register<Service>().FromNew().To<INamed>().ToSelf().NonLazy();
        ctx.Register<Tagged<1>>().FromNew().NonLazy();
    });
    c->Register();
    c->Initialize();
    auto service = c->Resolve<Service>();
    service->throwOnDismiss = true;
    EXPECT_EQ(Context::GetContextForObject(service.get()), c);
    // Drops whatever creation and initialisation traced, so that the comparison below sees
    // dismissal alone.
    Trace().clear();
    Engine::Debug::Capture capture;
    int changes = 0;
    // The comparison adds 1 for a change of c and 0 for a change of any other context.
    Callback<Context*> onChange([&](Context* changed) { changes += changed == c; });
    Context::OnContextChange() += onChange;
    Engine::DestroyImmediate(c->GameObject());
    Context::OnContextChange() -= onChange;
    EXPECT_EQ(Trace(), (std::vector<std::string>{"dismiss service", "dismiss service", "dismiss T1"}));
    // Both dismissals of the service throw and each is logged by itself. The trace above shows
    // that the pass still reached T1.
    EXPECT_EQ(log->errors, (std::vector<std::string>{"CTX: " + Engine::TypeOf<Service>().FullName() + "/Dismiss is broken.",
                                                     "CTX: " + Engine::TypeOf<Service>().FullName() + "/Dismiss is broken."}));
    EXPECT_EQ(changes, 1);
    // The local handle still refers to the instance; what has ended is the context's claim on it.
    EXPECT_THROW(Context::GetContextForObject(service.get()), ServiceNotFoundException);
    EXPECT_TRUE(std::find(Context::ActiveContexts().begin(), Context::ActiveContexts().end(), c) == Context::ActiveContexts().end());
}

TEST_F(ContextLifecycle, RefreshCallsEachServiceGuardedInMakingOrder) {
    Context* c = WithInstaller(MakeContext("Ctx"), [](Context& ctx) {
        ctx.Register<Tagged<1>>().FromNew().NonLazy();
        ctx.Register<Tagged<2>>().FromNew().NonLazy();
    });
    c->Register();
    c->Initialize();
    // The first of the two services is the one that throws, so "refresh T2" in the trace shows
    // that the loop went on after a failure. With the second one throwing, the test would prove
    // nothing about that.
    c->Resolve<Tagged<1>>()->throwOnRefresh = true;
    Trace().clear();
    Engine::Debug::Capture capture;
    c->Refresh();
    EXPECT_EQ(Trace(), (std::vector<std::string>{"refresh T1", "refresh T2"}));
    EXPECT_EQ(log->errors.size(), 1u);
}

TEST_F(ContextLifecycle, FailedInitialisationLowersTheSendingPauseAgain) {
    // NonLazy moves creation into Initialize, so the failure comes out of that call and not out of
    // a later Resolve.
    Context* c = WithInstaller(MakeContext("Ctx"), [](Context& ctx) { ctx.Register<Throwing>().FromNew().NonLazy(); });
    c->Register();
    EXPECT_THROW(c->Initialize(), ServiceCreationFailureException);
    EXPECT_EQ(Context::InitializationDepth(), 0);
    // The pause depth is static. Left above zero, it would keep events of unrelated contexts
    // queued, so the throwing path has to lower it just as the normal path does.
    EXPECT_EQ(EventBus::PauseDepth(), 0);

    // A debug build rethrows a failing Initialize out of the context's initialisation.
    Engine::Application::SetDebugBuild(true);
    Context* d = WithInstaller(MakeContext("Debug"), [](Context& ctx) { ctx.Register<BrokenInit>().FromNew().NonLazy(); });
    d->Register();
    EXPECT_THROW(d->Initialize(), std::runtime_error);
    EXPECT_EQ(Context::InitializationDepth(), 0);
    EXPECT_EQ(EventBus::PauseDepth(), 0);
    // This list is static as well: entries left by the failed initialisation of d would still be
    // there for the next context.
    EXPECT_TRUE(Context::TempDependentObjects().empty());
}

TEST_F(ContextLifecycle, ObjectsFindTheirContextOnlyWhileItInitialisesThem) {
    Context* c = MakeContext("Ctx");
    c->Register();
    c->Initialize();
    auto made = std::make_shared<SelfFinder>();   // made by a factory, say: no service instance
    c->FulfillDependencies(made.get());
    // SelfFinder looked up its context during FulfillDependencies, when the object is tracked for
    // the time of the call. The same lookup fails straight afterwards, because the object is not a
    // service instance of c.
    EXPECT_EQ(made->found, c);
    EXPECT_THROW(Context::GetContextForObject(made.get()), ServiceNotFoundException);
}

TEST_F(ContextLifecycle, RootContextsWithoutTheFramework) {
    // This test registers a template for the bootstrap context only; the project context is
    // expected to come up without an error all the same.
    Engine::Templates::Register("BootstrapContext", [](Engine::GameObject& root) {
        auto* c = root.AddComponent<Context>();
        c->AddDataAssetInstaller(std::make_shared<FnInstaller>([](Context& ctx) { ctx.Register<Tagged<1>>().FromNew(); }));
    });
    RootContextCreator::LoadContexts();   // no loading hold: the project context follows at once
    Context* boot = RootContextCreator::BootstrapContext();
    Context* project = RootContextCreator::ProjectContext();
    ASSERT_NE(boot, nullptr);
    ASSERT_NE(project, nullptr);
    EXPECT_TRUE(log->errors.empty());
    EXPECT_EQ(project->ParentContext(), boot);
    // The link runs one way: the project context knows its parent, but the parent does not list it
    // as a child.
    EXPECT_TRUE(boot->ChildContexts().empty());
    // Tagged<1> is registered by the bootstrap installer, so finding it here means that the lookup
    // went up to the parent.
    EXPECT_NE(project->Resolve<Tagged<1>>(), nullptr);
    EXPECT_TRUE(project->IsInitialized());
    EXPECT_EQ(boot->GameObject()->Scene()->Name(), Engine::SceneManager::KeptSceneName);
}

namespace {
// Keeps the listener instead of calling it, which leaves the loading hold open until a test
// invokes held.
struct HeldInitializer : Ostrel::IInitializerWrapper {
    Delegate<> held;
    void AddLoaderHoldCompletedListener(Callback<> c) override { held += c; }
};
}  // namespace

TEST_F(ContextLifecycle, ReadingTheProjectContextBeforeTheHoldEndsMakesItEarly) {
    auto hold = std::make_shared<HeldInitializer>();
    Ostrel::Initializer::Set(hold);
    RootContextCreator::LoadContexts();
    // The listener is still waiting at this point, so the read itself has to build the context,
    // and it reports one error for doing so.
    Context* early = RootContextCreator::ProjectContext();
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(log->errors.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // that leaves the rest of the message free.
    EXPECT_EQ(log->errors[0].rfind("CTX: ProjectContext was created sooner than expected.", 0), 0u);
    hold->held();   // the hold ends: nothing more is made
    EXPECT_EQ(RootContextCreator::ProjectContext(), early);
    EXPECT_EQ(log->errors.size(), 1u);
}

TEST_F(ContextLifecycle, SceneContextsBindToTheirRootAndPersistenceIsChecked) {
    Engine::Templates::Register("SceneCtx", [](Engine::GameObject& root) {
        auto* c = root.AddComponent<Context>();
        c->AddDataAssetInstaller(std::make_shared<FnInstaller>([](Context& ctx) { ctx.Register<Tagged<2>>().FromNew(); }));
    });
    Context* boot = RootContextCreator::BootstrapContext();
    Engine::GameObject* holder = Engine::GameObject::Create("Creator");
    // The holder is inactive while the component is added and configured. Otherwise Awake would
    // run before contextPrefab and boundContext are set.
    holder->SetActive(false);
    auto* creator = holder->AddComponent<SceneContextCreator>();
    creator->contextPrefab = Engine::Templates::Get("SceneCtx");
    creator->boundContext = BoundContext::None;
    holder->SetActive(true);   // Awake: copy, register, initialise
    Context* scene = SceneContextCreator::sceneContext();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->IsInitialized());
    EXPECT_FALSE(scene->HasParent());
    EXPECT_NE(scene->Resolve<Tagged<2>>(), nullptr);
    // The final false asks for null instead of an exception. With BoundContext::None there is no
    // parent in which the search could go on.
    EXPECT_EQ(scene->Resolve<Tagged<1>>(nullptr, ServiceType::DEFAULT_ID, false), nullptr);
    EXPECT_TRUE(scene->GameObject()->IsChildOf(holder));
    (void)boot;

    // A child of a root context under some other scene object cannot survive scene loads.
    Context* root = MakeContext("Root");
    Engine::GameObject* elsewhere = Engine::GameObject::Create("Elsewhere");
    Context* stray = MakeContext("Stray", elsewhere);
    // Unlike "Stray", this context sits under no other object, so it can be carried over to the
    // kept scene.
    Context* top = MakeContext("Top");
    WithInstaller(root, [&](Context& ctx) {
        ctx.RegisterContext().FromInstance(top);
        ctx.RegisterContext().FromInstance(stray);
    });
    root->Register();
    root->Initialize();
    try {
        root->CheckPersistence();
        FAIL();
    } catch (const SubcontextImpersistenceException& e) {
        EXPECT_NE(std::string(e.what()).find("'Stray'"), std::string::npos);
    }
    // The check throws because of "Stray", yet "Top", which was registered ahead of it, has still
    // ended up in the kept scene.
    EXPECT_EQ(top->GameObject()->Scene()->Name(), Engine::SceneManager::KeptSceneName);
}

namespace CtxTesting {
struct LifecyclePing : Event {};
// Sends from inside initialisation, before contexts further down the tree have set up their
// followers. The context pointer must be set before Initialize runs.
struct Sender : IInitializable {
    Context* context = nullptr;
    void Initialize() override { context->SendEvent(std::make_shared<LifecyclePing>(), &Engine::TypeOf<Sender>()); }
};
// Starts following only in its own Initialize, so an event delivered earlier than that would be
// missed.
struct Receiver : IInitializable {
    Context* context = nullptr;
    int received = 0;
    void Initialize() override {
        context->FollowEvent<LifecyclePing>(Callback<>([this] { ++received; }), &Engine::TypeOf<Receiver>());
    }
};

class AdminPanelHost : public Engine::Component {
    LEXORA_REFLECT(AdminPanelHost)
public:
    int _level = 3;
    int Refill() { return 0; }   // (the type registry cannot describe a method returning void yet)
};
LEXORA_TYPE(AdminPanelHost, "Tests.Ctx.AdminPanelHost") {
    t.Base<Engine::Component>();
    LEXORA_FIELD(_level).Mark(AdminValueAttribute{"Debug/Level"});
    // The method carries the mark twice, and each mark yields its own registry entry: one member,
    // two paths.
    LEXORA_METHOD(Refill).Mark(AdminMethodAttribute{"Debug/Refill"}).Mark(AdminMethodAttribute{"Debug/Refill twice", {2}});
}

// Setting active notifies nobody. A test switches admin mode on in two steps: it sets active
// first, then invokes activated.
struct SwitchableSuperUser : Ostrel::SuperUserPlaceholder {
    bool active = false;
    Delegate<> activated;
    bool IsActive() override { return active; }
    void AddAdminActivatedListener(Callback<> l) override { activated += l; }
};
}  // namespace CtxTesting

TEST_F(ContextLifecycle, EventsSentDuringTheTreeInitialisationWaitForTheWholeTree) {
    auto sender = std::make_shared<Sender>();
    auto receiver = std::make_shared<Receiver>();
    Context* root = MakeContext("Bootstrap");
    Context* child = MakeContext("Child", root->GameObject());
    sender->context = root;
    receiver->context = child;
    WithInstaller(root, [&](Context& c) {
        // The event type is registered in the root alone; the receiver follows it through the
        // child context and is reached all the same.
        c.RegisterEvent<LifecyclePing>();
        c.Register<Sender>().FromInstance(sender).NonLazy();
        c.RegisterContext().FromInstance(child);
    });
    WithInstaller(child, [&](Context& c) { c.Register<Receiver>().FromInstance(receiver).NonLazy(); });
    root->Register();
    root->Initialize();
    // The root's services initialise before the child's. Had the event gone out at once, the
    // receiver would not have been following yet and the count would be 0.
    EXPECT_EQ(receiver->received, 1);
}

namespace CtxTesting {
struct Said : Event {
    std::string word;
};
// Sends its word from its Initialize.
struct Sayer : IInitializable {
    Context* context = nullptr;
    std::string word;
    void Initialize() override {
        auto said = std::make_shared<Said>();
        said->word = word;
        context->SendEvent(said, &Engine::TypeOf<Sayer>());
    }
};
}  // namespace CtxTesting

TEST_F(ContextLifecycle, EachChildInitialisationNestsItsOwnSendingPause) {
    // A child's pause ending moves the insertion point to the queue's front, so a later sibling's
    // event is delivered before those queued earlier.
    Context* p = MakeContext("P");
    Context* a = MakeContext("A", p->GameObject());
    Context* b = MakeContext("B", p->GameObject());
    auto sayer = [](Context* c, std::string word) {
        auto s = std::make_shared<Sayer>();
        s->context = c;
        s->word = std::move(word);
        // The shared pointer is captured by value because the local one ends with this lambda,
        // while the installer runs later.
        WithInstaller(c, [s](Context& ctx) { ctx.Register<Sayer>().FromInstance(s).NonLazy(); });
    };
    std::vector<std::string> heard;
    Callback<Said&> hear([&](Said& said) { heard.push_back(said.word); });
    WithInstaller(p, [&](Context& ctx) {
        ctx.RegisterEvent<Said>();
        ctx.RegisterContext().FromInstance(a);
        ctx.RegisterContext().FromInstance(b);
    });
    sayer(p, "E1");
    sayer(a, "E2");
    sayer(b, "E3");
    p->Register();
    // Following comes after Register, since a bus ignores followers of a type it does not know
    // yet, and before Initialize, which releases the queue when it ends.
    p->FollowEvent<Said>(hear, nullptr);
    p->Initialize();
    // E1 is queued at slot 0 under the pause of P, and E2 at slot 1 under the nested pause of A.
    // When that inner pause ends, insertion restarts at slot 0, so E3 from B lands in front: E3,
    // E1, E2.
    EXPECT_EQ(heard, (std::vector<std::string>{"E3", "E1", "E2"}));
    EXPECT_EQ(EventBus::PauseDepth(), 0);
}

TEST_F(ContextLifecycle, AdminMembersRegisterInAdminModeOrWhenItTurnsOn) {
    auto superUser = std::make_shared<SwitchableSuperUser>();
    Ostrel::SuperUser::Set(superUser);
    int changes = 0;
    Callback<Context*> onChange([&](Context*) { ++changes; });
    Context::OnContextChange() += onChange;

    // Admin mode off: nothing recorded, the late registration is armed once.
    Context* c = MakeContext("Ctx");
    auto* host = c->GameObject()->AddComponent<AdminPanelHost>();
    WithInstaller(c, [&](Context& ctx) { ctx.Register<AdminPanelHost>().FromInstance(host).NonLazy(); });
    c->Register();
    c->Initialize();
    EXPECT_TRUE(AdminValueRegistry::MemberData().empty());
    EXPECT_EQ(superUser->activated.Count(), 1u);

    superUser->active = true;
    superUser->activated();
    // The host was injected while admin mode was off, so its members have to be picked up
    // afterwards. Entries follow the order of the marks, which puts "Debug/Refill twice" at index
    // 1.
    ASSERT_EQ(AdminValueRegistry::MemberData().size(), 1u);
    EXPECT_EQ(AdminValueRegistry::MemberData()[0].second.Path, "Debug/Level");
    EXPECT_EQ(AdminValueRegistry::MemberData()[0].second.Context, c);
    ASSERT_EQ(AdminMethodRegistry::MethodData().size(), 2u);
    EXPECT_EQ(AdminMethodRegistry::MethodData()[1].first, "Debug/Refill twice");
    EXPECT_EQ(changes, 2);   // at injection (marks found, nothing recorded) and when admin mode turned on

    Engine::DestroyImmediate(c->GameObject());
    // Each value entry refers to its context, so entries that stayed behind would point at a
    // destroyed object.
    EXPECT_TRUE(AdminValueRegistry::MemberData().empty());
    EXPECT_TRUE(AdminMethodRegistry::MethodData().empty());
    Context::OnContextChange() -= onChange;
}

TEST_F(ContextLifecycle, SceneCreatorsRefuseSceneObjectsAndContextsRegisterOnce) {
    // Created directly in the scene instead of coming from Engine::Templates, which is the
    // difference the creator checks for.
    Engine::GameObject* sceneObject = Engine::GameObject::Create("NotATemplate");
    sceneObject->AddComponent<Context>();
    Engine::GameObject* holder = Engine::GameObject::Create("Creator");
    holder->SetActive(false);
    holder->AddComponent<SceneContextCreator>()->contextPrefab = sceneObject;
    Engine::Debug::Capture capture;
    holder->SetActive(true);   // Awake raises; the engine logs it
    EXPECT_TRUE(capture.Contains("SceneContextCreator can only be used with templates"));

    Context* c = MakeContext("Once");
    c->Register();
    EXPECT_THROW(c->Register(), std::logic_error);
    // Counting, unlike searching, would also reveal a duplicate: the refused second Register must
    // not add another entry.
    EXPECT_EQ(std::count(Context::ActiveContexts().begin(), Context::ActiveContexts().end(), c), 1);
}
