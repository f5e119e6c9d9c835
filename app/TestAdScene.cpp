#include "app/TestAdScene.h"

#include <memory>

#include "framework/ads/Ads.h"
#include "framework/analytics/EventParam.h"
#include "framework/monetization/AdCallbacks.h"
#include "framework/monetization/AdComponents.h"

namespace Lexora::App {

namespace {
void ShowRewarded() {
    using namespace Quenor::Ostrel;
    Ads::RewardedVideo().Show(ScreenInternal("Game"), "InGameRewardedHint", [](RewardedAttemptResult) {});
}
}  // namespace

// Through the facade, as the rewarded hint shows it, once the test network has filled. The scene is
// built before the start-up's late stage starts the ads: until then the facade's placeholder answers,
// and its "ready" shows nothing.
void BuildTestAdScene() {
    using namespace Quenor::Ostrel;
    if (Ads::Initialized() && Ads::RewardedVideo().IsReady()) return ShowRewarded();
    auto shown = std::make_shared<bool>(false);
    AdCallbacks::AddRewardedAdLoadListener(Listener<float>([shown](float) {
        if (*shown) return;
        *shown = true;
        ShowRewarded();
    }));
}

}  // namespace Lexora::App
