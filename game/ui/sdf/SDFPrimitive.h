// The shape component of an SDF graphic: its rectangle, its shader parameters and its mesh.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/animation/GameAnimator.h"
#include "game/ui/sdf/SDFGradient.h"

class SDFCompositePerObjectDataUploader;

// What a mesh build hands the shape.
struct SDFRenderingData {
    float Padding = 0;
    Engine::Color RendererColor = Engine::Color(1, 1, 1, 1);
    const SDFGradient* Gradient = nullptr;
    float MeshScale = 1;
};

class SDFPrimitive : public Engine::Component {
public:
    Engine::Rect SDFRect() const { return _sdfRect; }
    Engine::RectTransform* RectTransform() const;
    GameEvent OnDirty;

    void SetDirty() { OnDirty.Invoke(); }
    void UpdateSDFRect() { _sdfRect = CalculateSDFRect(); }
    // The rectangle and parameters, computed now when the component has not started yet.
    void EnsureComputed() {
        if (_computed) return;
        _sdfRect = CalculateSDFRect();
        CalculateSDFShaderParams();
        _computed = true;
    }

    virtual Engine::Rect CalculateSDFRect() = 0;
    virtual void CalculateSDFShaderParams() = 0;
    virtual void PopulateMesh(Engine::Mesh& mesh, const SDFRenderingData& data) = 0;
    // A rounded-rectangle distance over the SDF rectangle, negative inside (nothing draws with it).
    virtual float GetDistance(Engine::Vector2 localPoint);
    virtual void SetCompositeProperties(SDFCompositePerObjectDataUploader& uploader) = 0;
    virtual Engine::Vector2 TransformSamplingSpace(Engine::Vector2 localPoint) const { return localPoint; }
    // The class name the composite structure is keyed by ("SDFBox" …).
    virtual const char* PrimitiveName() const = 0;
    // The keywords choosing this kind's distance function in the single-shape shader.
    virtual std::shared_ptr<const std::vector<std::string>> ShapeKeywords() const = 0;

    // Stores `value` in `field` when it differs; whether it did.
    template <class T>
    static bool SetStruct(T& field, const T& value) {
        if (field == value) return false;
        field = value;
        return true;
    }

    void Start() override;
    void OnRectTransformDimensionsChange() override;

protected:
    // The gradient colour of a corner times the renderer colour.
    static Engine::Color32 CornerColor(const SDFRenderingData& data, int corner);
    static Engine::UIVertex Vertex(Engine::Vector2 position, Engine::Color32 color, Engine::Vector2 sample, float meshScale,
                                   Engine::Vector4 params);

    Engine::Rect _sdfRect;
    bool _computed = false;

private:
    mutable Engine::RectTransform::Cache _rectTransform;
};
