/*
 * Describes both collection installers to the type registry, each with the framework installer
 * class it derives from.
 */
#include "game/meta/CollectionInstallers.h"
#include "engine/core/TypeRegistry.h"

// Type descriptions of CollectionInstallers.h.
LEXORA_TYPE(CollectionInstaller, "CollectionInstaller") { t.Base<Quenor::Kelvar::Installer>(); }
LEXORA_TYPE(CollectionMonoInstaller, "CollectionMonoInstaller") { t.Base<Quenor::Kelvar::MonoInstaller>(); }
