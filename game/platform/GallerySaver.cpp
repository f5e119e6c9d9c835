/*
 * Writes a picture as a PNG into the cache folder and passes the result of a gallery save back to
 * the caller's callbacks. The base class registers the component's object name for engine
 * messages, and each subclass compares the incoming method name with its own names to pick a
 * callback. GallerySaverAndroid hands the file path to a Java class and waits for such a message,
 * or reports an error itself when the file or the call fails. Callbacks sit in one set of fields,
 * so a new save replaces those of the one before.
 */
#include "game/platform/GallerySaver.h"

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/java/JavaRuntime.h"
#include "engine/render/RenderTypes.h"
#include "framework/core/EngineMessages.h"
#include "framework/core/TextureDecompressor.h"
#include "engine/core/TypeRegistry.h"

void GallerySaverMessages::Start() {
    callbackObjectName = GameObject()->Name();
    // Dropping an earlier token first leaves one registration even if Start runs again.
    if (_messageToken) Quenor::Ostrel::EngineMessages::Unregister(_messageToken);
    _messageToken = Quenor::Ostrel::EngineMessages::Register(callbackObjectName, [this](const std::string& method, const std::string& text) {
        OnMessage(method, text);
    });
}

// The registered lambda captures this, so it has to be gone before the component is. Zero stands
// for no registration.
void GallerySaverMessages::OnDestroy() {
    if (_messageToken) Quenor::Ostrel::EngineMessages::Unregister(_messageToken);
    _messageToken = 0;
}

std::string GallerySaverMessages::WriteSavedPng(const std::shared_ptr<Engine::Texture>& picture) {
    std::shared_ptr<Engine::Texture> readable = picture;
    // The pixels of an unreadable texture cannot be encoded directly, so a decompressed one takes
    // its place. If that yields null, the result is an empty path.
    if (readable && !readable->IsReadable()) readable = Quenor::Ostrel::TextureDecompressor::DecompressTexture(readable);
    if (!readable) return {};
    const std::filesystem::path folder(Engine::Application::TemporaryCachePath());
    std::error_code error;
    // The error_code overload does not throw, and the code is not examined; a folder that could
    // not be made shows up when the file write fails.
    std::filesystem::create_directories(folder, error);
    // The name is fixed, so each save overwrites the previous picture and an older path then leads
    // to the newer one.
    const std::string path = (folder / "saved.png").string();
    return Engine::Texture::WriteFile(path, readable->EncodePng()) ? path : std::string();
}

void GallerySaver::SaveTexture(const std::shared_ptr<Engine::Texture>& picture, std::function<void()> onSuccess,
                               std::function<void(const std::string&)> onError, std::function<void()> onDenied) {
    // A null picture ends the call before the callbacks are stored, so none of them runs and those
    // of an earlier save stay in place.
    if (!picture) {
        Engine::Debug::LogError("GallerySaver: Texture is null!");
        return;
    }
    WriteSavedPng(picture);
    _onSaveSuccess = std::move(onSuccess);
    _onSaveError = std::move(onError);
    _onSaveDenied = std::move(onDenied);
    // The callbacks must already be stored here, because in the editor success is reported before
    // SaveTexture returns.
    if (Engine::Application::IsEditor()) OnSaveSuccess();
}

void GallerySaver::OnSaveSuccess() {
    if (_onSaveSuccess) _onSaveSuccess();
}

void GallerySaver::OnSaveError(const std::string& message) {
    Engine::Debug::LogError("GallerySaver: OnSaveError called with message: '" + message + "'");
    if (_onSaveError) _onSaveError(message);
}

void GallerySaver::OnSaveDenied(const std::string& message) {
    Engine::Debug::LogWarning("GallerySaver: OnSaveDenied called with message: '" + message + "'");
    if (_onSaveDenied) _onSaveDenied();
}

// A name that matches none of the three is ignored. The text of a success message is dropped, and
// that of a denial is only logged.
void GallerySaver::OnMessage(const std::string& method, const std::string& text) {
    if (method == onSuccessMethod)
        OnSaveSuccess();
    else if (method == onErrorMethod)
        OnSaveError(text);
    else if (method == onDeniedMethod)
        OnSaveDenied(text);
}

void GallerySaverAndroid::SaveTexture(const std::shared_ptr<Engine::Texture>& picture, std::function<void()> onSuccess,
                                      std::function<void(const std::string&)> onError) {
    if (!picture) return;
    // Stored before the file is written, so that a failure in writing or in the Java call reaches
    // this caller's onError.
    _successCallback = std::move(onSuccess);
    _errorCallback = std::move(onError);
    const std::string path = WriteSavedPng(picture);
    if (path.empty()) {
        OnSaveError("saved.png could not be written");
        return;
    }
    try {
        // The answer comes back under this object name, so Start must have registered it; until
        // then the field holds the constructor's name and this component listens to nothing.
        Engine::Java::JavaClass(JavaClassName).CallStatic("saveImage", path, callbackObjectName, onSuccessMethod, onErrorMethod);
    } catch (const std::exception& e) {
        OnSaveError(e.what());
    }
}

void GallerySaverAndroid::OnSaveSuccess() {
    if (_successCallback) _successCallback();
}

void GallerySaverAndroid::OnSaveError(const std::string& message) {
    Engine::Debug::LogError("📸 Android: Kaydetme hatası: " + message);
    if (_errorCallback) _errorCallback(message);
}

void GallerySaverAndroid::OnMessage(const std::string& method, const std::string& text) {
    if (method == onSuccessMethod)
        OnSaveSuccess();
    else if (method == onErrorMethod)
        OnSaveError(text);
}

// Type descriptions of GallerySaver.h.
LEXORA_TYPE(GallerySaverMessages, "GallerySaverMessages") { t.Base<Engine::Component>().NoFactory(); }
LEXORA_TYPE(GallerySaver, "GallerySaver") { t.Base<GallerySaverMessages>(); }
LEXORA_TYPE(GallerySaverAndroid, "GallerySaverAndroid") { t.Base<GallerySaverMessages>(); }
