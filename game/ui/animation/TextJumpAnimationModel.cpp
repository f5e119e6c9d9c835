#include "game/ui/animation/TextJumpAnimationModel.h"

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "framework/core/OstrelJson.h"

float TextJumpAnimationModel::GetCharacterAppearDelay(int characterCount) const {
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
    try {
        TextJumpAnimationModel model;
        Quenor::Ostrel::OstrelJson::PartialFill(model, *text);
        return model;
    } catch (const std::exception& e) {
        Engine::Debug::LogError("[TextJumpAnimationModel] broken asset " + path + ": " + e.what());
        return std::nullopt;
    }
}
