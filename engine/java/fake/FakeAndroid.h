// An Android device on the fake Java runtime: the running activity and its application context, the
// system services and classes the framework's Android classes call, the store's update and review
// libraries with their tasks, the locale plug-in and the application's companion classes. Tests set
// the device's facts in `device`; the fake classes read them at each call.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/java/fake/FakeJavaRuntime.h"

namespace Engine::Java::Fake {

struct SafeInsets {
    int top = 0, bottom = 0, left = 0, right = 0;
};

struct AndroidDevice {
    bool activityReady = true;   // the player's current-activity field is set
    std::string packageName = "com.quenor.lexora";
    int versionCode = 1;
    int sdkInt = 34;

    // Install source: the initiating package (API 30 and later), then the legacy installer query.
    std::optional<std::string> initiatingPackage = std::string("com.android.vending");
    std::optional<std::string> installerPackage = std::string("com.android.vending");

    // Display and configuration.
    float xdpi = 400, ydpi = 400;
    int densityDpi = 420, densityStable = 420;
    int uiMode = 0x11;   // normal type, night off
    float fontScale = 1.0f;
    bool hasWindowInsets = true;
    std::optional<SafeInsets> cutout;

    // Packages with a launch intent (getLaunchIntentForPackage answers null for the others).
    std::vector<std::string> launchablePackages;
    // Other packages installed besides this app: getPackageInfo answers them, and an intent aimed at a
    // package (setPackage) starts only when that package is here.
    std::vector<std::string> installedPackages = {"com.android.vending"};

    std::map<std::string, int> systemSettings;   // Settings$System
    int musicVolume = 7, musicMaxVolume = 15;
    bool otherMusicPlaying = false;
    std::map<std::string, std::string> sharedPreferences;   // the default preferences file
    std::optional<std::vector<std::pair<std::string, std::string>>> intentExtras;

    // The file manager's answers.
    std::int64_t preferencesFileSize = 2048, allPreferencesFileSize = 4096;
    std::int32_t preferencesKeyCount = 12;
    std::int64_t appSize = 50000000, dataSize = 3000000, cacheSize = 700000;

    // The device classifier's answers.
    float totalMemory = 8;
    std::int32_t apiLevel = 34;

    // The locale plug-in's answers.
    std::string region = "DE", language = "de", languageId = "de_DE", currencyCode = "EUR", currencySymbol = "€";

    // The store libraries: the update availability a completed check reports (2: available), and
    // the review steps' error codes (none: the step succeeds).
    std::int32_t updateAvailability = 1;
    std::optional<std::int32_t> reviewRequestError, reviewLaunchError;

    // The advertising-identifier service: the id, whether the user limits ad tracking, and a
    // failure of the lookup (its message) when set.
    std::string advertisingId = "38400000-8cf0-11bd-b23e-10b96e40000d";
    bool limitAdTracking = false;
    std::optional<std::string> advertisingIdError;

    // The gallery companion: whether saveImageToGallery answers null.
    bool gallerySaveFails = false;
};

class FakeAndroid {
public:
    FakeAndroid();
    ~FakeAndroid();
    FakeAndroid(const FakeAndroid&) = delete;
    FakeAndroid& operator=(const FakeAndroid&) = delete;

    // Makes this device's runtime the process's Java runtime (until destroyed).
    void Install();
    FakeJavaRuntime& Runtime() { return *_runtime; }

    AndroidDevice device;
    ObjectPtr activity, application;
    std::vector<ObjectPtr> startedIntents;    // what startActivity received
    std::vector<ObjectPtr> updateTasks;       // update checks not yet completed, oldest first

    // Completes the oldest pending update check on a Java thread: its completion listeners are
    // called there. A failed check has no result.
    void CompleteUpdateCheck(bool success);

    // AlertDialogs shown, oldest first. Fields: "title", "message" (the spanned text's HTML), the
    // labels "positive", "negative", "neutral" (absent when not set), "cancelable",
    // "canceledOnTouchOutside", "view" (a form's EditText, whose "text" and "inputType" are fields)
    // and "button-1"… (its Buttons, "enabled" a field).
    std::vector<ObjectPtr> shownDialogs;
    // The bottom blocker views made, and the height of the one created and not yet destroyed.
    int bottomViewsMade = 0;
    std::optional<std::int32_t> bottomViewHeight;
    // A press of the dialog's button (−1 positive, −2 negative, −3 neutral) on the UI thread.
    void PressDialogButton(const ObjectPtr& dialog, int which);
    // The user types into the form's text box on the UI thread: its watchers hear the new text.
    void TypeIntoDialog(const ObjectPtr& dialog, const std::string& text);

    // Pictures the gallery companion saved (name, bytes), oldest first; it answers "content://gallery/<n>".
    std::vector<std::pair<std::string, ByteArray>> galleryImages;
    // com.quenor.gallery.GallerySaver.saveImage calls: path, object, success and error method.
    std::vector<std::vector<std::string>> gallerySaverCalls;
    // Whether com.quenor.lexora.screenshot.ScreenshotObserver was started and not stopped since.
    bool screenshotObserving = false;
    int screenshotObserverStarts = 0;

private:
    void DefineSharing();
    void DefineSystem();
    void DefineStoreLibraries();
    void DefineCompanions();
    void DefineDialogs();
    void SetText(Object& editText, const std::string& text);
    bool Installed(const std::string& package) const;
    ObjectPtr CompletedTask(std::optional<std::int32_t> error, const std::string& resultClass);

    std::shared_ptr<FakeJavaRuntime> _runtime;
    std::vector<ObjectPtr> _createdDialogs;
};

}  // namespace Engine::Java::Fake
