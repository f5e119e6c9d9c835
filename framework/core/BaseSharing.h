// The share sheet and the photo gallery as platform services: the bases chosen by ReflectionHelper
// and their placeholders. The facades are SocialMediaManager and NativeGallery (framework/platform).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/TypeDeclare.h"

namespace Quenor::Ostrel {

using ImageBytes = std::vector<std::uint8_t>;

class BaseSocialMediaManager {
public:
    virtual ~BaseSocialMediaManager() = default;
    virtual void Share(const std::string& text) = 0;
    // The picture as PNG bytes, saved under the name before it is shared.
    virtual void Share(const ImageBytes& image, const std::string& imageName) = 0;
};

class SocialMediaManagerPlaceholder : public BaseSocialMediaManager {
public:
    void Share(const std::string&) override {}
    void Share(const ImageBytes&, const std::string&) override {}
};

class BaseNativeGallery {
public:
    virtual ~BaseNativeGallery() = default;
    // The saved item's address, or none when it could not be saved.
    virtual std::optional<std::string> SaveImageToGallery(const ImageBytes& imageBytes, std::size_t length,
                                                          const std::string& imageName) = 0;
    virtual void SetScreenResolution(int width, int height) = 0;
};

// Writes "OstrelImages"/name in the persistent-data folder and answers none (there is no gallery).
// The screen resolution is the size the game lays out and renders its screen at (a window keeps
// drawing at its own size; the store-screenshot capturer draws each shot at its size).
class NativeGalleryPlaceholder : public BaseNativeGallery {
public:
    static constexpr const char* FOLDER = "OstrelImages";
    std::optional<std::string> SaveImageToGallery(const ImageBytes& imageBytes, std::size_t length,
                                                  const std::string& imageName) override;
    void SetScreenResolution(int width, int height) override;
};

// A file name that stays inside its folder: not empty, not "." or "..", no '/' or '\\', no control
// characters.
bool IsSafeFileName(const std::string& name);

LEXORA_DECLARE_TYPE(BaseSocialMediaManager);
LEXORA_DECLARE_TYPE(SocialMediaManagerPlaceholder);
LEXORA_DECLARE_TYPE(BaseNativeGallery);
LEXORA_DECLARE_TYPE(NativeGalleryPlaceholder);

}  // namespace Quenor::Ostrel
