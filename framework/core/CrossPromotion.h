// The promotion of the maker's other apps: each app's install and reward state, its reward action
// chosen by a stable hash of its bundle id, and the one-time collection kept in the preferences.
// The platform class (the Android one, the placeholder elsewhere) answers installs and opens the store.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TypeDeclare.h"
#include "framework/core/ListenerControlExtensions.h"

namespace Quenor::Ostrel {

enum class CrossPromotionItemStatus : std::int32_t { NotInstalled = 0, InstalledButNotCollected = 1, Collected = 2 };

struct CrossPromotionItem {
    std::string BundleId;
    std::string Name;
    std::string RewardText;
    std::string Icon;   // the icon's sprite name; empty: none
    CrossPromotionItemStatus Status = CrossPromotionItemStatus::NotInstalled;
};

struct CrossPromotionAction {
    std::string ActionText;
    Listener<> Action;   // may be empty
};
using CrossPromotionActions = std::vector<CrossPromotionAction>;

// The same value on every run and device: two interleaved djb2-xor accumulators over UTF-16 units.
std::int32_t StableStringHash(std::string_view text);

class BaseCrossPromotionManager {
public:
    static constexpr const char* COLLECTED_REWARDS_KEY = "DEZ.CrossPromotionRewards";

    virtual ~BaseCrossPromotionManager() = default;
    virtual void ShowPopup(const std::string& appBundleId) = 0;
    virtual bool IsAppInstalled(const std::string& appBundleId) = 0;

    void Init() {}
    std::vector<CrossPromotionItem> GetCrossPromotionList();
    bool IsRewardCollected(const std::string& appBundleId) const;
    CrossPromotionAction GetAction(const std::string& appBundleId) const;
    // Recorded and saved before the action runs; a second collection only warns.
    void CollectReward(const std::string& appBundleId);
    void ShowDownloadPopup(const std::string& appBundleId) { ShowPopup(appBundleId); }
    // The caller's list itself: its later changes are seen.
    void SetActions(std::shared_ptr<CrossPromotionActions> actions);

protected:
    std::shared_ptr<CrossPromotionActions> _actions = std::make_shared<CrossPromotionActions>();
};

class CrossPromotionManagerPlaceholder : public BaseCrossPromotionManager {
public:
    void ShowPopup(const std::string&) override {}
    bool IsAppInstalled(const std::string&) override { return false; }
};

LEXORA_DECLARE_TYPE(BaseCrossPromotionManager);
LEXORA_DECLARE_TYPE(CrossPromotionManagerPlaceholder);

}  // namespace Quenor::Ostrel
