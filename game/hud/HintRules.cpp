/*
 * Pure functions turn hint counts, coins and level progress into button states, tap outcomes and
 * event text. BadgeState gives the state that Tap switches on, Tap's outcome picks the event type
 * in HintType, and FoundWordsClickedValue formats what CompletionRatio has rounded.
 */
#include "game/hud/HintRules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/core/Utf16.h"

namespace HintRules {

bool ButtonsShown(int level, bool newTutorialFlow) { return level >= (newTutorialFlow ? 3 : 2); }

HintButtonState BadgeState(int ownedHints) { return ownedHints >= 1 ? HintButtonState::Hint : HintButtonState::Buy; }

HintTapOutcome Tap(HintButtonState state, int coins, int price) {
    switch (state) {
        case HintButtonState::Hint: return HintTapOutcome::UseHint;
        // The exact price is enough: 50 coins at price 50 give BuyWithCoins, 49 open the shop.
        case HintButtonState::Buy: return coins < price ? HintTapOutcome::OpenShop : HintTapOutcome::BuyWithCoins;
    }
    throw std::out_of_range("HintButtonState");
}

const char* HintType(HintTapOutcome outcome) { return outcome == HintTapOutcome::UseHint ? "hint" : "coin"; }

std::vector<std::string> FoundWordsOrder(std::vector<std::string> words) {
    // Lengths in characters, not bytes: a word with letters outside ASCII is not longer for it.
    std::stable_sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
        const auto la = Engine::ToUtf16(a).size(), lb = Engine::ToUtf16(b).size();
        return la != lb ? la > lb : a < b;
    });
    return words;
}

// nearbyint follows the current rounding mode, by default half to even: 0.125 becomes 12.5, then
// 12, and returns 0.12.
double CompletionRatio(double completion) { return std::nearbyint(completion * 100) / 100; }

std::string FoundWordsClickedValue(int level, double completion) {
    char ratio[32];
    // to_chars writes no terminating zero, so the string is built up to the end pointer it
    // returns.
    const auto end = std::to_chars(ratio, ratio + sizeof ratio, CompletionRatio(completion)).ptr;
    return "level:" + std::to_string(level) + ", ratio:" + std::string(ratio, end);
}

}  // namespace HintRules
