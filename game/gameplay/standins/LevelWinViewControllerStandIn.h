// Opens the level win screen. Stand-in: the level win screen (game/levelend) replaces it.
#pragma once

#include "engine/core/TypeRegistry.h"

class LevelWinViewController {};

LEXORA_TYPE(LevelWinViewController, "LevelWinViewController") {}
