// What the interstitial and rewarded controllers share: the clock they pace by, the retry delay of
// consecutive failed loads and the guarded run of a show's callback.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <functional>

#include "engine/core/Time.h"
#include "framework/core/ListenerControlExtensions.h"

namespace Quenor::Ostrel::Monetization::Internal {

// Real seconds since the application started; ad pacing ignores the time scale.
inline float AdClockNow() { return static_cast<float>(Engine::Time::RealtimeSinceStartup()); }

// 2^min(failures, 7) + 5 seconds: 7, 9, 13, 21, 37, 69, then 133.
inline float RetryInterval(int failures) { return static_cast<float>(std::pow(2.0, std::clamp(failures, 0, 7)) + 5.0); }

// The show's callback, taken so that it runs at most once.
template <class R> std::function<void(R)> TakeCallback(std::function<void(R)>& held) {
    auto callback = std::move(held);
    held = nullptr;
    return callback;
}

template <class R> void RunCallbackOnce(std::function<void(R)> callback, R result) {
    if (callback) ListenerControlExtensions::SafeInvoke(Listener<R>(std::move(callback)), result);
}

}  // namespace Quenor::Ostrel::Monetization::Internal
