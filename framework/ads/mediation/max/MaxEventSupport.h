// What the MAX family's controllers share about the SDK's events: the listener types, the missing ad
// information read as empty, and the wait for the SDK's start.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "framework/ads/mediation/max/MaxSdk.h"

namespace Quenor::Ostrel::Monetization::Internal::MaxEvents {

using AdListener = Listener<const std::string&, const MaxAdInfo*>;
using ErrorListener = Listener<const std::string&, const MaxErrorInfo&>;
using FailedListener = Listener<const std::string&, const MaxErrorInfo&, const MaxAdInfo*>;
using RewardListener = Listener<const std::string&, const MaxReward&, const MaxAdInfo*>;

inline const MaxAdInfo& Or(const MaxAdInfo* info) {
    static const MaxAdInfo none;
    return info ? *info : none;
}
inline double Raised(const MaxAdInfo* info) { return std::max(0.0, Or(info).Revenue); }

// Called on the SDK's start; a controller gone by then is not called.
inline void OnSdkInitialized(const std::shared_ptr<bool>& alive, std::function<void()> onInitialized) {
    MaxSdk::Events().SdkInitialized.Add(Listener<>([weak = std::weak_ptr<bool>(alive), onInitialized = std::move(onInitialized)] {
        if (weak.lock() && onInitialized) onInitialized();
    }));
}

}  // namespace Quenor::Ostrel::Monetization::Internal::MaxEvents
