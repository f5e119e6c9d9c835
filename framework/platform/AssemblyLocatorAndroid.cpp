/*
 * Answers each request for a platform service with the type description of its Android class.
 * Classes built along with this library are named directly through TypeOf, which ties them in at
 * compile time. Three others belong to libraries that may not be loaded, so they are looked up by
 * registered name and fall back to the base's answer. The type descriptions at the end give the
 * sign-in facade and the locator their own registered names.
 */
#include "framework/platform/AssemblyLocatorAndroid.h"

#include "framework/platform/BottomAreaBlockerAndroid.h"
#include "framework/platform/CrossPromotionManagerAndroid.h"
#include "framework/platform/DeviceClassifierAndroid.h"
#include "framework/platform/LocaleRatingMailAndroid.h"
#include "framework/platform/NativeBridgeAndroid.h"
#include "framework/platform/NativeDataAndroid.h"
#include "framework/platform/NativePopupAndroid.h"
#include "framework/platform/SharingAndroid.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

using Engine::TypeInfo;
using Engine::TypeOf;

const TypeInfo& AssemblyLocatorAndroid::AutoRotationDetector() const { return TypeOf<AutoRotationDetectorAndroid>(); }
const TypeInfo& AssemblyLocatorAndroid::InAppRating() const { return TypeOf<InAppRatingAndroid>(); }
const TypeInfo& AssemblyLocatorAndroid::MailSender() const { return TypeOf<MailSenderAndroid>(); }
const TypeInfo& AssemblyLocatorAndroid::NativeData() const { return TypeOf<NativeDataAndroid>(); }
const TypeInfo& AssemblyLocatorAndroid::NativePopup() const { return TypeOf<NativePopupAndroid>(); }
const TypeInfo& AssemblyLocatorAndroid::BottomAreaBlocker() const { return TypeOf<BottomAreaBlockerAndroid>(); }
const TypeInfo& AssemblyLocatorAndroid::DeviceClassifier() const { return TypeOf<DeviceClassifierAndroid>(); }
const TypeInfo& AssemblyLocatorAndroid::PreciseLocale() const { return TypeOf<PreciseLocaleAndroid>(); }
const TypeInfo& AssemblyLocatorAndroid::NativeGallery() const { return TypeOf<NativeGalleryAndroid>(); }
const TypeInfo& AssemblyLocatorAndroid::SocialMediaManager() const { return TypeOf<SocialMediaManagerAndroid>(); }
const TypeInfo& AssemblyLocatorAndroid::CrossPromotionManager() const { return TypeOf<CrossPromotionManagerAndroid>(); }
const TypeInfo& AssemblyLocatorAndroid::GameCenterManager() const { return TypeOf<GameCenterManagerAndroid>(); }
// The lookup yields null while no class is registered under this name, and the base's type is
// returned then. Nothing is cached, so a class registered later is found by the next call. The
// string has to match the registered name exactly; a mismatch raises no error and just gives the
// fallback.
const TypeInfo& AssemblyLocatorAndroid::QuickActionManager() const {
    const TypeInfo* android = Engine::TypeRegistry::FindByName("Quenor.Ostrel.Core.QuickActionManagerAndroid");
    return android ? *android : BaseAssemblyLocator::QuickActionManager();
}

// Found by name like QuickActionManager, so this library needs no link-time dependency on the
// admin library.
const TypeInfo& AssemblyLocatorAndroid::BatteryTelemetryProvider() const {
    const TypeInfo* android = Engine::TypeRegistry::FindByName("Quenor.Ostrel.Admin.BatteryTelemetryProviderAndroid");
    return android ? *android : BaseAssemblyLocator::BatteryTelemetryProvider();
}
const TypeInfo& AssemblyLocatorAndroid::CpuUtilizationProvider() const {
    const TypeInfo* android = Engine::TypeRegistry::FindByName("Quenor.Ostrel.Admin.CpuUtilizationProviderAndroid");
    return android ? *android : BaseAssemblyLocator::CpuUtilizationProvider();
}

// Runs onSuccess before returning, so callers must be ready for the callback inside their own
// call. The failure callback is never used, and an empty onSuccess is skipped. IsAuthenticated
// still answers false afterwards.
void GameCenterManagerAndroid::AuthenticateInternal(std::function<void()> onSuccess, std::function<void()>) {
    if (onSuccess) onSuccess();
}

}  // namespace Quenor::Ostrel

// Type descriptions of AssemblyLocatorAndroid.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(GameCenterManagerAndroid, "Quenor.Ostrel.Core.GameCenterManagerAndroid") {
    t.Module("Quenor.Ostrel").Base<BaseGameCenterManager>();
}
LEXORA_TYPE(AssemblyLocatorAndroid, "Quenor.Ostrel.Core.Internal.AssemblyLocatorAndroid") {
    t.Module("Quenor.Ostrel").Base<BaseAssemblyLocator>();
}
}  // namespace Quenor::Ostrel
