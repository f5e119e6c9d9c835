/*
 * Resolves base service types to the concrete types that serve the current platform, checking both
 * the type found and the instances made from it. Resolution goes by name: the platform word and
 * the service's name lead to a registered type, which an instance request then constructs and
 * logs. The platform is shared state, so a test that changes it calls Reset before asking again.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Application.h"
#include "framework/core/EngineHub.h"
#include "framework/core/Log.h"
#include "framework/core/PlatformServices.h"
#include "framework/core/ReflectionHelper.h"
#include "framework/core/tests/KernelTestSupport.h"

namespace Quenor::Ostrel {
namespace {

class RegistryTestFixture : public Testing::KernelTest {};

TEST_F(RegistryTestFixture, DesktopGetsEveryPlaceholder) {
    // An entry is the part that both names share: "Log" is looked up as Quenor.Ostrel.Core.BaseLog
    // and must resolve to Quenor.Ostrel.Core.LogPlaceholder.
    const char* services[] = {
        "AutoRotationDetector", "CountryTierTracker", "InAppRating", "Log", "MailSender",
        "EngineHub", "NativeData", "NativePopup", "DeviceClassifier",
        "BottomAreaBlocker", "NativeGallery", "PreciseLocale",
        "SocialMediaManager", "CrossPromotionManager", "GameCenterManager", "QuickActionManager",
        "BatteryTelemetryProvider", "CpuUtilizationProvider",
    };
    EXPECT_EQ(ReflectionHelper::PlatformWord(), "Desktop");
    for (const char* service : services) {
        SCOPED_TRACE(service);
        const Engine::TypeInfo* base = Engine::TypeRegistry::FindByName(std::string("Quenor.Ostrel.Core.Base") + service);
        // Fatal, because the next statement dereferences the pointer; the trace then names the
        // service that was not registered.
        ASSERT_NE(base, nullptr);
        EXPECT_EQ(ReflectionHelper::GetServiceType(*base).FullName(),
                  std::string("Quenor.Ostrel.Core.") + service + "Placeholder");
    }
    // A type that is no service base gives out_of_range, while a platform without a locator gives
    // runtime_error, so callers can tell the two apart.
    EXPECT_THROW(ReflectionHelper::GetServiceType<ReflectionHelper>(), std::out_of_range);
}

TEST_F(RegistryTestFixture, PlatformWithoutLocatorFailsEveryRequest) {
    Engine::Application::SetPlatform("iOS");
    ReflectionHelper::Reset();
    EXPECT_EQ(ReflectionHelper::PlatformWord(), "IOS");
    EXPECT_THROW(ReflectionHelper::GetServiceType<BaseLog>(), std::runtime_error);
    EXPECT_THROW(ReflectionHelper::GetServiceType<BaseNativeData>(), std::runtime_error);
}

TEST_F(RegistryTestFixture, EachInstanceRequestMakesANewOne) {
    Engine::Debug::Capture capture;
    auto a = ReflectionHelper::GetServiceInstance<BaseCpuUtilizationProvider>();
    auto b = ReflectionHelper::GetServiceInstance<BaseCpuUtilizationProvider>();
    ASSERT_TRUE(a && b);
    // Both instances are still alive here, so differing addresses prove two objects; had the first
    // been freed, its address could have been reused.
    EXPECT_NE(a.get(), b.get());
    auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "Instance created: CpuUtilizationProviderPlaceholder");
    EXPECT_EQ(lines[1].text, lines[0].text);
}

TEST_F(RegistryTestFixture, KernelProbePlaceholders) {
    // Starting at 50 shows that the probe writes 0 to its output even though it returns false.
    float percent = 50;
    EXPECT_FALSE(ReflectionHelper::GetServiceInstance<BaseCpuUtilizationProvider>()->TryGetCpuUtilization(percent));
    EXPECT_EQ(percent, 0.0f);
    EXPECT_TRUE(ReflectionHelper::GetServiceInstance<BaseAutoRotationDetector>()->AutoRotationEnabled());
    auto battery = ReflectionHelper::GetServiceInstance<BaseBatteryTelemetryProvider>();
    EXPECT_EQ(battery->GetPowerSnapshot().Mode, DevelopmentMonitoringPowerMode::Unavailable);
    EXPECT_FALSE(battery->GetPowerSnapshot().HasCurrentMilliAmps);
    EXPECT_EQ(battery->GetThermalSnapshot().Mode, DevelopmentMonitoringThermalMode::Unavailable);
}

}  // namespace
}  // namespace Quenor::Ostrel
