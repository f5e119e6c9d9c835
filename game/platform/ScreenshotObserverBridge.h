// The screenshot observer and its factory. Stand-in: the subsystem "Platform services, Android bridges, notifications and sharing" replaces it.
#pragma once

#include "architecture/Factory.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

class ScreenshotObserverBridge : public Engine::Component {};
class ScreenshotObserverBridgeFactory : public Quenor::Kelvar::ObjectFactory<ScreenshotObserverBridge> {};

LEXORA_TYPE(ScreenshotObserverBridge, "ScreenshotObserverBridge") { t.Base<Engine::Component>(); }
LEXORA_TYPE(ScreenshotObserverBridgeFactory, "ScreenshotObserverBridgeFactory") {}
