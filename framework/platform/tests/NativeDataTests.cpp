/*
 * Runs the NativeData queries against a fake Android device and then against the desktop
 * placeholders. An Android test sets values on Device(), asks NativeData and compares the answer;
 * FailOn makes a named Java member throw, and the journal shows which calls reached Java. Some
 * answers are kept between calls, so a test that changes the device midway depends on which ones
 * are. Java failures end in two ways: some queries log or answer a neutral value, others let the
 * JavaException reach the caller. The update check is asynchronous and answers on the main thread
 * during a frame.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"
#include "framework/core/NativeData.h"
#include "framework/core/ResourceData.h"
#include "framework/platform/NativeBridgeAndroid.h"
#include "framework/platform/NativeDataAndroid.h"
#include "framework/platform/tests/AndroidTestSupport.h"

namespace Quenor::Ostrel {
namespace {

using Engine::Java::Fake::SafeInsets;

// Counts journal lines, not occurrences: a line holding the fragment twice adds one.
std::size_t Count(const std::vector<std::string>& journal, const std::string& fragment) {
    std::size_t n = 0;
    for (const auto& line : journal)
        if (line.find(fragment) != std::string::npos) ++n;
    return n;
}

class AndroidNativeData : public Testing::AndroidTest {};

// Size is the pixel diagonal divided by the dpi. For 1000 x 2000 the diagonal is about 2236
// pixels, so 344 dpi gives 6.5" and 379 dpi gives 5.9". At 7.0" an aspect below 2.0 is enough
// without a telling model name, while at exactly 2.0 the name has to decide. A tablet name also
// carries a 6.5" screen, but not a 5.9" one.
TEST_F(AndroidNativeData, TabletRule) {
    struct Case {
        const char* name;
        int width, height;
        float dpi;
        const char* model;
        bool tablet;
    };
    // 318.161163 and 319.438263 dpi put the diagonals of these screens at 7.0".
    const Case cases[] = {
        {"7.0\" at aspect 1.99", 1000, 1990, 318.161163f, "Pixel 7", true},
        {"7.0\" at aspect 2.0", 1000, 2000, 319.438263f, "Pixel 7", false},
        {"7.0\" at aspect 2.0, \" Tab\"", 1000, 2000, 319.438263f, "Galaxy Tab S9", true},
        {"6.5\" with \" tab\"", 1000, 2000, 344.0f, "Lenovo tab M8", true},
        {"6.5\" with \" Pad\"", 1000, 2000, 344.0f, "Xiaomi Pad 6", true},
        {"6.5\" with \" MatePad\"", 1000, 2000, 344.0f, "HUAWEI MatePad 11", true},
        {"6.5\" phone", 1000, 2000, 344.0f, "Pixel 7", false},
        {"5.9\" with \" Tab\"", 1000, 2000, 379.0f, "Galaxy Tab A", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tablet flag is kept after the first answer, so without this each later case would
        // get the first case's true.
        NativeData::Reset();
        Engine::Application::SetScreenSize(c.width, c.height);
        // Both axes get the same density, so the cases don't tell which of the two the diagonal
        // uses.
        Device().xdpi = Device().ydpi = c.dpi;
        Engine::Application::SetDeviceModel(c.model);
        EXPECT_EQ(NativeData::IsTablet(), c.tablet);
    }
}

TEST_F(AndroidNativeData, FontAndDisplaySizes) {
    // The answer is a sign, not a size: -1 below the normal scale of 1.0, 0 at it and 1 above. A
    // step of 0.01 already counts, so no wide tolerance may be added around 1.0.
    const std::pair<float, int> scales[] = {{0.99f, -1}, {1.0f, 0}, {1.01f, 1}};
    for (const auto& [scale, size] : scales) {
        Device().fontScale = scale;
        EXPECT_EQ(NativeData::FontSize(), size) << scale;
    }
    // The same sign for the display: 420 reads as normal on this device, 400 as smaller and 480 as
    // larger.
    const std::pair<int, int> densities[] = {{400, -1}, {420, 0}, {480, 1}};
    for (const auto& [density, size] : densities) {
        Device().densityDpi = density;
        EXPECT_EQ(NativeData::DisplaySize(), size) << density;
    }
}

TEST_F(AndroidNativeData, DarkModeAndMusic) {
    // The two values differ just in the bits of mask 0x30, where Android keeps night mode: 0x20 is
    // on, 0x10 is off. The low digit is 1 in both, so comparing the whole value with 0x20 would
    // miss the dark case.
    Device().uiMode = 0x21;
    EXPECT_TRUE(NativeData::IsDarkModeOn());
    Device().uiMode = 0x11;
    EXPECT_FALSE(NativeData::IsDarkModeOn());
    Device().otherMusicPlaying = true;
    EXPECT_TRUE(NativeData::IsMusicPlaying());
    // Other music is still set as playing, so the false below comes from the failure, which this
    // query swallows.
    Java().FailOn("com.quenor.musicchecker.MusicChecker.isOtherMusicPlaying");
    EXPECT_FALSE(NativeData::IsMusicPlaying());
}

TEST_F(AndroidNativeData, SoundLevel) {
    struct Case {
        int volume, maximum, level;
        bool muted;
    };
    // The level is a whole percentage, rounded down: 7 of 15 is 46.67 and gives 46. A maximum of 0
    // must give 0 and muted instead of a division by zero.
    const Case cases[] = {{7, 15, 46, false}, {0, 15, 0, true}, {15, 15, 100, false}, {0, 0, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.volume) + " of " + std::to_string(c.maximum));
        Device().musicVolume = c.volume;
        Device().musicMaxVolume = c.maximum;
        EXPECT_EQ(NativeData::SoundLevel(), c.level);
        EXPECT_EQ(NativeData::IsMuted(), c.muted);
    }
}

// The package name has to match exactly, case included: "com.android.Vending" is Unknown although
// "com.android.vending" is the Play Store. No installer at all is Unknown too, not an error.
TEST_F(AndroidNativeData, InstallSourceFromTheInstallerPackage) {
    const std::pair<std::optional<std::string>, Store> cases[] = {
        {"com.android.vending", Store::PlayStore},
        {"com.amazon.venezia", Store::Amazon},
        {"com.sec.android.app.samsungapps", Store::Samsung},
        {"com.huawei.appmarket", Store::Huawei},
        {"com.xiaomi.mipicks", Store::Xiaomi},
        {"com.heytap.store", Store::Oppo},
        {"ru.rustore.app", Store::RuStore},
        {"com.android.Vending", Store::Unknown},
        {"com.google.android.packageinstaller", Store::Unknown},
        {std::nullopt, Store::Unknown},
    };
    for (const auto& [installer, store] : cases) {
        SCOPED_TRACE(installer.value_or("none"));
        Device().initiatingPackage = installer;
        EXPECT_EQ(NativeData::InstallSource(), store);
    }
}

TEST_F(AndroidNativeData, InstallerPackageFallsBackToTheLegacyQueryThenToEmpty) {
    Engine::Debug::Capture capture;
    // Android's newer install source query came with level 30, so at 29 the name has to come from
    // getInstallerPackageName, which reads installerPackage here.
    Device().sdkInt = 29;
    Device().installerPackage = "com.amazon.venezia";
    EXPECT_EQ(NativeData::InstallSource(), Store::Amazon);
    EXPECT_TRUE(capture.Contains("Installer package name: com.amazon.venezia"));

    Java().FailOn("android.content.pm.PackageManager.getInstallerPackageName");
    EXPECT_EQ(NativeData::InstallSource(), Store::Unknown);
    // Empty even though the install source found the Amazon package above: that success left
    // nothing in the name kept for InstallerPackageName.
    EXPECT_EQ(NativeData::InstallerPackageName(), "");
    EXPECT_TRUE(capture.Contains("Failed to get store info: java.lang.RuntimeException: injected failure"));
}

TEST_F(AndroidNativeData, SafeArea) {
    Engine::Application::SetScreenSize(1080, 2400);
    const Engine::Rect whole(0, 0, 1080, 2400);
    Device().cutout = SafeInsets{80, 40, 10, 20};
    // Opposite insets are both taken off: the width is 1080 - 10 - 20 = 1050 and the height 2400 -
    // 80 - 40 = 2280. The origin moves to 10, 40.
    EXPECT_EQ(NativeData::SafeArea(), Engine::Rect(10, 40, 1050, 2280));

    // From here each step breaks one condition and must give the whole screen. The earlier
    // condition is restored before the next is broken, so that each fallback is reached by its own
    // cause.
    Device().sdkInt = 27;
    EXPECT_EQ(NativeData::SafeArea(), whole) << "below system level 28";
    Device().sdkInt = 34;
    Device().hasWindowInsets = false;
    EXPECT_EQ(NativeData::SafeArea(), whole) << "no window insets";
    Device().hasWindowInsets = true;
    Device().cutout.reset();
    Engine::Debug::Capture capture;
    EXPECT_EQ(NativeData::SafeArea(), whole) << "no cutout";
    EXPECT_TRUE(capture.Contains("Display cutout is null"));
    Device().cutout = SafeInsets{80, 40, 10, 20};
    // Last in the test because an injected failure stays until it is cleared.
    Java().FailOn("android.view.DisplayCutout.getSafeInsetLeft");
    EXPECT_EQ(NativeData::SafeArea(), whole) << "a failing query";
}

TEST_F(AndroidNativeData, UpdateCheckAnsweredOnAJavaThreadReachesTheCallbackOnceOnTheMainThread) {
    (void)NativeBridgeAndroid::HostActivity();
    // Taken after the host activity was fetched, so a handle kept for it is already in the
    // baseline and the comparison at the end sees just what the check itself leaves behind.
    const std::size_t live = Java().LiveHandles();
    const auto mainThread = std::this_thread::get_id();
    std::vector<bool> answers;
    std::vector<std::thread::id> threads;
    NativeData::GetIsUpdateAvailableAsync(Listener<bool>([&](bool available) {
        // The thread is recorded with each answer: calling the listener straight from the Java
        // thread would give the right value but the wrong id.
        answers.push_back(available);
        threads.push_back(std::this_thread::get_id());
    }));
    Device().updateAvailability = NativeDataAndroid::UPDATE_AVAILABLE;
    // Completion comes from a Java thread and only queues work, so the answer waits for the frames
    // below.
    android.CompleteUpdateCheck(true);
    EXPECT_TRUE(answers.empty()) << "the Java thread only queues the handling";
    Frames(2);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(threads, std::vector<std::thread::id>{mainThread});
    EXPECT_EQ(Java().LiveHandles(), live) << "the check's manager, task and listener are released";
}

TEST_F(AndroidNativeData, UpdateCheckFailuresAnswerFalse) {
    Engine::Debug::Capture capture;
    std::vector<bool> answers;
    Listener<bool> record([&](bool available) { answers.push_back(available); });

    // The check itself succeeds here, but the value is not UPDATE_AVAILABLE, so the answer is
    // false. The second check completes as failed, and the third cannot even start because its
    // Java call throws.
    Device().updateAvailability = 1;
    NativeData::GetIsUpdateAvailableAsync(record);
    android.CompleteUpdateCheck(true);
    Frame();
    NativeData::GetIsUpdateAvailableAsync(record);
    android.CompleteUpdateCheck(false);
    Frame();
    EXPECT_TRUE(capture.Contains("OSTREL/DATA: Update check failed"));

    Java().FailOn("com.google.android.play.core.appupdate.AppUpdateManager.getAppUpdateInfo");
    NativeData::GetIsUpdateAvailableAsync(record);
    // The exception is raised during the call, yet the answer still waits for a frame. The
    // listener therefore isn't run inside the request, even on failure, and no CompleteUpdateCheck
    // is needed.
    EXPECT_EQ(answers.size(), 2u) << "queued for the main thread";
    Frame();
    EXPECT_EQ(answers, (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(capture.Contains("Error checking for updates: java.lang.RuntimeException: injected failure"));
    // The failure is still injected, so this takes the error path with an empty listener; the
    // frame lets the queued part run.
    NativeData::GetIsUpdateAvailableAsync({});   // no callback: nothing to call
    Frame();
}

// Empty text means not known yet and is asked again, while the first non-empty text stays even
// when the device changes. The tablet flag has no such empty value, so a stored false has to be
// told apart from nothing stored.
TEST_F(AndroidNativeData, CachesKeepNonEmptyAnswersAndTheTabletFlag) {
    Device().sharedPreferences.clear();
    EXPECT_EQ(NativeData::TCString(), "");
    Device().sharedPreferences["IABTCF_TCString"] = "CPx1";
    EXPECT_EQ(NativeData::TCString(), "CPx1") << "an empty answer is asked again";
    Device().sharedPreferences["IABTCF_TCString"] = "CPx2";
    EXPECT_EQ(NativeData::TCString(), "CPx1") << "a non-empty one is kept";

    Device().initiatingPackage.reset();
    EXPECT_EQ(NativeData::InstallerPackageName(), "");
    Device().initiatingPackage = "com.android.vending";
    EXPECT_EQ(NativeData::InstallerPackageName(), "com.android.vending");
    Device().initiatingPackage = "com.amazon.venezia";
    EXPECT_EQ(NativeData::InstallerPackageName(), "com.android.vending");
    EXPECT_EQ(NativeData::InstallSource(), Store::Amazon) << "the install source asks anew";

    // Cleared so that the count covers just the two calls below.
    Java().ClearJournal();
    EXPECT_FALSE(NativeData::IsTablet());
    EXPECT_FALSE(NativeData::IsTablet());
    EXPECT_EQ(Count(Java().Journal(), "getMetrics"), 1u) << "a false answer is kept too";

    Device().versionCode = 412;
    EXPECT_EQ(NativeData::VersionCode(), "412");
    Device().versionCode = 413;
    // The device now says 413, but the first answer is kept.
    EXPECT_EQ(NativeData::VersionCode(), "412");
    EXPECT_EQ(NativeData::StoreURL(), "https://play.google.com/store/apps/details?id=com.quenor.lexora");
}

TEST_F(AndroidNativeData, StorageSizesAndTheirFailures) {
    // Sizes are answered as float, so the expected value goes through the same conversion; a float
    // cannot hold every whole number above 2^24.
    EXPECT_EQ(NativeData::AppSize(), static_cast<float>(Device().appSize));
    EXPECT_EQ(NativeData::DataSize(), static_cast<float>(Device().dataSize));
    EXPECT_EQ(NativeData::CacheSize(), static_cast<float>(Device().cacheSize));
    EXPECT_EQ(NativeData::PreferencesFileSize(), static_cast<float>(Device().preferencesFileSize));
    EXPECT_EQ(NativeData::AllPreferencesFileSize(), static_cast<float>(Device().allPreferencesFileSize));
    EXPECT_EQ(NativeData::PreferencesCount(), Device().preferencesKeyCount);

    const std::pair<const char*, const char*> failures[] = {
        {"getAppSize", "Failed to get app size: denied"},
        {"getDataSize", "Failed to get data size: denied"},
        {"getCacheSize", "Failed to get cache size: denied"},
        {"getPreferencesKeyCount", "Failed to get preferences count: denied"},
    };
    // These lines carry just the exception's message, "denied", without the class name that the
    // installer and update checks log.
    for (const auto& [method, line] : failures) Java().FailOn(std::string("com.ostrel.nativefilemanager.NativeFileManager.") + method, "java.io.IOException", "denied");
    Engine::Debug::Capture capture;
    // A failed size reads as 0, the same as an empty one; the error line is what tells them apart.
    EXPECT_EQ(NativeData::AppSize(), 0.0f);
    EXPECT_EQ(NativeData::DataSize(), 0.0f);
    EXPECT_EQ(NativeData::CacheSize(), 0.0f);
    EXPECT_EQ(NativeData::PreferencesCount(), 0);
    for (const auto& [method, line] : failures) EXPECT_TRUE(capture.Contains(Engine::LogType::Error, line)) << line;
    EXPECT_EQ(NativeData::SubstitutePreferencesFileSize(), 0.0f);
}

TEST_F(AndroidNativeData, IntentExtras) {
    Device().intentExtras.reset();
    // An intent without extras gives no value, so callers have to check before reading the pairs.
    EXPECT_EQ(NativeData::IntentData(), std::nullopt);
    Device().intentExtras = std::vector<std::pair<std::string, std::string>>{{"notification_id", "daily"}, {"url", "lexora://puzzle/3"}};
    EXPECT_EQ(NativeData::IntentData(), (IntentExtras{{"notification_id", "daily"}, {"url", "lexora://puzzle/3"}}));
}

TEST_F(AndroidNativeData, JavaFailuresOfTheUncaughtFactsReachTheCaller) {
    // Font size and dark mode both read the configuration, so one injected failure reaches both.
    // Unlike the storage sizes, they have no fallback value and the caller has to handle the
    // exception.
    Java().FailOn("android.content.res.Resources.getConfiguration");
    EXPECT_THROW(NativeData::FontSize(), Engine::Java::JavaException);
    EXPECT_THROW(NativeData::IsDarkModeOn(), Engine::Java::JavaException);
    Java().FailOn("android.app.Activity.getWindowManager");
    EXPECT_THROW(NativeData::IsTablet(), Engine::Java::JavaException);
    Java().ClearFailures();
    Java().ClearJournal();
    (void)NativeData::IsTablet();
    // Had the throwing call stored a flag, this would be 0, because the later call would be
    // answered from it without asking Java.
    EXPECT_EQ(Count(Java().Journal(), "getMetrics"), 1u) << "a failed read was not kept";
}

class DesktopNativeData : public Testing::DesktopPlatformTest {};

TEST_F(DesktopNativeData, PlaceholderAnswers) {
    Engine::Application::SetScreenSize(750, 1334);
    EXPECT_EQ(NativeData::PersistentDataPath(), Engine::Application::PersistentDataPath());
    EXPECT_EQ(NativeData::VersionCode(), Engine::Application::Version());
    EXPECT_EQ(NativeData::StoreURL(), "market://details?id=com.quenor.lexora");
    EXPECT_FALSE(NativeData::IsTablet());
    EXPECT_FALSE(NativeData::IsRunningOnMac());
    EXPECT_FALSE(NativeData::IsDarkModeOn());
    EXPECT_FALSE(NativeData::IsMusicPlaying());
    // On Android -1 means smaller than normal; here it is a fixed placeholder and says nothing
    // about the display.
    EXPECT_EQ(NativeData::FontSize(), -1);
    EXPECT_EQ(NativeData::DisplaySize(), -1);
    // With no installer to ask, the answer is the store the build was made for.
    EXPECT_EQ(NativeData::InstallSource(), ResourceData::Instance()->BuildStore);
    EXPECT_EQ(NativeData::InstallerPackageName(), "");
    EXPECT_EQ(NativeData::SafeArea(), Engine::Rect(0, 0, 750, 1334));
    EXPECT_EQ(NativeData::ScreenSize(), Engine::Vector2Int(750, 1334));
    EXPECT_EQ(NativeData::AppSize() + NativeData::DataSize() + NativeData::CacheSize() + NativeData::PreferencesFileSize() +
                  NativeData::AllPreferencesFileSize(),
              0.0f);
    EXPECT_EQ(NativeData::PreferencesCount(), 0);
    EXPECT_EQ(NativeData::SoundLevel(), 0);
    EXPECT_FALSE(NativeData::IsMuted());
    EXPECT_EQ(NativeData::TCString(), "");
    EXPECT_EQ(NativeData::IntentData(), std::nullopt);

    std::vector<bool> answers;
    NativeData::GetIsUpdateAvailableAsync(Listener<bool>([&](bool available) { answers.push_back(available); }));
    // No frame is run first: the listener is called inside the request, unlike on Android, so
    // callers must cope with both orders.
    EXPECT_EQ(answers, std::vector<bool>{false}) << "at once";
    NativeData::GetIsUpdateAvailableAsync({});
}

}  // namespace
}  // namespace Quenor::Ostrel
