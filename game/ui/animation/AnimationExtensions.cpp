#include "game/ui/animation/AnimationExtensions.h"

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

void AnimationExtensions::SetColorWithoutAlpha(Engine::Graphic& graphic, Engine::Color color) {
    color.a = graphic.Color().a;
    graphic.SetColor(color);
}
