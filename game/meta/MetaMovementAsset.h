// The sprites of a movement's paintings. Stand-in: the subsystem "Meta progression" replaces it.
#pragma once

#include <memory>

#include "engine/render/RenderTypes.h"

class MetaMovementAsset {
public:
    virtual ~MetaMovementAsset() = default;
    // The painting's sprite (both indices from 1); empty when out of range. The stand-in has one
    // picture of the project's own for every painting.
    virtual std::shared_ptr<Engine::Sprite> GetPainting(int roomIndex, int paintingIndex) const;
};
