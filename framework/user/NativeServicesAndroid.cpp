#include "framework/user/NativeServicesAndroid.h"

#include <atomic>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Utf16.h"
#include "framework/core/ConnectionListener.h"
#include "framework/core/Log.h"
#include "framework/core/MainThreadDispatcher.h"
#include "framework/core/SuperUser.h"
#include "framework/user/DesktopSavedGames.h"

namespace Quenor::Ostrel {

namespace {

constexpr const char* TAG = "CLOUD";

// A platform without saved games: never signed in.
class NoSavedGames : public SavedGamesBridge {
public:
    void IsAuthenticated(std::function<void(int)> answer) override { answer(1); }
    void Authenticate(std::function<void(int)> answer) override { answer(1); }
    void GetAppSetId(std::function<void(const std::string&, const std::string&)> answer) override { answer("", ""); }
    void LoadString(const std::string&, CloudReadAnswer answer) override {
        answer("", CloudSaveResult::UserNotSignedIn, "This platform has no saved games");
    }
    void SaveString(const std::string&, const std::string&, CloudWriteAnswer answer) override {
        answer(CloudSaveResult::UserNotSignedIn, "This platform has no saved games");
    }
};

struct State {
    std::shared_ptr<SavedGamesBridge> bridge;
    bool firstSignInRequest = true;
};

State& S() {
    static State s;
    return s;
}

// The answer as the callers get it: the first call only, queued to the main thread. Copies share
// the once flag, so the bridge's answer and a failure after a throw cannot both arrive.
template <class... A> std::function<void(A...)> OnceOnMain(std::function<void(A...)> answer) {
    auto answered = std::make_shared<std::atomic<bool>>(false);
    return [answer = std::move(answer), answered](A... args) {
        if (answered->exchange(true) || !answer) return;
        MainThreadDispatcher::Enqueue([answer, values = std::make_tuple(std::decay_t<A>(args)...)] { std::apply(answer, values); });
    };
}

// Runs one bridge call; a call that throws is answered by `failed`.
template <class Call, class Failed> void Ask(Call&& call, Failed&& failed) {
    try {
        call(*NativeServicesAndroid::Bridge());
    } catch (...) {
        Log::Exception(TAG, std::current_exception());
        failed();
    }
}

}  // namespace

std::string MaskedId(const std::string& id) {
    if (SuperUser::IsActive()) return id;
    constexpr std::size_t Shown = 4;
    return id.size() <= Shown ? std::string(id.size(), '*') : std::string(id.size() - Shown, '*') + id.substr(id.size() - Shown);
}

std::shared_ptr<SavedGamesBridge> NativeServicesAndroid::Bridge() {
    auto& s = S();
    if (!s.bridge) {
        if (Engine::Application::Platform() == "Desktop") s.bridge = std::make_shared<DesktopSavedGames>();
        else s.bridge = std::make_shared<NoSavedGames>();
    }
    return s.bridge;
}

void NativeServicesAndroid::Use(std::shared_ptr<SavedGamesBridge> bridge) { S().bridge = std::move(bridge); }

void NativeServicesAndroid::Reset() { S() = State{}; }

void NativeServicesAndroid::AlreadyAuthenticated(std::function<void(int)> answer) {
    auto once = OnceOnMain(std::move(answer));
    Ask([&](SavedGamesBridge& b) { b.IsAuthenticated(once); }, [&] { once(static_cast<int>(CloudSaveResult::InternalError)); });
}

void NativeServicesAndroid::GetAppSetId(std::function<void(const std::string&)> answer) {
    auto once = OnceOnMain(std::function<void(const std::string&, const std::string&)>(
        [answer = std::move(answer)](const std::string& id, const std::string& scope) {
            Log::Info("NATIVE", "AppSetId: " + MaskedId(id) + ", Scope: " + scope);
            if (answer) answer(id);
        }));
    Ask([&](SavedGamesBridge& b) { b.GetAppSetId(once); }, [&] { once("", ""); });
}

void NativeServicesAndroid::RetrieveStringFromCloud(const std::string& name, CloudReadAnswer answer) {
    Log::Info(TAG, "Retrieving " + name + " from cloud");
    auto once = OnceOnMain(std::move(answer));
    Ask([&](SavedGamesBridge& b) { b.LoadString(name, once); }, [&] { once("", CloudSaveResult::InternalError, "The saved-games call failed"); });
}

void NativeServicesAndroid::RetrieveStringFromCloudAfterAuth(const std::string& name, CloudReadAnswer answer, bool force) {
    auto& s = S();
    const bool first = std::exchange(s.firstSignInRequest, false);
    const bool attempt = force || (first && ConnectionListener::Reachable() && Engine::PlayerPrefs::GetInt(SIGN_IN_TRY_COUNT_KEY, 0) < 2);
    if (!attempt) {
        RetrieveStringFromCloud(name, std::move(answer));
        return;
    }
    auto signedIn = OnceOnMain(std::function<void(int)>([name, answer = std::move(answer), force](int code) {
        if (code != 0) {
            if (force) {
                Log::Info(TAG, "Authentication failed, but force is true. Proceeding anyway.");
            } else {
                const int tries = Engine::PlayerPrefs::GetInt(SIGN_IN_TRY_COUNT_KEY, 0) + 1;
                Engine::PlayerPrefs::SetInt(SIGN_IN_TRY_COUNT_KEY, tries);
                Log::Error(TAG, "Authentication failed. Reason: " + std::to_string(code) + ". Try count: " + std::to_string(tries));
            }
        }
        RetrieveStringFromCloud(name, answer);
    }));
    Ask([&](SavedGamesBridge& b) { b.Authenticate(signedIn); }, [&] { signedIn(static_cast<int>(CloudSaveResult::InternalError)); });
}

void NativeServicesAndroid::SaveStringToCloud(const std::string& name, const std::string& text, CloudWriteAnswer answer) {
    const std::string shown = Log::CompareLevel(LogLevel::Verbose)
                                  ? text
                                  : std::to_string(Engine::ToUtf16(text, true).size()) + " characters";
    Log::Info(TAG, "Saving " + name + " to cloud: " + shown);
    auto once = OnceOnMain(std::move(answer));
    Ask([&](SavedGamesBridge& b) { b.SaveString(name, text, once); }, [&] { once(CloudSaveResult::InternalError, "The saved-games call failed"); });
}

}  // namespace Quenor::Ostrel
