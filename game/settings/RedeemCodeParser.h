// A redeem web service's reply: seven fields joined by "_" (coins, hints, level, paintings, busts,
// rubies, artifacts), "N" for none.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct PaintingReward {
    int movementId = 0, roomId = 0, paintingId = 0;
    bool operator==(const PaintingReward&) const = default;
};

struct RedeemCodeReward {
    int coinAmount = 0;
    int hintAmount = 0;
    int levelToSet = 0;   // 0: leave the level alone
    int Ruby = 0;
    std::vector<PaintingReward> paintings;
    std::vector<int> BustIds;                        // month numbers
    std::vector<std::pair<int, int>> Artifacts;      // heritage id, artifact id
};

class RedeemCodeParser {
public:
    // The reward, or none (logged) when the reply is refused.
    static bool TryParse(const std::string& serverResponse, std::optional<RedeemCodeReward>& reward);
};
