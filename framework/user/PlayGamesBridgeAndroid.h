// The games service on Android: the companion class com.quenor.playgamesmanager.PlayGamesManager
// (made once with the host activity and kept for the process) for sign-in and saved strings, and the
// platform's app-set identifier service. Java answers on its own threads; each proxy copies what it
// was given and hands it on, and NativeServicesAndroid takes the answer to the main thread.
#pragma once

#include <mutex>

#include "engine/java/JavaRuntime.h"
#include "framework/user/NativeServicesAndroid.h"

namespace Quenor::Ostrel {

class PlayGamesBridgeAndroid : public SavedGamesBridge {
public:
    static constexpr const char* JavaClassName = "com.quenor.playgamesmanager.PlayGamesManager";
    static constexpr const char* AuthenticationCallback = "com.quenor.playgamesmanager.PlayGamesManager$AuthenticationCallback";
    static constexpr const char* CloudSaveCallback = "com.quenor.playgamesmanager.PlayGamesManager$CloudSaveCallback";
    static constexpr const char* CloudLoadCallback = "com.quenor.playgamesmanager.PlayGamesManager$CloudLoadCallback";
    static constexpr const char* AppSetClass = "com.google.android.gms.appset.AppSet";
    static constexpr const char* OnAppSetIdSuccessListener = "com.google.android.gms.tasks.OnSuccessListener";

    void IsAuthenticated(std::function<void(int)> answer) override;
    void Authenticate(std::function<void(int)> answer) override;
    // Answers only on success (a request failing inside the platform service stays silent); a
    // request that cannot be made, or an answer that does not read, gives the empty id.
    void GetAppSetId(std::function<void(const std::string&, const std::string&)> answer) override;
    void LoadString(const std::string& name, CloudReadAnswer answer) override;
    void SaveString(const std::string& name, const std::string& text, CloudWriteAnswer answer) override;

private:
    const Engine::Java::JavaObject& PlayGamesManager();

    std::mutex _mutex;
    Engine::Java::JavaObject _playGamesManager;
};

}  // namespace Quenor::Ostrel
