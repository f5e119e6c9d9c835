// The achievement model over a temporary store: local tiers from the counters, the platform cache's
// acceptance rules and its persistence, the seen masks with their migration, and the badges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "framework/core/PersistentData.h"
#include "framework/core/tests/KernelTestSupport.h"
#include "engine/render/SpriteAtlas.h"
#include "game/achievements/AchievementAssetLoader.h"
#include "game/achievements/AchievementProgressService.h"
#include "game/core/data/PersistentDataService.h"

namespace {

using AchEntry = AchievementPlatformCache::Entry;

// Gives each test an empty persistent store and records two things to check against: the log lines
// and the order of the service's screen events.
class AchievementModel : public Quenor::Ostrel::Testing::KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        Quenor::Ostrel::PersistentData::Reset();
        // The sink captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed; a later log call would otherwise write into a dead object.
        Engine::Debug::SetSink([this](Engine::LogType, const std::string& text) { log.push_back(text); });
    }
    void TearDown() override {
        Engine::Debug::SetSink(nullptr);
        Quenor::Ostrel::PersistentData::Reset();
        KernelTest::TearDown();
    }
    // A service as the project context makes it, following its two screen events.
    std::unique_ptr<AchievementProgressService> Start() {
        auto service = std::make_unique<AchievementProgressService>();
        service->Initialize();
        // Subscribing after Initialize means that events holds only what the test itself causes,
        // not anything published during the start.
        service->SubscribeOnPlatformDataUpdated([this] { events.push_back("updated"); });
        service->SubscribeOnUnseenStateChanged([this] { events.push_back("unseen"); });
        return service;
    }
    // Matches part of a line, so an expected text may be just the beginning of a longer message.
    bool Logged(const std::string& text) const {
        for (const auto& line : log)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    // Adds up the percent of the listed tiers, so therealcurator, which the list leaves out, does
    // not count. No data and fetched-empty both give 0, which is why the callers check
    // HasPlatformData as well.
    static float PlatformSum(AchievementProgressService& s) {
        float sum = 0;
        const auto all = s.GetAllAchievements();   // kept: the loop must not outlive the answer
        if (!all) return sum;
        for (const auto& c : *all)
            for (const auto& t : c.Tiers) sum += t.Progress;
        return sum;
    }
    std::vector<std::string> log, events;
};

TEST_F(AchievementModel, LocalTiersComeFromTheCountersAsStored) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int>> counters;
        const char* category;
        int currentValue;
        int tier;
        float progress;
        bool unlocked;
    };
    // CurrentLevel is the level being played, so 11 means ten won levels, and 20 percent of the
    // second tier follows from a target of 50. The long-word row adds 2 + 1 + 1 + 1 = 5. In the
    // launched-days row, 1 day at 2 percent means a target of 50 for the third tier.
    const Case cases[] = {
        {"level 11 has won ten levels", {{"CurrentLevel", 11}}, "thejourney", 10, 0, 100.0f, true},
        {"and is a fifth of the second tier", {{"CurrentLevel", 11}}, "thejourney", 10, 1, 20.0f, false},
        {"a fresh player is on level 1", {}, "thejourney", 0, 0, 0.0f, false},
        {"a negative counter counts as none", {{"ClaimedPaintingCount", -4}}, "artcollector", 0, 0, 0.0f, false},
        {"long words add up the four lengths", {{"SevenLetterWordCount", 2}, {"EightLetterWordCount", 1}, {"NineLetterWordCount", 1}, {"TenLetterWordCount", 1}},
         "truelexora", 5, 0, 100.0f, true},
        {"the value is not capped at the target", {{"TotalWordCount", 300}}, "wordcollector", 300, 1, 100.0f, true},
        {"single precision percent", {{"TotalLaunchedDayCount", 1}}, "illbebacktomorrow", 1, 2, 2.0f, false},
        {"the curators' count of the progressive events", {{"GMC.completed_curators_collection_count", 5}}, "curatorscollection", 5, 1, 100.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the store for each row keeps the counters of one case from leaking into the
        // next.
        Quenor::Ostrel::PersistentData::Reset();
        for (auto [key, value] : c.counters) PersistentDataService::SetInt(key, value);
        auto service = Start();
        auto category = service->ComputeLocalCategoryProgress(c.category);
        ASSERT_TRUE(category);
        EXPECT_EQ(category->CurrentValue, c.currentValue);
        const auto& tier = category->Tiers.at(c.tier);
        EXPECT_FLOAT_EQ(tier.Progress, c.progress);
        EXPECT_EQ(tier.IsUnlocked, c.unlocked);
        EXPECT_EQ(tier.Current, c.currentValue);
        // The counters hold no dates, so even an unlocked local tier has the minimum date.
        EXPECT_EQ(tier.UnlockDate, Engine::DateTime::MinValue());
    }
}

TEST_F(AchievementModel, TheTableYieldsSeventyFiveTierIdsInOrder) {
    auto service = Start();
    auto all = service->ComputeLocalProgress();
    // Stops the test here on a wrong size, since the checks below index into the list. The local
    // result has ten categories, including therealcurator, while the platform list has nine.
    ASSERT_EQ(all.size(), 10u);
    std::size_t tiers = 0;
    for (const auto& c : all) tiers += c.Tiers.size();
    EXPECT_EQ(tiers, 75u);
    EXPECT_EQ(all.front().Tiers.back().Id, "thejourney_X");
    EXPECT_EQ(all[5].CategoryId, "therealcurator");
    EXPECT_EQ(all.back().Tiers[3].Id, "truelexora_IV");
    EXPECT_FALSE(service->ComputeLocalCategoryProgress("nosuch"));
    // The keys carry each category's own capitalisation, which cannot be derived from the
    // lower-case id. An unknown category gives back its id instead of a key.
    EXPECT_EQ(AchievementCategories::GetTitleKey("thejourney", "III"), "AchievementsTheJourneyIIITitle");
    EXPECT_EQ(AchievementCategories::GetInfoKey("todayistheday", "I"), "AchievementsTodayIstheDayIInfo");
    EXPECT_EQ(AchievementCategories::GetTitleKey("nosuch", "I"), "nosuch");
}

TEST_F(AchievementModel, BeforeAnyAnswerNothingShowsHoweverHighTheCounters) {
    // Ten won levels already unlock a tier, so counters this high would show up at once if the
    // screens fell back to local progress while the platform data is missing.
    PersistentDataService::SetInt("CurrentLevel", 5000);
    PersistentDataService::SetInt("TotalWordCount", 90000);
    auto service = Start();
    EXPECT_FALSE(service->HasPlatformData());
    EXPECT_FALSE(service->GetAllAchievements());
    EXPECT_FALSE(service->GetCategoryProgress("thejourney"));
    EXPECT_EQ(service->GetCurrentUnlockedTierCount(), 0);
    EXPECT_FALSE(service->ShouldShowAchievementsTabBadge());
    EXPECT_FALSE(service->ShouldShowMuseumAchievementsBadge());
    EXPECT_FALSE(service->IsTierUnseenUnlocked("thejourney", 0));
    EXPECT_TRUE(Logged("[ACH] LoadPlatformCache — never fetched (no cached record on disk)"));
}

TEST_F(AchievementModel, PlatformEntriesBecomeTierProgress) {
    auto service = Start();
    // 2027-01-02 03:04:05 UTC, with a fraction that is dropped.
    service->CachePlatformAchievements({{"artcollector_III", 37.5f, 0}, {"artcollector_I", 100.0f, 1798859045.75}, {"artcollector_II", 100.0f, 0},
                                        {"therealcurator_I", 100.0f, 0}});
    // The answer listed tier III before tier I, so these checks also show that entries are matched
    // by id and not by position.
    auto art = service->GetCategoryProgress("artcollector");
    ASSERT_TRUE(art);
    // 37.5 percent of 10 is 3.75, and the fraction is cut off, not rounded up to 4.
    EXPECT_EQ(art->Tiers[2].Current, 3);   // 37.5 % of 10
    EXPECT_FALSE(art->Tiers[2].IsUnlocked);
    EXPECT_EQ(art->Tiers[1].Current, 5);
    EXPECT_EQ(art->CurrentValue, 5);   // the largest Current, not the counter
    // The stored value counts UTC seconds since 1970 and is shown in local time. Converting the
    // expected date the same way lets the test pass in any time zone. An entry with date 0 gets
    // the minimum date instead.
    EXPECT_EQ(art->Tiers[0].UnlockDate, Engine::DateTime(2027, 1, 2, 3, 4, 5, 0, Engine::DateTimeKind::Utc).ToLocalTime());
    EXPECT_EQ(art->Tiers[1].UnlockDate, Engine::DateTime::MinValue());
    // A tier that the answer does not mention reads as 0 percent and is still present in the
    // category.
    EXPECT_EQ(art->Tiers[4].Progress, 0.0f);
    // The curator is reported but never listed or counted.
    auto all = service->GetAllAchievements();
    ASSERT_EQ(all->size(), 9u);
    for (const auto& c : *all) EXPECT_NE(c.CategoryId, "therealcurator");
    EXPECT_TRUE(service->GetCategoryProgress("therealcurator")->Tiers[0].IsUnlocked);
    // Three entries stand at 100 percent, but the one of therealcurator is not counted, which
    // leaves two.
    EXPECT_EQ(service->GetCurrentUnlockedTierCount(), 2);
}

TEST_F(AchievementModel, AnswersReplaceTheCacheOnlyWhenTheyDoNotRegress) {
    struct Case {
        const char* name;
        std::vector<std::vector<AchEntry>> answers;
        bool present;
        float sum;
        const char* line;
    };
    // An answer is judged by the sum of its percents. 100 + 40 = 140 is below the stored 150 and
    // is refused, while 50 + 100 = 150 is accepted although the first tier itself drops from 100
    // to 50. For the repeated id, 30 replaces 10 and is not added to it, so the sum is 30 over one
    // lookup entry.
    const Case cases[] = {
        {"an empty answer without data records fetched-empty", {{}}, true, 0.0f,
         "[ACH] CachePlatformAchievements — accepting empty response (no prior data, recording fetched-empty state)"},
        {"an empty answer over data is ignored", {{{"thejourney_I", 100, 0}}, {}}, true, 100.0f,
         "[ACH] CachePlatformAchievements — ignoring empty platform response, keeping existing cache (suspected bug)"},
        {"a lower sum is ignored", {{{"thejourney_I", 100, 0}, {"thejourney_II", 50, 0}}, {{"thejourney_I", 100, 0}, {"thejourney_II", 40, 0}}}, true, 150.0f,
         "[ACH] CachePlatformAchievements — ignoring regression: incoming 140 < existing 150"},
        {"an equal sum is accepted", {{{"thejourney_I", 100, 0}, {"thejourney_II", 50, 0}}, {{"thejourney_I", 50, 0}, {"thejourney_II", 100, 0}}}, true, 150.0f,
         "[ACH] Platform cache saved, firing OnPlatformDataUpdated (lookup count: 2)"},
        {"entries without ids only are ignored", {{{"", 100, 0}, {"", 20, 0}}}, false, 0.0f,
         "[ACH] CachePlatformAchievements — all entries had null IDs, ignoring"},
        {"a repeated id keeps its later entry", {{{"thejourney_I", 10, 0}, {"thejourney_I", 30, 0}}}, true, 30.0f,
         "[ACH] Platform cache saved, firing OnPlatformDataUpdated (lookup count: 1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Quenor::Ostrel::PersistentData::Reset();
        // Without this, a line logged by an earlier case could satisfy the check of a later one.
        log.clear();
        auto service = Start();
        // All answers of a case go to the same service, so the second is compared with what the
        // first one left in the cache.
        for (const auto& answer : c.answers) service->CachePlatformAchievements(answer);
        EXPECT_EQ(service->HasPlatformData(), c.present);
        if (c.present) {
            EXPECT_FLOAT_EQ(PlatformSum(*service), c.sum);
        }
        EXPECT_TRUE(Logged(c.line));
        // The next start reads back what was kept.
        auto again = Start();
        // A second service sees only what was stored. This proves that a refused answer did not
        // reach the store either: the regression case must still read 150 here, not 140.
        EXPECT_EQ(again->HasPlatformData(), c.present);
        if (c.present) {
            EXPECT_FLOAT_EQ(PlatformSum(*again), c.sum);
        }
    }
}

TEST_F(AchievementModel, FetchedEmptyListsNineCategoriesAtZeroAndSurvivesARestart) {
    auto service = Start();
    service->CachePlatformAchievements({});
    // Accepting an empty answer still publishes both events, in this order, although no tier was
    // unlocked.
    EXPECT_EQ(events, (std::vector<std::string>{"updated", "unseen"}));
    auto all = service->GetAllAchievements();
    ASSERT_TRUE(all);
    ASSERT_EQ(all->size(), 9u);
    for (const auto& c : *all)
        for (const auto& t : c.Tiers) EXPECT_EQ(t.Progress, 0.0f) << t.Id;
    // The log is emptied so that the line checked below must come from the second start.
    log.clear();
    auto again = Start();
    EXPECT_TRUE(again->HasPlatformData());
    EXPECT_TRUE(Logged("[ACH] LoadPlatformCache — fetched empty (0 entries)"));
    // A migration waits for an answer with data.
    EXPECT_EQ(PersistentDataService::GetInt("SeenAchievementMasksInitialized"), 0);
}

TEST_F(AchievementModel, StoredRecordsReadBackAsTheyWereWritten) {
    struct Case {
        const char* name;
        const char* text;
        bool present;
        const char* line;
    };
    // A null list still proves that an answer was once received, so it counts as fetched and
    // empty. Of the two entries in the second case one has a null id, which leaves 1. Text that
    // cannot be parsed is treated as if nothing had been stored.
    const Case cases[] = {
        {"a record without a list", R"({"entries":null})", true, "[ACH] LoadPlatformCache — fetched empty (entries null, normalizing to empty list)"},
        {"entries without id are skipped", R"({"entries":[{"id":"thejourney_I","percent":100.0,"unlockDate":0.0},{"id":null,"percent":5.0,"unlockDate":0.0}]})", true,
         "[ACH] LoadPlatformCache — fetched with 1 entries"},
        {"a broken record counts as never fetched", R"({"entries":[{"id":)", false, "[ACH] LoadPlatformCache — never fetched"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Quenor::Ostrel::PersistentData::Reset();
        log.clear();
        // The raw text goes in under the service's own key and domain before Start, because the
        // record is read during the start.
        Quenor::Ostrel::PersistentData::Set(AchievementProgressService::PLATFORM_CACHE_KEY, std::string(c.text), AchievementProgressService::CACHE_DOMAIN);
        auto service = Start();
        EXPECT_EQ(service->HasPlatformData(), c.present);
        EXPECT_TRUE(Logged(c.line));
    }
}

TEST_F(AchievementModel, MasksMarkTheFirstAnswersUnlocksSeenAndLaterOnesNew) {
    auto service = Start();
    service->CachePlatformAchievements({{"thejourney_I", 100, 0}, {"thejourney_II", 60, 0}, {"wordcollector_I", 100, 0}});
    EXPECT_EQ(PersistentDataService::GetInt("SeenAchievementMask_TheJourney"), 1);
    EXPECT_EQ(PersistentDataService::GetInt("SeenAchievementMask_WordCollector"), 1);
    EXPECT_EQ(PersistentDataService::GetInt("SeenAchievementMasksInitialized"), 1);
    EXPECT_FALSE(service->IsTierUnseenUnlocked("thejourney", 0));
    // The badges count unlocks the player has not acknowledged yet.
    EXPECT_TRUE(service->ShouldShowAchievementsTabBadge());
    events.clear();
    service->AcknowledgeAchievementsTabBadge();
    // The second acknowledgement changes nothing and must stay silent, so just one event is
    // expected.
    service->AcknowledgeAchievementsTabBadge();
    EXPECT_EQ(events, std::vector<std::string>{"unseen"});
    EXPECT_FALSE(service->ShouldShowAchievementsTabBadge());
    // Acknowledging the tab badge leaves the museum badge on, so the two are tracked separately.
    EXPECT_TRUE(service->ShouldShowMuseumAchievementsBadge());

    // The sum rises from 260 to 300, so the answer passes the regression rule. Tier II is the one
    // new unlock, and it brings the acknowledged tab badge back.
    service->CachePlatformAchievements({{"thejourney_I", 100, 0}, {"thejourney_II", 100, 0}, {"wordcollector_I", 100, 0}});
    EXPECT_TRUE(service->IsTierUnseenUnlocked("thejourney", 1));
    EXPECT_TRUE(service->ShouldShowAchievementsTabBadge());
    struct Refused {
        const char* category;
        int tier;
    };
    events.clear();
    // Each pair is refused for its own reason: a tier still locked, an index below the range, one
    // past the last tier, an unknown category, and a tier already seen. None of them may publish
    // an event.
    for (Refused r : {Refused{"thejourney", 2}, Refused{"thejourney", -1}, Refused{"thejourney", 10}, Refused{"nosuch", 0}, Refused{"thejourney", 0}})
        service->MarkTierSeen(r.category, r.tier);
    EXPECT_TRUE(events.empty());
    service->MarkTierSeen("thejourney", 1);
    service->MarkTierSeen("thejourney", 1);
    EXPECT_EQ(events, std::vector<std::string>{"unseen"});
    EXPECT_FALSE(service->IsTierUnseenUnlocked("thejourney", 1));
    // Bit 0 from the first answer and bit 1 from MarkTierSeen give 1 + 2 = 3.
    EXPECT_EQ(PersistentDataService::GetInt("SeenAchievementMask_TheJourney"), 3);
    EXPECT_TRUE(Logged("[ACH-SEEN] SetSeenMask — category: thejourney, mask: 3"));

    // A later start reads the masks back; the migration does not run again.
    auto again = Start();
    EXPECT_FALSE(again->IsTierUnseenUnlocked("thejourney", 1));
    EXPECT_FALSE(again->IsTierUnseenUnlocked("wordcollector", 0));
}

TEST_F(AchievementModel, RefreshAndTheDebugInstanceFollowTheService) {
    auto service = Start();
    EXPECT_EQ(AchievementProgressService::DebugInstance(), service.get());
    int refreshes = 0;
    // The listener is kept in a variable because the same one has to be passed again to
    // unsubscribe. The second request then goes unheard, so the count stays at 1.
    IAchievementProgressService::Listener listener([&refreshes] { ++refreshes; });
    service->SubscribeOnRefreshRequested(listener);
    service->RequestRefresh();
    service->UnsubscribeOnRefreshRequested(listener);
    service->RequestRefresh();
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(Logged("[ACH] RequestRefresh called"));
    service->Dismiss();
    // Dismiss must clear the static pointer, or it would outlive the service it points to.
    EXPECT_EQ(AchievementProgressService::DebugInstance(), nullptr);
}

TEST(AchievementIcons, EveryCategoryHasItsShippedMedal) {
    auto loader = AchievementAssetLoader::Load();
    loader->Initialize();
    Engine::Sprites::Reset();
    // Looping over the service's own table means that a category added there without an icon fails
    // this test.
    for (const auto& row : AchievementProgressService::Categories()) {
        SCOPED_TRACE(row.CategoryId);
        auto icon = loader->GetIcon(row.CategoryId);
        // Has to come before the comparison below, because two missing pictures would compare as
        // equal.
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon, Engine::Sprites::Find("achievement_" + row.CategoryId));   // built, not the placeholder
        const Engine::Vector2 anchor = loader->GetTextAnchor(row.CategoryId);
        EXPECT_GE(anchor.x, 0.0f);
        EXPECT_LE(anchor.y, 1.0f);
    }
    Engine::Sprites::Reset();
}

TEST(AchievementIcons, LookupSkipsEmptyIdsAndKeepsTheLaterEntry) {
    AchievementAssetLoader loader;
    // The rows are set by hand, before Initialize, which applies the rules on empty and repeated
    // ids. Each row has its own anchor, so the value returned tells which row was used.
    loader._categoryIcons = {{"", "achievement_thejourney", {0.1f, 0.1f}},
                             {"thejourney", "first", {0.2f, 0.3f}},
                             {"thejourney", "", {0.4f, 0.7f}}};
    loader.Initialize();
    EXPECT_FLOAT_EQ(loader.GetTextAnchor("thejourney").y, 0.7f);
    // The earlier row names a picture, but it is replaced as a whole; its parts do not fill gaps
    // in the later one.
    EXPECT_EQ(loader.GetIcon("thejourney"), nullptr);   // the later entry has no picture
    // 0.5 is the anchor given for an id that is not found. Getting 0.1 here would mean that the
    // row with the empty id had been taken in.
    EXPECT_FLOAT_EQ(loader.GetTextAnchor("").x, 0.5f);
    EXPECT_FLOAT_EQ(loader.GetTextAnchor("nosuch").y, 0.5f);
    EXPECT_EQ(loader.GetIcon("nosuch"), nullptr);
}

}  // namespace
