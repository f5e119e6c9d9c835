// A pooled progressive-mission item. Stand-in: the subsystem "Weekly events" replaces it.
#pragma once

#include "architecture/Pool.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

class ProgressiveMissionAnimatableItem : public Engine::Component {};
class ProgressiveMissionAnimatableItemPool : public Quenor::Kelvar::ObjectPool<ProgressiveMissionAnimatableItem> {};

LEXORA_TYPE(ProgressiveMissionAnimatableItem, "ProgressiveMissionAnimatableItem") { t.Base<Engine::Component>(); }
LEXORA_TYPE(ProgressiveMissionAnimatableItemPool, "ProgressiveMissionAnimatableItemPool") {}
