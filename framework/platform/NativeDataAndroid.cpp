/*
 * Answers questions about the app, device, store and screen, largely by calling Java through the
 * activity or the application context. Methods with a try block turn a failure into a neutral
 * answer such as 0, false or the whole screen, while the others let the Java exception reach the
 * caller. The update check alone is asynchronous: a shared UpdateCheck keeps its handles alive
 * while the task runs, and its answer travels through MainThreadDispatcher. GetPackageSource
 * builds on GetInstallerPackageName, and the size queries share FileManagerSize.
 */
#include "framework/platform/NativeDataAndroid.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "framework/core/Log.h"
#include "framework/core/MainThreadDispatcher.h"
#include "framework/core/Tag.h"
#include "framework/platform/NativeBridgeAndroid.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

using Engine::Java::Arguments;
using Engine::Java::JavaClass;
using Engine::Java::JavaException;
using Engine::Java::JavaObject;

namespace {

const char* const FILE_MANAGER = "com.ostrel.nativefilemanager.NativeFileManager";
const char* const MUSIC_CHECKER = "com.quenor.musicchecker.MusicChecker";
const char* const CORE_LIB = "com.quenor.corelib.CoreLib";
const char* const UPDATE_MANAGER_FACTORY = "com.google.android.play.core.appupdate.AppUpdateManagerFactory";
const char* const COMPLETE_LISTENER = "com.google.android.gms.tasks.OnCompleteListener";

const JavaObject& Activity() { return NativeBridgeAndroid::HostActivity(); }
std::string PackageIdentifier() { return Engine::Application::Identifier(); }

// A Java exception's own message; any other failure's text.
std::string MessageOf(const std::exception& e) {
    // The pointer form of dynamic_cast yields null for other exception types instead of throwing,
    // so it can be used as a test inside a catch block.
    if (auto* java = dynamic_cast<const JavaException*>(&e)) return java->JavaMessage();
    return e.what();
}

bool ContainsIgnoringCase(const std::string& text, const std::string& part) {
    // tolower is undefined for negative values other than EOF, and a plain char holding a
    // non-ASCII byte can be negative, hence the casts.
    auto it = std::search(text.begin(), text.end(), part.begin(), part.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
    return it != text.end();
}

Engine::Rect WholeScreen() {
    return Engine::Rect(0, 0, static_cast<float>(Engine::Application::ScreenWidth()), static_cast<float>(Engine::Application::ScreenHeight()));
}

// A size from the file manager; 0 and an error line when it fails.
float FileManagerSize(const char* method, const char* what) {
    try {
        // The Java long becomes a float, which holds every whole number exactly only up to
        // 16,777,216; larger sizes may be rounded.
        return static_cast<float>(NativeBridgeAndroid::CallStaticMethod<std::int64_t>(FILE_MANAGER, method, NativeBridgeAndroid::Context()));
    } catch (const std::exception& e) {
        Log::Error(Tag::DATA, std::string("Failed to get ") + what + ": " + MessageOf(e));
        return 0;
    }
}

// One update check: what must live until the task completes (or the check fails).
struct UpdateCheck {
    Listener<bool> callback;
    JavaObject manager, task, listener;
    // Set by the first Answer; later ones are dropped, so the callback is invoked at most once
    // even if the failure path and the listener both report.
    bool answered = false;

    void Answer(bool available) {
        if (answered) return;
        answered = true;
        // The proxy's handler holds this check: releasing the handles ends that cycle.
        listener.Reset();
        task.Reset();
        manager.Reset();
        // Runs last, after the flag is set and the handles are released, so a callback that starts
        // another check finds this one finished.
        ListenerControlExtensions::SafeInvoke(callback, available);
    }

    // On the main thread, once the task has completed.
    void Completed() {
        bool available = false;
        try {
            // A completed task may still have failed, and getResult throws in that case, so
            // success is tested first.
            if (task.Call<bool>("isSuccessful")) {
                Log::Info(Tag::DATA, "Update check successful");
                JavaObject info = task.Call<JavaObject>("getResult");
                available = info.Call<int>("updateAvailability") == NativeDataAndroid::UPDATE_AVAILABLE;
            } else {
                Log::Error(Tag::DATA, "Update check failed");
            }
        } catch (const std::exception& e) {
            Log::Error(Tag::DATA, std::string("Error checking for updates: ") + e.what());
            available = false;
        }
        // Reached after success, a failed task and an exception alike, so no completion leaves the
        // caller waiting.
        Answer(available);
    }
};

}  // namespace

std::string NativeDataAndroid::GetPersistentDataPath() { return Engine::Application::PersistentDataPath(); }

std::string NativeDataAndroid::GetVersionCode() {
    JavaObject manager = Activity().Call<JavaObject>("getPackageManager");
    // The 0 asks for none of the optional parts of the package record; versionCode is filled in
    // without flags.
    JavaObject info = manager.Call<JavaObject>("getPackageInfo", PackageIdentifier(), 0);
    return std::to_string(info.Get<int>("versionCode"));
}

// The address constant has no trailing slash, so the path brings its own.
std::string NativeDataAndroid::GetStoreURL() { return std::string(STORE_WEB_ADDRESS) + "/store/apps/details?id=" + PackageIdentifier(); }

// Judges by physical size first and by the model name only in doubt. For example, 2560 by 1600
// pixels at 320 dpi is 8 by 5 inches, a diagonal of about 9.4 with aspect 1.6, hence a tablet.
// 1080 by 2400 at 400 dpi gives about 6.6 inches with aspect 2.2, so the model name decides.
bool NativeDataAndroid::GetIsTablet() {
    const int w = Engine::Application::ScreenWidth(), h = Engine::Application::ScreenHeight();
    JavaObject metrics = JavaObject::New("android.util.DisplayMetrics");
    {
        // getMetrics fills the object passed to it, so metrics is created before this block. The
        // window manager and the display serve only this call and are released at the closing
        // brace.
        JavaObject windowManager = Activity().Call<JavaObject>("getWindowManager");
        JavaObject display = windowManager.Call<JavaObject>("getDefaultDisplay");
        display.Call("getMetrics", metrics);
    }
    const float xdpi = metrics.Get<float>("xdpi"), ydpi = metrics.Get<float>("ydpi");
    const float width = static_cast<float>(w) / xdpi, height = static_cast<float>(h) / ydpi;
    const float diagonal = std::sqrt(width * width + height * height);
    const float aspect = static_cast<float>(std::max(w, h)) / static_cast<float>(std::min(w, h));
    if (diagonal >= 7.0f && aspect < 2.0f) return true;
    // Also reached by screens of 7 inches or more whose aspect is 2 or above, so a large but
    // elongated device can still qualify by name.
    if (diagonal >= 6.0f) {
        const std::string model = Engine::Application::DeviceModel();
        // The leading space makes the word start inside the model name count: "Foo Tab 8" matches
        // " tab", while "Footab 8" does not, nor does a model that begins with "Tab".
        return ContainsIgnoringCase(model, " pad") || ContainsIgnoringCase(model, " tab") || ContainsIgnoringCase(model, " matepad");
    }
    return false;
}

bool NativeDataAndroid::GetIsDarkModeOn() {
    JavaObject resources = Activity().Call<JavaObject>("getResources");
    JavaObject configuration = resources.Call<JavaObject>("getConfiguration");
    JavaClass configurationClass("android.content.res.Configuration");
    const int mask = configurationClass.GetStatic<int>("UI_MODE_NIGHT_MASK");
    const int yes = configurationClass.GetStatic<int>("UI_MODE_NIGHT_YES");
    // uiMode also carries the device type, so only the night bits are compared. With Android's
    // mask 0x30 and yes value 0x20, a uiMode of 0x21 gives 0x20 and true, while 0x11 gives 0x10
    // and false.
    return (configuration.Get<int>("uiMode") & mask) == yes;
}

bool NativeDataAndroid::GetIsMusicPlaying() {
    try {
        // Hands the activity to the checker before the query; a failure in either call reads as no
        // music playing.
        NativeBridgeAndroid::CallStaticMethod(MUSIC_CHECKER, "init", Activity());
        return NativeBridgeAndroid::CallStaticMethod<bool>(MUSIC_CHECKER, "isOtherMusicPlaying");
    } catch (const std::exception&) {
        return false;
    }
}

int NativeDataAndroid::GetFontSize() {
    JavaObject resources = Activity().Call<JavaObject>("getResources");
    JavaObject configuration = resources.Call<JavaObject>("getConfiguration");
    const float scale = configuration.Get<float>("fontScale");
    // 1.0 is the default text scale, so only the direction of the user's change is reported: 0.85
    // gives -1, 1.0 gives 0 and 1.15 gives 1.
    return scale < 1.0f ? -1 : scale > 1.0f ? 1 : 0;
}

int NativeDataAndroid::GetDisplaySize() {
    JavaObject resources = Activity().Call<JavaObject>("getResources");
    JavaObject metrics = resources.Call<JavaObject>("getDisplayMetrics");
    const int density = metrics.Get<int>("densityDpi");
    // The stable density is the device's own default, unaffected by the user's display-size
    // setting, so comparing with it shows which way that setting was moved. Against a stable 420,
    // a density of 480 gives 1 and 360 gives -1.
    const int stable = JavaClass("android.util.DisplayMetrics").GetStatic<int>("DENSITY_DEVICE_STABLE");
    return density < stable ? -1 : density > stable ? 1 : 0;
}

std::string NativeDataAndroid::GetInstallerPackageName() {
    try {
        JavaObject manager = Activity().Call<JavaObject>("getPackageManager");
        try {
            // Asks for the package that started the installation, whereas the fallback below asks
            // for the installer of record, so the two can differ for the same app. Any failure in
            // this block, not just a missing method, leads to the fallback.
            JavaObject source = manager.Call<JavaObject>("getInstallSourceInfo", PackageIdentifier());
            std::string name = source.Call<std::string>("getInitiatingPackageName");
            Engine::Debug::Log("Initiating package name: " + name);
            return name;
        } catch (const std::exception&) {
            // Before API 30 there is only the legacy query.
            std::string name = manager.Call<std::string>("getInstallerPackageName", PackageIdentifier());
            Engine::Debug::Log("Installer package name: " + name);
            return name;
        }
    } catch (const std::exception& e) {
        // Reached when the package manager cannot be had or the legacy query fails too; the caller
        // then gets an empty name instead of an exception.
        Engine::Debug::Log(std::string("Failed to get store info: ") + e.what());
        return {};
    }
}

Store NativeDataAndroid::GetPackageSource() {
    static const std::map<std::string, Store> stores = {
        {"com.android.vending", Store::PlayStore},
        {"com.amazon.venezia", Store::Amazon},
        {"com.sec.android.app.samsungapps", Store::Samsung},
        {"com.huawei.appmarket", Store::Huawei},
        {"com.xiaomi.mipicks", Store::Xiaomi},
        {"com.heytap.store", Store::Oppo},
        {"ru.rustore.app", Store::RuStore},
    };
    // The match is exact and case-sensitive. A name outside the table, including the empty one of
    // a failed query, gives Unknown.
    auto it = stores.find(GetInstallerPackageName());
    return it == stores.end() ? Store::Unknown : it->second;
}

void NativeDataAndroid::GetIsUpdateAvailableAsync(Listener<bool> callback) {
    // Shared ownership is needed because this method returns before the task completes: the
    // proxy's handler and the queued lambdas keep the check alive until it has answered.
    auto check = std::make_shared<UpdateCheck>();
    check->callback = std::move(callback);
    try {
        check->manager = NativeBridgeAndroid::CallStaticMethod<JavaObject>(UPDATE_MANAGER_FACTORY, "create", Activity());
        check->task = check->manager.Call<JavaObject>("getAppUpdateInfo");
        // Called on a Java thread: only the hop to the main thread happens there.
        check->listener = JavaObject::Proxy(COMPLETE_LISTENER, [check](const std::string& method, const Arguments&) -> Engine::Java::Value {
            // The handler is told the called method by name and reacts only to the completion. The
            // lambda takes its own copy of the pointer, so the check outlives the release of the
            // proxy inside Answer.
            if (method == "onComplete") MainThreadDispatcher::Enqueue([check] { check->Completed(); });
            return {};
        });
        check->task.Call("addOnCompleteListener", check->listener);
    } catch (const std::exception& e) {
        Log::Error(Tag::DATA, std::string("Error checking for updates: ") + e.what());
        // Goes through the dispatcher as a completed task does, so both outcomes reach the
        // callback by the same route.
        MainThreadDispatcher::Enqueue([check] { check->Answer(false); });
    }
}

Engine::Rect NativeDataAndroid::GetSafeArea() {
    try {
        // Display cutouts exist in Android from API level 28; asking an older system for one would
        // fail on a missing method.
        if (JavaClass("android.os.Build$VERSION").GetStatic<int>("SDK_INT") < 28) return WholeScreen();
        JavaObject window = Activity().Call<JavaObject>("getWindow");
        JavaObject decor = window.Call<JavaObject>("getDecorView");
        JavaObject insets = decor.Call<JavaObject>("getRootWindowInsets");
        // Android gives null insets while the view is not attached to a window, for instance early
        // in the activity's life.
        if (!insets) return WholeScreen();
        JavaObject cutout = insets.Call<JavaObject>("getDisplayCutout");
        if (!cutout) {
            Engine::Debug::Log("Display cutout is null");
            return WholeScreen();
        }
        const int top = cutout.Call<int>("getSafeInsetTop");
        const int bottom = cutout.Call<int>("getSafeInsetBottom");
        const int left = cutout.Call<int>("getSafeInsetLeft");
        const int right = cutout.Call<int>("getSafeInsetRight");
        const int w = Engine::Application::ScreenWidth(), h = Engine::Application::ScreenHeight();
        // The rectangle starts at its lower left corner, so the bottom inset becomes y, and the
        // size loses the insets of both sides. On a 1080 by 2400 screen with top 90, bottom 40 and
        // no side insets, the result is x 0, y 40, width 1080, height 2270.
        return Engine::Rect(static_cast<float>(left), static_cast<float>(bottom), static_cast<float>(w - right - left),
                            static_cast<float>(h - top - bottom));
    } catch (const std::exception&) {
        return WholeScreen();
    }
}

Engine::Vector2Int NativeDataAndroid::GetScreenSize() {
    return Engine::Vector2Int(Engine::Application::ScreenWidth(), Engine::Application::ScreenHeight());
}

float NativeDataAndroid::GetPreferencesFileSize() { return FileManagerSize("getPreferencesFileSize", "preferences file size"); }
float NativeDataAndroid::GetAllPreferencesFileSize() { return FileManagerSize("getAllPreferencesFileSize", "size of all preferences files"); }
int NativeDataAndroid::GetPreferencesCount() {
    try {
        // Falls back as FileManagerSize does, so a 0 means either no keys or a failed query; only
        // the error line tells them apart.
        return NativeBridgeAndroid::CallStaticMethod<int>(FILE_MANAGER, "getPreferencesKeyCount", NativeBridgeAndroid::Context());
    } catch (const std::exception& e) {
        Log::Error(Tag::DATA, "Failed to get preferences count: " + MessageOf(e));
        return 0;
    }
}
float NativeDataAndroid::GetAppSize() { return FileManagerSize("getAppSize", "app size"); }
float NativeDataAndroid::GetDataSize() { return FileManagerSize("getDataSize", "data size"); }
float NativeDataAndroid::GetCacheSize() { return FileManagerSize("getCacheSize", "cache size"); }

int NativeDataAndroid::GetSoundLevel() {
    JavaObject audio = Activity().Call<JavaObject>("getSystemService", "audio");
    const int stream = JavaClass("android.media.AudioManager").GetStatic<int>("STREAM_MUSIC");
    const int volume = audio.Call<int>("getStreamVolume", stream);
    const int maximum = audio.Call<int>("getStreamMaxVolume", stream);
    // A stream without volume steps counts as silent rather than dividing by zero.
    if (maximum <= 0) return 0;
    // Multiplying before dividing keeps the integer division from losing the fraction: volume 7 of
    // 15 gives 700 / 15 = 46, whereas 7 / 15 alone would be 0. The result is rounded down.
    return volume * 100 / maximum;
}

std::string NativeDataAndroid::GetTCString() {
    JavaObject preferences = NativeBridgeAndroid::CallStaticMethod<JavaObject>("android.preference.PreferenceManager",
                                                                              "getDefaultSharedPreferences", NativeBridgeAndroid::Context());
    // The key is the one under which consent tools following the IAB framework store their string;
    // the last argument is what Android returns when the key is absent.
    return preferences.Call<std::string>("getString", "IABTCF_TCString", "");
}

std::optional<IntentExtras> NativeDataAndroid::GetIntentData() {
    JavaObject extras = NativeBridgeAndroid::CallStaticMethod<JavaObject>(CORE_LIB, "GetAllIntentExtras", Activity());
    // A null map gives no value, which callers can tell apart from an IntentExtras without
    // entries.
    if (!extras) return std::nullopt;
    IntentExtras data;
    JavaObject entries = extras.Call<JavaObject>("entrySet");
    JavaObject iterator = entries.Call<JavaObject>("iterator");
    while (iterator.Call<bool>("hasNext")) {
        // Declared inside the loop so that each entry's handle is released before the next is
        // fetched, and handles do not pile up with the number of extras.
        JavaObject entry = iterator.Call<JavaObject>("next");
        data[entry.Call<std::string>("getKey")] = entry.Call<std::string>("getValue");
    }
    return data;
}

}  // namespace Quenor::Ostrel

// Type descriptions of NativeDataAndroid.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(NativeDataAndroid, "Quenor.Ostrel.Core.NativeDataAndroid") { t.Module("Quenor.Ostrel").Base<BaseNativeData>(); }
}  // namespace Quenor::Ostrel
