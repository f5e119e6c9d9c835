// The perspective side of Camera: projection, pixel rectangle, point conversions and mesh renders.
#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/MeshRenderer.h"

namespace Engine {

namespace {
// Plain pointers in the order of enabling, not owned. A camera must leave the list before it is
// destroyed.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> list;
    return list;
}
// Does nothing when the camera is not listed, so it can be called repeatedly.
void Forget(Camera* c) {
    auto& list = EnabledCameras();
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
}
Vector2 TargetSize(const std::shared_ptr<RenderTexture>& target) {
    if (target) return {static_cast<float>(target->Width()), static_cast<float>(target->Height())};
    return {static_cast<float>(Application::ScreenWidth()), static_cast<float>(Application::ScreenHeight())};
}
}  // namespace

void Camera::OnEnable() {
    // Removing first keeps the camera from being listed, and so rendered, twice. Enabling again
    // moves it to the end.
    Forget(this);
    EnabledCameras().push_back(this);
}
void Camera::OnDisable() { Forget(this); }
void Camera::OnDestroy() { Forget(this); }

// A viewport of (0.5, 0, 0.5, 1) on a 400 by 200 target gives (200, 0, 200, 200).
Rect Camera::PixelRect() const {
    const Vector2 size = TargetSize(_target);
    return {_rect.x * size.x, _rect.y * size.y, _rect.width * size.x, _rect.height * size.y};
}

void Camera::SetPixelRect(Rect pixels) {
    const Vector2 size = TargetSize(_target);
    // An empty target or screen would divide by zero, so the old viewport is kept.
    if (size.x <= 0 || size.y <= 0) return;
    _rect = {pixels.x / size.x, pixels.y / size.y, pixels.width / size.x, pixels.height / size.y};
}

Matrix4x4 Camera::ProjectionMatrix() const {
    // A custom projection wins over both modes, the orthographic one included.
    if (_projection) return *_projection;
    const Rect px = PixelRect();
    const float aspect = px.height > 0 ? px.width / px.height : 1.0f;
    // The orthographic size is half the height: 5 with an aspect of 2 spans 20 by 10 units.
    if (_orthographic)
        return Matrix4x4::Ortho(-_orthographicSize * aspect, _orthographicSize * aspect, -_orthographicSize,
                                _orthographicSize, _near, _far);
    return Matrix4x4::Perspective(_fieldOfView, aspect, _near, _far);
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    const Matrix4x4 worldToLocal = GameObject() ? GameObject()->WorldToLocalMatrix() : Matrix4x4::Identity();
    // The flip is applied after the object's own transform. The object looks along +z, so points
    // in front of it get a negative z, as the projection expects.
    return Matrix4x4::Scale({1, 1, -1}) * worldToLocal;
}

// The orthographic branch divides by the screen's size even when a target is set, with a minimum
// of 1 against an empty screen.
Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    if (_orthographic) {
        const float w = static_cast<float>(std::max(1, Application::ScreenWidth()));
        const float h = static_cast<float>(std::max(1, Application::ScreenHeight()));
        return {world.x / w, world.y / h, world.z};
    }
    const Vector3 view = WorldToCameraMatrix().MultiplyPoint3x4(world);
    const Matrix4x4 p = ProjectionMatrix();
    const float cx = p.At(0, 0) * view.x + p.At(0, 1) * view.y + p.At(0, 2) * view.z + p.At(0, 3);
    const float cy = p.At(1, 0) * view.x + p.At(1, 1) * view.y + p.At(1, 2) * view.z + p.At(1, 3);
    const float cw = p.At(3, 0) * view.x + p.At(3, 1) * view.y + p.At(3, 2) * view.z + p.At(3, 3);
    // A point 5 units in front has a view z of -5 and so a depth of 5. The projection's third row
    // is not needed.
    const float depth = -view.z;
    // The divide is undefined here, so the centre of the viewport stands in for a position.
    if (cw == 0) return {0.5f, 0.5f, depth};
    return {(cx / cw + 1) * 0.5f, (cy / cw + 1) * 0.5f, depth};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    if (_orthographic) return world;
    const Vector3 v = WorldToViewportPoint(world);
    const Rect px = PixelRect();
    // With the pixel rectangle (200, 0, 200, 200), the viewport centre becomes pixel (300, 100).
    return {px.x + v.x * px.width, px.y + v.y * px.height, v.z};
}

bool Camera::RenderMeshes() {
    Renderer* renderer = Renderer::Main();
    if (!renderer || !_target) return false;
    std::vector<DrawBatch> items;
    for (MeshRenderer* r : MeshRenderer::Enabled()) {
        // An entry without a mesh or an object has nothing to draw or no transform to place it.
        if (!r->GetMesh() || !r->GameObject()) continue;
        DrawBatch b;
        b.mesh = r->GetMesh();
        b.material = r->GetMaterial();
        b.blend = BlendMode::Opaque;
        b.model = r->GameObject()->LocalToWorldMatrix();
        items.push_back(std::move(b));
    }
    // Read from right to left: world to camera space, then the projection. The count below rises
    // only once a render was issued.
    renderer->RenderMeshes(*_target, ProjectionMatrix() * WorldToCameraMatrix(), items, _background, PixelRect());
    ++_meshRenders;
    return true;
}

void Camera::RenderEnabledMeshCameras() {
    // A copy: a render may not change the list, but a camera's owner could react to it later.
    const std::vector<Camera*> cameras = EnabledCameras();
    for (Camera* c : cameras)
        if (!c->_orthographic && c->_target && c->GameObject() && c->GameObject()->ActiveInHierarchy()) c->RenderMeshes();
}

}  // namespace Engine
