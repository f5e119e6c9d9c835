/*
 * Carries the games-service calls over to Java and the answers back. Each sign-in or saved-record
 * request wraps its answer in a Java proxy and hands that to the one manager object; when Java
 * calls the proxy, the method name is matched, the arguments are turned into C++ values and the
 * answer runs. The app-set identifier takes another way, through a platform task and its success
 * listener.
 */
#include "framework/user/PlayGamesBridgeAndroid.h"

#include <variant>

#include "framework/platform/NativeBridgeAndroid.h"

namespace Quenor::Ostrel {

namespace {

using Engine::Java::Arguments;
using Engine::Java::Handle;
using Engine::Java::JavaObject;

// A missing argument or one of another type gives the fallback, so a callback with an unexpected
// shape still produces an answer.
int IntAt(const Arguments& args, std::size_t i, int fallback) {
    const auto* v = i < args.size() ? std::get_if<std::int32_t>(&args[i]) : nullptr;
    return v ? *v : fallback;
}

std::string TextAt(const Arguments& args, std::size_t i) {
    const auto* v = i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
    return v ? *v : std::string();
}

JavaObject AuthenticationProxy(std::function<void(int)> answer) {
    return JavaObject::Proxy(PlayGamesBridgeAndroid::AuthenticationCallback,
                             [answer = std::move(answer)](const std::string& method, const Arguments& args) -> Engine::Java::Value {
                                 // Without a readable code the answer gets -1, which counts as not
                                 // signed in because only 0 means success.
                                 if (method == "onAuthenticationComplete") answer(IntAt(args, 0, -1));
                                 return {};
                             });
}

}  // namespace

const JavaObject& PlayGamesBridgeAndroid::PlayGamesManager() {
    // Requests from two threads must not make two managers. The reference stays usable after the
    // lock ends because a manager once set is not replaced.
    std::lock_guard lock(_mutex);
    if (!_playGamesManager) _playGamesManager = JavaObject::New(JavaClassName, NativeBridgeAndroid::HostActivity());
    return _playGamesManager;
}

void PlayGamesBridgeAndroid::IsAuthenticated(std::function<void(int)> answer) {
    PlayGamesManager().Call("isAuthenticated", AuthenticationProxy(std::move(answer)));
}

void PlayGamesBridgeAndroid::Authenticate(std::function<void(int)> answer) {
    PlayGamesManager().Call("authenticate", AuthenticationProxy(std::move(answer)));
}

// Creating a record comes through here too: this class keeps the base CreateString, which calls
// SaveString.
void PlayGamesBridgeAndroid::SaveString(const std::string& name, const std::string& text, CloudWriteAnswer answer) {
    JavaObject callback = JavaObject::Proxy(CloudSaveCallback, [answer = std::move(answer)](const std::string& method, const Arguments& args) -> Engine::Java::Value {
        if (method == "onCloudSaveComplete") answer(static_cast<CloudSaveResult>(IntAt(args, 0, -100)), TextAt(args, 1));
        return {};
    });
    PlayGamesManager().Call("saveStringToCloud", name, text, callback);
}

void PlayGamesBridgeAndroid::LoadString(const std::string& name, CloudReadAnswer answer) {
    JavaObject callback = JavaObject::Proxy(CloudLoadCallback, [answer = std::move(answer)](const std::string& method, const Arguments& args) -> Engine::Java::Value {
        if (method == "onCloudLoadComplete") answer(TextAt(args, 0), static_cast<CloudSaveResult>(IntAt(args, 1, -100)), TextAt(args, 2));
        return {};
    });
    PlayGamesManager().Call("loadStringFromCloud", name, callback);
}

void PlayGamesBridgeAndroid::GetAppSetId(std::function<void(const std::string&, const std::string&)> answer) {
    JavaObject client = NativeBridgeAndroid::CallStaticMethod<JavaObject>(AppSetClass, "getClient", NativeBridgeAndroid::Context());
    JavaObject task = client.Call<JavaObject>("getAppSetIdInfo");
    JavaObject listener = JavaObject::Proxy(OnAppSetIdSuccessListener, [answer](const std::string& method, const Arguments& args) -> Engine::Java::Value {
        if (method != "onSuccess") return {};
        // The information's handle lives only during this call: its id and scope are read here.
        std::string id, scope;
        try {
            const auto* info = args.empty() ? nullptr : std::get_if<Handle>(&args[0]);
            if (!info || !*info) throw Engine::Java::JavaException("java.lang.NullPointerException", "no app-set id information");
            auto runtime = Engine::Java::JavaRuntime::Current();
            id = std::get<std::string>(runtime->Call(*info, "getId", {}, Engine::Java::Type::String));
            scope = std::to_string(std::get<std::int32_t>(runtime->Call(*info, "getScope", {}, Engine::Java::Type::Int)));
        } catch (const std::exception&) {
            // The id may have been read before the scope failed; clearing both keeps half an
            // answer from getting out.
            id.clear();
            scope.clear();
        }
        // Called outside the try, so an exception from the answer is not taken for unreadable
        // information.
        answer(id, scope);
        return {};
    });
    task.Call<JavaObject>("addOnSuccessListener", listener);
}

}  // namespace Quenor::Ostrel
