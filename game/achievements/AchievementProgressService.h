// The achievement model: ten tiered categories computed from the player's counters (what the games
// services are sent), the games service's own record of every tier kept in a saved cache (what every
// achievement screen shows), and a "seen" bit per tier behind the "new" marks and the museum badges.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "architecture/Delegate.h"
#include "architecture/Lifecycle.h"
#include "engine/core/DateTime.h"
#include "engine/core/TypeDeclare.h"
#include "framework/core/OstrelJsonMarkers.h"

// Category ids and the localisation keys of their tiers.
class AchievementCategories {
public:
    static constexpr const char* TheJourney = "thejourney";
    static constexpr const char* ArtCollector = "artcollector";
    static constexpr const char* MuseumTourMaster = "museumtourmaster";
    static constexpr const char* TodayIsTheDay = "todayistheday";
    static constexpr const char* IllBeBackTomorrow = "illbebacktomorrow";
    static constexpr const char* TheRealCurator = "therealcurator";
    static constexpr const char* PatronsGala = "patronsgala";
    static constexpr const char* CuratorsCollection = "curatorscollection";
    static constexpr const char* WordCollector = "wordcollector";
    static constexpr const char* TrueLexora = "truelexora";

    static const std::map<std::string, std::string, std::less<>>& LocalizationKeyMap();
    // "Achievements" + key part + numeral + "Title"; the category id itself when it has no key part.
    static std::string GetTitleKey(std::string_view categoryId, std::string_view romanNumeral);
    static std::string GetInfoKey(std::string_view categoryId, std::string_view romanNumeral);
};

class AchievementTierProgress {
public:
    std::string Id;
    int TierIndex = 0;
    int Target = 0;
    int Current = 0;
    float Progress = 0;   // percent, 0 to 100
    bool IsUnlocked = false;
    Engine::DateTime UnlockDate;   // local; the minimum value when there is none
};

class AchievementCategoryProgress {
public:
    std::string CategoryId;
    int CurrentValue = 0;
    std::vector<AchievementTierProgress> Tiers;
};

class AchievementPlatformCache {
public:
    struct Entry {
        std::string id;          // empty: the platform gave none
        float percent = 0;
        double unlockDate = 0;   // Unix seconds, UTC; 0 when not unlocked or undated
    };
    std::optional<std::vector<Entry>> entries = std::vector<Entry>{};
};

class IAchievementProgressService {
public:
    using Listener = Quenor::Kelvar::Callback<>;
    virtual ~IAchievementProgressService() = default;

    // Platform progress of the nine listed categories; none before any platform answer.
    virtual std::optional<std::vector<AchievementCategoryProgress>> GetAllAchievements() = 0;
    virtual std::optional<AchievementCategoryProgress> GetCategoryProgress(std::string_view categoryId) = 0;
    virtual bool HasPlatformData() const = 0;
    virtual std::vector<AchievementCategoryProgress> ComputeLocalProgress() = 0;
    virtual std::optional<AchievementCategoryProgress> ComputeLocalCategoryProgress(std::string_view categoryId) = 0;
    virtual void CachePlatformAchievements(const std::vector<AchievementPlatformCache::Entry>& entries) = 0;
    virtual bool IsTierUnseenUnlocked(std::string_view categoryId, int tierIndex) = 0;
    virtual void MarkTierSeen(std::string_view categoryId, int tierIndex) = 0;
    virtual bool ShouldShowAchievementsTabBadge() = 0;
    virtual bool ShouldShowMuseumAchievementsBadge() = 0;
    virtual void AcknowledgeAchievementsTabBadge() = 0;
    virtual void AcknowledgeMuseumAchievementsBadge() = 0;
    virtual int GetCurrentUnlockedTierCount() = 0;
    virtual void SubscribeOnPlatformDataUpdated(Listener listener) = 0;
    virtual void UnsubscribeOnPlatformDataUpdated(const Listener& listener) = 0;
    virtual void SubscribeOnRefreshRequested(Listener listener) = 0;
    virtual void UnsubscribeOnRefreshRequested(const Listener& listener) = 0;
    virtual void SubscribeOnUnseenStateChanged(Listener listener) = 0;
    virtual void UnsubscribeOnUnseenStateChanged(const Listener& listener) = 0;
    virtual void RequestRefresh() = 0;
};

class AchievementProgressService : public IAchievementProgressService,
                                   public Quenor::Kelvar::IInitializable,
                                   public Quenor::Kelvar::IDismissible {
public:
    static constexpr const char* PLATFORM_CACHE_KEY = "AchievementPlatformCache";
    static constexpr const char* CACHE_DOMAIN = "Achievements";
    static constexpr const char* SEEN_INITIALIZED_KEY = "SeenAchievementMasksInitialized";
    static constexpr const char* TAB_ACK_KEY = "AchievementsTabAckUnlockCount";
    static constexpr const char* MUSEUM_ACK_KEY = "MuseumAchievementsAckUnlockCount";

    struct CategoryDefinition {
        std::string CategoryId;
        std::string BaseId;
        std::function<int()> GetCurrentValue;
        std::vector<int> Tiers;
    };
    // The ten categories in the order of every list the service answers.
    static const std::vector<CategoryDefinition>& Categories();
    static const std::map<std::string, std::string, std::less<>>& SeenMaskKeys();
    // BaseId + the Roman numeral of index + 1.
    static std::string TierId(const CategoryDefinition& category, int tierIndex);
    // Words of seven to ten letters found, as the four counters stand.
    static std::int64_t SevenPlusWordCount();

    // The live service, for the administrator tools; null when there is none.
    static AchievementProgressService* DebugInstance();

    ~AchievementProgressService() override;
    void Initialize() override;
    void Dismiss() override;

    std::optional<std::vector<AchievementCategoryProgress>> GetAllAchievements() override;
    std::optional<AchievementCategoryProgress> GetCategoryProgress(std::string_view categoryId) override;
    bool HasPlatformData() const override { return _platformCache.has_value(); }
    std::vector<AchievementCategoryProgress> ComputeLocalProgress() override;
    std::optional<AchievementCategoryProgress> ComputeLocalCategoryProgress(std::string_view categoryId) override;
    void CachePlatformAchievements(const std::vector<AchievementPlatformCache::Entry>& entries) override;
    bool IsTierUnseenUnlocked(std::string_view categoryId, int tierIndex) override;
    void MarkTierSeen(std::string_view categoryId, int tierIndex) override;
    bool ShouldShowAchievementsTabBadge() override;
    bool ShouldShowMuseumAchievementsBadge() override;
    void AcknowledgeAchievementsTabBadge() override;
    void AcknowledgeMuseumAchievementsBadge() override;
    int GetCurrentUnlockedTierCount() override;
    void SubscribeOnPlatformDataUpdated(Listener listener) override { _onPlatformDataUpdated.Add(std::move(listener)); }
    void UnsubscribeOnPlatformDataUpdated(const Listener& listener) override { _onPlatformDataUpdated.Remove(listener); }
    void SubscribeOnRefreshRequested(Listener listener) override { _onRefreshRequested.Add(std::move(listener)); }
    void UnsubscribeOnRefreshRequested(const Listener& listener) override { _onRefreshRequested.Remove(listener); }
    void SubscribeOnUnseenStateChanged(Listener listener) override { _onUnseenStateChanged.Add(std::move(listener)); }
    void UnsubscribeOnUnseenStateChanged(const Listener& listener) override { _onUnseenStateChanged.Remove(listener); }
    void RequestRefresh() override;

    // The achievement QA overlay of a debug build: the cache replaced by these entries as they are
    // (stored, listeners told), without the guards of CachePlatformAchievements; and the cache
    // forgotten in memory only (as if never fetched).
    void ReplacePlatformCacheForDebug(const std::vector<AchievementPlatformCache::Entry>& entries);
    void ForgetPlatformCacheInMemory();

private:
    void LoadPlatformCache();
    void SavePlatformCache();
    void TryInitializeSeenMasks();
    int GetSeenMask(const std::string& categoryId);
    void SetSeenMask(const std::string& categoryId, int mask);
    const AchievementPlatformCache::Entry* Lookup(const std::string& tierId) const;
    bool IsUnlockedInLookup(const CategoryDefinition& category, int tierIndex) const;
    AchievementCategoryProgress BuildPlatformProgress(const CategoryDefinition& category) const;
    bool ShouldShowBadge(const char* ackKey);
    void Acknowledge(const char* ackKey);

    std::optional<AchievementPlatformCache> _platformCache;
    std::map<std::string, AchievementPlatformCache::Entry, std::less<>> _platformLookup;
    std::map<std::string, int, std::less<>> _seenMaskByCategory;
    Quenor::Kelvar::Delegate<> _onPlatformDataUpdated, _onRefreshRequested, _onUnseenStateChanged;
};

LEXORA_DECLARE_TYPE(AchievementPlatformCache::Entry);
LEXORA_DECLARE_TYPE(AchievementPlatformCache);
LEXORA_DECLARE_TYPE(IAchievementProgressService);
LEXORA_DECLARE_TYPE(AchievementProgressService);
