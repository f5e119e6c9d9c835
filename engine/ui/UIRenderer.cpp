/*
 * Flattens canvas hierarchies into an ordered list of draw batches and hands it to a renderer, for
 * the whole frame or for one camera. Walk goes down the object tree carrying sort key, alpha, clip
 * rectangle and stencil depth, and Emit turns a graphic into batches under that state.
 * CollectBatches runs the walk for one root canvas; BuildDrawList merges all roots, while
 * Camera::Render gathers just those attached to it. Both update the canvases before collecting,
 * and stable sorts keep tree order among equal keys.
 */
#include "engine/ui/UIRenderer.h"

#include <algorithm>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace Engine {

namespace {
struct WalkState {
    std::int64_t sortKey = 0;
    float alpha = 1;
    std::optional<Rect> clip;
    int stencilDepth = 0;
};

// Disjoint rectangles give an empty one, not a negative size: x ranges 0..10 and 20..30 yield x0 =
// 20, x1 = 10, and the max makes that 20..20.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

void Emit(std::vector<DrawBatch>& out, Graphic& g, const WalkState& st, StencilOp op, int ref, bool colorWrite) {
    auto mesh = g.GetMesh();
    const bool maskable = dynamic_cast<MaskableGraphic*>(&g) && static_cast<MaskableGraphic&>(g).Maskable();
    DrawBatch b;
    b.mesh = mesh;
    b.material = g.MaterialForRendering();
    b.texture = g.MainTexture();
    b.alpha = st.alpha;
    if (maskable) b.clipRect = st.clip;
    b.stencil = op;
    b.stencilRef = ref;
    b.colorWrite = colorWrite;
    b.model = g.GameObject()->LocalToWorldMatrix();
    b.sortKey = st.sortKey;
    b.keywords = g.ShaderKeywords();
    const bool main = op != StencilOp::Pop;
    if (mesh && !mesh->vertices.empty()) out.push_back(b);
    if (!main) return;
    // Reached even when the main mesh is empty. Sub-batches copy the main batch, so they share its
    // material, clip, alpha and stencil.
    for (auto& sub : g.SubMeshes()) {
        if (!sub.mesh || sub.mesh->vertices.empty()) continue;
        DrawBatch s = b;
        s.mesh = sub.mesh;
        s.texture = sub.texture;
        out.push_back(s);
    }
}

// The state is taken by value, so what an object changes reaches its descendants but not its
// siblings.
void Walk(Engine::GameObject* go, WalkState st, std::vector<DrawBatch>& out, bool isRoot) {
    if (!go->ActiveInHierarchy()) return;
    // The root is skipped because CollectBatches has already seeded its sorting order.
    if (!isRoot)
        if (auto* c = go->GetComponent<Canvas>(); c && c->IsActiveAndEnabled() && c->OverrideSorting()) st.sortKey = c->SortingOrder();
    for (auto* g : go->GetComponents<CanvasGroup>()) {
        if (!g->Enabled()) continue;
        // Group alphas multiply on the way down: 0.5 inside 0.5 draws at 0.25, or at 0.5 when the
        // inner group ignores its parents.
        st.alpha = g->IgnoreParentGroups() ? g->Alpha() : st.alpha * g->Alpha();
    }
    if (auto* rm = go->GetComponent<RectMask2D>(); rm && rm->IsActiveAndEnabled())
        st.clip = st.clip ? Intersect(*st.clip, rm->ClipRect()) : rm->ClipRect();
    Mask* mask = go->GetComponent<Mask>();
    const bool masking = mask && mask->MaskEnabled();
    const bool visible = st.alpha > 0;
    Graphic* maskGraphic = nullptr;
    WalkState childState = st;
    for (auto* g : go->GetComponents<Graphic>()) {
        if (!g->IsActiveAndEnabled()) continue;
        const bool maskable = dynamic_cast<MaskableGraphic*>(g) && static_cast<MaskableGraphic*>(g)->Maskable();
        const StencilOp test = st.stencilDepth > 0 && maskable ? StencilOp::Test : StencilOp::None;
        // The first active graphic becomes the mask shape. It is pushed even at zero alpha, with
        // colour writes off, because the children's stencil test needs it. At depth 0 it pushes
        // with ref 1 and maskable children test against 1; a mask nested in them pushes 2. Further
        // graphics on this object still use the outer depth.
        if (masking && !maskGraphic) {
            maskGraphic = g;
            childState.stencilDepth = st.stencilDepth + 1;
            Emit(out, *g, st, StencilOp::Push, childState.stencilDepth, mask->ShowMaskGraphic() && visible);
            continue;
        }
        if (visible) Emit(out, *g, st, test, st.stencilDepth, true);
    }
    for (auto* child : go->Children()) Walk(child, childState, out, false);
    // Popped only after the whole subtree, with the same ref as the push, so that later siblings
    // are back at the outer depth.
    if (maskGraphic) Emit(out, *maskGraphic, st, StencilOp::Pop, childState.stencilDepth, false);
}
}  // namespace

std::vector<DrawBatch> UIRenderer::CollectBatches(Canvas& root) {
    std::vector<DrawBatch> out;
    if (!root.IsActiveAndEnabled()) return out;
    WalkState st;
    st.sortKey = root.SortingOrder();
    Walk(root.GameObject(), st, out, true);
    std::stable_sort(out.begin(), out.end(), [](const DrawBatch& a, const DrawBatch& b) { return a.sortKey < b.sortKey; });
    return out;
}

void UIRenderer::BuildDrawList(DrawList& list) {
    // The 3D cameras first, so that raw images show what they render in this frame.
    Camera::RenderEnabledMeshCameras();
    Canvas::ForceUpdateCanvases();
    std::vector<Canvas*> roots;
    for (auto* c : Canvas::AllCanvases())
        if (c->IsRootCanvas()) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
    std::vector<DrawBatch> all;
    for (auto* c : roots) {
        auto part = CollectBatches(*c);
        all.insert(all.end(), part.begin(), part.end());
    }
    // Sorted again across roots, since a nested canvas may override its key: root A at 0 with a
    // nested canvas at 5 and root B at 3 draw as A, B, nested. Ties keep the root order from
    // above.
    std::stable_sort(all.begin(), all.end(), [](const DrawBatch& a, const DrawBatch& b) { return a.sortKey < b.sortKey; });
    for (auto& b : all) list.Add(std::move(b));
}

}  // namespace Engine

// ---- Camera rendering (here, beside the canvas walk it uses) ----

#include <cmath>

#include "engine/core/Application.h"
#include "engine/render/Renderer.h"

namespace Engine {

int Camera::PixelWidth() const {
    const int w = _target ? _target->Width() : Application::ScreenWidth();
    // Under the default rounding mode halves go to the even number: 0.5 of 1125 gives 562.
    return static_cast<int>(std::nearbyint(_rect.width * static_cast<float>(w)));
}

int Camera::PixelHeight() const {
    const int h = _target ? _target->Height() : Application::ScreenHeight();
    return static_cast<int>(std::nearbyint(_rect.height * static_cast<float>(h)));
}

void Camera::CopyFrom(const Camera& other) {
    _orthographic = other._orthographic;
    _orthographicSize = other._orthographicSize;
    _fieldOfView = other._fieldOfView;
    _rect = other._rect;
    _target = other._target;
    _near = other._near;
    _far = other._far;
    _background = other._background;
    _projection = other._projection;
}

// Perspective cameras take the mesh path; the rest draws canvases, and answers false when there is
// no main renderer.
bool Camera::Render() {
    if (!_orthographic) return RenderMeshes();
    Renderer* renderer = Renderer::Main();
    if (!renderer) return false;
    Canvas::ForceUpdateCanvases();
    std::vector<Canvas*> roots;
    for (auto* c : Canvas::AllCanvases())
        if (c->IsRootCanvas() && c->GetRenderMode() != RenderMode::ScreenSpaceOverlay && c->WorldCamera() == this)
            roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
    DrawList list;
    list.clearColor = Color::Clear();
    for (auto* c : roots)
        for (auto& b : UIRenderer::CollectBatches(*c)) list.Add(std::move(b));
    const float sw = static_cast<float>(Application::ScreenWidth()), sh = static_cast<float>(Application::ScreenHeight());
    const float x0 = _rect.x * sw, y0 = _rect.y * sh;
    // World units are screen pixels here: a rect with x 0.5 and width 0.5 on a 1920 wide screen
    // shows 960 to 1920.
    list.projection = Matrix4x4::Ortho(x0, x0 + _rect.width * sw, y0, y0 + _rect.height * sh, -10000, 10000);
    renderer->Draw(list, _target.get());
    return true;
}

}  // namespace Engine

void Engine::UIRenderer::DrawFrame(Renderer& renderer) {
    DrawList list;
    BuildDrawList(list);
    renderer.Draw(list);
}
