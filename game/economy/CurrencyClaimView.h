// The currency claim popup: a dimmed backdrop, an optional title and description, one reward (single
// holder) or two (holders A and B), the popup's own coin and ruby counters and the tap line.
#pragma once

#include <vector>

#include "architecture/Factory.h"
#include "architecture/view/Viewer.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TypeDeclare.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/RewardInfo.h"

namespace Engine {
class CanvasGroup;
}
class Fade;
class QuenorTMP;
class CurrencyHolderView;
class RewardHolder;

class ICurrencyClaimView {
public:
    virtual ~ICurrencyClaimView() = default;
    virtual ::Fade* Fade() const = 0;
    virtual Engine::CanvasGroup* ContentCanvasGroup() const = 0;
    virtual QuenorTMP* Title() const = 0;
    virtual QuenorTMP* Description() const = 0;
    virtual QuenorTMP* TapToClaim() const = 0;
    virtual CurrencyHolderView* CoinHolder() const = 0;
    virtual CurrencyHolderView* RubyHolder() const = 0;
    // The holders for that many rewards: one → the single holder, two → A and B, else none.
    virtual std::vector<RewardHolder*> GetRewardHolders(int count) const = 0;
    // Shows the holders of the rewards and their paired counters (at their old values); false, logged,
    // for a list it cannot show (none, empty, more than two, a missing entry).
    virtual bool InitializeRewards(const std::vector<std::shared_ptr<RewardInfo>>& rewardInfos) = 0;
};

class CurrencyClaimView : public Engine::Component, public ICurrencyClaimView {
public:
    ::Fade* fade = nullptr;
    Engine::CanvasGroup* contentCanvasGroup = nullptr;
    QuenorTMP* title = nullptr;
    QuenorTMP* description = nullptr;
    QuenorTMP* tapToClaim = nullptr;
    CurrencyHolderView* coinHolderShopClaim = nullptr;
    CurrencyHolderView* rubyHolderShopClaim = nullptr;
    RewardHolder* rewardHolderSingle = nullptr;
    RewardHolder* rewardHolderDoubleA = nullptr;
    RewardHolder* rewardHolderDoubleB = nullptr;

    ::Fade* Fade() const override { return fade; }
    Engine::CanvasGroup* ContentCanvasGroup() const override { return contentCanvasGroup; }
    QuenorTMP* Title() const override { return title; }
    QuenorTMP* Description() const override { return description; }
    QuenorTMP* TapToClaim() const override { return tapToClaim; }
    CurrencyHolderView* CoinHolder() const override { return coinHolderShopClaim; }
    CurrencyHolderView* RubyHolder() const override { return rubyHolderShopClaim; }
    std::vector<RewardHolder*> GetRewardHolders(int count) const override;
    bool InitializeRewards(const std::vector<std::shared_ptr<RewardInfo>>& rewardInfos) override;
};

class CurrencyClaimViewFactory : public Quenor::Kelvar::ObjectFactory<CurrencyClaimView>,
                                 public Quenor::Kelvar::IViewSource<ICurrencyClaimView> {
public:
    bool HasSafeArea = false;
    ICurrencyClaimView* Spawn(Engine::RectTransform* parent) override {
        return Quenor::Kelvar::ObjectFactory<CurrencyClaimView>::Spawn(parent ? parent->GameObject() : nullptr);
    }
    void Despawn(ICurrencyClaimView* view) override {
        if (auto* v = dynamic_cast<CurrencyClaimView*>(view)) Engine::Destroy(v->GameObject());
    }
    using Quenor::Kelvar::ObjectFactory<CurrencyClaimView>::Spawn;
};

LEXORA_DECLARE_TYPE(ICurrencyClaimView);
LEXORA_DECLARE_TYPE(CurrencyClaimView);
LEXORA_DECLARE_TYPE(CurrencyClaimViewFactory);
