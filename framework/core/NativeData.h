// Device and application facts only the platform knows: storage path, version code, store page, form
// factor, appearance settings, install source, screen and safe area, storage sizes, media volume, the
// stored IAB TCF consent string and the launching intent's extras.
//
// `NativeData` is the static facade; its platform object (`BaseNativeData`) comes from the platform
// registry on first use and is kept for the run. The base keeps six caches (see its members); every
// other fact is asked of the platform at each read.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/TypeDeclare.h"
#include "framework/core/ListenerControlExtensions.h"
#include "framework/core/Store.h"

namespace Quenor::Ostrel {

using IntentExtras = std::map<std::string, std::string>;

class BaseNativeData {
public:
    virtual ~BaseNativeData() = default;

    // The cached reads: an empty answer is asked again at the next read, a non-empty one never.
    std::string PersistentDataPath();
    std::string VersionCode();
    std::string StoreURL();
    std::string InstallerPackageName();
    // Once read, the string is kept: a change later in the run is not seen.
    std::string TCString();
    // Asked once, a false answer too.
    bool IsTablet();

    // The platform's answers, in slot order.
    virtual std::string GetPersistentDataPath() = 0;
    virtual std::string GetVersionCode() = 0;
    virtual std::string GetStoreURL() = 0;
    virtual bool GetIsTablet() = 0;
    virtual bool GetIsRunningOnMac() = 0;
    virtual bool GetIsDarkModeOn() = 0;
    virtual bool GetIsMusicPlaying() = 0;
    virtual int GetFontSize() = 0;      // -1 smaller than standard, 0 standard, 1 larger
    virtual int GetDisplaySize() = 0;   // -1 smaller than standard, 0 standard, 1 larger
    // The build's store from the resource settings.
    virtual Store GetPackageSource();
    virtual std::string GetInstallerPackageName() { return {}; }
    // Calls back once, on the main thread (the callback may be empty).
    virtual void GetIsUpdateAvailableAsync(Listener<bool> callback) = 0;
    // In pixels, origin at the bottom-left.
    virtual Engine::Rect GetSafeArea() = 0;
    virtual Engine::Vector2Int GetScreenSize() = 0;
    virtual float GetPreferencesFileSize() = 0;
    virtual float GetAllPreferencesFileSize() = 0;
    virtual int GetPreferencesCount() = 0;
    virtual float GetAppSize() = 0;
    virtual float GetDataSize() = 0;
    virtual float GetCacheSize() = 0;
    virtual float GetSubstitutePreferencesFileSize() = 0;
    virtual int GetSubstitutePreferencesCount() = 0;
    virtual int GetSoundLevel() = 0;   // music volume in percent
    virtual bool GetIsMuted() = 0;
    virtual void InitMuteCheck() = 0;
    virtual std::string GetTCString() = 0;
    // None when the application was not launched with extras.
    virtual std::optional<IntentExtras> GetIntentData() = 0;

private:
    std::string _persistentDataPath, _versionCode, _storeURL, _installerPackageName, _tcString;
    std::optional<bool> _isTablet;
};

// What a platform without native facts answers: the engine's own facts where it has them.
class NativeDataPlaceholder : public BaseNativeData {
public:
    std::string GetPersistentDataPath() override;
    std::string GetVersionCode() override;
    std::string GetStoreURL() override;
    bool GetIsTablet() override { return false; }
    bool GetIsRunningOnMac() override { return false; }
    bool GetIsDarkModeOn() override { return false; }
    bool GetIsMusicPlaying() override { return false; }
    int GetFontSize() override { return -1; }
    int GetDisplaySize() override { return -1; }
    void GetIsUpdateAvailableAsync(Listener<bool> callback) override;
    Engine::Rect GetSafeArea() override;
    Engine::Vector2Int GetScreenSize() override;
    float GetPreferencesFileSize() override { return 0; }
    float GetAllPreferencesFileSize() override { return 0; }
    int GetPreferencesCount() override { return 0; }
    float GetAppSize() override { return 0; }
    float GetDataSize() override { return 0; }
    float GetCacheSize() override { return 0; }
    float GetSubstitutePreferencesFileSize() override { return 0; }
    int GetSubstitutePreferencesCount() override { return 0; }
    int GetSoundLevel() override { return 0; }
    bool GetIsMuted() override { return false; }
    void InitMuteCheck() override {}
    std::string GetTCString() override { return {}; }
    std::optional<IntentExtras> GetIntentData() override { return std::nullopt; }
};

class NativeData {
public:
    // The platform object, made through the registry on first use.
    static BaseNativeData& Instance();

    static std::string PersistentDataPath();
    static std::string VersionCode();
    static std::string StoreURL();
    static bool IsTablet();
    static bool IsRunningOnMac();
    static bool IsDarkModeOn();
    static bool IsMusicPlaying();
    static int FontSize();
    static int DisplaySize();
    static Store InstallSource();
    static std::string InstallerPackageName();
    static void GetIsUpdateAvailableAsync(Listener<bool> callback);
    static Engine::Rect SafeArea();
    static Engine::Vector2Int ScreenSize();
    static float PreferencesFileSize();
    static float AllPreferencesFileSize();
    static int PreferencesCount();
    static float AppSize();
    static float DataSize();
    static float CacheSize();
    static float SubstitutePreferencesFileSize();
    static int SubstitutePreferencesCount();
    static int SoundLevel();
    static bool IsMuted();
    static std::string TCString();
    static std::optional<IntentExtras> IntentData();
    static void InitMuteCheck();

    static void Reset();   // tests: the next read makes a new platform object
};

LEXORA_DECLARE_TYPE(BaseNativeData);
LEXORA_DECLARE_TYPE(NativeDataPlaceholder);

}  // namespace Quenor::Ostrel
