// The super-user (administrator) mode: whether it is on, the verbose log switch, and the listeners told
// when the user switches it on. The admin components and the secret tap pattern are the admin tools'.
#pragma once

#include "framework/core/ListenerList.h"
#include "framework/core/Log.h"

namespace Quenor::Ostrel {

class SuperUser {
public:
    static constexpr const char* DOMAIN = "OSQPD.SuperUser";
    static constexpr const char* CODE_KEY = "Code";
    static constexpr const char* VERBOSE_KEY = "VerboseMode";
    static constexpr const char* LOG_TAG = "ADMIN";

    // The stored code equals the remote administrator key ("DEZ_admin_key", which has no shipped
    // default: without a fetched key no code matches), or the editor, or a debug build.
    static bool IsActive();
    // "VerboseMode" stored true, or the product's name holds "Ostrel".
    static bool VerboseModeActive();
    // Verbose: level 4, the flag stored, "Verbose mode activated"; otherwise the flag deleted and the
    // level Info while active, else Suppress.
    static void SetLogLevel(LogLevel level);
    // Sets up the mode now and again after every remote-configuration fetch.
    static void Init();

    static void AddAdminActivatedListener(Listener<> listener);
    static void RemoveAdminActivatedListener(const Listener<>& listener);
    // The user switched the mode on: the admin components are set up, then the listeners are called
    // once, directly (not guarded).
    static void NotifyAdminActivated();
    static void Reset();   // tests

private:
    static void Configure();
    static void SetUpAdminComponents();
};

}  // namespace Quenor::Ostrel
