/*
 * Registers FaqAuthenticationHandler in the type registry under its full name, with
 * Engine::Component as its base.
 */
#include "framework/support/FaqAuthenticationHandler.h"
#include "engine/core/TypeRegistry.h"

// Type descriptions of FaqAuthenticationHandler.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(FaqAuthenticationHandler, "Quenor.Ostrel.FaqAuthenticationHandler") {
    t.Module("Quenor.Ostrel").Base<Engine::Component>();
}
}  // namespace Quenor::Ostrel
