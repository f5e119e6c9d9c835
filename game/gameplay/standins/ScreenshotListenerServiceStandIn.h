// Hears that the player took a screenshot. Stand-in: the subsystem "Platform services, Android bridges, notifications and sharing" replaces it.
#pragma once

#include "engine/core/TypeRegistry.h"

class ScreenshotListenerService {};

LEXORA_TYPE(ScreenshotListenerService, "ScreenshotListenerService") {}
