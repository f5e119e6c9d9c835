/*
 * Writes gallery images as files below the application's persistent data folder, passes screen
 * sizes on to the application, and describes the sharing types to the type registry.
 * SaveImageToGallery first has IsSafeFileName check the name, because the name becomes part of the
 * path.
 */
#include "framework/core/BaseSharing.h"

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/render/RenderTypes.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

bool IsSafeFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // Read as unsigned because a UTF-8 byte such as 195 would be -61 in a signed char and be
    // refused as below 32.
    for (unsigned char c : name)
        if (c < 32 || c == 127 || c == '/' || c == '\\') return false;
    return true;
}

std::optional<std::string> NativeGalleryPlaceholder::SaveImageToGallery(const ImageBytes& imageBytes, std::size_t,
                                                                        const std::string& imageName) {
    if (!IsSafeFileName(imageName)) {
        Engine::Debug::LogError("[NativeGallery] Refused image name: " + imageName);
        return std::nullopt;
    }
    const std::filesystem::path folder = std::filesystem::path(Engine::Application::PersistentDataPath()) / FOLDER;
    std::error_code error;
    // The error_code form does not throw; if the folder cannot be made, the write below fails and
    // is logged.
    std::filesystem::create_directories(folder, error);
    if (!Engine::Texture::WriteFile((folder / imageName).string(), imageBytes))
        Engine::Debug::LogError("[NativeGallery] Could not write " + (folder / imageName).string());
    // None is returned after a good write too; only the log tells a failure apart.
    return std::nullopt;
}

void NativeGalleryPlaceholder::SetScreenResolution(int width, int height) { Engine::Application::SetScreenSize(width, height); }

}  // namespace Quenor::Ostrel

// Type descriptions of BaseSharing.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(BaseSocialMediaManager, "Quenor.Ostrel.Core.BaseSocialMediaManager") { t.Module("Quenor.Ostrel"); }
LEXORA_TYPE(SocialMediaManagerPlaceholder, "Quenor.Ostrel.Core.SocialMediaManagerPlaceholder") {
    t.Module("Quenor.Ostrel").Base<BaseSocialMediaManager>();
}
LEXORA_TYPE(BaseNativeGallery, "Quenor.Ostrel.Core.BaseNativeGallery") { t.Module("Quenor.Ostrel"); }
LEXORA_TYPE(NativeGalleryPlaceholder, "Quenor.Ostrel.Core.NativeGalleryPlaceholder") {
    t.Module("Quenor.Ostrel").Base<BaseNativeGallery>();
}
}  // namespace Quenor::Ostrel
