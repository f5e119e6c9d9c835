// The remote configuration of the dynamic difficulty: which variant is on, its thresholds, the wealth
// limits of the average segments, the multipliers per segment and the folder of its test levels.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/TypeDeclare.h"
#include "framework/core/OstrelJsonMarkers.h"

class SegmentMultipliers {
public:
    int x = 0;   // a level count
    float expert = 1.0f;
    float avgWealthy = 1.0f;
    float avg = 1.0f;
    float avgPoor = 1.0f;
    float struggler = 1.0f;
};

class WealthTierRange {
public:
    int min = 0;
    int max = 0;
};

class WealthTiers {
public:
    std::shared_ptr<WealthTierRange> low;
    std::shared_ptr<WealthTierRange> mid;
    std::shared_ptr<WealthTierRange> wealthy;
};

class DifficultyThreshold {
public:
    int expertDuration = 0;
    int strugglerDuration = 0;
};

class LanguageDifficultyThresholds {
public:
    std::shared_ptr<DifficultyThreshold> normal;
    std::shared_ptr<DifficultyThreshold> hard;
    std::shared_ptr<DifficultyThreshold> veryHard;
    // "normal", "hard" and "veryHard"; an absent entry maps to null.
    std::map<std::string, std::shared_ptr<DifficultyThreshold>> GetDictionary() const;
};

class SimpleThresholds {
public:
    std::shared_ptr<LanguageDifficultyThresholds> TR, EN, FI, HU, ES, RU, DE, BR, FR, IT, NL, PL, UK, BU, CS, GR, ID, RO, SE, SK;
    // Keyed by the language ids exactly as the fields are named.
    std::map<std::string, std::shared_ptr<LanguageDifficultyThresholds>> GetDictionary() const;
};

class ComplexConfigParameters {
public:
    bool isActive = false;
};

class SimpleConfigParameters {
public:
    bool isActive = false;
    std::shared_ptr<SimpleThresholds> thresholds;
};

class DDAConfig {
public:
    bool isActive = false;
    int evaluationMinLevel = 0;
    std::string levelFolderSuffix = "_v2";
    std::shared_ptr<SegmentMultipliers> firstXLevelActions;
    std::shared_ptr<SegmentMultipliers> restActions;
    std::shared_ptr<::WealthTiers> wealthTiers;
    std::shared_ptr<::ComplexConfigParameters> complexConfigParameters;
    std::shared_ptr<::SimpleConfigParameters> simpleConfigParameters;
};

LEXORA_DECLARE_TYPE(SegmentMultipliers);
LEXORA_DECLARE_TYPE(WealthTierRange);
LEXORA_DECLARE_TYPE(WealthTiers);
LEXORA_DECLARE_TYPE(DifficultyThreshold);
LEXORA_DECLARE_TYPE(LanguageDifficultyThresholds);
LEXORA_DECLARE_TYPE(SimpleThresholds);
LEXORA_DECLARE_TYPE(ComplexConfigParameters);
LEXORA_DECLARE_TYPE(SimpleConfigParameters);
LEXORA_DECLARE_TYPE(DDAConfig);
