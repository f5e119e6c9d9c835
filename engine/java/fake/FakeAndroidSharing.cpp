// The fake device's share intents, gallery and screenshot companions.
#include "engine/java/fake/FakeAndroid.h"

namespace Engine::Java::Fake {

namespace {
using R = FakeJavaRuntime;

}  // namespace

// The lambdas that capture this read `device` and write the records of this FakeAndroid at each
// call, so they are valid only while it lives, even if something else still holds the shared
// runtime.
void FakeAndroid::DefineSharing() {
    FakeJavaRuntime& rt = *_runtime;
    // Intent's builder methods answer the intent; extras are fields "extra:" + key.
    rt.Define("android.content.Intent")
        .StaticField("ACTION_SEND", Value(std::string("android.intent.action.SEND")))
        .StaticField("EXTRA_TEXT", Value(std::string("android.intent.extra.TEXT")))
        .StaticField("EXTRA_STREAM", Value(std::string("android.intent.extra.STREAM")))
        .StaticField("FLAG_GRANT_READ_URI_PERMISSION", Value(std::int32_t{1}))
        .StaticField("FLAG_GRANT_WRITE_URI_PERMISSION", Value(std::int32_t{2}))
        .Method("setAction", [](Object& self, const Args& a) -> Value {
            self.fields["action"] = a.at(0);
            return {};
        })
        .Method("setType", [](Object& self, const Args& a) -> Value {
            self.fields["type"] = a.at(0);
            return {};
        })
        .Method("putExtra", [](Object& self, const Args& a) -> Value {
            // Putting the same key again replaces the value. An EXTRA_TEXT of "hi" ends up in the
            // field "extra:android.intent.extra.TEXT".
            self.fields["extra:" + R::Text(a.at(0))] = a.at(1);
            return {};
        })
        .Method("addFlags", [](Object& self, const Args& a) -> Value {
            auto& flags = self.fields["flags"];
            // The first call finds no int in the new field and starts from 0. Later calls add
            // their bits: 1 and then 2 leave 3.
            const std::int32_t old = std::holds_alternative<std::int32_t>(flags) ? std::get<std::int32_t>(flags) : 0;
            flags = old | R::Int(a.at(0));
            return {};
        })
        .Static("createChooser", [](const Args& a) -> Value {
            auto chooser = R::Make("android.content.Intent");
            chooser->fields["action"] = std::string("android.intent.action.CHOOSER");
            chooser->fields["chooserTitle"] = a.at(1);
            // The chooser holds the target intent itself, not a copy, so a test can follow this
            // field to the original action, type and extras.
            chooser->fields["target"] = a.at(0);
            return chooser;
        });
    rt.Define("android.net.Uri")
        .Static("parse", [](const Args& a) -> Value {
            auto uri = R::Make("android.net.Uri");
            uri->fields["text"] = a.at(0);
            return uri;
        })
        .Method("toString", [](Object& self, const Args&) -> Value { return self.fields["text"]; });

    rt.Define("com.ostrel.nativegallery.NativeGallery").Static("saveImageToGallery", [this](const Args& a) -> Value {
        // Obj gives null for a null or void argument and throws ClassCastException for another
        // kind of value.
        if (!R::Obj(a.at(0))) R::Throw("java.lang.NullPointerException", "saveImageToGallery(null activity)");
        // Java null. Nothing is stored, so a failed save does not use up a picture number.
        if (device.gallerySaveFails) return ObjectPtr{};
        // The call passes the bytes before the name, while the record keeps the name first.
        galleryImages.emplace_back(R::Text(a.at(2)), std::get<ByteArray>(a.at(1)));
        auto uri = R::Make("android.net.Uri");
        uri->fields["text"] = "content://gallery/" + std::to_string(galleryImages.size());
        return uri;
    });
    rt.Define("com.quenor.gallery.GallerySaver").Static("saveImage", [this](const Args& a) -> Value {
        // Only records the call, and neither callback method is invoked here. Null arguments are
        // kept as empty strings.
        gallerySaverCalls.push_back({R::Text(a.at(0)), R::Text(a.at(1)), R::Text(a.at(2)), R::Text(a.at(3))});
        return {};
    });
    rt.Define("com.quenor.lexora.screenshot.ScreenshotObserver")
        .Static("start", [this](const Args&) -> Value {
            screenshotObserving = true;
            // Counts repeated starts too, and stop leaves it alone: start, start, stop gives 2
            // with observing false.
            ++screenshotObserverStarts;
            return {};
        })
        .Static("stop", [this](const Args&) -> Value {
            screenshotObserving = false;
            return {};
        });
}

}  // namespace Engine::Java::Fake
