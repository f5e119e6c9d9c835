#include "game/hud/HudSeam.h"

namespace HudSeam {

namespace {
HudLevelState s_level;
HudWallet s_wallet;
std::function<void()> s_onLevelChanged;
std::function<void(const std::string&)> s_onHintUsed;
}  // namespace

HudLevelState& Level() { return s_level; }
HudWallet& Wallet() { return s_wallet; }

void NotifyLevelChanged() {
    if (s_onLevelChanged) s_onLevelChanged();
}
void SetOnLevelChanged(std::function<void()> follower) { s_onLevelChanged = std::move(follower); }

void UseHint(const std::string& type, int price) {
    if (s_onHintUsed) return s_onHintUsed(type);
    if (type == "hint") {
        if (s_wallet.hints > 0) --s_wallet.hints;
    } else if (s_wallet.coins >= price) {
        s_wallet.coins -= price;
        ++s_level.levelHintBoughtCount;
    }
}
void SetOnHintUsed(std::function<void(const std::string&)> follower) { s_onHintUsed = std::move(follower); }

void Reset() {
    s_level = HudLevelState{};
    s_wallet = HudWallet{};
    s_onLevelChanged = nullptr;
    s_onHintUsed = nullptr;
}

}  // namespace HudSeam
