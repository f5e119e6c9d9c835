// The points flying from the word preview to the HUD's counter: a round badge in the preview's colour
// with a particle trail behind it. Pooled in the project context (two kept).
#pragma once

#include "architecture/Pool.h"
#include "engine/core/Component.h"
#include "engine/core/TypeDeclare.h"

namespace Engine {
class RectTransform;
class UIParticleSystem;
}  // namespace Engine
class SDFRenderer;

class PreviewPointTrail : public Engine::Component, public Quenor::Kelvar::IDespawnable {
public:
    static constexpr const char* Template = "Shell/PreviewPointTrail";

    Engine::RectTransform* _rectTransform = nullptr;
    Engine::UIParticleSystem* _particleSystem = nullptr;
    SDFRenderer* _backgroundRenderer = nullptr;   // the round badge

    Engine::RectTransform* RectTransform() const { return _rectTransform; }
    Engine::UIParticleSystem* ParticleSystem() const { return _particleSystem; }
    SDFRenderer* BackgroundRenderer() const { return _backgroundRenderer; }

    // Stops the particles (its own and its children's) with their live ones cleared, and hides the trail.
    void Clear();
    // Back in the pool: nothing of its last flight stays.
    void OnDespawn() override { Clear(); }

    // The trail's objects on `root` (the template).
    static PreviewPointTrail* Build(Engine::GameObject& root);
};

class PreviewPointTrailPool : public Quenor::Kelvar::ObjectPool<PreviewPointTrail> {};

LEXORA_DECLARE_TYPE(PreviewPointTrail);
LEXORA_DECLARE_TYPE(PreviewPointTrailPool);
