/*
 * Plays the part of an Android device for native code: it registers fake Java classes on a
 * FakeJavaRuntime, whose methods answer from the plain settings in device. Most lambdas read
 * device when they are called, so a changed setting shows up on the next call, while objects such
 * as PackageInfo keep the values copied when they were made. Calls the app makes leave traces, for
 * example in startedIntents, updateTasks and shownDialogs. CompleteUpdateCheck, PressDialogButton
 * and TypeIntoDialog then act as the system or the user and call back into the app's proxies.
 * Install must run before native code can find the runtime.
 */
#include "engine/java/fake/FakeAndroid.h"

#include <algorithm>

namespace Engine::Java::Fake {

namespace {

using R = FakeJavaRuntime;

// Keeps a missing text apart from an empty one: no value becomes a null Java object, while an
// empty string stays a string.
Value OrNull(const std::optional<std::string>& text) {
    if (text) return *text;
    return ObjectPtr{};
}

}  // namespace

// The application and the activity are made once, so repeated lookups return the same object. The
// Define functions store lambdas that capture this or a reference to device, so the object has to
// stay at its address while the runtime is in use.
FakeAndroid::FakeAndroid() : _runtime(std::make_shared<FakeJavaRuntime>()) {
    application = R::Make("android.app.Application");
    activity = R::Make("android.app.Activity");
    DefineSystem();
    DefineStoreLibraries();
    DefineCompanions();
    DefineDialogs();
    DefineSharing();
}

// Clears the current runtime only if it is still this one, so a runtime installed later by someone
// else stays in place. Available is asked first because Current throws when there is none.
FakeAndroid::~FakeAndroid() {
    // The fake classes point into this object: no one may call them once it is gone.
    if (JavaRuntime::Available() && JavaRuntime::Current() == _runtime) JavaRuntime::SetCurrent(nullptr);
}

void FakeAndroid::Install() { JavaRuntime::SetCurrent(_runtime); }

// The app's own package counts as installed without being listed in installedPackages.
bool FakeAndroid::Installed(const std::string& package) const {
    return package == device.packageName ||
           std::find(device.installedPackages.begin(), device.installedPackages.end(), package) != device.installedPackages.end();
}

void FakeAndroid::DefineSystem() {
    FakeJavaRuntime& rt = *_runtime;
    AndroidDevice& d = device;

    rt.Define(PLAYER_CLASS).StaticField(PLAYER_ACTIVITY_FIELD, [this]() -> Value {
        // With activityReady false the field reads as null, as it would before the player has an
        // activity.
        return device.activityReady ? activity : ObjectPtr{};
    });

    // Application and Activity name this class as their parent, so the methods below answer on
    // both.
    rt.Define("android.content.Context")
        .Method("getApplicationContext", [this](Object&, const Args&) -> Value { return application; })
        .Method("getPackageName", [&d](Object&, const Args&) -> Value { return d.packageName; })
        .Method("getPackageManager", [](Object&, const Args&) -> Value { return R::Make("android.content.pm.PackageManager"); })
        .Method("getContentResolver", [](Object&, const Args&) -> Value { return R::Make("android.content.ContentResolver"); })
        .Method("getResources", [](Object&, const Args&) -> Value { return R::Make("android.content.res.Resources"); })
        .Method("getSystemService", [](Object&, const Args& a) -> Value {
            // Audio is the only service offered; any other name gives null, so callers meet the
            // missing-service case.
            if (R::Text(a.at(0)) == "audio") return R::Make("android.media.AudioManager");
            return ObjectPtr{};
        });
    rt.Define("android.app.Application", "android.content.Context");
    rt.Define("android.app.Activity", "android.content.Context")
        .Method("getWindowManager", [](Object&, const Args&) -> Value { return R::Make("android.view.WindowManager"); })
        .Method("getWindow", [](Object&, const Args&) -> Value { return R::Make("android.view.Window"); })
        .Method("startActivity", [this](Object&, const Args& a) -> Value {
            const ObjectPtr intent = R::Obj(a.at(0));
            // The check applies only to intents on which setPackage stored a targetPackage; one
            // without it is started whatever is installed. The throw comes before the push, so
            // startedIntents holds successful starts only.
            if (intent && intent->fields.count("targetPackage") && !Installed(R::Text(intent->fields["targetPackage"])))
                R::Throw("android.content.ActivityNotFoundException", "No Activity found to handle Intent");
            startedIntents.push_back(intent);
            return {};
        })
        .Method("runOnUiThread", [this](Object&, const Args& a) -> Value {
            // Hands the runnable over to PostToUiThread and does not call it here, so the caller
            // should not count on its effects when runOnUiThread returns.
            _runtime->PostToUiThread(R::Obj(a.at(0)));
            return {};
        });

    rt.Define("android.content.pm.PackageManager")
        .Method("getPackageInfo", [this, &d](Object&, const Args& a) -> Value {
            // An unknown package raises the same exception name as Android. Every installed
            // package, not just the app itself, reports the single versionCode from device.
            if (!Installed(R::Text(a.at(0))))
                R::Throw("android.content.pm.PackageManager$NameNotFoundException", R::Text(a.at(0)));
            auto info = R::Make("android.content.pm.PackageInfo");
            info->fields["versionCode"] = d.versionCode;
            return info;
        })
        .Method("getInstallSourceInfo", [&d](Object&, const Args& a) -> Value {
            // Android added this method in API level 30. With sdkInt 29 the call fails as a
            // missing method, with 30 it answers, so a caller's fallback to
            // getInstallerPackageName can be exercised.
            if (d.sdkInt < 30) R::Throw("java.lang.NoSuchMethodError", "getInstallSourceInfo");
            if (R::Text(a.at(0)) != d.packageName)
                R::Throw("android.content.pm.PackageManager$NameNotFoundException", R::Text(a.at(0)));
            auto info = R::Make("android.content.pm.InstallSourceInfo");
            info->fields["initiating"] = OrNull(d.initiatingPackage);
            return info;
        })
        .Method("getInstallerPackageName", [&d](Object&, const Args&) -> Value { return OrNull(d.installerPackage); })
        .Method("getLaunchIntentForPackage", [&d](Object&, const Args& a) -> Value {
            const std::string name = R::Text(a.at(0));
            // Looks only in launchablePackages: a package that is installed but not listed there
            // gives null, and so does the app's own package unless it is listed.
            if (std::find(d.launchablePackages.begin(), d.launchablePackages.end(), name) == d.launchablePackages.end()) return ObjectPtr{};
            auto intent = R::Make("android.content.Intent");
            // The name goes into the field package, not into targetPackage, so startActivity does
            // not check an intent made here unless setPackage is called on it.
            intent->fields["action"] = std::string("android.intent.action.MAIN");
            intent->fields["package"] = name;
            return intent;
        });
    rt.Define("android.content.pm.InstallSourceInfo")
        .Method("getInitiatingPackageName", [](Object& self, const Args&) -> Value { return self.fields["initiating"]; });

    rt.Define("android.content.res.Resources")
        .Method("getConfiguration", [&d](Object&, const Args&) -> Value {
            // Builds a new Configuration on each call. One that the caller kept does not follow
            // later changes to uiMode or fontScale.
            auto c = R::Make("android.content.res.Configuration");
            c->fields["uiMode"] = d.uiMode;
            c->fields["fontScale"] = d.fontScale;
            return c;
        })
        .Method("getDisplayMetrics", [&d](Object&, const Args&) -> Value {
            auto m = R::Make("android.util.DisplayMetrics");
            m->fields["densityDpi"] = d.densityDpi;
            m->fields["xdpi"] = d.xdpi;
            m->fields["ydpi"] = d.ydpi;
            return m;
        });
    // Callers mask uiMode with the first constant and compare with the second: 0x21 & 0x30 = 0x20
    // means night mode, while 0x11 & 0x30 = 0x10 does not.
    rt.Define("android.content.res.Configuration")
        .StaticField("UI_MODE_NIGHT_MASK", Value(std::int32_t{0x30}))
        .StaticField("UI_MODE_NIGHT_YES", Value(std::int32_t{0x20}));
    // The constructor lets native code create an empty object, pass it to Display.getMetrics and
    // read the fields back; until then they are zero. The fields are given their final types here,
    // an int and two floats.
    rt.Define("android.util.DisplayMetrics")
        .Constructor([](Object& self, const Args&) {
            self.fields["densityDpi"] = std::int32_t{0};
            self.fields["xdpi"] = 0.0f;
            self.fields["ydpi"] = 0.0f;
        })
        .StaticField("DENSITY_DEVICE_STABLE", [&d]() -> Value { return d.densityStable; });
    rt.Define("android.view.WindowManager")
        .Method("getDefaultDisplay", [](Object&, const Args&) -> Value { return R::Make("android.view.Display"); });
    rt.Define("android.view.Display").Method("getMetrics", [&d](Object&, const Args& a) -> Value {
        // An out-parameter: fills the caller's object.
        auto metrics = R::Obj(a.at(0));
        if (!metrics) R::Throw("java.lang.NullPointerException", "getMetrics(null)");
        metrics->fields["xdpi"] = d.xdpi;
        metrics->fields["ydpi"] = d.ydpi;
        metrics->fields["densityDpi"] = d.densityDpi;
        return {};
    });
    rt.Define("android.view.Window").Method("getDecorView", [](Object&, const Args&) -> Value { return R::Make("android.view.View"); });
    // There are two separate ways to have no cutout: no window insets at all, where this returns
    // null, or insets whose getDisplayCutout returns null. Callers have to test both results
    // before reading an inset.
    rt.Define("android.view.View").Method("getRootWindowInsets", [&d](Object&, const Args&) -> Value {
        if (!d.hasWindowInsets) return ObjectPtr{};
        return R::Make("android.view.WindowInsets");
    });
    rt.Define("android.view.WindowInsets").Method("getDisplayCutout", [&d](Object&, const Args&) -> Value {
        if (!d.cutout) return ObjectPtr{};
        auto c = R::Make("android.view.DisplayCutout");
        // The four insets are copied now, so the getters below return the values from the time of
        // this call even if device.cutout changes afterwards.
        c->fields["top"] = d.cutout->top;
        c->fields["bottom"] = d.cutout->bottom;
        c->fields["left"] = d.cutout->left;
        c->fields["right"] = d.cutout->right;
        return c;
    });
    rt.Define("android.view.DisplayCutout")
        .Method("getSafeInsetTop", [](Object& self, const Args&) -> Value { return self.fields["top"]; })
        .Method("getSafeInsetBottom", [](Object& self, const Args&) -> Value { return self.fields["bottom"]; })
        .Method("getSafeInsetLeft", [](Object& self, const Args&) -> Value { return self.fields["left"]; })
        .Method("getSafeInsetRight", [](Object& self, const Args&) -> Value { return self.fields["right"]; });

    // Read from device on each access, and the same number that decides whether
    // getInstallSourceInfo exists. The level reported by DeviceClassifier comes from apiLevel, a
    // separate setting, so the two can differ.
    rt.Define("android.os.Build$VERSION").StaticField("SDK_INT", [&d]() -> Value { return d.sdkInt; });
    rt.Define("android.content.ContentResolver");
    rt.Define("android.provider.Settings$System").Static("getInt", [&d](const Args& a) -> Value {
        // Argument 0 is the content resolver and is ignored, 1 is the setting's name and 2 the
        // default. The default is read only when the name is missing, so a stored 0 is returned as
        // 0.
        auto it = d.systemSettings.find(R::Text(a.at(1)));
        return it == d.systemSettings.end() ? R::Int(a.at(2)) : it->second;
    });
    // Stream 3, the value of STREAM_MUSIC, is the only one with a volume; any other stream reports
    // 0 for both its level and its maximum, so a caller that divides the two has to expect a zero
    // maximum.
    rt.Define("android.media.AudioManager")
        .StaticField("STREAM_MUSIC", Value(std::int32_t{3}))
        .Method("getStreamVolume", [&d](Object&, const Args& a) -> Value { return R::Int(a.at(0)) == 3 ? d.musicVolume : 0; })
        .Method("getStreamMaxVolume", [&d](Object&, const Args& a) -> Value { return R::Int(a.at(0)) == 3 ? d.musicMaxVolume : 0; });

    // Stores the three parts as given, without checking or encoding them; the fragment may be
    // null.
    rt.Define("android.net.Uri").Static("fromParts", [](const Args& a) -> Value {
        auto uri = R::Make("android.net.Uri");
        uri->fields["scheme"] = a.at(0);
        uri->fields["ssp"] = a.at(1);
        uri->fields["fragment"] = a.at(2);
        return uri;
    });
    rt.Define("android.content.Intent")
        .Constructor([](Object& self, const Args& a) {
            // Accepts zero, one or two arguments: action, then data, each null when left out.
            // Further arguments are ignored.
            self.fields["action"] = a.empty() ? Value(ObjectPtr{}) : a[0];
            self.fields["data"] = a.size() > 1 ? a[1] : Value(ObjectPtr{});
            self.fields["categories"] = std::string();
            self.fields["flags"] = std::int32_t{0};
        })
        .Method("addCategory", [](Object& self, const Args& a) -> Value {
            // Relies on the constructor having put a string into categories, since std::get throws
            // for any other type. Categories are joined with commas: adding A and then B gives
            // "A,B", and adding A twice keeps both.
            std::string& c = std::get<std::string>(self.fields["categories"]);
            c += (c.empty() ? "" : ",") + R::Text(a.at(0));
            return {};
        })
        .Method("setFlags", [](Object& self, const Args& a) -> Value {
            // Replaces the flags and does not combine them, so a caller that wants several has to
            // pass them in one number.
            self.fields["flags"] = R::Int(a.at(0));
            return {};
        })
        .Method("getAction", [](Object& self, const Args&) -> Value { return self.fields["action"]; })
        .Method("setPackage", [](Object& self, const Args& a) -> Value {
            self.fields["targetPackage"] = a.at(0);
            return {};
        })
        .Method("setData", [](Object& self, const Args& a) -> Value {
            self.fields["data"] = a.at(0);
            return {};
        });

    rt.Define("android.preference.PreferenceManager").Static("getDefaultSharedPreferences", [](const Args&) -> Value {
        return R::Make("android.content.SharedPreferences");
    });
    // Every SharedPreferences object reads the same map in device. A missing key returns the
    // caller's default untouched, so a null default comes back as null.
    rt.Define("android.content.SharedPreferences").Method("getString", [&d](Object&, const Args& a) -> Value {
        auto it = d.sharedPreferences.find(R::Text(a.at(0)));
        return it == d.sharedPreferences.end() ? a.at(1) : Value(it->second);
    });
}

// Makes a task that is already finished, so a caller polling isComplete sees true at once. Without
// an error it carries a new object of resultClass; with one it carries a ReviewException holding
// the code and has no result field.
ObjectPtr FakeAndroid::CompletedTask(std::optional<std::int32_t> error, const std::string& resultClass) {
    auto task = R::Make("com.google.android.gms.tasks.Task");
    task->fields["complete"] = true;
    task->fields["successful"] = !error.has_value();
    if (error) {
        auto e = R::Make("com.google.android.play.core.review.ReviewException");
        e->fields["errorCode"] = *error;
        task->fields["exception"] = e;
    } else {
        task->fields["result"] = R::Make(resultClass);
    }
    return task;
}

void FakeAndroid::DefineStoreLibraries() {
    FakeJavaRuntime& rt = *_runtime;
    rt.Define("com.google.android.gms.tasks.Task")
        .Method("isComplete", [](Object& self, const Args&) -> Value { return self.fields["complete"]; })
        .Method("isSuccessful", [](Object& self, const Args&) -> Value { return self.fields["successful"]; })
        .Method("getResult", [](Object& self, const Args&) -> Value {
            // A pending update task also has successful set to false, so asking for its result too
            // early throws just as a failed task does.
            if (!std::get<bool>(self.fields["successful"]))
                R::Throw("com.google.android.gms.tasks.RuntimeExecutionException", "The task failed");
            return self.fields["result"];
        })
        .Method("getException", [](Object& self, const Args&) -> Value {
            // Uses find so that asking does not add an empty field; a task that succeeded, is
            // still pending, or is a failed update check gives null.
            auto it = self.fields.find("exception");
            return it == self.fields.end() ? Value(ObjectPtr{}) : it->second;
        })
        .Method("addOnCompleteListener", [](Object& self, const Args& a) -> Value {
            // Only stores the listener. Those on an update task are called by CompleteUpdateCheck,
            // in the order they were added.
            self.listeners.push_back(R::Obj(a.at(0)));
            return {};
        });

    rt.Define("com.google.android.play.core.appupdate.AppUpdateManagerFactory").Static("create", [](const Args&) -> Value {
        return R::Make("com.google.android.play.core.appupdate.AppUpdateManager");
    });
    rt.Define("com.google.android.play.core.appupdate.AppUpdateManager").Method("getAppUpdateInfo", [this](Object&, const Args&) -> Value {
        // Starts as pending, unlike the review tasks, and is queued so that CompleteUpdateCheck
        // can finish it later. Both flags are set now because getResult expects to find a bool.
        auto task = R::Make("com.google.android.gms.tasks.Task");
        task->fields["complete"] = false;
        task->fields["successful"] = false;
        updateTasks.push_back(task);
        return task;
    });
    rt.Define("com.google.android.play.core.appupdate.AppUpdateInfo")
        .Method("updateAvailability", [](Object& self, const Args&) -> Value { return self.fields["availability"]; });

    rt.Define("com.google.android.play.core.review.ReviewManagerFactory").Static("create", [](const Args&) -> Value {
        return R::Make("com.google.android.play.core.review.ReviewManager");
    });
    rt.Define("com.google.android.play.core.review.ReviewManager")
        .Method("requestReviewFlow", [this](Object&, const Args&) -> Value {
            return CompletedTask(device.reviewRequestError, "com.google.android.play.core.review.ReviewInfo");
        })
        .Method("launchReviewFlow", [this](Object&, const Args& a) -> Value {
            auto info = R::Obj(a.at(1));
            // Accepts only an object of the class that a successful requestReviewFlow returns, so
            // launching with null or with some other object fails. Argument 0, the activity, is
            // not checked.
            if (!info || info->className != "com.google.android.play.core.review.ReviewInfo")
                R::Throw("java.lang.IllegalArgumentException", "Not a review info");
            return CompletedTask(device.reviewLaunchError, "java.lang.Void");
        });
    rt.Define("com.google.android.play.core.review.ReviewException")
        .Method("getErrorCode", [](Object& self, const Args&) -> Value { return self.fields["errorCode"]; });
}

// Finishes the oldest pending check, so with two waiting the first call answers the first request.
// Throws when none is pending.
void FakeAndroid::CompleteUpdateCheck(bool success) {
    if (updateTasks.empty()) R::Throw("java.lang.IllegalStateException", "No update check is pending");
    ObjectPtr task = updateTasks.front();
    // The task leaves the queue before its listeners run, so a listener that starts a new check
    // adds it to a queue that no longer holds this one. The local pointer keeps the task alive.
    updateTasks.erase(updateTasks.begin());
    std::int32_t availability = device.updateAvailability;
    // The lambda captures locals by reference, so RunOnJavaThread has to finish it before
    // returning.
    FakeJavaRuntime::RunOnJavaThread([&] {
        // All fields are set before the first listener is called, because listeners query the task
        // straight away. A failed check gets neither a result nor an exception.
        task->fields["complete"] = true;
        task->fields["successful"] = success;
        if (success) {
            auto info = R::Make("com.google.android.play.core.appupdate.AppUpdateInfo");
            info->fields["availability"] = availability;
            task->fields["result"] = info;
        }
        for (const auto& listener : task->listeners) _runtime->CallProxy(listener, "onComplete", {task});
    });
}

void FakeAndroid::DefineCompanions() {
    FakeJavaRuntime& rt = *_runtime;
    AndroidDevice& d = device;

    rt.Define("com.ostrel.nativefilemanager.NativeFileManager")
        .Static("getPreferencesFileSize", [&d](const Args&) -> Value { return d.preferencesFileSize; })
        .Static("getAllPreferencesFileSize", [&d](const Args&) -> Value { return d.allPreferencesFileSize; })
        .Static("getPreferencesKeyCount", [&d](const Args&) -> Value { return d.preferencesKeyCount; })
        .Static("getAppSize", [&d](const Args&) -> Value { return d.appSize; })
        .Static("getDataSize", [&d](const Args&) -> Value { return d.dataSize; })
        .Static("getCacheSize", [&d](const Args&) -> Value { return d.cacheSize; });

    // Shared by the two lambdas below, which outlive this function. It starts as false for each
    // FakeAndroid, so an init done on one fake does not carry over to the next.
    auto initialised = std::make_shared<bool>(false);
    rt.Define("com.quenor.musicchecker.MusicChecker")
        .Static("init", [initialised](const Args& a) -> Value {
            if (!R::Obj(a.at(0))) R::Throw("java.lang.NullPointerException", "init(null)");
            *initialised = true;
            return {};
        })
        .Static("isOtherMusicPlaying", [&d, initialised](const Args&) -> Value {
            // Enforces the order of calls: init with a non-null object has to come first, and an
            // init that threw leaves the flag unset.
            if (!*initialised) R::Throw("java.lang.IllegalStateException", "MusicChecker.init was not called");
            return d.otherMusicPlaying;
        });

    rt.Define("com.quenor.corelib.CoreLib").Static("GetAllIntentExtras", [&d](const Args&) -> Value {
        // Null means that there are no extras to read; an empty but present collection gives an
        // empty map, so callers can tell the two apart.
        if (!d.intentExtras) return ObjectPtr{};
        return R::MakeMap(*d.intentExtras);
    });

    rt.Define("com.quenor.deviceclassifier.DeviceClassifier")
        .Constructor([](Object&, const Args&) {})
        .Method("GetTotalMemory", [&d](Object&, const Args& a) -> Value {
            if (!R::Obj(a.at(0))) R::Throw("java.lang.NullPointerException", "GetTotalMemory(null)");
            return d.totalMemory;
        })
        .Method("GetAPILevel", [&d](Object&, const Args&) -> Value { return d.apiLevel; });

    // Records what the app does with its bottom view. The count rises per object constructed,
    // after the null check, so a failed construction is not counted. The height is set by
    // createView and emptied by destroyView; showing and hiding leave it as it is.
    rt.Define("com.quenor.nativeview.CustomNativeView")
        .Constructor([this](Object&, const Args& a) {
            if (!R::Obj(a.at(0))) R::Throw("java.lang.NullPointerException", "CustomNativeView(null)");
            ++bottomViewsMade;
        })
        .Method("createView", [this](Object&, const Args& a) -> Value {
            bottomViewHeight = R::Int(a.at(0));
            return {};
        })
        .Method("showView", [](Object&, const Args&) -> Value { return {}; })
        .Method("hideView", [](Object&, const Args&) -> Value { return {}; })
        .Method("destroyView", [this](Object&, const Args&) -> Value {
            bottomViewHeight.reset();
            return {};
        });

    rt.Define("com.quenor.preciselocale.PreciseLocale")
        .Static("getRegion", [&d](const Args&) -> Value { return d.region; })
        .Static("getLanguage", [&d](const Args&) -> Value { return d.language; })
        .Static("getLanguageID", [&d](const Args&) -> Value { return d.languageId; })
        .Static("getCurrencyCode", [&d](const Args&) -> Value { return d.currencyCode; })
        .Static("getCurrencySymbol", [&d](const Args&) -> Value { return d.currencySymbol; });

    rt.Define("com.google.android.gms.ads.identifier.AdvertisingIdClient")
        .Static("getAdvertisingIdInfo", [&d](const Args& a) -> Value {
            // The null check comes before the configured failure, so a missing context is reported
            // as such even when advertisingIdError is set.
            if (!R::Obj(a.at(0))) R::Throw("java.lang.NullPointerException", "getAdvertisingIdInfo(null)");
            if (d.advertisingIdError) R::Throw("java.io.IOException", *d.advertisingIdError);
            // The Info object carries no data of its own: both of its methods read device when
            // called, so an object fetched earlier also shows a changed id or tracking setting.
            return R::Make("com.google.android.gms.ads.identifier.AdvertisingIdClient$Info");
        });
    rt.Define("com.google.android.gms.ads.identifier.AdvertisingIdClient$Info")
        .Method("isLimitAdTrackingEnabled", [&d](Object&, const Args&) -> Value { return d.limitAdTracking; })
        .Method("getId", [&d](Object&, const Args&) -> Value { return d.advertisingId; });
}

void FakeAndroid::DefineDialogs() {
    FakeJavaRuntime& rt = *_runtime;

    rt.Define("android.text.Html").Static("fromHtml", [](const Args& a) -> Value {
        auto spanned = R::Make("android.text.Spanned");
        // Keeps the HTML source as it is, tags included, so toString returns the text that was
        // passed in and not a rendered version.
        spanned->fields["text"] = R::Text(a.at(0));
        spanned->fields["flags"] = R::Int(a.at(1));
        return spanned;
    });
    rt.Define("android.text.Spanned").Method("toString", [](Object& self, const Args&) -> Value { return self.fields["text"]; });
    rt.Define("android.text.Editable").Method("toString", [](Object& self, const Args&) -> Value { return self.fields["text"]; });

    // Makes a method that stores its first argument under the given field. The name is captured as
    // a pointer, so it has to outlive the runtime's classes, as string literals do.
    auto setter = [](const char* field) {
        return [field](Object& self, const Args& a) -> Value {
            self.fields[field] = a.at(0);
            return {};
        };
    };
    // Stores a button's caption and its listener under related names: "positive" holds the caption
    // and "positiveListener" the listener. PressDialogButton rebuilds the second name, so the two
    // places have to agree.
    auto button = [](const char* which) {
        return [which](Object& self, const Args& a) -> Value {
            self.fields[which] = R::Text(a.at(0));
            self.fields[std::string(which) + "Listener"] = a.at(1);
            return {};
        };
    };
    rt.Define("android.app.AlertDialog$Builder")
        .Constructor([](Object&, const Args& a) {
            if (!R::Obj(a.at(0))) R::Throw("java.lang.NullPointerException", "AlertDialog.Builder(null)");
        })
        .Method("setTitle", setter("title"))
        .Method("setMessage", [](Object& self, const Args& a) -> Value {
            auto spanned = R::Obj(a.at(0));
            // Takes the text out of the Spanned object made by Html.fromHtml; a null message
            // becomes an empty string.
            self.fields["message"] = spanned ? spanned->fields["text"] : Value(std::string());
            return {};
        })
        .Method("setView", setter("view"))
        .Method("setPositiveButton", button("positive"))
        .Method("setNegativeButton", button("negative"))
        .Method("setNeutralButton", button("neutral"))
        .Method("create", [this](Object& self, const Args&) -> Value {
            auto dialog = R::Make("android.app.AlertDialog");
            // Copies the builder's fields, so later changes to the builder do not reach this
            // dialog. The view remains the same object, which is how TypeIntoDialog reaches the
            // EditText the app created.
            dialog->fields = self.fields;
            dialog->fields["cancelable"] = true;
            dialog->fields["canceledOnTouchOutside"] = true;
            // The keys come out as button-1, button-2 and button-3, Android's numbers for
            // positive, negative and neutral. getButton builds the same key from its argument, for
            // example "button" + "-2". All three exist even if the builder set only one.
            for (const char* which : {"-1", "-2", "-3"}) dialog->fields[std::string("button") + which] = R::Make("android.widget.Button");
            // Remembered because show receives a plain reference and needs the shared pointer to
            // this same object.
            _createdDialogs.push_back(dialog);
            return dialog;
        });
    rt.Define("android.app.AlertDialog")
        .Method("setCanceledOnTouchOutside", setter("canceledOnTouchOutside"))
        .Method("setCancelable", setter("cancelable"))
        .Method("show", [this](Object& self, const Args&) -> Value {
            self.fields["showing"] = true;
            // Finds the pointer that owns self by comparing addresses. A dialog that is created
            // but not shown stays out of shownDialogs, and one shown twice is listed twice.
            for (const auto& dialog : _createdDialogs)
                if (dialog.get() == &self) shownDialogs.push_back(dialog);
            return {};
        })
        .Method("getButton", [](Object& self, const Args& a) -> Value {
            return self.fields["button" + std::to_string(R::Int(a.at(0)))];
        });
    rt.Define("android.widget.Button").Method("setEnabled", setter("enabled"));
    rt.Define("android.widget.EditText")
        .Constructor([](Object& self, const Args& a) {
            if (!R::Obj(a.at(0))) R::Throw("java.lang.NullPointerException", "EditText(null)");
            self.fields["text"] = std::string();
        })
        .Method("setInputType", setter("inputType"))
        .Method("addTextChangedListener", [](Object& self, const Args& a) -> Value {
            self.listeners.push_back(R::Obj(a.at(0)));
            return {};
        })
        .Method("setText", [this](Object& self, const Args& a) -> Value {
            // Text set by the app goes through the same path as typed text, so watchers are told
            // here too, on the calling thread.
            SetText(self, R::Text(a.at(0)));
            return {};
        })
        .Method("getText", [](Object& self, const Args&) -> Value {
            // Returns a copy of the text at this moment; an Editable fetched earlier does not
            // change with later input.
            auto editable = R::Make("android.text.Editable");
            editable->fields["text"] = self.fields["text"];
            return editable;
        });
}

// Acts as the user pressing a button: -1 is positive, -2 negative, and any other number counts as
// neutral.
void FakeAndroid::PressDialogButton(const ObjectPtr& dialog, int which) {
    const char* name = which == -1 ? "positive" : which == -2 ? "negative" : "neutral";
    auto listener = R::Obj(dialog->fields[std::string(name) + "Listener"]);
    if (!listener) return;
    // Marked as closed before the listener runs, so a listener that shows the dialog again is not
    // overruled afterwards.
    dialog->fields["showing"] = false;
    FakeJavaRuntime::RunOnJavaThread([&] { _runtime->CallProxy(listener, "onClick", {dialog, which}); });
}

// Acts as the user replacing the whole text of the dialog's input field. Watchers run through
// RunOnJavaThread, and a dialog without a view is left alone.
void FakeAndroid::TypeIntoDialog(const ObjectPtr& dialog, const std::string& text) {
    auto editText = R::Obj(dialog->fields["view"]);
    if (!editText) return;
    FakeJavaRuntime::RunOnJavaThread([&] { SetText(*editText, text); });
}

void FakeAndroid::SetText(Object& editText, const std::string& text) {
    // The new text is stored before the watchers are called, so one that asks the field for its
    // text gets the new value.
    editText.fields["text"] = text;
    auto editable = R::Make("android.text.Editable");
    editable->fields["text"] = text;
    // All watchers receive the same Editable object, in the order they were added, even when the
    // text did not change.
    for (const auto& watcher : editText.listeners) _runtime->CallProxy(watcher, "afterTextChanged", {editable});
}

}  // namespace Engine::Java::Fake
