// SDF graphics: a UI graphic whose quad mesh carries a shape's geometry for the SDF shader.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "game/ui/sdf/SDFGradient.h"
#include "game/ui/sdf/SDFPrimitive.h"

class SDFRenderer : public Engine::MaskableGraphic {
public:
    const SDFGradient& Gradient() const { return _gradient; }
    SDFGradient& MutableGradient() { SetVerticesDirty(); return _gradient; }
    void SetGradient(const SDFGradient& g) { _gradient = g; SetVerticesDirty(); }

    // Every point of the rectangle hits.
    virtual bool IsRaycastLocationValid(Engine::Vector2 screenPoint, const void* camera) const = 0;
    bool Raycast(Engine::Vector2 screenPoint) const override { return IsRaycastLocationValid(screenPoint, nullptr); }

    // The material drawn with; without one, a shared neutral SDF material.
    std::shared_ptr<const Engine::Material> MaterialForRendering() const override;

    void Start() override { SetAllDirty(); }

    // The neutral SDF material (white surface, no effects) drawn when none is set.
    static const std::shared_ptr<Engine::Material>& NeutralMaterial();

protected:
    SDFGradient _gradient;
};

class SDFSingleRenderer : public SDFRenderer {
public:
    ~SDFSingleRenderer() override;
    // The shape on the same object, found on first use.
    SDFPrimitive* Primitive();
    bool IsRaycastLocationValid(Engine::Vector2, const void*) const override { return true; }
    std::shared_ptr<const std::vector<std::string>> ShaderKeywords() const override;
    float PreviousLossyScaleY() const { return _previousLossyScaleY; }

    // The rescale watch.
    void LateUpdate() override;

protected:
    void OnPopulateMesh(Engine::Mesh& mesh) override;

private:
    SDFPrimitive* _primitive = nullptr;
    std::weak_ptr<Engine::Component> _primitiveHandle;
    float _previousLossyScaleY = 1;
    bool _primitiveEventSubscribed = false;
    int _subscription = 0;
};
