// Native data on Android, asked of the activity, the system services and the app's companion
// classes. Every Java handle made for an answer is released before the answer returns.
#pragma once

#include <string>

#include "framework/core/NativeData.h"

namespace Quenor::Ostrel {

class NativeDataAndroid : public BaseNativeData {
public:
    // The store's web address of app pages (the path and the package follow it).
    static constexpr const char* STORE_WEB_ADDRESS = "https://play.google.com";
    // The update library's availability code of an available update.
    static constexpr int UPDATE_AVAILABLE = 2;

    std::string GetPersistentDataPath() override;
    std::string GetVersionCode() override;
    std::string GetStoreURL() override;
    bool GetIsTablet() override;
    bool GetIsRunningOnMac() override { return false; }
    bool GetIsDarkModeOn() override;
    bool GetIsMusicPlaying() override;
    int GetFontSize() override;
    int GetDisplaySize() override;
    Store GetPackageSource() override;
    std::string GetInstallerPackageName() override;
    void GetIsUpdateAvailableAsync(Listener<bool> callback) override;
    Engine::Rect GetSafeArea() override;
    Engine::Vector2Int GetScreenSize() override;
    float GetPreferencesFileSize() override;
    float GetAllPreferencesFileSize() override;
    int GetPreferencesCount() override;
    float GetAppSize() override;
    float GetDataSize() override;
    float GetCacheSize() override;
    float GetSubstitutePreferencesFileSize() override { return 0; }
    int GetSubstitutePreferencesCount() override { return 0; }
    int GetSoundLevel() override;
    bool GetIsMuted() override { return GetSoundLevel() == 0; }
    void InitMuteCheck() override {}
    std::string GetTCString() override;
    std::optional<IntentExtras> GetIntentData() override;
};

LEXORA_DECLARE_TYPE(NativeDataAndroid);

}  // namespace Quenor::Ostrel
