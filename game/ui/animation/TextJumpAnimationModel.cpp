/*
 * Works out the start offsets between characters and loads the model from a text asset. Load fills
 * a default-constructed model from JSON and reports failure by a log entry and an empty result.
 * The type descriptions at the end mark both structs as JSON serializable and list their fields,
 * so a new member needs an entry there to be described as well.
 */
#include "game/ui/animation/TextJumpAnimationModel.h"

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "framework/core/OstrelJson.h"
#include "engine/core/TypeRegistry.h"

float TextJumpAnimationModel::GetCharacterAppearDelay(int characterCount) const {
    // Characters have one gap fewer than their number: 5 of them over 0.5 s start 0.125 s apart,
    // and the last one starts at exactly 0.5 s. That is why the settle time adds one character's
    // duration to the total.
    return characterCount < 2 ? 0.0f : totalAppearDuration / static_cast<float>(characterCount - 1);
}

float TextJumpAnimationModel::GetCharacterVanishDelay(int characterCount) const {
    return characterCount < 2 ? 0.0f : totalVanishDuration / static_cast<float>(characterCount - 1);
}

std::optional<TextJumpAnimationModel> TextJumpAnimationModel::Load(const std::string& name) {
    const std::string path = "assets/ui/" + name;
    auto text = Engine::Resources::LoadText(path);
    if (!text) {
        Engine::Debug::LogError("[TextJumpAnimationModel] missing asset " + path);
        return std::nullopt;
    }
    // The model is local to the block, so a failure halfway through filling discards it and the
    // caller gets no partly filled one.
    try {
        TextJumpAnimationModel model;
        Quenor::Ostrel::OstrelJson::PartialFill(model, *text);
        return model;
    } catch (const std::exception& e) {
        // Only exceptions derived from std::exception are turned into an empty result; others
        // would pass through.
        Engine::Debug::LogError("[TextJumpAnimationModel] broken asset " + path + ": " + e.what());
        return std::nullopt;
    }
}

// Type descriptions of TextJumpAnimationModel.h.
LEXORA_TYPE(TextJumpAnimationModel, "TextJumpAnimationModel") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(initialDelay); LEXORA_FIELD(totalAppearDuration); LEXORA_FIELD(characterAppearDuration);
    LEXORA_FIELD(appearJumpCurve); LEXORA_FIELD(appearJumpHeight); LEXORA_FIELD(appearScaleCurve);
    LEXORA_FIELD(appearTargetScale); LEXORA_FIELD(appearAlphaCurve); LEXORA_FIELD(restDuration); LEXORA_FIELD(vanish);
    LEXORA_FIELD(totalVanishDuration); LEXORA_FIELD(characterVanishDuration); LEXORA_FIELD(vanishJumpCurve);
    LEXORA_FIELD(vanishJumpHeight); LEXORA_FIELD(vanishScaleCurve); LEXORA_FIELD(vanishTargetScale);
    LEXORA_FIELD(vanishAlphaCurve); LEXORA_FIELD(particleDissapearDelay);
}
LEXORA_TYPE(AnimationData, "AnimationData") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(delay); LEXORA_FIELD(duration); LEXORA_FIELD(curve); LEXORA_FIELD(amount);
}
