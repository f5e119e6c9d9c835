// The running level and its loading. Stand-in: the issue "Gameplay: game modes and level loop, level service, board controller and play loop, normal and daily board controllers" replaces it.
#pragma once

#include <memory>

#include "engine/core/TypeRegistry.h"
#include "game/gameplay/LevelModel.h"

class LevelService {
public:
    virtual ~LevelService() = default;
    // The model of the level loaded last; empty before any level was loaded.
    std::shared_ptr<LevelModel> CurrentLevelModel() const { return _levelModel; }
    void SetCurrentLevelModel(std::shared_ptr<LevelModel> model) { _levelModel = std::move(model); }

private:
    std::shared_ptr<LevelModel> _levelModel;
};

LEXORA_TYPE(LevelService, "LevelService") {}
