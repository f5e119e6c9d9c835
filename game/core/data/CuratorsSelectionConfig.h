// The curators' selection's remote record ("timed_exhibition_parameters"): keys the JSON lacks keep
// these defaults.
#pragma once

#include <string>

#include "engine/core/TypeDeclare.h"
#include "framework/core/OstrelJsonMarkers.h"

class CuratorsSelectionConfig {
public:
    bool isActive = true;
    int target = 5;
    int milestone1CoinReward = 50;
    int milestone2CoinReward = 100;
    int completionRubyReward = 1;
    int completionHintReward = 1;
    int minPlayerLevel = 30;
    std::string resetDay = "monday";
};

LEXORA_DECLARE_TYPE(CuratorsSelectionConfig);
