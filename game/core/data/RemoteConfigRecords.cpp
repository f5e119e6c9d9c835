#include "game/core/data/RemoteConfigRecords.h"

#include <algorithm>

int HintCoinParityConfig::GetHintCoinParity(int index) const {
    if (!values || values->empty()) return 90;
    int last = static_cast<int>(values->size()) - 1;
    return (*values)[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

ShopCoinItemConfig::ShopCoinItemConfig()
    : coinPackIds(std::vector<std::string>{"lxcp480", "lxcp2940"}),
      prices(std::vector<float>{1.99f, 9.99f}),
      coinAmounts(std::vector<int>{480, 2940}) {}
