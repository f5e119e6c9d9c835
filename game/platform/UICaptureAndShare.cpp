/*
 * Reads a rectangle of the drawn screen into a texture, then encodes it as PNG and shares it or
 * shows it in a preview. CaptureToTexture is the common first step: it waits for the frame, turns
 * the target's corners into pixels with AreaOf and reads them with ReadArea.
 * CaptureAndShareRoutine resizes the result and shares it at once. CaptureForPreviewRoutine stores
 * the bytes, which ShareCaptured can send repeatedly until CleanupCapturedImage drops them.
 */
#include "game/platform/UICaptureAndShare.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/platform/NativeShareWithText.h"
#include "game/platform/SharePauseTracker.h"
#include "engine/core/TypeRegistry.h"

namespace {

// Nearest integer, halves to the even neighbour.
int RoundEven(float v) { return static_cast<int>(std::nearbyint(v)); }

// Shared by the waiting routine and the frame callback. done is separate from picture, because a
// read without a renderer also ends the wait but leaves no picture.
struct CaptureWait {
    bool done = false;
    UICaptureAndShare::Picture picture;
};

}  // namespace

// Takes the box around the four points, so their order does not matter and a rotated target gets
// its enclosing upright rectangle.
CaptureArea UICaptureAndShare::AreaOf(const std::array<Engine::Vector3, 4>& corners, const Engine::Camera* camera, bool clipToSafeArea,
                                      Engine::Rect safe, int screenWidth, int screenHeight) {
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Engine::Vector3 p = camera ? camera->WorldToScreenPoint(corners[i]) : corners[i];
        if (i == 0) {
            xMin = xMax = p.x;
            yMin = yMax = p.y;
        }
        xMin = std::min(xMin, p.x);
        xMax = std::max(xMax, p.x);
        yMin = std::min(yMin, p.y);
        yMax = std::max(yMax, p.y);
    }
    // A target wholly outside the safe area leaves a maximum below the minimum; the clamps below
    // turn that into one pixel.
    if (clipToSafeArea) {
        xMin = std::max(xMin, safe.x);
        yMin = std::max(yMin, safe.y);
        xMax = std::min(xMax, safe.x + safe.width);
        yMax = std::min(yMax, safe.y + safe.height);
    }
    const int w = std::max(1, screenWidth), h = std::max(1, screenHeight);
    CaptureArea area;
    area.x = std::clamp(RoundEven(xMin), 0, w - 1);
    area.y = std::clamp(RoundEven(yMin), 0, h - 1);
    // The size is measured from the clamped origin, so a part cut off on the left is not added on
    // the right: -50 to 150 gives x = 0 and width 150. As x is at most w - 1, the upper limit is
    // at least 1 and the clamp's bounds stay in order.
    area.width = std::clamp(RoundEven(xMax) - area.x, 1, w - area.x);
    area.height = std::clamp(RoundEven(yMax) - area.y, 1, h - area.y);
    return area;
}

void UICaptureAndShare::ScreenCaptureIntoRT(Engine::Renderer& renderer, Engine::RenderTexture& renderTarget) {
    std::shared_ptr<Engine::Texture> screen = renderer.ReadTexture();
    renderer.Blit(screen, &renderTarget);
}

UICaptureAndShare::Picture UICaptureAndShare::ReadArea(Engine::Renderer& renderer, CaptureArea area, float supersample) {
    // At a factor of 1 the pixels come straight from the screen, with no stretching in between.
    if (std::fabs(supersample - 1.0f) < 1e-5f) {
        auto picture = Engine::Texture::Create(area.width, area.height);
        picture->SetPixels32(renderer.ReadPixels(area.x, area.y, area.width, area.height));
        picture->Apply();
        return picture;
    }
    const int targetW = std::max(1, RoundEven(supersample * static_cast<float>(renderer.ScreenWidth())));
    const int targetH = std::max(1, RoundEven(supersample * static_cast<float>(renderer.ScreenHeight())));
    auto target = Engine::RenderTexture::Create(targetW, targetH, 0);
    ScreenCaptureIntoRT(renderer, *target);
    const int x = RoundEven(supersample * static_cast<float>(area.x)), y = RoundEven(supersample * static_cast<float>(area.y));
    // Origin and size are scaled and rounded separately. At a factor of 1.5 a width of 101 becomes
    // 151.5 and rounds to 152; a tiny factor still leaves one pixel.
    const int w = std::max(1, RoundEven(supersample * static_cast<float>(area.width)));
    const int h = std::max(1, RoundEven(supersample * static_cast<float>(area.height)));
    auto picture = Engine::Texture::Create(w, h);
    picture->SetPixels32(renderer.ReadPixels(x, y, w, h, target.get()));
    picture->Apply();
    return picture;
}

UICaptureAndShare::Picture UICaptureAndShare::Resize(Engine::Renderer& renderer, const Picture& picture, int width, int height) {
    if (!picture) return nullptr;
    auto target = Engine::RenderTexture::Create(width, height, 0);
    renderer.Blit(picture, target.get());
    return renderer.ReadTexture(target.get());
}

Engine::Routine UICaptureAndShare::CaptureToTexture(Engine::Camera* camera, std::function<void(Picture)> onCaptured) {
    // Waits for the frame's end, so that the corners reflect this frame's layout.
    co_await Engine::EndOfFrame();
    auto wait = std::make_shared<CaptureWait>();
    const std::array<Engine::Vector3, 4> corners = targetRect ? targetRect->GetWorldCorners() : std::array<Engine::Vector3, 4>{};
    const bool clip = includeSafeAreaPadding;
    const float factor = supersample;
    // Corners and settings are copied in, so later changes to the component do not alter a pending
    // read. The camera is a plain pointer and must live until the read has run.
    auto read = [wait, corners, camera, clip, factor](Engine::Renderer* renderer) {
        // Set before the renderer is tested; otherwise a missing renderer would leave the routine
        // waiting forever.
        wait->done = true;
        if (!renderer) return;
        const CaptureArea area =
            AreaOf(corners, camera, clip, Engine::Application::SafeArea(), renderer->ScreenWidth(), renderer->ScreenHeight());
        wait->picture = ReadArea(*renderer, area, factor);
    };
    // The frame is read once it is drawn and before it is shown; a renderer of our own (no drawing
    // backend) holds its last frame already.
    auto* backend = dynamic_cast<Engine::RenderBackend*>(&Engine::FrameLoop::Instance().Backend());
    if (backend && backend->GetRenderer()) {
        backend->RequestFrameRead(read);
        Engine::WaitUntil drawn([wait] { return wait->done; });
        co_await drawn;
    } else {
        read(Engine::Renderer::Main());
    }
    // On failure onCaptured is not called; callers notice it by their own picture staying null.
    if (!wait->picture) {
        Engine::Debug::LogError("[UICaptureAndShare] No renderer to capture from");
        co_return;
    }
    if (onCaptured) onCaptured(wait->picture);
}

Engine::Routine UICaptureAndShare::CaptureAndShareRoutine(Engine::Camera* camera, std::string shareText, std::string imageName,
                                                          std::string title) {
    // Held by shared pointer, because the callback is kept by another routine and must not refer
    // to this one's locals.
    auto picture = std::make_shared<Picture>();
    Engine::WaitForRoutine captured(StartRoutine(CaptureToTexture(camera, [picture](Picture p) { *picture = std::move(p); })));
    co_await captured;
    Engine::Renderer* renderer = Engine::Renderer::Main();
    // Resize needs a main renderer, even where the capture came from the backend's.
    if (!*picture || !renderer) co_return;
    Picture sized = Resize(*renderer, *picture, ShareWidth, ShareHeight);
    const Quenor::Ostrel::ImageBytes png = sized ? sized->EncodePng() : Quenor::Ostrel::ImageBytes{};
    Share(png, shareText, imageName, title);
}

Engine::Routine UICaptureAndShare::CaptureForPreviewRoutine(Engine::Camera* camera, Engine::GameObject* previewBody,
                                                            Engine::RawImage* previewImage, Engine::AspectRatioFitter* previewFitter) {
    auto held = std::make_shared<Picture>();
    Engine::WaitForRoutine captured(StartRoutine(CaptureToTexture(camera, [held](Picture p) { *held = std::move(p); })));
    co_await captured;
    const Picture picture = *held;
    if (!picture) co_return;
    // The preview keeps the PNG at the captured size, not at the share size, and replaces the
    // bytes of an earlier capture.
    _capturedImageBytes = picture->EncodePng();
    if (previewImage) {
        previewImage->SetTexture(picture);
        previewImage->SetColor(Engine::Color(1, 1, 1, 1));
        previewImage->GameObject()->SetActive(true);
        // Remembered so that CleanupCapturedImage can release the texture and hide the image.
        _previewImage = previewImage;
    }
    // Height is tested because it divides: 100 x 50 gives a ratio of 2.
    if (previewFitter && picture->Height() > 0)
        previewFitter->SetAspectRatio(static_cast<float>(picture->Width()) / static_cast<float>(picture->Height()));
    if (previewBody) previewBody->SetActive(true);
}

void UICaptureAndShare::ShareCaptured(const std::string& shareText, const std::string& imageName, const std::string& title) {
    if (_capturedImageBytes.empty()) return;
    Share(_capturedImageBytes, shareText, imageName, title);
}

void UICaptureAndShare::CleanupCapturedImage() {
    _capturedImageBytes.clear();
    // clear alone keeps the buffer reserved; this asks for the memory back as well.
    _capturedImageBytes.shrink_to_fit();
    if (_previewImage) {
        // The image lets go of its shared texture before it is hidden. The preview body is not
        // remembered here and keeps its state.
        _previewImage->SetTexture(nullptr);
        _previewImage->GameObject()->SetActive(false);
        _previewImage = nullptr;
    }
}

void UICaptureAndShare::Share(const Quenor::Ostrel::ImageBytes& bytes, const std::string& shareText, const std::string& imageName,
                              const std::string& title) {
    const std::string name = imageName.empty() ? DefaultImageName : imageName;
    if (title.empty())
        NativeShareWithText::Share(bytes, shareText, name);
    else
        NativeShareWithText::Share(bytes, shareText, name, title);
}

// The tracker reports as soon as the routine is started, without waiting for the capture or the
// share to finish.
void SaveOrShareImage(UICaptureAndShare* capture, SharePauseTracker* tracker, Engine::Camera* camera, const std::string& artId,
                      const std::string& shareText, const std::string& imageName) {
    if (artId.empty()) return;
    if (capture) capture->StartRoutine(capture->CaptureAndShareRoutine(camera, shareText, imageName));
    if (tracker) tracker->MarkShareStarted(artId);
}

// Type descriptions of UICaptureAndShare.h.
LEXORA_TYPE(UICaptureAndShare, "UICaptureAndShare") {
    t.Base<Engine::Component>();
    LEXORA_FIELD(targetRect);
    LEXORA_FIELD(includeSafeAreaPadding);
    LEXORA_FIELD(supersample);
}
