/*
 * Forwards user events to whichever hooks are installed, and does nothing while none are. The
 * hooks sit in one process-wide set that Install replaces as a whole.
 */
#include "framework/user/UserReports.h"

namespace Quenor::Ostrel {

namespace {

template <class F, class... A> void Call(const F& hook, const A&... args) noexcept {
    // An empty hook is skipped. An exception escaping a noexcept function would end the program,
    // so it is swallowed here.
    try {
        if (hook) hook(args...);
    } catch (...) {
        // Reporting must never fail its caller.
    }
}

}  // namespace

UserReports::Hooks& UserReports::Current() {
    static Hooks hooks;
    return hooks;
}

void UserReports::LogUserIdSetEvent(const std::string& id, const std::string& source) noexcept { Call(Current().userIdSet, id, source); }
void UserReports::LogUserIdAttemptEvent(CloudSaveResult result, const std::string& type) noexcept {
    Call(Current().userIdAttempt, result, type);
}
void UserReports::LogUserDataAttemptEvent(CloudSaveResult result, const std::string& type) noexcept {
    Call(Current().userDataAttempt, result, type);
}
void UserReports::LogUserDataEvent(const std::string& type, const std::string& result, const Params& extras) noexcept {
    Call(Current().userData, type, result, extras);
}

// A hook left empty in the new set silences its event, even if the previous set had one.
void UserReports::Install(Hooks hooks) { Current() = std::move(hooks); }
void UserReports::Uninstall() { Current() = Hooks{}; }

}  // namespace Quenor::Ostrel
