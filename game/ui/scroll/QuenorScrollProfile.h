// The shared feel of the game's scrollers: one asset per name, shared by every scroller that names
// it, so an edit in memory reaches all of them at once.
#pragma once

#include <memory>
#include <string>

#include "engine/core/TypeDeclare.h"
#include "framework/core/OstrelJsonMarkers.h"

class QuenorScrollProfile {
public:
    float decelerationRate = 0.998f;
    float flingMultiplier = 1;
    float velGain = 1;
    float velMax = 0;
    float rubberBandConstant = 0.55f;
    float springStiffness = 18;
    float snapStiffness = 14;
    float stopVelocity = 1;
    float dragThreshold = 6;
    float pressHoldDelay = 0.1f;
    float moveDeadzone = 5;
    float quickTapPressDuration = 0.06f;

    // The asset data/assets/ui/<name>.json, loaded once and kept; null when missing or unreadable
    // (unreadable is logged once per load attempt).
    static std::shared_ptr<QuenorScrollProfile> Load(const std::string& name);
    // Forgets the loaded assets (tests).
    static void ResetLoaded();
};

LEXORA_DECLARE_TYPE(QuenorScrollProfile);
