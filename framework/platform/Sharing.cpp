/*
 * Forwards share, gallery and back-key calls to objects held in function-local statics, so that
 * state lasts for the whole process. Shares and gallery saves pass through ServiceOf, which asks
 * the registry on first use and then keeps the answer until a reset or replacement. The back key
 * stores one listener and hooks a single check into the engine's update while it is set. The
 * desktop service ends in DesktopShare, which uses the clipboard or the share folder and appends
 * to a history.
 */
#include "framework/platform/Sharing.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Clipboard.h"
#include "engine/core/Debug.h"
#include "engine/render/Input.h"
#include "engine/render/RenderTypes.h"
#include "framework/core/EngineHub.h"
#include "framework/core/ReflectionHelper.h"
#include "framework/core/ResourceData.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {
namespace {

// Each service type T gets its own static slot, so resetting the share service leaves the gallery
// service alone.
template <class T> std::shared_ptr<T>& HeldService() {
    static std::shared_ptr<T> instance;
    return instance;
}

// An empty slot is filled from the registry; if that yields nothing, the call throws and the slot
// stays empty, so the next call asks again. The returned reference holds no ownership: it lasts
// only while the slot or another owner keeps the service.
template <class T> T& ServiceOf(const char* what) {
    auto& held = HeldService<T>();
    if (!held) held = ReflectionHelper::GetServiceInstance<T>();
    if (!held) throw std::runtime_error(std::string("No ") + what + " service");
    return *held;
}

// The flag is kept apart from the listener, because it tracks the update registration: setting an
// empty listener still leaves the check registered.
struct BackButtonState {
    Listener<> listener;
    bool listening = false;
};

BackButtonState& Back() {
    static BackButtonState s;
    return s;
}

// Adding and removing both pass this one object, so the removal names exactly what was registered.
const Listener<>& BackUpdate() {
    static const Listener<> update(&BackButtonHelper::OnUpdate, "BackButtonHelper.OnUpdate");
    return update;
}

std::vector<DesktopShare::Shared>& ShareHistory() {
    static std::vector<DesktopShare::Shared> history;
    return history;
}

}  // namespace

void SocialMediaManager::Share(const std::string& text) { Instance().Share(text); }
void SocialMediaManager::Share(const ImageBytes& image, const std::string& imageName) { Instance().Share(image, imageName); }
BaseSocialMediaManager& SocialMediaManager::Instance() { return ServiceOf<BaseSocialMediaManager>("share"); }
void SocialMediaManager::Reset() { HeldService<BaseSocialMediaManager>().reset(); }
// A null service empties the slot, which has the same effect as Reset: the next call goes to the
// registry.
void SocialMediaManager::SetInstance(std::shared_ptr<BaseSocialMediaManager> service) {
    HeldService<BaseSocialMediaManager>() = std::move(service);
}

std::optional<std::string> NativeGallery::SaveImageToGallery(const ImageBytes& imageBytes, std::size_t length,
                                                             const std::string& imageName) {
    return Instance().SaveImageToGallery(imageBytes, length, imageName);
}
void NativeGallery::SetScreenResolution(int width, int height) { Instance().SetScreenResolution(width, height); }
BaseNativeGallery& NativeGallery::Instance() { return ServiceOf<BaseNativeGallery>("gallery"); }
void NativeGallery::Reset() { HeldService<BaseNativeGallery>().reset(); }
void NativeGallery::SetInstance(std::shared_ptr<BaseNativeGallery> service) { HeldService<BaseNativeGallery>() = std::move(service); }

void BackButtonHelper::SetBackButtonListener(Listener<> listener) {
    // Returns before anything is stored, so IsListening stays false on this store.
    if (ResourceData::GetStore() == Store::AppStore) return;
    Back().listener = std::move(listener);
    // A second listener only replaces the first. Without this test each call would add another
    // update entry, and one key press would run the listener several times.
    if (!Back().listening) {
        Back().listening = true;
        BaseEngineHub::AddUpdateListener(BackUpdate());
    }
}

void BackButtonHelper::Clear() {
    Back().listener = nullptr;
    // Unregisters only what was registered, so calling Clear twice or before any listener was set
    // does nothing more.
    if (Back().listening) {
        Back().listening = false;
        BaseEngineHub::RemoveUpdateListener(BackUpdate());
    }
}

void BackButtonHelper::OnUpdate() {
    // GetKeyDown is true only in the frame the key goes down, so holding the key does not repeat
    // the callback.
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape) && Back().listener)
        ListenerControlExtensions::SafeInvoke(Back().listener);
}

bool BackButtonHelper::IsListening() { return Back().listening; }

std::string DesktopShare::Folder() {
    return (std::filesystem::path(Engine::Application::TemporaryCachePath()) / "share").string();
}

bool DesktopShare::ShareText(const std::string& text) {
    const bool copied = Engine::Clipboard::SetText(text);
    // Recorded whether or not the clipboard took the text; only the return value tells the two
    // apart.
    ShareHistory().push_back({text, {}});
    if (copied)
        Engine::Debug::Log("[Share] Copied to the clipboard: " + text);
    else
        Engine::Debug::LogWarning("[Share] The clipboard refused the text: " + text);
    return copied;
}

std::optional<std::string> DesktopShare::ShareImage(const ImageBytes& png, const std::string& text, const std::string& imageName) {
    // Strips the extension so that it is not doubled later: "photo.png" and "photo" both give the
    // stem "photo" and the file "photo.png". The comparison is case-sensitive, so "photo.PNG" is
    // kept whole and becomes "photo.PNG.png".
    const std::string stem = std::filesystem::path(imageName).extension() == ".png" ? imageName.substr(0, imageName.size() - 4) : imageName;
    // The check runs before the folder is created, so a refused name leaves no trace on disk or in
    // the history.
    if (!IsSafeFileName(stem)) {
        Engine::Debug::LogError("[Share] Refused image name: " + imageName);
        return std::nullopt;
    }
    const std::filesystem::path folder(Folder());
    std::error_code error;
    // The error_code overload does not throw. A folder that could not be made shows up as a failed
    // write below.
    std::filesystem::create_directories(folder, error);
    const std::string path = (folder / (stem + ".png")).string();
    if (!Engine::Texture::WriteFile(path, png)) {
        Engine::Debug::LogError("[Share] Could not write " + path);
        return std::nullopt;
    }
    // Binary mode keeps line breaks exactly as given on every platform.
    if (!text.empty()) std::ofstream(folder / (stem + ".txt"), std::ios::binary) << text;
    // Reached only after the picture was written, so each history entry with a path stands for a
    // file that was stored.
    ShareHistory().push_back({text, path});
    Engine::Debug::Log("[Share] Shared " + path);
    return path;
}

// Hands out the live list, not a copy: later shares appear in it and may move its elements, so
// don't keep references to single entries.
const std::vector<DesktopShare::Shared>& DesktopShare::History() { return ShareHistory(); }
void DesktopShare::Reset() { ShareHistory().clear(); }

void SocialMediaManagerDesktop::Share(const std::string& text) { DesktopShare::ShareText(text); }
// Passes an empty text, so a picture shared this way gets no .txt beside it.
void SocialMediaManagerDesktop::Share(const ImageBytes& image, const std::string& imageName) {
    DesktopShare::ShareImage(image, "", imageName);
}

}  // namespace Quenor::Ostrel

// Type descriptions of Sharing.h.
namespace Quenor::Ostrel {
// The base named here is the type the share facade requests from the registry.
LEXORA_TYPE(SocialMediaManagerDesktop, "Quenor.Ostrel.Core.SocialMediaManagerDesktop") {
    t.Module("Quenor.Ostrel").Base<BaseSocialMediaManager>();
}
}  // namespace Quenor::Ostrel
