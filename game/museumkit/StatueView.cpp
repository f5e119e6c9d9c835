/*
 * Turns a previewed statue by drag, coasting and easing back, and renders statues into textures
 * for raw images. Drag events store a velocity, which StatuePreviewInput::Update spends as
 * rotation while it switches the preview camera on or off. StatuePreviewTexture::Make either has
 * StatueRenderer draw an atlas that the caller owns or hands a plain texture to the input. Both
 * ways leave the camera pointed at the new texture, and CleanUp undoes that together with the
 * statue and its textures.
 */
#include "game/museumkit/StatueView.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/sdf/SceneCapturer.h"
#include "engine/core/TypeRegistry.h"

using Engine::Quaternion;
using Engine::Rect;
using Engine::Vector3;

void StatueView::RotateBy(float delta) {
    Engine::GameObject* go = GameObject();
    // The turn multiplies from the left, so its axis stays the world's vertical even when the
    // statue itself is tilted.
    go->SetRotation(Quaternion::AngleAxis(-delta, Vector3::Up()) * go->Rotation());
}

// ---- StatuePreviewInput ----

Engine::RectTransform* StatuePreviewInput::RectTransform() const {
    return _statueRendererImage ? Engine::RectTransform::Of(_statueRendererImage->GameObject()) : nullptr;
}

void StatuePreviewInput::SetStatuePreviewRenderTexture(std::shared_ptr<Engine::RenderTexture> texture) {
    _statuePreviewRenderTexture = std::move(texture);
    // The loop runs over a copy, so a listener may add or remove entries in OnRenderTextureSet
    // while it is being called.
    const auto listeners = OnRenderTextureSet;
    for (const auto& l : listeners)
        if (l) l(_statuePreviewRenderTexture);
}

void StatuePreviewInput::SetRenderTexture() {
    if (_statuePreviewCamera) _statuePreviewCamera->SetTargetTexture(_statuePreviewRenderTexture);
    if (_statueRendererImage)
        _statueRendererImage->SetTexture(_statuePreviewRenderTexture ? _statuePreviewRenderTexture->ColorTexture() : nullptr);
}

// The raw pointer is handed out only while the weak handle still finds a living component, so
// callers must test for null each time rather than keep the result.
StatueView* StatuePreviewInput::GetStatueView() const { return Engine::IsAlive(_statueViewHandle) ? _statueView : nullptr; }

void StatuePreviewInput::SetStatueView(StatueView* view) {
    _statueView = view;
    _statueViewHandle = view ? Engine::WeakOfComponent(view) : std::weak_ptr<Engine::Component>();
}

void StatuePreviewInput::RefreshRenderTexture(std::function<void()> onPointerUpAction) {
    if (!GetStatueView()) return;
    // Stored before the camera test, so the release action is in place even when there is no
    // camera to render with.
    _onPointerUpAction = std::move(onPointerUpAction);
    if (!_statuePreviewCamera) return;
    _statuePreviewCamera->SetEnabled(true);
    // Update switches the camera off again while nothing turns, so a statue at rest gets its
    // picture from this direct render.
    _statuePreviewCamera->Render();
}

void StatuePreviewInput::ReleaseRenderTexture() {
    if (!_statuePreviewRenderTexture) return;
    const auto texture = _statuePreviewRenderTexture;
    // The camera and the image are cleared only where they still hold this texture; one that was
    // set on them since stays.
    if (_statuePreviewCamera && _statuePreviewCamera->TargetTexture() == texture) _statuePreviewCamera->SetTargetTexture(nullptr);
    if (_statueRendererImage && _statueRendererImage->GetTexture() == texture->ColorTexture()) _statueRendererImage->SetTexture(nullptr);
    texture->Release();
    // Going through the setter also tells the listeners that the texture is gone.
    SetStatuePreviewRenderTexture(nullptr);
}

void StatuePreviewInput::OnPointerDown(Engine::PointerEventData& e) {
    if (!Enabled()) return;
    _dragging = true;
    _lastPosX = e.position.x;
    // A press stops a running return. The velocity is kept, so a coasting statue goes on slowing
    // until a drag event replaces it.
    _animateToTarget = false;
    _lastClickTime = -1;
}

void StatuePreviewInput::OnDrag(Engine::PointerEventData& e) {
    StatueView* statue = GetStatueView();
    if (!Enabled() || !_dragging || !statue || !statue->IsUnlocked()) return;
    // The distance since the last event, not since the press: from x 100 to 130 gives 30, which
    // Inertia turns into 30 * 0.2 = 6 degrees at the default speed.
    _rotateVelocity = e.position.x - _lastPosX;
    _lastPosX = e.position.x;
}

void StatuePreviewInput::OnPointerUp(Engine::PointerEventData&) {
    if (!Enabled()) return;
    _dragging = false;
    // Starts the wait that Update measures before the return.
    _lastClickTime = Engine::Time::Time();
    if (_onPointerUpAction) _onPointerUpAction();
}

bool StatuePreviewInput::Inertia() {
    const float v = std::fabs(_rotateVelocity);
    // For an ordinary speed the relative term is far below v, so it is the tiny absolute floor
    // that ends the spin; a velocity of 0 ends it at once.
    if (v < std::max(1e-6f * v, 8 * std::numeric_limits<float>::denorm_min())) return false;
    StatueView* statue = GetStatueView();
    if (!statue) return false;
    statue->RotateBy(_rotateVelocity * _rotationSpeed);
    // At 60 frames a second the factor is 7 / 60, about 0.117, so a velocity of 30 drops to about
    // 26.5 in one frame. The cap at 1 keeps a frame longer than 1/7 s from reversing the spin.
    const float t = std::min(1.0f, std::max(0.0f, 7 * Engine::Time::DeltaTime()));
    _rotateVelocity += (0 - _rotateVelocity) * t;
    return true;
}

bool StatuePreviewInput::ReturnStep() {
    StatueView* statue = GetStatueView();
    if (!statue) return false;
    Engine::GameObject* go = statue->GameObject();
    // Each step covers a share of what is left (3 / 60 = 5 percent at 60 frames a second), so the
    // motion slows towards the end and needs the snap below to finish.
    const Quaternion q = Quaternion::Slerp(go->LocalRotation(), Quaternion::Identity(), 3 * Engine::Time::DeltaTime());
    // The shorter arc from a pose turned past half a circle ends at −identity (the same pose): both count.
    if (std::fabs(q.w) > 0.9999f) {
        // |w| is the cosine of half the angle, so the snap comes within about 1.6 degrees of rest.
        // The old pose decides the result: true in the frame that snaps, false in the next one,
        // which tells Update to stop.
        const Quaternion was = go->LocalRotation();
        go->SetLocalRotation(Quaternion::Identity());
        // The snap itself is drawn once, so the texture at rest shows the exact resting pose.
        return was.x != 0 || was.y != 0 || was.z != 0 || was.w != 1;
    }
    go->SetLocalRotation(q);
    return true;
}

void StatuePreviewInput::Update() {
    if (!_statuePreviewCamera) return;
    // The idle time counts from the last release, or from game time 0 for a preview that was never
    // touched.
    if (AutoReturnToIdle && !_dragging && !_animateToTarget) {
        const double idleFor = Engine::Time::Time() - _lastClickTime;
        if (idleFor > kReturnDelay) _animateToTarget = true;
        else Engine::FrameLoop::Instance().RequestFrameIn(kReturnDelay - idleFor);
    }
    // Coasting and returning exclude each other; once the return is on, the leftover velocity no
    // longer turns the statue.
    if (!_animateToTarget) {
        const bool spinning = Inertia();
        _statuePreviewCamera->SetEnabled(spinning);
        if (spinning) Engine::FrameLoop::Instance().RequestFrame();
        return;
    }
    const bool moved = ReturnStep();
    _statuePreviewCamera->SetEnabled(moved);
    if (moved) Engine::FrameLoop::Instance().RequestFrame();   // the return starts in a due frame
    else _animateToTarget = false;
}

// ---- StatueRenderer ----

Vector3 StatueRenderer::_Corners[8];

StatueRenderer::StatueRenderer(std::vector<StatueRenderingData> statueDatas, Engine::Camera* mainCamera,
                               Engine::Camera* renderingCamera)
    : _statueDatas(std::move(statueDatas)), _mainCamera(mainCamera), _renderingCamera(renderingCamera) {}

// nearbyint follows the current rounding mode, which by default sends 2.5 to 2 and 3.5 to 4.
int StatueRenderer::RoundHalfEven(float v) { return static_cast<int>(std::nearbyint(v)); }

Rect StatueRenderer::RenderingRect(const Engine::MeshRenderer& mesh, const Engine::Camera& camera) {
    const Engine::Bounds b = mesh.LocalBounds();
    // Widened in the mesh's own space, before the transform, so the margins turn with the statue.
    const Vector3 e(b.extents.x * 1.5f, b.extents.y * 1.075f, b.extents.z);
    const Engine::Matrix4x4 toWorld = mesh.GameObject()->LocalToWorldMatrix();
    // _Corners is one static buffer that each call overwrites, so its contents count only within
    // the call.
    int i = 0;
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f})
                _Corners[i++] = toWorld.MultiplyPoint3x4(b.center + Vector3(sx * e.x, sy * e.y, sz * e.z));
    // The limits start inverted, so the first corner in front of the camera sets all four.
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    bool any = false;
    for (const Vector3& corner : _Corners) {
        const Vector3 v = camera.WorldToViewportPoint(corner);
        if (v.z < 0) continue;
        any = true;
        x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
    }
    return any ? Rect(x0, y0, x1 - x0, y1 - y0) : Rect(0, 0, 0, 0);
}

Engine::Matrix4x4 StatueRenderer::SliceProjection(const Engine::Matrix4x4& p, const Rect& r) {
    Engine::Matrix4x4 m = p;
    // An empty rectangle, as RenderingRect gives for a mesh behind the camera, leaves the
    // projection as it is and avoids a division by zero.
    if (r.width <= 0 || r.height <= 0) return m;
    // A rectangle half the viewport wide doubles the horizontal scale.
    m.At(0, 0) /= r.width;
    m.At(1, 1) /= r.height;
    // The rectangle's centre moves to the middle of the clip space, at the narrowed scale.
    m.At(0, 2) += (2 * r.x + r.width - 1) / r.width;
    // For y 0.5 and height 0.5 the term is (1 + 0.5 - 1) / 0.5 = 1. The rectangle's centre, at 0.5
    // in clip units, is scaled to 1, and the divide by -z turns the added 1 into a shift back to
    // 0.
    m.At(1, 2) += (2 * r.y + r.height - 1) / r.height;
    return m;
}

std::shared_ptr<Engine::RenderTexture> StatueRenderer::SetGraphics(bool destroyAfterRender) {
    if (_statueDatas.empty()) throw std::invalid_argument("StatueRenderer needs one statue at least");
    // The tallest display area sets one height for all slices, since they lie side by side in one
    // texture.
    int height = 0;
    for (const auto& d : _statueDatas) {
        if (!d.displayAreaParent) continue;
        const Rect local = d.displayAreaParent->GetRect();
        const Engine::Matrix4x4 toWorld = d.displayAreaParent->LocalToWorldMatrix();
        const Vector3 lo = toWorld.MultiplyPoint3x4(Vector3(local.xMin(), local.yMin(), 0));
        const Vector3 hi = toWorld.MultiplyPoint3x4(Vector3(local.xMax(), local.yMax(), 0));
        // Without a main camera the world coordinates themselves are taken as pixels.
        const Vector3 slo = _mainCamera ? _mainCamera->WorldToScreenPoint(lo) : lo;
        const Vector3 shi = _mainCamera ? _mainCamera->WorldToScreenPoint(hi) : hi;
        height = std::max(height, RoundHalfEven(std::fabs(shi.y - slo.y)));
    }
    _infos.assign(_statueDatas.size(), {});
    int width = 0;
    // The first pass only measures: the atlas size and the UV rectangles need the total width
    // before anything is drawn.
    for (std::size_t i = 0; i < _statueDatas.size(); ++i) {
        auto& info = _infos[i];
        const auto& d = _statueDatas[i];
        info.RenderingRect = d.meshRenderer ? RenderingRect(*d.meshRenderer, *_renderingCamera) : Rect(0, 0, 0, 0);
        // Hidden until its own turn in the second pass, so it does not show in the slices of
        // earlier entries.
        if (d.gameObject) d.gameObject->SetActive(false);
        const float ph = static_cast<float>(std::max(1, _renderingCamera->PixelHeight()));
        const float rectAspect = info.RenderingRect.height > 0 ? info.RenderingRect.width / info.RenderingRect.height : 0;
        // Viewport units become a pixel aspect: on a 1000 x 500 camera a rectangle of 0.2 x 0.4
        // covers 200 x 200 pixels, and 2 * 0.5 = 1.
        info.AspectRatio = static_cast<float>(_renderingCamera->PixelWidth()) / ph * rectAspect;
        const int sliceWidth = RoundHalfEven(info.AspectRatio * static_cast<float>(height));
        info.Resolution = {sliceWidth, height};
        // A running sum: slices 300 and 200 wide start at 0 and 300, and the atlas is 500 wide.
        info.AtlasXPosition = width;
        width += sliceWidth;
    }
    // With nothing measurable the sizes are 0, so each side is held to 1 pixel at least.
    auto atlas = RenderTextureHelper::CreateRenderTexture({std::max(1, width), std::max(1, height)}, 0);
    atlas->name = "Statue Atlas Render Texture";

    // Read once before the loop sets its own matrices, so each slice narrows the same projection
    // and not that of the slice before.
    const Engine::Matrix4x4 projection = _renderingCamera->ProjectionMatrix();
    _renderingCamera->SetTargetTexture(atlas);
    const float w = static_cast<float>(std::max(1, width));
    for (std::size_t i = 0; i < _statueDatas.size(); ++i) {
        const auto& info = _infos[i];
        const auto& d = _statueDatas[i];
        if (d.displayer) {
            d.displayer->SetTexture(atlas->ColorTexture());
            // The slice at 300 with width 200 in a 500 wide atlas gets u 0.6 and width 0.4.
            d.displayer->SetUVRect(Rect(static_cast<float>(info.AtlasXPosition) / w, 0, static_cast<float>(info.Resolution.x) / w, 1));
        }
        if (d.displayerFitter) d.displayerFitter->SetAspectRatio(info.AspectRatio);
        if (d.gameObject) d.gameObject->SetActive(true);
        _renderingCamera->SetPixelRect(Rect(static_cast<float>(info.AtlasXPosition), 0, static_cast<float>(info.Resolution.x),
                                            static_cast<float>(height)));
        _renderingCamera->SetProjectionMatrix(SliceProjection(projection, info.RenderingRect));
        _renderingCamera->Render();
        if (destroyAfterRender && d.gameObject) {
            // Deactivated first, so the next slice does not depend on when Destroy takes effect.
            d.gameObject->SetActive(false);
            Engine::Destroy(d.gameObject);
        }
    }
    // The last slice's target, pixel rectangle and projection stay on the camera, so enabling it
    // later draws into that slice again.
    _renderingCamera->SetEnabled(false);
    return atlas;
}

// ---- preview textures ----

Engine::Vector2Int StatuePreviewTexture::Size(float width, float height, int maxDimension) {
    // The sign is dropped because corner differences may be negative: -200.5 gives 200, and 0.3 is
    // raised to 1. maxDimension must be 1 or more, as std::clamp needs ordered limits.
    auto side = [maxDimension](float v) { return std::clamp(StatueRenderer::RoundHalfEven(std::fabs(v)), 1, maxDimension); };
    return {side(width), side(height)};
}

void StatuePreviewTexture::Release(std::shared_ptr<Engine::RenderTexture>& own) const {
    // An empty `own` is fine, so callers need not test it first.
    if (!own) return;
    Engine::Camera* camera = input ? input->StatuePreviewCamera() : nullptr;
    if (camera && camera->TargetTexture() == own) camera->SetTargetTexture(nullptr);
    if (image && image->GetTexture() == own->ColorTexture()) image->SetTexture(nullptr);
    own->Release();
    own.reset();
}

void StatuePreviewTexture::Make(std::shared_ptr<Engine::RenderTexture>& own) const {
    if (!input || !mainCamera) return;
    Engine::Camera* camera = input->StatuePreviewCamera();
    if (camera && statue && statue->MeshRenderer() && fitter) {
        // Both older textures are let go before the new atlas is made, so camera and image do not
        // keep a released one.
        input->ReleaseRenderTexture();
        Release(own);
        Engine::RectTransform* area = displayArea ? displayArea : input->RectTransform();
        StatueRenderingData entry{statue->GameObject(), statue->MeshRenderer(), image, fitter, area};
        const Quaternion rotation = statue->GameObject()->LocalRotation();
        // Framed in the resting pose, so the slice's shape does not depend on how far the statue
        // is turned; the pose is put back after the render.
        statue->GameObject()->SetLocalRotation(Quaternion::Identity());
        own = StatueRenderer({entry}, mainCamera, camera).SetGraphics(false);
        statue->GameObject()->SetLocalRotation(rotation);
        return;
    }
    input->ReleaseRenderTexture();
    Engine::RectTransform* rect = input->RectTransform();
    if (!rect) return;
    const auto corners = rect->GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their difference holds both the width and the
    // height on screen.
    const Vector3 a = mainCamera->WorldToScreenPoint(corners[0]), b = mainCamera->WorldToScreenPoint(corners[2]);
    auto texture = RenderTextureHelper::CreateRenderTexture(Size(b.x - a.x, b.y - a.y, maxDimension), 0);
    texture->name = "RT_StatuePreview";
    texture->ColorTexture()->filterMode = Engine::FilterMode::Point;
    // Must come before SetRenderTexture, which passes on the texture stored here.
    input->SetStatuePreviewRenderTexture(texture);
    input->SetRenderTexture();
}

void StatuePreviewTexture::CleanUp(std::shared_ptr<Engine::RenderTexture>& own, StatueView*& statueObject) const {
    if (Engine::Camera* camera = input ? input->StatuePreviewCamera() : nullptr) {
        // Undoes the narrowed projection and the slice rectangle that SetGraphics left, so the
        // camera's next user sees the full view.
        camera->ResetProjectionMatrix();
        camera->SetViewportRect(Rect(0, 0, 1, 1));
        if (own && camera->TargetTexture() == own) camera->SetTargetTexture(nullptr);
    }
    if (input) {
        input->ReleaseRenderTexture();
        // The input forgets the statue before it is destroyed below.
        input->SetStatueView(nullptr);
    }
    if (image && own && image->GetTexture() == own->ColorTexture()) image->SetTexture(nullptr);
    if (statueObject) {
        Engine::Destroy(statueObject->GameObject());
        // The pointer is the caller's own, so clearing it keeps a second CleanUp from destroying
        // the statue again.
        statueObject = nullptr;
    }
    Release(own);
}

// Type descriptions of StatueView.h.
LEXORA_TYPE(StatueView, "StatueView") { t.Module("Game").Base<Engine::Component>(); }
LEXORA_TYPE(StatuePreviewInput, "StatuePreviewInput") { t.Module("Game").Base<Engine::Component>(); }
