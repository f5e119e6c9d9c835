// What the HUD and the bottom buttons read of the level in play, and what they hand back: the board
// driver (later the board controllers) fills the level; coins and hints are the player inventory's.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class CanvasGroup;
}
class PlayerInventory;

struct HudLevelState {
    int levelNumber = 1;
    int requiredPoints = 0;
    int currentPoints = 0;
    bool isDaily = false;
    int difficulty = 0;  // 0 normal, 1 hard, 2 very hard
    std::string dailyCategory;
    std::vector<std::string> foundWords;
    double completion = 0;        // 0..1
    int levelHintBoughtCount = 0;  // hints bought with coins in this level
    Engine::CanvasGroup* boardGroup = nullptr;
};

namespace HudSeam {

HudLevelState& Level();
// The inventory the HUD shows and pays from (the project's; the board or the HUD sets it).
void SetInventory(std::shared_ptr<PlayerInventory> inventory);
PlayerInventory* Inventory();
// The balances a counter shows (without amounts a claim animation still counts up); 0 without one.
int Coins();
int Hints();
// Called when the board has changed what the HUD shows (a new level, a found word).
void NotifyLevelChanged();
// The HUD's follower of NotifyLevelChanged (one at a time; empty to stop).
void SetOnLevelChanged(std::function<void()> follower);
// Hands a used hint ("hint" or "coin", at `price`) to the board, which spends it; without a follower
// the inventory pays here (one hint, or the price and one more purchase in this level).
void UseHint(const std::string& type, int price);
void SetOnHintUsed(std::function<void(const std::string&)> follower);
void Reset();

}  // namespace HudSeam
