// A pooled tiny info box (the real one lives in game/ui/widgets). Stand-in: the issue "Main menu: composition, play button and currency holders, navigation bar, feature buttons, first-tap tracker, background, notification badge, button widgets and feature visibility, info boxes, menu-to-level transition" replaces it.
#pragma once

#include "architecture/Pool.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

class InfoBoxTiny : public Engine::Component {};
class InfoBoxTinyPool : public Quenor::Kelvar::ObjectPool<InfoBoxTiny> {};

LEXORA_TYPE(InfoBoxTiny, "InfoBoxTiny") { t.Base<Engine::Component>(); }
LEXORA_TYPE(InfoBoxTinyPool, "InfoBoxTinyPool") {}
