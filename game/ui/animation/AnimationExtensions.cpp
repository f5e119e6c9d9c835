/*
 * Reads a graphic's colour, changes one part and writes it back, parses HTML colours with a
 * fallback, and drives a clip animation to its end.
 */
#include "game/ui/animation/AnimationExtensions.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/ui/ClipAnimation.h"
#include "engine/ui/Graphic.h"

Engine::Color AnimationExtensions::HexToColor(const std::string& hexString) {
    Engine::Color c;
    if (Engine::ColorUtility::TryParseHtmlString(hexString, c)) return c;
    return Engine::Color(0, 0, 0, 1);
}

void AnimationExtensions::SetAlpha(Engine::Graphic& graphic, float alpha) {
    Engine::Color c = graphic.Color();
    c.a = alpha;
    graphic.SetColor(c);
}

void AnimationExtensions::SetAlpha(Engine::Graphic* graphic, float alpha) {
    if (graphic) SetAlpha(*graphic, alpha);
}

void AnimationExtensions::SetColorWithoutAlpha(Engine::Graphic& graphic, Engine::Color color) {
    // The parameter is a copy, so overwriting its alpha leaves the caller's colour alone.
    color.a = graphic.Color().a;
    graphic.SetColor(color);
}

void AnimationExtensions::CompleteAnimation(Engine::ClipAnimation& animation) {
    // Checked before any change, so a component without a clip keeps its state when the exception
    // leaves.
    if (!animation.clip) {
        const std::string name = animation.GameObject() ? animation.GameObject()->Name() : std::string("null");
        throw std::logic_error("Could not completed animation. Clip of '" + name + " (Engine.ClipAnimation)' is null!");
    }
    // The time comes first, because Sample works from the time just set.
    animation.SetNormalizedTime(1);
    animation.Sample();
    animation.Stop();
    animation.SetEnabled(false);
}
