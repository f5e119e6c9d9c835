// What the MAX family's controllers share about the SDK's events: the listener types, the missing ad
// information read as empty, and the wait for the SDK's start.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "framework/ads/mediation/core/AdapterSupport.h"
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
    MaxSdk::Events().SdkInitialized.Add(Listener<>(WhileAlive(alive, std::move(onInitialized))));
}

// Adds or removes a MAX full-screen controller's handlers: the classes name them alike and befriend
// this.
struct Subscriber {
    template <class Kind, class C> static void RequestEvents(C* c, bool add) {
        auto& e = MaxSdk::Events();
        Apply(Kind::Loaded(e), AdListener(c, &C::OnLoadedEvent, "OnLoadedEvent"), add);
        Apply(Kind::LoadFailed(e), ErrorListener(c, &C::OnFailedToLoadEvent, "OnFailedToLoadEvent"), add);
    }
    // In this order: shown, impression, clicked, dismissed, failed to play, and the reward.
    template <class Kind, class C> static void ShowEvents(C* c, bool add) {
        auto& e = MaxSdk::Events();
        Apply(Kind::Displayed(e), AdListener(c, &C::OnShownEvent, "OnShownEvent"), add);
        Apply(Kind::Displayed(e), AdListener(c, &C::OnImpressionTrackedEvent, "OnImpressionTrackedEvent"), add);
        Apply(Kind::Clicked(e), AdListener(c, &C::OnClickedEvent, "OnClickedEvent"), add);
        Apply(Kind::Hidden(e), AdListener(c, &C::OnDismissedEvent, "OnDismissedEvent"), add);
        Apply(Kind::DisplayFailed(e), FailedListener(c, &C::OnFailedToPlayEvent, "OnFailedToPlayEvent"), add);
        if (auto* reward = Kind::Reward(e)) Apply(*reward, RewardListener(c, &C::OnReceivedRewardEvent, "OnReceivedRewardEvent"), add);
    }

private:
    template <class D, class E> static void Apply(D& event, const E& entry, bool add) {
        if (add)
            event.Add(entry);
        else
            event.Remove(entry);
    }
};

}  // namespace Quenor::Ostrel::Monetization::Internal::MaxEvents
