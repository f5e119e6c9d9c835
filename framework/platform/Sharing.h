// The share sheet, the photo gallery and the back key.
//
// SocialMediaManager and NativeGallery are facades over the platform services the registry picks
// (Android: the system share sheet and the companion gallery class; the desktop: DesktopShare, which
// copies texts to the clipboard and writes pictures into the game's share folder). BackButtonHelper
// turns the back key (Escape) into one callback.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/BaseSharing.h"
#include "framework/core/ListenerControlExtensions.h"

namespace Quenor::Ostrel {

class SocialMediaManager {
public:
    static void Share(const std::string& text);
    static void Share(const ImageBytes& image, const std::string& imageName);

    static BaseSocialMediaManager& Instance();
    static void Reset();   // tests: ask the registry again at the next call
    static void SetInstance(std::shared_ptr<BaseSocialMediaManager> service);
};

class NativeGallery {
public:
    static std::optional<std::string> SaveImageToGallery(const ImageBytes& imageBytes, std::size_t length,
                                                         const std::string& imageName);
    static void SetScreenResolution(int width, int height);

    static BaseNativeGallery& Instance();
    static void Reset();
    static void SetInstance(std::shared_ptr<BaseNativeGallery> service);
};

class BackButtonHelper {
public:
    // Replaces the one listener (nothing on an App Store build) and starts the per-frame check.
    static void SetBackButtonListener(Listener<> listener);
    static void Clear();
    static void OnUpdate();
    static bool IsListening();
};

// What the desktop does instead of a share sheet: a text goes to the clipboard, a picture (with its
// text beside it) into the share folder, "<cache>/share". Every share is logged and kept for tests.
class DesktopShare {
public:
    struct Shared {
        std::string text;
        std::string imagePath;   // empty for a text share
    };
    static std::string Folder();
    // Copies the text; false when the clipboard refused it.
    static bool ShareText(const std::string& text);
    // Writes "<name>.png" (and "<name>.txt" with the text); answers the picture's path, or none when
    // the name would leave the folder or the write failed.
    static std::optional<std::string> ShareImage(const ImageBytes& png, const std::string& text, const std::string& imageName);
    static const std::vector<Shared>& History();
    static void Reset();
};

class SocialMediaManagerDesktop : public BaseSocialMediaManager {
public:
    void Share(const std::string& text) override;
    void Share(const ImageBytes& image, const std::string& imageName) override;
};

LEXORA_DECLARE_TYPE(SocialMediaManagerDesktop);

}  // namespace Quenor::Ostrel
