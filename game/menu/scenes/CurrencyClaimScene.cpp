/*
 * Opens the currency claim popup over the main menu for a fixed grant of coins and rubies. The
 * opener waits for the page's coin holder, adds both amounts to the inventory, and then sends the
 * claim with the same two constants, so what is shown matches what was added.
 */
#include "game/menu/scenes/CurrencyClaimScene.h"

#include <memory>

#include "architecture/Context.h"
#include "engine/core/GameObject.h"
#include "framework/core/Localization.h"
#include "game/core/services/AnimationComponentHelper.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/economy/CurrencyInfo.h"
#include "game/economy/PlayerInventory.h"
#include "game/menu/MainMenuInstallers.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;

void CurrencyClaimScene::Build() {
    MainMenuScene::Build();
    Engine::GameObject::Create("CurrencyClaimSceneOpener")->AddComponent<CurrencyClaimSceneOpener>();
}

bool CurrencyClaimSceneOpener::Ready(K::Context& project) {
    auto helper = project.Resolve<AnimationComponentHelper>(nullptr, K::ServiceType::DEFAULT_ID, false);
    // Waits for the coin holder button, not just for the navigation bar as other scene openers do.
    return helper && helper->currentPageCoinHolderButton;
}

void CurrencyClaimSceneOpener::Open(K::Context& project) {
    // The grant comes before the claim is sent. Without an inventory nothing is added, but the
    // popup is still opened.
    if (auto inventory = project.Resolve<PlayerInventory>(nullptr, K::ServiceType::DEFAULT_ID, false)) {
        inventory->AddCurrency<Coin>(CurrencyClaimScene::Coins, "currency_claim_scene", true);
        inventory->AddCurrency<Ruby>(CurrencyClaimScene::Rubies, "currency_claim_scene", true);
    }
    auto claim = std::make_shared<OpenCurrencyClaimPopupSignal>(
        RewardList{std::make_shared<CurrencyInfo>(CurrencyInfo::COIN, CurrencyClaimScene::Coins),
                   std::make_shared<CurrencyInfo>(CurrencyInfo::RUBY, CurrencyClaimScene::Rubies)});
    // The options and the localized title are set before sending, since the receiver gets this
    // same signal object.
    claim->UseAnimationValues = true;
    claim->Title = Quenor::Ostrel::Localization::GetText("CongratsTitleCase");
    project.SendEvent(claim, nullptr);
}

// Type descriptions of CurrencyClaimScene.h.
LEXORA_TYPE(CurrencyClaimSceneOpener, "CurrencyClaimSceneOpener") { t.Base<MenuSceneOpener>(); }
