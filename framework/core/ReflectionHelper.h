// The platform-service registry: which concrete class serves each platform service's Base class.
//
// The locator is chosen once, by the platform word ("Editor", "Android", "IOS", "Desktop", else
// "Placeholder"): the class "Quenor.Ostrel.Core.Internal.AssemblyLocator" + word, found in the type
// registry. Only the placeholder locator is part of the kernel; a platform library adds its own (the
// desktop keeps the placeholder one while its library is not loaded).
#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/core/Debug.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

class BaseAssemblyLocator {
public:
    static constexpr const char* USER_IDENTIFICATION_BASE = "Quenor.Ostrel.BaseUserIdentification";
    static constexpr const char* USER_DATA_SYNCHRONIZER_BASE = "Quenor.Ostrel.BaseUserDataSynchronizer";
    static constexpr const char* MAIN_PURCHASER_BASE = "Quenor.Ostrel.BaseMainPurchaser";
    static constexpr const char* NATIVE_CONSENT_BASE = "Quenor.Ostrel.Privacy.BaseNativeConsent";
    static constexpr const char* NATIVE_CONSENT_BEGGAR_BASE = "Quenor.Ostrel.Tools.BaseNativeConsentBeggar";
    static constexpr const char* GDPR_MANAGER_BASE = "Quenor.Ostrel.Privacy.BaseGdprManager";
    static constexpr const char* NOTIFICATION_MANAGER_BASE = "Quenor.Ostrel.Tools.Internal.BaseNotificationManager";

    virtual ~BaseAssemblyLocator() = 0;
    // Builds the map from the entries below (an override in a platform's locator wins).
    void Init();
    // Throws std::out_of_range for a class that is not one of the services.
    const Engine::TypeInfo& GetServiceType(const Engine::TypeInfo& base) const;

    // One entry per service; each returns the class that serves it (here: its placeholder).
    virtual const Engine::TypeInfo& AutoRotationDetector() const;
    virtual const Engine::TypeInfo& CountryTierTracker() const;
    virtual const Engine::TypeInfo& InAppRating() const;
    virtual const Engine::TypeInfo& Log() const;
    virtual const Engine::TypeInfo& MailSender() const;
    virtual const Engine::TypeInfo& EngineHub() const;
    virtual const Engine::TypeInfo& NativeData() const;
    virtual const Engine::TypeInfo& NativePopup() const;
    virtual const Engine::TypeInfo& DeviceClassifier() const;
    virtual const Engine::TypeInfo& BottomAreaBlocker() const;
    // Identity and the synchroniser live in the user library, above the kernel: these entries name
    // their classes, and are left out while that library is not loaded.
    virtual const char* BaseUserIdentification() const;
    virtual const char* BaseUserDataSynchronizer() const;
    // The main store back-end's platform part lives in the purchases library, named likewise.
    virtual const char* BaseMainPurchaser() const;
    // The consent services live in the privacy library, named likewise.
    virtual const char* NativeConsent() const;
    virtual const char* NativeConsentBeggar() const;
    virtual const char* GdprManager() const;
    // Local notifications live in the platform library, named likewise.
    virtual const char* NotificationManager() const;
    virtual const Engine::TypeInfo& NativeGallery() const;
    virtual const Engine::TypeInfo& PreciseLocale() const;
    virtual const Engine::TypeInfo& SocialMediaManager() const;
    virtual const Engine::TypeInfo& CrossPromotionManager() const;
    virtual const Engine::TypeInfo& GameCenterManager() const;
    virtual const Engine::TypeInfo& QuickActionManager() const;
    virtual const Engine::TypeInfo& BatteryTelemetryProvider() const;
    virtual const Engine::TypeInfo& CpuUtilizationProvider() const;

private:
    std::map<const Engine::TypeInfo*, const Engine::TypeInfo*> serviceTypes;
};

// The locator of every platform without a library of its own: placeholders throughout.
class AssemblyLocatorPlaceholder : public BaseAssemblyLocator {};

class ReflectionHelper {
public:
    static constexpr const char* LOCATOR_PREFIX = "Quenor.Ostrel.Core.Internal.AssemblyLocator";

    // "Editor", "Android", "IOS", "Desktop" or "Placeholder", from the running platform.
    static std::string PlatformWord();
    // Throws std::runtime_error when the platform has no locator, std::out_of_range for an unknown base.
    static const Engine::TypeInfo& GetServiceType(const Engine::TypeInfo& base);
    template <class T> static const Engine::TypeInfo& GetServiceType() { return GetServiceType(Engine::TypeOf<T>()); }

    // A new instance of the class serving T (each call makes another); null when it cannot be made.
    template <class T> static std::shared_ptr<T> GetServiceInstance() {
        const Engine::TypeInfo& type = GetServiceType<T>();
        Engine::Debug::Log("Instance created: " + type.Name());
        std::shared_ptr<void> object = type.Create();
        if (!object) return nullptr;
        void* base = type.Upcast(object.get(), Engine::TypeOf<T>());
        if (!base) throw std::bad_cast();
        return std::shared_ptr<T>(object, static_cast<T*>(base));
    }

    // Tests: choose the locator again at the next use (after changing the platform).
    static void Reset();
};

LEXORA_DECLARE_TYPE(BaseAssemblyLocator);
LEXORA_DECLARE_TYPE(AssemblyLocatorPlaceholder);

}  // namespace Quenor::Ostrel
