// The meta layer's asset holder. Stand-in: the subsystem "Meta progression" replaces it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

class MetaAssetLoader : public Engine::Component {};

LEXORA_TYPE(MetaAssetLoader, "MetaAssetLoader") { t.Base<Engine::Component>(); }
