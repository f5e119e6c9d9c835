// Every game event type with its registration number: the order in which the bootstrap context
// registers them.
#pragma once

#include <vector>

#include "engine/core/TypeDeclare.h"

struct GameEventEntry {
    int number;
    const Engine::TypeInfo* type;
};

// The 117 event types, in ascending registration number.
const std::vector<GameEventEntry>& GameEventTable();
