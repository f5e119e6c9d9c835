/*
 * Pins down what the Create functions of the exceptions produce: the message text, the keys and
 * values of the data table, and the inner cause. The first test walks a table of factories, throws
 * what each one makes and catches it as KelvarException; the second looks at stored values and
 * causes. Type and state names in the expected messages come from the registry entries declared
 * here, so changing those strings changes the messages too.
 */
#include "architecture/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include "engine/core/TypeRegistry.h"

using namespace Quenor::Kelvar;

namespace ExceptionTesting {
struct Foo {};
enum class Phase { PendingPlay, Playing };
LEXORA_TYPE(Foo, "Tests.Foo") {}
// The value names are what a message prints for a state, as in "invalid state 'Playing'".
LEXORA_TYPE(Phase, "Tests.Phase") { t.Value("PendingPlay", Phase::PendingPlay).Value("Playing", Phase::Playing); }
}  // namespace ExceptionTesting

using ExceptionTesting::Foo;

TEST(Exceptions, MessagesAndDataTables) {
    const ServiceType key = ServiceType::Of<Foo>();
    // The same type under the id "foo". Messages show the id in parentheses, "Tests.Foo (foo)",
    // while a key with the default id prints the bare type name.
    const ServiceType keyFoo = ServiceType::Of<Foo>("foo");
    const Engine::TypeInfo* foo = &Engine::TypeOf<Foo>();
    const Engine::TypeInfo* i32 = &Engine::TypeOf<int>();
    struct Case {
        std::function<std::exception_ptr()> make;
        std::string message;
        std::set<std::string> data;
    };
    // Taking the argument by value as auto keeps the concrete exception class. make_exception_ptr
    // copies by static type, so a parameter of the base type would slice the exception.
    auto ptr = [](auto e) { return std::make_exception_ptr(e); };
    // Null inputs have fixed renderings: a null entry in an argument list prints as "null", giving
    // "System.Int32, null", and a null resolver type prints as an empty name.
    // ServiceCreationFailureException has three forms, for constructor arguments, a null getter
    // and a named getter, and each fills different data keys. The data column lists keys even
    // where the value behind them is empty, as with the null resolver.
    const Case cases[] = {
        {[&] { return ptr(BusAlreadyRegisteredException::Create(foo)); }, "Bus 'Tests.Foo' is already registered.", {"Type"}},
        {[&] { return ptr(ContextAlreadyInitializedException::Create(keyFoo)); },
         "Cannot register service 'Tests.Foo (foo)' after context initialization.", {"Type"}},
        {[&] { return ptr(EventResolutionException::Create(foo, i32, "Ctx")); },
         "Event 'Tests.Foo' can not be resolved by service 'System.Int32' located in context 'Ctx'.",
         {"EventType", "ResolverType", "ContextName"}},
        {[&] { return ptr(IncompleteContextDefinitionException::Create()); },
         "Initialization method of the context is not defined.", {}},
        {[&] { return ptr(IncompleteServiceDefinitionException::Create(key)); },
         "Initialization method of the service 'Tests.Foo' is not defined.", {"Type"}},
        {[&] { return ptr(SceneContextCreationException::Create()); }, "SceneContextCreator can only be used with templates", {}},
        {[&] { return ptr(ServiceAlreadyAdoptedException::Create(key)); }, "Service 'Tests.Foo' is already adopted.", {"Type"}},
        {[&] { return ptr(ServiceAlreadyRegisteredException::Create(key)); }, "Service 'Tests.Foo' is already registered.", {"Type"}},
        {[&] { return ptr(ServiceCreationFailureException::Create(key, {i32, nullptr}, nullptr)); },
         "Service 'Tests.Foo' can't be created with the given ctor arguments: System.Int32, null", {"Type", "ArgumentTypes"}},
        {[&] { return ptr(ServiceCreationFailureException::Create(key)); },
         "Service 'Tests.Foo' can't be created with null getter.", {"Type"}},
        {[&] { return ptr(ServiceCreationFailureException::Create(key, "MakeFoo", nullptr)); },
         "Service 'Tests.Foo' can't be created with the given getter: MakeFoo", {"Type", "FunctionName"}},
        {[&] { return ptr(ServiceNotAssignableException::Create(ServiceType::Of<int>("x"), key)); },
         "Register type 'System.Int32 (x)' must be assignable from service type 'Tests.Foo'.", {"RegisterType", "ServiceType"}},
        {[&] { return ptr(ServiceNotExposedException::Create(key, "Child")); },
         "Service 'Tests.Foo' can not be found in any of the exposed types in context 'Child'.", {"Type", "ContextName"}},
        {[&] { return ptr(ServiceNotFoundException::Create(foo)); },
         "Service 'Tests.Foo' can not be found in any of the active contexts.", {"Type"}},
        {[&] { return ptr(ServiceNotFoundInPrefabException::Create("Board", foo)); },
         "Template 'Board' does not contain component 'Tests.Foo'.", {"PrefabName", "Type"}},
        {[&] { return ptr(ServiceResolutionException::Create(keyFoo, i32, "Scene")); },
         "Service 'Tests.Foo (foo)' can not be resolved by service 'System.Int32' located in context 'Scene'.",
         {"ServiceType", "ResolverType", "ContextName"}},
        {[&] { return ptr(ServiceResolutionException::Create(key, nullptr, "")); },
         "Service 'Tests.Foo' can not be resolved by service '' located in context ''.",
         {"ServiceType", "ResolverType", "ContextName"}},
        {[&] { return ptr(ServiceTypeException::Create(key)); },
         "Service type 'Tests.Foo' cannot be registered with Register method, use other suitable methods.", {"Type"}},
        {[&] { return ptr(StreamResolutionException::Create(foo, i32, "Ctx")); },
         "Stream 'Tests.Foo' can not be resolved by service 'System.Int32' located in context 'Ctx'.",
         {"StreamType", "ResolverType", "ContextName"}},
        {[&] { return ptr(StreamStateException::Create(foo, ExceptionTesting::Phase::Playing)); },
         "Stream 'Tests.Foo' is in an invalid state 'Playing'.", {"Type", "State"}},
        {[&] { return ptr(SubcontextImpersistenceException::Create("Shop")); },
         "Subcontext 'Shop' of the project context must be placed at root or as a child of project context.",
         {"SubcontextName"}},
        {[&] { return ptr(TimerAlreadyStartedException::Create(foo)); }, "Timer 'Tests.Foo' is already started.", {"Type"}},
        {[&] { return ptr(TimerResolutionException::Create(foo, i32, "Ctx")); },
         "Timer 'Tests.Foo' can not be resolved by service 'System.Int32' located in context 'Ctx'.",
         {"TimerType", "ResolverType", "ContextName"}},
    };
    for (const auto& c : cases) {
        try {
            // Rethrowing goes through the real catch path: an exception not derived from
            // KelvarException would escape the handler and fail the test.
            std::rethrow_exception(c.make());
        } catch (const KelvarException& e) {
            // The whole text has to match, so a reworded message needs its row changed as well.
            EXPECT_EQ(e.what(), c.message);
            std::set<std::string> keys;
            for (const auto& [k, v] : e.Data()) keys.insert(k);
            // Only the keys are compared here, in both directions: a missing key fails as much as
            // an extra one. The message is printed to tell which row failed.
            EXPECT_EQ(keys, c.data) << c.message;
        }
    }
}

TEST(Exceptions, DataHoldsValuesAsTheyAreAndCauses) {
    auto cause = std::make_exception_ptr(std::runtime_error("boom"));
    // The cause is passed as an exception_ptr next to an empty, explicitly typed argument list.
    auto e = ServiceCreationFailureException::Create(ServiceType::Of<Foo>(), std::vector<const Engine::TypeInfo*>{}, cause);
    // Two exception_ptr values are equal only if they refer to the same exception object, so the
    // cause has to be kept and not rebuilt.
    EXPECT_EQ(e.Inner(), cause);
    // any_cast succeeds only for the exact stored type. It would throw if the table held the
    // printed name instead of the ServiceType itself.
    EXPECT_EQ(std::any_cast<ServiceType>(e.Data().at("Type")), ServiceType::Of<Foo>());
    // An empty argument list is recorded as the single entry "(none)", not as an empty vector.
    EXPECT_EQ(std::any_cast<std::vector<std::string>>(e.Data().at("ArgumentTypes")), std::vector<std::string>{"(none)"});
    EXPECT_EQ(std::any_cast<ExceptionTesting::Phase>(
                  StreamStateException::Create(&Engine::TypeOf<Foo>(), ExceptionTesting::Phase::Playing).Data().at("State")),
              ExceptionTesting::Phase::Playing);
    // Without a cause, Inner() is a null exception_ptr, which must not be rethrown.
    EXPECT_EQ(ServiceResolutionException::Create(ServiceType::Of<Foo>(), nullptr, "").Inner(), nullptr);
}
