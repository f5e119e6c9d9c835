/*
 * Registers both heritage installers' type descriptions, each naming the installer base it derives
 * from.
 */
#include "game/museum/heritage/HeritageInstallers.h"
#include "engine/core/TypeRegistry.h"

// Type descriptions of HeritageInstallers.h.
LEXORA_TYPE(HeritageInstaller, "HeritageInstaller") { t.Base<Quenor::Kelvar::Installer>(); }
LEXORA_TYPE(HeritageMonoInstaller, "HeritageMonoInstaller") { t.Base<Quenor::Kelvar::MonoInstaller>(); }
