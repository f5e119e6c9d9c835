/*
 * Shares texts and pictures on Android by building a send intent through the Java bridge and
 * starting a chooser from the player's current activity. A picture first needs an address that
 * other apps can open, so it is saved to the gallery through the NativeGallery facade, and the
 * intent carries that address instead of the bytes. The share service remembers address and digest
 * per image name, so sharing the same picture again skips the save.
 */
#include "framework/platform/SharingAndroid.h"

#include "engine/core/Application.h"
#include "framework/core/Hash.h"
#include "framework/core/Log.h"
#include "framework/platform/NativeBridgeAndroid.h"
#include "framework/platform/Sharing.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

using Engine::Java::JavaClass;
using Engine::Java::JavaObject;

namespace {

// Hashes the raw bytes through a view, without copying the picture.
std::string DigestOf(const ImageBytes& bytes) {
    return Hash::GetSHA256Hash(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace

JavaObject SocialMediaManagerAndroid::CurrentActivity() {
    return JavaClass(Engine::Java::PLAYER_CLASS).GetStatic<JavaObject>(Engine::Java::PLAYER_ACTIVITY_FIELD);
}

bool SocialMediaManagerAndroid::StartChooser(const JavaObject& intent, const std::string& title) {
    JavaObject chooser = JavaClass("android.content.Intent").CallStatic<JavaObject>("createChooser", intent, title);
    JavaObject activity = CurrentActivity();
    // Without an activity nothing is started, and the callers log the failure. Starting from an
    // activity also means the intent needs no new-task flag.
    if (!activity) return false;
    activity.Call("startActivity", chooser);
    return true;
}

void SocialMediaManagerAndroid::Share(const std::string& text) {
    JavaObject intent = JavaObject::New("android.content.Intent");
    intent.Call<JavaObject>("setAction", "android.intent.action.SEND");
    intent.Call<JavaObject>("setType", "text/plain");
    intent.Call<JavaObject>("putExtra", "android.intent.extra.TEXT", text);
    if (!StartChooser(intent, "Share to")) Log::Error(TAG, "No current activity to share from");
}

void SocialMediaManagerAndroid::Share(const ImageBytes& image, const std::string& imageName) {
    const std::string digest = DigestOf(image);
    std::optional<std::string> address;
    // Reuse needs both the name and the digest to match. Sharing "a.png" twice with equal bytes
    // saves once; with changed bytes the second call saves again and replaces the remembered
    // address.
    auto saved = _savedImages.find(imageName);
    if (saved != _savedImages.end() && saved->second.digest == digest)
        address = saved->second.address;
    else
        address = NativeGallery::SaveImageToGallery(image, image.size(), imageName);
    // Covers both no address and an empty one. It returns before the map is touched, so an earlier
    // entry under this name survives a failed save.
    if (!address || address->empty()) {
        Log::Error(TAG, "Failed to save image to gallery");
        return;
    }
    _savedImages[imageName] = {*address, digest};

    JavaClass intentClass("android.content.Intent");
    JavaObject intent = JavaObject::New("android.content.Intent");
    intent.Call<JavaObject>("setAction", intentClass.GetStatic<std::string>("ACTION_SEND"));
    intent.Call<JavaObject>("setType", "image/png");
    // EXTRA_STREAM has to hold a Uri object, so the stored address string is parsed back into one.
    JavaObject uri = JavaClass("android.net.Uri").CallStatic<JavaObject>("parse", *address);
    intent.Call<JavaObject>("putExtra", intentClass.GetStatic<std::string>("EXTRA_STREAM"), uri);
    // Lets the chosen app read the picture's content address, which it may otherwise have no
    // permission to open.
    intent.Call<JavaObject>("addFlags", intentClass.GetStatic<std::int32_t>("FLAG_GRANT_READ_URI_PERMISSION"));
    if (!StartChooser(intent, "Share Image")) Log::Error(TAG, "No current activity to share from");
}

std::optional<std::string> NativeGalleryAndroid::SaveImageToGallery(const ImageBytes& imageBytes, std::size_t,
                                                                    const std::string& imageName) {
    const JavaObject& activity = NativeBridgeAndroid::HostActivity();
    if (!activity) return std::nullopt;
    // The Java side receives the activity, the bytes and the name, in that order; the order must
    // match the signature of saveImageToGallery.
    JavaObject item = NativeBridgeAndroid::CallStaticMethod<JavaObject>(JavaClassName, "saveImageToGallery", activity,
                                                                        imageBytes, imageName);
    if (!item) return std::nullopt;
    // The returned item is flattened to a string, which is the form the share service stores and
    // later parses as a Uri.
    return item.Call<std::string>("toString");
}

void NativeGalleryAndroid::SetScreenResolution(int width, int height) { Engine::Application::SetScreenSize(width, height); }

}  // namespace Quenor::Ostrel

// Type descriptions of SharingAndroid.h.
namespace Quenor::Ostrel {
// Both descriptions name the abstract bases that the facades request, one for sharing and one for
// the gallery.
LEXORA_TYPE(SocialMediaManagerAndroid, "Quenor.Ostrel.Core.SocialMediaManagerAndroid") {
    t.Module("Quenor.Ostrel").Base<BaseSocialMediaManager>();
}
LEXORA_TYPE(NativeGalleryAndroid, "Quenor.Ostrel.Core.NativeGalleryAndroid") {
    t.Module("Quenor.Ostrel").Base<BaseNativeGallery>();
}
}  // namespace Quenor::Ostrel
