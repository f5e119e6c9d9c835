/*
 * Keeps a one-time decision in persistent storage: Initialize restores it, RecordConfigFetchStatus
 * takes it when none is stored, and the two getters answer from it. Until a decision exists, both
 * getters hand back the caller's own value. Initialize has to run before RecordConfigFetchStatus,
 * otherwise a stored decision is not seen and gets overwritten.
 */
#include "game/meta/FirstPaintingProgressManager.h"

#include "framework/analytics/Analytics.h"
#include "framework/core/PersistentData.h"
#include "framework/core/RemoteConfigManager.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"
#include "game/core/data/RemoteConfigRecords.h"
#include "engine/core/TypeRegistry.h"

namespace {
// These strings are the storage keys; renaming one makes existing installations lose the value
// saved under it.
constexpr const char* kDecided = "FirstPaintingOverrideDecided";
constexpr const char* kValue = "FirstPaintingOverrideValue";
constexpr const char* kApplied = "FirstPaintingOverrideApplied";
constexpr const char* kRateUsLevels = "RateUsOverridePushLevels";

bool OverrideActive() {
    auto config = RCService::GetFirstPaintingProgressOverrideConfig();
    return config && config->isActive;
}
}  // namespace

void FirstPaintingProgressManager::Initialize() {
    _decisionMade = PersistentDataService::GetBool(kDecided);
    if (!_decisionMade) return;
    _tutorialLevelCount = PersistentDataService::GetInt(kValue);
    _overrideApplied = PersistentDataService::GetBool(kApplied);
    // The levels are stored only for a level 1 decision without the override, so a missing key is
    // normal and leaves the optional empty.
    if (!Quenor::Ostrel::PersistentData::Has(kRateUsLevels)) return;
    RateUsPushLevelsSnapshot snapshot;
    PersistentDataService::GetSerializableObject(kRateUsLevels, snapshot, Quenor::Ostrel::PersistentData::DEFAULT_DOMAIN);
    _storedRateUsPushLevels = snapshot.pushLevels;
}

void FirstPaintingProgressManager::RecordConfigFetchStatus(int defaultValue) {
    if (_decisionMade) return;
    // Past level 1 the remote override is ignored and no rate-us levels are kept. At level 7 with
    // a default of 5 and an active override of 3, the stored count is 5.
    if (PersistentDataService::GetInt("CurrentLevel") != 1) {
        _overrideApplied = false;
        SaveDecision(defaultValue);
        return;
    }
    int value = defaultValue;
    auto config = RCService::GetFirstPaintingProgressOverrideConfig();
    if (config && config->isActive) {
        value = config->tutorialLevelCount;
        _overrideApplied = true;
    } else {
        _overrideApplied = false;
        auto rateUs = RCService::GetRateUsConfig();
        if (rateUs && rateUs->pushLevels) {
            _storedRateUsPushLevels = rateUs->pushLevels;
            PersistentDataService::SetSerializableObject(kRateUsLevels, RateUsPushLevelsSnapshot{*rateUs->pushLevels},
                                                         Quenor::Ostrel::PersistentData::DEFAULT_DOMAIN);
        }
    }
    SaveDecision(value);
    // The fetch status only chooses the log event. The decision is already saved and stands even
    // if the fetch completes later with other values.
    const std::optional<bool> fetched = Quenor::Ostrel::RemoteConfigManager::FetchStatus();
    if (!fetched) Quenor::Ostrel::Analytics::LogEvent("first_painting_RC_fetch_not_completed");
    else if (!*fetched) Quenor::Ostrel::Analytics::LogEvent("first_painting_RC_fetch_failed");
}

void FirstPaintingProgressManager::SaveDecision(int value) {
    _decisionMade = true;
    _tutorialLevelCount = value;
    PersistentDataService::SetBool(kDecided, true);
    PersistentDataService::SetInt(kValue, value);
    // Stores the member as it is now, so callers must set _overrideApplied before calling.
    PersistentDataService::SetBool(kApplied, _overrideApplied);
}

int FirstPaintingProgressManager::GetTutorialLevelCount(int defaultValue) const {
    return _decisionMade ? _tutorialLevelCount : defaultValue;
}

std::optional<std::vector<int>> FirstPaintingProgressManager::GetRateUsPushLevels(const std::optional<std::vector<int>>& livePushLevels) const {
    if (!_decisionMade) return livePushLevels;
    // The kept levels win only while the override is active now but was not applied to this
    // player. With {5, 12} kept and {8} live, the result is {5, 12} while the override is active
    // and {8} once it is switched off.
    if (OverrideActive() && !_overrideApplied && _storedRateUsPushLevels && !_storedRateUsPushLevels->empty())
        return _storedRateUsPushLevels;
    return livePushLevels;
}

// Type descriptions of FirstPaintingProgressManager.h.
LEXORA_TYPE(FirstPaintingProgressManager::RateUsPushLevelsSnapshot, "FirstPaintingProgressManager+RateUsPushLevelsSnapshot") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(pushLevels);
}
// No fields are described, because the state is saved under the separate keys above.
LEXORA_TYPE(FirstPaintingProgressManager, "FirstPaintingProgressManager") {}
