// Saves a picture to the device gallery: the PNG is written to "saved.png" in the cache folder and
// the gallery companion (Android) is handed its path; it answers by an engine message to this
// component's object. GallerySaver only writes the file (in the editor it reports success at once).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeDeclare.h"

namespace Engine {
class Texture;
}

class GallerySaverMessages : public Engine::Component {
public:
    std::string callbackObjectName;
    std::string onSuccessMethod = "OnSaveSuccess";
    std::string onErrorMethod = "OnSaveError";

    void Start() override;
    void OnDestroy() override;
    // The picture as "saved.png" in the cache folder; its path, or "" when it could not be written.
    static std::string WriteSavedPng(const std::shared_ptr<Engine::Texture>& picture);

protected:
    virtual void OnMessage(const std::string& method, const std::string& text) = 0;
    int _messageToken = 0;
};

class GallerySaver : public GallerySaverMessages {
public:
    std::string onDeniedMethod = "OnSaveDenied";

    void SaveTexture(const std::shared_ptr<Engine::Texture>& picture, std::function<void()> onSuccess,
                     std::function<void(const std::string&)> onError, std::function<void()> onDenied);
    void OnSaveSuccess();
    void OnSaveError(const std::string& message);
    void OnSaveDenied(const std::string& message);

protected:
    void OnMessage(const std::string& method, const std::string& text) override;

private:
    std::function<void()> _onSaveSuccess;
    std::function<void(const std::string&)> _onSaveError;
    std::function<void()> _onSaveDenied;
};

class GallerySaverAndroid : public GallerySaverMessages {
public:
    static constexpr const char* JavaClassName = "com.quenor.gallery.GallerySaver";

    GallerySaverAndroid() { callbackObjectName = "GallerySaverAndroid"; }
    void SaveTexture(const std::shared_ptr<Engine::Texture>& picture, std::function<void()> onSuccess,
                     std::function<void(const std::string&)> onError);
    void OnSaveSuccess();
    void OnSaveError(const std::string& message);

protected:
    void OnMessage(const std::string& method, const std::string& text) override;

private:
    std::function<void()> _successCallback;
    std::function<void(const std::string&)> _errorCallback;
};

LEXORA_DECLARE_TYPE(GallerySaverMessages);
LEXORA_DECLARE_TYPE(GallerySaver);
LEXORA_DECLARE_TYPE(GallerySaverAndroid);
