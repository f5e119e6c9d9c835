// The shop as an end-to-end test buys in it: a special offer's price tapped on the menu's shop page.
#pragma once

#include <string>

#include "app/tests/EndToEndSupport.h"
#include "game/shop/ShopSections.h"
#include "game/ui/widgets/BaseButtonView.h"

namespace Lexora::EndToEnd {

// Taps the price of the shop's offer `productId` (the page open, as the "Shop" scene starts it, and
// nothing over it: today's quests seen).
inline void BuyOffer(Player& p, const std::string& productId) {
    BundleItemView* offer = nullptr;
    ASSERT_TRUE(p.StepUntil([&] {
        for (BundleItemView* item : Engine::SceneManager::FindObjectsOfType<BundleItemView>())
            if (item->Id == productId && item->button && Player::OnScreenCentreOf(item->button->GameObject())) offer = item;
        return offer != nullptr;
    }, 600, 0.05)) << "the shop shows the offer " << productId;
    p.StepFor(1.0);   // the page's opening plays out
    const auto at = Player::OnScreenCentreOf(offer->button->GameObject());
    ASSERT_TRUE(at);
    ASSERT_TRUE(Player::Reaches(offer->button->GameObject(), *at)) << "the price of " << productId;
    p.Tap(*at);
}

// The Small bundle: 1,200 coins and 10 hints.
inline constexpr const char* SmallBundle = "lxbundle1";

}  // namespace Lexora::EndToEnd
