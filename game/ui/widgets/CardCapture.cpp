/*
 * Takes a screenshot in steps: CaptureForPreview stores the request, LateUpdate lets one frame
 * pass, then reads the screen into _png and fills the preview. ShareCaptured writes that same _png
 * to disk, so it works only between a successful capture and CleanupCapturedImage, which also
 * cancels a request still waiting.
 */
#include "game/ui/widgets/CardCapture.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

std::string CardCapture::ShareFolder() {
    return (std::filesystem::path(Engine::Application::TemporaryCachePath()) / "share").string();
}

void CardCapture::CaptureForPreview(Engine::GameObject* previewBody, Engine::RawImage* previewImage,
                                          Engine::AspectRatioFitter* fitter) {
    _previewBody = previewBody;
    _previewImage = previewImage;
    _fitter = fitter;
    // Dropped first, so that an empty _png after the capture means failure and an older picture
    // cannot be shared meanwhile.
    _png.clear();
    _requested = true;
    _waitedAFrame = false;
}

// The frame drawn after the request shows what the caller prepared for the picture.
void CardCapture::LateUpdate() {
    if (!_requested) return;
    // This first pass comes before the prepared frame is drawn; the pass in the next frame finds
    // it on the screen.
    if (!_waitedAFrame) {
        _waitedAFrame = true;
        return;
    }
    _requested = false;
    // Another kind of backend gives null here, which ends in the error below because _png stays
    // empty.
    auto* backend = dynamic_cast<Engine::RenderBackend*>(&Engine::FrameLoop::Instance().Backend());
    if (backend && backend->GetRenderer()) _png = backend->GetRenderer()->CaptureScreenPng();
    if (_png.empty()) {
        Engine::Debug::LogError("[CardCapture] The screen could not be captured");
        return;
    }
    auto texture = Engine::Texture::DecodePng(_png.data(), _png.size());
    if (_previewImage) {
        _previewImage->SetTexture(texture);
        _previewImage->SetColor(Engine::Color(1, 1, 1, 1));
        _previewImage->GameObject()->SetActive(true);
    }
    if (_fitter && texture && texture->Height() > 0)
        _fitter->SetAspectRatio(static_cast<float>(texture->Width()) / static_cast<float>(texture->Height()));
    if (_previewBody) _previewBody->SetActive(true);
}

bool CardCapture::ShareCaptured(const std::string& shareText, const std::string& imageName, const std::string& title) {
    if (_png.empty()) return false;
    const std::filesystem::path folder = ShareFolder();
    std::error_code error;
    // The error code keeps a failure from throwing; the file then does not open and the stream
    // check reports it.
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path png = folder / (imageName + ".png");
    {
        std::ofstream out(png, std::ios::binary);
        out.write(reinterpret_cast<const char*>(_png.data()), static_cast<std::streamsize>(_png.size()));
        if (!out) {
            Engine::Debug::LogError("[CardCapture] The picture could not be written to " + folder.string());
            return false;
        }
    }
    std::ofstream(folder / (imageName + ".txt"), std::ios::binary) << title << "\n" << shareText;
    Engine::Debug::Log("[CardCapture] Shared " + png.string());
    return true;
}

void CardCapture::CleanupCapturedImage() {
    _requested = false;
    _waitedAFrame = false;
    _png.clear();
    // clear keeps the buffer's capacity; this asks for the memory back.
    _png.shrink_to_fit();
    if (_previewImage) {
        _previewImage->SetTexture(nullptr);
        _previewImage->GameObject()->SetActive(false);
    }
    if (_previewBody) _previewBody->SetActive(false);
}
