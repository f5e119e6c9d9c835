// Small colour and vector operations used by the animators.
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace Engine {
class ClipAnimation;
class Graphic;
}

class AnimationExtensions {
public:
    // An HTML colour ("#RRGGBB" …); opaque black when it does not parse.
    static Engine::Color HexToColor(const std::string& hexString);
    static Engine::Vector3 ToVector3(float value) { return {value, value, value}; }
    static Engine::Vector2 ToVector2(float value) { return {value, value}; }
    static void SetAlpha(Engine::Graphic& graphic, float alpha);
    // The same; nothing without a graphic.
    static void SetAlpha(Engine::Graphic* graphic, float alpha);
    static Engine::Color SetAlpha(Engine::Color color, float alpha) {
        color.a = alpha;
        return color;
    }
    static void SetColorWithoutAlpha(Engine::Graphic& graphic, Engine::Color color);
    // The clip at its end state: sampled at its end, stopped and the component disabled. Throws
    // std::logic_error for a component without a clip.
    static void CompleteAnimation(Engine::ClipAnimation& animation);
};
