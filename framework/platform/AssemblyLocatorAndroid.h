// The Android type map: the Android class of each platform service built so far; every other
// service keeps the base's placeholder until its Android class exists.
#pragma once

#include <functional>

#include "framework/core/GameCenter.h"
#include "framework/core/ReflectionHelper.h"

namespace Quenor::Ostrel {

class AssemblyLocatorAndroid : public BaseAssemblyLocator {
public:
    const Engine::TypeInfo& AutoRotationDetector() const override;
    const Engine::TypeInfo& InAppRating() const override;
    const Engine::TypeInfo& MailSender() const override;
    const Engine::TypeInfo& NativeData() const override;
    const Engine::TypeInfo& NativePopup() const override;
    const Engine::TypeInfo& BottomAreaBlocker() const override;
    const Engine::TypeInfo& DeviceClassifier() const override;
    const Engine::TypeInfo& PreciseLocale() const override;
    const Engine::TypeInfo& NativeGallery() const override;
    const Engine::TypeInfo& SocialMediaManager() const override;
    const Engine::TypeInfo& CrossPromotionManager() const override;
    const Engine::TypeInfo& GameCenterManager() const override;
    // The launcher shortcuts' Android class lives in the links library: its placeholder while
    // that library is not loaded.
    const Engine::TypeInfo& QuickActionManager() const override;
    // The monitor's battery and CPU providers live in the admin library: placeholders without it.
    const Engine::TypeInfo& BatteryTelemetryProvider() const override;
    const Engine::TypeInfo& CpuUtilizationProvider() const override;
    const char* BaseMainPurchaser() const override { return "Quenor.Ostrel.MainPurchaserAndroid"; }
    const char* NativeConsent() const override { return "Quenor.Ostrel.Privacy.NativeConsentAndroid"; }
    const char* NativeConsentBeggar() const override { return "Quenor.Ostrel.Tools.NativeConsentBeggarAndroid"; }
    const char* GdprManager() const override { return "Quenor.Ostrel.Privacy.GdprManagerAndroid"; }
    const char* NotificationManager() const override { return "Quenor.Ostrel.Tools.Internal.NotificationManagerAndroid"; }
};

// The games service's sign-in facade on Android answers a successful sign-in at once: the
// platform's games service is reached through NativeServicesAndroid instead.
class GameCenterManagerAndroid : public BaseGameCenterManager {
public:
    void AuthenticateInternal(std::function<void()> onSuccess, std::function<void()> onFailure) override;
    bool IsAuthenticated() override { return false; }
};

LEXORA_DECLARE_TYPE(GameCenterManagerAndroid);

LEXORA_DECLARE_TYPE(AssemblyLocatorAndroid);

}  // namespace Quenor::Ostrel
