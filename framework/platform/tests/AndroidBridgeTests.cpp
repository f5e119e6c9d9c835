#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "framework/platform/AssemblyLocatorAndroid.h"
#include "framework/platform/NativeBridgeAndroid.h"
#include "framework/platform/tests/AndroidTestSupport.h"

namespace Quenor::Ostrel {
namespace {

using Engine::Java::JavaException;
using Strings = std::vector<std::string>;

class AndroidBridge : public Testing::AndroidTest {};

TEST_F(AndroidBridge, OpenSettingsMakesItsSixCallsAndReleasesWhatItMade) {
    (void)NativeBridgeAndroid::HostActivity();
    const std::size_t live = Java().LiveHandles();
    Java().ClearJournal();

    NativeBridgeAndroid::OpenSettings();

    EXPECT_EQ(Java().Journal(), (Strings{
                                    "android.app.Activity.getPackageName()",
                                    "find android.net.Uri",
                                    "android.net.Uri.fromParts(\"package\", \"com.quenor.lexora\", null)",
                                    "new android.content.Intent(\"android.settings.APPLICATION_DETAILS_SETTINGS\", android.net.Uri)",
                                    "android.content.Intent.addCategory(\"android.intent.category.DEFAULT\")",
                                    "android.content.Intent.setFlags(268435456)",
                                    "android.app.Activity.startActivity(android.content.Intent)",
                                    "release android.content.Intent",
                                    "release android.net.Uri",
                                    "release class android.net.Uri",
                                }));
    EXPECT_EQ(Java().LiveHandles(), live);
    ASSERT_EQ(android.startedIntents.size(), 1u);
    EXPECT_EQ(std::get<std::string>(android.startedIntents[0]->fields["categories"]), "android.intent.category.DEFAULT");
}

TEST_F(AndroidBridge, OpenSettingsFailingAtAnyStepStillReleasesInReverseOrder) {
    struct Case {
        const char* member;
        Strings releases;   // in order, after the failing call
    };
    const Case cases[] = {
        {"android.app.Activity.getPackageName", {}},
        {"android.net.Uri.fromParts", {"release class android.net.Uri"}},
        {"android.content.Intent.<init>", {"release android.net.Uri", "release class android.net.Uri"}},
        {"android.content.Intent.addCategory", {"release android.content.Intent", "release android.net.Uri", "release class android.net.Uri"}},
        {"android.content.Intent.setFlags", {"release android.content.Intent", "release android.net.Uri", "release class android.net.Uri"}},
        {"android.app.Activity.startActivity", {"release android.content.Intent", "release android.net.Uri", "release class android.net.Uri"}},
    };
    (void)NativeBridgeAndroid::HostActivity();
    const std::size_t live = Java().LiveHandles();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        Java().ClearFailures();
        Java().FailOn(c.member, "java.lang.SecurityException", "denied");
        Java().ClearJournal();
        EXPECT_THROW(NativeBridgeAndroid::OpenSettings(), JavaException);
        EXPECT_EQ(Java().LiveHandles(), live);
        Strings journal = Java().Journal();
        Strings releases;
        for (const auto& line : journal)
            if (line.rfind("release", 0) == 0) releases.push_back(line);
        EXPECT_EQ(releases, c.releases);
    }
    EXPECT_TRUE(android.startedIntents.empty());
}

TEST_F(AndroidBridge, HostActivityIsKeptOnceFoundAndAskedAgainWhileNull) {
    Device().activityReady = false;
    EXPECT_FALSE(NativeBridgeAndroid::HostActivity());
    Device().activityReady = true;
    EXPECT_TRUE(NativeBridgeAndroid::HostActivity());
    Java().ClearJournal();
    EXPECT_TRUE(NativeBridgeAndroid::HostActivity());
    EXPECT_TRUE(Java().Journal().empty()) << "a found activity is not asked for again";
}

TEST_F(AndroidBridge, ContextFirstFetchesAndKeepsBoth) {
    EXPECT_EQ(Java().Resolve(NativeBridgeAndroid::Context().Raw()), android.application);
    Java().ClearJournal();
    EXPECT_EQ(Java().Resolve(NativeBridgeAndroid::HostActivity().Raw()), android.activity);
    EXPECT_EQ(Java().Resolve(NativeBridgeAndroid::Context().Raw()), android.application);
    EXPECT_TRUE(Java().Journal().empty());
}

TEST_F(AndroidBridge, StaticCallsLookTheClassUpEachTimeAndPassJavaFailuresOn) {
    const char* plugin = "com.quenor.preciselocale.PreciseLocale";
    EXPECT_EQ(NativeBridgeAndroid::CallStaticMethod<std::string>(plugin, "getRegion"), "DE");
    EXPECT_EQ(NativeBridgeAndroid::CallStaticMethod<std::string>(plugin, "getCurrencyCode"), "EUR");
    EXPECT_EQ(NativeBridgeAndroid::CallStaticMethod<std::int64_t>("com.ostrel.nativefilemanager.NativeFileManager", "getAppSize",
                                                                  NativeBridgeAndroid::Context()),
              Device().appSize);
    const Strings journal = Java().Journal();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), std::string("find ") + plugin), 2);
    EXPECT_THROW(NativeBridgeAndroid::CallStaticMethod("com.example.Missing", "run"), JavaException);
    Java().FailOn(std::string(plugin) + ".getRegion");
    EXPECT_THROW(NativeBridgeAndroid::CallStaticMethod<std::string>(plugin, "getRegion"), JavaException);
}

TEST_F(AndroidBridge, AutoRotationFollowsTheSystemSetting) {
    const std::optional<int> values[] = {0, 1, 2, std::nullopt};
    for (const auto& value : values) {
        SCOPED_TRACE(value ? std::to_string(*value) : "absent");
        Device().systemSettings.clear();
        if (value) Device().systemSettings["accelerometer_rotation"] = *value;
        EXPECT_EQ(ReflectionHelper::GetServiceInstance<BaseAutoRotationDetector>()->AutoRotationEnabled(), value == 1);
    }
}

// The registry on Android: the Android class for each service built so far, the placeholder for
// the rest (the three marked as base defaults stay placeholders for good).
TEST_F(AndroidBridge, TypeMapAnswersAndroidClassesAndPlaceholders) {
    EXPECT_EQ(ReflectionHelper::PlatformWord(), "Android");
    const std::pair<const char*, const char*> services[] = {
        {"AutoRotationDetector", "AutoRotationDetectorAndroid"},
        {"CountryTierTracker", "CountryTierTrackerPlaceholder"},
        {"InAppRating", "InAppRatingAndroid"},
        {"Log", "LogPlaceholder"},
        {"MailSender", "MailSenderAndroid"},
        {"EngineHub", "EngineHubPlaceholder"},
        {"NativeData", "NativeDataAndroid"},
        {"NativePopup", "NativePopupAndroid"},
        {"DeviceClassifier", "DeviceClassifierAndroid"},
        {"BottomAreaBlocker", "BottomAreaBlockerAndroid"},
        {"NativeGallery", "NativeGalleryAndroid"},
        {"PreciseLocale", "PreciseLocaleAndroid"},
        {"SocialMediaManager", "SocialMediaManagerAndroid"},
        {"CrossPromotionManager", "CrossPromotionManagerAndroid"},
        {"GameCenterManager", "GameCenterManagerAndroid"},
        {"QuickActionManager", "QuickActionManagerPlaceholder"},
        {"BatteryTelemetryProvider", "BatteryTelemetryProviderPlaceholder"},
        {"CpuUtilizationProvider", "CpuUtilizationProviderPlaceholder"},
    };
    for (const auto& [service, served] : services) {
        SCOPED_TRACE(service);
        const Engine::TypeInfo* base = Engine::TypeRegistry::FindByName(std::string("Quenor.Ostrel.Core.Base") + service);
        ASSERT_NE(base, nullptr);
        EXPECT_EQ(ReflectionHelper::GetServiceType(*base).Name(), served);
    }
    const Engine::TypeInfo* notifications = Engine::TypeRegistry::FindByName(BaseAssemblyLocator::NOTIFICATION_MANAGER_BASE);
    ASSERT_NE(notifications, nullptr);
    EXPECT_EQ(ReflectionHelper::GetServiceType(*notifications).Name(), "NotificationManagerAndroid");
}

}  // namespace
}  // namespace Quenor::Ostrel
