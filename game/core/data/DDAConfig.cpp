#include "game/core/data/DDAConfig.h"

std::map<std::string, std::shared_ptr<DifficultyThreshold>> LanguageDifficultyThresholds::GetDictionary() const {
    return {{"normal", normal}, {"hard", hard}, {"veryHard", veryHard}};
}

std::map<std::string, std::shared_ptr<LanguageDifficultyThresholds>> SimpleThresholds::GetDictionary() const {
    return {{"TR", TR}, {"EN", EN}, {"FI", FI}, {"HU", HU}, {"ES", ES}, {"RU", RU}, {"DE", DE},
            {"BR", BR}, {"FR", FR}, {"IT", IT}, {"NL", NL}, {"PL", PL}, {"UK", UK}, {"BU", BU},
            {"CS", CS}, {"GR", GR}, {"ID", ID}, {"RO", RO}, {"SE", SE}, {"SK", SK}};
}
