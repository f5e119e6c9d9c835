// Stand-in for the user identity service (replaced when that subsystem is built).
#pragma once

#include <string>

#include "framework/core/ListenerControlExtensions.h"

namespace Quenor::Ostrel {

enum class CloudSaveResult { Success = 1, Unknown = -100 };

class UserIdentification {
public:
    static void AddUserIDListener(Listener<std::string, bool> listener);
    static void RemoveUserIDListener(const Listener<std::string, bool>& listener);
    // Reports an id to the listeners.
    static void SetUserID(const std::string& id, bool verified);
    static void Reset();   // tests
};

}  // namespace Quenor::Ostrel
