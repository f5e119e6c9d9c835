// The architecture library's usage example: one small feature that uses each mechanism once
// (installers of every kind, eager and lazy services, ids and bindings, a child context with an
// exposed service, chained events, streams with ordered followers, timers, a class pool, an object
// pool and a view controller with its view factory). Everything it does shows in its log lines.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "architecture/Context.h"
#include "architecture/EventBus.h"
#include "architecture/Factory.h"
#include "architecture/Injection.h"
#include "architecture/Installer.h"
#include "architecture/Lifecycle.h"
#include "architecture/Pool.h"
#include "architecture/Stream.h"
#include "architecture/Timer.h"
#include "architecture/view/ViewController.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Lexora::Example {

namespace K = Quenor::Kelvar;

// ---- Events ----

class ExampleFirstEventClass : public K::Event {
public:
    std::string Message;
};
class ExampleSecondEventClass : public K::Event {};
class ExampleThirdEventClass : public K::Event {};

// Follows the three events; each link sends the next.
class ExampleClass : public K::IInitializable, public K::IDismissible {
public:
    ExampleClass();
    void Initialize() override;
    void Dismiss() override;

private:
    void OnFirstEvent(ExampleFirstEventClass& e);
    void OnSecondEvent();
    void OnThirdEvent();
};

// ---- Services ----

class IExampleInterface {
public:
    virtual ~IExampleInterface() = default;
    virtual void Log(const std::string& text) = 0;
};

class ExampleMonoClass;
class ExampleMonoInitializableClass;
class ExampleMonoPoolableClass;
class ExampleMonoPoolableClassPool;
class ExamplePoolableClass;
class ExamplePoolableClassPool;

class ExampleInitializableClass : public IExampleInterface, public K::IInitializable, public K::IDismissible {
public:
    ExampleInitializableClass(const std::string& text, int number);
    void Initialize() override;
    void Dismiss() override;
    void Log(const std::string& text) override;

private:
    float _value = 0;
    std::shared_ptr<ExampleMonoClass> _monoClass;
};

// Keys (released): Escape sends the first event; S spawns a pooled object and logs through the lazy
// handle; D despawns a random spawned one.
class ExampleMonoClass : public Engine::Component, public K::IInitializable {
    LEXORA_REFLECT(ExampleMonoClass)

public:
    void Initialize() override;
    void Update() override;
    std::size_t SpawnedCount() const { return _poolInstances.size(); }

private:
    std::shared_ptr<ExampleMonoPoolableClassPool> _monoPoolableClassPool;
    std::vector<ExampleMonoPoolableClass*> _poolInstances;
    std::shared_ptr<ExampleMonoInitializableClass> _monoInitializableClass;
    K::Lazy<ExampleInitializableClass> _lazyInitializableClass;
    std::shared_ptr<IExampleInterface> _interface;
};

// Keys (released): Return sends the first event and logs through the interface; X spawns a class-pool
// item with a random model; C despawns a random one.
class ExampleMonoInitializableClass : public Engine::Component, public K::IInitializable {
    LEXORA_REFLECT(ExampleMonoInitializableClass)

public:
    void Initialize() override;
    void Update() override;
    std::size_t SpawnedCount() const { return _poolInstances.size(); }

private:
    std::shared_ptr<IExampleInterface> _interface;
    std::shared_ptr<ExamplePoolableClassPool> _poolableClassPool;
    std::vector<std::shared_ptr<ExamplePoolableClass>> _poolInstances;
};

// ---- Pools ----

class ExamplePoolableClass : public K::IInitializable, public K::ISpawnable, public K::IDespawnable {
public:
    explicit ExamplePoolableClass(int value);
    void Initialize() override;
    void OnSpawn() override;
    void OnDespawn() override;

    int value = 0;

private:
    bool _isActive = false;
    int _spawnCount = 0;
};

class ExamplePoolableClassPool : public K::ArgumentClassPool<ExamplePoolableClass, int> {
protected:
    std::shared_ptr<ExamplePoolableClass> CreateInstance(const int& model) override;
    void ResetInstance(const std::shared_ptr<ExamplePoolableClass>& item, const int& model) override;
};

class ExampleMonoPoolableClass : public Engine::Component,
                                 public K::IInitializable,
                                 public K::ISpawnable,
                                 public K::IDespawnable {
public:
    void Initialize() override;
    void OnSpawn() override;
    void OnDespawn() override;

private:
    bool _isActive = false;
};

class ExampleMonoPoolableClassPool : public K::ObjectPool<ExampleMonoPoolableClass> {};

// ---- Streams ----

class ExampleStream : public K::Stream {
public:
    float Duration = 3;
};
class ExampleMultipleUseStream : public K::Stream {
public:
    bool IsMultipleUse() const override { return true; }
};

// Keys (pressed): Space plays a new 2-second stream; P pauses or unpauses the stream type.
class ExampleStreamerClass : public Engine::Component, public K::IInitializable, public K::IDismissible {
public:
    void Initialize() override;
    void Dismiss() override;
    void Update() override;

private:
    void OnStream(ExampleStream& stream);
    Engine::Routine RunStream(std::shared_ptr<K::Stream> stream, float duration);
    int _addedCounter = 0;
    bool _paused = false;
};

class ExampleStreamPriorityHandler : public Engine::Component, public K::IInitializable {
public:
    void Initialize() override;

private:
    void OnHighPriority(ExampleStream& stream);
    void OnLowPriority(ExampleStream& stream);
};

// ---- Timers ----

class ExampleTimer : public K::Timer {
public:
    std::string Label;
};
class ExampleUpdatingTimer : public K::UpdatingTimer {};

// Key (pressed): T pauses or unpauses the updating timer.
class ExampleTimerHandler : public Engine::Component, public K::IInitializable, public K::IDismissible {
public:
    void Initialize() override;
    void Dismiss() override;
    void Update() override;

private:
    void OnTimerCompleted(ExampleTimer& timer);
    void OnTimerTick(ExampleUpdatingTimer& timer);
    bool _timerPaused = false;
};

// ---- View ----

// A view without logic: shows a text over a background.
class ExamplePassiveView : public Engine::Component {
public:
    void UpdateText(const std::string& text);
    void SetVisible(bool visible);

    Engine::Text* _text = nullptr;
    Engine::Image* _background = nullptr;
};

class ExampleView : public Engine::Component, public K::IInitializable {
public:
    void Initialize() override;
    void SetTitle(const std::string& title);
    bool IsReady() const { return _isReady; }

    ExamplePassiveView* _passiveView = nullptr;

private:
    bool _isReady = false;
};

// Copies the view template; a view that comes back is destroyed.
class ExampleViewFactory : public K::ObjectFactory<ExampleView>, public K::IViewSource<ExampleView> {
public:
    ExampleView* Spawn(Engine::RectTransform* parent) override;
    void Despawn(ExampleView* view) override;
};

class ExampleViewController : public K::ViewController<ExampleView>, public K::IInitializable {
    LEXORA_REFLECT(ExampleViewController)

public:
    bool hasSafeArea() const override { return true; }
    bool hasFade() const override { return false; }
    bool affectedByBanner() const override { return true; }
    void Build() override;
    void Initialize() override;

private:
    Engine::Routine OpenLater();
    std::shared_ptr<ExampleMonoInitializableClass> _exampleMonoInitializableClass;
};

// ---- Installers ----

class ExampleInstaller : public K::Installer {
public:
    void Install(K::Context& context) override;
};

class ExampleMonoInstaller : public K::MonoInstaller {
public:
    void Install(K::Context& context) override;

    const Engine::GameObject* _prefab = nullptr;
    ExampleMonoPoolableClass* _poolableObjectPrefab = nullptr;
    const Engine::GameObject* _subcontext = nullptr;
    ExampleView* _viewPrefab = nullptr;
};

class ExampleViewMonoInstaller : public K::MonoInstaller {
public:
    void Install(K::Context&) override {}
};

class GameExampleMonoInstaller : public K::MonoInstaller {
public:
    void Install(K::Context& context) override;

    const Engine::GameObject* _settingsContext = nullptr;
};

// ---- Type descriptions (injected fields, installers by name) ----

LEXORA_DECLARE_TYPE(ExampleClass);
LEXORA_DECLARE_TYPE(ExampleInitializableClass);
LEXORA_DECLARE_TYPE(ExampleMonoClass);
LEXORA_DECLARE_TYPE(ExampleMonoInitializableClass);
LEXORA_DECLARE_TYPE(ExamplePoolableClass);
LEXORA_DECLARE_TYPE(ExamplePoolableClassPool);
LEXORA_DECLARE_TYPE(ExampleMonoPoolableClass);
LEXORA_DECLARE_TYPE(ExampleMonoPoolableClassPool);
LEXORA_DECLARE_TYPE(ExampleStreamerClass);
LEXORA_DECLARE_TYPE(ExampleStreamPriorityHandler);
LEXORA_DECLARE_TYPE(ExampleTimerHandler);
LEXORA_DECLARE_TYPE(ExampleView);
LEXORA_DECLARE_TYPE(ExamplePassiveView);
LEXORA_DECLARE_TYPE(ExampleViewFactory);
LEXORA_DECLARE_TYPE(ExampleViewController);
LEXORA_DECLARE_TYPE(ExampleInstaller);
LEXORA_DECLARE_TYPE(ExampleMonoInstaller);
LEXORA_DECLARE_TYPE(ExampleViewMonoInstaller);
LEXORA_DECLARE_TYPE(GameExampleMonoInstaller);

}  // namespace Lexora::Example
