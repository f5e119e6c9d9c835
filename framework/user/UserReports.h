// What the user services report to analytics: "user_id_set", "user_id_attempt", "user_data_attempt"
// and "user_data_report".
//
// The analytics library reads the user services, so it lies above this one: it installs itself here
// when it is loaded. Without it nothing is reported. Never throws to its caller.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "framework/user/CloudSaveResult.h"

namespace Quenor::Ostrel {

class UserReports {
public:
    using Value = std::variant<std::int32_t, std::int64_t, std::string>;
    using Params = std::vector<std::pair<std::string, Value>>;

    struct Hooks {
        std::function<void(const std::string& id, const std::string& source)> userIdSet;
        std::function<void(CloudSaveResult result, const std::string& type)> userIdAttempt;
        std::function<void(CloudSaveResult result, const std::string& type)> userDataAttempt;
        // "user_data_report": {type, result} and then the extras in their order.
        std::function<void(const std::string& type, const std::string& result, const Params& extras)> userData;
    };

    static void LogUserIdSetEvent(const std::string& id, const std::string& source) noexcept;
    static void LogUserIdAttemptEvent(CloudSaveResult result, const std::string& type) noexcept;
    static void LogUserDataAttemptEvent(CloudSaveResult result, const std::string& type) noexcept;
    static void LogUserDataEvent(const std::string& type, const std::string& result, const Params& extras = {}) noexcept;

    static void Install(Hooks hooks);
    static void Uninstall();   // tests

private:
    static Hooks& Current();
};

}  // namespace Quenor::Ostrel
