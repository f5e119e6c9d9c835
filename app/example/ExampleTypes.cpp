/*
 * Describes the example's classes to the type registry: the name each is known by, the engine or
 * library base it builds on, and which private fields are to be injected. A field is found for
 * injection through its ResolveAttribute mark, so a new injected field needs an entry here as well
 * as its declaration.
 */
#include "app/example/ExampleTypes.h"
#include "engine/core/TypeRegistry.h"

// Type descriptions of ExampleTypes.h.
namespace Lexora::Example {
LEXORA_TYPE(ExampleClass, "Lexora.Example.ExampleClass") {}
// The constructor needs a text and a number, so the registry has no way to create an instance by
// itself.
LEXORA_TYPE(ExampleInitializableClass, "Lexora.Example.ExampleInitializableClass") { t.NoFactory(); }
// The _interface and _poolInstances fields have no entry, so nothing is injected into them through
// this description.
LEXORA_TYPE(ExampleMonoClass, "Lexora.Example.ExampleMonoClass") {
    t.Base<Engine::Component>();
    LEXORA_FIELD(_monoPoolableClassPool).Private().Mark(K::ResolveAttribute{});
    LEXORA_FIELD(_monoInitializableClass).Private().Mark(K::ResolveAttribute{});
    LEXORA_FIELD(_lazyInitializableClass).Private().Mark(K::ResolveAttribute{});
}
LEXORA_TYPE(ExampleMonoInitializableClass, "Lexora.Example.ExampleMonoInitializableClass") {
    t.Base<Engine::Component>();
    LEXORA_FIELD(_poolableClassPool).Private().Mark(K::ResolveAttribute{});
}
// Needs an int to be constructed, hence no factory; its pool makes the items in CreateInstance,
// from the model it is given.
LEXORA_TYPE(ExamplePoolableClass, "Lexora.Example.ExamplePoolableClass") { t.NoFactory(); }
LEXORA_TYPE(ExamplePoolableClassPool, "Lexora.Example.ExamplePoolableClassPool") {}
LEXORA_TYPE(ExampleMonoPoolableClass, "Lexora.Example.ExampleMonoPoolableClass") { t.Base<Engine::Component>(); }
LEXORA_TYPE(ExampleMonoPoolableClassPool, "Lexora.Example.ExampleMonoPoolableClassPool") {}
LEXORA_TYPE(ExampleStreamerClass, "Lexora.Example.ExampleStreamerClass") { t.Base<Engine::Component>(); }
LEXORA_TYPE(ExampleStreamPriorityHandler, "Lexora.Example.ExampleStreamPriorityHandler") { t.Base<Engine::Component>(); }
LEXORA_TYPE(ExampleTimerHandler, "Lexora.Example.ExampleTimerHandler") { t.Base<Engine::Component>(); }
LEXORA_TYPE(ExampleView, "Lexora.Example.ExampleView") { t.Base<Engine::Component>(); }
LEXORA_TYPE(ExamplePassiveView, "Lexora.Example.ExamplePassiveView") { t.Base<Engine::Component>(); }
LEXORA_TYPE(ExampleViewFactory, "Lexora.Example.ExampleViewFactory") {}
LEXORA_TYPE(ExampleViewController, "Lexora.Example.ExampleViewController") {
    // The base is the controller template instantiated for ExampleView, which has to match the
    // class declaration exactly.
    t.Base<K::ViewController<ExampleView>>();
    LEXORA_FIELD(_exampleMonoInitializableClass).Private().Mark(K::ResolveAttribute{});
}
// Keeps its factory because the subcontext template names this installer by type only and supplies
// no instance.
LEXORA_TYPE(ExampleInstaller, "Lexora.Example.ExampleInstaller") { t.Base<K::Installer>(); }
LEXORA_TYPE(ExampleMonoInstaller, "Lexora.Example.ExampleMonoInstaller") { t.Base<K::MonoInstaller>(); }
LEXORA_TYPE(ExampleViewMonoInstaller, "Lexora.Example.ExampleViewMonoInstaller") { t.Base<K::MonoInstaller>(); }
LEXORA_TYPE(GameExampleMonoInstaller, "Lexora.Example.GameExampleMonoInstaller") { t.Base<K::MonoInstaller>(); }
}  // namespace Lexora::Example
