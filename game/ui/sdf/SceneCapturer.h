// Renders what lies behind a UI element into a texture and shows it in the element's raw image:
// the screen region under the element, without the UI drawn in front of it.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

namespace Engine {
class Camera;
class Canvas;
class RawImage;
class RectTransform;
}  // namespace Engine

class SceneCapturer : public Engine::Component {
public:
    ~SceneCapturer() override;

    // The raw image showing the capture (looked up on the object when missing).
    Engine::RawImage* CaptureRenderer() {
        LookUp();
        return _rawImage;
    }
    const std::shared_ptr<Engine::RenderTexture>& CapturedImage() const { return _capturedTexture; }
    Engine::Camera* CaptureCamera() const { return _selfCamera; }

    // Captures and shows the result; outside a canvas with a camera it logs an error and changes nothing.
    void CaptureScene(bool mipmapsEnabled);
    // Hides the raw image; the texture stays for the next capture.
    void ReleaseCapture();

    void OnDestroy() override;

private:
    void LookUp();

    Engine::RawImage* _rawImage = nullptr;
    Engine::RectTransform* _selfRectTransform = nullptr;
    Engine::Camera* _worldCamera = nullptr;
    Engine::Canvas* _canvas = nullptr;
    Engine::Camera* _selfCamera = nullptr;
    std::weak_ptr<Engine::GameObject> _cameraObject;
    std::shared_ptr<Engine::RenderTexture> _capturedTexture;
};

// Statue previews: a rectangle's pixel size on screen and a render texture anti-aliased by device tier.
class RenderTextureHelper {
public:
    // Rounded halves to even; callers treat a size below 1 on either axis as unusable.
    static Engine::Vector2Int CalculateRenderTextureSize(const Engine::Camera* mainCam, const Engine::RectTransform& rectTransform);
    // Throws std::out_of_range for a device tier outside the known ones.
    static std::shared_ptr<Engine::RenderTexture> CreateRenderTexture(Engine::Vector2Int rtSize, int month);
    static int AntiAliasingForTier(int tier);
};
