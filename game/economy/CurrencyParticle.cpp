/*
 * Shows a particle's rotation by swapping its sprite, chosen by progress or by index.
 */
#include "game/economy/CurrencyParticle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/TypeRegistry.h"

void CurrencyParticle::SetSprite(float t) {
    if (rotationSprites.empty()) return;
    // Progress 0 to 1 spans the first to the last sprite: with nine sprites, 0.3 gives 2.4,
    // rounded to index 2.
    SetSpriteByIndex(static_cast<int>(std::nearbyint(static_cast<float>(rotationSprites.size() - 1) * t)));
}

void CurrencyParticle::SetSpriteByIndex(int index) {
    if (rotationSprites.empty() || !coinIcon) return;
    const int last = static_cast<int>(rotationSprites.size()) - 1;
    // An index out of range shows the nearest end, and a null entry leaves the current sprite in
    // place.
    if (const auto& sprite = rotationSprites[static_cast<std::size_t>(std::clamp(index, 0, last))]) coinIcon->SetSprite(sprite);
}

Engine::RectTransform* CurrencyParticle::RectTransform() const { return Engine::RectTransform::Of(GameObject()); }

// Type descriptions of CurrencyParticle.h.
LEXORA_TYPE(CurrencyParticle, "CurrencyParticle") { t.Base<Engine::Component>(); }
