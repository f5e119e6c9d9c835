/*
 * Simulates and draws particles for one UI graphic. Update passes the frame's delta to Simulate,
 * which ages and moves the particles, drops expired ones, emits new ones and marks the vertices
 * dirty; OnPopulateMesh turns what is left into quads. Positions stay in world space until they
 * are drawn. A step requests the next frame while the effect is alive, so Play has to request the
 * first one.
 */
#include "engine/ui/Particles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {

namespace {

// One soft round dot, shared by every particle effect.
std::shared_ptr<Texture> SoftDot() {
    static std::shared_ptr<Texture> dot = [] {
        constexpr int n = 32;
        auto t = Texture::Create(n, n, Color32(255, 255, 255, 0));
        t->name = "particle dot";
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const float dx = (static_cast<float>(x) + 0.5f) / n * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / n * 2 - 1;
                const float d = std::sqrt(dx * dx + dy * dy);
                // Full up to d = 0.55, then a smoothstep fall to nothing at d = 1: d = 0.775 gives
                // a = 0.5 and an alpha of 127.
                const float a = std::clamp((1.0f - d) / 0.45f, 0.0f, 1.0f);
                t->SetPixel(x, y, Color32(255, 255, 255, static_cast<unsigned char>(a * a * (3 - 2 * a) * 255)));
            }
        t->Apply();
        return t;
    }();
    return dot;
}

}  // namespace

// The state must not be zero, because xorshift would then yield zero for ever. The low 24 bits fit
// a float exactly, and both 0 and 1 can come out.
float UIParticleSystem::NextUnit() {
    // xorshift32: deterministic per effect, enough for scattering dots.
    _random ^= _random << 13;
    _random ^= _random >> 17;
    _random ^= _random << 5;
    return static_cast<float>(_random & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

void UIParticleSystem::Play() {
    _emitting = true;
    FrameLoop::Instance().RequestFrame();
    // Otherwise the first step after a restart would spread its particles from the place of the
    // last emission.
    _hasLastPosition = false;
    _emitCarry = 0;
}

void UIParticleSystem::StopEmitting() { _emitting = false; }

void UIParticleSystem::StopEmittingAndClear() {
    _emitting = false;
    if (_particles.empty()) return;
    _particles.clear();
    SetVerticesDirty();
}

void UIParticleSystem::Emit(Vector3 at, float worldScale) {
    // At the limit a particle is dropped, not postponed: Simulate has already taken it off the
    // carry.
    if (static_cast<int>(_particles.size()) >= main.maxParticles) return;
    Particle p;
    p.position = at;
    const float angle = NextUnit() * 6.2831853f;
    const float speed = main.startSpeed * (0.5f + 0.5f * NextUnit()) * worldScale;
    p.velocity = Vector3(std::cos(angle) * speed, std::sin(angle) * speed, 0);
    // Between 75 and 100 percent of the start lifetime. The floor keeps the division by lifetime
    // in OnPopulateMesh away from zero.
    p.lifetime = std::max(0.01f, main.startLifetime * (0.75f + 0.25f * NextUnit()));
    p.size = main.startSize * worldScale;
    p.color = main.startColor;
    _particles.push_back(p);
}

void UIParticleSystem::Simulate(float seconds) {
    if (seconds <= 0) return;
    bool changed = false;
    for (Particle& p : _particles) {
        p.age += seconds;
        p.position = p.position + p.velocity * seconds;
    }
    const auto end = std::remove_if(_particles.begin(), _particles.end(), [](const Particle& p) { return p.age >= p.lifetime; });
    // Read before the erase, so it is true if there were particles at all, even when the last ones
    // have just expired and their quads must go.
    changed = end != _particles.end() || !_particles.empty();
    _particles.erase(end, _particles.end());
    // Comes after the ageing loop, so new particles first move in the next step.
    if (_emitting && main.rateOverTime > 0) {
        const Vector3 here = GameObject()->Position();
        const Vector3 from = _hasLastPosition ? _lastPosition : here;
        const float scale = std::abs(GameObject()->LossyScale().x);
        // The fraction is carried over: 60 per second over 0.125 s makes 7.5, so 7 now and 0.5
        // kept, then 8 in the next such step.
        _emitCarry += main.rateOverTime * seconds;
        const int count = static_cast<int>(_emitCarry);
        _emitCarry -= static_cast<float>(count);
        // Spread along the way the emitter moved this step, so a fast flight leaves no gaps.
        for (int i = 0; i < count; ++i) Emit(from + (here - from) * (static_cast<float>(i + 1) / static_cast<float>(count)), scale);
        _lastPosition = here;
        _hasLastPosition = true;
        changed = changed || count > 0;
    }
    if (changed) SetVerticesDirty();
    if (IsAlive()) FrameLoop::Instance().RequestFrame();
}

void UIParticleSystem::Update() { Simulate(Time::DeltaTime()); }

std::shared_ptr<Texture> UIParticleSystem::MainTexture() const { return SoftDot(); }

void UIParticleSystem::OnPopulateMesh(Mesh& mesh) {
    mesh.Clear();
    const Engine::Color tint = Color();
    const float scale = std::abs(GameObject()->LossyScale().x);
    for (const Particle& p : _particles) {
        // Runs from 1 at birth to 0. At scale 1 a particle of size 12 shrinks from a half width of
        // 6 towards 2.1, while its alpha goes to 0.
        const float life = std::clamp(1.0f - p.age / p.lifetime, 0.0f, 1.0f);
        // Sizes are kept in world units; the object's own scale is taken back out.
        const float half = scale > 1e-6f ? p.size * (0.35f + 0.65f * life) * 0.5f / scale : 0.0f;
        if (half <= 0) continue;
        const Vector3 c = GameObject()->InverseTransformPoint(p.position);
        Engine::Color color(p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a * life);
        UIVertex v;
        v.color = Color32(color);
        const int first = static_cast<int>(mesh.vertices.size());
        const float corners[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
        for (const auto& k : corners) {
            v.position = Vector3(c.x + k[0] * half, c.y + k[1] * half, 0);
            v.uv0 = Vector4((k[0] + 1) * 0.5f, (k[1] + 1) * 0.5f, 0, 0);
            mesh.AddVertex(v);
        }
        mesh.AddTriangle(first, first + 1, first + 2);
        mesh.AddTriangle(first + 2, first + 3, first);
    }
}

}  // namespace Engine

// Type descriptions of Particles.h.
namespace Engine {
LEXORA_TYPE(Engine::UIParticleSystem, "UIParticleSystem") { t.Base<Engine::MaskableGraphic>(); }
}  // namespace Engine
