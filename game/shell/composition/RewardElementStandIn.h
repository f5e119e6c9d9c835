// A pooled reward element (the real one lives in game/ui/widgets). Stand-in: the issue "UI toolkit: text component and fonts, animatable toggles, buttons, popup base and animator, number/date/time formatting, animated layout and UI utilities" replaces it.
#pragma once

#include "architecture/Pool.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

class RewardElement : public Engine::Component {};
class RewardElementPool : public Quenor::Kelvar::ObjectPool<RewardElement> {};

LEXORA_TYPE(RewardElement, "RewardElement") { t.Base<Engine::Component>(); }
LEXORA_TYPE(RewardElementPool, "RewardElementPool") {}
