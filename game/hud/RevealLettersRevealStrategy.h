// The rewarded hint that reveals letters. Stand-in: the issue "In-level: rewarded hint and its strategies, word-preview animators and praise, level-complete board animations, win-page board and word replays" replaces it.
#pragma once

#include "engine/core/TypeRegistry.h"

class RevealLettersRevealStrategy {
public:
    virtual ~RevealLettersRevealStrategy() = default;
};

LEXORA_TYPE(RevealLettersRevealStrategy, "RevealLettersRevealStrategy") {}
