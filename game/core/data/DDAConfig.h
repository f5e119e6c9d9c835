// The remote configuration of the dynamic difficulty: which variant is on, its thresholds, the wealth
// limits of the average segments, the multipliers per segment and the folder of its test levels.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/TypeRegistry.h"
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

LEXORA_TYPE(SegmentMultipliers, "SegmentMultipliers") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(x);
    LEXORA_FIELD(expert);
    LEXORA_FIELD(avgWealthy);
    LEXORA_FIELD(avg);
    LEXORA_FIELD(avgPoor);
    LEXORA_FIELD(struggler);
}
LEXORA_TYPE(WealthTierRange, "WealthTierRange") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(min);
    LEXORA_FIELD(max);
}
LEXORA_TYPE(WealthTiers, "WealthTiers") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(low);
    LEXORA_FIELD(mid);
    LEXORA_FIELD(wealthy);
}
LEXORA_TYPE(DifficultyThreshold, "DifficultyThreshold") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(expertDuration);
    LEXORA_FIELD(strugglerDuration);
}
LEXORA_TYPE(LanguageDifficultyThresholds, "LanguageDifficultyThresholds") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(normal);
    LEXORA_FIELD(hard);
    LEXORA_FIELD(veryHard);
}
LEXORA_TYPE(SimpleThresholds, "SimpleThresholds") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(TR);
    LEXORA_FIELD(EN);
    LEXORA_FIELD(FI);
    LEXORA_FIELD(HU);
    LEXORA_FIELD(ES);
    LEXORA_FIELD(RU);
    LEXORA_FIELD(DE);
    LEXORA_FIELD(BR);
    LEXORA_FIELD(FR);
    LEXORA_FIELD(IT);
    LEXORA_FIELD(NL);
    LEXORA_FIELD(PL);
    LEXORA_FIELD(UK);
    LEXORA_FIELD(BU);
    LEXORA_FIELD(CS);
    LEXORA_FIELD(GR);
    LEXORA_FIELD(ID);
    LEXORA_FIELD(RO);
    LEXORA_FIELD(SE);
    LEXORA_FIELD(SK);
}
LEXORA_TYPE(ComplexConfigParameters, "ComplexConfigParameters") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(isActive);
}
LEXORA_TYPE(SimpleConfigParameters, "SimpleConfigParameters") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(isActive);
    LEXORA_FIELD(thresholds);
}
LEXORA_TYPE(DDAConfig, "DDAConfig") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(isActive);
    LEXORA_FIELD(evaluationMinLevel);
    LEXORA_FIELD(levelFolderSuffix);
    LEXORA_FIELD(firstXLevelActions);
    LEXORA_FIELD(restActions);
    LEXORA_FIELD(wealthTiers);
    LEXORA_FIELD(complexConfigParameters);
    LEXORA_FIELD(simpleConfigParameters);
}
