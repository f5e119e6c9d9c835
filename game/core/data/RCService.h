// The game's remote configuration: one getter per feature key, each record read through the
// framework's remote-config manager and kept once a read has yielded one.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/core/data/CuratorsSelectionConfig.h"
#include "game/core/data/MissionCenterConfig.h"
#include "game/core/data/ProgressiveMissionConfig.h"
#include "game/core/data/DDAConfig.h"
#include "game/core/data/RemoteConfigRecords.h"

class RCService {
public:
#define RC_CACHED(Getter, Record, Key) static std::shared_ptr<Record> Getter();
// Null without the key or with an unreadable value (the feature is then off).
#define RC_OPTIONAL(Getter, Record, Key) static std::shared_ptr<Record> Getter();
#include "game/core/data/RCServiceKeys.h"
#undef RC_CACHED
#undef RC_OPTIONAL

    // The cached deck record, always switched off.
    static std::shared_ptr<DeckConfig> GetDeckConfig();
    // The cached wild-card record, switched off while the meta layer is active.
    static std::shared_ptr<BonusWildCardConfig> GetBonusWildCardConfig();
    static int GetInterMinLevel();
    // A new record with the two fixed coin packs on every call.
    static std::shared_ptr<ShopCoinItemConfig> GetShopCoinItemConfig();
    // Read anew on every call; its base address is the shipped one unless the remote one is https on
    // the game's own host.
    static std::shared_ptr<LevelShareConfig> GetLevelShareConfig();
    // Read anew on every call; first 1001 and last 9000 when none resolves.
    static std::shared_ptr<LevelLoopConfig> GetLevelLoopConfig();
    static bool IsLevelLoopActive();
    static int GetFirstLoopLevel();
    static int GetLastLoopLevel();
    static int GetExtraLevelCount();

    // The level-share site's address: "SiteAddress" of the settings asset "LevelShare" (https only;
    // shipped empty, so there is no site and no level sharing until it is set).
    static std::string LevelShareSiteAddress();
    // Tests: this address instead of the asset's (a loopback http one is then allowed); none: the asset.
    static void UseLevelShareSiteForTests(std::optional<std::string> address);
    // Whether a remote base address may replace the shipped one: https, the shipped host, no user, no port.
    static bool IsAllowedLevelShareAddress(const std::string& url);

    // Tests: forgets every kept record.
    static void Reset();
};
