/*
 * Checks achievement progress against a second calculation and lets a tester change the cached
 * platform progress from an on-screen panel. The comparison runs once in Start: it works out
 * progress and silent flags from the raw counters, sets them against a progress service of its own
 * and logs the differences. The panel binds to the running service, draws from a copy of its
 * achievements and turns that copy into a list of entries. An edit changes this list and hands the
 * whole of it back, and the update event then refreshes the copy. The two tools share no state.
 */
#include "game/admin/AchievementQaTools.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "framework/core/Initializer.h"
#include "game/core/data/PersistentDataService.h"
#include "game/ui/text/NumberHelper.h"
#include "engine/core/TypeRegistry.h"

namespace {

// A missing or negative counter counts as 0, so the progress formulas never see a negative value.
int Counter(const char* key) { return std::max(0, PersistentDataService::GetInt(key)); }

const char* Flag(bool value) { return value ? "True" : "False"; }

// snprintf cuts the text to fit the buffer and does not run past its end; a percentage needs far
// less than 64 characters.
std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// The first entry of that tier; the end when there is none.
std::vector<AchievementPlatformCache::Entry>::iterator FindEntry(std::vector<AchievementPlatformCache::Entry>& entries, const std::string& id) {
    // The iterator points into the vector of the caller, who edits the entry through it and then
    // passes on that same vector. Adding or removing entries in between would make it invalid.
    return std::find_if(entries.begin(), entries.end(), [&](const AchievementPlatformCache::Entry& e) { return e.id == id; });
}

// Whole percent, halves away from zero.
std::string WholePercent(float value) { return std::to_string(static_cast<long long>(std::round(value))); }

}  // namespace

// ---- comparison ----

std::unique_ptr<AchievementProgressService>& AchievementComparisonTest::OwnService() {
    // The service outlives the component that made it, and returning a reference lets Start put a
    // new one in its place.
    static std::unique_ptr<AchievementProgressService> service;
    return service;
}

// Builds one result per stage, numbered from I. With 59 points and stages 10, 50 and 100, the
// first two are at 100 percent and the third at 59. The first is silent because the next stage,
// 50, is already passed; the second is not, because 100 is not reached.
void AchievementComparisonTest::AddLegacyCategory(std::vector<LegacyResult>& results, const std::string& baseId, int currentPoint,
                                                  const std::vector<int>& stagePoints) {
    const std::size_t n = stagePoints.size();
    for (std::size_t k = 0; k < n; ++k) {
        const int target = stagePoints[k];
        LegacyResult r;
        r.Id = baseId + NumberHelper::ToRomanNumeral(static_cast<int>(k) + 1);
        // The values are turned to float before the division, since whole numbers would give 0 for
        // anything unfinished. Points are never negative here, so a target of 0 already counts as
        // reached and is not divided by.
        r.Progress = currentPoint >= target ? 100.0f : static_cast<float>(currentPoint) / static_cast<float>(target) * 100.0f;
        // The test for a following stage comes first and guards the index, so the last tier is
        // never silent. The comparison is strict: at exactly 50 points the tier for 10 is not
        // silent yet.
        r.IsSilent = k + 1 < n && stagePoints[k + 1] > 0 && stagePoints[k + 1] < currentPoint;
        results.push_back(std::move(r));
    }
}

// The thresholds are written out here independently of the service, which gives the comparison its
// worth. When a tier is added or a target changes in the service, this table has to change with
// it, or Compare will report the difference.
std::vector<AchievementComparisonTest::LegacyResult> AchievementComparisonTest::GetLegacyResults() {
    std::vector<LegacyResult> results;
    // The counter holds the current level, so the won levels are one less. Without a stored level
    // this would be -1, which the outer max turns into 0.
    AddLegacyCategory(results, "thejourney_", std::max(0, Counter("CurrentLevel") - 1), {10, 50, 100, 250, 500, 1000, 2500, 5000, 10000, 25000});
    AddLegacyCategory(results, "artcollector_", Counter("ClaimedPaintingCount"), {1, 5, 10, 25, 50, 100, 250, 500});
    AddLegacyCategory(results, "museumtourmaster_", Counter("MuseumTourCount"), {1, 5, 10, 25, 50, 100, 250, 500});
    AddLegacyCategory(results, "todayistheday_", Counter("MaxLevelInOneDayCount"), {10, 25, 50, 75, 100, 250});
    AddLegacyCategory(results, "illbebacktomorrow_", Counter("TotalLaunchedDayCount"), {5, 25, 50, 100, 250, 500, 1000});
    AddLegacyCategory(results, "therealcurator_", Counter("CompletedGalleryCount"), {1, 5, 25, 50, 100});
    AddLegacyCategory(results, "patronsgala_", Counter("GMC.completed_patrons_gala_count"), {1, 5, 25, 50, 100, 250});
    AddLegacyCategory(results, "curatorscollection_", Counter("GMC.completed_curators_collection_count"), {1, 5, 25, 50, 100, 250});
    AddLegacyCategory(results, "wordcollector_", Counter("TotalWordCount"), {50, 250, 500, 1000, 2500, 5000, 10000, 25000, 50000});
    // Words of seven, eight, nine and ten letters have separate counters, and this category uses
    // their sum.
    const int sevenPlus = Counter("SevenLetterWordCount") + Counter("EightLetterWordCount") + Counter("NineLetterWordCount") +
                          Counter("TenLetterWordCount");
    AddLegacyCategory(results, "truelexora_", sevenPlus, {5, 25, 50, 100, 250, 500, 1000, 2500, 5000, 10000});
    return results;
}

// Returns the number of differences of three kinds: a tier the service lacks, a tier whose
// progress or silent flag differs, and a tier that the table of stages does not know.
int AchievementComparisonTest::Compare(const std::vector<AchievementCategoryProgress>& local) {
    struct NewResult {
        float progress;
        bool silent;
    };
    std::map<std::string, NewResult> fresh;
    // The map is sorted by id, so this list keeps the tiers in the order of the service for the
    // report of extra ones.
    std::vector<std::string> freshOrder;
    for (const auto& category : local) {
        for (std::size_t i = 0; i < category.Tiers.size(); ++i) {
            const auto& tier = category.Tiers[i];
            // The same strict rule as in AddLegacyCategory, but computed from the targets and the
            // current value of the service.
            const bool silent = i + 1 < category.Tiers.size() && category.Tiers[i + 1].Target < category.CurrentValue &&
                                category.Tiers[i + 1].Target > 0;
            if (!fresh.count(tier.Id)) freshOrder.push_back(tier.Id);
            // If an id occurs twice, its last tier is the one compared, and it is listed once.
            fresh[tier.Id] = {tier.Progress, silent};
        }
    }
    int matches = 0, mismatches = 0;
    std::set<std::string> legacyIds;
    for (const LegacyResult& legacy : GetLegacyResults()) {
        legacyIds.insert(legacy.Id);
        auto found = fresh.find(legacy.Id);
        if (found == fresh.end()) {
            Engine::Debug::LogError("[CompareTest] MISSING in new: " + legacy.Id);
            ++mismatches;
        } else if (std::abs(legacy.Progress - found->second.progress) >= 0.01f || legacy.IsSilent != found->second.silent) {
            // Progress may differ by less than 0.01, which allows for float rounding; the silent
            // flags must be equal.
            Engine::Debug::LogError("[CompareTest] MISMATCH " + legacy.Id + ": progress legacy=" + Fixed(legacy.Progress, 2) +
                                    " new=" + Fixed(found->second.progress, 2) + " | silent legacy=" + Flag(legacy.IsSilent) +
                                    " new=" + Flag(found->second.silent));
            ++mismatches;
        } else {
            ++matches;
        }
    }
    for (const std::string& id : freshOrder) {
        if (legacyIds.count(id)) continue;
        Engine::Debug::LogError("[CompareTest] EXTRA in new: " + id);
        ++mismatches;
    }
    // The total includes missing and extra tiers. With 74 matches and one difference the line
    // reads 1 out of 75.
    if (mismatches > 0)
        Engine::Debug::LogError("[CompareTest] " + std::to_string(mismatches) + " MISMATCHES out of " +
                                std::to_string(matches + mismatches) + " tiers");
    else
        Engine::Debug::Log("[CompareTest] ALL " + std::to_string(matches) + " tiers MATCH perfectly");
    return mismatches;
}

// The service must be initialized before its local progress is computed. A service left from an
// earlier Start is destroyed once the new one has been built.
void AchievementComparisonTest::Start() {
    auto& service = OwnService();
    service = std::make_unique<AchievementProgressService>();
    service->Initialize();
    _mismatches = Compare(service->ComputeLocalProgress());
}

// ---- overlay ----

const std::vector<AchievementDebugOverlay::Entry>& AchievementDebugOverlay::TestSet() {
    // Finished tiers carry an unlock time in Unix seconds, unfinished ones carry 0. The times are
    // a second apart, so their order is fixed.
    static const std::vector<Entry> set = {
        {"thejourney_I", 100, 1700000000},   {"thejourney_II", 100, 1700000001}, {"thejourney_III", 75, 0},
        {"thejourney_IV", 40, 0},            {"artcollector_I", 100, 1700000002}, {"artcollector_II", 60, 0},
        {"wordcollector_I", 100, 1700000003}, {"wordcollector_II", 50, 0},        {"truelexora_I", 100, 1700000004},
        {"truelexora_II", 30, 0}};
    return set;
}

const std::vector<AchievementDebugOverlay::Entry>& AchievementDebugOverlay::ZeroedSet() {
    // These five tiers are also in TestSet, four of them at 100 percent and one at 75, so
    // injecting this list after the good one makes known progress fall to 0.
    static const std::vector<Entry> set = {
        {"thejourney_I", 0, 0}, {"thejourney_II", 0, 0}, {"thejourney_III", 0, 0}, {"artcollector_I", 0, 0}, {"wordcollector_I", 0, 0}};
    return set;
}

// Prepares the drawing but does not bind to the service, which may not exist yet; TryBind does
// that later. The listener is kept as a member because the same one is needed to unsubscribe. The
// GUI callback holds this, so OnDestroy has to clear it.
void AchievementDebugOverlay::Awake() {
    Engine::DontDestroyOnLoad(GameObject());
    _gui = GameObject()->GetComponent<ImmediateGui>();
    if (!_gui) _gui = GameObject()->AddComponent<ImmediateGui>();
    _gui->onGui = [this] { OnGui(); };
    _listener = AchievementProgressService::Listener(this, &AchievementDebugOverlay::OnPlatformDataUpdated, "OnPlatformDataUpdated");
}

// Unsubscribes only while the bound service is still the current instance, so a service that has
// since been replaced is not called.
void AchievementDebugOverlay::OnDestroy() {
    if (_bound && _service && AchievementProgressService::DebugInstance() == _service) _service->UnsubscribeOnPlatformDataUpdated(_listener);
    if (_gui) _gui->onGui = nullptr;
}

// Called on every drawing pass and returns false until there is a service. The subscription is
// made once. The achievements are read directly after it, because the event tells of later changes
// and not of what is already there.
bool AchievementDebugOverlay::TryBind() {
    if (_bound) return true;
    if (!_service) _service = AchievementProgressService::DebugInstance();
    if (!_service) return false;
    _service->SubscribeOnPlatformDataUpdated(_listener);
    _cached = _service->GetAllAchievements();
    _bound = true;
    return true;
}

// Replaces the whole copy, so references into the old one do not survive an update. OnGui relies
// on this not happening while it walks the categories.
void AchievementDebugOverlay::OnPlatformDataUpdated() {
    if (_service) _cached = _service->GetAllAchievements();
}

void AchievementDebugOverlay::EnsureStyles() {
    if (_stylesReady) return;
    _style = {22, false, false};
    _headerStyle = {26, true, false};
    _btnStyle = {20, false, true};
    _smallBtnStyle = {16, false, true};
    _detailStyle = {16, false, false};
    _stylesReady = true;
}

// Draws ten cells, one per 10 percent. 25 percent gives 2.5 and so two full cells, while 35 gives
// 3.5 and so four. The clamp keeps the bar at ten cells for values below 0 or above 100.
std::string AchievementDebugOverlay::BuildBar(float progress) {
    // Halves go to the even neighbour.
    const int n = std::clamp(static_cast<int>(std::nearbyint(progress / 10.0f)), 0, 10);
    std::string bar = "[";
    for (int i = 0; i < n; ++i) bar += "\u2588";
    for (int i = n; i < 10; ++i) bar += "\u2591";
    return bar + "]";
}

// Gives one entry per tier in the form the service takes back. Without a copy the list is empty,
// and applying it would then replace the cache with nothing.
std::vector<AchievementDebugOverlay::Entry> AchievementDebugOverlay::BuildEntriesFromCache() const {
    std::vector<Entry> entries;
    if (!_cached) return entries;
    for (const auto& category : *_cached)
        for (const auto& tier : category.Tiers) {
            // In an entry, 0 means no unlock date; in a tier, MinValue means the same.
            double date = 0;
            if (tier.UnlockDate > Engine::DateTime::MinValue())
                date = static_cast<double>(tier.UnlockDate.ToUniversalTime().ToUnixMilliseconds() / 1000);
            entries.push_back({tier.Id, tier.Progress, date});
        }
    return entries;
}

// Uses the same unit as the unlock dates of the entries: seconds since 1970 in UTC.
double AchievementDebugOverlay::NowUnix() {
    return static_cast<double>(Engine::WallClock::UtcNow().ToUnixMilliseconds() / 1000);
}

// The edits of tiers, categories and the whole set pass through here. The list replaces the cache,
// so a tier left out of it is lost, and callers therefore hand over the complete list. The warning
// appears outside debug mode and also when no service is bound.
void AchievementDebugOverlay::ApplyEntries(const std::vector<Entry>& entries, const std::string& logTag) {
    if (!Quenor::Ostrel::Initializer::IsDebug || !_service) {
        Engine::Debug::LogWarning("[ACH-TEST] Debug mutations disabled in release builds");
        return;
    }
    _service->ReplacePlatformCacheForDebug(entries);
    Engine::Debug::Log("[ACH-TEST] " + logTag + " applied (" + std::to_string(entries.size()) + " entries)");
}

// Tiers that already have an unlock date keep it. The others share one time, read before the loop.
void AchievementDebugOverlay::BulkUnlockAll() {
    auto entries = BuildEntriesFromCache();
    const double now = NowUnix();
    for (auto& e : entries) {
        e.percent = 100;
        if (!(e.unlockDate > 0)) e.unlockDate = now;
    }
    ApplyEntries(entries, "Unlock All");
}

void AchievementDebugOverlay::BulkLockAll() {
    auto entries = BuildEntriesFromCache();
    for (auto& e : entries) e = {e.id, 0, 0};
    ApplyEntries(entries, "Lock All");
}

// An empty list means a cache with no entries, which is not the state NullCacheInMemory makes.
void AchievementDebugOverlay::BulkRemoveAll() { ApplyEntries({}, "Remove All"); }
void AchievementDebugOverlay::ResetToDefaults() { ApplyEntries(TestSet(), "Reset To Defaults"); }

// Goes through CachePlatformAchievements and not the debug replacement, so the checks the service
// makes on incoming data take part. The other two injections use the same path.
void AchievementDebugOverlay::InjectGoodData() {
    if (_service) _service->CachePlatformAchievements(TestSet());
    Engine::Debug::Log("[ACH-TEST] Injected good data");
}

// The log line states what is expected and does not test it. The tester reads the outcome from the
// panel.
void AchievementDebugOverlay::InjectEmpty() {
    if (_service) _service->CachePlatformAchievements({});
    Engine::Debug::Log("[ACH-TEST] Injected empty — guard should have fired");
}

void AchievementDebugOverlay::InjectZeroed() {
    if (_service) _service->CachePlatformAchievements(ZeroedSet());
    Engine::Debug::Log("[ACH-TEST] Injected zeroed data — regression guard should have fired");
}

// Has the same condition as ApplyEntries but does not go through it, because a cache that was
// never fetched cannot be expressed as a list of entries.
void AchievementDebugOverlay::NullCacheInMemory() {
    if (!Quenor::Ostrel::Initializer::IsDebug || !_service) {
        Engine::Debug::LogWarning("[ACH-TEST] Debug mutations disabled in release builds");
        return;
    }
    _service->ForgetPlatformCacheInMemory();
    Engine::Debug::Log("[ACH-TEST] Cache nulled in memory (never fetched)");
}

// Only the ids of the given category decide which entries change. The remaining entries stay in
// the list, since leaving them out would delete them.
void AchievementDebugOverlay::UnlockCategory(const AchievementCategoryProgress& category) {
    std::set<std::string> ids;
    for (const auto& tier : category.Tiers) ids.insert(tier.Id);
    auto entries = BuildEntriesFromCache();
    const double now = NowUnix();
    for (auto& e : entries)
        if (ids.count(e.id)) {
            e.percent = 100;
            if (!(e.unlockDate > 0)) e.unlockDate = now;
        }
    ApplyEntries(entries, "Unlock Category " + category.CategoryId);
}

void AchievementDebugOverlay::LockCategory(const AchievementCategoryProgress& category) {
    std::set<std::string> ids;
    for (const auto& tier : category.Tiers) ids.insert(tier.Id);
    auto entries = BuildEntriesFromCache();
    for (auto& e : entries)
        if (ids.count(e.id)) e = {e.id, 0, 0};
    ApplyEntries(entries, "Lock Category " + category.CategoryId);
}

// Moves a tier by delta and keeps its date in step: 90 plus 25 stops at 100 and gets a date, 25
// minus 25 gives 0 and loses it, and 100 minus 25 gives 75 with the date kept. An unknown tier
// ends the call without applying anything.
void AchievementDebugOverlay::AdjustTier(const std::string& tierId, int delta) {
    auto entries = BuildEntriesFromCache();
    auto it = FindEntry(entries, tierId);
    if (it == entries.end()) return;
    // The clamp returns exactly 0 or 100 at the ends, so the equality tests below are reliable
    // despite the float.
    it->percent = std::clamp(it->percent + static_cast<float>(delta), 0.0f, 100.0f);
    if (it->percent == 100 && !(it->unlockDate > 0)) it->unlockDate = NowUnix();
    if (it->percent == 0) it->unlockDate = 0;
    ApplyEntries(entries, "Adjust " + tierId + " by " + (delta >= 0 ? "+" : "-") + std::to_string(std::abs(delta)) + "%");
}

// For an unknown tier the unchanged list is still applied and logged, unlike in AdjustTier.
// LockTier does the same.
void AchievementDebugOverlay::UnlockTier(const std::string& tierId) {
    auto entries = BuildEntriesFromCache();
    auto it = FindEntry(entries, tierId);
    if (it != entries.end()) {
        it->percent = 100;
        if (!(it->unlockDate > 0)) it->unlockDate = NowUnix();
    }
    ApplyEntries(entries, "Unlock " + tierId);
}

void AchievementDebugOverlay::LockTier(const std::string& tierId) {
    auto entries = BuildEntriesFromCache();
    auto it = FindEntry(entries, tierId);
    if (it != entries.end()) *it = {it->id, 0, 0};
    ApplyEntries(entries, "Lock " + tierId);
}

void AchievementDebugOverlay::OnGui() {
    if (!TryBind()) return;
    EnsureStyles();
    ImmediateGui& gui = *_gui;
    const float w = static_cast<float>(Engine::Application::ScreenWidth()), h = static_cast<float>(Engine::Application::ScreenHeight());
    // A narrow window still gets room for a tier's progress line.
    const float width = std::min(w - 20, std::max(0.45f * w, 340.0f));
    const Engine::Rect box(w - width - 10, 10, width, 0.9f * h);
    gui.Box(box);
    gui.BeginArea(Engine::Rect(box.x + 8, 18, box.width - 16, box.height - 16));
    // The scroll position is kept between passes; without storing it the panel would jump back on
    // the next one.
    _scroll = gui.BeginScrollView(_scroll);
    gui.Label("Achievement Progress", _headerStyle);
    gui.Space(8);

    gui.Label("<b>── Bulk ──</b>", _style);
    gui.BeginHorizontal();
    // The result of a click is only noted here, so the layout calls of the row are completed
    // first.
    const bool unlockAll = gui.Button("Unlock All", _btnStyle);
    const bool lockAll = gui.Button("Lock All", _btnStyle);
    gui.EndHorizontal();
    gui.BeginHorizontal();
    const bool removeAll = gui.Button("Remove All", _btnStyle);
    const bool reset = gui.Button("Reset To Defaults", _btnStyle);
    gui.EndHorizontal();
    gui.Space(8);

    gui.Label("<b>── Guard Tests ──</b>", _style);
    gui.BeginHorizontal();
    const bool good = gui.Button("Inject Good Data", _btnStyle);
    const bool empty = gui.Button("Inject Empty (0 entries)", _btnStyle);
    gui.EndHorizontal();
    gui.BeginHorizontal();
    const bool zeroed = gui.Button("Inject Zeroed (all 0%)", _btnStyle);
    const bool nullCache = gui.Button("Null Cache (never fetched)", _btnStyle);
    gui.EndHorizontal();
    // Asks the service on each pass and not the copy, so the effect of an injection shows on the
    // next one.
    gui.Label(std::string("<color=cyan>HasPlatformData: ") + (_service ? Flag(_service->HasPlatformData()) : "") + "</color>", _style);
    gui.Space(8);

    // The clicks act after the pass has drawn from the cache as it stood.
    std::function<void()> action;
    // One action is kept per pass; if two were set, the later one would win.
    if (unlockAll) action = [this] { BulkUnlockAll(); };
    if (lockAll) action = [this] { BulkLockAll(); };
    if (removeAll) action = [this] { BulkRemoveAll(); };
    if (reset) action = [this] { ResetToDefaults(); };
    if (good) action = [this] { InjectGoodData(); };
    if (empty) action = [this] { InjectEmpty(); };
    if (zeroed) action = [this] { InjectZeroed(); };
    if (nullCache) action = [this] { NullCacheInMemory(); };

    if (_cached) {
        gui.Label("<b>── Categories ──</b>", _style);
        for (const auto& category : *_cached) {
            gui.Label("<b>" + category.CategoryId + "</b>  (value: " + std::to_string(category.CurrentValue) + ")", _style);
            gui.BeginHorizontal();
            // The category is captured by value. The action may replace the copy that this loop
            // walks, and a reference into it would then be left dangling.
            if (gui.Button("Unlock Category", _smallBtnStyle)) action = [this, category] { UnlockCategory(category); };
            if (gui.Button("Lock Category", _smallBtnStyle)) action = [this, category] { LockCategory(category); };
            gui.EndHorizontal();
            for (const auto& tier : category.Tiers) {
                std::string date;
                if (tier.UnlockDate > Engine::DateTime::MinValue()) {
                    char text[16];
                    // The text takes ten characters for a four-digit year, which fits in 16 with
                    // its end mark.
                    std::snprintf(text, sizeof text, "%04d-%02d-%02d", tier.UnlockDate.Year(), tier.UnlockDate.Month(), tier.UnlockDate.Day());
                    date = std::string("  <color=yellow>") + text + "</color>";
                }
                // The name, then the progress on a line of its own, narrow enough for the panel.
                gui.Label(std::string("  ") + (tier.IsUnlocked ? "<color=green>●</color>" : "<color=grey>○</color>") + " " + tier.Id + "  " +
                              std::to_string(tier.Current) + "/" + std::to_string(tier.Target),
                          _style);
                gui.Label("    " + BuildBar(tier.Progress) + "  " + WholePercent(tier.Progress) + "%" + date, _detailStyle);
                gui.BeginHorizontal();
                gui.Space(24);
                // Copied for the same reason as the category above: the lambdas outlive this pass
                // over the tiers.
                const std::string id = tier.Id;
                if (gui.Button("-25%", _smallBtnStyle)) action = [this, id] { AdjustTier(id, -25); };
                if (gui.Button("+25%", _smallBtnStyle)) action = [this, id] { AdjustTier(id, 25); };
                if (gui.Button("Unlock", _smallBtnStyle)) action = [this, id] { UnlockTier(id); };
                if (gui.Button("Lock", _smallBtnStyle)) action = [this, id] { LockTier(id); };
                gui.EndHorizontal();
            }
            gui.Space(12);
        }
    } else {
        gui.Label("<color=yellow>Waiting for platform data...</color>", _style);
    }
    gui.EndScrollView();
    gui.EndArea();
    // Runs after the scroll view and the area are closed and the loops are done, so an update that
    // replaces the copy cannot disturb the drawing.
    if (action) action();
}

// Type descriptions of AchievementQaTools.h.
LEXORA_TYPE(AchievementComparisonTest, "AchievementComparisonTest") { t.Base<Engine::Component>(); }
LEXORA_TYPE(AchievementDebugOverlay, "AchievementDebugOverlay") { t.Base<Engine::Component>(); }
