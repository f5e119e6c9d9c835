#include "architecture/Context.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ContextLifecycleSupport.h"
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
class BaseService : public IInitializable {
    LEXORA_REFLECT(BaseService)
public:
    std::shared_ptr<Dep<1>> _b1;
    std::shared_ptr<Dep<2>> _b2;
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
    std::shared_ptr<Dep<4>> _optional = std::make_shared<Dep<4>>();
    float _speed = 0;
    Lazy<Dep<5>> _lazy;
    Lazy<Dep<6>> _missingLazy;
};
LEXORA_TYPE(SubService, "Tests.Ctx.SubService") {
    t.Base<BaseService>();
    LEXORA_FIELD(_s1).Mark(ResolveAttribute{});
    LEXORA_FIELD(_optional).Mark(ResolveAttribute{false});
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
LEXORA_TYPE(NeedsMissing, "Tests.Ctx.NeedsMissing") { LEXORA_FIELD(_missing).Mark(ResolveAttribute{}); }

// Two services that inject each other.
class CycleB;
class CycleA : public IInitializable {
    LEXORA_REFLECT(CycleA)
public:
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
    void Initialize() override { Trace().push_back(std::string("init B, A initialised: ") + (_a->initialized ? "yes" : "no")); }
};
LEXORA_TYPE(CycleA, "Tests.Ctx.CycleA") { LEXORA_FIELD(_b).Mark(ResolveAttribute{}); }
LEXORA_TYPE(CycleB, "Tests.Ctx.CycleB") { LEXORA_FIELD(_a).Mark(ResolveAttribute{}); }

struct Probe : Engine::Component {};
struct ChildContext : Context {};
LEXORA_TYPE(ChildContext, "Tests.Ctx.ChildContext") { t.Base<Context>(); }

}  // namespace CtxTesting

using namespace CtxTesting;

TEST_F(ContextLifecycle, InstallersRunInKindOrderThenTheViewer) {
    Engine::Templates::Register("InstallerTemplate", [](Engine::GameObject& root) { root.AddComponent<TemplateInstaller>(); });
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
    EXPECT_EQ(Trace(), (std::vector<std::string>{"make T1", "init T1", "make T2", "init T2", "make T3", "init T3",
                                                 "make T4", "init T4", "make T5", "init T5", "make T6", "init T6"}));
    EXPECT_EQ(c->ObjectName(), "Root");
}

TEST_F(ContextLifecycle, ChildrenRegisterDepthFirstThenInitialiseInTreeOrder) {
    auto named = [](Context* c, std::string name) {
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
    EXPECT_EQ(Trace(), (std::vector<std::string>{"register P", "make P", "register A", "make A", "register A1", "make A1",
                                                 "register B", "make B", "register B1", "make B1",
                                                 "init P", "init A", "init A1", "init B", "init B1"}));
    EXPECT_EQ(p->ChildContexts(), (std::vector<Context*>{a, b}));
    EXPECT_EQ(a1->ParentContext(), a);
    EXPECT_EQ(Context::InitializationDepth(), 0);
}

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
    EXPECT_EQ(fromLeaf, root->Resolve<Tagged<1>>());
    EXPECT_EQ(leaf->Resolve<Tagged<2>>(), mid->Resolve<Tagged<2>>());
    EXPECT_NE(mid->Resolve<Tagged<2>>(), root->Resolve<Tagged<2>>());
    // Mid sees the exposed key; the root does not, and nothing descends except through exposure.
    auto service = mid->Resolve<INamed>();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service, exposer->Resolve<INamed>());
    EXPECT_EQ(root->Resolve<INamed>(nullptr, ServiceType::DEFAULT_ID, false), nullptr);
    EXPECT_EQ(mid->Resolve<Tagged<3>>(), root->Resolve<Tagged<3>>());
    // A bound-only-to-interface registration is not resolvable under its own type.
    EXPECT_EQ(exposer->Resolve<Service>(nullptr, ServiceType::DEFAULT_ID, false), nullptr);

    EXPECT_EQ(leaf->Resolve<Unrelated>(nullptr, ServiceType::DEFAULT_ID, false), nullptr);
    try {
        leaf->Resolve<Unrelated>(&Engine::TypeOf<Tagged<1>>(), "x");
        FAIL() << "expected a resolution failure";
    } catch (const ServiceResolutionException& e) {
        EXPECT_EQ(std::string(e.what()), "Service '" + ServiceType::Of<Unrelated>("x").ToString() + "' can not be resolved by service '" +
                                             Engine::TypeOf<Tagged<1>>().FullName() + "' located in context 'Leaf'.");
    }

    ContextProxy proxy(exposer, {ServiceType::Of<INamed>()}, &Engine::TypeOf<int>());
    EXPECT_EQ(proxy.Resolve<INamed>(), service);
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
    EXPECT_THROW(parent->Register(), ServiceAlreadyAdoptedException);

    Context* owner = MakeContext("Owner");
    Context* child = MakeContext("Child", owner->GameObject());
    WithInstaller(owner, [&](Context& c) {
        c.Register<Service>().FromNew().To<INamed>();
        c.RegisterContext().FromInstance(child).Expose<INamed>();
    });
    EXPECT_THROW(owner->Register(), ServiceAlreadyRegisteredException);
}

TEST_F(ContextLifecycle, RegistrationGuardsAndBindings) {
    Context* c = MakeContext("Ctx");
    WithInstaller(c, [](Context& ctx) {
        auto& reg = ctx.Register<Service>().FromNew().To<INamed>();
        EXPECT_THROW(reg.To<INamed>(), ServiceAlreadyRegisteredException);
        EXPECT_THROW(reg.To<Unrelated>(), ServiceNotAssignableException);
        reg.ToSelf("other");   // resolvable under the second id only
        EXPECT_THROW(ctx.Register<Service>(), std::invalid_argument);   // still waiting in this context
        EXPECT_THROW(ctx.Register<ChildContext>(), ServiceTypeException);
        EXPECT_NO_THROW(ctx.Register<Context>("plain").FromInstance(std::shared_ptr<Context>()));
        EXPECT_THROW(ctx.Register<Named>().FromInstance(Func<std::shared_ptr<Named>>()), ServiceCreationFailureException);
        ctx.Register<Tagged<1>>().NonLazy().FromNew();   // NonLazy before the completion travels along
        ctx.Register<Tagged<2>>();                          // never completed, never needed
    });
    c->Register();
    c->Initialize();
    EXPECT_EQ(Trace(), (std::vector<std::string>{"make T1", "init T1"}));
    EXPECT_EQ(c->Resolve<Service>(nullptr, ServiceType::DEFAULT_ID, false), nullptr);
    auto other = c->Resolve<Service>(nullptr, "other");
    EXPECT_EQ(static_cast<INamed*>(other.get()), c->Resolve<INamed>().get());
    EXPECT_THROW(c->Resolve<Tagged<2>>(), IncompleteServiceDefinitionException);
    try {
        c->Register<Named>("late");
        FAIL();
    } catch (const ContextAlreadyInitializedException& e) {
        EXPECT_NE(std::string(e.what()).find(ServiceType::Of<Named>("late").ToString()), std::string::npos);
    }
}

TEST_F(ContextLifecycle, ComponentServicesNeedOneSceneObject) {
    Engine::GameObject* host = Engine::GameObject::Create("Host");
    Context* c = WithInstaller(MakeContext("Ctx"), [host](Context& ctx) {
        ctx.Register<Probe>("none").FromNew();
        ctx.Register<Probe>("numbers").FromNew().WithArguments(3, nullptr);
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
        EXPECT_NE(std::string(e.what()).find("Given arguments: System.Int32, null"), std::string::npos);
    }
    auto added = c->Resolve<Probe>(nullptr, "added");
    EXPECT_EQ(added.get(), host->GetComponent<Probe>());
    try {
        c->Resolve<Throwing>();
        FAIL();
    } catch (const ServiceCreationFailureException& e) {
        EXPECT_NE(e.Inner(), nullptr);
    }
}

TEST_F(ContextLifecycle, InjectionFillsDerivedThenBaseFieldsAndLazyHandlesBeforeInitialize) {
    Context* c = WithInstaller(MakeContext("Ctx"), [](Context& ctx) {
        ctx.Register<Dep<1>>().FromNew();
        ctx.Register<Dep<2>>().FromNew();
        ctx.Register<Dep<3>>().FromNew();
        ctx.Register<Dep<5>>().FromNew();
        ctx.Register<float>("speed").FromInstance(std::make_shared<float>(1.5f));
        ctx.Register<SubService>().FromNew().NonLazy();
    });
    c->Register();
    Trace().clear();   // the preset field of SubService made a Dep<4> on construction
    c->Initialize();
    EXPECT_EQ(Trace(), (std::vector<std::string>{"dep4", "dep3", "dep1", "dep2", "init sub"}));
    auto sub = c->Resolve<SubService>();
    EXPECT_EQ(sub->_optional, nullptr);   // missing with the flag off: cleared
    EXPECT_FLOAT_EQ(sub->_speed, 1.5f);
    EXPECT_FALSE(sub->_lazy.IsResolved());
    auto first = sub->_lazy.Value();   // made on first read
    EXPECT_EQ(Trace().back(), "dep5");
    EXPECT_EQ(sub->_lazy.Value(), first);
    EXPECT_EQ(sub->_missingLazy.GetValue(false), nullptr);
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
    EXPECT_EQ(Trace(), (std::vector<std::string>{"init B, A initialised: no", "init A"}));
    EXPECT_EQ(c->Resolve<CycleA>()->_b, c->Resolve<CycleB>());
    EXPECT_EQ(c->Resolve<CycleB>()->_a, c->Resolve<CycleA>());
    // Once their context is gone they do not keep each other alive.
    std::weak_ptr<CycleA> a = c->Resolve<CycleA>();
    Engine::DestroyImmediate(c->GameObject());
    EXPECT_TRUE(a.expired());
}

