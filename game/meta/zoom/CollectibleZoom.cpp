/*
 * Builds the requests that open a collectible's zoom and implements the parts that show it. An
 * opener makes a request, and the signal adds where the source stands in the world. A surface's
 * Setup then fills its picture from that request. The statue surface does most of the work: it
 * draws a live model through a preview camera that runs only while the picture has to change. Its
 * turns share one tween, which is killed before another starts. Construct must come before Setup,
 * or no statue can be loaded.
 */
#include "game/meta/zoom/CollectibleZoom.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/render/Input.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/daily/DailyPuzzleService.h"
#include "game/meta/CollectibleImages.h"
#include "game/meta/PaintingDisplay.h"
#include "game/museumkit/StatueView.h"
#include "game/ui/scroll/PinchZoomBehavior.h"
#include "engine/core/TypeRegistry.h"

using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;

// ---- requests ----

std::shared_ptr<CollectibleZoomRequest> CollectibleZoomRequest::ForPainting(std::shared_ptr<Engine::Sprite> sprite, bool isCollected,
                                                                            int paintingId, int roomId, std::string movementKey,
                                                                            std::string source, std::function<void()> onClosed) {
    auto r = std::make_shared<CollectibleZoomRequest>();
    r->Type = CollectibleZoomType::Painting;
    r->PaintingSprite = std::move(sprite);
    r->MovementKey = std::move(movementKey);
    // The room and movement are filled for paintings only; the other two kinds leave them at their
    // defaults. The source's centre and size stay unset in all three factories until
    // CreateOpenSignal measures them.
    r->CollectibleId = paintingId;
    r->RoomId = roomId;
    r->IsCollected = isCollected;
    r->Source = std::move(source);
    r->OnClosed = std::move(onClosed);
    return r;
}

std::shared_ptr<CollectibleZoomRequest> CollectibleZoomRequest::ForHeritage(std::shared_ptr<Engine::Sprite> sprite, bool isCollected,
                                                                            std::string source, std::function<void()> onClosed,
                                                                            std::string artifactId) {
    auto r = std::make_shared<CollectibleZoomRequest>();
    r->Type = CollectibleZoomType::Heritage;
    r->HeritageSprite = std::move(sprite);
    // Heritage items are identified by this string, and CollectibleId stays 0.
    r->HeritageArtifactId = std::move(artifactId);
    r->Source = std::move(source);
    r->IsCollected = isCollected;
    r->OnClosed = std::move(onClosed);
    return r;
}

std::shared_ptr<CollectibleZoomRequest> CollectibleZoomRequest::ForStatue(int month, int year, bool isCollected, std::string source,
                                                                          std::function<void()> onClosed, Quaternion sourceRotation) {
    auto r = std::make_shared<CollectibleZoomRequest>();
    r->Type = CollectibleZoomType::Statue;
    // Months count from 1 but the id counts from 0: March is StatueMonth 3 and CollectibleId 2.
    // StatueZoomSurface::Setup loads the model by this id, so the two must not be swapped.
    r->CollectibleId = month - 1;
    r->StatueMonth = month;
    r->StatueYear = year;
    r->Source = std::move(source);
    r->IsCollected = isCollected;
    r->OnClosed = std::move(onClosed);
    r->SourceStatueRotation = sourceRotation;
    return r;
}

std::shared_ptr<OpenCollectibleZoomPopupSignal> CollectibleZoomPopupOpener::CreateOpenSignal(
    const Engine::RectTransform& sourceRect, std::shared_ptr<CollectibleZoomRequest> request) {
    const Engine::Rect r = sourceRect.GetRect();
    // A null request is allowed: the signal is still made, with nothing in it.
    if (request) {
        // The centre is worked out from the rect and not from the object's position, so the pivot
        // doesn't matter. With x = -100 and width 200 the local centre is 0; with x = 0 it is 100.
        request->SourceWorldCenter =
            sourceRect.LocalToWorldMatrix().MultiplyPoint3x4(Vector3(r.x + r.width / 2, r.y + r.height / 2, 0));
        const Vector3 scale = sourceRect.LossyScale();
        // Only scale is applied, not rotation: a 200-wide rect at a world scale of 0.5 gives 100.
        request->SourceWorldSize = Vector2(r.width * scale.x, r.height * scale.y);
    }
    auto signal = std::make_shared<OpenCollectibleZoomPopupSignal>();
    signal->Request = std::move(request);
    return signal;
}

std::shared_ptr<OpenCollectibleZoomPopupSignal> CollectibleZoomPopupOpener::CreateStatueOpenSignal(
    StatueImage& image, const Engine::PointerEventData* tap, int month, int year, std::string source, std::function<void()> onClosed) {
    // The raw image's own rect is preferred, so both the tap test and the zoom's starting place
    // follow the picture and not the object around it.
    Engine::RectTransform* rect = image.RawImage() ? Engine::RectTransform::Of(image.RawImage()->GameObject()) : image.RectTransform();
    if (!rect) return nullptr;
    // Both early returns come before anything is changed, so a missed tap leaves the statue
    // visible and turned as it was.
    if (tap && !Engine::RectTransformUtility::RectangleContainsScreenPoint(*rect, tap->position)) return nullptr;
    Engine::CanvasGroup* group = image.CanvasGroup();
    if (group) group->SetAlpha(0);
    StatueView* statue = image.GetStatueView();
    // Read before the reset below; the other way round, the zoom would always start from the front
    // pose.
    const Engine::Quaternion rotation = statue ? statue->GameObject()->LocalRotation() : Engine::Quaternion::Identity();
    if (statue) statue->GameObject()->SetLocalRotation(Engine::Quaternion::Identity());
    // The image may be destroyed while the zoom is open, which would leave `group` dangling. The
    // handle is checked after `onClosed`, because that callback may itself destroy the image.
    std::weak_ptr<Engine::Component> alive = image.WeakHandle();
    auto closed = [onClosed = std::move(onClosed), group, alive] {
        if (onClosed) onClosed();
        if (group && !alive.expired()) group->SetAlpha(1);
    };
    return CreateOpenSignal(*rect, CollectibleZoomRequest::ForStatue(month, year, true, std::move(source), closed, rotation));
}

// ---- pinch controller ----

Engine::UIEvent<>& RectScaleZoomController::Interacted() { return pinchZoom ? pinchZoom->Interacted() : _none; }
Engine::UIEvent<>& RectScaleZoomController::DismissRequested() { return pinchZoom ? pinchZoom->DismissRequested() : _none; }
// Without a pinch behaviour the controller answers like a picture that was never zoomed, at rest
// and at scale 1, and the calls below do nothing. Callers need no null check of their own.
bool RectScaleZoomController::IsAtRest() const { return !pinchZoom || pinchZoom->IsAtRest(); }
float RectScaleZoomController::ZoomScale() const { return pinchZoom ? pinchZoom->ZoomScale() : 1.0f; }
void RectScaleZoomController::SetInputEnabled(bool value) {
    if (pinchZoom) pinchZoom->SetInputEnabled(value);
}
void RectScaleZoomController::SetHomeToCurrent() {
    if (pinchZoom) pinchZoom->SetHomeToCurrent();
}
void RectScaleZoomController::ResetToHome() {
    if (pinchZoom) pinchZoom->ResetToHome();
}
void RectScaleZoomController::AnimateToHome(float duration) {
    if (pinchZoom) pinchZoom->AnimateToHome(duration);
}

// ---- swipe to dismiss ----

void SwipeToDismissOverlay::Configure(std::function<bool()> isArmed, std::function<Engine::RectTransform*()> activeRectProvider,
                                      std::function<void()> onDismiss) {
    // Each callback may be left empty, with different results. Without `isArmed` no swipe
    // dismisses; without a rect provider every tap counts as outside; without `onDismiss` nothing
    // happens at the end. Only the swipe asks `isArmed`, a tap doesn't.
    _isArmed = std::move(isArmed);
    _activeRectProvider = std::move(activeRectProvider);
    _onDismiss = std::move(onDismiss);
}

void SwipeToDismissOverlay::Dismiss() const {
    if (_onDismiss) _onDismiss();
}

void SwipeToDismissOverlay::OnBeginDrag(Engine::PointerEventData& e) {
    _dragStart = e.position;
    _dragging = true;
    _multiTouchDuringDrag = Engine::Input::TouchCount() > 1;
}

void SwipeToDismissOverlay::OnDrag(Engine::PointerEventData&) {
    // Once set, the flag lasts until the next drag begins. A pinch whose second finger lifts early
    // therefore doesn't end as a swipe.
    if (Engine::Input::TouchCount() > 1) _multiTouchDuringDrag = true;
}

void SwipeToDismissOverlay::OnEndDrag(Engine::PointerEventData& e) {
    if (!_dragging) return;
    _dragging = false;
    if (_multiTouchDuringDrag || Engine::Input::TouchCount() > 1) return;
    // Asked on release and not at the start, so the state at the end of the drag decides.
    if (!_isArmed || !_isArmed()) return;
    const float dy = e.position.y - _dragStart.y, dx = e.position.x - _dragStart.x;
    // Screen y grows upwards, so a downward swipe has a negative dy. From y 600 to 500 with 40
    // sideways, 100 passes the default 80 and exceeds 40, so it dismisses. With 120 sideways it
    // doesn't, and an exact diagonal doesn't either.
    if (-dy >= minSwipeDistance && std::fabs(dy) > std::fabs(dx)) Dismiss();
}

void SwipeToDismissOverlay::OnPointerClick(Engine::PointerEventData& e) {
    // The click that ends a drag is no tap; without this, a short or sideways drag ending outside
    // the picture would close the popup.
    if (e.dragging) return;
    Engine::RectTransform* rect = _activeRectProvider ? _activeRectProvider() : nullptr;
    if (rect && Engine::RectTransformUtility::RectangleContainsScreenPoint(*rect, e.position)) return;
    Dismiss();
}

// ---- surfaces ----

Engine::RectTransform* PaintingZoomSurface::RectTransform() const {
    return painting ? Engine::RectTransform::Of(painting->GameObject()) : nullptr;
}
Engine::RectTransform* PaintingZoomSurface::OpenTargetWidthSource() const {
    // The frame's width is the one to match; without a painting or a frame, the surface's own rect
    // stands in.
    if (!painting || !painting->Frame()) return RectTransform();
    return Engine::RectTransform::Of(painting->Frame()->GameObject());
}
Engine::RectTransform* PaintingZoomSurface::BordersRectTransform() const {
    return bordersRectTransform ? bordersRectTransform : RectTransform();
}
void PaintingZoomSurface::Setup(const CollectibleZoomRequest& request) {
    // Passes true whatever the request's IsCollected says, so the artwork is shown and not the
    // tinted placeholder.
    if (painting) painting->SetMetaBackground(request.PaintingSprite, true);
}

Engine::RectTransform* HeritageZoomSurface::RectTransform() const {
    return image ? Engine::RectTransform::Of(image->GameObject()) : nullptr;
}
void HeritageZoomSurface::Setup(const CollectibleZoomRequest& request) {
    if (!image) return;
    image->SetSprite(request.HeritageSprite);
    // The ratio comes from the texture's pixels, so 1024 x 768 gives about 1.33. A missing texture
    // or a height of 0 leaves the fitter as it was and avoids dividing by zero.
    if (aspectRatioFitter && request.HeritageSprite && request.HeritageSprite->texture && request.HeritageSprite->texture->Height() > 0)
        aspectRatioFitter->SetAspectRatio(static_cast<float>(request.HeritageSprite->texture->Width()) /
                                          static_cast<float>(request.HeritageSprite->texture->Height()));
}

Engine::RectTransform* StatueZoomSurface::RectTransform() const {
    return statueImage ? Engine::RectTransform::Of(statueImage->GameObject()) : nullptr;
}

void StatueZoomSurface::Construct(DailyPuzzleService* dailyPuzzleService, Engine::Camera* mainCamera) {
    _dailyPuzzleService = dailyPuzzleService;
    _mainCamera = mainCamera;
}

Engine::Camera* StatueZoomSurface::PreviewCamera() const {
    return statuePreviewInput ? statuePreviewInput->StatuePreviewCamera() : nullptr;
}

bool StatueZoomSurface::IsIdentity(Quaternion q) {
    // q and -q are the same rotation, hence the absolute value. The dot product is the cosine of
    // half the turn, so the 0.999999 limit accepts turns up to about 0.16 degrees.
    const float dot = std::fabs(Quaternion::Dot(q, Quaternion::Identity()));
    if (dot > 0.999999f) return true;
    return 2 * std::acos(std::min(dot, 1.0f)) * Engine::Mathf::Rad2Deg < 0.01f;
}

Engine::Vector2Int StatueZoomSurface::ClampedTextureSize(float width, float height) {
    return StatuePreviewTexture::Size(width, height, MaxRenderTextureDimension);
}

StatuePreviewTexture StatueZoomSurface::TextureMaker() const {
    // Built anew for each call because `_statue` is only known once Setup has run; a stored copy
    // would keep the old pointer.
    return {statuePreviewInput, _mainCamera, _statue, statueImage, statueAspectFitter, displayArea, MaxRenderTextureDimension};
}

// Draws a single picture and leaves the camera off, so a still statue costs no rendering on later
// frames. Camera users here must expect it to be disabled afterwards.
void StatueZoomSurface::RenderOnce() {
    Engine::Camera* camera = PreviewCamera();
    if (!camera) return;
    camera->SetEnabled(true);
    camera->Render();
    camera->SetEnabled(false);
}

// The order counts: the statue is created and given the source's turn first, then the texture is
// made, then one picture is drawn. The zoom thus opens on the pose the player tapped. If no prefab
// loads, the remaining steps still run.
void StatueZoomSurface::Setup(const CollectibleZoomRequest& request) {
    StatueView* prefab =
        _dailyPuzzleService ? _dailyPuzzleService->LoadStatueViewPrefab(std::to_string(request.CollectibleId), std::to_string(request.StatueYear))
                            : nullptr;
    if (prefab) {
        _statue = Engine::Templates::Instantiate(prefab, statueViewRoot);
        if (_statue) {
            _statue->UnlockedView();
            _statue->Month = request.StatueMonth;
            _statue->Year = request.StatueYear;
            _statue->GameObject()->SetLocalRotation(request.SourceStatueRotation);
        }
    }
    if (statuePreviewInput) {
        // Input stays off after Setup until EnterRotateMode or SetRotateMode(true) turns it on.
        statuePreviewInput->SetEnabled(false);
        statuePreviewInput->SetStatueView(_statue);
    }
    MakeRenderTexture();
    RenderOnce();
}

void StatueZoomSurface::ReleaseOwnTexture() { TextureMaker().Release(_texture); }

void StatueZoomSurface::MakeRenderTexture() { TextureMaker().Make(_texture); }

// Needs a statue; the callers check for one. The camera runs for the whole turn so each frame is
// redrawn, and OnComplete switches it off before calling `done`.
void StatueZoomSurface::RotateToIdentity(float duration, std::function<void()> done) {
    Engine::GameObject* go = _statue->GameObject();
    Engine::Camera* camera = PreviewCamera();
    if (camera) camera->SetEnabled(true);
    _rotationTween = Engine::DOLocalRotateQuaternion(*go, Quaternion::Identity(), duration)
                         .SetEase(Engine::Ease::InOutSine)
                         .SetLink(go)
                         .OnComplete([camera, done = std::move(done)] {
                             if (camera) camera->SetEnabled(false);
                             if (done) done();
                         });
}

void StatueZoomSurface::PlayOpenRotation(float duration) {
    // A statue already facing the front returns here, so the camera isn't started for a turn
    // nobody would see.
    if (!_statue || IsIdentity(_statue->GameObject()->LocalRotation())) return;
    _rotationTween.Kill();
    RotateToIdentity(duration, nullptr);
}

void StatueZoomSurface::PlayCloseRotation(float duration) {
    if (!_statue) return;
    // Input goes off first, so a drag can't work against the turn back to the front.
    if (statuePreviewInput) statuePreviewInput->SetEnabled(false);
    _rotationTween.Kill();
    if (!IsIdentity(_statue->GameObject()->LocalRotation())) {
        // The completed turn switches the camera off. The branch below starts no tween, so it has
        // to do that itself.
        RotateToIdentity(duration, nullptr);
    } else if (Engine::Camera* camera = PreviewCamera()) {
        camera->SetEnabled(false);
    }
}

void StatueZoomSurface::EnterRotateMode(float duration) {
    if (!statuePreviewInput) return;
    // Input waits until the statue faces the front and is then enabled by the turn's callback, or
    // at once when no turn is needed.
    statuePreviewInput->SetEnabled(false);
    statuePreviewInput->AutoReturnToIdle = false;
    if (statueImage) statueImage->SetRaycastTarget(true);
    _rotationTween.Kill();
    // A local copy lets the callback capture just this pointer instead of the whole surface.
    StatuePreviewInput* input = statuePreviewInput;
    if (_statue && !IsIdentity(_statue->GameObject()->LocalRotation()))
        RotateToIdentity(duration, [input] { input->SetEnabled(true); });
    else
        input->SetEnabled(true);
}

// Unlike EnterRotateMode, this switches at once and leaves the statue at its present turn.
void StatueZoomSurface::SetRotateMode(bool rotate) {
    if (!statuePreviewInput) return;
    if (rotate) {
        if (statueImage) statueImage->SetRaycastTarget(true);
        statuePreviewInput->AutoReturnToIdle = false;
        statuePreviewInput->SetEnabled(true);
        return;
    }
    statuePreviewInput->SetEnabled(false);
    // With the raycast target off, the image no longer catches touches, so drags can reach what
    // pans the picture.
    if (statueImage) statueImage->SetRaycastTarget(false);
    // Refreshes the texture with the turn the last drag left, and leaves the camera disabled.
    RenderOnce();
}

void StatueZoomSurface::Cleanup() {
    // The tween acts on the statue's object, so it ends before the statue and texture are cleaned
    // up.
    _rotationTween.Kill();
    if (Engine::Camera* camera = PreviewCamera()) camera->SetEnabled(false);
    TextureMaker().CleanUp(_texture, _statue);
}

// Stops only the tween, whose callback holds raw pointers to the camera and input; the texture and
// statue are left to Cleanup.
void StatueZoomSurface::OnDestroy() { _rotationTween.Kill(); }

// Type descriptions of CollectibleZoom.h.
LEXORA_TYPE(RectScaleZoomController, "RectScaleZoomController") { t.Module("Game").Base<Engine::Component>(); }
LEXORA_TYPE(SwipeToDismissOverlay, "SwipeToDismissOverlay") { t.Module("Game").Base<Engine::Component>(); }
// The three surfaces are described with Engine::Component as their base, not with ZoomSurfaceBase,
// which stands between them in C++.
LEXORA_TYPE(PaintingZoomSurface, "PaintingZoomSurface") { t.Module("Game").Base<Engine::Component>(); }
LEXORA_TYPE(HeritageZoomSurface, "HeritageZoomSurface") { t.Module("Game").Base<Engine::Component>(); }
LEXORA_TYPE(StatueZoomSurface, "StatueZoomSurface") { t.Module("Game").Base<Engine::Component>(); }
