// The share sheet and the gallery on Android: system intents through a chooser, pictures saved by the
// companion class com.ostrel.nativegallery.NativeGallery. Receivers get read access to a shared
// picture only.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/java/JavaRuntime.h"
#include "framework/core/BaseSharing.h"

namespace Quenor::Ostrel {

class SocialMediaManagerAndroid : public BaseSocialMediaManager {
public:
    static constexpr const char* TAG = "MEDIA";
    void Share(const std::string& text) override;
    // A name keeps its gallery item while the bytes stay the same; new bytes under it are saved anew.
    void Share(const ImageBytes& image, const std::string& imageName) override;

    struct SavedImage {
        std::string address;
        std::string digest;   // SHA-256 of the bytes saved there
    };
    const std::map<std::string, SavedImage>& SavedImages() const { return _savedImages; }

    // The running activity of the engine's player, null when there is none.
    static Engine::Java::JavaObject CurrentActivity();
    // Starts a chooser titled `title` for the intent from the current activity; false without one.
    static bool StartChooser(const Engine::Java::JavaObject& intent, const std::string& title);

private:
    std::map<std::string, SavedImage> _savedImages;
};

class NativeGalleryAndroid : public BaseNativeGallery {
public:
    static constexpr const char* JavaClassName = "com.ostrel.nativegallery.NativeGallery";
    std::optional<std::string> SaveImageToGallery(const ImageBytes& imageBytes, std::size_t length,
                                                  const std::string& imageName) override;
    void SetScreenResolution(int width, int height) override;
};

LEXORA_DECLARE_TYPE(SocialMediaManagerAndroid);
LEXORA_DECLARE_TYPE(NativeGalleryAndroid);

}  // namespace Quenor::Ostrel
