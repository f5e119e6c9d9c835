// A 3D mesh drawn by perspective cameras (Camera::Render) with its object's transform.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

namespace Engine {

// An axis-aligned box by centre and half sizes.
struct Bounds {
    Vector3 center;
    Vector3 extents;
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    Vector3 Size() const { return extents * 2.0f; }
    // The box around every vertex of the mesh (zero for an empty one).
    static Bounds Of(const Mesh& mesh);
};

class MeshRenderer : public Component {
public:
    const std::shared_ptr<const Mesh>& GetMesh() const { return _mesh; }
    // Also computes the local bounds.
    void SetMesh(std::shared_ptr<const Mesh> mesh);
    // Null draws with "UI/Default": vertex colours times white.
    const std::shared_ptr<const Material>& GetMaterial() const { return _material; }
    void SetMaterial(std::shared_ptr<const Material> material) { _material = std::move(material); }
    // The mesh's box in the object's own space.
    Bounds LocalBounds() const { return _localBounds; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Renderers whose object is active and which are enabled, in the order they became so.
    static const std::vector<MeshRenderer*>& Enabled();

private:
    std::shared_ptr<const Mesh> _mesh;
    std::shared_ptr<const Material> _material;
    Bounds _localBounds;
};

LEXORA_DECLARE_TYPE(MeshRenderer);

}  // namespace Engine
