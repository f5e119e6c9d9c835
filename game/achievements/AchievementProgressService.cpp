/*
 * Turns saved player counters into tiered achievement progress, and separately keeps the last
 * accepted platform answer, from which the screens' progress, the "new" marks and the badges are
 * worked out. Both sides walk the same category table, and the tier ids built from it tie a row to
 * its cached entry. Initialize must run first: it loads the stored cache and builds the id lookup
 * that the platform queries read. New platform data passes several guards before it replaces cache
 * and lookup together, is saved, and is then announced to listeners. Seen masks and acknowledged
 * counts are stored apart from the cache, so replacing the cache leaves them standing.
 */
#include "game/achievements/AchievementProgressService.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Debug.h"
#include "framework/core/PersistentData.h"
#include "game/core/data/PersistentDataService.h"
#include "game/ui/text/NumberHelper.h"
#include "engine/core/TypeRegistry.h"

namespace {

using CacheEntry = AchievementPlatformCache::Entry;

// Not owned. Initialize sets it, and Dismiss or the destructor clears it, so it does not outlive
// the service it points to.
AchievementProgressService* gAchievementDebugInstance = nullptr;

// A negative stored counter is lifted to 0, which keeps local percentages from going below zero.
int AchievementCounter(const char* key) { return std::max(0, PersistentDataService::GetInt(key)); }

const char* AchievementBool(bool value) { return value ? "True" : "False"; }

// Shortest text that reads back as the same float ("37.5", "150").
std::string AchievementFloatText(float value) {
    // to_chars does not write a terminating zero, so the string is built from the start and end
    // pointers.
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::to_string(value);
}

Engine::DateTime AchievementUnlockDate(double unixSeconds) {
    // Written as a negated comparison so that NaN, for which every comparison is false, gives the
    // minimum date just as zero and negative values do.
    if (!(unixSeconds > 0)) return Engine::DateTime::MinValue();
    try {
        // The fraction of a second is dropped before scaling: 1700000000.9 becomes 1700000000000
        // ms.
        const auto ms = static_cast<std::int64_t>(std::floor(unixSeconds)) * 1000;
        return Engine::DateTime::FromUnixMilliseconds(ms).ToLocalTime();
    } catch (const std::exception&) {
        return Engine::DateTime::MinValue();   // a date beyond the calendar reads as none
    }
}

}  // namespace

// ---- AchievementCategories ----

const std::map<std::string, std::string, std::less<>>& AchievementCategories::LocalizationKeyMap() {
    // The values go into the localisation keys exactly as spelled here, including the small "t" in
    // "TodayIstheDay", so changing one changes which text is looked up. The transparent comparator
    // lets AchievementKey search with a string_view without building a string.
    static const std::map<std::string, std::string, std::less<>> map = {
        {TheJourney, "TheJourney"},       {ArtCollector, "ArtCollector"},
        {MuseumTourMaster, "MuseumTourMaster"}, {TodayIsTheDay, "TodayIstheDay"},
        {IllBeBackTomorrow, "IllBeBackTomorrow"}, {TheRealCurator, "TheRealCurator"},
        {PatronsGala, "PatronsGala"},     {CuratorsCollection, "CuratorsCollection"},
        {WordCollector, "WordCollector"}, {TrueLexora, "TrueLexora"}};
    return map;
}

namespace {
// For example "wordcollector", "IV" and "Title" give "AchievementsWordCollectorIVTitle".
std::string AchievementKey(std::string_view categoryId, std::string_view numeral, const char* suffix) {
    const auto& map = AchievementCategories::LocalizationKeyMap();
    auto it = map.find(categoryId);
    if (it == map.end()) return std::string(categoryId);
    return "Achievements" + it->second + std::string(numeral) + suffix;
}
}  // namespace

std::string AchievementCategories::GetTitleKey(std::string_view categoryId, std::string_view romanNumeral) {
    return AchievementKey(categoryId, romanNumeral, "Title");
}
std::string AchievementCategories::GetInfoKey(std::string_view categoryId, std::string_view romanNumeral) {
    return AchievementKey(categoryId, romanNumeral, "Info");
}

// ---- the category table ----

const std::vector<AchievementProgressService::CategoryDefinition>& AchievementProgressService::Categories() {
    // Built once, on the first call, and constant afterwards, so pointers and references to its
    // rows stay valid. Value functions are stored rather than values, so counters are read at the
    // moment progress is asked for.
    static const std::vector<CategoryDefinition> table = [] {
        std::vector<CategoryDefinition> rows;
        auto row = [&rows](const char* id, std::function<int()> value, std::vector<int> tiers) {
            // The base id is the category id plus an underscore, for example "thejourney_", to
            // which TierId adds the numeral.
            rows.push_back({id, std::string(id) + "_", std::move(value), std::move(tiers)});
        };
        using C = AchievementCategories;
        // Counts levels passed rather than the level reached: CurrentLevel 11 gives 10 and
        // completes the first tier. A CurrentLevel of 0 would give -1, so the result is lifted to
        // 0.
        row(C::TheJourney, [] { return std::max(0, PersistentDataService::GetInt("CurrentLevel") - 1); },
            {10, 50, 100, 250, 500, 1000, 2500, 5000, 10000, 25000});
        row(C::ArtCollector, [] { return AchievementCounter("ClaimedPaintingCount"); }, {1, 5, 10, 25, 50, 100, 250, 500});
        row(C::MuseumTourMaster, [] { return AchievementCounter("MuseumTourCount"); }, {1, 5, 10, 25, 50, 100, 250, 500});
        row(C::TodayIsTheDay, [] { return AchievementCounter("MaxLevelInOneDayCount"); }, {10, 25, 50, 75, 100, 250});
        row(C::IllBeBackTomorrow, [] { return AchievementCounter("TotalLaunchedDayCount"); }, {5, 25, 50, 100, 250, 500, 1000});
        row(C::TheRealCurator, [] { return AchievementCounter("CompletedGalleryCount"); }, {1, 5, 25, 50, 100});
        row(C::PatronsGala, [] { return AchievementCounter("GMC.completed_patrons_gala_count"); }, {1, 5, 25, 50, 100, 250});
        row(C::CuratorsCollection, [] { return AchievementCounter("GMC.completed_curators_collection_count"); },
            {1, 5, 25, 50, 100, 250});
        row(C::WordCollector, [] { return AchievementCounter("TotalWordCount"); },
            {50, 250, 500, 1000, 2500, 5000, 10000, 25000, 50000});
        // The sum is 64-bit while value functions return int, so it is clamped to the int range
        // before the cast. This list and that of TheJourney are the longest, with ten tiers, which
        // fits well within the 31 bits a seen mask can use.
        row(C::TrueLexora, [] { return static_cast<int>(std::clamp<std::int64_t>(SevenPlusWordCount(), 0, INT32_MAX)); }, {5, 25, 50, 100, 250, 500, 1000, 2500, 5000, 10000});
        return rows;
    }();
    return table;
}

// Storage key of the seen mask for a category. A category added to the table needs a row here too:
// without one SetSeenMask keeps its mask in memory only, and the mask is gone after the next
// Initialize.
const std::map<std::string, std::string, std::less<>>& AchievementProgressService::SeenMaskKeys() {
    static const std::map<std::string, std::string, std::less<>> keys = {
        {AchievementCategories::TheJourney, "SeenAchievementMask_TheJourney"},
        {AchievementCategories::ArtCollector, "SeenAchievementMask_ArtCollector"},
        {AchievementCategories::MuseumTourMaster, "SeenAchievementMask_MuseumTourMaster"},
        {AchievementCategories::TodayIsTheDay, "SeenAchievementMask_TodayIsTheDay"},
        {AchievementCategories::IllBeBackTomorrow, "SeenAchievementMask_IllBeBackTomorrow"},
        {AchievementCategories::TheRealCurator, "SeenAchievementMask_TheRealCurator"},
        {AchievementCategories::PatronsGala, "SeenAchievementMask_PatronsGala"},
        {AchievementCategories::CuratorsCollection, "SeenAchievementMask_CuratorsCollection"},
        {AchievementCategories::WordCollector, "SeenAchievementMask_WordCollector"},
        {AchievementCategories::TrueLexora, "SeenAchievementMask_TrueLexora"}};
    return keys;
}

std::int64_t AchievementProgressService::SevenPlusWordCount() {
    // Summed in 64 bits because four int counters together can exceed the int range.
    std::int64_t sum = 0;
    for (const char* key : {"SevenLetterWordCount", "EightLetterWordCount", "NineLetterWordCount", "TenLetterWordCount"})
        sum += PersistentDataService::GetInt(key);
    return sum;
}

// Index 3 of "wordcollector" gives "wordcollector_IV". Platform entries are matched by this exact
// text, so changing a category id or the order of its tiers ties cached entries to different tiers
// or to none.
std::string AchievementProgressService::TierId(const CategoryDefinition& category, int tierIndex) {
    return category.BaseId + NumberHelper::ToRomanNumeral(tierIndex + 1);
}

namespace {
// Exact, case-sensitive match; null for an unknown id. The pointer leads into the static table and
// may be kept.
const AchievementProgressService::CategoryDefinition* FindAchievementCategory(std::string_view id) {
    for (const auto& row : AchievementProgressService::Categories())
        if (row.CategoryId == id) return &row;
    return nullptr;
}
// TheRealCurator is held back from GetAllAchievements and from the unlocked count behind the
// badges. It still has local progress, a seen mask and an answer from GetCategoryProgress.
bool IsListedAchievementCategory(const AchievementProgressService::CategoryDefinition& row) {
    return row.CategoryId != AchievementCategories::TheRealCurator;
}
// One counter value is measured against all tiers, each from zero rather than from the tier
// before: 12 against targets 10, 25 and 50 gives 100, 48 and 24 percent. UnlockDate keeps its
// default, as counters carry no dates.
AchievementCategoryProgress LocalAchievementProgress(const AchievementProgressService::CategoryDefinition& row) {
    AchievementCategoryProgress progress;
    progress.CategoryId = row.CategoryId;
    const int value = row.GetCurrentValue();
    for (std::size_t i = 0; i < row.Tiers.size(); ++i) {
        AchievementTierProgress tier;
        tier.Target = row.Tiers[i];
        // A reached target is set to exactly 100 instead of being divided, which caps the
        // percentage and makes the unlock test below exact.
        tier.Progress = value >= tier.Target ? 100.0f : static_cast<float>(value) / static_cast<float>(tier.Target) * 100.0f;
        tier.IsUnlocked = tier.Progress >= 100.0f;
        // The raw counter, which may exceed the target; BuildPlatformProgress in contrast reports
        // the target itself for an unlocked tier.
        tier.Current = value;
        tier.Id = AchievementProgressService::TierId(row, static_cast<int>(i));
        tier.TierIndex = static_cast<int>(i);
        progress.Tiers.push_back(std::move(tier));
    }
    progress.CurrentValue = value;
    return progress;
}
}  // namespace

// ---- lifecycle ----

AchievementProgressService* AchievementProgressService::DebugInstance() { return gAchievementDebugInstance; }

AchievementProgressService::~AchievementProgressService() {
    // Cleared only when it still points here, so destroying an older service does not drop a newer
    // one that has since been initialized.
    if (gAchievementDebugInstance == this) gAchievementDebugInstance = nullptr;
}

void AchievementProgressService::Initialize() {
    gAchievementDebugInstance = this;
    // Emptied so that GetSeenMask reads the stored masks again.
    _seenMaskByCategory.clear();
    // Must come before TryInitializeSeenMasks, which reads the lookup filled here and does nothing
    // while it is empty.
    LoadPlatformCache();
    TryInitializeSeenMasks();
    Engine::Debug::Log(std::string("[ACH] AchievementProgressService.Initialize — cache null? ") + AchievementBool(!_platformCache) +
                       ", cached entries: " + std::to_string(_platformLookup.size()));
}

// Gives up the debug pointer alone; the cache, the masks and the listeners stay as they are.
void AchievementProgressService::Dismiss() {
    if (gAchievementDebugInstance == this) gAchievementDebugInstance = nullptr;
}

// ---- queries ----

std::vector<AchievementCategoryProgress> AchievementProgressService::ComputeLocalProgress() {
    // Covers all ten categories, TheRealCurator included, and needs no platform data.
    std::vector<AchievementCategoryProgress> result;
    for (const auto& row : Categories()) result.push_back(LocalAchievementProgress(row));
    return result;
}

// Empty only for an unknown category id; unlike GetCategoryProgress it does not depend on the
// platform cache.
std::optional<AchievementCategoryProgress> AchievementProgressService::ComputeLocalCategoryProgress(std::string_view categoryId) {
    const CategoryDefinition* row = FindAchievementCategory(categoryId);
    if (!row) return std::nullopt;
    return LocalAchievementProgress(*row);
}

// The pointer leads into _platformLookup, so it must not be kept past a call that clears or
// replaces the lookup.
const CacheEntry* AchievementProgressService::Lookup(const std::string& tierId) const {
    auto it = _platformLookup.find(tierId);
    return it == _platformLookup.end() ? nullptr : &it->second;
}

// The platform gives a percentage per tier and no counter, so the counts are worked back from
// percentage and target.
AchievementCategoryProgress AchievementProgressService::BuildPlatformProgress(const CategoryDefinition& row) const {
    AchievementCategoryProgress progress;
    progress.CategoryId = row.CategoryId;
    progress.CurrentValue = 0;
    for (std::size_t i = 0; i < row.Tiers.size(); ++i) {
        AchievementTierProgress tier;
        tier.Target = row.Tiers[i];
        tier.Id = TierId(row, static_cast<int>(i));
        tier.TierIndex = static_cast<int>(i);
        // A tier the platform did not mention stays locked, with zero progress and the default
        // date.
        if (const CacheEntry* entry = Lookup(tier.Id)) {
            tier.Progress = entry->percent;
            tier.UnlockDate = AchievementUnlockDate(entry->unlockDate);
            if (entry->percent >= 100.0f) {
                tier.IsUnlocked = true;
                tier.Current = tier.Target;
            } else {
                // 60 percent of a target of 50 gives 30; fractions are cut off, so 33.3 percent of
                // 10 gives 3.
                const float current = entry->percent / 100.0f * static_cast<float>(tier.Target);
                // Converting a float outside the int range is undefined, so the value is held
                // within plus or minus two billion, and NaN or infinity becomes 0.
                tier.Current = std::isfinite(current) ? static_cast<int>(std::clamp(current, -2e9f, 2e9f)) : 0;
            }
        }
        // The furthest tier decides the category value: targets 10, 50 and 100 at 100, 100 and 60
        // percent give 10, 50 and 60, so 60.
        progress.CurrentValue = std::max(progress.CurrentValue, tier.Current);
        progress.Tiers.push_back(std::move(tier));
    }
    return progress;
}

std::optional<std::vector<AchievementCategoryProgress>> AchievementProgressService::GetAllAchievements() {
    // No value means never fetched. After an accepted empty answer the cache exists, so the result
    // is the full list with its tiers locked.
    if (!_platformCache) return std::nullopt;
    std::vector<AchievementCategoryProgress> result;
    for (const auto& row : Categories())
        if (IsListedAchievementCategory(row)) result.push_back(BuildPlatformProgress(row));
    return result;
}

std::optional<AchievementCategoryProgress> AchievementProgressService::GetCategoryProgress(std::string_view categoryId) {
    // Callers cannot tell "never fetched" from "unknown category" by this result; HasPlatformData
    // separates the two.
    if (!_platformCache) return std::nullopt;
    const CategoryDefinition* row = FindAchievementCategory(categoryId);
    if (!row) return std::nullopt;
    return BuildPlatformProgress(*row);
}

// ---- the platform cache ----

void AchievementProgressService::CachePlatformAchievements(const std::vector<CacheEntry>& entries) {
    // An answer is checked for being empty, then for lower total progress, then for having no
    // usable ids. A rejected answer returns before anything is changed, saved or announced.
    Engine::Debug::Log("[ACH] CachePlatformAchievements — " + std::to_string(entries.size()) +
                       " entries, existing cache: " + std::to_string(_platformLookup.size()));
    if (entries.empty()) {
        // An empty answer never wipes known entries; it is accepted only while there are none.
        if (_platformCache && !_platformLookup.empty()) {
            Engine::Debug::Log("[ACH] CachePlatformAchievements — ignoring empty platform response, keeping existing cache (suspected bug)");
            return;
        }
        Engine::Debug::Log("[ACH] CachePlatformAchievements — accepting empty response (no prior data, recording fetched-empty state)");
        // An engaged cache with an empty list records that the platform has answered, so
        // HasPlatformData turns true. Seen masks are not initialized here, as there are no entries
        // to take them from.
        _platformCache = AchievementPlatformCache{};
        _platformCache->entries = entries;
        _platformLookup.clear();
        SavePlatformCache();
        _onPlatformDataUpdated();
        _onUnseenStateChanged();
        return;
    }
    // Totals are compared over the whole list, not tier by tier. Stored 100 + 50 = 150 against
    // incoming 100 + 37.5 = 137.5 is refused; an equal total is accepted, so changed unlock dates
    // can still come through.
    if (!_platformLookup.empty()) {
        float existing = 0, incoming = 0;
        for (const auto& [id, entry] : _platformLookup) existing += entry.percent;
        for (const auto& entry : entries) incoming += entry.percent;
        if (incoming < existing) {
            Engine::Debug::Log("[ACH] CachePlatformAchievements — ignoring regression: incoming " + AchievementFloatText(incoming) +
                               " < existing " + AchievementFloatText(existing));
            return;
        }
    }
    // Built aside so that an answer without usable ids leaves the current lookup untouched. When
    // an id occurs twice, the later entry wins.
    std::map<std::string, CacheEntry, std::less<>> lookup;
    for (const auto& entry : entries)
        if (!entry.id.empty()) lookup[entry.id] = entry;
    if (lookup.empty()) {
        Engine::Debug::Log("[ACH] CachePlatformAchievements — all entries had null IDs, ignoring");
        return;
    }
    _platformCache = AchievementPlatformCache{};
    // The list is kept as received, including entries without an id; the lookup alone is filtered,
    // by the same rule LoadPlatformCache applies.
    _platformCache->entries = entries;
    _platformLookup = std::move(lookup);
    SavePlatformCache();
    // Runs after the lookup is replaced and before listeners are told, so on the first real data
    // they already find the old unlocks marked as seen.
    TryInitializeSeenMasks();
    Engine::Debug::Log("[ACH] Platform cache saved, firing OnPlatformDataUpdated (lookup count: " +
                       std::to_string(_platformLookup.size()) + ")");
    _onPlatformDataUpdated();
    _onUnseenStateChanged();
}

void AchievementProgressService::ReplacePlatformCacheForDebug(const std::vector<CacheEntry>& entries) {
    // Seen masks are not initialized on this path, so an unlocked tier whose bit is not set shows
    // as new. An empty list still counts as fetched.
    _platformCache = AchievementPlatformCache{};
    _platformCache->entries = entries;
    _platformLookup.clear();
    for (const auto& entry : entries)
        if (!entry.id.empty()) _platformLookup[entry.id] = entry;
    SavePlatformCache();
    _onPlatformDataUpdated();
    _onUnseenStateChanged();
}

void AchievementProgressService::ForgetPlatformCacheInMemory() {
    // The stored record is untouched, so the next Initialize brings it back. Until then the
    // queries return no value and the badges stay hidden.
    _platformCache.reset();
    _platformLookup.clear();
    _onPlatformDataUpdated();
    _onUnseenStateChanged();
}

void AchievementProgressService::LoadPlatformCache() {
    // Reset first, so a missing or unreadable record leaves the state "never fetched" instead of
    // older data.
    _platformCache.reset();
    const std::string text = Quenor::Ostrel::PersistentData::Get<std::string>(PLATFORM_CACHE_KEY, std::string(), CACHE_DOMAIN);
    if (!text.empty()) {
        // A record that does not read counts as never fetched; the next answer replaces it.
        try {
            // Parsed to a generic node first, so that a top level other than an object is refused
            // before it is mapped to the cache type. The throw lands in the catch below, like
            // other read errors.
            Quenor::Ostrel::JsonObject node = Quenor::Ostrel::OstrelJson::Deserialize(std::string_view(text));
            if (node.Kind() != Quenor::Ostrel::JsonKind::Object) throw std::runtime_error("not a JSON object");
            _platformCache = Quenor::Ostrel::OstrelJson::Deserialize<AchievementPlatformCache>(node, PersistentDataService::RecordFields);
        } catch (const std::exception& e) {
            Engine::Debug::LogError(std::string("[ACH] LoadPlatformCache — stored cache unreadable: ") + e.what());
        }
    }
    // Cleared ahead of the early returns below, so the lookup cannot keep entries from a previous
    // load.
    _platformLookup.clear();
    const bool hasList = _platformCache && _platformCache->entries;
    // In the log, a count of -1 stands for no list at all and 0 for an empty one.
    Engine::Debug::Log(std::string("[ACH] LoadPlatformCache — cache null? ") + AchievementBool(!_platformCache) +
                       ", entries null? " + AchievementBool(!hasList) + ", entries count: " +
                       std::to_string(hasList ? static_cast<long long>(_platformCache->entries->size()) : -1));
    if (!_platformCache) {
        Engine::Debug::Log("[ACH] LoadPlatformCache — never fetched (no cached record on disk)");
        return;
    }
    if (!hasList) {
        // The record exists, so the platform did answer; an empty list keeps that state and spares
        // later code a missing-list case.
        _platformCache->entries = std::vector<CacheEntry>{};
        Engine::Debug::Log("[ACH] LoadPlatformCache — fetched empty (entries null, normalizing to empty list)");
        return;
    }
    if (_platformCache->entries->empty()) {
        Engine::Debug::Log("[ACH] LoadPlatformCache — fetched empty (0 entries)");
        return;
    }
    // The lookup is not stored; it is rebuilt from the list, skipping empty ids and letting a
    // later duplicate win.
    for (const auto& entry : *_platformCache->entries)
        if (!entry.id.empty()) _platformLookup[entry.id] = entry;
    Engine::Debug::Log("[ACH] LoadPlatformCache — fetched with " + std::to_string(_platformLookup.size()) + " entries");
}

void AchievementProgressService::SavePlatformCache() {
    const bool hasList = _platformCache && _platformCache->entries;
    Engine::Debug::Log("[ACH] SavePlatformCache — saving " +
                       std::to_string(hasList ? static_cast<long long>(_platformCache->entries->size()) : -1) + " entries");
    // Without a cache nothing is written, which leaves an existing stored record in place rather
    // than erasing it.
    if (_platformCache) PersistentDataService::SetSerializableObject(PLATFORM_CACHE_KEY, *_platformCache, CACHE_DOMAIN);
}

// ---- seen masks ----

int AchievementProgressService::GetSeenMask(const std::string& categoryId) {
    // Bit i of a mask stands for tier index i. The first read of a category goes to storage and
    // later reads come from memory; a category without a storage key answers 0.
    if (auto it = _seenMaskByCategory.find(categoryId); it != _seenMaskByCategory.end()) return it->second;
    auto key = SeenMaskKeys().find(categoryId);
    if (key == SeenMaskKeys().end()) return 0;
    const int mask = PersistentDataService::GetInt(key->second);
    _seenMaskByCategory[categoryId] = mask;
    return mask;
}

// Replaces the whole mask in memory and in storage, so a caller adding one bit must combine it
// with the current mask, as MarkTierSeen does.
void AchievementProgressService::SetSeenMask(const std::string& categoryId, int mask) {
    _seenMaskByCategory[categoryId] = mask;
    if (auto key = SeenMaskKeys().find(categoryId); key != SeenMaskKeys().end()) PersistentDataService::SetInt(key->second, mask);
    Engine::Debug::Log("[ACH-SEEN] SetSeenMask — category: " + categoryId + ", mask: " + std::to_string(mask));
}

void AchievementProgressService::TryInitializeSeenMasks() {
    // The stored flag makes this a one-time step; tiers unlocked after it stay unseen until
    // MarkTierSeen is called.
    if (PersistentDataService::GetInt(SEEN_INITIALIZED_KEY) == 1) return;
    // The flag is not set on this exit, so the step is tried again when entries arrive.
    if (_platformLookup.empty()) return;
    for (const auto& row : Categories()) {
        int mask = 0;
        // The limit of 31 keeps the shift out of the sign bit of an int. Unlocked tiers 0, 1 and 2
        // give 1 + 2 + 4 = 7.
        for (std::size_t i = 0; i < row.Tiers.size() && i < 31; ++i)
            if (IsUnlockedInLookup(row, static_cast<int>(i))) mask |= 1 << i;
        if (mask != 0) SetSeenMask(row.CategoryId, mask);
    }
    // Set after all the masks, so a pass that breaks off midway is repeated from the start next
    // time.
    PersistentDataService::SetInt(SEEN_INITIALIZED_KEY, 1);
    Engine::Debug::Log("[ACH-SEEN] TryInitializeSeenMasks — initial migration completed");
}

// Uses the same threshold of 100 percent as BuildPlatformProgress, so marks and badges agree with
// the tiers shown as unlocked. A missing entry counts as locked.
bool AchievementProgressService::IsUnlockedInLookup(const CategoryDefinition& row, int tierIndex) const {
    const CacheEntry* entry = Lookup(TierId(row, tierIndex));
    return entry && entry->percent >= 100.0f;
}

bool AchievementProgressService::IsTierUnseenUnlocked(std::string_view categoryId, int tierIndex) {
    if (!_platformCache) return false;
    const CategoryDefinition* row = FindAchievementCategory(categoryId);
    // The range check must come before the shift below, which is undefined for a negative index.
    if (!row || tierIndex < 0 || tierIndex >= static_cast<int>(row->Tiers.size())) return false;
    if (!IsUnlockedInLookup(*row, tierIndex)) return false;
    // With mask 3, tiers 0 and 1 are seen, and an unlocked tier 2 is reported as unseen.
    return (GetSeenMask(row->CategoryId) & (1 << tierIndex)) == 0;
}

void AchievementProgressService::MarkTierSeen(std::string_view categoryId, int tierIndex) {
    if (!_platformCache) return;
    const CategoryDefinition* row = FindAchievementCategory(categoryId);
    if (!row || tierIndex < 0 || tierIndex >= static_cast<int>(row->Tiers.size())) return;
    // A locked tier cannot be marked ahead of time; otherwise it would not show as new once
    // unlocked.
    if (!IsUnlockedInLookup(*row, tierIndex)) return;
    const int mask = GetSeenMask(row->CategoryId);
    // Marking a seen tier again neither writes nor notifies, so a listener that marks the same
    // tier in response does not set off an endless round.
    if (mask & (1 << tierIndex)) return;
    SetSeenMask(row->CategoryId, mask | (1 << tierIndex));
    _onUnseenStateChanged();
}

// ---- badges ----

int AchievementProgressService::GetCurrentUnlockedTierCount() {
    if (!_platformCache) return 0;
    int count = 0;
    for (const auto& row : Categories()) {
        // Skips the same category as GetAllAchievements, so a badge does not count an unlock that
        // is absent from that list.
        if (!IsListedAchievementCategory(row)) continue;
        for (std::size_t i = 0; i < row.Tiers.size(); ++i) count += IsUnlockedInLookup(row, static_cast<int>(i));
    }
    return count;
}

bool AchievementProgressService::ShouldShowBadge(const char* ackKey) {
    if (!_platformCache) return false;
    // Shown while more tiers are unlocked than were last acknowledged: 5 acknowledged and 7
    // unlocked shows it, 7 and 7 does not.
    return PersistentDataService::GetInt(ackKey) < GetCurrentUnlockedTierCount();
}

void AchievementProgressService::Acknowledge(const char* ackKey) {
    const int count = GetCurrentUnlockedTierCount();
    // An unchanged count causes no write and no event, so acknowledging on each visit to a screen
    // costs little.
    if (count == PersistentDataService::GetInt(ackKey)) return;
    PersistentDataService::SetInt(ackKey, count);
    // Badges share this event with the seen marks, so its listeners should check both.
    _onUnseenStateChanged();
}

// The tab and the museum keep separate acknowledged counts, so dismissing one badge leaves the
// other showing.
bool AchievementProgressService::ShouldShowAchievementsTabBadge() { return ShouldShowBadge(TAB_ACK_KEY); }
bool AchievementProgressService::ShouldShowMuseumAchievementsBadge() { return ShouldShowBadge(MUSEUM_ACK_KEY); }
void AchievementProgressService::AcknowledgeAchievementsTabBadge() { Acknowledge(TAB_ACK_KEY); }
void AchievementProgressService::AcknowledgeMuseumAchievementsBadge() { Acknowledge(MUSEUM_ACK_KEY); }

void AchievementProgressService::RequestRefresh() {
    Engine::Debug::Log("[ACH] RequestRefresh called");
    // Nothing is fetched here; the request just reaches the subscribed listeners, and without any
    // it has no effect.
    _onRefreshRequested();
}

// Type descriptions of AchievementProgressService.h.
LEXORA_TYPE(AchievementPlatformCache::Entry, "AchievementPlatformCache+Entry") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    // The saved cache is read and written through this type, so keep these fields in step with the
    // struct in the header.
    LEXORA_FIELD(id); LEXORA_FIELD(percent); LEXORA_FIELD(unlockDate);
}
LEXORA_TYPE(AchievementPlatformCache, "AchievementPlatformCache") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(entries);
}
// The interface is abstract and cannot be constructed, so it is registered without a factory.
LEXORA_TYPE(IAchievementProgressService, "IAchievementProgressService") { t.NoFactory(); }
LEXORA_TYPE(AchievementProgressService, "AchievementProgressService") { t.Interface<IAchievementProgressService>(); }
