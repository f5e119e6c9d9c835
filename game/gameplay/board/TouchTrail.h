// The finger's trail over the board: a short ribbon of the last points the finger passed, thinning and
// fading toward its tail, cut at each new press so no streak joins two touches.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeDeclare.h"
#include "engine/ui/Graphic.h"

// The trail effect: points with their age, drawn as one ribbon mesh.
class TrailRibbon : public Engine::MaskableGraphic {
public:
    float lifetime = 0.22f;      // seconds a point stays
    float headWidth = 14;        // at the finger
    float minVertexDistance = 3;

    void AddPoint(Engine::Vector2 localPoint);
    void Clear();
    // Ages the points and drops those past their lifetime.
    void Advance(float seconds);
    int PointCount() const { return static_cast<int>(_points.size()); }
    bool Raycast(Engine::Vector2) const override { return false; }

protected:
    void OnPopulateMesh(Engine::Mesh& mesh) override;

private:
    struct Point {
        Engine::Vector2 position;
        float age;
    };
    std::vector<Point> _points;
};

class TouchTrail : public Engine::Component {
public:
    TrailRibbon* trailRenderer = nullptr;
    // The camera that maps screen points for camera canvases; overlay canvases need none.
    Engine::Component* _camera = nullptr;

    void Update() override;
};

LEXORA_DECLARE_TYPE(TrailRibbon);
LEXORA_DECLARE_TYPE(TouchTrail);
