/*
 * Checks whether another app is installed and opens its store page, working through Android's Java
 * classes. ShowPopup is the entry that ties the ways to the store together: it tries the Play
 * Store app first, then the browser. Both openers report failure by throwing, and ShowPopup turns
 * that into the next attempt or a log entry.
 */
#include "framework/platform/CrossPromotionManagerAndroid.h"

#include <exception>

#include "engine/java/JavaRuntime.h"
#include "framework/core/Log.h"
#include "framework/core/OstrelData.h"
#include "framework/platform/NativeBridgeAndroid.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

using Engine::Java::JavaClass;
using Engine::Java::JavaException;
using Engine::Java::JavaObject;

namespace {

constexpr const char* TAG = "CROSSPROMO";
constexpr const char* ACTION_VIEW = "android.intent.action.VIEW";

// Prefers the Java side's own message when the failure came from there, and falls back to what()
// for the rest.
std::string MessageOf(const std::exception& e) {
    if (const auto* java = dynamic_cast<const JavaException*>(&e)) return java->JavaMessage();
    return e.what();
}

// A link setting followed by the bundle id; an unset setting is a failure of that way to the store.
std::string Link(std::string OstrelData::*prefix, const std::string& appBundleId) {
    // Missing data counts as an empty setting, so both end in the same exception and the caller
    // moves on to its next way.
    const auto data = OstrelData::Instance();
    const std::string value = data ? (*data).*prefix : std::string();
    if (value.empty()) throw Engine::Exception("no store link is set");
    return value + appBundleId;
}

JavaObject ParseUri(const std::string& link) { return JavaClass("android.net.Uri").CallStatic<JavaObject>("parse", link); }

}  // namespace

// Android reports an unknown package by throwing, so the catch is the normal path for "not
// installed". Any other failure on the way, such as having no package manager, also reads as
// false.
bool CrossPromotionManagerAndroid::IsAppInstalled(const std::string& appBundleId) {
    try {
        JavaObject packageManager = NativeBridgeAndroid::Context().Call<JavaObject>("getPackageManager");
        JavaObject info = packageManager.Call<JavaObject>("getPackageInfo", appBundleId, 0);
        return static_cast<bool>(info);
    } catch (const std::exception&) {
        return false;   // the name-not-found answer among them
    }
}

void CrossPromotionManagerAndroid::OpenPlayStore(const std::string& appBundleId) {
    JavaObject intent = JavaObject::New("android.content.Intent");
    // Ties the intent to the Play Store app, so no other app can answer it; if the store is
    // missing, startActivity throws and ShowPopup goes on to the browser.
    intent.Call<JavaObject>("setPackage", PLAY_STORE_PACKAGE);
    intent.Call<JavaObject>("setAction", ACTION_VIEW);
    JavaObject uri = ParseUri(Link(&OstrelData::PlayStoreAppLinkPrefix, appBundleId));
    intent.Call<JavaObject>("setData", uri);
    intent.Call<JavaObject>("setFlags", FLAG_ACTIVITY_NEW_TASK);
    NativeBridgeAndroid::HostActivity().Call("startActivity", intent);
}

void CrossPromotionManagerAndroid::OpenPlayStoreInBrowser(const std::string& appBundleId) {
    const std::string link = Link(&OstrelData::PlayStoreWebLinkPrefix, appBundleId);
    // The browser gets web pages only, whatever the setting holds.
    if (link.rfind("https://", 0) != 0 && link.rfind("http://", 0) != 0) throw Engine::Exception("the web store link is not http or https");
    JavaObject uri = ParseUri(link);
    JavaObject intent = JavaObject::New("android.content.Intent", ACTION_VIEW, uri);
    intent.Call<JavaObject>("setFlags", FLAG_ACTIVITY_NEW_TASK);
    NativeBridgeAndroid::HostActivity().Call("startActivity", intent);
}

// Takes at most two attempts. With no app link set, for example, Link throws, the error is logged
// and the web link is tried; if that fails too, it is logged and the call returns normally.
// Callers get no result either way.
void CrossPromotionManagerAndroid::ShowPopup(const std::string& appBundleId) {
    try {
        try {
            OpenPlayStore(appBundleId);
        } catch (const std::exception& e) {
            Log::Error(TAG, "Error launching Play Store app: " + MessageOf(e));
            try {
                OpenPlayStoreInBrowser(appBundleId);
            } catch (const std::exception& web) {
                Log::Error(TAG, "Error launching Play Store in browser: " + MessageOf(web));
            }
        }
    } catch (const std::exception& e) {
        // Reached only when a handler above throws itself, for instance while logging, since the
        // inner catches already take the failures of both openers.
        Log::Error(TAG, "Failed to open Play Store: " + MessageOf(e));
    }
}

}  // namespace Quenor::Ostrel

// Type descriptions of CrossPromotionManagerAndroid.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(CrossPromotionManagerAndroid, "Quenor.Ostrel.Core.CrossPromotionManagerAndroid") {
    t.Module("Quenor.Ostrel").Base<BaseCrossPromotionManager>();
}
}  // namespace Quenor::Ostrel
