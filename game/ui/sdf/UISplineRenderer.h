// One cubic Bézier curve drawn as a ribbon of constant thickness, optionally only its first part
// (the fill), with texture coordinates along the curve in units of the thickness.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

class UISplineRenderer : public Engine::MaskableGraphic {
public:
    Engine::Vector2 P0() const { return _p0; }
    Engine::Vector2 P1() const { return _p1; }
    Engine::Vector2 P2() const { return _p2; }
    Engine::Vector2 P3() const { return _p3; }
    void SetP0(Engine::Vector2 p) { _p0 = p; SetVerticesDirty(); }
    void SetP1(Engine::Vector2 p) { _p1 = p; SetVerticesDirty(); }
    void SetP2(Engine::Vector2 p) { _p2 = p; SetVerticesDirty(); }
    void SetP3(Engine::Vector2 p) { _p3 = p; SetVerticesDirty(); }
    float Thickness() const { return _thickness; }
    void SetThickness(float v);
    int Segments() const { return _segments; }
    void SetSegments(int v);
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float v);

    Engine::Tween DOFill(float endValue, float duration);

    // The sampled points of the drawn part (reused while their count stays the same).
    const std::vector<Engine::Vector2>& Points() const { return _points; }
    Engine::Vector2 Evaluate(float t) const;
    void Sample();

protected:
    void OnPopulateMesh(Engine::Mesh& mesh) override;

private:
    Engine::Vector2 Tangent(std::size_t i) const;

    Engine::Vector2 _p0{-150, 0}, _p1{-50, 100}, _p2{50, -100}, _p3{150, 0};
    float _thickness = 10;
    int _segments = 32;
    float _fillAmount = 1;
    std::vector<Engine::Vector2> _points;
};
