/*
 * Forwards popup requests to a single platform service and prepares the picture file for dialogs
 * that show an image. The Prompt overloads and PromptForm go straight to Instance, which obtains
 * the service through ReflectionHelper when none is held. PromptWithImage first saves the texture
 * as a PNG, then passes its path to the service and deletes the file when the call ends. Held
 * stores the one service that Instance, Reset and SetInstance share.
 */
#include "framework/platform/NativePopup.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/render/RenderTypes.h"
#include "framework/core/ReflectionHelper.h"
#include "framework/core/TextureDecompressor.h"

namespace Quenor::Ostrel {

namespace {

std::shared_ptr<BaseNativePopup>& Held() {
    static std::shared_ptr<BaseNativePopup> instance;
    return instance;
}

// Deletes the picture however the dialog call ends.
struct TempImage {
    std::string path;
    ~TempImage() {
        // An exception leaving a destructor would end the program, so the error_code form is used
        // and a failed removal is passed over.
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
};

}  // namespace

BaseNativePopup& NativePopup::Instance() {
    auto& held = Held();
    // A lookup that finds nothing leaves the holder null, so this call throws below and the next
    // one asks the registry again.
    if (!held) held = ReflectionHelper::GetServiceInstance<BaseNativePopup>();
    if (!held) throw std::runtime_error("No native popup service");
    return *held;
}

void NativePopup::Reset() { Held().reset(); }
void NativePopup::SetInstance(std::shared_ptr<BaseNativePopup> service) { Held() = std::move(service); }

void NativePopup::Prompt(const std::string& title, const std::string& description, const NativeButton& button) {
    Instance().Show(title, description, button);
}
void NativePopup::Prompt(const std::string& title, const std::string& description, const NativeButton& firstButton,
                         const NativeButton& secondButton) {
    Instance().Show(title, description, firstButton, secondButton);
}
void NativePopup::Prompt(const std::string& title, const std::string& description, const NativeButton& firstButton,
                         const NativeButton& secondButton, const NativeButton& thirdButton) {
    Instance().Show(title, description, firstButton, secondButton, thirdButton);
}
void NativePopup::Prompt(const std::string& title, const std::string& description, const std::string& linkLabel,
                         const std::string& linkURL, const NativeButton& button) {
    Instance().ShowWithLink(title, description, linkLabel, linkURL, button);
}

void NativePopup::PromptWithImage(const std::string& title, const std::string& description,
                                  const std::shared_ptr<Engine::Texture>& image, const NativeButton& firstButton) {
    // Saving comes before the service is fetched, so if Instance throws, the destructor still
    // removes the file. The service has to finish reading the path before ShowWithImage returns,
    // because the file is gone right after.
    TempImage file{SaveImageToTempFile(image)};
    Instance().ShowWithImage(title, description, file.path, firstButton);
}
void NativePopup::PromptWithImage(const std::string& title, const std::string& description,
                                  const std::shared_ptr<Engine::Texture>& image, const NativeButton& firstButton,
                                  const NativeButton& secondButton) {
    TempImage file{SaveImageToTempFile(image)};
    Instance().ShowWithImage(title, description, file.path, firstButton, secondButton);
}
void NativePopup::PromptWithImage(const std::string& title, const std::string& description,
                                  const std::shared_ptr<Engine::Texture>& image, const NativeButton& firstButton,
                                  const NativeButton& secondButton, const NativeButton& thirdButton) {
    // The three overloads write to the same file name, so each save replaces whatever an earlier
    // one left there.
    TempImage file{SaveImageToTempFile(image)};
    Instance().ShowWithImage(title, description, file.path, firstButton, secondButton, thirdButton);
}

void NativePopup::PromptForm(const std::string& title, const std::string& description, const std::string& formText,
                             const NativeFormButton& okButton, const NativeFormButton& cancelButton) {
    Instance().ShowSingleTextBoxForm(title, description, formText, okButton, cancelButton);
}

std::string NativePopup::SaveImageToTempFile(const std::shared_ptr<Engine::Texture>& image) {
    if (!image) throw std::invalid_argument("SaveImageToTempFile: no picture");
    const std::string path = (std::filesystem::path(Engine::Application::PersistentDataPath()) / TEMP_POPUP_IMAGE_NAME).string();
    std::vector<std::uint8_t> png = image->EncodePng();
    // The copy costs extra work, so it is made only when direct encoding yields no bytes.
    if (png.empty()) png = TextureDecompressor::DecompressTexture(image)->EncodePng();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Truncation matters with a fixed name: a 10 KB picture written over a leftover 50 KB file
    // must not keep 40 KB of old bytes.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("Cannot write " + path);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    out.close();
    // Closing flushes the buffer, so an error such as a full disk may show only here; this second
    // check keeps a cut-off picture from reaching the dialog.
    if (!out) throw std::runtime_error("Cannot write " + path);
    return path;
}

}  // namespace Quenor::Ostrel
