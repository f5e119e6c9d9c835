/*
 * Keeps the level state, the inventory and two follower callbacks in file-local variables shared
 * by all callers. Level() returns a live reference: writers change it in place and then call
 * NotifyLevelChanged, as a write alone informs nobody.
 */
#include "game/hud/HudSeam.h"

#include "game/economy/PlayerInventory.h"

namespace HudSeam {

namespace {
HudLevelState s_level;
std::shared_ptr<PlayerInventory> s_inventory;
std::function<void()> s_onLevelChanged;
std::function<void(const std::string&)> s_onHintUsed;
}  // namespace

HudLevelState& Level() { return s_level; }

void SetInventory(std::shared_ptr<PlayerInventory> inventory) { s_inventory = std::move(inventory); }
// A borrowed pointer: SetInventory or Reset may release the last owner and leave it dangling.
PlayerInventory* Inventory() { return s_inventory.get(); }
int Coins() { return s_inventory ? s_inventory->GetCurrency<Coin>(true) : 0; }
int Hints() { return s_inventory ? s_inventory->GetCurrency<Hint>(true) : 0; }

void NotifyLevelChanged() {
    if (s_onLevelChanged) s_onLevelChanged();
}
void SetOnLevelChanged(std::function<void()> follower) { s_onLevelChanged = std::move(follower); }

void UseHint(const std::string& type, int price) {
    // The follower gets the type but not the price, and nothing below runs.
    if (s_onHintUsed) return s_onHintUsed(type);
    if (!s_inventory) return;
    // With too few hints or coins nothing changes; the purchase count grows only when coins are
    // taken.
    if (type == "hint") {
        if (s_inventory->Get<Hint>() > 0) s_inventory->AddCurrency<Hint>(-1, "hint_used");
    } else if (s_inventory->Get<Coin>() >= price) {
        s_inventory->AddCurrency<Coin>(-price, "coin_used");
        ++s_level.levelHintBoughtCount;
    }
}
void SetOnHintUsed(std::function<void(const std::string&)> follower) { s_onHintUsed = std::move(follower); }

void Reset() {
    s_level = HudLevelState{};
    s_inventory = nullptr;
    s_onLevelChanged = nullptr;
    s_onHintUsed = nullptr;
}

}  // namespace HudSeam
