/*
 * Decides which concrete class stands behind each platform service's Base class. On first use
 * Locator() builds a class name from the platform word, creates that locator through the type
 * registry and has it fill its map; later lookups go straight to the map. The locator's virtual
 * entries supply the map's values, some as types and some as names that are resolved only if
 * registered. The chosen locator, or the text of the failure, stays in one shared Registry until
 * Reset() clears it.
 */
#include "framework/core/ReflectionHelper.h"

#include <utility>

#include "engine/core/Application.h"
#include "framework/core/EngineHub.h"
#include "framework/core/Log.h"
#include "framework/core/PlatformServices.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

using Engine::TypeInfo;
using Engine::TypeOf;

// The destructor is pure virtual to make the class abstract, yet it still needs this body, because
// the destructor of every derived locator calls it.
BaseAssemblyLocator::~BaseAssemblyLocator() = default;

// These entries are the fallbacks. A platform's locator overrides the ones it can serve and
// inherits a placeholder for the rest.
const TypeInfo& BaseAssemblyLocator::AutoRotationDetector() const { return TypeOf<AutoRotationDetectorPlaceholder>(); }
const TypeInfo& BaseAssemblyLocator::CountryTierTracker() const { return TypeOf<CountryTierTrackerPlaceholder>(); }
const TypeInfo& BaseAssemblyLocator::InAppRating() const { return TypeOf<InAppRatingPlaceholder>(); }
const TypeInfo& BaseAssemblyLocator::Log() const { return TypeOf<LogPlaceholder>(); }
const TypeInfo& BaseAssemblyLocator::MailSender() const { return TypeOf<MailSenderPlaceholder>(); }
const TypeInfo& BaseAssemblyLocator::EngineHub() const { return TypeOf<EngineHubPlaceholder>(); }
const TypeInfo& BaseAssemblyLocator::NativeData() const { return TypeOf<NativeDataPlaceholder>(); }
const TypeInfo& BaseAssemblyLocator::NativePopup() const { return TypeOf<NativePopupPlaceholder>(); }
const TypeInfo& BaseAssemblyLocator::DeviceClassifier() const { return TypeOf<DeviceClassifierPlaceholder>(); }
const TypeInfo& BaseAssemblyLocator::BottomAreaBlocker() const { return TypeOf<BottomAreaBlockerPlaceholder>(); }
// The Linux desktop keeps identity and the synchroniser's records in its saved-games folder, through
// the classes that serve the Android games service; platforms without saved games keep placeholders.
const char* BaseAssemblyLocator::BaseUserIdentification() const {
    // The test is on Application::Platform(), not on PlatformWord(), so being in the editor does
    // not by itself change the answer.
    return Engine::Application::Platform() == "Desktop" ? "Quenor.Ostrel.UserIdentificationAndroid"
                                                        : "Quenor.Ostrel.UserIdentificationPlaceholder";
}
const char* BaseAssemblyLocator::BaseUserDataSynchronizer() const {
    return Engine::Application::Platform() == "Desktop" ? "Quenor.Ostrel.UserDataSynchronizerAndroid"
                                                        : "Quenor.Ostrel.UserDataSynchronizerPlaceholder";
}
const char* BaseAssemblyLocator::BaseMainPurchaser() const { return "Quenor.Ostrel.MainPurchaserPlaceholder"; }
const char* BaseAssemblyLocator::NativeConsent() const { return "Quenor.Ostrel.Privacy.NativeConsentPlaceholder"; }
const char* BaseAssemblyLocator::NativeConsentBeggar() const { return "Quenor.Ostrel.Tools.NativeConsentBeggarPlaceholder"; }
const char* BaseAssemblyLocator::GdprManager() const { return "Quenor.Ostrel.Privacy.GdprManagerPlaceholder"; }
const char* BaseAssemblyLocator::NotificationManager() const { return "Quenor.Ostrel.Tools.Internal.NotificationManagerPlaceholder"; }
const TypeInfo& BaseAssemblyLocator::NativeGallery() const { return TypeOf<NativeGalleryPlaceholder>(); }
const TypeInfo& BaseAssemblyLocator::PreciseLocale() const { return TypeOf<PreciseLocalePlaceholder>(); }
const TypeInfo& BaseAssemblyLocator::SocialMediaManager() const { return TypeOf<SocialMediaManagerPlaceholder>(); }
const TypeInfo& BaseAssemblyLocator::CrossPromotionManager() const { return TypeOf<CrossPromotionManagerPlaceholder>(); }
const TypeInfo& BaseAssemblyLocator::GameCenterManager() const { return TypeOf<GameCenterManagerPlaceholder>(); }
const TypeInfo& BaseAssemblyLocator::QuickActionManager() const { return TypeOf<QuickActionManagerPlaceholder>(); }
const TypeInfo& BaseAssemblyLocator::BatteryTelemetryProvider() const { return TypeOf<BatteryTelemetryProviderPlaceholder>(); }
const TypeInfo& BaseAssemblyLocator::CpuUtilizationProvider() const { return TypeOf<CpuUtilizationProviderPlaceholder>(); }

// Must run on a finished object: called from the base constructor, the virtual entries would
// resolve to the versions here and a platform's overrides would be ignored.
void BaseAssemblyLocator::Init() {
    // Keys and values are addresses of type descriptions, so an override must return a reference
    // to an object that outlives the locator. The assignment replaces the whole map, which drops
    // anything from an earlier Init().
    serviceTypes = {
        {&TypeOf<BaseAutoRotationDetector>(), &AutoRotationDetector()},
        {&TypeOf<BaseCountryTierTracker>(), &CountryTierTracker()},
        {&TypeOf<BaseInAppRating>(), &InAppRating()},
        {&TypeOf<BaseLog>(), &Log()},
        {&TypeOf<BaseMailSender>(), &MailSender()},
        {&TypeOf<BaseEngineHub>(), &EngineHub()},
        {&TypeOf<BaseNativeData>(), &NativeData()},
        {&TypeOf<BaseNativePopup>(), &NativePopup()},
        {&TypeOf<BaseDeviceClassifier>(), &DeviceClassifier()},
        {&TypeOf<BaseBottomAreaBlocker>(), &BottomAreaBlocker()},
        {&TypeOf<BaseNativeGallery>(), &NativeGallery()},
        {&TypeOf<BasePreciseLocale>(), &PreciseLocale()},
        {&TypeOf<BaseSocialMediaManager>(), &SocialMediaManager()},
        {&TypeOf<BaseCrossPromotionManager>(), &CrossPromotionManager()},
        {&TypeOf<BaseGameCenterManager>(), &GameCenterManager()},
        {&TypeOf<BaseQuickActionManager>(), &QuickActionManager()},
        {&TypeOf<BaseBatteryTelemetryProvider>(), &BatteryTelemetryProvider()},
        {&TypeOf<BaseCpuUtilizationProvider>(), &CpuUtilizationProvider()},
    };
    // The list type is deduced from its elements, so each pair must have the same type, here two
    // const char*. An entry that returned std::string would not compile in this list.
    for (auto [base, service] : {std::pair{USER_IDENTIFICATION_BASE, BaseUserIdentification()},
                                 std::pair{USER_DATA_SYNCHRONIZER_BASE, BaseUserDataSynchronizer()},
                                 std::pair{MAIN_PURCHASER_BASE, BaseMainPurchaser()},
                                 std::pair{NATIVE_CONSENT_BASE, NativeConsent()},
                                 std::pair{NATIVE_CONSENT_BEGGAR_BASE, NativeConsentBeggar()},
                                 std::pair{GDPR_MANAGER_BASE, GdprManager()},
                                 std::pair{NOTIFICATION_MANAGER_BASE, NotificationManager()}}) {
        const TypeInfo* baseType = Engine::TypeRegistry::FindByName(base);
        const TypeInfo* serviceType = Engine::TypeRegistry::FindByName(service);
        // Both names must resolve. If one is not registered the service gets no entry, and the gap
        // shows up later as the exception from GetServiceType(), not here.
        if (baseType && serviceType) serviceTypes[baseType] = serviceType;
    }
}

const TypeInfo& BaseAssemblyLocator::GetServiceType(const TypeInfo& base) const {
    // The match is by exact address: asking with a class derived from a service's Base does not
    // find that service.
    auto it = serviceTypes.find(&base);
    if (it == serviceTypes.end())
        throw std::out_of_range("The given key '" + base.FullName() + "' was not present in the dictionary.");
    return *it->second;
}

namespace {

struct Registry {
    // Records that a choice was attempted, not that it succeeded; success is a non-null locator.
    bool chosen = false;
    std::shared_ptr<BaseAssemblyLocator> locator;
    // Kept so that later calls can throw the same message without searching again.
    std::string failure;
};

Registry& State() {
    static Registry r;
    return r;
}

BaseAssemblyLocator& Locator() {
    Registry& r = State();
    if (!r.chosen) {
        // Set before the search, so a platform without a locator is looked up once and not on each
        // call. A type registered afterwards is noticed only after Reset().
        r.chosen = true;
        // For the word "IOS" this gives "Quenor.Ostrel.Core.Internal.AssemblyLocatorIOS". The
        // spelling of the word is thus part of the class name a platform library must register.
        std::string name = std::string(ReflectionHelper::LOCATOR_PREFIX) + ReflectionHelper::PlatformWord();
        const TypeInfo* type = Engine::TypeRegistry::FindByName(name);
        // The desktop's locator comes with the platform library; the kernel alone runs on placeholders.
        if (!type && ReflectionHelper::PlatformWord() == "Desktop")
            type = Engine::TypeRegistry::FindByName(std::string(ReflectionHelper::LOCATOR_PREFIX) + "Placeholder");
        std::shared_ptr<void> made = type ? type->Create() : nullptr;
        // The registry hands out an untyped pointer. Upcast turns it into the base's address,
        // which a plain cast from void* could not adjust if the base lay at an offset.
        void* base = made ? type->Upcast(made.get(), TypeOf<BaseAssemblyLocator>()) : nullptr;
        if (base) {
            // This shared_ptr shares ownership with made but points at the base part, so the
            // object is still destroyed the way Create() set up.
            r.locator = std::shared_ptr<BaseAssemblyLocator>(made, static_cast<BaseAssemblyLocator*>(base));
            r.locator->Init();
        } else {
            // The name is the platform's own, even when the desktop also tried the placeholder.
            r.failure = "No platform-service locator " + name;
        }
    }
    if (!r.locator) throw std::runtime_error(r.failure);
    return *r.locator;
}

}  // namespace

std::string ReflectionHelper::PlatformWord() {
    // Checked first, so the editor keeps its own word whatever platform it reports.
    if (Engine::Application::IsEditor()) return "Editor";
    std::string platform = Engine::Application::Platform();
    if (platform == "Android") return "Android";
    if (platform == "Desktop") return "Desktop";
    // Two spellings lead to one word, since the word goes into a case-sensitive class name.
    if (platform == "iOS" || platform == "IOS") return "IOS";
    return "Placeholder";
}

const TypeInfo& ReflectionHelper::GetServiceType(const TypeInfo& base) { return Locator().GetServiceType(base); }

// Drops the locator and the failure text together. Service instances already handed out hold their
// own ownership and live on.
void ReflectionHelper::Reset() { State() = Registry{}; }

DevelopmentMonitoringPowerSnapshot BatteryTelemetryProviderPlaceholder::GetPowerSnapshot() {
    DevelopmentMonitoringPowerSnapshot s;
    // The mode tells a reader why there is no reading: run in the editor, or a platform without
    // telemetry. The other fields keep their defaults.
    s.Mode = Engine::Application::IsEditor() ? DevelopmentMonitoringPowerMode::EditorUnavailable
                                             : DevelopmentMonitoringPowerMode::Unavailable;
    return s;
}

DevelopmentMonitoringThermalSnapshot BatteryTelemetryProviderPlaceholder::GetThermalSnapshot() {
    DevelopmentMonitoringThermalSnapshot s;
    s.Mode = Engine::Application::IsEditor() ? DevelopmentMonitoringThermalMode::EditorUnavailable
                                             : DevelopmentMonitoringThermalMode::Unavailable;
    return s;
}

}  // namespace Quenor::Ostrel

// Type descriptions of ReflectionHelper.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(BaseAssemblyLocator, "Quenor.Ostrel.Core.Internal.BaseAssemblyLocator") { t.Module("Quenor.Ostrel"); }
// The registered name must equal LOCATOR_PREFIX plus "Placeholder", as Locator() finds the class
// by that text alone.
LEXORA_TYPE(AssemblyLocatorPlaceholder, "Quenor.Ostrel.Core.Internal.AssemblyLocatorPlaceholder") {
    // Declares the inheritance that Locator() relies on when it upcasts the new object to
    // BaseAssemblyLocator.
    t.Module("Quenor.Ostrel").Base<BaseAssemblyLocator>();
}
}  // namespace Quenor::Ostrel
