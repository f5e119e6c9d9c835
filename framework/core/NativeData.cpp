/*
 * Answers device and application questions through static calls that all go to one platform
 * object, made from the service registry on first use. A static read either enters a caching
 * wrapper of the base, which asks the platform's virtual getter only while it has no answer kept,
 * or goes straight to that getter. The caches live in the platform object, so they last exactly as
 * long as it does. The placeholder answers from the engine's application data where this file
 * defines its getters.
 */
#include "framework/core/NativeData.h"

#include <functional>
#include <memory>
#include <stdexcept>

#include "engine/core/Application.h"
#include "framework/core/ReflectionHelper.h"
#include "framework/core/ResourceData.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

namespace {

// Built at the first call, so code that runs during static initialisation can already use it. The
// reference lets Instance fill the slot and Reset empty it.
std::shared_ptr<BaseNativeData>& Held() {
    static std::shared_ptr<BaseNativeData> instance;
    return instance;
}

// Kept once the platform gave a non-empty answer.
std::string KeepNonEmpty(std::string& cache, const std::function<std::string()>& ask) {
    // If the platform call throws, the assignment does not happen and the next read asks again.
    if (cache.empty()) cache = ask();
    return cache;
}

}  // namespace

// The lambda makes the virtual call, so the derived class supplies the answer while the cache
// stays here in the base.
std::string BaseNativeData::PersistentDataPath() { return KeepNonEmpty(_persistentDataPath, [this] { return GetPersistentDataPath(); }); }
std::string BaseNativeData::VersionCode() { return KeepNonEmpty(_versionCode, [this] { return GetVersionCode(); }); }
std::string BaseNativeData::StoreURL() { return KeepNonEmpty(_storeURL, [this] { return GetStoreURL(); }); }
// A platform that keeps the base's empty default is asked at each read, and callers get "".
std::string BaseNativeData::InstallerPackageName() {
    return KeepNonEmpty(_installerPackageName, [this] { return GetInstallerPackageName(); });
}
std::string BaseNativeData::TCString() { return KeepNonEmpty(_tcString, [this] { return GetTCString(); }); }

bool BaseNativeData::IsTablet() {
    // Tests whether an answer is present, not its value; a plain bool could not tell "no" from
    // "not asked yet".
    if (!_isTablet) _isTablet = GetIsTablet();
    return *_isTablet;
}

Store BaseNativeData::GetPackageSource() {
    // Not cached: without resource settings the answer is Unknown, and a later read looks again.
    auto resources = ResourceData::Instance();
    return resources ? resources->BuildStore : Store::Unknown;
}

std::string NativeDataPlaceholder::GetPersistentDataPath() { return Engine::Application::PersistentDataPath(); }
// The desktop build is identified by its version.
std::string NativeDataPlaceholder::GetVersionCode() { return Engine::Application::Version(); }
std::string NativeDataPlaceholder::GetStoreURL() { return "market://details?id=" + Engine::Application::Identifier(); }
// No query is made; the answer is a fixed false.
void NativeDataPlaceholder::GetIsUpdateAvailableAsync(Listener<bool> callback) { ListenerControlExtensions::SafeInvoke(callback, false); }
Engine::Rect NativeDataPlaceholder::GetSafeArea() { return Engine::Application::SafeArea(); }
Engine::Vector2Int NativeDataPlaceholder::GetScreenSize() {
    return Engine::Vector2Int(Engine::Application::ScreenWidth(), Engine::Application::ScreenHeight());
}

BaseNativeData& NativeData::Instance() {
    auto& held = Held();
    if (!held) held = ReflectionHelper::GetServiceInstance<BaseNativeData>();
    // The slot stays empty here, so a later call asks the registry again.
    if (!held) throw std::runtime_error("No native data service");
    return *held;
}

std::string NativeData::PersistentDataPath() { return Instance().PersistentDataPath(); }
std::string NativeData::VersionCode() { return Instance().VersionCode(); }
std::string NativeData::StoreURL() { return Instance().StoreURL(); }
bool NativeData::IsTablet() { return Instance().IsTablet(); }
bool NativeData::IsRunningOnMac() { return Instance().GetIsRunningOnMac(); }
bool NativeData::IsDarkModeOn() { return Instance().GetIsDarkModeOn(); }
bool NativeData::IsMusicPlaying() { return Instance().GetIsMusicPlaying(); }
int NativeData::FontSize() { return Instance().GetFontSize(); }
int NativeData::DisplaySize() { return Instance().GetDisplaySize(); }
// Bypasses the caches, unlike InstallerPackageName below.
Store NativeData::InstallSource() { return Instance().GetPackageSource(); }
std::string NativeData::InstallerPackageName() { return Instance().InstallerPackageName(); }
void NativeData::GetIsUpdateAvailableAsync(Listener<bool> callback) { Instance().GetIsUpdateAvailableAsync(std::move(callback)); }
Engine::Rect NativeData::SafeArea() { return Instance().GetSafeArea(); }
Engine::Vector2Int NativeData::ScreenSize() { return Instance().GetScreenSize(); }
float NativeData::PreferencesFileSize() { return Instance().GetPreferencesFileSize(); }
float NativeData::AllPreferencesFileSize() { return Instance().GetAllPreferencesFileSize(); }
int NativeData::PreferencesCount() { return Instance().GetPreferencesCount(); }
float NativeData::AppSize() { return Instance().GetAppSize(); }
float NativeData::DataSize() { return Instance().GetDataSize(); }
float NativeData::CacheSize() { return Instance().GetCacheSize(); }
float NativeData::SubstitutePreferencesFileSize() { return Instance().GetSubstitutePreferencesFileSize(); }
int NativeData::SubstitutePreferencesCount() { return Instance().GetSubstitutePreferencesCount(); }
int NativeData::SoundLevel() { return Instance().GetSoundLevel(); }
bool NativeData::IsMuted() { return Instance().GetIsMuted(); }
std::string NativeData::TCString() { return Instance().TCString(); }
std::optional<IntentExtras> NativeData::IntentData() { return Instance().GetIntentData(); }
void NativeData::InitMuteCheck() { Instance().InitMuteCheck(); }

// The kept answers go with the object, so a reference taken earlier from Instance must not be used
// after this.
void NativeData::Reset() { Held().reset(); }

}  // namespace Quenor::Ostrel

// Type descriptions of NativeData.h.
namespace Quenor::Ostrel {
// The registered name is a separate string with a "Core" part that the C++ namespace lacks;
// renaming the class does not change it.
LEXORA_TYPE(BaseNativeData, "Quenor.Ostrel.Core.BaseNativeData") { t.Module("Quenor.Ostrel"); }
LEXORA_TYPE(NativeDataPlaceholder, "Quenor.Ostrel.Core.NativeDataPlaceholder") { t.Module("Quenor.Ostrel").Base<BaseNativeData>(); }
}  // namespace Quenor::Ostrel
