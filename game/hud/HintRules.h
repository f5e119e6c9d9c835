// The hint button's rules: when it shows, its badge and what a tap does (the price is the remote
// hint-coin parity's, HintCoinParityConfig::GetHintCoinParity, for the badge and the board alike).
#pragma once

#include <string>
#include <vector>

enum class HintButtonState { Hint = 0, Buy = 1 };

enum class HintTapOutcome { UseHint, BuyWithCoins, OpenShop };

namespace HintRules {

// Below level 2 (3 when the new tutorial flow applies) the hint and rewarded buttons are hidden.
bool ButtonsShown(int level, bool newTutorialFlow);
// A hint owned shows the count, none shows the price.
HintButtonState BadgeState(int ownedHints);
// Throws std::out_of_range for a state outside Hint and Buy.
HintTapOutcome Tap(HintButtonState state, int coins, int price);
// "hint" or "coin" for the used-hint event.
const char* HintType(HintTapOutcome outcome);

// Found words longest first, equal lengths in ascending order.
std::vector<std::string> FoundWordsOrder(std::vector<std::string> words);
// The completion fraction as a ratio of two decimals, a half to the even neighbour.
double CompletionRatio(double completion);
// The found-words event's value: "level:{level}, ratio:{ratio}", the ratio in its shortest decimals.
std::string FoundWordsClickedValue(int level, double completion);

}  // namespace HintRules
