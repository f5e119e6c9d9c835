/*
 * Passes sign-in, load and save requests to one platform bridge and brings the answers back on the
 * main thread. Requests run through Ask, which catches a throwing bridge, with an answer wrapped
 * by OnceOnMain, which lets one answer through. EnsureSignedIn stands before the reads that need a
 * sign-in: it parks requests in the shared State while a single sign-in runs, then releases or
 * fails them together. State has no lock, so it belongs to one thread, the main one on which the
 * sign-in answer arrives.
 */
#include "framework/user/NativeServicesAndroid.h"

#include <atomic>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Utf16.h"
#include "framework/core/ConnectionListener.h"
#include "framework/core/ListenerControlExtensions.h"
#include "framework/core/Log.h"
#include "framework/core/MainThreadDispatcher.h"
#include "framework/core/SuperUser.h"
#include "framework/user/DesktopSavedGames.h"
#include "framework/user/PlayGamesBridgeAndroid.h"

namespace Quenor::Ostrel {

namespace {

constexpr const char* TAG = "CLOUD";

// A platform without saved games: never signed in.
class NoSavedGames : public SavedGamesBridge {
public:
    // EnsureSignedIn takes any status but 0 as a failed sign-in.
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

// One parked request. With `force` set, signedIn runs even after a failed sign-in, and `failed` is
// not used.
struct SignInWaiter {
    std::function<void()> signedIn;
    bool force = false;
    std::function<void(int)> failed;
};

// Shared by all calls of the process. triedToAuthenticate is set by the first answer, good or bad,
// and from then on stops unforced attempts.
struct State {
    std::shared_ptr<SavedGamesBridge> bridge;
    bool isAuthenticating = false;
    bool triedToAuthenticate = false;
    std::vector<SignInWaiter> waiters;   // the running sign-in's requests, the one that started it first
};

State& S() {
    static State s;
    return s;
}

// The answer as the callers get it: the first call only, queued to the main thread. Copies share
// the once flag, so the bridge's answer and a failure after a throw cannot both arrive.
template <class... A> std::function<void(A...)> OnceOnMain(std::function<void(A...)> answer) {
    // std::function copies its lambda, so the flag is held through a shared pointer. It is atomic
    // because answers may come from different threads.
    auto answered = std::make_shared<std::atomic<bool>>(false);
    return [answer = std::move(answer), answered](A... args) {
        if (answered->exchange(true) || !answer) return;
        // The arguments are copied into the tuple because the bridge may pass references to
        // strings that are gone when the main thread gets to them.
        MainThreadDispatcher::Enqueue([answer, values = std::make_tuple(std::decay_t<A>(args)...)] { std::apply(answer, values); });
    };
}

// Runs one bridge call; a call that throws is answered by `failed`.
template <class Call, class Failed> void Ask(Call&& call, Failed&& failed) {
    try {
        // The bridge is fetched inside the try, so a failure while making it is answered too. The
        // returned pointer lives until the call ends, which keeps the bridge alive even if Use
        // replaces it meanwhile.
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
    // Only the last four characters show: "abcdefgh" becomes "****efgh". An id of four or fewer is
    // all stars, since showing four would reveal it whole.
    return id.size() <= Shown ? std::string(id.size(), '*') : std::string(id.size() - Shown, '*') + id.substr(id.size() - Shown);
}

std::shared_ptr<SavedGamesBridge> NativeServicesAndroid::Bridge() {
    auto& s = S();
    // Chosen at the first request and kept until Use or Reset changes it.
    if (!s.bridge) {
        if (Engine::Application::Platform() == "Android") s.bridge = std::make_shared<PlayGamesBridgeAndroid>();
        else if (Engine::Application::Platform() == "Desktop") s.bridge = std::make_shared<DesktopSavedGames>();
        else s.bridge = std::make_shared<NoSavedGames>();
    }
    return s.bridge;
}

void NativeServicesAndroid::Use(std::shared_ptr<SavedGamesBridge> bridge) { S().bridge = std::move(bridge); }

// The next request chooses a bridge by platform again, and an unforced sign-in may be attempted
// again.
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

void NativeServicesAndroid::Authenticate(std::function<void(int)> answer) {
    auto once = OnceOnMain(std::move(answer));
    Ask([&](SavedGamesBridge& b) { b.Authenticate(once); }, [&] { once(static_cast<int>(CloudSaveResult::InternalError)); });
}

// True means that no sign-in was started and the caller goes on by itself; neither callback will
// run. False means that the request is parked and continues through the callbacks.
bool NativeServicesAndroid::EnsureSignedIn(std::function<void()> signedIn, bool force, std::function<void(int)> failed) {
    auto& s = S();
    // Without force, one answered attempt is enough, and being offline does not use it up.
    const bool attempt = force || (!s.triedToAuthenticate && ConnectionListener::Reachable());
    if (!attempt) return true;
    // The count is kept in the player preferences, so failures of earlier runs add up. A forced
    // request ignores the limit.
    if (!force && Engine::PlayerPrefs::GetInt(ANDROID_SIGN_IN_TRY_COUNT, 0) >= maxSignInTries) return true;
    // Parked before the check below, so a request that arrives during a running sign-in shares its
    // answer and starts no second one.
    s.waiters.push_back({std::move(signedIn), force, std::move(failed)});
    if (s.isAuthenticating) return false;
    s.isAuthenticating = true;
    Authenticate([](int status) {
        auto& state = S();
        // Cleared before the waiters run, so one of them may start a new sign-in.
        state.isAuthenticating = false;
        state.triedToAuthenticate = true;
        // The list is taken out of the state first: a waiter may call EnsureSignedIn again, which
        // would add to the list while it is being walked.
        auto waiters = std::move(state.waiters);
        state.waiters.clear();
        // The front waiter is the one that started the sign-in. Its force alone decides whether
        // the failure counts as a try, even if unforced requests joined later.
        if (status != 0 && !waiters.front().force) {
            const int tries = Engine::PlayerPrefs::GetInt(ANDROID_SIGN_IN_TRY_COUNT, 0) + 1;
            Engine::PlayerPrefs::SetInt(ANDROID_SIGN_IN_TRY_COUNT, tries);
            Log::Error(TAG, "Authentication failed. Reason: " + std::to_string(status) + ". Try count: " + std::to_string(tries));
        }
        for (auto& waiter : waiters) {
            // With status 4, an unforced waiter gets failed(4), while a forced one goes on to
            // signedIn.
            if (status != 0 && !waiter.force) {
                if (waiter.failed) ListenerControlExtensions::SafeInvoke(Listener<int>(waiter.failed), status);
                continue;
            }
            if (status != 0) Log::Info(TAG, "Authentication failed, but force is true. Proceeding anyway.");
            if (waiter.signedIn) ListenerControlExtensions::SafeInvoke(Listener<>(waiter.signedIn));
        }
    });
    return false;
}

void NativeServicesAndroid::RetrieveStringFromCloudAfterAuth(const std::string& name, CloudReadAnswer answer, bool force) {
    // Name and answer are captured by copy, because the callbacks can run long after this function
    // has returned.
    const bool noSignIn = EnsureSignedIn([name, answer] { RetrieveStringFromCloud(name, answer); }, force, [name, answer](int status) {
        Log::Warning(TAG, "Not retrieving " + name + " from cloud: not signed in (" + std::to_string(status) + ")");
        // Called directly, since the sign-in status already arrives on the main thread.
        if (answer) answer("", CloudSaveResult::UserNotSignedIn, "Authentication failed");
    });
    if (noSignIn) RetrieveStringFromCloud(name, std::move(answer));
}

void NativeServicesAndroid::SaveStringToCloud(const std::string& name, const std::string& text, CloudWriteAnswer answer) {
    // The length is counted in UTF-16 units, not bytes: "é" is two bytes of UTF-8 but counts as
    // one.
    Log::Info(TAG, "Saving " + name + " to cloud: " + std::to_string(Engine::ToUtf16(text, true).size()) + " characters");
    auto once = OnceOnMain(std::move(answer));
    Ask([&](SavedGamesBridge& b) { b.SaveString(name, text, once); }, [&] { once(CloudSaveResult::InternalError, "The saved-games call failed"); });
}

// Differs from SaveStringToCloud in the bridge call: on the desktop an existing record is left as
// it is and the answer is CloudValueChanged.
void NativeServicesAndroid::CreateStringInCloud(const std::string& name, const std::string& text, CloudWriteAnswer answer) {
    Log::Info(TAG, "Creating " + name + " in cloud: " + std::to_string(Engine::ToUtf16(text, true).size()) + " characters");
    auto once = OnceOnMain(std::move(answer));
    Ask([&](SavedGamesBridge& b) { b.CreateString(name, text, once); }, [&] { once(CloudSaveResult::InternalError, "The saved-games call failed"); });
}

}  // namespace Quenor::Ostrel
