/*
 * Keeps the list of enabled canvases and sizes the root ones to the screen. Each enabled canvas
 * adds a late-update hook, and the first hook to run in a frame does the work for all: a root's
 * scaler computes a factor and hands it to the canvas, which resizes its rectangle, or the canvas
 * resizes itself when no scaler is active. Pending layout is rebuilt last, so that it sees the new
 * sizes. Canvas groups are separate: their effective values are computed on request by walking up
 * the parents.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {

namespace {
// Hooks are stored with their canvas so that disabling one removes just its own. The last frame
// starts at -1 so that frame 0 does not count as already done.
struct CanvasWorld {
    std::vector<Canvas*> canvases;
    std::vector<std::pair<Canvas*, int>> hooks;
    long long lastFrame = -1;
};
CanvasWorld& CW() {
    static CanvasWorld w;
    return w;
}

void UpdateOncePerFrame() {
    const long long frame = Time::FrameCount();
    // With three canvases enabled this runs three times a frame, and the second and third calls
    // stop here.
    if (CW().lastFrame == frame) return;
    CW().lastFrame = frame;
    Canvas::ForceUpdateCanvases();
}
}  // namespace

// Switching to world space leaves the rectangle as it was, since FitToScreen does nothing in that
// mode.
void Canvas::SetRenderMode(RenderMode mode) {
    _renderMode = mode;
    FitToScreen();
}

void Canvas::SetScaleFactor(float s) {
    // Written this way round so that NaN is refused too.
    if (!(s > 0)) return;
    _scaleFactor = s;
    FitToScreen();
}

Canvas* Canvas::RootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    // Climbs all the way up and keeps the last enabled canvas found, so the outermost one wins.
    // Disabled canvases in between are skipped.
    for (auto* o = GameObject() ? GameObject()->Parent() : nullptr; o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>(); c && c->Enabled()) root = c;
    return root;
}

bool Canvas::IsRootCanvas() const { return RootCanvas() == this; }

int Canvas::EffectiveSortingOrder() const {
    // A canvas without an object counts as its own root, so it returns here and the parent walk
    // below has an object to start from.
    if (_overrideSorting || IsRootCanvas()) return _sortingOrder;
    // The nearest enabled canvas above decides, by the same rule. Under a root of order 3, a
    // canvas nested in one that overrides with 10 draws at 10.
    for (auto* o = GameObject()->Parent(); o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>(); c && c->Enabled()) return c->EffectiveSortingOrder();
    return _sortingOrder;
}

RectTransform* Canvas::Rect() const { return RectTransform::Ensure(GameObject()); }

const std::vector<Canvas*>& Canvas::AllCanvases() { return CW().canvases; }

void Canvas::FitToScreen() {
    // Only screen-space roots are sized here; nested and world canvases keep their own rectangles.
    if (!GameObject() || !IsRootCanvas() || _renderMode == RenderMode::WorldSpace) return;
    auto* rt = Rect();
    const float w = static_cast<float>(Application::ScreenWidth());
    const float h = static_cast<float>(Application::ScreenHeight());
    // Screen pixels are world units: the rectangle covers the screen in reference units times the scale.
    rt->SetLocalScale({_scaleFactor, _scaleFactor, 1});
    rt->_anchorMin = rt->_anchorMax = Vector2(0, 0);
    rt->_pivot = Vector2(0.5f, 0.5f);
    // On a 1920 by 1080 screen with a scale of 2 this gives 960 by 540 units. The local scale of 2
    // and the centre at (960, 540) make it cover the screen exactly.
    rt->_sizeDelta = Vector2(w / _scaleFactor, h / _scaleFactor);
    rt->GameObject()->SetLocalPosition({w / 2, h / 2, 0});
    const Vector3 lp = rt->GameObject()->LocalPosition();
    // Taken from the local position just set, so the two agree when Apply runs.
    rt->_anchoredPosition = Vector2(lp.x, lp.y);
    rt->Apply();
}

void Canvas::ForceUpdateCanvases() {
    // Works on a copy, so the loop stays valid if a resize enables or disables a canvas.
    auto list = CW().canvases;
    for (auto* c : list) {
        if (!c->IsRootCanvas()) continue;
        // Handle reaches FitToScreen through SetScaleFactor. Without an active scaler the canvas
        // keeps its last factor.
        if (auto* s = c->GameObject()->GetComponent<CanvasScaler>(); s && s->IsActiveAndEnabled()) s->Handle();
        else c->FitToScreen();
    }
    LayoutRebuilder::RebuildPending();
}

void Canvas::ResetAll() {
    // The hook ids are lost once the state is replaced, so the hooks must be removed first.
    for (auto& [c, id] : CW().hooks) FrameLoop::Instance().RemoveHook(id);
    CW() = CanvasWorld{};
}

void Canvas::OnEnable() {
    RectTransform::Ensure(GameObject());
    CW().canvases.push_back(this);
    CW().hooks.emplace_back(this, FrameLoop::Instance().AddHook(FramePhase::LateUpdate, 1000000, UpdateOncePerFrame));
    // Sizes the canvas at once instead of leaving it unsized until the next late update.
    FitToScreen();
}

void Canvas::OnDisable() {
    auto& cs = CW().canvases;
    cs.erase(std::remove(cs.begin(), cs.end(), this), cs.end());
    auto& hs = CW().hooks;
    for (auto it = hs.begin(); it != hs.end(); ++it)
        if (it->first == this) {
            FrameLoop::Instance().RemoveHook(it->second);
            hs.erase(it);
            // Erasing invalidates the iterator, so the loop must end here. OnEnable adds one hook,
            // so one is enough.
            break;
        }
}

// A canvas moved out from under another becomes a root and is sized now; one moved under another
// is left alone.
void Canvas::OnTransformParentChanged() { FitToScreen(); }

// ---- CanvasScaler ----

void CanvasScaler::SetReferenceResolution(Vector2 r) {
    const float minimum = 0.00001f;
    _referenceResolution = {std::max(r.x, minimum), std::max(r.y, minimum)};
}

float CanvasScaler::ComputeScaleFactor(Vector2 screen, float dpi) const {
    switch (_scaleMode) {
    case ScaleMode::ConstantPixelSize: return _scaleFactor;
    case ScaleMode::ConstantPhysicalSize: {
        // A screen that reports no dpi uses the fallback. A dpi of 192 over a sprite dpi of 96
        // gives a factor of 2.
        const float d = dpi > 0 ? dpi : _fallbackDpi;
        return d / _spriteDpi;
    }
    case ScaleMode::ScaleWithScreenSize: break;
    }
    const Vector2 ref = _referenceResolution;
    switch (_matchMode) {
    case ScreenMatchMode::MatchWidthOrHeight: {
        // Log space, so that matching half way between a doubled width and a halved height gives 1.
        const float lw = std::log2(screen.x / ref.x);
        const float lh = std::log2(screen.y / ref.y);
        // For a 1600 by 600 screen and an 800 by 600 reference the logs are 1 and 0. A match of 0
        // gives 2, of 1 gives 1, and of 0.5 about 1.41.
        return std::pow(2.0f, Mathf::LerpUnclamped(lw, lh, _match));
    }
    // For that same screen Expand picks 1, so the whole reference area fits, and Shrink picks 2.
    case ScreenMatchMode::Expand: return std::min(screen.x / ref.x, screen.y / ref.y);
    case ScreenMatchMode::Shrink: return std::max(screen.x / ref.x, screen.y / ref.y);
    }
    return 1;
}

void CanvasScaler::Handle() {
    auto* canvas = GameObject() ? GameObject()->GetComponent<Canvas>() : nullptr;
    if (!canvas || !canvas->IsRootCanvas()) return;
    if (canvas->GetRenderMode() == RenderMode::WorldSpace) return;
    const Vector2 screen(static_cast<float>(Application::ScreenWidth()), static_cast<float>(Application::ScreenHeight()));
    float s = ComputeScaleFactor(screen, Application::ScreenDpi());
    // A screen with a zero side can give 0 or NaN, which SetScaleFactor would refuse, leaving the
    // old factor in place. It becomes 1 instead.
    if (!(s > 0) || !std::isfinite(s)) s = 1;
    canvas->SetReferencePixelsPerUnit(_referencePixelsPerUnit);
    canvas->SetScaleFactor(s);
}

// ---- CanvasGroup ----

void CanvasGroup::SetInteractable(bool v) {
    // Setting the same value again costs no walk through the children.
    if (_interactable == v) return;
    _interactable = v;
    NotifyListeners();
}

void CanvasGroup::SetIgnoreParentGroups(bool v) {
    if (_ignoreParentGroups == v) return;
    _ignoreParentGroups = v;
    NotifyListeners();
}

void CanvasGroup::NotifyListeners() {
    if (!GameObject()) return;
    for (auto* l : GameObject()->GetComponentsInChildren<ICanvasGroupListener>()) l->OnCanvasGroupChanged();
}

namespace {
// The stop is tested after the inner loop, so all enabled groups on an object count even when one
// of them ignores its parents. A null object visits nothing.
template <class F> void WalkGroups(const Engine::GameObject* go, F&& f) {
    for (auto* o = go; o; o = o->Parent()) {
        bool stop = false;
        for (auto* g : o->GetComponents<CanvasGroup>()) {
            if (!g->Enabled()) continue;
            f(*g);
            if (g->IgnoreParentGroups()) stop = true;
        }
        if (stop) return;
    }
}
}  // namespace

// Alphas multiply: a group at 0.5 inside another at 0.5 gives 0.25. With no groups the result is
// 1.
float CanvasGroup::EffectiveAlpha(const Engine::GameObject* go) {
    float a = 1;
    WalkGroups(go, [&](CanvasGroup& g) { a *= g.Alpha(); });
    return a;
}

// One group that refuses is enough to disable everything below it, up to a group that ignores its
// parents.
bool CanvasGroup::EffectiveInteractable(const Engine::GameObject* go) {
    bool v = true;
    WalkGroups(go, [&](CanvasGroup& g) { v = v && g.Interactable(); });
    return v;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const Engine::GameObject* go) {
    bool v = true;
    WalkGroups(go, [&](CanvasGroup& g) { v = v && g.BlocksRaycasts(); });
    return v;
}

}  // namespace Engine

// Type descriptions of Canvas.h.
namespace Engine {
LEXORA_TYPE(Camera, "Engine.Camera") { t.Module("Engine").Base<Component>(); }
LEXORA_TYPE(Canvas, "Engine.Canvas") { t.Module("Engine").Base<Component>(); }
LEXORA_TYPE(CanvasScaler, "Engine.CanvasScaler") { t.Module("Engine").Base<Component>(); }
LEXORA_TYPE(CanvasGroup, "Engine.CanvasGroup") { t.Module("Engine").Base<Component>(); }
LEXORA_TYPE(GraphicRaycaster, "Engine.GraphicRaycaster") { t.Module("Engine").Base<Component>(); }
}  // namespace Engine
