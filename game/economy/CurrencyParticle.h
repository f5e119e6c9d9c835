// A coin of the claim visuals that turns: its image shows one frame of the turning coin.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeDeclare.h"

namespace Engine {
class Image;
class RectTransform;
struct Sprite;
}  // namespace Engine

class CurrencyParticle : public Engine::Component {
public:
    Engine::Image* coinIcon = nullptr;
    std::vector<std::shared_ptr<Engine::Sprite>> rotationSprites;

    // t in 0..1 over the turn: frame round-half-to-even((frames − 1) · t), clamped to the frames.
    void SetSprite(float t);
    void SetSpriteByIndex(int index);
    Engine::RectTransform* RectTransform() const;
};

LEXORA_DECLARE_TYPE(CurrencyParticle);
