#include "game/core/data/RCService.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <vector>

#include "framework/core/RemoteConfigManager.h"

using Quenor::Ostrel::RemoteConfigManager;

namespace {

// Records are filled through their described public instance fields only.
constexpr int kRecordFields = 4 + 16;
constexpr const char* kLevelShareSite = "https://lexora.example/level";

// One slot per key (two keys may share a record type).
template <class T> std::shared_ptr<T>& SlotOf(const char* key) {
    static std::map<std::string, std::shared_ptr<T>> slots;
    return slots[key];
}

std::vector<std::function<void()>>& Resetters() {
    static std::vector<std::function<void()>> list;
    return list;
}

// Kept only after a read that yields a record; otherwise a fresh record (or none, `freshWhenMissing`
// false) and the next call reads again.
template <class T> std::shared_ptr<T> Cached(const char* key, bool freshWhenMissing = true) {
    auto& slot = SlotOf<T>(key);
    if (slot) return slot;
    auto value = RemoteConfigManager::GetJsonClass<T>(key, nullptr, kRecordFields);
    if (!value) return freshWhenMissing ? std::make_shared<T>() : nullptr;
    Resetters().push_back([key] { SlotOf<T>(key).reset(); });
    slot = value;
    return slot;
}

// The host part of an https address without user or port, else "".
std::string HttpsHost(const std::string& url) {
    const std::string scheme = "https://";
    if (url.size() <= scheme.size() || url.compare(0, scheme.size(), scheme) != 0) return "";
    std::string rest = url.substr(scheme.size());
    std::string host = rest.substr(0, rest.find_first_of("/?#"));
    if (host.empty() || host.find_first_of("@:\\ ") != std::string::npos) return "";
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return host;
}

}  // namespace

#define RC_CACHED(Getter, Record, Key) \
    std::shared_ptr<Record> RCService::Getter() { return Cached<Record>(Key); }
#define RC_OPTIONAL(Getter, Record, Key) \
    std::shared_ptr<Record> RCService::Getter() { return Cached<Record>(Key, false); }
#include "game/core/data/RCServiceKeys.h"
#undef RC_CACHED
#undef RC_OPTIONAL

std::shared_ptr<DeckConfig> RCService::GetDeckConfig() {
    auto config = GetDeckConfigRecord();
    config->isActive = false;
    return config;
}

std::shared_ptr<BonusWildCardConfig> RCService::GetBonusWildCardConfig() {
    auto config = GetBonusWildCardConfigRecord();
    if (GetMetaConfig()->isActive) config->isActive = false;
    return config;
}

int RCService::GetInterMinLevel() { return GetInterConfig()->min_level; }

std::shared_ptr<ShopCoinItemConfig> RCService::GetShopCoinItemConfig() { return std::make_shared<ShopCoinItemConfig>(); }

std::string RCService::LevelShareSiteAddress() { return kLevelShareSite; }

bool RCService::IsAllowedLevelShareAddress(const std::string& url) {
    std::string host = HttpsHost(url);
    return !host.empty() && host == HttpsHost(LevelShareSiteAddress());
}

std::shared_ptr<LevelShareConfig> RCService::GetLevelShareConfig() {
    auto config = RemoteConfigManager::GetJsonClass<LevelShareConfig>("level_share_parameters", nullptr, kRecordFields);
    if (!config) config = std::make_shared<LevelShareConfig>();
    // A remote address elsewhere than the game's own https site is not used.
    if (!IsAllowedLevelShareAddress(config->baseURL)) config->baseURL = LevelShareSiteAddress();
    return config;
}

std::shared_ptr<LevelLoopConfig> RCService::GetLevelLoopConfig() {
    auto config = RemoteConfigManager::GetJsonClass<LevelLoopConfig>("level_loop_parameters", nullptr, kRecordFields);
    return config ? config : std::make_shared<LevelLoopConfig>();
}

bool RCService::IsLevelLoopActive() { return GetLevelLoopConfig()->isActive; }

int RCService::GetFirstLoopLevel() {
    auto config = GetLevelLoopConfig();
    return config->firstLoopLevel < 1 || config->firstLoopLevel > config->lastLoopLevel ? 1001 : config->firstLoopLevel;
}

int RCService::GetLastLoopLevel() {
    auto config = GetLevelLoopConfig();
    return config->lastLoopLevel < config->firstLoopLevel ? 9000 : std::min(config->lastLoopLevel, 9000);
}

int RCService::GetExtraLevelCount() { return std::max(GetLevelLoopConfig()->extraLevelCount, 0); }

void RCService::Reset() {
    auto list = std::move(Resetters());
    Resetters().clear();
    for (auto& reset : list) reset();
}
