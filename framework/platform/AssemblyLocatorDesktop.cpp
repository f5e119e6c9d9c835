/*
 * Replaces two of the placeholder types with desktop classes, the native popup and the social
 * media manager. Both are named directly through TypeOf, so they must be linked in, and any type
 * query not overridden here falls through to AssemblyLocatorPlaceholder.
 */
#include "framework/platform/AssemblyLocatorDesktop.h"

#include "framework/platform/NativePopupDesktop.h"
#include "framework/platform/Sharing.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

const Engine::TypeInfo& AssemblyLocatorDesktop::NativePopup() const { return Engine::TypeOf<NativePopupDesktop>(); }
const Engine::TypeInfo& AssemblyLocatorDesktop::SocialMediaManager() const { return Engine::TypeOf<SocialMediaManagerDesktop>(); }

}  // namespace Quenor::Ostrel

// Type descriptions of AssemblyLocatorDesktop.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(AssemblyLocatorDesktop, "Quenor.Ostrel.Core.Internal.AssemblyLocatorDesktop") {
    t.Module("Quenor.Ostrel").Base<BaseAssemblyLocator>();
}
}  // namespace Quenor::Ostrel
