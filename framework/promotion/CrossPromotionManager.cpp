/*
 * Forwards static calls to one shared manager, which is looked up on first need and kept until it
 * is replaced or reset.
 */
#include "framework/promotion/CrossPromotionManager.h"

#include "framework/core/ReflectionHelper.h"

namespace Quenor::Ostrel {

namespace {
std::shared_ptr<BaseCrossPromotionManager>& Current() {
    static std::shared_ptr<BaseCrossPromotionManager> instance;
    return instance;
}
}  // namespace

BaseCrossPromotionManager& CrossPromotionManager::Instance() {
    auto& instance = Current();
    // A registered service comes first, and the placeholder steps in when there is none, so
    // callers always get a valid object. The choice is kept: a service registered later is not
    // picked up until Reset.
    if (!instance) instance = ReflectionHelper::GetServiceInstance<BaseCrossPromotionManager>();
    if (!instance) instance = std::make_shared<CrossPromotionManagerPlaceholder>();
    return *instance;
}

void CrossPromotionManager::Init() { Instance(); }
std::vector<CrossPromotionItem> CrossPromotionManager::GetCrossPromotionList() { return Instance().GetCrossPromotionList(); }
void CrossPromotionManager::ShowDownloadPopup(const std::string& appBundleId) { Instance().ShowPopup(appBundleId); }
void CrossPromotionManager::CollectReward(const std::string& appBundleId) { Instance().CollectReward(appBundleId); }
void CrossPromotionManager::SetPromotionActions(std::shared_ptr<CrossPromotionActions> actions) { Instance().SetActions(std::move(actions)); }
// Passing null acts like Reset. References obtained earlier from Instance may dangle after either
// call.
void CrossPromotionManager::Use(std::shared_ptr<BaseCrossPromotionManager> manager) { Current() = std::move(manager); }
void CrossPromotionManager::Reset() { Current().reset(); }

}  // namespace Quenor::Ostrel
