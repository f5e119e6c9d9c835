/*
 * Opens a share sheet for a text or a picture, choosing the route at run time by the platform
 * name. On Android both kinds fetch the current activity, build a send intent through SendIntent,
 * wrap it in a chooser and start it. A picture is first saved to the gallery, and the URI that
 * returns is attached to the intent. Failures on the Android route are logged and not reported to
 * the caller.
 */
#include "game/platform/NativeShareWithText.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/java/JavaRuntime.h"
#include "framework/platform/Sharing.h"
#include "framework/platform/SharingAndroid.h"

namespace {

using Engine::Java::JavaClass;
using Engine::Java::JavaObject;

bool ShareOnAndroid() { return Engine::Application::Platform() == "Android"; }

// An ACTION_SEND intent of the type with the text, ready for its extras.
JavaObject SendIntent(const JavaClass& intentClass, const char* type, const std::string& text) {
    JavaObject intent = JavaObject::New("android.content.Intent");
    // The action and extra names are read from the Android class itself. These setters return the
    // intent, which is why the calls name JavaObject as result type although the value is not
    // used.
    intent.Call<JavaObject>("setAction", intentClass.GetStatic<std::string>("ACTION_SEND"));
    intent.Call<JavaObject>("setType", type);
    intent.Call<JavaObject>("putExtra", intentClass.GetStatic<std::string>("EXTRA_TEXT"), text);
    return intent;
}

}  // namespace

void NativeShareWithText::ShareText(const std::optional<std::string>& text) {
    // A missing text is shared as an empty one. The desktop call below lies outside the try block,
    // so an exception from it would reach the caller.
    const std::string body = text.value_or("");
    if (!ShareOnAndroid()) {
        Quenor::Ostrel::DesktopShare::ShareText(body);
        return;
    }
    try {
        JavaObject activity = Quenor::Ostrel::SocialMediaManagerAndroid::CurrentActivity();
        // The chooser is started from the activity, so without one there is nothing to open it.
        if (!activity) {
            Engine::Debug::LogError("[NativeShareWithText] currentActivity is null");
            return;
        }
        JavaClass intentClass("android.content.Intent");
        JavaObject intent = SendIntent(intentClass, "text/plain", body);
        JavaObject chooser = intentClass.CallStatic<JavaObject>("createChooser", intent, "Share");
        activity.Call("startActivity", chooser);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[NativeShareWithText] ") + e.what());
    }
}

void NativeShareWithText::Share(const Quenor::Ostrel::ImageBytes& imageBytes, const std::optional<std::string>& text,
                                const std::string& imageName) {
    // Checked ahead of the platform choice, so neither route receives an empty picture.
    if (imageBytes.empty()) {
        Engine::Debug::LogWarning("[NativeShareWithText] Empty image bytes, aborting share.");
        return;
    }
    const std::string body = text.value_or("");
    if (!ShareOnAndroid()) {
        Quenor::Ostrel::DesktopShare::ShareImage(imageBytes, body, imageName);
        return;
    }
    try {
        JavaObject activity = Quenor::Ostrel::SocialMediaManagerAndroid::CurrentActivity();
        if (!activity) {
            Engine::Debug::LogError("[NativeShareWithText] currentActivity is null");
            return;
        }
        // The intent carries a URI and not the bytes, so the picture has to be saved first.
        // Nothing here deletes it again, so it remains in the gallery even when the player closes
        // the sheet without sharing.
        JavaObject uri = JavaClass(Quenor::Ostrel::NativeGalleryAndroid::JavaClassName)
                             .CallStatic<JavaObject>("saveImageToGallery", activity, imageBytes, imageName);
        // Without a URI the share is given up altogether; the text is not sent alone.
        if (!uri) {
            Engine::Debug::LogError("[NativeShareWithText] Failed to save image to gallery");
            return;
        }
        JavaClass intentClass("android.content.Intent");
        // The type is fixed, so the caller must supply PNG data; the bytes are not inspected.
        JavaObject intent = SendIntent(intentClass, "image/png", body);
        intent.Call<JavaObject>("putExtra", intentClass.GetStatic<std::string>("EXTRA_STREAM"), uri);
        // Receivers may read the picture, never change it.
        intent.Call<JavaObject>("addFlags", intentClass.GetStatic<std::int32_t>("FLAG_GRANT_READ_URI_PERMISSION"));
        // The URI and the read flag must be on the intent by now, because createChooser carries
        // the grant over to the chooser as it wraps the intent.
        JavaObject chooser = intentClass.CallStatic<JavaObject>("createChooser", intent, "Share");
        activity.Call("startActivity", chooser);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[NativeShareWithText] ") + e.what());
    }
}

// Forwards to the overload above, so the same empty check and error handling apply.
void NativeShareWithText::Share(const Quenor::Ostrel::ImageBytes& imageBytes, const std::optional<std::string>& text,
                                const std::string& imageName, const std::string&) {
    Share(imageBytes, text, imageName);
}
