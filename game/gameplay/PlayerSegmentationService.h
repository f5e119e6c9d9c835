// The player's difficulty segment. Stand-in: the issue "Gameplay: hints on the board, hint strip, word-submit animators, level-load animation and background, gameplay scene installer, player segmentation" replaces it.
#pragma once

#include "engine/core/TypeRegistry.h"

class PlayerSegmentationService {
public:
    virtual ~PlayerSegmentationService() = default;
    // No segment applies yet: required points stay as the level file has them.
    virtual float GetDifficultyMultiplier() const { return 1.0f; }
};

LEXORA_TYPE(PlayerSegmentationService, "PlayerSegmentationService") {}
