/*
 * Answers which class serves a base type on the running platform. The first lookup chooses a
 * locator and keeps it for later ones; the locator's map, filled once by Init, gives the answer.
 * Reset drops the locator, so the next lookup chooses again.
 */
#include "framework/ads/mediation/core/MediationModuleReflectionHelper.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel::Monetization::Internal {

namespace {
// The pointer is allocated once and never deleted, so a lookup during static destruction still
// finds it alive. It is returned by reference because GetServiceType assigns it and Reset clears
// it.
std::shared_ptr<BaseAssemblyLocator>& ChosenModuleLocator() {
    static auto* locator = new std::shared_ptr<BaseAssemblyLocator>;
    return *locator;
}
}  // namespace

// ChooseModuleLocator calls this once the locator is fully built, so the virtual
// AmazonInterpreter() reaches the platform's override. Called from the base constructor, it would
// register the placeholder instead.
void BaseAssemblyLocator::Init() { _serviceTypes.Set(Engine::TypeOf<BaseAmazonInterpreter>(), AmazonInterpreter()); }

const Engine::TypeInfo& MediationModuleReflectionHelper::GetServiceType(const Engine::TypeInfo& baseType) {
    // A failed choice leaves the pointer null, so the next call tries again. Nothing locks this
    // step, so first lookups must not run at the same time on two threads.
    if (!ChosenModuleLocator()) ChosenModuleLocator() = ChooseModuleLocator<BaseAssemblyLocator>(LOCATOR_PREFIX);
    if (!ChosenModuleLocator()) throw std::runtime_error(std::string("No mediation locator ") + LOCATOR_PREFIX + ReflectionHelper::PlatformWord());
    return ChosenModuleLocator()->GetServiceType(baseType);
}

void MediationModuleReflectionHelper::Reset() { ChosenModuleLocator().reset(); }

}  // namespace Quenor::Ostrel::Monetization::Internal

// Type descriptions of MediationModuleReflectionHelper.h.
namespace Quenor::Ostrel::Monetization::Internal {
LEXORA_TYPE(BaseAssemblyLocator, "Quenor.Ostrel.Monetization.Internal.BaseAssemblyLocator") { t.Module("Ostrel.Mediation.Core"); }
// FindByName is given LOCATOR_PREFIX plus the platform word, so this name must keep that form;
// under another name the platform would fall back to the placeholder locator.
LEXORA_TYPE(AssemblyLocatorAndroid, "Quenor.Ostrel.Monetization.Internal.AssemblyLocatorAndroid") {
    t.Module("Ostrel.Mediation.Android").Base<BaseAssemblyLocator>();
}
LEXORA_TYPE(AssemblyLocatorDesktop, "Quenor.Ostrel.Monetization.Internal.AssemblyLocatorDesktop") {
    t.Module("Ostrel.Mediation.Desktop").Base<BaseAssemblyLocator>();
}
LEXORA_TYPE(AssemblyLocatorPlaceholder, "Quenor.Ostrel.Monetization.Internal.AssemblyLocatorPlaceholder") {
    t.Module("Ostrel.Mediation.Core").Base<BaseAssemblyLocator>();
}
}  // namespace Quenor::Ostrel::Monetization::Internal
