/*
 * Keeps a mesh with its bounding box, and one shared list of enabled renderers that OnEnable adds
 * to and OnDisable and OnDestroy take from. The list holds raw pointers, so a renderer must leave
 * it before its memory goes.
 */
#include "engine/ui/MeshRenderer.h"

#include <algorithm>
#include "engine/core/TypeRegistry.h"

namespace Engine {

namespace {
std::vector<MeshRenderer*>& EnabledList() {
    static std::vector<MeshRenderer*> list;
    return list;
}
void Forget(MeshRenderer* r) {
    auto& list = EnabledList();
    list.erase(std::remove(list.begin(), list.end(), r), list.end());
}
}  // namespace

Bounds Bounds::Of(const Mesh& mesh) {
    if (mesh.vertices.empty()) return {};
    Vector3 lo = mesh.vertices.front().position, hi = lo;
    for (const auto& v : mesh.vertices) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
    }
    // Corners (0, 0, 0) and (4, 2, 0) give centre (2, 1, 0) and extents (2, 1, 0).
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void MeshRenderer::SetMesh(std::shared_ptr<const Mesh> mesh) {
    _mesh = std::move(mesh);
    _localBounds = _mesh ? Bounds::Of(*_mesh) : Bounds{};
}

void MeshRenderer::OnEnable() {
    // Removing first keeps one entry per renderer and puts a re-enabled one at the back.
    Forget(this);
    EnabledList().push_back(this);
}
void MeshRenderer::OnDisable() { Forget(this); }
void MeshRenderer::OnDestroy() { Forget(this); }

const std::vector<MeshRenderer*>& MeshRenderer::Enabled() { return EnabledList(); }

}  // namespace Engine

// Type descriptions of MeshRenderer.h.
namespace Engine {
LEXORA_TYPE(MeshRenderer, "Engine.MeshRenderer") { t.Module("Engine").Base<Component>(); }
}  // namespace Engine
