// The refusing ad components an ad manager serves when a type may not (or cannot) show: each logs
// its reason and answers its code; the banner ones only remember the game's last show or hide.
#pragma once

#include <string>

#include "framework/monetization/AdComponents.h"

namespace Quenor::Ostrel::Monetization::Internal {

// Base of the banner refusals, also served as it is by BannerWrapper::Refusing(). The game reaches
// it through IBannerController, while TypedWrapper::GetEffectiveCPM casts to IAdComponent to read
// its eCPM, so both bases are needed.
class BannerPlaceholderComponent : public IBannerController, public IAdComponent {
public:
    bool OnScreen() const override { return false; }
    void Create() override;
    void Destroy() override;
    void Show() override;
    void Hide() override;
    void Activate() override;
    void Deactivate() override;
    // Zero times any finite multiplier stays zero, so an active alternative with a positive
    // effective eCPM wins over a placeholder.
    double LoadedAdEcpm() const override { return 0; }
    // The one hook a subclass overrides: Create, Destroy, Show and Hide all log this text, whereas
    // Activate and Deactivate have fixed lines.
    virtual std::string Text() const { return "Banner component is not initialized"; }
};

class BannerVipPlaceholder : public BannerPlaceholderComponent {
public:
    std::string Text() const override { return "Banner component is not initialized. (VIP)"; }
};

class BannerLLPlaceholder : public BannerPlaceholderComponent {
public:
    std::string Text() const override;
};

class BannerInsufficientDaysPlaceholder : public BannerPlaceholderComponent {
public:
    std::string Text() const override;
};

// Refuses interstitials through three hooks: Code() is the answer, Text() the general log line and
// ShowText() the line of a show attempt. A new reason normally needs only Code() and Text().
class InterstitialPlaceholder : public IInterstitialController, public IAdComponent {
public:
    // The modifier is ignored, and the answer is the same Code() that Show passes to its callback,
    // so asking first and trying directly agree.
    AdAttemptResult CanShow(const AdConditionModifier* = nullptr) override { return Code(); }
    void Show(const ScreenInternal& screen, const std::string& reason, std::function<void(AdAttemptResult)> callback = nullptr,
              const AdConditionModifier* modifier = nullptr) override;
    void SkipNextBgInter(bool) override;
    void SetBGInterScreenActive(bool) override;
    bool IsReady() const override { return false; }
    float TimeSinceLastImpression() const override;
    void Activate() override;
    void Deactivate() override;
    double LoadedAdEcpm() const override { return 0; }
    virtual AdAttemptResult Code() const { return AdAttemptResult::NotReady; }
    virtual std::string Text() const { return "Component is not initialized"; }
    // Falls back to Text(), so a subclass overrides it only when an attempt should log more than
    // the other calls do.
    virtual std::string ShowText() const { return Text(); }
};

class InterstitialFirstSessionPlaceholder : public InterstitialPlaceholder {
public:
    AdAttemptResult Code() const override { return AdAttemptResult::NoAdFirstSession; }
    std::string Text() const override { return "Component is not initialized (First session)"; }
};

class InterstitialReengagementPlaceholder : public InterstitialPlaceholder {
public:
    AdAttemptResult Code() const override { return AdAttemptResult::Reengagement; }
    std::string Text() const override { return "Component is not initialized. (Reengagement)"; }
};

// Overrides Show as well, because each low level attempt is also counted in SuperUser::InterStats.
class InterstitialLLPlaceholder : public InterstitialPlaceholder {
public:
    void Show(const ScreenInternal& screen, const std::string& reason, std::function<void(AdAttemptResult)> callback = nullptr,
              const AdConditionModifier* modifier = nullptr) override;
    AdAttemptResult Code() const override { return AdAttemptResult::LowLevel; }
    std::string Text() const override;
};

// The short text serves the background calls; a show attempt logs the longer one with the number
// of days still missing.
class InterstitialInsufficientDaysPlaceholder : public InterstitialPlaceholder {
public:
    AdAttemptResult Code() const override { return AdAttemptResult::InsufficientDays; }
    std::string Text() const override { return "Component is not initialized. (Insufficient days since first open)"; }
    std::string ShowText() const override;
};

// Has no reason hooks and no subclasses here: whatever kept rewarded ads from being served, the
// attempt answers NotReady.
class RewardedPlaceholder : public IRewardedController, public IAdComponent {
public:
    void Show(const ScreenInternal& screen, const std::string& reason, std::function<void(RewardedAttemptResult)> callback) override;
    bool IsReady() const override { return true; }   // the game offers the button; the attempt then answers NotReady
    float TimeSinceLastImpression() const override;
    void Activate() override;
    void Deactivate() override;
    double LoadedAdEcpm() const override { return 0; }
};

}  // namespace Quenor::Ostrel::Monetization::Internal
