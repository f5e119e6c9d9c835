/*
 * Draws one shape by finding the primitive on the same object, listening for its changes and
 * letting it fill the mesh. The primitive's dirty event only marks the vertices dirty; the mesh
 * build then gathers padding, colour, gradient and scale for the shape. The build also records the
 * vertical scale, against which LateUpdate measures later rescaling.
 */
#include "game/ui/sdf/SDFRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/ui/sdf/ShaderUtilities.h"

std::shared_ptr<const Engine::Material> SDFRenderer::MaterialForRendering() const {
    const auto& m = GetMaterial();
    if (m) return m;
    return NeutralMaterial();
}

const std::shared_ptr<Engine::Material>& SDFRenderer::NeutralMaterial() {
    static const std::shared_ptr<Engine::Material> neutral = [] {
        auto m = ShaderUtilities::CreateMaterial();
        m->name = "SDF Neutral Material";
        return m;
    }();
    return neutral;
}

SDFSingleRenderer::~SDFSingleRenderer() {
    // The raw pointer may outlive the primitive, so the weak handle is checked before it is used.
    if (_primitiveEventSubscribed && !_primitiveHandle.expired()) _primitive->OnDirty.Unsubscribe(_subscription);
}

SDFPrimitive* SDFSingleRenderer::Primitive() {
    if (_primitive && !_primitiveHandle.expired() && !_primitive->IsDestroyed()) return _primitive;
    _primitive = GameObject() ? GameObject()->GetComponent<SDFPrimitive>() : nullptr;
    _primitiveEventSubscribed = false;
    if (!_primitive) return nullptr;
    _primitiveHandle = _primitive->WeakHandle();
    _primitive->OnDirty.Unsubscribe(_subscription);
    // The callback holds a weak handle, so the subscription neither keeps this renderer alive nor
    // calls into it once it is gone.
    std::weak_ptr<Engine::Component> self = WeakHandle();
    _subscription = _primitive->OnDirty.Subscribe([self] {
        if (auto alive = self.lock(); alive && !alive->IsDestroyed())
            static_cast<SDFSingleRenderer*>(alive.get())->SetVerticesDirty();
    });
    _primitiveEventSubscribed = true;
    return _primitive;
}

std::shared_ptr<const std::vector<std::string>> SDFSingleRenderer::ShaderKeywords() const {
    // The lookup caches its result and may subscribe, hence the cast in a const method.
    auto* self = const_cast<SDFSingleRenderer*>(this);
    SDFPrimitive* p = self->Primitive();
    return p ? p->ShapeKeywords() : nullptr;
}

void SDFSingleRenderer::OnPopulateMesh(Engine::Mesh& mesh) {
    SDFPrimitive* primitive = Primitive();
    if (!primitive || !primitive->Enabled()) {
        mesh.Clear();
        return;
    }
    Engine::Canvas* canvas = GetCanvas();
    // Shape parameters travel in uv1, so the canvas must pass that channel on; OR-ing keeps the
    // flags already set.
    if (canvas)
        canvas->SetAdditionalShaderChannels(canvas->AdditionalShaderChannels() |
                                            static_cast<unsigned>(Engine::AdditionalCanvasShaderChannels::TexCoord1));
    _previousLossyScaleY = GameObject()->LossyScale().y;
    // The mesh can be built before the primitive's Start has run.
    primitive->EnsureComputed();
    SDFRenderingData data;
    data.Padding = ShaderUtilities::GetPadding(MaterialForRendering().get());
    data.RendererColor = Color();
    data.Gradient = &_gradient;
    data.MeshScale = ShaderUtilities::CalculateUIElementScale(canvas, _previousLossyScaleY);
    primitive->PopulateMesh(mesh, data);
}

void SDFSingleRenderer::LateUpdate() {
    float s = GameObject()->LossyScale().y;
    if (s == _previousLossyScaleY) return;
    float ratio = _previousLossyScaleY != 0 ? s / _previousLossyScaleY : 0;
    // The comparison is with the scale of the last build, not the last frame, so slow growth adds
    // up: from 1, a scale of 1.2 keeps the mesh and 1.3 rebuilds it. A previous scale of zero has
    // no ratio and forces a rebuild.
    if (_previousLossyScaleY == 0 || ratio < 0.8f || ratio > 1.25f) SetVerticesDirty();
}
