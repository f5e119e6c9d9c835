/*
 * Keeps a process-wide list of id listeners and passes them whatever id and verified flag
 * SetUserID is given; it stores no id, so a listener added later hears only later calls.
 */
#include "framework/user/UserStandIns.h"

namespace Quenor::Ostrel {

namespace {

ListenerDelegate<std::string, bool>& UserIdListeners() {
    static ListenerDelegate<std::string, bool> listeners;
    return listeners;
}

}  // namespace

void UserIdentification::AddUserIDListener(Listener<std::string, bool> listener) { UserIdListeners().Add(std::move(listener)); }
void UserIdentification::RemoveUserIDListener(const Listener<std::string, bool>& listener) { UserIdListeners().Remove(listener); }
void UserIdentification::SetUserID(const std::string& id, bool verified) {
    ListenerControlExtensions::SafeInvoke(UserIdListeners(), id, verified);
}
void UserIdentification::Reset() { UserIdListeners() = {}; }

}  // namespace Quenor::Ostrel
