// Cuts a rectangle of the drawn screen into a picture and shares it, at once (scaled to 1080 x 1920)
// or after a preview. The pixels are read from the frame the renderer has just drawn, before it is
// shown; with `supersample` above 1 the screen is first stretched into a larger render target.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeDeclare.h"
#include "framework/core/BaseSharing.h"

namespace Engine {
class AspectRatioFitter;
class Camera;
class GameObject;
class RawImage;
class RectTransform;
class RenderTexture;
class Renderer;
class Texture;
}

// A pixel rectangle of the screen, bottom-left origin.
struct CaptureArea {
    int x = 0, y = 0, width = 1, height = 1;
    bool operator==(const CaptureArea&) const = default;
};

class UICaptureAndShare : public Engine::Component {
public:
    static constexpr int ShareWidth = 1080;
    static constexpr int ShareHeight = 1920;
    static constexpr const char* DefaultImageName = "shared_ui";

    Engine::RectTransform* targetRect = nullptr;
    bool includeSafeAreaPadding = false;
    float supersample = 1;

    using Picture = std::shared_ptr<Engine::Texture>;

    Engine::Routine CaptureAndShareRoutine(Engine::Camera* camera, std::string shareText, std::string imageName,
                                           std::string title = {});
    Engine::Routine CaptureForPreviewRoutine(Engine::Camera* camera, Engine::GameObject* previewBody, Engine::RawImage* previewImage,
                                             Engine::AspectRatioFitter* previewFitter);
    void ShareCaptured(const std::string& shareText, const std::string& imageName, const std::string& title = {});
    void CleanupCapturedImage();
    bool HasCapture() const { return !_capturedImageBytes.empty(); }
    const Quenor::Ostrel::ImageBytes& CapturedImageBytes() const { return _capturedImageBytes; }

    // Without a title the picture goes with its text under the image name; with one, likewise, and
    // an empty name becomes "shared_ui".
    static void Share(const Quenor::Ostrel::ImageBytes& bytes, const std::string& shareText, const std::string& imageName,
                      const std::string& title);

    // Waits for the frame to be drawn, then reads the target's area from it.
    Engine::Routine CaptureToTexture(Engine::Camera* camera, std::function<void(Picture)> onCaptured);
    // The screen area of the four corners (world points) seen through the camera (none: as they are).
    static CaptureArea AreaOf(const std::array<Engine::Vector3, 4>& corners, const Engine::Camera* camera, bool clipToSafeArea,
                              Engine::Rect safeArea, int screenWidth, int screenHeight);
    // The area's pixels from the renderer's screen, through a render target supersample times the
    // screen's size unless supersample is 1.
    static Picture ReadArea(Engine::Renderer& renderer, CaptureArea area, float supersample);
    // The picture stretched to exactly width x height.
    static Picture Resize(Engine::Renderer& renderer, const Picture& picture, int width, int height);
    static void ScreenCaptureIntoRT(Engine::Renderer& renderer, Engine::RenderTexture& renderTarget);

private:
    Quenor::Ostrel::ImageBytes _capturedImageBytes;
    Engine::RawImage* _previewImage = nullptr;
};

class SharePauseTracker;

// The painting and statue popups' share button: nothing without an art id; otherwise the capture is
// shared from a routine of the capture's object and the tracker reports the share.
void SaveOrShareImage(UICaptureAndShare* capture, SharePauseTracker* tracker, Engine::Camera* camera, const std::string& artId,
                      const std::string& shareText, const std::string& imageName);

LEXORA_DECLARE_TYPE(UICaptureAndShare);
