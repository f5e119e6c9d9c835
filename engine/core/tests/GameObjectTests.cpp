/*
 * Specifies the life of game objects and components: the order of callbacks, deferred and
 * immediate destruction, lookups and parenting. Recorder components write their callbacks into a
 * shared log, and the tests compare the exact sequence after each frame, often clearing it first
 * so that only later events count. Two rules return throughout: awake and enable happen at once
 * while start waits for a frame, and a destroyed object keeps its memory until that frame ends.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/tests/ObjectTestSupport.h"
#include "engine/core/TypeRegistry.h"

namespace Engine::ObjectTesting {
namespace {

using Log = std::vector<std::string>;

// Not derived from Component, so finding a component by this type has to go through its registered
// interface.
class IGreeter {
public:
    virtual ~IGreeter() = default;
    virtual std::string Greet() const = 0;
};

// Has two bases, so the address of its IGreeter part generally differs from that of the component,
// and a lookup by interface has to return the converted pointer.
class Greeter : public Component, public IGreeter {
public:
    explicit Greeter(std::string word = "hi") : _word(std::move(word)) {}
    std::string Greet() const override { return _word; }

private:
    std::string _word;
};

// Has no behaviour; it serves tests that need just some component to find or to own a routine.
class Plain : public Component {};

// Registers the base class and the interface that the lookups by type in the find tests ask for.
LEXORA_TYPE(Greeter, "Engine.ObjectTesting.Greeter") { t.Base<Component>().Interface<IGreeter>(); }

using LifecycleTest = ObjectTest;

TEST_F(LifecycleTest, RunsTheCallbacksInOrderOverFrames) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>(&log, "a");
    // Both callbacks have run by the time AddComponent returns; start comes with the first frame,
    // just before the first update.
    EXPECT_EQ(log, (Log{"a:awake", "a:enable"}));

    Frame();
    Frame();
    EXPECT_EQ(log, (Log{"a:awake", "a:enable", "a:start", "a:update", "a:late", "a:update", "a:late"}));

    log.clear();
    go->SetActive(false);
    Frame();
    go->SetActive(true);
    // The frame spent inactive adds nothing between the two entries.
    EXPECT_EQ(log, (Log{"a:disable", "a:enable"}));

    log.clear();
    // Takes effect at the end of the next frame, so the object still gets that frame's update and
    // late callbacks. No second start appears there, since it had started before being switched
    // off.
    Destroy(go);
    EXPECT_TRUE(log.empty());
    Frame();
    EXPECT_EQ(log, (Log{"a:update", "a:late", "a:disable", "a:destroy"}));
}

TEST_F(LifecycleTest, InactiveAndDisabledComponentsWaitForActivation) {
    GameObject* go = GameObject::Create("A");
    go->SetActive(false);
    // On an inactive object even awake is held back until activation.
    auto* rec = go->AddComponent<Recorder>(&log, "a");
    Frame();
    EXPECT_TRUE(log.empty());

    rec->SetEnabled(false);
    go->SetActive(true);
    Frame();
    EXPECT_EQ(log, (Log{"a:awake"}));   // Awake even when disabled; nothing else

    // Enabling runs the enable callback at once, and start follows in the next frame.
    rec->SetEnabled(true);
    EXPECT_TRUE(rec->IsActiveAndEnabled());
    Frame();
    EXPECT_EQ(log, (Log{"a:awake", "a:enable", "a:start", "a:update", "a:late"}));
}

TEST_F(LifecycleTest, ParentActivationReachesChildren) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent);
    child->AddComponent<Recorder>(&log, "c");
    parent->SetActive(false);
    // The child's own flag is untouched; its effective state also depends on its ancestors.
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());

    // Moving under an active parent enables it again.
    child->SetParent(nullptr);
    EXPECT_TRUE(child->ActiveInHierarchy());
    EXPECT_EQ(log, (Log{"c:awake", "c:enable", "c:disable", "c:enable"}));
}

// Adds an object and destroys another from Update: the pass goes on safely.
class Mutator : public Component {
public:
    Mutator(Log* log, Engine::GameObject* victim) : _log(log), _victim(victim) {}
    void Update() override {
        if (_done) return;
        // Set before anything is destroyed, so the changes below are made once.
        _done = true;
        DestroyImmediate(_victim);
        // Awake and enable run within this call, but start and update wait for the next frame, as
        // the pass already under way does not pick the object up.
        Engine::GameObject::Create("Late")->AddComponent<Recorder>(_log, "late");
        DestroyImmediate(GameObject());   // itself, while its own Update runs
    }

private:
    Log* _log;
    Engine::GameObject* _victim;
    bool _done = false;
};

TEST_F(LifecycleTest, UpdateToleratesObjectsMadeAndDestroyedByCallbacks) {
    GameObject* victim = GameObject::Create("Victim");
    GameObject* mutatorObject = GameObject::Create("M");
    auto weakMutator = WeakOf(mutatorObject);
    // Added ahead of the victim's recorder, so this Update comes first in the pass although the
    // victim object is the older one.
    mutatorObject->AddComponent<Mutator>(&log, victim);
    victim->AddComponent<Recorder>(&log, "v");
    Frame();
    // The victim had started but its Update came after the mutator's in the same pass.
    EXPECT_EQ(log, (Log{"v:awake", "v:enable", "v:start", "v:disable", "v:destroy", "late:awake", "late:enable"}));
    // The mutator destroyed itself in mid-update; its memory is released by the time the frame is
    // over.
    EXPECT_TRUE(weakMutator.expired());

    log.clear();
    Frame();
    EXPECT_EQ(log, (Log{"late:start", "late:update", "late:late"}));
}

// Teardown goes over the whole subtree twice: everything is disabled, parent first, and only then
// is everything destroyed in the same order.
TEST_F(LifecycleTest, DestroyingAParentDisablesThenDestroysParentFirst) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent);
    parent->AddComponent<Recorder>(&log, "p");
    child->AddComponent<Recorder>(&log, "c");
    auto weakParent = WeakOf(parent);
    auto weakChild = WeakOf(child);
    log.clear();

    Destroy(parent);
    Destroy(parent);   // twice is harmless
    // Until the frame ends the child counts as alive and stays attached.
    EXPECT_TRUE(IsAlive(weakChild));
    EXPECT_EQ(parent->ChildCount(), 1u);
    clock->Tick(0.1);
    FrameLoop::Instance().Step();
    // The start entries are here because the log was cleared after awake and enable but before any
    // frame.
    EXPECT_EQ(log, (Log{"p:start", "c:start", "p:update", "c:update", "p:late", "c:late", "p:disable", "c:disable",
                        "p:destroy", "c:destroy"}));
    EXPECT_TRUE(weakParent.expired());
    EXPECT_TRUE(weakChild.expired());
    EXPECT_FALSE(IsAlive(weakChild));
    EXPECT_TRUE(SceneManager::ActiveScene().RootObjects().empty());
}

TEST_F(LifecycleTest, DestroyedComponentLeavesItsObject) {
    GameObject* go = GameObject::Create("A");
    auto* rec = go->AddComponent<Recorder>(&log, "a");
    auto weak = WeakOf(rec);
    Destroy(rec);
    // Destroying a component is deferred as well, so the lookup keeps finding it until the frame
    // has run.
    EXPECT_EQ(go->GetComponent<Recorder>(), rec);
    Frame();
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(log.back(), "a:destroy");
}

class Thrower : public Component {
public:
    void Awake() override { throw std::runtime_error("awake failed"); }
};

TEST_F(LifecycleTest, AThrowingCallbackIsLoggedAndOthersRun) {
    Debug::Capture capture;
    GameObject* go = GameObject::Create("A");
    // Added first, so that its failure comes before the recorder's callbacks and could disturb
    // them.
    go->AddComponent<Thrower>();
    go->AddComponent<Recorder>(&log, "a");
    Frame();
    EXPECT_TRUE(capture.Contains(LogType::Exception, "awake failed"));
    EXPECT_EQ(log, (Log{"a:awake", "a:enable", "a:start", "a:update", "a:late"}));
}

TEST_F(LifecycleTest, ApplicationPauseFocusAndQuitReachActiveComponents) {
    GameObject::Create("A")->AddComponent<Recorder>(&log, "a");
    GameObject* off = GameObject::Create("B");
    off->AddComponent<Recorder>(&log, "b");
    off->SetActive(false);
    log.clear();
    Application::NotifyPause(true);
    Application::NotifyFocus(false);
    Application::NotifyQuit();
    // The component on the inactive object hears none of the three.
    EXPECT_EQ(log, (Log{"a:pause", "a:blur", "a:quit"}));
}

TEST_F(LifecycleTest, HooksComeBackAfterTheFrameLoopIsReset) {
    GameObject::Create("A")->AddComponent<Recorder>(&log, "a");
    // Object A survives both resets, while the hooks that drive it do not.
    FrameLoop::Reset();
    Application::Reset();
    GameObject::Create("B");   // next use installs the hooks again
    log.clear();
    Frame();
    Application::NotifyQuit();
    EXPECT_EQ(log, (Log{"a:start", "a:update", "a:late", "a:quit"}));
}

// Counts before its first wait, so starting it already gives 1. The pointer must stay valid for as
// long as the routine can be resumed.
Routine CountFrames(int* n) {
    for (;;) {
        ++*n;
        co_await NextFrame{};
    }
}

TEST_F(LifecycleTest, RoutinesStopWhenTheObjectIsDeactivated) {
    int n = 0;
    GameObject* go = GameObject::Create("A");
    auto* c = go->AddComponent<Plain>();
    RoutineHandle h = c->StartRoutine(CountFrames(&n));
    Frame();
    // One count from StartRoutine, which runs up to the first wait, and one from the frame that
    // resumed it.
    EXPECT_EQ(n, 2);
    go->SetActive(false);
    Frame();
    EXPECT_EQ(n, 2);
    // Deactivation ends the routine for good; it is not merely suspended.
    EXPECT_TRUE(h.IsDone());
}

// Destroys its own object from inside its routine and goes on touching its members.
class SelfDestroyer : public Component {
public:
    Routine Run(int* steps) {
        co_await NextFrame{};
        DestroyImmediate(GameObject());
        // Writes to a member after the object is destroyed, which relies on its memory lasting to
        // the end of the frame. The caller gets 2 if the component also reports itself destroyed.
        _touched = IsDestroyed();
        *steps = _touched ? 2 : 1;
    }

private:
    bool _touched = false;
};

TEST_F(LifecycleTest, ObjectsDestroyedDuringAFrameStayValidUntilItsEnd) {
    int steps = 0;
    GameObject* go = GameObject::Create("A");
    auto* c = go->AddComponent<SelfDestroyer>();
    auto weak = WeakOf(go);
    // Runs up to the first wait; the destruction happens when the frame resumes it.
    c->StartRoutine(c->Run(&steps));
    Frame();
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(weak.expired());
}

using FindTest = ObjectTest;

TEST_F(FindTest, FindsComponentsByClassAndInterface) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Plain>();
    auto* g = go->AddComponent<Greeter>("hello");
    // The cast adjusts the pointer to the interface part, which is the address the lookup has to
    // return.
    EXPECT_EQ(go->GetComponent<IGreeter>(), static_cast<IGreeter*>(g));
    EXPECT_EQ(go->GetComponent<Greeter>(), g);
    // Asking for the base class matches both the plain component and the greeter.
    EXPECT_EQ(go->GetComponents<Component>().size(), 2u);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
}

TEST_F(FindTest, SearchesChildrenSkippingInactiveUnlessAsked) {
    GameObject* root = GameObject::Create("Root");
    GameObject* off = GameObject::Create("Off", root);
    GameObject* offChild = GameObject::Create("OffChild", off);
    GameObject* on = GameObject::Create("On", root);
    auto* hidden = offChild->AddComponent<Greeter>("hidden");
    auto* shown = on->AddComponent<Greeter>("shown");
    // Hides the whole branch: OffChild keeps its own flag but is inactive through its parent.
    off->SetActive(false);

    EXPECT_EQ(root->GetComponentInChildren<IGreeter>(), shown);
    // The search goes depth first, so OffChild under the first child comes before On, although On
    // is nearer to the root.
    EXPECT_EQ(root->GetComponentInChildren<IGreeter>(true), hidden);
    EXPECT_EQ(root->GetComponentsInChildren<Greeter>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Greeter>(true), (std::vector<Greeter*>{hidden, shown}));
    // Starting from an inactive object finds nothing by default, though the greeter sits right
    // below it.
    EXPECT_EQ(off->GetComponentInChildren<Greeter>(), nullptr);

    auto* offPlain = off->AddComponent<Plain>();
    // Off is a sibling of On, not an ancestor, so its component is out of reach here.
    EXPECT_EQ(on->GetComponentInParent<Plain>(), nullptr);
    EXPECT_EQ(offChild->GetComponentInParent<Plain>(), nullptr);
    EXPECT_EQ(offChild->GetComponentInParent<Plain>(true), offPlain);
    // A path from a known object passes through inactive ones, whereas the global search by name
    // skips them.
    EXPECT_EQ(root->FindChild("Off/OffChild"), offChild);
    EXPECT_EQ(GameObject::Find("OffChild"), nullptr);
    EXPECT_EQ(GameObject::Find("On"), on);
    EXPECT_EQ(SceneManager::FindObjectOfType<IGreeter>(), shown);
}

TEST_F(FindTest, AddsAndFindsComponentsByRunTimeType) {
    GameObject* go = GameObject::Create("A");
    Component* made = go->AddComponent(TypeOf<Greeter>());
    ASSERT_NE(made, nullptr);
    // The lookup by run-time type must also give the interface's address, not the component's.
    EXPECT_EQ(go->GetComponent(TypeOf<IGreeter>()), static_cast<IGreeter*>(go->GetComponent<Greeter>()));
    EXPECT_EQ(go->GetComponent(TypeOf<Component>()), made);

    // A string is not a component type, so both calls answer null; what they log lands in this
    // capture.
    Debug::Capture capture;
    EXPECT_EQ(go->AddComponent(TypeOf<std::string>()), nullptr);
    EXPECT_EQ(go->GetComponent(TypeOf<std::string>()), nullptr);
}

using HierarchyTest = ObjectTest;

TEST_F(HierarchyTest, SetParentKeepsWorldOrLocalPlacement) {
    GameObject* parent = GameObject::Create("P");
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalScale({2, 2, 2});
    GameObject* a = GameObject::Create("A");
    a->SetLocalPosition({12, 0, 0});
    a->SetParent(parent);
    // Keeping the world position means (12 - 10) / 2 = 1 locally, and the parent's scale of 2
    // turns the local scale into 0.5.
    EXPECT_EQ(a->LocalPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(a->Position(), Vector3(12, 0, 0));
    EXPECT_EQ(a->LocalScale(), Vector3(0.5f, 0.5f, 0.5f));

    GameObject* b = GameObject::Create("B");
    b->SetLocalPosition({1, 0, 0});
    b->SetParent(parent, false);
    // Here the local values are kept, and the world position follows from them: 10 + 2 * 1 = 12.
    EXPECT_EQ(b->Position(), Vector3(12, 0, 0));
    EXPECT_EQ(parent->Children(), (std::vector<GameObject*>{a, b}));
    b->SetAsFirstSibling();
    EXPECT_EQ(b->SiblingIndex(), 0);
}

TEST_F(HierarchyTest, RefusesACycle) {
    Debug::Capture capture;
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent);
    parent->SetParent(child);
    // The refused call leaves both links as they were and logs a single error.
    EXPECT_EQ(parent->Parent(), nullptr);
    EXPECT_EQ(child->Parent(), parent);
    EXPECT_EQ(capture.Count(LogType::Error), 1u);
}

}  // namespace
}  // namespace Engine::ObjectTesting
