// Developer components over the achievement service, placed in a scene by hand:
// - AchievementComparisonTest: once at its start, every tier's progress from the service's local
//   computation against the older formula kept here; each difference and a summary to the engine's log.
// - AchievementDebugOverlay: an immediate-mode panel on the right of the screen with the platform cache
//   by category and tier, buttons that rewrite the cache (a debug build applies them, a release build
//   only warns) and buttons that feed test data through the service's guarded entry point.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeDeclare.h"
#include "game/achievements/AchievementProgressService.h"
#include "game/admin/ImmediateGui.h"

class AchievementComparisonTest : public Engine::Component {
public:
    struct LegacyResult {
        std::string Id;
        float Progress = 0;
        bool IsSilent = false;
    };

    void Start() override;
    // Mismatches found by the last run.
    int Mismatches() const { return _mismatches; }

    static std::vector<LegacyResult> GetLegacyResults();
    static void AddLegacyCategory(std::vector<LegacyResult>& results, const std::string& baseId, int currentPoint,
                                  const std::vector<int>& stagePoints);
    // Compares, logs, and answers the mismatch count.
    static int Compare(const std::vector<AchievementCategoryProgress>& local);

private:
    // The comparison's own service: it becomes the debug instance, so it lives as long as the run.
    static std::unique_ptr<AchievementProgressService>& OwnService();
    int _mismatches = 0;
};

class AchievementDebugOverlay : public Engine::Component {
public:
    using Entry = AchievementPlatformCache::Entry;

    AchievementProgressService* _service = nullptr;
    Engine::Vector2 _scroll;
    std::optional<std::vector<AchievementCategoryProgress>> _cached;
    bool _bound = false;
    ImmediateGui::Style _style, _headerStyle, _btnStyle, _smallBtnStyle, _detailStyle;
    bool _stylesReady = false;

    static const std::vector<Entry>& TestSet();
    static const std::vector<Entry>& ZeroedSet();

    void Awake() override;
    void OnDestroy() override;

    bool TryBind();
    void OnPlatformDataUpdated();
    void EnsureStyles();
    // One immediate-mode pass.
    void OnGui();

    void BulkUnlockAll();
    void BulkLockAll();
    void BulkRemoveAll();
    void ResetToDefaults();
    void InjectGoodData();
    void InjectEmpty();
    void InjectZeroed();
    void NullCacheInMemory();
    void UnlockCategory(const AchievementCategoryProgress& category);
    void LockCategory(const AchievementCategoryProgress& category);
    void AdjustTier(const std::string& tierId, int delta);
    void UnlockTier(const std::string& tierId);
    void LockTier(const std::string& tierId);

    static std::string BuildBar(float progress);
    std::vector<Entry> BuildEntriesFromCache() const;
    static double NowUnix();
    // A release build only warns; a debug build replaces the cache with the entries.
    void ApplyEntries(const std::vector<Entry>& entries, const std::string& logTag);

    ImmediateGui* Gui() const { return _gui; }

private:
    ImmediateGui* _gui = nullptr;
    AchievementProgressService::Listener _listener;
};

LEXORA_DECLARE_TYPE(AchievementComparisonTest);
LEXORA_DECLARE_TYPE(AchievementDebugOverlay);
