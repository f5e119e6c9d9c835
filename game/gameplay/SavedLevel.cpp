/*
 * Turns a level in play into JSON text and back, and keeps that text in persistent data under a
 * key and domain chosen by game mode. Saving copies the model into a plain record, serializes it
 * and stores the text. Loading runs the same path backwards and refuses a record whose enum
 * numbers are out of range, so a caller gets either a whole model or nothing. The type
 * descriptions at the end list the record fields for the serializer and have to stay in step with
 * the two copy functions.
 */
#include "game/gameplay/SavedLevel.h"

#include <exception>

#include "engine/core/Debug.h"
#include "framework/core/OstrelJson.h"
#include "framework/core/PersistentData.h"
#include "engine/core/TypeRegistry.h"

using Quenor::Ostrel::OstrelJson;
using Quenor::Ostrel::PersistentData;

namespace {

// Copies field by field, so a field missing here or in FromRecord comes back from a save with its
// default value.
LevelModelRecord ToRecord(const LevelModel& m) {
    LevelModelRecord r;
    r.width = m.width;
    r.height = m.height;
    r.tilesModels.reserve(m.tilesModels.size());
    for (const auto& t : m.tilesModels) r.tilesModels.push_back({t.letter, t.x, t.y, t.isHinted, t.multiplier});
    // The enum's number goes into the save, so renumbering Difficulty would change the meaning of
    // levels already stored.
    r.difficulty = static_cast<int>(m.difficulty);
    r.requiredPoints = m.requiredPoints;
    r.placedWords = m.placedWords;
    r.tag = m.tag;
    r.p = m.p;
    r.category = m.category;
    r.levelId = m.levelId;
    r.savedAtCurrentLevel = m.savedAtCurrentLevel;
    r.totalWords = m.totalWords;
    r.foundWords = m.foundWords;
    r.currentPoints = m.currentPoints;
    r.hintUsageCount = m.hintUsageCount;
    r.lastHintedWord = m.lastHintedWord;
    r.hintBoughtAmount = m.hintBoughtAmount;
    r.rewardedHintWasUsed = m.rewardedHintWasUsed;
    r.rewardedHintWord = m.rewardedHintWord;
    r.rewardedHintVariant = static_cast<int>(m.rewardedHintVariant);
    return r;
}

std::optional<LevelModel> FromRecord(const LevelModelRecord& r) {
    // Checked before the casts below, so no undefined enum value reaches the model. A difficulty
    // of 2 passes, while 3 rejects the whole level. A new enumerator needs its bound raised here,
    // or ToRecord would write levels that cannot be loaded.
    if (r.difficulty < 0 || r.difficulty > 2 || r.rewardedHintVariant < 0 || r.rewardedHintVariant > 1) return std::nullopt;
    LevelModel m;
    m.width = r.width;
    m.height = r.height;
    m.tilesModels.reserve(r.tilesModels.size());
    for (const auto& t : r.tilesModels) m.tilesModels.emplace_back(t.letter, t.x, t.y, t.isHinted, t.multiplier);
    m.difficulty = static_cast<Difficulty>(r.difficulty);
    m.requiredPoints = r.requiredPoints;
    m.placedWords = r.placedWords;
    m.tag = r.tag;
    m.p = r.p;
    m.category = r.category;
    m.levelId = r.levelId;
    m.savedAtCurrentLevel = r.savedAtCurrentLevel;
    m.totalWords = r.totalWords;
    m.foundWords = r.foundWords;
    m.currentPoints = r.currentPoints;
    m.hintUsageCount = r.hintUsageCount;
    m.lastHintedWord = r.lastHintedWord;
    m.hintBoughtAmount = r.hintBoughtAmount;
    m.rewardedHintWasUsed = r.rewardedHintWasUsed;
    m.rewardedHintWord = r.rewardedHintWord;
    m.rewardedHintVariant = static_cast<RewardedHintVariant>(r.rewardedHintVariant);
    return m;
}

}  // namespace

std::string SavedLevel::ToJson(const LevelModel& model) { return OstrelJson::Serialize(ToRecord(model)); }

std::optional<LevelModel> SavedLevel::FromJson(const std::string& json) {
    try {
        auto node = OstrelJson::Deserialize(json);
        // Thrown so that a wrong kind of JSON, such as an array, ends in the same logged failure
        // as the range check below.
        if (node.Kind() != Quenor::Ostrel::JsonKind::Object) throw std::runtime_error("not a JSON object");
        // Starts from the class defaults, so a field PartialFill does not set stays 0, false or
        // empty.
        LevelModelRecord record;
        OstrelJson::PartialFill(record, node);
        auto model = FromRecord(record);
        if (!model) throw std::runtime_error("difficulty or hint variant out of range");
        return model;
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[LevelService] Saved level cannot be read: ") + e.what());
        return std::nullopt;
    }
}

// Parses the stored text afresh on each call and returns a new model, so changes to it are not
// stored until Write is called.
std::shared_ptr<LevelModel> SavedLevel::Read(GameMode mode) {
    auto keys = SavedLevelKeys::For(mode);
    std::string text = PersistentData::Get<std::string>(keys.modelKey, std::string(), keys.domain);
    // The empty default stands for a level that was never stored. Leaving here keeps that ordinary
    // case away from FromJson, which logs its failures as errors.
    if (text.empty()) return nullptr;
    auto model = FromJson(text);
    return model ? std::make_shared<LevelModel>(std::move(*model)) : nullptr;
}

// Takes key and domain from the same lookup as Read, so a level written for one mode is found
// again under that mode.
void SavedLevel::Write(GameMode mode, const LevelModel& model) {
    auto keys = SavedLevelKeys::For(mode);
    PersistentData::Set<std::string>(keys.modelKey, ToJson(model), keys.domain);
}

// Type descriptions of SavedLevel.h.
LEXORA_TYPE(HexagonTileModelRecord, "HexagonTileModelRecord") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(letter);
    LEXORA_FIELD(x);
    LEXORA_FIELD(y);
    LEXORA_FIELD(isHinted);
    LEXORA_FIELD(multiplier);
}
LEXORA_TYPE(LevelModelRecord, "LevelModelRecord") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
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
