/*
 * Describes the level model's fields for the type registry and converts the model to and from the
 * JSON text of a save. ToJson and FromJson share their key names, so a key changed in one must
 * change in the other, or the value silently falls back to its default on reading. FromJson fills
 * a local model and hands it over only when everything has been read.
 */
#include "game/gameplay/LevelModel.h"

#include "engine/core/TypeRegistry.h"
#include "game/gameplay/LevelData.h"

#include <nlohmann/json.hpp>

LEXORA_TYPE(HexagonTileModel, "HexagonTileModel") {
    LEXORA_FIELD(letter);
    LEXORA_FIELD(x);
    LEXORA_FIELD(y);
    LEXORA_FIELD(isHinted);
    LEXORA_FIELD(multiplier);
}

LEXORA_TYPE(LevelModel, "LevelModel") {
    LEXORA_FIELD(width);
    LEXORA_FIELD(height);
    LEXORA_FIELD(tilesModels);
    LEXORA_FIELD(difficulty);
    LEXORA_FIELD(requiredPoints);
    LEXORA_FIELD(placedWords);
    LEXORA_FIELD(tag);
    LEXORA_FIELD(p);
    LEXORA_FIELD(category);
    LEXORA_FIELD(levelId);
    LEXORA_FIELD(savedAtCurrentLevel);
    LEXORA_FIELD(totalWords);
    LEXORA_FIELD(foundWords);
    LEXORA_FIELD(currentPoints);
    LEXORA_FIELD(hintUsageCount);
    LEXORA_FIELD(lastHintedWord);
    LEXORA_FIELD(hintBoughtAmount);
    LEXORA_FIELD(rewardedHintWasUsed);
    LEXORA_FIELD(rewardedHintWord);
    LEXORA_FIELD(rewardedHintVariant);
}

// isHinted is not taken from the data and keeps its default.
HexagonTileModel::HexagonTileModel(const LetterData& data)
    : letter(data.letter), x(data.x), y(data.y), multiplier(data.multiplier) {}

namespace {
using nlohmann::json;

// An absent text is written as null, which ReadOptional turns back into an absent one.
json Optional(const std::optional<std::string>& s) { return s ? json(*s) : json(nullptr); }

// A missing or null key leaves the target as it was, so saves without a newer field still load
// with its default. A value of the wrong type throws, and FromJson turns that into false.
template <class T>
void Read(const json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    out = it->get<T>();
}

void ReadOptional(const json& j, const char* key, std::optional<std::string>& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) {
        out.reset();
        return;
    }
    out = it->get<std::string>();
}
}  // namespace

// Enums are stored as their numbers, so reordering their values would change the meaning of
// existing saves. dump() throws if a string is not valid UTF-8.
std::string LevelModel::ToJson() const {
    json tiles = json::array();
    for (const auto& t : tilesModels)
        tiles.push_back({{"letter", t.letter}, {"x", t.x}, {"y", t.y}, {"isHinted", t.isHinted}, {"multiplier", t.multiplier}});
    json j = {
        {"width", width},
        {"height", height},
        {"tilesModels", tiles},
        {"difficulty", static_cast<int>(difficulty)},
        {"requiredPoints", requiredPoints},
        {"placedWords", placedWords},
        {"tag", Optional(tag)},
        {"p", Optional(p)},
        {"category", Optional(category)},
        {"levelId", levelId},
        {"savedAtCurrentLevel", savedAtCurrentLevel},
        {"totalWords", totalWords},
        {"foundWords", foundWords},
        {"currentPoints", currentPoints},
        {"hintUsageCount", hintUsageCount},
        {"lastHintedWord", lastHintedWord},
        {"hintBoughtAmount", hintBoughtAmount},
        {"rewardedHintWasUsed", rewardedHintWasUsed},
        {"rewardedHintWord", rewardedHintWord},
        {"rewardedHintVariant", static_cast<int>(rewardedHintVariant)},
    };
    return j.dump();
}

bool LevelModel::FromJson(const std::string& text, LevelModel& out) {
    // With exceptions switched off, broken text gives a discarded value instead of throwing.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    try {
        // Work goes into a local model so that out stays untouched on every failing path.
        LevelModel m;
        Read(j, "width", m.width);
        Read(j, "height", m.height);
        // A missing tile list, or one that is not an array, leaves the model without tiles,
        // whereas a single entry that is not an object rejects the whole text.
        if (auto it = j.find("tilesModels"); it != j.end() && it->is_array()) {
            for (const auto& t : *it) {
                if (!t.is_object()) return false;
                HexagonTileModel tile;
                Read(t, "letter", tile.letter);
                Read(t, "x", tile.x);
                Read(t, "y", tile.y);
                Read(t, "isHinted", tile.isHinted);
                Read(t, "multiplier", tile.multiplier);
                m.tilesModels.push_back(std::move(tile));
            }
        }
        // The enums are read through integers that start at 0, so a missing key gives the enum
        // value 0.
        int difficulty = 0, variant = 0;
        Read(j, "difficulty", difficulty);
        m.difficulty = static_cast<Difficulty>(difficulty);
        Read(j, "requiredPoints", m.requiredPoints);
        Read(j, "placedWords", m.placedWords);
        ReadOptional(j, "tag", m.tag);
        ReadOptional(j, "p", m.p);
        ReadOptional(j, "category", m.category);
        Read(j, "levelId", m.levelId);
        Read(j, "savedAtCurrentLevel", m.savedAtCurrentLevel);
        Read(j, "totalWords", m.totalWords);
        Read(j, "foundWords", m.foundWords);
        Read(j, "currentPoints", m.currentPoints);
        Read(j, "hintUsageCount", m.hintUsageCount);
        Read(j, "lastHintedWord", m.lastHintedWord);
        Read(j, "hintBoughtAmount", m.hintBoughtAmount);
        Read(j, "rewardedHintWasUsed", m.rewardedHintWasUsed);
        Read(j, "rewardedHintWord", m.rewardedHintWord);
        Read(j, "rewardedHintVariant", variant);
        m.rewardedHintVariant = static_cast<RewardedHintVariant>(variant);
        out = std::move(m);
        return true;
    } catch (const json::exception&) {
        return false;
    }
}

// The last key must stay equal to what GetUnfinishedKey of the matching strategy returns, since
// the flag is read and cleared through that method. Modes other than the daily puzzle share the
// normal keys.
SavedLevelKeys SavedLevelKeys::For(GameMode mode) {
    if (mode == GameMode::DailyPuzzle) return {"DailyLevelModel", "DailyLevelModel", "IsDailyLevelUnfinished"};
    return {"LevelModel", "LevelModel", "IsLevelUnfinished"};
}
