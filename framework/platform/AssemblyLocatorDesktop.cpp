#include "framework/platform/AssemblyLocatorDesktop.h"

#include "framework/platform/NativePopupDesktop.h"

namespace Quenor::Ostrel {

const Engine::TypeInfo& AssemblyLocatorDesktop::NativePopup() const { return Engine::TypeOf<NativePopupDesktop>(); }

}  // namespace Quenor::Ostrel
