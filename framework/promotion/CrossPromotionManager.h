// The static front of cross-promotion over the platform's manager, made on first use and kept.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/core/CrossPromotion.h"

namespace Quenor::Ostrel {

class CrossPromotionManager {
public:
    static BaseCrossPromotionManager& Instance();
    static void Init();
    static std::vector<CrossPromotionItem> GetCrossPromotionList();
    static void ShowDownloadPopup(const std::string& appBundleId);
    static void CollectReward(const std::string& appBundleId);
    static void SetPromotionActions(std::shared_ptr<CrossPromotionActions> actions);

    static void Use(std::shared_ptr<BaseCrossPromotionManager> manager);   // tests: a fake platform
    static void Reset();                                                   // tests: a new process
};

}  // namespace Quenor::Ostrel
