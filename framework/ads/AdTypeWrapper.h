// One mediation rule bound to its network's ad manager (shared by every rule naming that network):
// whether the rule admits the player now, and the manager's current component of the ad type.
#pragma once

#include <string>
#include <vector>

#include "framework/ads/AdPlaceholders.h"
#include "framework/ads/MediationConfig.h"
#include "framework/monetization/AdComponents.h"

namespace Quenor::Ostrel::Monetization::Internal {

class AdTypeWrapper {
public:
    AdTypeWrapper(IAdManager& manager, std::string managerWord, const MediationRule& rule, Interval levels, Interval days);
    virtual ~AdTypeWrapper() = default;

    IAdManager& AdManager() const { return *adManager; }
    const std::string& ManagerWord() const { return _managerWord; }
    float Multiplier() const { return multiplier; }
    bool IsActive() const;   // read anew on each call
    virtual const char* TypeWord() const = 0;
    virtual double GetEffectiveCPM() const = 0;
    virtual void Load() = 0;
    // The Verbose line naming the rule's network and bounds.
    void LogRule() const;

protected:
    IAdManager* adManager;
    float multiplier;

private:
    std::string _managerWord;
    Interval _levels, _days;
    LogicalExpression _logic;
};

template <class TController> class TypedWrapper : public AdTypeWrapper {
public:
    using Controller = TController;
    using AdTypeWrapper::AdTypeWrapper;
    virtual TController& Current() const = 0;
    double GetEffectiveCPM() const override {
        auto* component = dynamic_cast<IAdComponent*>(&Current());
        return (component ? component->LoadedAdEcpm() : 0) * multiplier;
    }
};

class BannerWrapper : public TypedWrapper<IBannerController> {
public:
    using TypedWrapper::TypedWrapper;
    static constexpr const char* TYPE_WORD = "Banner";
    const char* TypeWord() const override { return TYPE_WORD; }
    // What a read answers when no alternative admits the player.
    static Controller& Refusing() {
        static BannerPlaceholderComponent refusing;
        return refusing;
    }
    IBannerController& Current() const override { return adManager->Banner(); }
    void Load() override { adManager->LoadBannerComponent(); }
};

class InterstitialWrapper : public TypedWrapper<IInterstitialController> {
public:
    using TypedWrapper::TypedWrapper;
    static constexpr const char* TYPE_WORD = "Interstitial";
    const char* TypeWord() const override { return TYPE_WORD; }
    // What a read answers when no alternative admits the player.
    static Controller& Refusing() {
        static InterstitialPlaceholder refusing;
        return refusing;
    }
    IInterstitialController& Current() const override { return adManager->Interstitial(); }
    void Load() override { adManager->LoadInterstitialComponent(); }
};

class RewardedWrapper : public TypedWrapper<IRewardedController> {
public:
    using TypedWrapper::TypedWrapper;
    static constexpr const char* TYPE_WORD = "Rewarded";
    const char* TypeWord() const override { return TYPE_WORD; }
    // What a read answers when no alternative admits the player.
    static Controller& Refusing() {
        static RewardedPlaceholder refusing;
        return refusing;
    }
    IRewardedController& Current() const override { return adManager->RewardedVideo(); }
    void Load() override { adManager->LoadRewardedComponent(); }
};

}  // namespace Quenor::Ostrel::Monetization::Internal
