// Every command the default network's adapters give its SDK goes through one interpreter, chosen
// once per process by the module's own registry: the Android class forwards to the SDK seam
// (MaxSdk), the placeholder does nothing. The SDK's events and screen facts are read from the seam.
#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/ads/mediation/core/ModuleRegistry.h"
#include "framework/ads/mediation/max/MaxSdk.h"

namespace Quenor::Ostrel::Monetization::Internal {

// The commands are pure virtual, so a new one has to be added to both classes below before either
// can be created. The controllers hold an interpreter through a shared_ptr to this base and do not
// see which class they were given.
class BaseMaxInterpreter {
public:
    using Position = MaxSdk::BannerPosition;

    // Virtual because interpreters are owned and deleted through the base type.
    virtual ~BaseMaxInterpreter() = default;
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void SetMuted(bool muted) = 0;
    // A default argument follows the static type of the call, not the object. Both overrides
    // therefore repeat nullopt, and a new default has to be written in all three places.
    virtual void InitializeSdk(const std::optional<std::vector<std::string>>& adUnitIds = std::nullopt) = 0;
    // The controllers return this answer unchanged as their own initialized state.
    virtual bool IsInitialized() = 0;
    virtual void SetCreativeDebuggerEnabled(bool enabled) = 0;
    virtual void SetVerboseLogging(bool enabled) = 0;
    virtual void OpenTestPanel() = 0;
    virtual void SetExtraParameter(const std::string& key, const std::string& value) = 0;
    // The value comes as text, and an empty string means there is none to give.
    virtual std::string GetAdValue(const std::string& adUnit, const std::string& key) = 0;
    // The two CreateBanner overloads belong together: a class that overrides just one hides the
    // other from calls made through that class.
    virtual void CreateBanner(const std::string& adUnit, Position position, const std::string& placement) = 0;
    // x, y: density-independent points from the top left.
    virtual void CreateBanner(const std::string& adUnit, float x, float y, const std::string& placement) = 0;
    virtual void DestroyBanner(const std::string& adUnit) = 0;
    virtual void LoadBanner(const std::string& adUnit) = 0;
    virtual void ShowBanner(const std::string& adUnit) = 0;
    virtual void HideBanner(const std::string& adUnit) = 0;
    virtual void SetBannerWidth(const std::string& adUnit, int width) = 0;
    // One flag for both directions: true starts the unit's automatic refresh, false stops it.
    virtual void SetBannerAutoRefresh(const std::string& adUnit, bool enabled) = 0;
    virtual void SetBannerExtraParameter(const std::string& adUnit, const std::string& key, const std::string& value) = 0;
    // Unlike the extra parameter above, the value is not limited to text. std::any keeps the exact
    // type it was given, so a string literal is stored as a const char*, not as a std::string, and
    // has to be read back as such.
    virtual void SetBannerLocalExtraParameter(const std::string& adUnit, const std::string& key, const std::any& value) = 0;
    // Readiness is asked per ad unit, so a controller that rotates its units has to ask for the
    // one it means to show.
    virtual bool IsInterstitialReady(const std::string& adUnit) = 0;
    virtual void LoadInterstitial(const std::string& adUnit) = 0;
    // The controllers' kinds pass an empty customData here, and so they do for the rewarded ad.
    virtual void ShowInterstitial(const std::string& adUnit, const std::string& placement, const std::string& customData) = 0;
    virtual void SetInterstitialExtraParameter(const std::string& adUnit, const std::string& key, const std::string& value) = 0;
    virtual void SetInterstitialLocalExtraParameter(const std::string& adUnit, const std::string& key, const std::any& value) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnit) = 0;
    virtual void LoadRewardedAd(const std::string& adUnit) = 0;
    virtual void ShowRewardedAd(const std::string& adUnit, const std::string& placement, const std::string& customData) = 0;
    virtual void SetRewardedAdExtraParameter(const std::string& adUnit, const std::string& key, const std::string& value) = 0;
    virtual void SetRewardedAdLocalExtraParameter(const std::string& adUnit, const std::string& key, const std::any& value) = 0;
    // A delayed close button has no effect with this network.
    virtual void DelayedCloseFullscreenAd(int delaySeconds) = 0;
};

// Holds no state of its own: each forwarded call looks up the current SDK again. One interpreter
// can thus outlive a change of SDK, but settings given while there was none are not repeated to
// the next.
class MaxInterpreterAndroid : public BaseMaxInterpreter {
public:
    void SetHasUserConsent(bool consent) override;
    void SetSdkKey(const std::string& key) override;
    void SetMuted(bool muted) override;
    void InitializeSdk(const std::optional<std::vector<std::string>>& adUnitIds = std::nullopt) override;
    // False both before the SDK's start and when there is no SDK.
    bool IsInitialized() override;
    void SetCreativeDebuggerEnabled(bool enabled) override;
    void SetVerboseLogging(bool enabled) override;
    void OpenTestPanel() override;
    void SetExtraParameter(const std::string& key, const std::string& value) override;
    // The unit's stored "revenue"; the key is not passed on.
    std::string GetAdValue(const std::string& adUnit, const std::string& key) override;
    void CreateBanner(const std::string& adUnit, Position position, const std::string& placement) override;
    void CreateBanner(const std::string& adUnit, float x, float y, const std::string& placement) override;
    void DestroyBanner(const std::string& adUnit) override;
    void LoadBanner(const std::string& adUnit) override;
    void ShowBanner(const std::string& adUnit) override;
    void HideBanner(const std::string& adUnit) override;
    void SetBannerWidth(const std::string& adUnit, int width) override;
    void SetBannerAutoRefresh(const std::string& adUnit, bool enabled) override;
    void SetBannerExtraParameter(const std::string& adUnit, const std::string& key, const std::string& value) override;
    void SetBannerLocalExtraParameter(const std::string& adUnit, const std::string& key, const std::any& value) override;
    bool IsInterstitialReady(const std::string& adUnit) override;
    void LoadInterstitial(const std::string& adUnit) override;
    void ShowInterstitial(const std::string& adUnit, const std::string& placement, const std::string& customData) override;
    void SetInterstitialExtraParameter(const std::string& adUnit, const std::string& key, const std::string& value) override;
    void SetInterstitialLocalExtraParameter(const std::string& adUnit, const std::string& key, const std::any& value) override;
    bool IsRewardedAdReady(const std::string& adUnit) override;
    void LoadRewardedAd(const std::string& adUnit) override;
    void ShowRewardedAd(const std::string& adUnit, const std::string& placement, const std::string& customData) override;
    void SetRewardedAdExtraParameter(const std::string& adUnit, const std::string& key, const std::string& value) override;
    void SetRewardedAdLocalExtraParameter(const std::string& adUnit, const std::string& key, const std::any& value) override;
    void DelayedCloseFullscreenAd(int) override {}
};

// Reports itself started but never has an ad ready. Code that checks for the start can go on, and
// then finds nothing to show.
class MaxInterpreterPlaceholder : public BaseMaxInterpreter {
public:
    void SetHasUserConsent(bool) override {}
    void SetSdkKey(const std::string&) override {}
    void SetMuted(bool) override {}
    void InitializeSdk(const std::optional<std::vector<std::string>>& = std::nullopt) override {}
    // True although InitializeSdk does nothing: there is no start to wait for, and false would
    // keep a controller's InitializedInternal false for good.
    bool IsInitialized() override { return true; }
    void SetCreativeDebuggerEnabled(bool) override {}
    void SetVerboseLogging(bool) override {}
    void OpenTestPanel() override {}
    void SetExtraParameter(const std::string&, const std::string&) override {}
    // An empty string, as the Android class gives when it has no SDK.
    std::string GetAdValue(const std::string&, const std::string&) override { return {}; }
    void CreateBanner(const std::string&, Position, const std::string&) override {}
    void CreateBanner(const std::string&, float, float, const std::string&) override {}
    void DestroyBanner(const std::string&) override {}
    void LoadBanner(const std::string&) override {}
    void ShowBanner(const std::string&) override {}
    void HideBanner(const std::string&) override {}
    void SetBannerWidth(const std::string&, int) override {}
    void SetBannerAutoRefresh(const std::string&, bool) override {}
    void SetBannerExtraParameter(const std::string&, const std::string&, const std::string&) override {}
    void SetBannerLocalExtraParameter(const std::string&, const std::string&, const std::any&) override {}
    // Stays false after LoadInterstitial, which loads nothing; the rewarded pair below behaves the
    // same way.
    bool IsInterstitialReady(const std::string&) override { return false; }
    void LoadInterstitial(const std::string&) override {}
    void ShowInterstitial(const std::string&, const std::string&, const std::string&) override {}
    void SetInterstitialExtraParameter(const std::string&, const std::string&, const std::string&) override {}
    void SetInterstitialLocalExtraParameter(const std::string&, const std::string&, const std::any&) override {}
    bool IsRewardedAdReady(const std::string&) override { return false; }
    void LoadRewardedAd(const std::string&) override {}
    void ShowRewardedAd(const std::string&, const std::string&, const std::string&) override {}
    void SetRewardedAdExtraParameter(const std::string&, const std::string&, const std::string&) override {}
    void SetRewardedAdLocalExtraParameter(const std::string&, const std::string&, const std::any&) override {}
    void DelayedCloseFullscreenAd(int) override {}
};

// Stands ahead of the locators, whose inline methods already use these types with Engine::TypeOf.
// The matching descriptions are in MaxInterpreter.cpp.
LEXORA_DECLARE_TYPE(BaseMaxInterpreter);
LEXORA_DECLARE_TYPE(MaxInterpreterAndroid);
LEXORA_DECLARE_TYPE(MaxInterpreterPlaceholder);
namespace Max {

// Maps a service's base type to the type that implements it. A platform differs by overriding
// MaxInterpreter() alone; Init and the lookup are shared.
class BaseAssemblyLocator {
public:
    virtual ~BaseAssemblyLocator() = default;
    // Has to run before GetServiceType, as it makes the map's one entry. It calls a virtual
    // method, so it cannot move into the constructor: there the call would reach this class's own
    // MaxInterpreter(), and the Android locator would register the placeholder.
    void Init() { _serviceTypes.Set(Engine::TypeOf<BaseMaxInterpreter>(), MaxInterpreter()); }
    // Reads what Init stored and does not call MaxInterpreter() again. BaseMaxInterpreter is the
    // one base type registered here.
    const Engine::TypeInfo& GetServiceType(const Engine::TypeInfo& baseType) const { return _serviceTypes.Get(baseType); }
    // The default for a locator that overrides nothing, such as AssemblyLocatorPlaceholder.
    virtual const Engine::TypeInfo& MaxInterpreter() const { return Engine::TypeOf<MaxInterpreterPlaceholder>(); }

private:
    ServiceTypeMap _serviceTypes;
};

// Inherited by the desktop locator, so a change of the interpreter here changes the desktop's as
// well.
class AssemblyLocatorAndroid : public BaseAssemblyLocator {
public:
    const Engine::TypeInfo& MaxInterpreter() const override { return Engine::TypeOf<MaxInterpreterAndroid>(); }
};

// The desktop serves the Android class over the SDK seam's desktop layer.
class AssemblyLocatorDesktop : public AssemblyLocatorAndroid {};

// Other platforms (none has an SDK layer of this network): the placeholder interpreter.
class AssemblyLocatorPlaceholder : public BaseAssemblyLocator {};

LEXORA_DECLARE_TYPE(BaseAssemblyLocator);
LEXORA_DECLARE_TYPE(AssemblyLocatorAndroid);
LEXORA_DECLARE_TYPE(AssemblyLocatorDesktop);
LEXORA_DECLARE_TYPE(AssemblyLocatorPlaceholder);

}  // namespace Max

// The way from an interface to an instance of the class chosen for this platform. It has no
// members of its own to hold the choice; the kept locator lives in MaxInterpreter.cpp.
class MaxReflectionHelper {
public:
    // Completed by a platform's word: with "Android" it gives the name under which
    // AssemblyLocatorAndroid is described.
    static constexpr const char* LOCATOR_PREFIX = "Quenor.Ostrel.Monetization.Internal.Max.AssemblyLocator";

    // Throws std::runtime_error when no locator can be chosen, so the first request for an
    // interpreter is where a missing platform module shows.
    static const Engine::TypeInfo& GetServiceType(const Engine::TypeInfo& baseType);
    // T is the interface, not the class wanted. On the desktop,
    // GetServiceInstance<BaseMaxInterpreter>() asks AssemblyLocatorDesktop, which inherits the
    // Android locator's answer, so the type to create is MaxInterpreterAndroid. Just the locator
    // is kept between calls; this method holds on to no instance.
    template <class T> static std::shared_ptr<T> GetServiceInstance() {
        return CreateServiceInstance<T>(GetServiceType(Engine::TypeOf<T>()));
    }
    static void Reset();   // tests
};

}  // namespace Quenor::Ostrel::Monetization::Internal
