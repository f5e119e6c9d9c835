// The rewarded hint that outlines a word. Stand-in: the issue "In-level: rewarded hint and its strategies, word-preview animators and praise, level-complete board animations, win-page board and word replays" replaces it.
#pragma once

#include "engine/core/TypeRegistry.h"

class OutlineWordRevealStrategy {
public:
    virtual ~OutlineWordRevealStrategy() = default;
};

LEXORA_TYPE(OutlineWordRevealStrategy, "OutlineWordRevealStrategy") {}
