/*
 * Registers the three abstract installer bases under their full names, without factories since
 * Install is pure virtual in each.
 */
#include "architecture/Installer.h"
#include "engine/core/TypeRegistry.h"

// Type descriptions of Installer.h.
namespace Quenor::Kelvar {
LEXORA_TYPE(Installer, "Quenor.Kelvar.Installer") { t.NoFactory(); }
LEXORA_TYPE(MonoInstaller, "Quenor.Kelvar.MonoInstaller") { t.Base<Engine::Component>().NoFactory(); }
LEXORA_TYPE(DataAssetInstaller, "Quenor.Kelvar.DataAssetInstaller") { t.NoFactory(); }
}  // namespace Quenor::Kelvar
