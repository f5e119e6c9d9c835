// A pooled small info box (the real one lives in game/ui/widgets). Stand-in: the issue "Main menu: composition, play button and currency holders, navigation bar, feature buttons, first-tap tracker, background, notification badge, button widgets and feature visibility, info boxes, menu-to-level transition" replaces it.
#pragma once

#include "architecture/Pool.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

class InfoBoxSmall : public Engine::Component {};
class InfoBoxSmallPool : public Quenor::Kelvar::ObjectPool<InfoBoxSmall> {};

LEXORA_TYPE(InfoBoxSmall, "InfoBoxSmall") { t.Base<Engine::Component>(); }
LEXORA_TYPE(InfoBoxSmallPool, "InfoBoxSmallPool") {}
