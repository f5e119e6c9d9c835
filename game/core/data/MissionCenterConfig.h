// The mission center's remote configuration ("mission_center_parameters"): the switch, the minimum
// level, each mission's cumulative target per stage and the points a claimed stage pays.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/TypeDeclare.h"
#include "framework/core/OstrelJsonMarkers.h"

class MissionCenterTargets {
public:
    std::vector<int> word;
    std::vector<int> level;
    std::vector<int> hardLevel;
    std::vector<int> progressiveMissionItem;
    std::vector<int> hint;
};

class MissionCenterConfig {
public:
    bool isActive = false;
    int minLevel = 0;
    std::shared_ptr<MissionCenterTargets> targets;   // null: no missions, the feature is off
    std::vector<int> stageRewards;
};

LEXORA_DECLARE_TYPE(MissionCenterTargets);
LEXORA_DECLARE_TYPE(MissionCenterConfig);
