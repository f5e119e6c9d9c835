/*
 * Captures a region of the screen with a second camera and shows it in a raw image, and also sizes
 * and creates textures for previews. A capture swaps the canvas onto the second camera, hides what
 * comes after the element in the hierarchy, renders once, and undoes both changes before the image
 * is shown. The second camera and the texture are kept between captures and let go when the
 * component is destroyed.
 */
#include "game/ui/sdf/SceneCapturer.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/platform/DeviceClassifier.h"

namespace {
int Round(float v) { return static_cast<int>(std::nearbyint(v)); }   // halves to even

// Depth first in child order: every object met after `element` (its own tree included).
void CollectAfter(Engine::GameObject* node, const Engine::GameObject* element, bool& seen, std::vector<Engine::GameObject*>& out) {
    // The node is tested before seen is set, so the element itself is not collected but its
    // children are. Only active objects are recorded, so switching them back on later does not
    // wake ones that were already inactive.
    if (seen && node->ActiveSelf()) out.push_back(node);
    if (node == element) seen = true;
    for (auto* child : node->Children()) CollectAfter(child, element, seen, out);
}
}  // namespace

SceneCapturer::~SceneCapturer() = default;

void SceneCapturer::LookUp() {
    // Each lookup runs only while its result is missing, and the order matters: the canvas comes
    // from the raw image and the camera from the canvas.
    if (!_rawImage) _rawImage = GameObject()->GetComponent<Engine::RawImage>();
    if (!_selfRectTransform) _selfRectTransform = Engine::RectTransform::Of(GameObject());
    if (!_canvas && _rawImage) _canvas = _rawImage->GetCanvas();
    if (!_worldCamera && _canvas) _worldCamera = dynamic_cast<Engine::Camera*>(_canvas->WorldCamera());
}

void SceneCapturer::CaptureScene(bool mipmapsEnabled) {
    LookUp();
    if (!_canvas || !_worldCamera || !_rawImage || !_selfRectTransform) {
        Engine::Debug::LogError("SceneCapturer of " + GameObject()->Name() + " requires to be placed under a canvas!");
        return;
    }
    // Rendering parameters: the element's viewport rectangle and its resolution.
    auto corners = _selfRectTransform->GetWorldCorners();
    // Corners 0 and 2 are taken as opposite corners. A viewport width of 0.25 on a camera 1920
    // pixels wide gives 480 pixels.
    Engine::Vector3 v0 = _worldCamera->WorldToViewportPoint(corners[0]);
    Engine::Vector3 v1 = _worldCamera->WorldToViewportPoint(corners[2]);
    Engine::Rect viewport(v0.x, v0.y, v1.x - v0.x, v1.y - v0.y);
    const int width = Round(viewport.width * static_cast<float>(_worldCamera->PixelWidth()));
    const int height = Round(viewport.height * static_cast<float>(_worldCamera->PixelHeight()));
    if (width < 1 || height < 1) return;

    // The weak handle reveals that the camera's object was destroyed elsewhere, in which case
    // _selfCamera no longer points to a live camera.
    if (!_selfCamera || _cameraObject.expired()) {
        auto* go = Engine::GameObject::Create("Blur Renderer Camera");
        _selfCamera = go->AddComponent<Engine::Camera>();
        _cameraObject = go->WeakHandle();
    }
    _selfCamera->CopyFrom(*_worldCamera);
    _selfCamera->GameObject()->SetPosition(_worldCamera->GameObject()->Position());
    _selfCamera->GameObject()->SetRotation(_worldCamera->GameObject()->Rotation());
    _selfCamera->SetViewportRect(viewport);
    // While disabled, the camera draws through the explicit Render call below.
    _selfCamera->SetEnabled(false);

    if (!_capturedTexture || _capturedTexture->Width() != width || _capturedTexture->Height() != height) {
        _capturedTexture = Engine::RenderTexture::Create(width, height, 16, 1);
        _capturedTexture->name = GameObject()->Name() + " Viewport Capture";
    }
    _capturedTexture->useMipMap = mipmapsEnabled;
    _selfCamera->SetTargetTexture(_capturedTexture);

    // Hidden so that the previous capture does not end up in the new one.
    _rawImage->SetEnabled(false);
    Engine::Component* previous = _canvas->WorldCamera();
    _canvas->SetWorldCamera(_selfCamera);
    std::vector<Engine::GameObject*> after;
    bool seen = false;
    CollectAfter(_canvas->GameObject(), GameObject(), seen, after);
    for (auto* go : after) go->SetActive(false);
    _selfCamera->Render();
    for (auto* go : after) go->SetActive(true);
    _canvas->SetWorldCamera(previous);
    _rawImage->SetTexture(_capturedTexture->ColorTexture());
    _rawImage->SetEnabled(true);
}

void SceneCapturer::ReleaseCapture() {
    LookUp();
    if (_rawImage) _rawImage->SetEnabled(false);
}

void SceneCapturer::OnDestroy() {
    if (auto go = _cameraObject.lock()) Engine::Destroy(go.get());
    _selfCamera = nullptr;
    _capturedTexture.reset();
}

Engine::Vector2Int RenderTextureHelper::CalculateRenderTextureSize(const Engine::Camera* mainCam,
                                                                   const Engine::RectTransform& rectTransform) {
    auto corners = rectTransform.GetWorldCorners();
    // Without a camera the world corners are used directly as screen positions.
    Engine::Vector3 a = mainCam ? mainCam->WorldToScreenPoint(corners[0]) : corners[0];
    Engine::Vector3 b = mainCam ? mainCam->WorldToScreenPoint(corners[2]) : corners[2];
    return {Round(std::fabs(b.x - a.x)), Round(std::fabs(b.y - a.y))};
}

int RenderTextureHelper::AntiAliasingForTier(int tier) {
    switch (tier) {
        case 0: return 1;
        case 1: return 4;
        case 2: return 2;
        case 3: return 1;
    }
    throw std::out_of_range("Specified argument was out of the range of valid values. (Parameter 'deviceType') Actual value was " +
                            std::to_string(tier) + ".");
}

std::shared_ptr<Engine::RenderTexture> RenderTextureHelper::CreateRenderTexture(Engine::Vector2Int rtSize, int month) {
    // An unknown tier throws here, before any texture is created. The month only goes into the
    // name.
    const int samples = AntiAliasingForTier(static_cast<int>(Quenor::Ostrel::DeviceClassifier::GetDeviceType()));
    auto rt = Engine::RenderTexture::Create(rtSize.x, rtSize.y, 16, samples);
    rt->name = "RT_StatuePreview_" + std::to_string(month);
    rt->useMipMap = false;
    rt->ColorTexture()->filterMode = Engine::FilterMode::Bilinear;
    return rt;
}
