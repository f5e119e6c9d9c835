// A pooled progressive-mission item. Stand-in: the subsystem "Weekly events" replaces it.
#pragma once

#include "architecture/Pool.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace Engine

// Shows "+{count}" where a found word ended; the event's icon comes with the weekly events.
class ProgressiveMissionAnimatableItem : public Engine::Component {
public:
    Engine::RectTransform* rectTransform = nullptr;
    Engine::CanvasGroup* canvasGroup = nullptr;
    Engine::Text* text = nullptr;
    int itemType = 0;

    void Initialize(int count, int type, Engine::Vector3 worldPosition);
};
class ProgressiveMissionAnimatableItemPool : public Quenor::Kelvar::ObjectPool<ProgressiveMissionAnimatableItem> {};

LEXORA_TYPE(ProgressiveMissionAnimatableItem, "ProgressiveMissionAnimatableItem") { t.Base<Engine::Component>(); }
LEXORA_TYPE(ProgressiveMissionAnimatableItemPool, "ProgressiveMissionAnimatableItemPool") {}
