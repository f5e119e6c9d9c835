#include "game/gameplay/board/PreviewPointTrail.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Particles.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/sdf/SDFBox.h"
#include "game/ui/sdf/SDFRenderer.h"
#include "game/ui/sdf/ShaderUtilities.h"
#include "engine/core/TypeRegistry.h"

void PreviewPointTrail::Clear() {
    for (Engine::UIParticleSystem* ps : GameObject()->GetComponentsInChildren<Engine::UIParticleSystem>(true)) ps->StopEmittingAndClear();
    GameObject()->SetActive(false);
}

PreviewPointTrail* PreviewPointTrail::Build(Engine::GameObject& root) {
    auto* trail = root.AddComponent<PreviewPointTrail>();
    trail->_rectTransform = Engine::RectTransform::Ensure(&root);
    trail->_rectTransform->SetSizeDelta({46, 46});
    // The particles first, so the badge draws over the head of its own trail.
    auto* particlesObject = Engine::GameObject::Create("Particles", &root);
    auto* particlesRect = particlesObject->AddComponent<Engine::RectTransform>();
    particlesRect->SetSizeDelta({0, 0});
    trail->_particleSystem = particlesObject->AddComponent<Engine::UIParticleSystem>();
    trail->_particleSystem->main.startLifetime = 0.35f;
    trail->_particleSystem->main.startSize = 0.4f;   // of the badge's height, the scale the flight gives it
    trail->_particleSystem->SetColor(Engine::Color(1, 1, 1, 0.6f));   // a light wake, the badge stays the eye's point
    trail->_particleSystem->main.startSpeed = 0.15f;
    trail->_particleSystem->main.rateOverTime = 90;
    // A box rounded all round into a circle.
    root.AddComponent<SDFBox>()->SetCornerRadius(CornerData<float>(100.0f));
    auto* background = root.AddComponent<SDFSingleRenderer>();
    background->SetMaterial(ShaderUtilities::CreateMaterial());
    background->SetRaycastTarget(false);
    trail->_backgroundRenderer = background;
    root.SetActive(false);
    return trail;
}

// Type descriptions of PreviewPointTrail.h.
LEXORA_TYPE(PreviewPointTrail, "PreviewPointTrail") { t.Base<Engine::Component>(); }
LEXORA_TYPE(PreviewPointTrailPool, "PreviewPointTrailPool") {}
