/*
 * Builds the main menu plus one object whose component waits for the menu to settle, then grants
 * coins and rubies and sends the signal that opens a claim popup for the same amounts. Update
 * retries each frame until the project context, the helper and its coin holder button exist and
 * the delay has passed; _sent then ends its work for good.
 */
#include "game/menu/CurrencyClaimScene.h"

#include <memory>

#include "architecture/Context.h"
#include "architecture/RootContextCreator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/core/Localization.h"
#include "game/core/services/AnimationComponentHelper.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/economy/CurrencyInfo.h"
#include "game/economy/PlayerInventory.h"
#include "game/menu/MainMenuInstallers.h"

namespace K = Quenor::Kelvar;

void CurrencyClaimScene::Build() {
    MainMenuScene::Build();
    Engine::GameObject::Create("CurrencyClaimSceneOpener")->AddComponent<CurrencyClaimSceneOpener>();
}

void CurrencyClaimSceneOpener::Update() {
    if (_sent) return;
    K::Context* project = K::RootContextCreator::ProjectContext();
    if (!project) return;
    auto helper = project->Resolve<AnimationComponentHelper>(nullptr, K::ServiceType::DEFAULT_ID, false);
    if (!helper || !helper->currentPageCoinHolderButton) return;
    const double now = Engine::Time::UnscaledTime();
    // The wait starts at the first frame with a coin holder and uses unscaled time: ready at 3.0
    // s, it sends at about 4.2 s.
    if (_readySince < 0) _readySince = now;
    if (now - _readySince < Delay) return;
    _sent = true;
    // Without an inventory nothing is granted, but the popup still opens.
    if (auto inventory = project->Resolve<PlayerInventory>(nullptr, K::ServiceType::DEFAULT_ID, false)) {
        inventory->AddCurrency<Coin>(CurrencyClaimScene::Coins, "currency_claim_scene", true);
        inventory->AddCurrency<Ruby>(CurrencyClaimScene::Rubies, "currency_claim_scene", true);
    }
    auto claim = std::make_shared<OpenCurrencyClaimPopupSignal>(
        RewardList{std::make_shared<CurrencyInfo>(CurrencyInfo::COIN, CurrencyClaimScene::Coins),
                   std::make_shared<CurrencyInfo>(CurrencyInfo::RUBY, CurrencyClaimScene::Rubies)});
    claim->UseAnimationValues = true;
    claim->Title = Quenor::Ostrel::Localization::GetText("CongratsTitleCase");
    project->SendEvent(claim, nullptr);
}
