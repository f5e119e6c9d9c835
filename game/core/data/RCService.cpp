#include "game/core/data/RCService.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "framework/core/RemoteConfigManager.h"
#include "framework/core/SettingsAsset.h"

using Quenor::Ostrel::RemoteConfigManager;

namespace {

// Records are filled through their described public instance fields only.
constexpr int kRecordFields = 4 + 16;
// The settings asset naming the level-share site; shipped without an address.
constexpr const char* kLevelShareSettings = "LevelShare";

std::optional<std::string>& LevelShareSiteOverride() {
    static std::optional<std::string> site;
    return site;
}

// The records read so far, by key.
std::map<std::string, std::shared_ptr<void>>& Slots() {
    static std::map<std::string, std::shared_ptr<void>> slots;
    return slots;
}

// Kept only after a read that yields a record; otherwise a fresh record (or none, `freshWhenMissing`
// false) and the next call reads again. Erased, so that the getters do not each compile a reader.
std::shared_ptr<void> CachedRecord(const char* key, const Engine::TypeInfo& type, bool freshWhenMissing) {
    auto found = Slots().find(key);
    if (found != Slots().end()) return found->second;
    auto value = RemoteConfigManager::GetJsonRecord(key, type, kRecordFields);
    if (!value) return freshWhenMissing ? type.MakeShared() : nullptr;
    Slots().emplace(key, value);
    return value;
}

template <class T> std::shared_ptr<T> Cached(const char* key, bool freshWhenMissing = true) {
    return std::static_pointer_cast<T>(CachedRecord(key, Engine::TypeOf<T>(), freshWhenMissing));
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

// A plain http address on this machine, which only a test's own server answers.
bool IsLoopbackHttp(const std::string& url) {
    const std::string scheme = "http://127.0.0.1:";
    return LevelShareSiteOverride() && url.compare(0, scheme.size(), scheme) == 0;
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

std::string RCService::LevelShareSiteAddress() {
    if (LevelShareSiteOverride()) return *LevelShareSiteOverride();
    const auto settings = Quenor::Ostrel::LoadSettingsAsset<LevelShareSettings>(kLevelShareSettings);
    // Only an https address is a site; a loopback one only where tests allow it.
    if (!settings || (HttpsHost(settings->SiteAddress).empty() && !IsLoopbackHttp(settings->SiteAddress))) return "";
    return settings->SiteAddress;
}

void RCService::UseLevelShareSiteForTests(std::optional<std::string> address) { LevelShareSiteOverride() = std::move(address); }

bool RCService::IsAllowedLevelShareAddress(const std::string& url) {
    const std::string site = LevelShareSiteAddress();
    if (site.empty()) return false;
    if (IsLoopbackHttp(site)) return url == site;
    std::string host = HttpsHost(url);
    return !host.empty() && host == HttpsHost(site);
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

void RCService::Reset() { Slots().clear(); }
