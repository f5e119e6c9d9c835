// A movement's pictures, a data asset named after the movement's name key
// (data/assets/meta/<name key>.json): its room icon, its two frame patterns and its paintings' sprites,
// five slots per room in room order (room r, painting p at (r - 1) x 5 + (p - 1); an empty slot has none).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/TypeDeclare.h"
#include "framework/core/OstrelJsonMarkers.h"

namespace Engine {
struct Sprite;
class Image;
}  // namespace Engine

// A tiled pattern: a sprite, its tint and its tiling (the image's pixels-per-unit multiplier).
class PatternInfo {
public:
    PatternInfo() = default;
    PatternInfo(std::string sprite_, float r, float g, float b, float a, float tiling_)
        : sprite(std::move(sprite_)), color{r, g, b, a}, tiling(tiling_) {}

    std::shared_ptr<Engine::Sprite> Sprite() const;
    void ApplyToRenderer(Engine::Image& image) const;

    std::string sprite;   // by name in the sprite atlases
    std::vector<float> color{1, 1, 1, 1};
    float tiling = 1;
};

class MetaMovementAsset {
public:
    static constexpr int SlotsPerRoom = 5;

    // The asset data/assets/meta/<name>.json named `name`; null (logged) when missing or unreadable.
    static std::shared_ptr<MetaMovementAsset> Load(const std::string& name);

    const std::string& Name() const { return name; }
    std::shared_ptr<Engine::Sprite> RoomIcon() const;
    const std::shared_ptr<PatternInfo>& RoomPattern() const { return roomPattern; }
    const std::shared_ptr<PatternInfo>& Pattern() const { return pattern; }
    // Both from 1: the sprite at roomIndex x 5 - 6 + paintingIndex, or null below 0, past the end or
    // for an empty slot.
    std::shared_ptr<Engine::Sprite> GetPainting(int roomIndex, int paintingIndex) const;

    std::string name;
    std::string roomIcon;
    std::shared_ptr<PatternInfo> roomPattern;
    std::shared_ptr<PatternInfo> pattern;
    std::vector<std::string> paintings;
};

LEXORA_DECLARE_TYPE(PatternInfo);
LEXORA_DECLARE_TYPE(MetaMovementAsset);
