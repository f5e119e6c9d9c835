/*
 * Checks how pools and factories make, hand out and take back items, first built directly from a
 * model and then registered in a Context. Class pools hold shared_ptr items; object pools copy a
 * component template and park idle copies under a parent object. Spawn takes the longest waiting
 * item or makes a new one, and Despawn puts it back at the end of the queue. Small test types
 * count their callbacks and number their instances, so order and reuse can be read from plain
 * integers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "BusTestSupport.h"
#include "architecture/Factory.h"
#include "architecture/Exceptions.h"
#include "architecture/Pool.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

using namespace Quenor::Kelvar;
using BusTesting::ContextTest;

namespace {

// Counts each callback separately, which lets a test tell one-time set-up from the calls repeated
// on every hand-out and return.
struct Tile : IInitializable, ISpawnable, IDespawnable {
    int id = -1;
    int initialized = 0, spawned = 0, despawned = 0;
    void Initialize() override { ++initialized; }
    void OnSpawn() override { ++spawned; }
    void OnDespawn() override { ++despawned; }
};
LEXORA_TYPE(Tile, "Tests.Tile") { t.Interface<IInitializable>().Interface<ISpawnable>().Interface<IDespawnable>(); }

// Ids follow the order of making, so a list of ids shows which item was handed out. Comparing made
// with resets shows whether an item was built or reused.
struct TilePool : ClassPool<Tile> {
    int made = 0;
    int resets = 0;
    std::shared_ptr<Tile> CreateInstance() override {
        auto t = std::make_shared<Tile>();
        t->id = made++;
        return t;
    }
    void ResetInstance(const std::shared_ptr<Tile>&) override { ++resets; }
};

class PoolTest : public ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        // An owner context is set in each model before Build; new items are injected through it.
        owner = MakeContext("Owner", nullptr, [](Context&) {});
    }
    void Build(int minimumCount) {
        ClassPoolModel model;
        model.OwnerContext = owner;
        model.MinimumCount = minimumCount;
        pool.Build(model);
    }
    Context* owner = nullptr;
    TilePool pool;
};

TEST_F(PoolTest, PrespawnedItemsAreHandedOutInTheOrderTheyWereMadeThenNewOnes) {
    Build(3);
    EXPECT_EQ(pool.InactiveCount(), 3u);
    std::vector<int> ids;
    // Ids 0 to 2 were made by Build. The fourth Spawn finds the queue empty and makes id 3.
    // AllCount includes items that are out, so it ends at 4.
    for (int i = 0; i < 4; ++i) ids.push_back(pool.Spawn()->id);
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(pool.AllCount(), 4u);
}

TEST_F(PoolTest, AReusedItemIsInjectedOnceAndToldEachTime) {
    Build(0);
    auto tile = pool.Spawn();
    pool.Despawn(tile);
    auto again = pool.Spawn();
    EXPECT_EQ(again, tile);
    // Initialize belongs to making the item and isn't repeated on reuse, whereas OnSpawn runs for
    // both hand-outs. State that must be fresh each time therefore belongs in OnSpawn or
    // ResetInstance.
    EXPECT_EQ(tile->initialized, 1);
    EXPECT_EQ(tile->spawned, 2);
    EXPECT_EQ(tile->despawned, 1);
    EXPECT_EQ(pool.made, 1);
    EXPECT_EQ(pool.resets, 1);
}

TEST_F(PoolTest, ADoubleDespawnQueuesTheItemOnce) {
    Build(0);
    auto tile = pool.Spawn();
    pool.Despawn(tile);
    // Were the item queued twice, the next two Spawn calls would give the same tile to two
    // holders. The second return must also not repeat OnDespawn.
    pool.Despawn(tile);
    EXPECT_EQ(pool.InactiveCount(), 1u);
    EXPECT_EQ(tile->despawned, 1);
    auto first = pool.Spawn();
    auto second = pool.Spawn();
    EXPECT_EQ(first, tile);
    EXPECT_NE(second, tile);
}

TEST_F(PoolTest, NullAndForeignItems) {
    Build(0);
    pool.Despawn(nullptr);
    auto foreign = std::make_shared<Tile>();
    pool.Despawn(foreign);   // a class pool ignores what it did not make
    EXPECT_EQ(pool.InactiveCount(), 0u);
    EXPECT_FALSE(pool.Owns(foreign));
}

TEST_F(PoolTest, ClearRemovesTheLongestWaitingItems) {
    struct Case {
        int spawned;    // handed out, then taken back except for `kept`
        int kept;
        int minimumCount;
        bool ignoreMinimumCount;
        std::vector<int> left;   // ids still waiting, oldest first
    };
    // With a minimum of 5, ids 0 to 4 exist before the first Spawn and seven spawns add 5 and 6.
    // All seven return in order, so trimming to 5 drops 0 and 1. Ignoring the minimum drops
    // everything. In the last case 0 and 1 stay out, only 2 to 4 wait, and nothing is removed.
    const std::vector<Case> cases = {
        {7, 0, 5, false, {2, 3, 4, 5, 6}},
        {7, 0, 5, true, {}},
        {2, 2, 5, false, {2, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.spawned << " spawned, minimum " << c.minimumCount);
        TilePool local;
        ClassPoolModel model;
        model.OwnerContext = owner;
        model.MinimumCount = c.minimumCount;
        local.Build(model);
        std::vector<std::shared_ptr<Tile>> out;
        while (static_cast<int>(out.size()) < c.spawned) out.push_back(local.Spawn());
        // The first `kept` items are never returned. Clear doesn't touch them, which is why
        // AllCount below is the waiting items plus `kept`.
        for (std::size_t i = c.kept; i < out.size(); ++i) local.Despawn(out[i]);
        local.Clear(c.ignoreMinimumCount);
        std::vector<int> left;
        for (auto& t : local.InactiveItems()) left.push_back(t->id);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(local.AllCount(), c.left.size() + c.kept);
    }
}

struct TileView : Engine::Component, ISpawnable {
    int spawned = 0;
    void OnSpawn() override { ++spawned; }
};

class ObjectPoolTest : public ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        owner = MakeContext("Owner", nullptr, [](Context&) {});
        Engine::Templates::Register("TileView", [](Engine::GameObject& root) { root.AddComponent<TileView>(); });
        waitingRoom = Engine::GameObject::Create("Waiting");
    }
    void Build(int minimumCount, bool templateActive = true) {
        // Must be set before the pool copies the template, because copies take over its active
        // state.
        Engine::Templates::Get("TileView")->SetActive(templateActive);
        ObjectPoolModel<TileView> model;
        model.OwnerContext = owner;
        model.MinimumCount = minimumCount;
        model.ParentTransform = waitingRoom;
        model.PrefabGetter = [this] {
            // Counts template fetches, not copies made; the tests use it to show that a fetched
            // template is kept.
            ++fetches;
            return Engine::Templates::Get("TileView")->GetComponent<TileView>();
        };
        pool.Build(model);
    }
    Context* owner = nullptr;
    Engine::GameObject* waitingRoom = nullptr;
    int fetches = 0;
    ObjectPool<TileView> pool;
};

TEST_F(ObjectPoolTest, PrespawnedCopiesWaitInactiveUnderThePoolParentAndAreReusedInOrder) {
    Build(20);
    EXPECT_EQ(waitingRoom->ChildCount(), 20u);
    std::vector<TileView*> made;
    // Children are listed in the order they were made, which gives the expected hand-out order for
    // the loop below.
    for (auto* child : waitingRoom->Children()) {
        EXPECT_FALSE(child->ActiveSelf());
        made.push_back(child->GetComponent<TileView>());
    }
    Engine::GameObject* board = Engine::GameObject::Create("Board");
    for (int i = 0; i < 20; ++i) {
        TileView* v = pool.Spawn(board);
        EXPECT_EQ(v, made[i]);
        EXPECT_EQ(v->GameObject()->Parent(), board);
        EXPECT_TRUE(v->GameObject()->ActiveSelf());
    }
    TileView* fresh = pool.Spawn(nullptr);
    EXPECT_EQ(fresh->GameObject()->Parent(), nullptr);   // a new copy with no parent: top of the scene
    // 21 copies came from a single fetch of the template.
    EXPECT_EQ(fetches, 1);
}

TEST_F(ObjectPoolTest, AReusedCopySpawnedWithoutParentStaysWhereItWaited) {
    Build(0);
    TileView* v = pool.Spawn(nullptr);
    pool.Despawn(v);
    EXPECT_EQ(v->GameObject()->Parent(), waitingRoom);
    EXPECT_FALSE(v->GameObject()->ActiveSelf());
    // For a reused copy, a null parent means "leave it where it is", so it stays under the waiting
    // room. A newly made copy with a null parent goes to the top of the scene instead.
    EXPECT_EQ(pool.Spawn(nullptr), v);
    EXPECT_EQ(v->GameObject()->Parent(), waitingRoom);
    EXPECT_EQ(v->spawned, 2);
}

TEST_F(ObjectPoolTest, AnInactiveTemplateGivesInactiveItems) {
    // Spawn brings an item back to the template's active state and doesn't force it on.
    Build(1, false);
    TileView* v = pool.Spawn(nullptr);
    EXPECT_FALSE(v->GameObject()->ActiveSelf());
}

TEST_F(ObjectPoolTest, AForeignObjectHandedBackIsDestroyed) {
    Build(0);
    auto* stray = Engine::GameObject::Create("Stray")->AddComponent<TileView>();
    // A weak handle can still be asked after the object is gone; the raw pointer can't.
    auto handle = Engine::WeakOf(stray->GameObject());
    pool.Despawn(stray);
    EXPECT_EQ(pool.InactiveCount(), 0u);
    // The destroy is deferred, so one frame has to run before the check. A manual clock drives
    // that frame, and Reset afterwards keeps it from leaking into later tests.
    Engine::Time::UseClock(std::make_shared<Engine::ManualClock>());
    Engine::FrameLoop::Instance().Step();   // destroys run at the end of the frame
    EXPECT_FALSE(Engine::IsAlive(handle));
    Engine::Time::Reset();
}

TEST_F(ObjectPoolTest, AnItemWhoseObjectIsGoneIsForgottenWhenHandedBack) {
    Build(0);
    TileView* v = pool.Spawn(nullptr);
    Engine::DestroyImmediate(v->GameObject());   // went with its board, say
    pool.Despawn(v);
    // The dead item is neither queued nor counted any more. If it were queued, the next Spawn
    // would hand out a destroyed object; here it has to make a new one.
    EXPECT_EQ(pool.InactiveCount(), 0u);
    EXPECT_EQ(pool.AllCount(), 0u);
    EXPECT_NE(pool.Spawn(nullptr), nullptr);
}

TEST_F(ObjectPoolTest, ATemplateFactoryFetchesOnceAndInjectsEachCopy) {
    ObjectFactory<TileView> factory;
    ObjectFactoryModel<TileView> model;
    model.OwnerContext = owner;
    model.PrefabGetter = [this] {
        ++fetches;
        return Engine::Templates::Get("TileView")->GetComponent<TileView>();
    };
    factory.Build(model);
    TileView* a = factory.Spawn(nullptr);
    TileView* b = factory.Spawn(waitingRoom);
    EXPECT_NE(a, b);
    // Like the object pool, the factory keeps its template after the first Spawn, but it makes a
    // new copy on each call.
    EXPECT_EQ(fetches, 1);
    EXPECT_EQ(b->GameObject()->Parent(), waitingRoom);
}

TEST_F(ObjectPoolTest, AComponentFactoryWithoutOwnerMakesAnObjectNamedTComponent) {
    ComponentFactory<TileView> factory;
    NoArgFactoryModel model;
    model.OwnerContext = owner;
    factory.Build(model);
    TileView* v = factory.Spawn(nullptr);
    // The name is fixed text and doesn't follow the component type, which is TileView here.
    EXPECT_EQ(v->GameObject()->Name(), "TComponent");
}

TEST_F(ObjectPoolTest, AThrowingGetterIsReportedAndTriedAgain) {
    BusTesting::ReleaseGuard release;
    ObjectFactory<TileView> factory;
    ObjectFactoryModel<TileView> model;
    model.OwnerContext = owner;
    model.PrefabGetter = [this]() -> TileView* {
        // Fails on the first fetch only. The exception reaches the caller of Spawn and the failure
        // isn't remembered, so the second Spawn fetches again and succeeds.
        if (++fetches == 1) throw std::runtime_error("not loaded");
        return Engine::Templates::Get("TileView")->GetComponent<TileView>();
    };
    factory.Build(model);
    EXPECT_THROW(factory.Spawn(nullptr), std::runtime_error);
    EXPECT_NE(factory.Spawn(nullptr), nullptr);
    EXPECT_EQ(fetches, 2);
}

}  // namespace

namespace {

struct Marker : IInitializable {
    int initialized = 0;
    void Initialize() override { ++initialized; }
};
LEXORA_TYPE(Marker, "Tests.Marker") { t.Interface<IInitializable>(); }
struct MarkerPool : ClassPool<Marker> {
    std::shared_ptr<Marker> CreateInstance() override { return std::make_shared<Marker>(); }
    void ResetInstance(const std::shared_ptr<Marker>&) override {}
};
// Takes a creation argument and records it for each instance, so a test can see both its value and
// how many items were made.
struct SizedMarkerPool : ArgumentClassPool<Marker, int> {
    std::vector<int> sizes;
    std::shared_ptr<Marker> CreateInstance(const int& size) override {
        sizes.push_back(size);
        return std::make_shared<Marker>();
    }
    void ResetInstance(const std::shared_ptr<Marker>&, const int&) override {}
};
struct MarkerFactory : ClassFactory<Marker> {
    std::shared_ptr<Marker> CreateInstance() override { return std::make_shared<Marker>(); }
};

using RegistrationTest = ContextTest;

TEST_F(RegistrationTest, PoolsAreMadeWithTheirSettingsAndPrespawnTheirMinimum) {
    Context* c = MakeContext("Owner", nullptr, [](Context& ctx) {
        // Settings are chained onto the registration and apply to that pool alone. The "plain"
        // entry has the same type, so its name is what keeps the two apart, and it prespawns
        // nothing.
        ctx.RegisterPool<MarkerPool>().WithMinimumCount(5).WithShrinkPeriod(30).NonLazy();
        ctx.RegisterPool<MarkerPool>("plain");
        ctx.RegisterPool<SizedMarkerPool>(3).WithMinimumCount(2);
    });
    auto pool = c->Resolve<MarkerPool>();
    EXPECT_EQ(pool->InactiveCount(), 5u);
    EXPECT_EQ(pool->AutoShrinkPeriod(), 30);
    EXPECT_EQ(pool->OwnerContext(), c);
    // Prespawned items are injected while they wait, before anybody spawns them.
    for (const auto& m : pool->InactiveItems()) EXPECT_EQ(m->initialized, 1);
    EXPECT_EQ(c->Resolve<MarkerPool>(nullptr, std::string("plain"))->InactiveCount(), 0u);
    // The 3 given at registration is the creation argument and the minimum is 2, so two items are
    // made with size 3 each.
    EXPECT_EQ(c->Resolve<SizedMarkerPool>()->sizes, (std::vector<int>{3, 3}));
}

TEST_F(RegistrationTest, TemplatePoolItemsWaitUnderTheContextObject) {
    Engine::Templates::Register("TileView", [](Engine::GameObject& root) { root.AddComponent<TileView>(); });
    Context* c = MakeContext("Owner", nullptr, [](Context& ctx) {
        ctx.RegisterPool<ObjectPool<TileView>>(Engine::Templates::Get("TileView")->GetComponent<TileView>())
            .WithMinimumCount(3)
            .NonLazy();
    });
    // Checked before any Resolve: NonLazy alone builds the pool and its three copies. With no
    // parent given, they wait under the owner's own object.
    EXPECT_EQ(c->GameObject()->ChildCount(), 3u);
    EXPECT_NE(c->Resolve<ObjectPool<TileView>>()->Spawn(nullptr), nullptr);
}

TEST_F(RegistrationTest, FactoriesInjectThroughTheirOwner) {
    Context* c = MakeContext("Owner", nullptr, [](Context& ctx) { ctx.RegisterFactory<MarkerFactory>(); });
    auto factory = c->Resolve<MarkerFactory>();
    EXPECT_EQ(factory->OwnerContext(), c);
    // The factory creates a bare Marker; the one Initialize call comes from injection through the
    // owner.
    EXPECT_EQ(factory->Spawn()->initialized, 1);
}

TEST_F(RegistrationTest, AContextFactoryAddsAnInitialisedChild) {
    Engine::Templates::Register("Sub", [](Engine::GameObject& root) {
        auto* sub = root.AddComponent<Context>();
        // The installer is part of the template, so every copy of Sub sets up a Marker of its own.
        sub->AddDataAssetInstaller(std::make_shared<BusTesting::LambdaInstaller>(
            [](Context& ctx) { ctx.Register<Marker>().FromNew().NonLazy(); }));
    });
    Context* c = MakeContext("Owner", nullptr, [](Context& ctx) {
        ctx.RegisterFactory<ContextFactory>(Engine::Templates::Get("Sub")->GetComponent<Context>())
            .Expose<Marker>()
            .Expose<Marker>();
    });
    auto factory = c->Resolve<ContextFactory>();
    // Exposing the same type twice keeps one entry.
    EXPECT_EQ(factory->ExposedTypes().size(), 1u);
    // This form returns null even though it succeeds. The new context is found among the owner's
    // children; callers who need a handle use the proxy form below.
    EXPECT_EQ(factory->Spawn(nullptr), nullptr);
    ASSERT_EQ(c->ChildContexts().size(), 1u);
    Context* child = c->ChildContexts().front();
    EXPECT_TRUE(child->IsInitialized());
    EXPECT_EQ(child->Resolve<Marker>()->initialized, 1);

    std::shared_ptr<ContextProxy> proxy;
    factory->Spawn(nullptr, proxy);
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(c->ChildContexts().size(), 2u);
    EXPECT_NE(proxy->Resolve<Marker>(), nullptr);
    // The proxy passes on exposed types only. Marker was exposed and resolves; MarkerPool was not
    // and is refused with its own exception type.
    EXPECT_THROW(proxy->Resolve<MarkerPool>(), ServiceNotExposedException);
}

}  // namespace
