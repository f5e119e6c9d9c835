// A pooled preview trail. Stand-in: the subsystem "Weekly events" replaces it.
#pragma once

#include "architecture/Pool.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

class PreviewPointTrail : public Engine::Component {};
class PreviewPointTrailPool : public Quenor::Kelvar::ObjectPool<PreviewPointTrail> {};

LEXORA_TYPE(PreviewPointTrail, "PreviewPointTrail") { t.Base<Engine::Component>(); }
LEXORA_TYPE(PreviewPointTrailPool, "PreviewPointTrailPool") {}
