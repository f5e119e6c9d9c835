// The shape of a custom cloud merge that keeps the record which took the player further: `rank`
// reads how far a record's text goes (none: no readable record), and the cloud's record stands when
// it ranks higher or when there is no readable local one.
#pragma once

#include <optional>
#include <string>

namespace Quenor::Ostrel::Combinators {

template <class Rank>
bool KeepFurtherRecord(const std::optional<std::string>& serverValue, const std::optional<std::string>& localValue,
                       std::optional<std::string>& finalValue, std::string& reason, Rank rank) {
    const auto cloud = rank(serverValue);
    if (!cloud) {
        reason = "cloud record unreadable";
        return false;
    }
    const auto local = rank(localValue);
    if (local && !(*local < *cloud)) {
        reason = "local record as far or further";
        return false;
    }
    reason = local ? "cloud record further" : "no readable local record";
    finalValue = serverValue;
    return true;
}

}  // namespace Quenor::Ostrel::Combinators
