// The mediation module's registry of platform classes: a locator chosen once for the running
// platform maps each base type to the class serving it. Only the pre-bid interpreter is registered.
#pragma once

#include <memory>

#include "framework/ads/mediation/core/AmazonInterpreter.h"
#include "framework/ads/mediation/core/ModuleRegistry.h"

namespace Quenor::Ostrel::Monetization::Internal {

class BaseAssemblyLocator {
public:
    virtual ~BaseAssemblyLocator() = default;
    void Init();
    const Engine::TypeInfo& GetServiceType(const Engine::TypeInfo& baseType) const { return _serviceTypes.Get(baseType); }
    virtual const Engine::TypeInfo& AmazonInterpreter() const { return Engine::TypeOf<AmazonInterpreterPlaceholder>(); }

private:
    ServiceTypeMap _serviceTypes;
};

class AssemblyLocatorAndroid : public BaseAssemblyLocator {
public:
    const Engine::TypeInfo& AmazonInterpreter() const override { return Engine::TypeOf<AmazonInterpreterAndroid>(); }
};

// The desktop serves the Android class over the pre-bid seam's desktop layer.
class AssemblyLocatorDesktop : public AssemblyLocatorAndroid {};

class AssemblyLocatorPlaceholder : public BaseAssemblyLocator {};

class MediationModuleReflectionHelper {
public:
    static constexpr const char* LOCATOR_PREFIX = "Quenor.Ostrel.Monetization.Internal.AssemblyLocator";

    static const Engine::TypeInfo& GetServiceType(const Engine::TypeInfo& baseType);
    template <class T> static std::shared_ptr<T> GetServiceInstance() {
        return CreateServiceInstance<T>(GetServiceType(Engine::TypeOf<T>()));
    }
    static void Reset();   // tests: choose the locator again (after changing the platform)
};

LEXORA_DECLARE_TYPE(BaseAssemblyLocator);
LEXORA_DECLARE_TYPE(AssemblyLocatorAndroid);
LEXORA_DECLARE_TYPE(AssemblyLocatorDesktop);
LEXORA_DECLARE_TYPE(AssemblyLocatorPlaceholder);

}  // namespace Quenor::Ostrel::Monetization::Internal
