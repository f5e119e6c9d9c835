/*
 * Turns the clip's clock into property values on a tree of game objects. Play, Stop and
 * SetNormalizedTime set the shared time, and Update advances it by the frame time. Sample then
 * evaluates each track at that time, finds its target and writes the value there.
 * SetNormalizedTime does not sample, so a caller that poses a stopped clip calls Sample
 * afterwards.
 */
#include "engine/ui/ClipAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {

float AnimationTrack::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The returns above leave a time strictly between the first and last key, so next has a key
    // before it. With keys (0, 10) and (2, 20), time 0.5 gives 10 + 10 * 0.5 / 2 = 12.5.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float span = b.time - a.time;
    return span > 0 ? a.value + (b.value - a.value) * (time - a.time) / span : b.value;
}

namespace {

void Apply(Engine::GameObject& go, AnimatedProperty property, float v) {
    // Read first so that a single-axis track keeps the other two axes.
    Vector3 scale = go.LocalScale();
    switch (property) {
        case AnimatedProperty::LocalScale: go.SetLocalScale({v, v, v}); break;
        case AnimatedProperty::LocalScaleX: go.SetLocalScale({v, scale.y, scale.z}); break;
        case AnimatedProperty::LocalScaleY: go.SetLocalScale({scale.x, v, scale.z}); break;
        case AnimatedProperty::AnchoredX:
        case AnimatedProperty::AnchoredY:
            if (auto* rect = go.GetComponent<RectTransform>()) {
                Vector2 p = rect->AnchoredPosition();
                (property == AnimatedProperty::AnchoredX ? p.x : p.y) = v;
                rect->SetAnchoredPosition(p);
            }
            break;
        case AnimatedProperty::RotationZ: go.SetLocalRotation(Quaternion::Euler(0, 0, v)); break;
        case AnimatedProperty::Alpha:
            if (auto* group = go.GetComponent<CanvasGroup>()) {
                group->SetAlpha(v);
            } else if (auto* graphic = go.GetComponent<Graphic>()) {
                Color c = graphic->Color();
                c.a = v;
                graphic->SetColor(c);
            }
            break;
    }
}

}  // namespace

void ClipAnimation::Play() {
    _time = 0;
    _playing = clip != nullptr;
    if (_playing) Sample();
}

void ClipAnimation::Stop() {
    _playing = false;
    _time = 0;
}

float ClipAnimation::NormalizedTime() const { return clip && clip->length > 0 ? _time / clip->length : 0; }

void ClipAnimation::SetNormalizedTime(float value) { _time = clip ? value * clip->length : 0; }

void ClipAnimation::Sample() {
    if (!clip || !GameObject()) return;
    for (const auto& track : clip->tracks) {
        // A path that finds no child skips its track, and the others still apply.
        Engine::GameObject* target = track.path.empty() ? GameObject() : GameObject()->FindChild(track.path);
        if (target) Apply(*target, track.property, track.Evaluate(_time));
    }
}

void ClipAnimation::Update() {
    if (!_playing || !clip) return;
    _time += Time::DeltaTime();
    if (_time >= clip->length) {
        if (clip->loop && clip->length > 0) {
            // Keeps the overshoot so the loop does not drift: length 2 and time 2.2 continue at
            // 0.2.
            _time = std::fmod(_time, clip->length);
        } else {
            // Lands exactly on the end, so the last pose is shown whatever the frame step was.
            _time = clip->length;
            Sample();
            _playing = false;
            return;
        }
    }
    Sample();
    // Asks for another frame while playing; the finishing branch returns before this.
    FrameLoop::Instance().RequestFrame();
}

}  // namespace Engine

// Type descriptions of ClipAnimation.h.
namespace Engine {
LEXORA_TYPE(ClipAnimation, "Engine.ClipAnimation") { t.Module("Engine").Base<Component>(); }
}  // namespace Engine
