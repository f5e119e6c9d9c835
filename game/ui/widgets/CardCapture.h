// Captures the screen as it is drawn into a PNG it keeps, shows it in a preview image at the picture's
// aspect ratio, and shares the kept picture with a text through the platform's share sheet (on the
// desktop: "<name>.png" and "<name>.txt" under the cache's "share" folder).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {
class AspectRatioFitter;
class GameObject;
class RawImage;
}  // namespace Engine

class CardCapture : public Engine::Component {
public:
    // The capture happens after the next drawn frame (the one the caller prepared); the preview body
    // and image show once it has.
    void CaptureForPreview(Engine::GameObject* previewBody, Engine::RawImage* previewImage, Engine::AspectRatioFitter* fitter);
    // False without a kept picture or when it cannot be handed over.
    bool ShareCaptured(const std::string& shareText, const std::string& imageName, const std::string& title);
    // Drops the picture and empties and hides the preview.
    void CleanupCapturedImage();

    bool Capturing() const { return _requested; }
    const std::vector<std::uint8_t>& CapturedPng() const { return _png; }
    // Where the desktop's share sheet writes; the cache's "share" folder.
    static std::string ShareFolder();

    void LateUpdate() override;
    // The preview may already be gone: only the picture is dropped.
    void OnDestroy() override { _png.clear(); }

private:
    std::vector<std::uint8_t> _png;
    Engine::GameObject* _previewBody = nullptr;
    Engine::RawImage* _previewImage = nullptr;
    Engine::AspectRatioFitter* _fitter = nullptr;
    bool _requested = false;
    bool _waitedAFrame = false;
};

LEXORA_TYPE(CardCapture, "CardCapture") { t.Base<Engine::Component>(); }
