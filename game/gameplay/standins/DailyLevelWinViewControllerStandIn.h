// Opens the daily level win screen. Stand-in: the daily win screen (game/levelend) replaces it.
#pragma once

#include "engine/core/TypeRegistry.h"

class DailyLevelWinViewController {};

LEXORA_TYPE(DailyLevelWinViewController, "DailyLevelWinViewController") {}
