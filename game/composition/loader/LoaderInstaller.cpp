#include "game/composition/loader/LoaderInstaller.h"
#include "engine/core/TypeRegistry.h"

// Type descriptions of LoaderInstaller.h.
LEXORA_TYPE(LoaderInstaller, "LoaderInstaller") { t.Base<Quenor::Kelvar::Installer>(); }
