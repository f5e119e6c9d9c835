#include "app/TestAdScene.h"

#include "framework/ads/TestAdNetwork.h"
#include "framework/ads/TestAdPage.h"

namespace Lexora::App {

void BuildTestAdScene() {
    using namespace Quenor::Ostrel::Monetization::Internal;
    TestAdSdk& sdk = TestAdSdk::Instance();
    sdk.SetAutomatic(true);
    sdk.SetPage(&TestAdPage::Open);
    sdk.Show(Quenor::Ostrel::AdType::Rewarded);
}

}  // namespace Lexora::App
