// The library's exceptions: one type per misuse, each with a fixed message and a data table.
//
// Every type is made through its static Create, which builds the message and fills the data:
//   throw ServiceResolutionException::Create(key, resolverType, contextName);
#pragma once

#include <any>
#include <exception>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "architecture/ServiceType.h"
#include "engine/core/Debug.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Kelvar {

// Base of the library's exceptions: message, data table and the causing exception (if any).
class KelvarException : public Engine::Exception {
public:
    using DataTable = std::map<std::string, std::any>;
    const DataTable& Data() const { return _data; }
    // The causing exception, or null.
    const std::exception_ptr& Inner() const { return _inner; }

protected:
    KelvarException(std::string message, DataTable data = {}, std::exception_ptr inner = nullptr)
        : Engine::Exception(std::move(message)), _data(std::move(data)), _inner(std::move(inner)) {}

private:
    DataTable _data;
    std::exception_ptr _inner;
};

// For each argument, its type's full name ("null" for none); "(none)" for no argument.
std::vector<std::string> ArgumentTypeNames(const std::vector<const Engine::TypeInfo*>& argumentTypes);
std::string JoinArgumentTypeNames(const std::vector<std::string>& names);

#define KELVAR_EXCEPTION_CLASS(Name)           \
    class Name : public KelvarException {     \
    public:                                    \
        Name(const Name&) = default;           \
        Name(Name&&) = default;                \
                                               \
    private:                                   \
        using KelvarException::KelvarException; \
                                               \
    public:

KELVAR_EXCEPTION_CLASS(BusAlreadyRegisteredException)
    static BusAlreadyRegisteredException Create(const Engine::TypeInfo* type);
};
KELVAR_EXCEPTION_CLASS(ContextAlreadyInitializedException)
    static ContextAlreadyInitializedException Create(const ServiceType& key);
};
KELVAR_EXCEPTION_CLASS(EventResolutionException)
    static EventResolutionException Create(const Engine::TypeInfo* eventType, const Engine::TypeInfo* resolverType,
                                           const std::string& contextName);
};
KELVAR_EXCEPTION_CLASS(IncompleteContextDefinitionException)
    static IncompleteContextDefinitionException Create();
};
KELVAR_EXCEPTION_CLASS(IncompleteServiceDefinitionException)
    static IncompleteServiceDefinitionException Create(const ServiceType& key);
};
KELVAR_EXCEPTION_CLASS(SceneContextCreationException)
    static SceneContextCreationException Create();
};
KELVAR_EXCEPTION_CLASS(ServiceAlreadyAdoptedException)
    static ServiceAlreadyAdoptedException Create(const ServiceType& key);
};
KELVAR_EXCEPTION_CLASS(ServiceAlreadyRegisteredException)
    static ServiceAlreadyRegisteredException Create(const ServiceType& key);
};
KELVAR_EXCEPTION_CLASS(ServiceCreationFailureException)
    // A component service made with FromNew without exactly one scene object as its argument.
    static ServiceCreationFailureException Create(const ServiceType& key,
                                                  const std::vector<const Engine::TypeInfo*>& argumentTypes);
    // A plain service whose construction threw.
    static ServiceCreationFailureException Create(const ServiceType& key,
                                                  const std::vector<const Engine::TypeInfo*>& argumentTypes,
                                                  std::exception_ptr cause);
    // FromInstance / FromPrefab given no getter.
    static ServiceCreationFailureException Create(const ServiceType& key);
    // The instance or template getter threw.
    static ServiceCreationFailureException Create(const ServiceType& key, std::string_view getterName,
                                                  std::exception_ptr cause);
};
KELVAR_EXCEPTION_CLASS(ServiceNotAssignableException)
    static ServiceNotAssignableException Create(const ServiceType& targetKey, const ServiceType& registrationKey);
};
KELVAR_EXCEPTION_CLASS(ServiceNotExposedException)
    static ServiceNotExposedException Create(const ServiceType& key, const std::string& contextName);
};
KELVAR_EXCEPTION_CLASS(ServiceNotFoundException)
    static ServiceNotFoundException Create(const Engine::TypeInfo* type);
};
KELVAR_EXCEPTION_CLASS(ServiceNotFoundInPrefabException)
    static ServiceNotFoundInPrefabException Create(const std::string& templateName, const Engine::TypeInfo* type);
};
KELVAR_EXCEPTION_CLASS(ServiceResolutionException)
    static ServiceResolutionException Create(const ServiceType& key, const Engine::TypeInfo* resolverType,
                                             const std::string& contextName);
};
KELVAR_EXCEPTION_CLASS(ServiceTypeException)
    static ServiceTypeException Create(const ServiceType& key);
};
KELVAR_EXCEPTION_CLASS(StreamResolutionException)
    static StreamResolutionException Create(const Engine::TypeInfo* streamType, const Engine::TypeInfo* resolverType,
                                            const std::string& contextName);
};
KELVAR_EXCEPTION_CLASS(StreamStateException)
    // `state` is stored as given under "State"; its member name comes from the type registry.
    template <class TState>
    static StreamStateException Create(const Engine::TypeInfo* type, TState state) {
        const auto& info = Engine::TypeOf<TState>();
        std::string name;
        for (const auto& m : info.EnumMembers())
            if (m.value == static_cast<std::int64_t>(state)) name = m.name;
        return Make(type, std::any(state), name);
    }

private:
    static StreamStateException Make(const Engine::TypeInfo* type, std::any state, const std::string& stateName);
};
KELVAR_EXCEPTION_CLASS(SubcontextImpersistenceException)
    static SubcontextImpersistenceException Create(const std::string& subcontextName);
};
KELVAR_EXCEPTION_CLASS(TimerAlreadyStartedException)
    static TimerAlreadyStartedException Create(const Engine::TypeInfo* type);
};
KELVAR_EXCEPTION_CLASS(TimerResolutionException)
    static TimerResolutionException Create(const Engine::TypeInfo* timerType, const Engine::TypeInfo* resolverType,
                                           const std::string& contextName);
};

#undef KELVAR_EXCEPTION_CLASS

}  // namespace Quenor::Kelvar
