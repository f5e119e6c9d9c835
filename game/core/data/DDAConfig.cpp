/*
 * Describes the difficulty records for JSON reading and offers the thresholds as maps, so that
 * code can pick a language and a difficulty by text. The records nest: DDAConfig holds
 * SimpleConfigParameters, which leads through SimpleThresholds and LanguageDifficultyThresholds to
 * the two durations of a DifficultyThreshold. Each of these links is a shared pointer that starts
 * null, so a reader has to check every step on the way down.
 */
#include "game/core/data/DDAConfig.h"
#include "engine/core/TypeRegistry.h"

// The map is built anew on each call, but its pointers share the config's own objects: a change
// made through one reaches the config, while replacing an entry does not.
std::map<std::string, std::shared_ptr<DifficultyThreshold>> LanguageDifficultyThresholds::GetDictionary() const {
    return {{"normal", normal}, {"hard", hard}, {"veryHard", veryHard}};
}

// Lookups are case-sensitive, so "tr" finds nothing where "TR" does. A language the configuration
// lacks is still present as a key, with a null value, so finding the key is not enough.
std::map<std::string, std::shared_ptr<LanguageDifficultyThresholds>> SimpleThresholds::GetDictionary() const {
    return {{"TR", TR}, {"EN", EN}, {"FI", FI}, {"HU", HU}, {"ES", ES}, {"RU", RU}, {"DE", DE},
            {"BR", BR}, {"FR", FR}, {"IT", IT}, {"NL", NL}, {"PL", PL}, {"UK", UK}, {"BU", BU},
            {"CS", CS}, {"GR", GR}, {"ID", ID}, {"RO", RO}, {"SE", SE}, {"SK", SK}};
}

// Type descriptions of DDAConfig.h.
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
    // A further language needs three matching changes: the member in the header, a line in this
    // list and an entry in GetDictionary().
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
    // This switch is separate from the isActive of the complex and simple parameters, which are
    // records of their own.
    LEXORA_FIELD(isActive);
    LEXORA_FIELD(evaluationMinLevel);
    LEXORA_FIELD(levelFolderSuffix);
    LEXORA_FIELD(firstXLevelActions);
    LEXORA_FIELD(restActions);
    LEXORA_FIELD(wealthTiers);
    LEXORA_FIELD(complexConfigParameters);
    LEXORA_FIELD(simpleConfigParameters);
}
