// The progressive missions' remote record ("progressive_mission_parameters_v4"): the switch, the level
// gate and the two weekly events, each a ladder of steps with per-language letter targets. Absent
// keys stay false, 0 or empty; an absent event or list stays null.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/TypeDeclare.h"
#include "framework/core/OstrelJsonMarkers.h"

class MissionRewardConfig {
public:
    std::string type;   // "coin", "ruby" or "hint"
    int amount = 0;
    int durationMinutes = 0;
};

class MissionStepConfig {
public:
    std::shared_ptr<MissionRewardConfig> reward;
    std::shared_ptr<MissionRewardConfig> rubyOverrideReward;
};

class MissionConfig {
public:
    bool isActive = false;
    // Lower-case language id -> the letter target of each step, by index.
    std::optional<std::map<std::string, std::vector<int>>> targetAmountsByLanguage;
    std::optional<std::vector<MissionStepConfig>> steps;
};

class ProgressiveMissionConfig {
public:
    bool isActive = false;
    int minLevel = 0;
    std::shared_ptr<MissionConfig> mondayToThursdayMission;
    std::shared_ptr<MissionConfig> fridayToSundayMission;
};

LEXORA_DECLARE_TYPE(MissionRewardConfig);
LEXORA_DECLARE_TYPE(MissionStepConfig);
LEXORA_DECLARE_TYPE(MissionConfig);
LEXORA_DECLARE_TYPE(ProgressiveMissionConfig);
