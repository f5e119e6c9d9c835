// Why the application counts as paused: a set of flags; paused while any is set.
#pragma once

#include <cstdint>

#include "engine/core/TypeDeclare.h"

namespace Quenor::Ostrel {

enum class PauseReason : std::int32_t {
    None = 0,
    Unknown = 1,
    Interstitial = 2,
    RewardedVideo = 4,
    Purchase = 8,
    NativeConsent = 16,
    InAppRating = 32,
    NotificationConsent = 64,
    Share = 128,
    SettingsOpened = 256,
    // The sum of the flags from Interstitial (2) to SettingsOpened (256), so it shares a flag with
    // each of them but not with Unknown.
    Internal = 510,
    User = 1,
    // Every bit except the sign bit.
    All = 2147483647,
};

constexpr PauseReason operator|(PauseReason a, PauseReason b) {
    return static_cast<PauseReason>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr PauseReason operator&(PauseReason a, PauseReason b) {
    return static_cast<PauseReason>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
// The sign bit flips too: the complement of None is -1, not All.
constexpr PauseReason operator~(PauseReason a) { return static_cast<PauseReason>(~static_cast<std::int32_t>(a)); }
// One common bit is enough; None shares a flag with nothing, not even itself.
constexpr bool SharesFlag(PauseReason a, PauseReason b) { return (a & b) != PauseReason::None; }

LEXORA_DECLARE_TYPE(PauseReason);

}  // namespace Quenor::Ostrel
