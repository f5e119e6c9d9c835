/*
 * Checks contexts from registration to dismissal: installers, resolution through parents and
 * exposed keys, injection, event pauses, admin members, and the creators of root and scene
 * contexts. Most tests build a small tree of contexts, attach function installers, call Register
 * and then Initialize on the top one, and inspect what happened. Installers have to be attached
 * before Register, because that is when their bodies run. The sample services write to one shared
 * trace, which turns the order of making, injection and initialisation into a list that can be
 * compared. Contexts are found through static state too, so the fixture has to reset between
 * tests.
 */
#include "architecture/Context.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ContextTestSupport.h"
#include "architecture/ContextProxy.h"
#include "architecture/EventBus.h"
#include "architecture/Exceptions.h"
#include "architecture/Injection.h"
#include "architecture/Lifecycle.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

using namespace Quenor::Kelvar;

namespace CtxTesting {

std::vector<std::string>& Trace() {
    // Static, so the list outlives each test; the fixture's SetUp has to clear it or entries from
    // an earlier test would show up in the next comparison.
    static std::vector<std::string> trace;
    return trace;
}

// An installer made of a function, standing in for any kind.
struct FnInstaller : DataAssetInstaller {
    // Runs during Register, after the test has attached it. Whatever it captures by reference must
    // still exist then.
    std::function<void(Context&)> body;
    explicit FnInstaller(std::function<void(Context&)> b) : body(std::move(b)) {}
    void Install(Context& c) override { body(c); }
};

// A service that records its making, initialisation and dismissal under its name.
struct Named : IInitializable, IDismissible, IRefreshable {
    std::string name;
    bool initialized = false;
    // The two throw flags act after the trace entry is written, so a failing call still appears in
    // the trace and tests can show that it was attempted.
    bool throwOnDismiss = false;
    bool throwOnRefresh = false;
    explicit Named(std::string n = "?") : name(std::move(n)) { Trace().push_back("make " + name); }
    void Initialize() override {
        initialized = true;
        Trace().push_back("init " + name);
    }
    void Dismiss() override {
        Trace().push_back("dismiss " + name);
        if (throwOnDismiss) throw std::runtime_error("dismiss failed");
    }
    void Refresh() override {
        Trace().push_back("refresh " + name);
        if (throwOnRefresh) throw std::runtime_error("refresh failed");
    }
};
// Each N gives a separate type and so a separate service key, while the trace name follows the
// number: Tagged<3> writes "make T3".
template <int N> struct Tagged : Named {
    Tagged() : Named("T" + std::to_string(N)) {}
};
// Not related to Named, despite the similar name. Service derives from both, which lets it be
// bound to INamed while Named alone can't be.
struct INamed {
    virtual ~INamed() = default;
};
struct Service : Named, INamed {
    Service() : Named("service") {}
};
// Neither a base of Service nor registered by any test, so it serves both as an illegal binding
// target and as a key that can't be found.
struct Unrelated {};

// Installer kinds.
struct ClassInstaller : Installer {
    void Install(Context& c) override { c.Register<Tagged<1>>().FromNew().NonLazy(); }
};
LEXORA_TYPE(ClassInstaller, "Tests.Ctx.ClassInstaller") { t.Base<Installer>(); }
struct ComponentInstaller : MonoInstaller {
    void Install(Context& c) override { c.Register<Tagged<2>>().FromNew().NonLazy(); }
};
struct TemplateInstaller : MonoInstaller {
    void Install(Context& c) override { c.Register<Tagged<3>>().FromNew().NonLazy(); }
};

// Injection: a base with two fields and a subclass with one.
template <int N> struct Dep {
    // Tracing in the constructor shows when a dependency is made, which is how the tests tell
    // eager injection from a lazy handle.
    Dep() { Trace().push_back("dep" + std::to_string(N)); }
};
class BaseService : public IInitializable {
    LEXORA_REFLECT(BaseService)
public:
    std::shared_ptr<Dep<1>> _b1;
    std::shared_ptr<Dep<2>> _b2;
    // Writes "init sub" although it sits in the base, since only SubService is registered and it
    // inherits this method.
    void Initialize() override { Trace().push_back("init sub"); }
};
LEXORA_TYPE(BaseService, "Tests.Ctx.BaseService") {
    LEXORA_FIELD(_b1).Mark(ResolveAttribute{});
    LEXORA_FIELD(_b2).Mark(ResolveAttribute{});
}
class SubService : public BaseService {
    LEXORA_REFLECT(SubService)
public:
    std::shared_ptr<Dep<3>> _s1;
    // Starts filled so that a test can tell "cleared by injection" from "left alone". Building it
    // also writes "dep4" before any field is injected.
    std::shared_ptr<Dep<4>> _optional = std::make_shared<Dep<4>>();
    float _speed = 0;
    Lazy<Dep<5>> _lazy;
    Lazy<Dep<6>> _missingLazy;
};
LEXORA_TYPE(SubService, "Tests.Ctx.SubService") {
    t.Base<BaseService>();
    LEXORA_FIELD(_s1).Mark(ResolveAttribute{});
    // The false marks the dependency as not required: a miss sets the field to null instead of
    // raising.
    LEXORA_FIELD(_optional).Mark(ResolveAttribute{false});
    // The mark carries an id, so the float is looked up as "speed" and not under the default id.
    // The field holds a plain value, copied out of the registered float.
    LEXORA_FIELD(_speed).Mark(ResolveAttribute{"speed"});
    LEXORA_FIELD(_lazy).Mark(ResolveAttribute{});
    LEXORA_FIELD(_missingLazy).Mark(ResolveAttribute{});
}
class NeedsMissing : public IInitializable {
    LEXORA_REFLECT(NeedsMissing)
public:
    std::shared_ptr<Dep<9>> _missing;
    void Initialize() override { Trace().push_back("init needs-missing"); }
};
// With no flag given, the mark is required, and a missing Dep<9> makes the injection fail.
LEXORA_TYPE(NeedsMissing, "Tests.Ctx.NeedsMissing") { LEXORA_FIELD(_missing).Mark(ResolveAttribute{}); }

// Two services that inject each other.
class CycleB;
class CycleA : public IInitializable {
    LEXORA_REFLECT(CycleA)
public:
    // Together with CycleB::_a this forms a ring of strong pointers. Reference counting alone
    // wouldn't free the pair, so something has to empty the fields when the context ends.
    std::shared_ptr<CycleB> _b;
    bool initialized = false;
    void Initialize() override {
        initialized = true;
        Trace().push_back("init A");
    }
};
class CycleB : public IInitializable {
    LEXORA_REFLECT(CycleB)
public:
    std::shared_ptr<CycleA> _a;
    // Reads through _a without a check, so it relies on fields being injected before Initialize
    // runs.
    void Initialize() override { Trace().push_back(std::string("init B, A initialised: ") + (_a->initialized ? "yes" : "no")); }
};
LEXORA_TYPE(CycleA, "Tests.Ctx.CycleA") { LEXORA_FIELD(_b).Mark(ResolveAttribute{}); }
LEXORA_TYPE(CycleB, "Tests.Ctx.CycleB") { LEXORA_FIELD(_a).Mark(ResolveAttribute{}); }

struct Throwing {
    Throwing() { throw std::runtime_error("cannot make"); }
};
// Can be made but not initialised, unlike Throwing, so the two reach different failure paths.
struct BrokenInit : IInitializable {
    void Initialize() override { throw std::runtime_error("init failed"); }
};
struct Probe : Engine::Component {};
// Derived from Context to show that a context subclass is refused as an ordinary service, whereas
// Context itself is accepted under an id.
struct ChildContext : Context {};
LEXORA_TYPE(ChildContext, "Tests.Ctx.ChildContext") { t.Base<Context>(); }

// Asks for its own context while it initialises.
struct SelfFinder : IInitializable {
    Context* found = nullptr;
    void Initialize() override { found = Context::GetContextForObject(this); }
};

}  // namespace CtxTesting

using namespace CtxTesting;

class ContextLifecycle : public ContextTesting::ContextFixture {
protected:
    void SetUp() override {
        ContextFixture::SetUp();
        // Cleared after the base set-up, so entries written during that set-up would be dropped as
        // well.
        Trace().clear();
    }
    void TearDown() override {
        // The viewer installer is set on the class, not on one context, so without this it would
        // stay in place for the following tests.
        Context::SetViewerInstaller(nullptr);
        ContextFixture::TearDown();
    }
    // Returns the context so the call can wrap MakeContext. It may be used several times on one
    // context, and the bodies then run in the order they were added.
    static Context* WithInstaller(Context* c, std::function<void(Context&)> body) {
        c->AddDataAssetInstaller(std::make_shared<FnInstaller>(std::move(body)));
        return c;
    }
};

TEST_F(ContextLifecycle, InstallersRunInKindOrderThenTheViewer) {
    Engine::Templates::Register("InstallerTemplate", [](Engine::GameObject& root) { root.AddComponent<TemplateInstaller>(); });
    // Set before any other installer is added, yet its T5 and T6 must come last in the trace.
    Context::SetViewerInstaller([](Context& c) {
        c.Register<Tagged<5>>().FromNew().NonLazy();
        c.Register<Tagged<6>>().FromNew().NonLazy();
    });
    Context* c = MakeContext("Root");
    c->AddInstaller(ClassTypeReference::Of<ClassInstaller>());
    c->AddMonoInstaller(c->GameObject()->AddComponent<ComponentInstaller>());
    c->AddPrefabInstaller(Engine::Templates::Get("InstallerTemplate")->GetComponent<TemplateInstaller>());
    WithInstaller(c, [](Context& ctx) { ctx.Register<Tagged<4>>().FromNew().NonLazy(); });
    c->SetHasViewer(true);
    c->Register();
    EXPECT_TRUE(Trace().empty());   // eager services wait for Initialize
    EXPECT_EQ(c->GameObject()->ChildCount(), 1u);   // the installer template's copy stays
    c->Initialize();
    // Eager services are completed one at a time: T1 is made and initialised before T2 is made. A
    // service can therefore not count on a later eager one being ready unless it injects it.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"make T1", "init T1", "make T2", "init T2", "make T3", "init T3",
                                                 "make T4", "init T4", "make T5", "init T5", "make T6", "init T6"}));
    EXPECT_EQ(c->ObjectName(), "Root");
}

TEST_F(ContextLifecycle, ChildrenRegisterDepthFirstThenInitialiseInTreeOrder) {
    auto named = [](Context* c, std::string name) {
        // The name is captured by value because the body runs at Register, long after this helper
        // has returned. The instance is made inside the body, which puts "make P" in the
        // registration half of the trace.
        return WithInstaller(c, [name](Context& ctx) {
            Trace().push_back("register " + name);
            ctx.Register<Named>().FromInstance(std::make_shared<Named>(name)).NonLazy();
        });
    };
    Context* p = named(MakeContext("P"), "P");
    Context* a = named(MakeContext("A", p->GameObject()), "A");
    Context* a1 = named(MakeContext("A1", a->GameObject()), "A1");
    Context* b = named(MakeContext("B", p->GameObject()), "B");
    Context* b1 = named(MakeContext("B1", b->GameObject()), "B1");
    WithInstaller(p, [&](Context& ctx) {
        // Completed in reverse: children are made in the order of completion.
        auto& second = ctx.RegisterContext();
        ctx.RegisterContext().FromInstance(a);
        second.FromInstance(b);
    });
    WithInstaller(a, [&](Context& ctx) { ctx.RegisterContext().FromInstance(a1); });
    WithInstaller(b, [&](Context& ctx) { ctx.RegisterContext().FromInstance(b1); });
    p->Register();
    p->Initialize();
    // Registration finishes a whole branch before its sibling, so A1 comes before B. No service is
    // initialised until the last context has registered, so an Initialize can rely on the whole
    // tree's registrations.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"register P", "make P", "register A", "make A", "register A1", "make A1",
                                                 "register B", "make B", "register B1", "make B1",
                                                 "init P", "init A", "init A1", "init B", "init B1"}));
    EXPECT_EQ(p->ChildContexts(), (std::vector<Context*>{a, b}));
    EXPECT_EQ(a1->ParentContext(), a);
    // The depth is shared by all contexts and has to return to zero, or later code would believe
    // an initialisation was still running.
    EXPECT_EQ(Context::InitializationDepth(), 0);
}

// Tree used here: Root holds Mid, and Mid holds Leaf and Exposer. Each parent names its own
// children in its installer, since placing the objects under one another isn't what the adoption
// is written with.
TEST_F(ContextLifecycle, ResolutionWalksUpAndThroughExposedKeys) {
    Context* root = MakeContext("Root");
    Context* mid = MakeContext("Mid", root->GameObject());
    Context* leaf = MakeContext("Leaf", mid->GameObject());
    Context* exposer = MakeContext("Exposer", mid->GameObject());
    WithInstaller(root, [&](Context& c) {
        c.Register<Tagged<1>>().FromNew();
        c.Register<Tagged<2>>().FromNew();   // shadowed in Mid
        c.Register<Tagged<3>>().FromNew();   // exposed by a child of Mid that does not register it
        c.RegisterContext().FromInstance(mid);
    });
    WithInstaller(mid, [&](Context& c) {
        c.Register<Tagged<2>>().FromNew();
        c.RegisterContext().FromInstance(leaf);
        c.RegisterContext().FromInstance(exposer).Expose<INamed>().Expose<Tagged<3>>();
    });
    WithInstaller(exposer, [](Context& c) { c.Register<Service>().FromNew().To<INamed>(); });
    root->Register();
    root->Initialize();

    auto fromLeaf = leaf->Resolve<Tagged<1>>();
    // Both lookups give the same object, so FromNew without NonLazy makes one shared instance on
    // demand, not one per request. Leaf and Mid have no T1, so the search climbs to Root.
    EXPECT_EQ(fromLeaf, root->Resolve<Tagged<1>>());
    // The nearest registration wins: Leaf finds Mid's T2 and stops before Root's.
    EXPECT_EQ(leaf->Resolve<Tagged<2>>(), mid->Resolve<Tagged<2>>());
    EXPECT_NE(mid->Resolve<Tagged<2>>(), root->Resolve<Tagged<2>>());
    // Mid sees the exposed key; the root does not, and nothing descends except through exposure.
    auto service = mid->Resolve<INamed>();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service, exposer->Resolve<INamed>());
    // The last argument, false, turns a miss into null where the default would raise. Exposure
    // reaches only the direct parent: Mid doesn't expose INamed further, so Root can't see it.
    EXPECT_EQ(root->Resolve<INamed>(nullptr, ServiceType::DEFAULT_ID, false), nullptr);
    // Exposer offers T3 without registering it, and its own parent is Mid. Following the exposure
    // and then climbing again would lead back to Mid, so the lookup has to get past this and end
    // at Root's instance.
    EXPECT_EQ(mid->Resolve<Tagged<3>>(), root->Resolve<Tagged<3>>());
    // A bound-only-to-interface registration is not resolvable under its own type.
    EXPECT_EQ(exposer->Resolve<Service>(nullptr, ServiceType::DEFAULT_ID, false), nullptr);

    EXPECT_EQ(leaf->Resolve<Unrelated>(nullptr, ServiceType::DEFAULT_ID, false), nullptr);
    try {
        leaf->Resolve<Unrelated>(&Engine::TypeOf<Tagged<1>>(), "x");
        FAIL() << "expected a resolution failure";
    } catch (const ServiceResolutionException& e) {
        // The text names the context where the search began, Leaf, and not Root, where it ended.
        EXPECT_EQ(std::string(e.what()), "Service '" + ServiceType::Of<Unrelated>("x").ToString() + "' can not be resolved by service '" +
                                             Engine::TypeOf<Tagged<1>>().FullName() + "' located in context 'Leaf'.");
    }

    ContextProxy proxy(exposer, {ServiceType::Of<INamed>()}, &Engine::TypeOf<int>());
    EXPECT_EQ(proxy.Resolve<INamed>(), service);
    // Exposer itself could reach T1 through its parents, but the proxy checks its own list of keys
    // first and refuses whatever isn't on it.
    EXPECT_THROW(proxy.Resolve<Tagged<1>>(), ServiceNotExposedException);
}

TEST_F(ContextLifecycle, AdoptionClashes) {
    Context* parent = MakeContext("Parent");
    Context* a = MakeContext("A", parent->GameObject());
    Context* b = MakeContext("B", parent->GameObject());
    WithInstaller(parent, [&](Context& c) {
        c.RegisterContext().FromInstance(a).Expose<INamed>();
        c.RegisterContext().FromInstance(b).Expose<INamed>();
    });
    // Two children offer the same key to one parent, which would leave the choice open. The clash
    // shows at Register, before anyone asks for the service.
    EXPECT_THROW(parent->Register(), ServiceAlreadyAdoptedException);

    Context* owner = MakeContext("Owner");
    Context* child = MakeContext("Child", owner->GameObject());
    WithInstaller(owner, [&](Context& c) {
        c.Register<Service>().FromNew().To<INamed>();
        c.RegisterContext().FromInstance(child).Expose<INamed>();
    });
    // The same rule holds between a child's exposed key and one the parent registers itself, but
    // with its own exception type.
    EXPECT_THROW(owner->Register(), ServiceAlreadyRegisteredException);
}

TEST_F(ContextLifecycle, RegistrationGuardsAndBindings) {
    Context* c = MakeContext("Ctx");
    WithInstaller(c, [](Context& ctx) {
        // The reference is kept because one registration can be extended in several steps; a
        // refused To leaves it usable for the ToSelf call below.
        auto& reg = ctx.Register<Service>().FromNew().To<INamed>();
        EXPECT_THROW(reg.To<INamed>(), ServiceAlreadyRegisteredException);
        EXPECT_THROW(reg.To<Unrelated>(), ServiceNotAssignableException);
        reg.ToSelf("other");   // resolvable under the second id only
        EXPECT_THROW(ctx.Register<Service>(), std::invalid_argument);   // still waiting in this context
        EXPECT_THROW(ctx.Register<ChildContext>(), ServiceTypeException);
        // A null instance passes at registration, unlike the empty factory on the next line, which
        // is refused at once.
        EXPECT_NO_THROW(ctx.Register<Context>("plain").FromInstance(std::shared_ptr<Context>()));
        EXPECT_THROW(ctx.Register<Named>().FromInstance(Func<std::shared_ptr<Named>>()), ServiceCreationFailureException);
        ctx.Register<Tagged<1>>().NonLazy().FromNew();   // NonLazy before the completion travels along
        ctx.Register<Tagged<2>>();                          // never completed, never needed
    });
    c->Register();
    c->Initialize();
    // Service is absent because it isn't eager. The unfinished T2 doesn't disturb Initialize
    // either; its error appears only when someone resolves it.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"make T1", "init T1"}));
    EXPECT_EQ(c->Resolve<Service>(nullptr, ServiceType::DEFAULT_ID, false), nullptr);
    auto other = c->Resolve<Service>(nullptr, "other");
    // INamed is the second base of Service, so its part can sit at another address than the whole
    // object. The cast compares pointers of one type and shows that both keys lead to one
    // instance.
    EXPECT_EQ(static_cast<INamed*>(other.get()), c->Resolve<INamed>().get());
    EXPECT_THROW(c->Resolve<Tagged<2>>(), IncompleteServiceDefinitionException);
    try {
        c->Register<Named>("late");
        FAIL();
    } catch (const ContextAlreadyInitializedException& e) {
        // Registration closes once the context is initialised. The message includes the full key
        // with its id, so the late call can be found.
        EXPECT_NE(std::string(e.what()).find(ServiceType::Of<Named>("late").ToString()), std::string::npos);
    }
}

TEST_F(ContextLifecycle, ComponentServicesNeedOneSceneObject) {
    Engine::GameObject* host = Engine::GameObject::Create("Host");
    Context* c = WithInstaller(MakeContext("Ctx"), [host](Context& ctx) {
        // None of these four is NonLazy, so Initialize succeeds and each failure comes out of its
        // own Resolve.
        ctx.Register<Probe>("none").FromNew();
        ctx.Register<Probe>("numbers").FromNew().WithArguments(3, nullptr);
        // A component lives on a scene object, so the object to add it to is passed as an
        // argument. "none" gives no argument and "numbers" gives two that aren't objects, so both
        // fail.
        ctx.Register<Probe>("added").FromNew().WithArguments(host);
        ctx.Register<Throwing>().FromNew();
    });
    c->Register();
    c->Initialize();
    const std::string givenNone = "Given arguments: (none)";
    try {
        c->Resolve<Probe>(nullptr, "none");
        FAIL();
    } catch (const ServiceCreationFailureException& e) {
        std::string m = e.what();
        EXPECT_EQ(m.substr(m.size() - givenNone.size()), givenNone);
    }
    try {
        c->Resolve<Probe>(nullptr, "numbers");
        FAIL();
    } catch (const ServiceCreationFailureException& e) {
        // Arguments are listed by type name, except that a null pointer, which has no useful type,
        // is written as "null".
        EXPECT_NE(std::string(e.what()).find("Given arguments: System.Int32, null"), std::string::npos);
    }
    auto added = c->Resolve<Probe>(nullptr, "added");
    // The service is the component on the host itself, not a copy or one on a new object.
    EXPECT_EQ(added.get(), host->GetComponent<Probe>());
    try {
        c->Resolve<Throwing>();
        FAIL();
    } catch (const ServiceCreationFailureException& e) {
        // The constructor's own exception stays attached, so the cause isn't lost when the failure
        // is wrapped.
        EXPECT_NE(e.Inner(), nullptr);
    }
}

TEST_F(ContextLifecycle, InjectionFillsDerivedThenBaseFieldsAndLazyHandlesBeforeInitialize) {
    Context* c = WithInstaller(MakeContext("Ctx"), [](Context& ctx) {
        ctx.Register<Dep<1>>().FromNew();
        ctx.Register<Dep<2>>().FromNew();
        ctx.Register<Dep<3>>().FromNew();
        ctx.Register<Dep<5>>().FromNew();
        // Registered with the id that the _speed mark asks for; under the default id the required
        // field would find nothing.
        ctx.Register<float>("speed").FromInstance(std::make_shared<float>(1.5f));
        ctx.Register<SubService>().FromNew().NonLazy();
    });
    c->Register();
    Trace().clear();   // the preset field of SubService made a Dep<4> on construction
    c->Initialize();
    // SubService is eager, so it is built inside Initialize: its constructor writes "dep4", then
    // the subclass field brings "dep3", the base fields "dep1" and "dep2", and Initialize comes
    // last. "dep5" is missing because a lazy handle makes nothing when it is filled.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"dep4", "dep3", "dep1", "dep2", "init sub"}));
    auto sub = c->Resolve<SubService>();
    EXPECT_EQ(sub->_optional, nullptr);   // missing with the flag off: cleared
    EXPECT_FLOAT_EQ(sub->_speed, 1.5f);
    EXPECT_FALSE(sub->_lazy.IsResolved());
    auto first = sub->_lazy.Value();   // made on first read
    EXPECT_EQ(Trace().back(), "dep5");
    EXPECT_EQ(sub->_lazy.Value(), first);
    EXPECT_EQ(sub->_missingLazy.GetValue(false), nullptr);
    // The handle was first read with the flag off and remembered the null. Value would raise on a
    // first miss, but here it returns the remembered result, so the order of these two reads
    // matters.
    EXPECT_EQ(sub->_missingLazy.Value(), nullptr);   // the miss is kept

    // A required field that is missing: the failure names the injected type and the context.
    Context* d = WithInstaller(MakeContext("Other"), [](Context& ctx) { ctx.Register<NeedsMissing>().FromNew().NonLazy(); });
    d->Register();
    try {
        d->Initialize();
        FAIL();
    } catch (const ServiceResolutionException& e) {
        EXPECT_NE(std::string(e.what()).find("by service 'Tests.Ctx.NeedsMissing' located in context 'Other'"), std::string::npos);
    }
    // The last entry is still the one from the first context, so "init needs-missing" was not
    // written: a service with a missing required field isn't initialised.
    EXPECT_EQ(Trace().back(), "dep5");   // no Initialize
    EXPECT_EQ(Context::InitializationDepth(), 0);
}

TEST_F(ContextLifecycle, InjectionCyclesResolveAndTheInnerInitialisesFirst) {
    Context* c = WithInstaller(MakeContext("Ctx"), [](Context& ctx) {
        ctx.Register<CycleA>().FromNew().NonLazy();
        ctx.Register<CycleB>().FromNew().NonLazy();
    });
    c->Register();
    c->Initialize();
    // CycleA is made first and needs CycleB. CycleB is made, receives the A that exists but isn't
    // finished, and initialises; then A receives B and initialises. The eager entry for B later
    // finds it made and adds nothing. An Initialize in a cycle may therefore see a partner that
    // isn't initialised.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"init B, A initialised: no", "init A"}));
    EXPECT_EQ(c->Resolve<CycleA>()->_b, c->Resolve<CycleB>());
    EXPECT_EQ(c->Resolve<CycleB>()->_a, c->Resolve<CycleA>());
    // Once their context is gone they do not keep each other alive.
    std::weak_ptr<CycleA> a = c->Resolve<CycleA>();
    // The two still point at each other here, so the weak pointer can only expire if dismissing
    // the context empties their injected fields.
    Engine::DestroyImmediate(c->GameObject());
    EXPECT_TRUE(a.expired());
}

namespace CtxTesting {
// An object a factory made and injected: no service, so nothing empties its handle later.
class LazyHolder {
    LEXORA_REFLECT(LazyHolder)
public:
    Lazy<Dep<7>> _later;
};
LEXORA_TYPE(LazyHolder, "Tests.Ctx.LazyHolder") { LEXORA_FIELD(_later).Mark(ResolveAttribute{}); }
}  // namespace CtxTesting

TEST_F(ContextLifecycle, HandlesOnADestroyedContextResolveNothing) {
    Context* c = WithInstaller(MakeContext("Gone"), [](Context& ctx) {
        ctx.Register<Dep<7>>().FromNew();
        ctx.Register<Service>().FromNew().To<INamed>();
    });
    c->Register();
    c->Initialize();
    // Lives on the stack and is passed by address, so the context must not take ownership of it.
    // It also outlives the context, which is the case under test.
    LazyHolder holder;
    c->FulfillDependencies(&holder);
    ContextProxy proxy(c, {ServiceType::Of<INamed>()}, &Engine::TypeOf<int>());
    Engine::DestroyImmediate(c->GameObject());

    try {
        holder._later.Value();
        FAIL();
    } catch (const ServiceResolutionException& e) {
        // The name is still reported although the context is destroyed, so building the message
        // can't depend on reading the dead object.
        EXPECT_NE(std::string(e.what()).find("located in context 'Gone'"), std::string::npos);
    }
    EXPECT_EQ(holder._later.GetValue(false), nullptr);
    EXPECT_EQ(proxy.Resolve<INamed>(false), nullptr);
    EXPECT_THROW(proxy.Resolve<INamed>(), ServiceResolutionException);
    // The key list is checked before the context is, so an unlisted key gives this exception even
    // when the context is gone.
    EXPECT_THROW(proxy.Resolve<Tagged<1>>(), ServiceNotExposedException);
}

TEST_F(ContextLifecycle, DismissalRunsOncePerKeyInEntryOrderAndSurvivesFailures) {
    Context* c = WithInstaller(MakeContext("Ctx"), [](Context& ctx) {
        // Two keys, INamed and Service, lead to one instance. Dismissal goes by key, so this
        // service is dismissed twice and its Dismiss has to tolerate a second call.
        ctx.Register<Service>().FromNew().To<INamed>().ToSelf().NonLazy();
        ctx.Register<Tagged<1>>().FromNew().NonLazy();
    });
    c->Register();
    c->Initialize();
    // Holding a strong pointer keeps the service alive after its context, so the lookup further
    // down tests a valid object that merely has no context any more.
    auto service = c->Resolve<Service>();
    service->throwOnDismiss = true;
    EXPECT_EQ(Context::GetContextForObject(service.get()), c);
    Trace().clear();
    Engine::Debug::Capture capture;
    int changes = 0;
    // The comparison adds one or zero, so only changes reported for this context are counted.
    Callback<Context*> onChange([&](Context* changed) { changes += changed == c; });
    Context::OnContextChange() += onChange;
    Engine::DestroyImmediate(c->GameObject());
    // The event is static while the callback refers to locals of this test, so it must be removed
    // before they go out of scope. Removal needs the same callback, hence the named variable.
    Context::OnContextChange() -= onChange;
    EXPECT_EQ(Trace(), (std::vector<std::string>{"dismiss service", "dismiss service", "dismiss T1"}));
    // One line for each of the two failed calls. T1 is still dismissed after them, so an exception
    // doesn't stop the remaining entries.
    EXPECT_EQ(log->errors, (std::vector<std::string>{"CTX: " + Engine::TypeOf<Service>().FullName() + "/Dismiss is broken.",
                                                     "CTX: " + Engine::TypeOf<Service>().FullName() + "/Dismiss is broken."}));
    EXPECT_EQ(changes, 1);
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
    c->Resolve<Tagged<1>>()->throwOnRefresh = true;
    Trace().clear();
    Engine::Debug::Capture capture;
    c->Refresh();
    EXPECT_EQ(Trace(), (std::vector<std::string>{"refresh T1", "refresh T2"}));
    // T1 throws and is logged, and T2 is refreshed all the same.
    EXPECT_EQ(log->errors.size(), 1u);
}

TEST_F(ContextLifecycle, FailedInitialisationLowersTheSendingPauseAgain) {
    Context* c = WithInstaller(MakeContext("Ctx"), [](Context& ctx) { ctx.Register<Throwing>().FromNew().NonLazy(); });
    c->Register();
    EXPECT_THROW(c->Initialize(), ServiceCreationFailureException);
    EXPECT_EQ(Context::InitializationDepth(), 0);
    // The pause is shared by all contexts. If an exception left it raised, events sent afterwards
    // would stay queued.
    EXPECT_EQ(EventBus::PauseDepth(), 0);

    // A debug build rethrows a failing Initialize out of the context's initialisation.
    Engine::Application::SetDebugBuild(true);
    Context* d = WithInstaller(MakeContext("Debug"), [](Context& ctx) { ctx.Register<BrokenInit>().FromNew().NonLazy(); });
    d->Register();
    EXPECT_THROW(d->Initialize(), std::runtime_error);
    EXPECT_EQ(Context::InitializationDepth(), 0);
    EXPECT_EQ(EventBus::PauseDepth(), 0);
    // Objects are listed here while they are being initialised; a leftover entry could point at a
    // service that no longer exists.
    EXPECT_TRUE(Context::TempDependentObjects().empty());
}

TEST_F(ContextLifecycle, ObjectsFindTheirContextOnlyWhileItInitialisesThem) {
    Context* c = MakeContext("Ctx");
    c->Register();
    c->Initialize();
    auto made = std::make_shared<SelfFinder>();   // made by a factory, say: no service instance
    // FulfillDependencies injects and also calls Initialize, which is when found is set.
    // Afterwards the link is dropped, as the object isn't a service of the context, so it has to
    // store the context if it needs it later.
    c->FulfillDependencies(made.get());
    EXPECT_EQ(made->found, c);
    EXPECT_THROW(Context::GetContextForObject(made.get()), ServiceNotFoundException);
}

TEST_F(ContextLifecycle, RootContextsWithoutTheFramework) {
    // Only a bootstrap template is registered; the project context has to come into being without
    // one and without logging an error.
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
    // The link goes one way: the project context climbs to the bootstrap context, but isn't listed
    // among its children. Code that walks ChildContexts from the bootstrap context won't reach it.
    EXPECT_TRUE(boot->ChildContexts().empty());
    EXPECT_NE(project->Resolve<Tagged<1>>(), nullptr);
    EXPECT_TRUE(project->IsInitialized());
    EXPECT_EQ(boot->GameObject()->Scene()->Name(), Engine::SceneManager::KeptSceneName);
}

namespace {
struct HeldInitializer : Ostrel::IInitializerWrapper {
    Delegate<> held;
    // Stores the listener instead of calling it, so the loading hold lasts until the test invokes
    // held.
    void AddLoaderHoldCompletedListener(Callback<> c) override { held += c; }
};
}  // namespace

TEST_F(ContextLifecycle, ReadingTheProjectContextBeforeTheHoldEndsMakesItEarly) {
    auto hold = std::make_shared<HeldInitializer>();
    // Must be in place before LoadContexts, which registers its listener with whatever initializer
    // is set at that moment.
    Ostrel::Initializer::Set(hold);
    RootContextCreator::LoadContexts();
    // Reading the project context during the hold doesn't return null: it makes the context on the
    // spot and logs one error.
    Context* early = RootContextCreator::ProjectContext();
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(log->errors.size(), 1u);
    // rfind with start position 0 can match only at the beginning, so this is a "starts with" test
    // and leaves the rest of the message free to change.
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
    // The object is switched off while the creator is added and filled in. Awake reads these
    // fields, so on an active object it would run before contextPrefab was set.
    holder->SetActive(false);
    auto* creator = holder->AddComponent<SceneContextCreator>();
    creator->contextPrefab = Engine::Templates::Get("SceneCtx");
    // None leaves the scene context without a parent, which HasParent confirms below; it then has
    // only its own registrations to resolve from.
    creator->boundContext = BoundContext::None;
    holder->SetActive(true);   // Awake: copy, register, initialise
    Context* scene = SceneContextCreator::sceneContext();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->IsInitialized());
    EXPECT_FALSE(scene->HasParent());
    EXPECT_NE(scene->Resolve<Tagged<2>>(), nullptr);
    EXPECT_EQ(scene->Resolve<Tagged<1>>(nullptr, ServiceType::DEFAULT_ID, false), nullptr);
    EXPECT_TRUE(scene->GameObject()->IsChildOf(holder));
    (void)boot;

    // A child of a root context under some other scene object cannot survive scene loads.
    Context* root = MakeContext("Root");
    Engine::GameObject* elsewhere = Engine::GameObject::Create("Elsewhere");
    Context* stray = MakeContext("Stray", elsewhere);
    Context* top = MakeContext("Top");
    WithInstaller(root, [&](Context& ctx) {
        ctx.RegisterContext().FromInstance(top);
        // Top sits at the root of its scene, while Stray hangs under Elsewhere, which isn't part
        // of this tree. Moving Stray to the kept scene would mean tearing it from its owner, so
        // the check names it in an exception instead.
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
    // Top is in the kept scene although the check raised for its sibling, so a failed check can
    // leave the tree partly moved.
    EXPECT_EQ(top->GameObject()->Scene()->Name(), Engine::SceneManager::KeptSceneName);
}

namespace CtxTesting {
struct LifecyclePing : Event {};
struct Sender : IInitializable {
    // Set by the test before Register; Initialize uses it without a check.
    Context* context = nullptr;
    void Initialize() override { context->SendEvent(std::make_shared<LifecyclePing>(), &Engine::TypeOf<Sender>()); }
};
struct Receiver : IInitializable {
    Context* context = nullptr;
    int received = 0;
    void Initialize() override {
        // Captures this, so the receiver must live as long as events can arrive; the test holds it
        // by shared pointer.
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
    // Two marks on one method give two separate entries, each with its own path, and the second
    // also carries an argument.
    LEXORA_METHOD(Refill).Mark(AdminMethodAttribute{"Debug/Refill"}).Mark(AdminMethodAttribute{"Debug/Refill twice", {2}});
}

struct SwitchableSuperUser : Ostrel::SuperUserPlaceholder {
    bool active = false;
    Delegate<> activated;
    // The flag and the signal are independent, so a test has to change the flag and then fire the
    // signal itself to imitate admin mode turning on.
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
        // Registered at the root only; the child follows the same event by way of its parent.
        c.RegisterEvent<LifecyclePing>();
        c.Register<Sender>().FromInstance(sender).NonLazy();
        c.RegisterContext().FromInstance(child);
    });
    WithInstaller(child, [&](Context& c) { c.Register<Receiver>().FromInstance(receiver).NonLazy(); });
    root->Register();
    root->Initialize();
    // The sender runs first, when the receiver isn't following yet, so immediate delivery would
    // give 0. The event waits until the child has initialised too, and the count becomes 1.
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
        // Each context gets its own instance with its own word, captured by value so it survives
        // until the installer runs.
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
    // Has to stand between the two calls: Register makes the event known, and Initialize delivers
    // what was sent, so a later listener would hear nothing.
    p->FollowEvent<Said>(hear, nullptr);
    p->Initialize();
    // E1 is queued by P and E2 by A after it. When A's pause ends, the insertion point returns to
    // the front, so B's E3 goes in before both. Listeners can't rely on sending order across
    // sibling contexts.
    EXPECT_EQ(heard, (std::vector<std::string>{"E3", "E1", "E2"}));
    EXPECT_EQ(EventBus::PauseDepth(), 0);
}

TEST_F(ContextLifecycle, AdminMembersRegisterInAdminModeOrWhenItTurnsOn) {
    auto superUser = std::make_shared<SwitchableSuperUser>();
    // Set before the context initialises, because that is when admin mode is checked and the late
    // registration attached.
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

    // The flag is raised before the signal fires, so whatever the signal runs already sees admin
    // mode as active.
    superUser->active = true;
    superUser->activated();
    ASSERT_EQ(AdminValueRegistry::MemberData().size(), 1u);
    EXPECT_EQ(AdminValueRegistry::MemberData()[0].second.Path, "Debug/Level");
    EXPECT_EQ(AdminValueRegistry::MemberData()[0].second.Context, c);
    // One marked field gives one value entry, while the single Refill method gives two because of
    // its two marks.
    ASSERT_EQ(AdminMethodRegistry::MethodData().size(), 2u);
    EXPECT_EQ(AdminMethodRegistry::MethodData()[1].first, "Debug/Refill twice");
    EXPECT_EQ(changes, 2);   // at injection (marks found, nothing recorded) and when admin mode turned on

    Engine::DestroyImmediate(c->GameObject());
    // The entries refer to the destroyed context and host, so they have to leave the registries
    // with it or the panel would reach dead objects.
    EXPECT_TRUE(AdminValueRegistry::MemberData().empty());
    EXPECT_TRUE(AdminMethodRegistry::MethodData().empty());
    Context::OnContextChange() -= onChange;
}

TEST_F(ContextLifecycle, SceneCreatorsRefuseSceneObjectsAndContextsRegisterOnce) {
    Engine::GameObject* sceneObject = Engine::GameObject::Create("NotATemplate");
    sceneObject->AddComponent<Context>();
    Engine::GameObject* holder = Engine::GameObject::Create("Creator");
    holder->SetActive(false);
    // The prefab here is an ordinary object in the scene, not one obtained from Templates, and
    // this is what Awake has to refuse.
    holder->AddComponent<SceneContextCreator>()->contextPrefab = sceneObject;
    Engine::Debug::Capture capture;
    holder->SetActive(true);   // Awake raises; the engine logs it
    // The exception doesn't pass through SetActive to the caller, so the refusal can only be seen
    // in the captured log.
    EXPECT_TRUE(capture.Contains("SceneContextCreator can only be used with templates"));

    Context* c = MakeContext("Once");
    c->Register();
    EXPECT_THROW(c->Register(), std::logic_error);
    // Register enters the context in the active list, and the refused second call must not add it
    // again.
    EXPECT_EQ(std::count(Context::ActiveContexts().begin(), Context::ActiveContexts().end(), c), 1);
}
