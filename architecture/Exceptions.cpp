#include "architecture/Exceptions.h"

namespace Quenor::Kelvar {

namespace {
// Joins the parts with appends (operator+ chains trip a false -Wrestrict in optimised GCC 12 builds).
std::string Cat(std::initializer_list<std::string_view> parts) {
    std::string s;
    for (std::string_view p : parts) s.append(p);
    return s;
}
std::string Quote(const ServiceType& key) { return Cat({"'", key.ToString(), "'"}); }
std::string Quote(const Engine::TypeInfo* type) { return Cat({"'", TypeName(type), "'"}); }
std::string Quote(const std::string& text) { return Cat({"'", text, "'"}); }

std::string ResolutionMessage(const char* what, const std::string& subject, const Engine::TypeInfo* resolver,
                              const std::string& contextName) {
    return Cat({what, " ", subject, " can not be resolved by service ", Quote(resolver), " located in context ",
                Quote(contextName), "."});
}
}  // namespace

std::vector<std::string> ArgumentTypeNames(const std::vector<const Engine::TypeInfo*>& argumentTypes) {
    if (argumentTypes.empty()) return {"(none)"};
    std::vector<std::string> out;
    out.reserve(argumentTypes.size());
    for (const auto* t : argumentTypes) out.push_back(t ? t->FullName() : std::string("null"));
    return out;
}

std::string JoinArgumentTypeNames(const std::vector<std::string>& names) {
    std::string s;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i) s += ", ";
        s += names[i];
    }
    return s;
}

BusAlreadyRegisteredException BusAlreadyRegisteredException::Create(const Engine::TypeInfo* type) {
    return {Cat({"Bus ", Quote(type), " is already registered."}), {{"Type", type}}};
}

ContextAlreadyInitializedException ContextAlreadyInitializedException::Create(const ServiceType& key) {
    return {Cat({"Cannot register service ", Quote(key), " after context initialization."}), {{"Type", key}}};
}

EventResolutionException EventResolutionException::Create(const Engine::TypeInfo* eventType,
                                                           const Engine::TypeInfo* resolverType,
                                                           const std::string& contextName) {
    return {ResolutionMessage("Event", Quote(eventType), resolverType, contextName),
            {{"EventType", eventType}, {"ResolverType", resolverType}, {"ContextName", contextName}}};
}

IncompleteContextDefinitionException IncompleteContextDefinitionException::Create() {
    return {"Initialization method of the context is not defined."};
}

IncompleteServiceDefinitionException IncompleteServiceDefinitionException::Create(const ServiceType& key) {
    return {Cat({"Initialization method of the service ", Quote(key), " is not defined."}), {{"Type", key}}};
}

SceneContextCreationException SceneContextCreationException::Create() {
    return {"SceneContextCreator can only be used with templates"};
}

ServiceAlreadyAdoptedException ServiceAlreadyAdoptedException::Create(const ServiceType& key) {
    return {Cat({"Service ", Quote(key), " is already adopted."}), {{"Type", key}}};
}

ServiceAlreadyRegisteredException ServiceAlreadyRegisteredException::Create(const ServiceType& key) {
    return {Cat({"Service ", Quote(key), " is already registered."}), {{"Type", key}}};
}

ServiceCreationFailureException ServiceCreationFailureException::Create(
    const ServiceType& key, const std::vector<const Engine::TypeInfo*>& argumentTypes) {
    return {Cat({"Service ", Quote(key), " is a component service: it needs one single argument, the scene object to add it to, "
                "passed with FromNew and WithArguments. Given arguments: ", JoinArgumentTypeNames(ArgumentTypeNames(argumentTypes))}),
            {{"Type", key}}};
}

ServiceCreationFailureException ServiceCreationFailureException::Create(
    const ServiceType& key, const std::vector<const Engine::TypeInfo*>& argumentTypes, std::exception_ptr cause) {
    auto names = ArgumentTypeNames(argumentTypes);
    return {Cat({"Service ", Quote(key), " can't be created with the given ctor arguments: ", JoinArgumentTypeNames(names)}),
            {{"Type", key}, {"ArgumentTypes", names}},
            std::move(cause)};
}

ServiceCreationFailureException ServiceCreationFailureException::Create(const ServiceType& key) {
    return {Cat({"Service ", Quote(key), " can't be created with null getter."}), {{"Type", key}}};
}

ServiceCreationFailureException ServiceCreationFailureException::Create(const ServiceType& key,
                                                                         std::string_view getterName,
                                                                         std::exception_ptr cause) {
    return {Cat({"Service ", Quote(key), " can't be created with the given getter: ", std::string(getterName)}),
            {{"Type", key}, {"FunctionName", std::string(getterName)}},
            std::move(cause)};
}

ServiceNotAssignableException ServiceNotAssignableException::Create(const ServiceType& targetKey,
                                                                     const ServiceType& registrationKey) {
    return {Cat({"Register type ", Quote(targetKey), " must be assignable from service type ", Quote(registrationKey), "."}),
            {{"RegisterType", targetKey}, {"ServiceType", registrationKey}}};
}

ServiceNotExposedException ServiceNotExposedException::Create(const ServiceType& key, const std::string& contextName) {
    return {Cat({"Service ", Quote(key), " can not be found in any of the exposed types in context ", Quote(contextName), "."}),
            {{"Type", key}, {"ContextName", contextName}}};
}

ServiceNotFoundException ServiceNotFoundException::Create(const Engine::TypeInfo* type) {
    return {Cat({"Service ", Quote(type), " can not be found in any of the active contexts."}), {{"Type", type}}};
}

ServiceNotFoundInPrefabException ServiceNotFoundInPrefabException::Create(const std::string& templateName,
                                                                           const Engine::TypeInfo* type) {
    return {Cat({"Template ", Quote(templateName), " does not contain component ", Quote(type), "."}),
            {{"PrefabName", templateName}, {"Type", type}}};
}

ServiceResolutionException ServiceResolutionException::Create(const ServiceType& key,
                                                               const Engine::TypeInfo* resolverType,
                                                               const std::string& contextName) {
    return {ResolutionMessage("Service", Quote(key), resolverType, contextName),
            {{"ServiceType", key}, {"ResolverType", resolverType}, {"ContextName", contextName}}};
}

ServiceTypeException ServiceTypeException::Create(const ServiceType& key) {
    return {Cat({"Service type ", Quote(key), " cannot be registered with Register method, use other suitable methods."}),
            {{"Type", key}}};
}

StreamResolutionException StreamResolutionException::Create(const Engine::TypeInfo* streamType,
                                                             const Engine::TypeInfo* resolverType,
                                                             const std::string& contextName) {
    return {ResolutionMessage("Stream", Quote(streamType), resolverType, contextName),
            {{"StreamType", streamType}, {"ResolverType", resolverType}, {"ContextName", contextName}}};
}

StreamStateException StreamStateException::Make(const Engine::TypeInfo* type, std::any state,
                                                 const std::string& stateName) {
    return {Cat({"Stream ", Quote(type), " is in an invalid state ", Quote(stateName), "."}),
            {{"Type", type}, {"State", std::move(state)}}};
}

SubcontextImpersistenceException SubcontextImpersistenceException::Create(const std::string& subcontextName) {
    return {Cat({"Subcontext ", Quote(subcontextName), " of the project context must be placed at root or as a child of project context."}),
            {{"SubcontextName", subcontextName}}};
}

TimerAlreadyStartedException TimerAlreadyStartedException::Create(const Engine::TypeInfo* type) {
    return {Cat({"Timer ", Quote(type), " is already started."}), {{"Type", type}}};
}

TimerResolutionException TimerResolutionException::Create(const Engine::TypeInfo* timerType,
                                                          const Engine::TypeInfo* resolverType,
                                                          const std::string& contextName) {
    return {ResolutionMessage("Timer", Quote(timerType), resolverType, contextName),
            {{"TimerType", timerType}, {"ResolverType", resolverType}, {"ContextName", contextName}}};
}

}  // namespace Quenor::Kelvar
