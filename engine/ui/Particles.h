// A small particle effect for the UI: soft round particles emitted at the graphic's object while it
// plays, left where they were born (world space) so a moving emitter draws a trail, shrinking and
// fading over their life. Advanced by the frame clock; drawn as one quad per live particle.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/TypeDeclare.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class UIParticleSystem : public MaskableGraphic {
public:
    struct MainModule {
        Engine::Color startColor = Engine::Color::White();
        float startLifetime = 0.4f;   // seconds
        float startSize = 12;         // local units, at the object's scale when emitted
        float startSpeed = 20;        // local units per second, in a random direction
        float rateOverTime = 60;      // particles per second while emitting
        int maxParticles = 64;
    };
    MainModule main;

    // Starts emitting (again); the live particles stay.
    void Play();
    // Stops emitting; the live particles die out.
    void StopEmitting();
    // Stops emitting and clears the live particles at once.
    void StopEmittingAndClear();
    bool IsEmitting() const { return _emitting; }
    // Emitting, or particles still alive.
    bool IsAlive() const { return _emitting || !_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }

    void SetStartColor(Engine::Color c) { main.startColor = c; }
    Engine::Color StartColor() const { return main.startColor; }
    // Advances the effect by `seconds` (the frame's Update does it with the frame's delta).
    void Simulate(float seconds);

    void Update() override;
    bool Raycast(Vector2) const override { return false; }
    std::shared_ptr<Texture> MainTexture() const override;

protected:
    void OnPopulateMesh(Mesh& mesh) override;

private:
    struct Particle {
        Vector3 position;   // world
        Vector3 velocity;   // world units per second
        float age = 0, lifetime = 1, size = 1;   // size in world units
        Engine::Color color;
    };
    float NextUnit();   // 0..1
    void Emit(Vector3 at, float worldScale);

    std::vector<Particle> _particles;
    bool _emitting = false;
    bool _hasLastPosition = false;
    Vector3 _lastPosition;
    float _emitCarry = 0;
    std::uint32_t _random = 0x9E3779B9u;
};

LEXORA_DECLARE_TYPE(Engine::UIParticleSystem);

}  // namespace Engine
