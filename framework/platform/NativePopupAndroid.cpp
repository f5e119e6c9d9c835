#include "framework/platform/NativePopupAndroid.h"

#include <cctype>
#include <cstdint>
#include <exception>
#include <mutex>
#include <regex>
#include <variant>

#include "engine/java/JavaRuntime.h"
#include "framework/core/Log.h"
#include "framework/core/MainThreadDispatcher.h"
#include "framework/platform/NativeBridgeAndroid.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

namespace {

using Engine::Java::Arguments;
using Engine::Java::JavaClass;
using Engine::Java::JavaObject;

constexpr const char* CLICK_LISTENER = "android.content.DialogInterface$OnClickListener";
constexpr const char* TEXT_WATCHER = "android.text.TextWatcher";
constexpr int EMAIL_ADDRESS_INPUT = 32;   // TYPE_CLASS_TEXT | TYPE_TEXT_VARIATION_EMAIL_ADDRESS
constexpr int BUTTON_POSITIVE = -1;

// The last form's handles, written on the UI thread and read there and by tests.
struct FormHandles {
    std::recursive_mutex mutex;
    JavaObject editText, currentDialog, okButton;
};

FormHandles& Form() {
    static FormHandles form;
    return form;
}

std::string Trimmed(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

// Text of a Java object passed to a proxy (the handle stays the caller's).
std::string StringOf(Engine::Java::Handle handle) {
    if (!handle) return {};
    auto value = Engine::Java::JavaRuntime::Current()->Call(handle, "toString", {}, Engine::Java::Type::String);
    auto* text = std::get_if<std::string>(&value);
    return text ? *text : std::string();
}

std::string FormText() {
    FormHandles& f = Form();
    std::lock_guard lock(f.mutex);
    if (!f.editText) return {};
    return Trimmed(f.editText.Call<JavaObject>("getText").Call<std::string>("toString"));
}

// One listener per dialog: the click goes to the main thread with the form's text as it is now.
JavaObject ClickListener() {
    return JavaObject::Proxy(CLICK_LISTENER, [](const std::string& method, const Arguments& args) -> Engine::Java::Value {
        if (method != "onClick" || args.size() < 2) return {};
        const auto* which = std::get_if<std::int32_t>(&args[1]);
        if (!which) return {};
        std::string text = FormText();
        MainThreadDispatcher::Enqueue([code = *which, text] { NativePopupAndroid::OnPopupClosed(code, text); });
        return {};
    });
}

JavaObject TextWatcher() {
    return JavaObject::Proxy(TEXT_WATCHER, [](const std::string& method, const Arguments& args) -> Engine::Java::Value {
        if (method != "afterTextChanged" || args.empty()) return {};
        const auto* editable = std::get_if<Engine::Java::Handle>(&args[0]);
        const std::string text = Trimmed(editable ? StringOf(*editable) : std::string());
        Log::Info(NativePopupAndroid::FORM_TAG, "Text changed: " + NativePopupAndroid::Masked(text));
        const bool valid = NativePopupAndroid::LooksLikeEmail(text);
        Log::Info(NativePopupAndroid::FORM_TAG, std::string("Is valid: ") + (valid ? "True" : "False"));
        FormHandles& f = Form();
        std::lock_guard lock(f.mutex);
        if (f.okButton) f.okButton.Call("setEnabled", valid);
        return {};
    });
}

// Posts the task to the activity's UI thread; a failure there leaves the pack pending.
void OnUiThread(std::function<void()> task) {
    const JavaObject& activity = NativeBridgeAndroid::HostActivity();
    JavaObject runnable = JavaObject::Proxy("java.lang.Runnable", [task = std::move(task)](const std::string& method, const Arguments&) -> Engine::Java::Value {
        if (method != "run") return {};
        try {
            task();
        } catch (const std::exception& e) {
            Log::Error(NativePopupAndroid::TAG, std::string("The dialog could not be shown: ") + e.what());
        }
        return {};
    });
    activity.Call("runOnUiThread", runnable);
}

JavaObject Builder(const std::string& title, const JavaObject& spanned) {
    JavaObject builder = JavaObject::New("android.app.AlertDialog$Builder", NativeBridgeAndroid::HostActivity());
    builder.Call<JavaObject>("setTitle", title);
    builder.Call<JavaObject>("setMessage", spanned);
    return builder;
}

JavaObject Spanned(const std::string& description) {
    return JavaClass("android.text.Html").CallStatic<JavaObject>("fromHtml", description, 0);
}

}  // namespace

std::string NativePopupAndroid::LinkedDescription(const std::string& description, const std::string& linkLabel,
                                                  const std::string& linkURL) {
    if (linkLabel.empty()) return description;
    if (linkURL.rfind("https://", 0) != 0) {
        Log::Warning(TAG, "The link is not an https address; its label stays plain text");
        return description;
    }
    const std::string anchor = "<a href=\"" + Escaped(linkURL) + "\">" + Escaped(linkLabel) + "</a>";
    std::string out;
    std::size_t from = 0;
    for (std::size_t at; (at = description.find(linkLabel, from)) != std::string::npos; from = at + linkLabel.size())
        out += description.substr(from, at - from) + anchor;
    return out + description.substr(from);
}

bool NativePopupAndroid::LooksLikeEmail(const std::string& text) {
    static const std::regex pattern(EMAIL_PATTERN);
    return std::regex_search(Trimmed(text), pattern);
}

std::string NativePopupAndroid::Masked(const std::string& text) {
    std::string out = text;
    for (std::size_t i = 1; i < out.size(); ++i)
        if (std::isalnum(static_cast<unsigned char>(out[i])) || static_cast<unsigned char>(out[i]) >= 0x80) out[i] = '*';
    return out;
}

void NativePopupAndroid::Show(const std::string& title, const std::string& description, const NativeButton& button) {
    SetActionPack(button.action, std::function<void()>(), std::function<void()>());
    ShowNativeAlert(title, description, button.label, {}, {}, 1);
}

void NativePopupAndroid::Show(const std::string& title, const std::string& description, const NativeButton& firstButton,
                              const NativeButton& secondButton) {
    SetActionPack(firstButton.action, std::function<void()>(), secondButton.action);
    ShowNativeAlert(title, description, firstButton.label, secondButton.label, {}, 2);
}

void NativePopupAndroid::Show(const std::string& title, const std::string& description, const NativeButton& firstButton,
                              const NativeButton& secondButton, const NativeButton& thirdButton) {
    SetActionPack(firstButton.action, secondButton.action, thirdButton.action);
    ShowNativeAlert(title, description, firstButton.label, secondButton.label, thirdButton.label, 3);
}

void NativePopupAndroid::ShowWithLink(const std::string& title, const std::string& description, const std::string& linkLabel,
                                      const std::string& linkURL, const NativeButton& button) {
    Show(title, LinkedDescription(description, linkLabel, linkURL), button);
}

void NativePopupAndroid::ShowSingleTextBoxForm(const std::string& title, const std::string& description,
                                               const std::string& formText, const NativeFormButton& okButton,
                                               const NativeFormButton& cancelButton) {
    SetActionPack(okButton.action, std::function<void(const std::string&)>(), cancelButton.action);
    ShowNativeAlertWithTextInputTwoButtons(title, description, formText, okButton.label, cancelButton.label);
}

void NativePopupAndroid::ShowWithImage(const std::string&, const std::string&, const std::string&, const NativeButton&) {
    Log::Error(TAG, "ShowWithImage is not implemented in this platform");
}
void NativePopupAndroid::ShowWithImage(const std::string&, const std::string&, const std::string&, const NativeButton&,
                                       const NativeButton&) {
    Log::Error(TAG, "ShowWithImage is not implemented in this platform");
}
void NativePopupAndroid::ShowWithImage(const std::string&, const std::string&, const std::string&, const NativeButton&,
                                       const NativeButton&, const NativeButton&) {
    Log::Error(TAG, "ShowWithImage is not implemented in this platform");
}

void NativePopupAndroid::ShowNativeAlert(const std::string& title, const std::string& description, const std::string& first,
                                         const std::string& second, const std::string& third, int buttons) {
    OnUiThread([=] {
        JavaObject listener = ClickListener();
        JavaObject spanned = Spanned(description);
        JavaObject builder = Builder(title, spanned);
        builder.Call<JavaObject>("setPositiveButton", first, listener);
        if (buttons == 2) builder.Call<JavaObject>("setNegativeButton", second, listener);
        if (buttons == 3) {
            builder.Call<JavaObject>("setNeutralButton", second, listener);
            builder.Call<JavaObject>("setNegativeButton", third, listener);
        }
        JavaObject dialog = builder.Call<JavaObject>("create");
        dialog.Call("setCanceledOnTouchOutside", false);
        dialog.Call("show");
    });
}

void NativePopupAndroid::ShowNativeAlertWithTextInputTwoButtons(const std::string& title, const std::string& description,
                                                                const std::string& formText, const std::string& ok,
                                                                const std::string& cancel) {
    OnUiThread([=] {
        JavaObject listener = ClickListener();
        JavaObject watcher = TextWatcher();
        FormHandles& f = Form();
        JavaObject editText = JavaObject::New("android.widget.EditText", NativeBridgeAndroid::HostActivity());
        editText.Call("setInputType", EMAIL_ADDRESS_INPUT);
        JavaObject spanned = Spanned(description);
        JavaObject builder = Builder(title, spanned);
        builder.Call<JavaObject>("setView", editText);
        builder.Call<JavaObject>("setPositiveButton", ok, listener);
        builder.Call<JavaObject>("setNegativeButton", cancel, listener);
        JavaObject dialog = builder.Call<JavaObject>("create");
        dialog.Call("setCanceledOnTouchOutside", false);
        dialog.Call("setCancelable", false);
        dialog.Call("show");
        // The watcher runs on this thread inside setText and takes the same lock.
        std::lock_guard lock(f.mutex);
        f.editText = std::move(editText);
        f.currentDialog = std::move(dialog);
        try {
            f.okButton = f.currentDialog.Call<JavaObject>("getButton", BUTTON_POSITIVE);
            f.editText.Call("addTextChangedListener", watcher);
            f.okButton.Call("setEnabled", false);
            f.editText.Call("setText", formText);
        } catch (const std::exception& e) {
            Log::Error(FORM_TAG, e.what());
        }
    });
}

void NativePopupAndroid::OnPopupClosed(int which, const std::string& text) { OnAnswer(static_cast<MessageState>(~which), text); }

void NativePopupAndroid::ReleaseFormHandles() {
    FormHandles& f = Form();
    std::lock_guard lock(f.mutex);
    f.okButton.Reset();
    f.currentDialog.Reset();
    f.editText.Reset();
}

}  // namespace Quenor::Ostrel

// Type descriptions of NativePopupAndroid.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(NativePopupAndroid, "Quenor.Ostrel.Core.NativePopupAndroid") { t.Module("Quenor.Ostrel").Base<BaseNativePopup>(); }
}  // namespace Quenor::Ostrel
