// The scroll tuner of the admin panel (the real one lives in game/ui/scroll). Stand-in: the issue "UI toolkit: scroller and pager, scroller touch routing, virtual scroll list, snappable scroll rect, clipping slider, pinch zoom, scroll tuning admin and prototype scene" replaces it.
#pragma once

#include "engine/core/TypeRegistry.h"

class QuenorScrollAdminTuner {
public:
    virtual ~QuenorScrollAdminTuner() = default;
};

LEXORA_TYPE(QuenorScrollAdminTuner, "QuenorScrollAdminTuner") {}
