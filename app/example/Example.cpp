/*
 * Shows the context library at work: installers register classes, pools, events, streams, timers
 * and a view, and those classes then reach each other through ContextExtensions and report to the
 * debug log. Initialize resolves and follows, and Dismiss, where a class has one, undoes part of
 * that. Input drives the rest: Escape or Return starts the event chain, S and D or X and C work
 * the pools, Space and P the streams, T the ticking timer.
 */
#include "app/example/ExampleTypes.h"

#include <sstream>

#include "architecture/ArrayTools.h"
#include "architecture/ContextExtensions.h"
#include "architecture/RandomGenerators.h"
#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Lexora::Example {

using K::ContextExtensions;
using Engine::Debug;

namespace {
// Shortest form of a float, the way the example's lines show numbers ("1.2323", "3").
std::string Num(float v) {
    // A stream drops trailing zeros and keeps six significant digits, while std::to_string would
    // print 3 as "3.000000".
    std::ostringstream out;
    out << v;
    return out.str();
}
}  // namespace

// ---- ExampleClass ----

ExampleClass::ExampleClass() { Debug::Log("[Event] ExampleClass created"); }

// The handlers form a chain: the first event's handler sends the second event, and that one's
// handler sends the third. Leave out one subscription and the chain stops there.
void ExampleClass::Initialize() {
    ContextExtensions::FollowEvent<ExampleFirstEventClass>(this, KELVAR_BIND(this, OnFirstEvent));
    ContextExtensions::FollowEvent<ExampleSecondEventClass>(this, KELVAR_BIND(this, OnSecondEvent));
    ContextExtensions::FollowEvent<ExampleThirdEventClass>(this, KELVAR_BIND(this, OnThirdEvent));
}

void ExampleClass::Dismiss() {
    // Each binding names the same object and method as in Initialize, so a handler added or
    // renamed there needs the same change here.
    ContextExtensions::UnfollowEvent<ExampleFirstEventClass>(this, KELVAR_BIND(this, OnFirstEvent));
    ContextExtensions::UnfollowEvent<ExampleSecondEventClass>(this, KELVAR_BIND(this, OnSecondEvent));
    ContextExtensions::UnfollowEvent<ExampleThirdEventClass>(this, KELVAR_BIND(this, OnThirdEvent));
    Debug::Log("[Event] ExampleClass dismissed — all events unfollowed");
}

void ExampleClass::OnFirstEvent(ExampleFirstEventClass& e) {
    Debug::Log("[Event] First event received with message: " + e.Message);
    ContextExtensions::SendEvent(this, std::make_shared<ExampleSecondEventClass>());
}

void ExampleClass::OnSecondEvent() {
    Debug::Log("[Event] Second event received — triggering third");
    ContextExtensions::SendEvent(this, std::make_shared<ExampleThirdEventClass>());
}

void ExampleClass::OnThirdEvent() { Debug::Log("[Event] Third event received — chain complete"); }

// ---- ExampleInitializableClass ----

ExampleInitializableClass::ExampleInitializableClass(const std::string& text, int number) {
    Debug::Log("[Service] Created with arguments: " + text + ", " + std::to_string(number));
}

// This class and ExampleMonoClass need each other: that one resolves IExampleInterface, which the
// installer binds to this class. Both look the other up in Initialize rather than in a
// constructor, when the other might not exist yet.
void ExampleInitializableClass::Initialize() {
    _monoClass = ContextExtensions::Resolve<ExampleMonoClass>(this);
    // Resolve gives a pointer, and the number is copied out of it, so replacing the registered
    // float later doesn't change _value.
    _value = *ContextExtensions::Resolve<float>(this);
    Debug::Log("[Service] Initialized — resolved MonoClass and float value: " + Num(_value));
}

void ExampleInitializableClass::Dismiss() {
    _monoClass.reset();
    Debug::Log("[Service] Dismissed — references cleared");
}

// With the installer's float, Log("lazy") prints "[Service] Log: 1.2323 lazy".
void ExampleInitializableClass::Log(const std::string& text) { Debug::Log("[Service] Log: " + Num(_value) + " " + text); }

// ---- ExampleMonoClass ----

void ExampleMonoClass::Initialize() { _interface = ContextExtensions::Resolve<IExampleInterface>(this); }

void ExampleMonoClass::Update() {
    using Engine::Input;
    using Engine::KeyCode;
    // Acts on release, so holding the key down sends one event, not one per frame.
    if (Input::GetKeyUp(KeyCode::Escape)) {
        auto e = std::make_shared<ExampleFirstEventClass>();
        e->Message = "Hello from ExampleMonoClass";
        ContextExtensions::SendEvent(this, e);
    }
    if (Input::GetKeyUp(KeyCode::S) && _monoPoolableClassPool) {
        // The spawned object is kept in _poolInstances, since D can hand back only what this list
        // holds.
        _poolInstances.push_back(_monoPoolableClassPool->Spawn(GameObject()));
        _lazyInitializableClass->Log("lazy");
    }
    // The empty check must stay before PopRandom, which needs an element to pick.
    if (Input::GetKeyUp(KeyCode::D) && _monoPoolableClassPool && !_poolInstances.empty())
        _monoPoolableClassPool->Despawn(K::Tools::ArrayExtensions::PopRandom(_poolInstances));
}

// ---- ExampleMonoInitializableClass ----

void ExampleMonoInitializableClass::Initialize() {
    // A failed lookup throws. Catching it here leaves _interface unassigned, which Update tests
    // before use, so the component goes on working without the service.
    try {
        _interface = ContextExtensions::Resolve<ExampleInitializableClass>(this);
    } catch (const std::exception& e) {
        Debug::Log(std::string("Failed to resolve: ") + e.what());
    }
}

void ExampleMonoInitializableClass::Update() {
    using Engine::Input;
    using Engine::KeyCode;
    if (Input::GetKeyUp(KeyCode::Return)) {
        auto e = std::make_shared<ExampleFirstEventClass>();
        // The event type is the one ExampleMonoClass sends on Escape; in the log the message alone
        // tells the two senders apart.
        e->Message = "Hello from ExampleMonoInitializableClass";
        ContextExtensions::SendEvent(this, e);
        if (_interface) _interface->Log("by mono initializable");
    }
    // The random number is the model ExamplePoolableClassPool builds or resets an item with, and
    // it shows up later as the item's value in the log.
    if (Input::GetKeyUp(KeyCode::X) && _poolableClassPool)
        _poolInstances.push_back(_poolableClassPool->Spawn(K::Tools::PCGRandom::Default().NextInt(0, 2147483646)));
    if (Input::GetKeyUp(KeyCode::C) && _poolableClassPool && !_poolInstances.empty())
        _poolableClassPool->Despawn(K::Tools::ArrayExtensions::PopRandom(_poolInstances));
}

// ---- Pools ----

ExamplePoolableClass::ExamplePoolableClass(int v) : value(v) {
    Debug::Log("[Pool] Class poolable created with value: " + std::to_string(v));
}

void ExamplePoolableClass::Initialize() {
    // The count is cleared here and not in OnSpawn, so it runs on across reuse: spawn, despawn and
    // spawn again logs a count of 2.
    _spawnCount = 0;
    Debug::Log("[Pool] Class poolable initialized");
}

void ExamplePoolableClass::OnSpawn() {
    _isActive = true;
    ++_spawnCount;
    Debug::Log("[Pool] Class poolable spawned (count: " + std::to_string(_spawnCount) + ", value: " +
               std::to_string(value) + ")");
}

void ExamplePoolableClass::OnDespawn() {
    _isActive = false;
    Debug::Log("[Pool] Class poolable despawned (was spawned " + std::to_string(_spawnCount) + " times)");
}

std::shared_ptr<ExamplePoolableClass> ExamplePoolableClassPool::CreateInstance(const int& model) {
    return std::make_shared<ExamplePoolableClass>(model);
}

// A reused item is the same object with its spawn count intact; just the value changes. An item
// made with 5 and reset with 42 logs 42 at its next spawn, where without this step it would still
// show 5.
void ExamplePoolableClassPool::ResetInstance(const std::shared_ptr<ExamplePoolableClass>& item, const int& model) {
    item->value = model;
    Debug::Log("changed poolable object model value to: " + std::to_string(model));
}

void ExampleMonoPoolableClass::Initialize() {
    _isActive = false;
    // Copies made ahead of need stay hidden until OnSpawn activates them; the installer asks for
    // at least 20.
    GameObject()->SetActive(false);
    Debug::Log("[Pool] Mono poolable object created (inactive until spawned)");
}

void ExampleMonoPoolableClass::OnSpawn() {
    _isActive = true;
    GameObject()->SetActive(true);
    Debug::Log("[Pool] Mono poolable object spawned");
}

void ExampleMonoPoolableClass::OnDespawn() {
    _isActive = false;
    // Deactivated rather than destroyed, so that the pool can hand the same object out again.
    GameObject()->SetActive(false);
    Debug::Log("[Pool] Mono poolable object despawned");
}

// ---- Streams ----

void ExampleStreamerClass::Initialize() {
    // Followed before the first PlayStream below, so that the handler is in place when the stream
    // starts. Order 0 puts it ahead of ExampleStreamPriorityHandler, which uses 1 and 10.
    ContextExtensions::FollowStream<ExampleStream>(this, KELVAR_BIND(this, OnStream), 0);
    // Counts the opening stream without logging it, so the number Space logs includes this one.
    ++_addedCounter;
    auto stream = std::make_shared<ExampleStream>();
    stream->Duration = 3;
    ContextExtensions::PlayStream(this, stream);
}

void ExampleStreamerClass::Dismiss() {
    ContextExtensions::UnfollowStream<ExampleStream>(this, KELVAR_BIND(this, OnStream));
    Debug::Log("[Stream] ExampleStreamerClass dismissed — stream unfollowed");
}

void ExampleStreamerClass::Update() {
    using Engine::Input;
    using Engine::KeyCode;
    if (Input::GetKeyDown(KeyCode::Space)) {
        ++_addedCounter;
        Debug::Log("[Stream] Playing new stream #" + std::to_string(_addedCounter));
        auto stream = std::make_shared<ExampleStream>();
        stream->Duration = 2;
        ContextExtensions::PlayStream(this, stream);
    }
    if (Input::GetKeyDown(KeyCode::P)) {
        // The flag alone decides which call comes next; the bus isn't asked. Pausing this stream
        // type from elsewhere would leave the two out of step.
        _paused = !_paused;
        if (_paused) {
            ContextExtensions::PauseStream<ExampleStream>(this);
            Debug::Log("[Stream] Paused");
        } else {
            ContextExtensions::UnpauseStream<ExampleStream>(this);
            Debug::Log("[Stream] Unpaused");
        }
    }
}

void ExampleStreamerClass::OnStream(ExampleStream& stream) {
    Debug::Log("[Stream] Stream started (duration: " + Num(stream.Duration) + "s)");
    // Held by the bus while it runs; the routine keeps it too, so End never reaches a dead payload.
    std::shared_ptr<K::Stream> held;
    if (auto* bus = K::Context::GetContextForObject(this)->GetStreamBus())
        held = bus->GetPayload(Engine::TypeOf<ExampleStream>());
    // Aliasing an empty shared_ptr gives a usable pointer that owns nothing and never deletes. The
    // stream must then be kept alive by its sender until the routine has called End.
    if (!held) held = std::shared_ptr<K::Stream>(std::shared_ptr<K::Stream>(), &stream);
    StartRoutine(RunStream(std::move(held), stream.Duration));
}

// The pointer is taken by value because a coroutine copies its parameters into its frame. A
// reference could be left dangling once OnStream returns, while the routine still waits.
Engine::Routine ExampleStreamerClass::RunStream(std::shared_ptr<K::Stream> stream, float duration) {
    float elapsed = 0;
    // Time is added after each wait, so the end falls on a frame boundary: a duration of 2 with
    // frames of 0.75 s runs to 0.75, 1.5, 2.25 and ends after three frames. A duration of zero or
    // less ends without waiting.
    while (elapsed < duration) {
        co_await Engine::NextFrame{};
        elapsed += Engine::Time::DeltaTime();
    }
    Debug::Log("[Stream] Stream finished after " + Num(duration) + "s");
    // End is what hands the stream on. A handler that never calls it holds up those of later
    // order.
    stream->End();
}

// One object follows the same stream twice, and the lower order runs first. Both handlers call End
// before returning, unlike OnStream, whose routine calls it seconds later.
void ExampleStreamPriorityHandler::Initialize() {
    ContextExtensions::FollowStream<ExampleStream>(this, KELVAR_BIND(this, OnHighPriority), 1);
    ContextExtensions::FollowStream<ExampleStream>(this, KELVAR_BIND(this, OnLowPriority), 10);
}

void ExampleStreamPriorityHandler::OnHighPriority(ExampleStream& stream) {
    Debug::Log("[Stream] High priority handler (order 1) — runs first");
    stream.End();
}

void ExampleStreamPriorityHandler::OnLowPriority(ExampleStream& stream) {
    Debug::Log("[Stream] Low priority handler (order 10) — runs after OnHighPriority hands off");
    stream.End();
}

// ---- Timers ----

void ExampleTimerHandler::Initialize() {
    ContextExtensions::FollowTimer<ExampleTimer>(this, KELVAR_BIND(this, OnTimerCompleted));
    ContextExtensions::FollowTimer<ExampleUpdatingTimer>(this, KELVAR_BIND(this, OnTimerTick));
    // Read once, so both timers count from the same instant. Setup takes an end time, not a
    // length: started at 12:00:00, they end at 12:00:05 and 12:00:10.
    const Engine::DateTime now = Engine::WallClock::Now();

    auto countdown = std::make_shared<ExampleTimer>();
    countdown->Label = "Countdown";
    countdown->Setup(now + Engine::TimeSpan::FromSeconds(5));
    ContextExtensions::StartTimer(this, countdown);
    Debug::Log("[Timer] One-shot timer started (5 seconds)");

    auto ticking = std::make_shared<ExampleUpdatingTimer>();
    ticking->Setup(now + Engine::TimeSpan::FromSeconds(10), K::UpdateType::Secondly, true);
    ContextExtensions::StartTimer(this, ticking);
    Debug::Log("[Timer] Updating timer started (10 seconds, ticks every second)");
}

void ExampleTimerHandler::Dismiss() {
    ContextExtensions::UnfollowTimer<ExampleTimer>(this, KELVAR_BIND(this, OnTimerCompleted));
    ContextExtensions::UnfollowTimer<ExampleUpdatingTimer>(this, KELVAR_BIND(this, OnTimerTick));
    Debug::Log("[Timer] ExampleTimerHandler dismissed — all timers unfollowed");
}

void ExampleTimerHandler::Update() {
    if (!Engine::Input::GetKeyDown(Engine::KeyCode::T)) return;
    // The toggle touches ExampleUpdatingTimer alone; the one-shot countdown keeps running while
    // the ticks are paused.
    _timerPaused = !_timerPaused;
    if (_timerPaused) {
        ContextExtensions::PauseTimer<ExampleUpdatingTimer>(this);
        Debug::Log("[Timer] Updating timer paused");
    } else {
        ContextExtensions::UnpauseTimer<ExampleUpdatingTimer>(this);
        Debug::Log("[Timer] Updating timer unpaused");
    }
}

void ExampleTimerHandler::OnTimerCompleted(ExampleTimer& timer) {
    Debug::Log("[Timer] One-shot timer completed: " + timer.Label);
}

void ExampleTimerHandler::OnTimerTick(ExampleUpdatingTimer& timer) {
    Debug::Log("[Timer] Tick — time remaining: " + timer.TimeLeftRounded.ToString());
}

// ---- View ----

void ExamplePassiveView::UpdateText(const std::string& text) {
    if (_text) _text->SetText(text);
}

void ExamplePassiveView::SetVisible(bool visible) {
    // Each part is switched through its own object, and either may be missing.
    if (_background) _background->GameObject()->SetActive(visible);
    if (_text) _text->GameObject()->SetActive(visible);
}

void ExampleView::Initialize() {
    _isReady = true;
    Debug::Log("[View] ExampleView initialized and ready");
}

void ExampleView::SetTitle(const std::string& title) {
    // Without a passive view the title is still logged, but nothing on screen changes.
    if (_passiveView) _passiveView->UpdateText(title);
    Debug::Log("[View] Title set to: " + title);
}

ExampleView* ExampleViewFactory::Spawn(Engine::RectTransform* parent) {
    // A null parent is passed on as null, so callers may spawn without one.
    return K::ObjectFactory<ExampleView>::Spawn(parent ? parent->GameObject() : nullptr);
}

void ExampleViewFactory::Despawn(ExampleView* view) {
    // Destroys the whole game object and not just the view component. Nothing is pooled, so each
    // Spawn needs its own Despawn, and the view mustn't be used afterwards.
    if (view) Engine::Destroy(view->GameObject());
}

void ExampleViewController::Build() {
    // Uses view unchecked, so the view must be set before Build runs.
    view->SetTitle("Example View");
    Debug::Log("[ViewController] Build complete — view is wired up");
}

void ExampleViewController::Initialize() {
    // The routine runs on another object, the mono component, and without that component the view
    // is never opened from here. The coroutine holds a plain pointer to this controller, which
    // therefore has to outlive the ten-second wait.
    if (_exampleMonoInitializableClass) _exampleMonoInitializableClass->StartRoutine(OpenLater());
}

Engine::Routine ExampleViewController::OpenLater() {
    co_await Engine::WaitForSeconds{10};
    Debug::Log("[ViewController] Opening example view");
    Open(false, 0);
}

// ---- Installers ----

void ExampleInstaller::Install(K::Context& context) {
    context.RegisterPool<ExamplePoolableClassPool>(5).WithMinimumCount(10).NonLazy();
    // Registers a component already present under the context's object instead of creating one, so
    // the hierarchy has to contain it before installing.
    auto* found = context.GameObject()->GetComponentInChildren<ExampleMonoInitializableClass>(true);
    context.Register<ExampleMonoInitializableClass>().FromInstance(found).NonLazy();
}

void ExampleMonoInstaller::Install(K::Context& context) {
    Engine::GameObject* self = GameObject();

    // Not marked NonLazy, unlike most entries below: it's made when first resolved, for instance
    // by ExampleInitializableClass::Initialize.
    context.Register<ExampleMonoClass>().FromPrefab(_prefab).WithParent(self);
    context.RegisterEvent<ExampleFirstEventClass>();
    context.RegisterEvent<ExampleSecondEventClass>();
    context.RegisterEvent<ExampleThirdEventClass>();
    context.RegisterPool<ExampleMonoPoolableClassPool>(_poolableObjectPrefab).WithMinimumCount(20).NonLazy();

    // Exposing the type lets classes of this context resolve a component that ExampleInstaller
    // registers in its own context.
    context.RegisterContext().FromPrefab(_subcontext).Expose<ExampleMonoInitializableClass>();
    // Wrapped in a shared_ptr because instances are registered and resolved by pointer, even for a
    // plain float.
    context.Register<float>().FromInstance(std::make_shared<float>(1.2323f));

    context.Register<std::vector<std::string>>().FromNew().WithArguments();
    context.Register<ExampleInitializableClass>()
        .FromNew()
        .WithArguments(std::string("example"), 12000)
        .To<IExampleInterface>()
        .ToSelf()
        .NonLazy();
    // The ids cross over: this "foo" entry is offered as "bar" and the next one the other way
    // round. Asking for IExampleInterface "bar" thus gives the object built with 12122, "foo" the
    // one with 12211, and no id the one with 12000.
    context.Register<ExampleInitializableClass>("foo")
        .FromNew()
        .WithArguments(std::string("example"), 12122)
        .To<IExampleInterface>("bar")
        .ToSelf("bar")
        .NonLazy();
    context.Register<ExampleInitializableClass>("bar")
        .FromNew()
        .WithArguments(std::string("example"), 12211)
        .To<IExampleInterface>("foo")
        .ToSelf("foo")
        .NonLazy();
    context.Register<ExampleClass>().FromInstance(std::make_shared<ExampleClass>()).NonLazy();

    // Added as a component of the installer's own object, so the engine calls its Update; the
    // context then registers that instance instead of making one.
    context.Register<ExampleStreamerClass>().FromInstance(self->AddComponent<ExampleStreamerClass>()).NonLazy();
    context.RegisterStream<ExampleStream>();
    context.RegisterStream<ExampleMultipleUseStream>();

    context.Register<ExampleStreamPriorityHandler>().FromInstance(self->AddComponent<ExampleStreamPriorityHandler>()).NonLazy();
    context.RegisterTimer<ExampleTimer>();
    context.RegisterTimer<ExampleUpdatingTimer>();
    context.Register<ExampleTimerHandler>().FromInstance(self->AddComponent<ExampleTimerHandler>()).NonLazy();

    context.Register<ExampleViewController>().FromNew().NonLazy();
    context.RegisterFactory<ExampleViewFactory>(_viewPrefab).NonLazy().To<K::IViewSource<ExampleView>>();

    // The search runs during installation, so the camera must already be in the scene by then.
    context.Register<Engine::Camera>().FromInstance(Engine::SceneManager::FindObjectOfType<Engine::Camera>());
}

void GameExampleMonoInstaller::Install(K::Context& context) {
    // Names this installer's object as parent, so the settings context sits below it in the
    // hierarchy.
    context.RegisterContext().FromPrefab(_settingsContext).WithParent(GameObject());
}

}  // namespace Lexora::Example
