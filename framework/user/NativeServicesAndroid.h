// The platform's games service as identity and the synchroniser use it: sign-in status, sign-in,
// saved-games records read and written by name, and the app-set identifier.
//
// The calls go to one bridge: the Android companion's (its Java side is built with the Android
// platform services) or, on the Linux desktop, a saved-games folder (DesktopSavedGames). Whatever
// the bridge does, every request gets exactly one answer, on the main thread through
// MainThreadDispatcher and never inside the call.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/user/CloudSaveResult.h"

namespace Quenor::Ostrel {

using CloudReadAnswer = std::function<void(const std::string& text, CloudSaveResult code, const std::string& errorText)>;
using CloudWriteAnswer = std::function<void(CloudSaveResult code, const std::string& errorText)>;

// One platform's games service. An answer may come from any thread, at most once per call.
class SavedGamesBridge {
public:
    virtual ~SavedGamesBridge() = default;
    // 0 when the player is signed in, another code otherwise.
    virtual void IsAuthenticated(std::function<void(int code)> answer) = 0;
    // A sign-in attempt: 0 when it succeeded.
    virtual void Authenticate(std::function<void(int code)> answer) = 0;
    // The empty text when there is none.
    virtual void GetAppSetId(std::function<void(const std::string& id, const std::string& scope)> answer) = 0;
    // A record that does not exist: Success with an empty text.
    virtual void LoadString(const std::string& name, CloudReadAnswer answer) = 0;
    virtual void SaveString(const std::string& name, const std::string& text, CloudWriteAnswer answer) = 0;
    // Writes the record only while none exists, so of two first writers one wins; an existing
    // record is answered CloudValueChanged and left alone. A store without such a write replaces.
    virtual void CreateString(const std::string& name, const std::string& text, CloudWriteAnswer answer) {
        SaveString(name, text, std::move(answer));
    }
};

class NativeServicesAndroid {
public:
    static constexpr const char* ANDROID_SIGN_IN_TRY_COUNT = "DEZ.AndroidSignInTryCount";
    static constexpr const char* SIGN_IN_TRY_COUNT_KEY = ANDROID_SIGN_IN_TRY_COUNT;
    // Failed unforced sign-ins (counted across launches) after which only forced ones start.
    static constexpr int maxSignInTries = 2;

    static void AlreadyAuthenticated(std::function<void(int code)> answer);
    // A sign-in attempt; 0 when it succeeded.
    static void Authenticate(std::function<void(int code)> answer);
    // Starts a sign-in where the rules allow (forced; or the run's first while online; never an
    // unforced one after maxSignInTries failures) and answers false: `signedIn` then runs after it
    // (also after a failed forced one), `failed` after a failed unforced one. A request made while a
    // sign-in runs waits for that one. True when no sign-in was needed or allowed: neither runs.
    static bool EnsureSignedIn(std::function<void()> signedIn, bool force, std::function<void(int code)> failed = nullptr);
    // Logs the identifier masked outside super-user mode and debug builds.
    static void GetAppSetId(std::function<void(const std::string& id)> answer);
    static void RetrieveStringFromCloud(const std::string& name, CloudReadAnswer answer);
    // Signs in first where EnsureSignedIn allows, then reads the record; reads at once when no
    // sign-in starts. A failed unforced sign-in answers UserNotSignedIn without reading.
    static void RetrieveStringFromCloudAfterAuth(const std::string& name, CloudReadAnswer answer, bool force);
    // Logs the text's length, never the text (it may be the player's identifier).
    static void SaveStringToCloud(const std::string& name, const std::string& text, CloudWriteAnswer answer);
    // The same, but only while no record of that name exists (SavedGamesBridge::CreateString).
    static void CreateStringInCloud(const std::string& name, const std::string& text, CloudWriteAnswer answer);

    // The bridge in use: the one given, else the platform's (the games-service companion on Android,
    // the desktop folder on the Linux desktop, elsewhere none, which answers every call as signed out).
    static std::shared_ptr<SavedGamesBridge> Bridge();
    static void Use(std::shared_ptr<SavedGamesBridge> bridge);
    static void Reset();   // tests: the platform's bridge again, a new run's first request
};

// An identifier's text for log lines: whole in super-user mode and debug builds, else all but its
// last four characters hidden.
std::string MaskedId(const std::string& id);

}  // namespace Quenor::Ostrel
