// What the HUD and the bottom buttons read of the level in play, and what they hand back: the board
// driver (later the board controllers) fills the level, the wallet stands in until the inventory exists.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class CanvasGroup;
}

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

// Stand-in for the player inventory: coins and hints until the economy exists.
struct HudWallet {
    int coins = 0;
    int hints = 0;
};

namespace HudSeam {

HudLevelState& Level();
HudWallet& Wallet();
// Called when the board has changed what the HUD shows (a new level, a found word).
void NotifyLevelChanged();
// The HUD's follower of NotifyLevelChanged (one at a time; empty to stop).
void SetOnLevelChanged(std::function<void()> follower);
// Hands a used hint ("hint" or "coin", at `price`) to the board, which spends it; without a follower
// the wallet pays here (one hint, or the price and one more purchase in this level).
void UseHint(const std::string& type, int price);
void SetOnHintUsed(std::function<void(const std::string&)> follower);
void Reset();

}  // namespace HudSeam
