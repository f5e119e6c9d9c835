/*
 * Decides which holders and counters of the popup show for a list of rewards. InitializeRewards
 * hides them all, asks GetRewardHolders for the set that fits the count, then fills holder i from
 * reward i and shows the counter paired with it. A list it cannot show is logged and answered with
 * false, which the caller has to handle.
 */
#include "game/economy/CurrencyClaimView.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "game/economy/CurrencyHolderView.h"
#include "game/economy/RewardHolder.h"
#include "engine/core/TypeRegistry.h"

std::vector<RewardHolder*> CurrencyClaimView::GetRewardHolders(int count) const {
    if (count == 1) return {rewardHolderSingle};
    if (count == 2) return {rewardHolderDoubleA, rewardHolderDoubleB};
    return {};
}

bool CurrencyClaimView::InitializeRewards(const std::vector<std::shared_ptr<RewardInfo>>& rewardInfos) {
    if (rewardInfos.empty()) {
        Engine::Debug::LogError("[Currency Claim Popup] Could not initialize with no rewards.");
        return false;
    }
    // Everything is hidden first, so a claim of one reward shown after a claim of two leaves
    // neither A, B nor an unused counter behind.
    for (CurrencyHolderView* counter : {coinHolderShopClaim, rubyHolderShopClaim})
        if (counter) counter->GameObject()->SetActive(false);
    for (RewardHolder* holder : {rewardHolderSingle, rewardHolderDoubleA, rewardHolderDoubleB})
        if (holder) holder->GameObject()->SetActive(false);
    const std::vector<RewardHolder*> holders = GetRewardHolders(static_cast<int>(rewardInfos.size()));
    if (holders.empty()) {
        Engine::Debug::LogError("[Currency Claim Popup] Reward count: " + std::to_string(rewardInfos.size()) + " is not supported!");
        return false;
    }
    // The holder count equals the reward count here, so one index serves both lists.
    for (std::size_t i = 0; i < holders.size(); ++i) {
        RewardHolder* holder = holders[i];
        if (!holder) continue;
        const std::shared_ptr<RewardInfo>& info = rewardInfos[i];
        if (!info) {
            Engine::Debug::LogError("[Currency Claim Popup] " + holder->GameObject()->Name() + " Reward info is null!");
            return false;
        }
        holder->GameObject()->SetActive(true);
        holder->Initialize(*info);
        if (const auto& pairing = info->currencyHolderInfo; pairing && pairing->CurrencyHolder) {
            pairing->CurrencyHolder->GameObject()->SetActive(true);
            // The counter starts at the old value because the closing animation counts it up from
            // there. A reward without a pairing shows only its holder.
            pairing->CurrencyHolder->SetCurrencyAmount(pairing->CurrencyAmount.oldValue);
        }
    }
    return true;
}

// Type descriptions of CurrencyClaimView.h.
LEXORA_TYPE(ICurrencyClaimView, "ICurrencyClaimView") { t.NoFactory(); }
LEXORA_TYPE(CurrencyClaimView, "CurrencyClaimView") { t.Base<Engine::Component>().Interface<ICurrencyClaimView>(); }
LEXORA_TYPE(CurrencyClaimViewFactory, "CurrencyClaimViewFactory") {
    t.Interface<Quenor::Kelvar::IViewSource<ICurrencyClaimView>>();
}
