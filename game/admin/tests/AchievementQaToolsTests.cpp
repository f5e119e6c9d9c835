// The achievement QA tools over a temporary store: the comparison of the local tiers with the older
// formula (all matching, and one missing, mismatching and extra tier each), the overlay's progress
// bar, its guard tests, its per-tier edits in a debug build, the release build's warning, and the
// tier lines it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "framework/core/Initializer.h"
#include "framework/core/PersistentData.h"
#include "framework/core/tests/KernelTestSupport.h"
#include "game/admin/AchievementQaTools.h"
#include "game/core/data/PersistentDataService.h"

namespace {

using Entry = AchievementPlatformCache::Entry;

// Gives each test an empty store, a debug build and a record of all log lines. TearDown undoes
// this in reverse, so the store and the build flag do not leak into other tests.
class AchievementQa : public Quenor::Ostrel::Testing::KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        Quenor::Ostrel::PersistentData::Reset();
        Engine::Debug::SetSink([this](Engine::LogType type, const std::string& text) { log.push_back({type, text}); });
        Quenor::Ostrel::Initializer::IsDebug = true;
    }
    void TearDown() override {
        Quenor::Ostrel::Initializer::IsDebug = false;
        // The sink captures this fixture, so it must be removed before the fixture is destroyed.
        Engine::Debug::SetSink(nullptr);
        Quenor::Ostrel::PersistentData::Reset();
        KernelTest::TearDown();
    }
    // Returns the matching lines whole and in the order logged, so comparing with a full list also
    // proves that no further line with that prefix was written. rfind with position 0 matches only
    // at the start of the text.
    std::vector<std::string> Lines(Engine::LogType type, const std::string& prefix) const {
        std::vector<std::string> found;
        for (const auto& [t, text] : log)
            if (t == type && text.rfind(prefix, 0) == 0) found.push_back(text);
        return found;
    }
    // The overlay bound to a service of its own.
    AchievementDebugOverlay* Overlay() {
        // The fixture owns the service, which keeps it alive for the whole test body while the
        // overlay uses it. A second call would replace it.
        service = std::make_unique<AchievementProgressService>();
        service->Initialize();
        auto* overlay = Engine::GameObject::Create("Overlay")->AddComponent<AchievementDebugOverlay>();
        EXPECT_TRUE(overlay->TryBind());
        return overlay;
    }
    // One number for the whole state: tests compare it before and after a call to show that no
    // progress was gained or lost. Missing data counts as 0.
    static float Sum(AchievementProgressService& s) {
        float sum = 0;
        const auto all = s.GetAllAchievements();
        if (all)
            for (const auto& c : *all)
                for (const auto& t : c.Tiers) sum += t.Progress;
        return sum;
    }
    // Looks in the overlay's cached copy, which must already be filled, as it is dereferenced
    // unchecked. The pointer leads into that cache, so the tests look the tier up again after each
    // edit instead of keeping it. An unknown id gives null.
    static const AchievementTierProgress* Tier(AchievementDebugOverlay* overlay, const std::string& id) {
        for (const auto& c : *overlay->_cached)
            for (const auto& t : c.Tiers)
                if (t.Id == id) return &t;
        return nullptr;
    }

    std::vector<std::pair<Engine::LogType, std::string>> log;
    std::unique_ptr<AchievementProgressService> service;
};

TEST_F(AchievementQa, TheComparisonMatchesTheLocalTiersAtTargetsAndPastTheNextOne) {
    // At a target (10 levels passed, 25 launch days), past the next one (7 paintings > 5), and none.
    PersistentDataService::SetInt("CurrentLevel", 11);
    PersistentDataService::SetInt("ClaimedPaintingCount", 7);
    PersistentDataService::SetInt("TotalLaunchedDayCount", 25);
    PersistentDataService::SetInt("SevenLetterWordCount", 3);
    PersistentDataService::SetInt("TenLetterWordCount", 2);
    auto* test = Engine::GameObject::Create("Compare")->AddComponent<AchievementComparisonTest>();
    // The component gets a frame to run its comparison before the result is read.
    Frame();
    EXPECT_EQ(test->Mismatches(), 0);
    EXPECT_TRUE(Lines(Engine::LogType::Error, "[CompareTest]").empty());
    EXPECT_EQ(Lines(Engine::LogType::Log, "[CompareTest]"), (std::vector<std::string>{"[CompareTest] ALL 75 tiers MATCH perfectly"}));

    const auto legacy = AchievementComparisonTest::GetLegacyResults();
    // Dereferences the search result directly, so the id must be one the older formula produces.
    // It returns a copy.
    auto find = [&](const std::string& id) { return *std::find_if(legacy.begin(), legacy.end(), [&](auto& r) { return r.Id == id; }); };
    EXPECT_FLOAT_EQ(find("thejourney_I").Progress, 100);
    EXPECT_FALSE(find("thejourney_I").IsSilent) << "the next target (50) is not passed";
    // Level 11 means 10 levels passed, and 10 of the 50 for this tier is 20 %.
    EXPECT_FLOAT_EQ(find("thejourney_II").Progress, 20);
    EXPECT_TRUE(find("artcollector_I").IsSilent) << "7 is past the next target, 5";
    EXPECT_FALSE(find("illbebacktomorrow_I").IsSilent) << "exactly at the next target is not past it";
    EXPECT_FLOAT_EQ(find("truelexora_I").Progress, 100);
    EXPECT_FALSE(find("truelexora_X").IsSilent) << "the last tier is never silent";
}

// Starts from tiers that would match and breaks three of them, one in each way the comparison can
// report. The counter is stored before either side is computed, so the only differences are those
// made by hand.
TEST_F(AchievementQa, TheComparisonReportsMissingMismatchingAndExtraTiers) {
    PersistentDataService::SetInt("TotalWordCount", 120);
    AchievementProgressService fresh;
    fresh.Initialize();
    auto local = fresh.ComputeLocalProgress();
    auto& journey = local.at(0).Tiers;
    journey.erase(journey.begin() + 2);   // thejourney_III
    for (auto& category : local)
        for (auto& tier : category.Tiers)
            if (tier.Id == "wordcollector_II") tier.Progress = 40;   // legacy: 120 / 250 = 48 %
    local.back().Tiers.push_back({"truelexora_XI", 10, 20000, 0, 0, false, {}});
    // The summary counts ids from both sides: the 75 known tiers, including the one removed here,
    // and the added one make 76.
    EXPECT_EQ(AchievementComparisonTest::Compare(local), 3);
    EXPECT_EQ(Lines(Engine::LogType::Error, "[CompareTest]"),
              (std::vector<std::string>{"[CompareTest] MISSING in new: thejourney_III",
                                        "[CompareTest] MISMATCH wordcollector_II: progress legacy=48.00 new=40.00 | silent legacy=False new=False",
                                        "[CompareTest] EXTRA in new: truelexora_XI", "[CompareTest] 3 MISMATCHES out of 76 tiers"}));
}

TEST_F(AchievementQa, TheBarRoundsHalvesToEven) {
    const std::string full = "\u2588", light = "\u2591";
    auto bar = [&](int n) {
        std::string b = "[";
        for (int i = 0; i < 10; ++i) b += i < n ? full : light;
        return b + "]";
    };
    // 45 is 4.5 blocks and goes down to 4, while 55 is 5.5 and goes up to 6; rounding halves up
    // would give 5 for the first, and cutting them off 5 for the second. 130 and -5 show that the
    // bar stays between 0 and 10 blocks.
    for (const auto& [progress, blocks] : std::vector<std::pair<float, int>>{{0, 0}, {45, 4}, {55, 6}, {100, 10}, {130, 10}, {-5, 0}})
        EXPECT_EQ(AchievementDebugOverlay::BuildBar(progress), bar(blocks)) << progress;
}

TEST_F(AchievementQa, EmptyAndZeroedInjectionsLeaveTheGoodDataInPlace) {
    AchievementDebugOverlay* overlay = Overlay();
    overlay->InjectGoodData();
    const float good = Sum(*service);
    // With a sum of 0 the comparison below would pass even if the data had been wiped, so the test
    // stops here in that case.
    ASSERT_GT(good, 0);
    overlay->InjectEmpty();
    overlay->InjectZeroed();
    // This is the proof that the data survived; the log lines checked further down only tell that
    // the injections were tried.
    EXPECT_FLOAT_EQ(Sum(*service), good);
    EXPECT_FLOAT_EQ(Tier(overlay, "thejourney_III")->Progress, 75);
    EXPECT_EQ(Lines(Engine::LogType::Log, "[ACH-TEST]"),
              (std::vector<std::string>{"[ACH-TEST] Injected good data", "[ACH-TEST] Injected empty — guard should have fired",
                                        "[ACH-TEST] Injected zeroed data — regression guard should have fired"}));
}

TEST_F(AchievementQa, TierEditsApplyInADebugBuildAndOnlyWarnInARelease) {
    AchievementDebugOverlay* overlay = Overlay();
    overlay->InjectGoodData();
    overlay->AdjustTier("nosuch_I", 25);
    // The longer prefix leaves out the line that InjectGoodData has already logged.
    EXPECT_TRUE(Lines(Engine::LogType::Log, "[ACH-TEST] Adjust").empty()) << "a tier without an entry changes nothing";
    // The good data holds 75 for this tier, so adding 25 lands exactly on 100 and unlocks it.
    overlay->AdjustTier("thejourney_III", 25);
    EXPECT_EQ(Lines(Engine::LogType::Log, "[ACH-TEST] Adjust"),
              (std::vector<std::string>{"[ACH-TEST] Adjust thejourney_III by +25% applied (70 entries)"}));
    EXPECT_TRUE(Tier(overlay, "thejourney_III")->IsUnlocked);
    EXPECT_GT(Tier(overlay, "thejourney_III")->UnlockDate, Engine::DateTime::MinValue()) << "reaching 100 dates it now";
    overlay->AdjustTier("thejourney_IV", -25);
    // The good data holds 40 here, and 40 - 25 = 15.
    EXPECT_FLOAT_EQ(Tier(overlay, "thejourney_IV")->Progress, 15);
    overlay->LockTier("thejourney_I");
    EXPECT_FALSE(Tier(overlay, "thejourney_I")->IsUnlocked);

    // From here on the same overlay acts as in a release build. Unlocking everything would raise
    // the sum and nulling the cache would lose the platform data, so both are checked, along with
    // one warning for each call.
    Quenor::Ostrel::Initializer::IsDebug = false;
    const float before = Sum(*service);
    overlay->BulkUnlockAll();
    overlay->NullCacheInMemory();
    EXPECT_FLOAT_EQ(Sum(*service), before);
    EXPECT_TRUE(service->HasPlatformData());
    EXPECT_EQ(Lines(Engine::LogType::Warning, "[ACH-TEST]"),
              (std::vector<std::string>(2, "[ACH-TEST] Debug mutations disabled in release builds")));
}

TEST_F(AchievementQa, TierLinesShowADateOnlyWhenThereIsOne) {
    AchievementDebugOverlay* overlay = Overlay();
    // Unlocked without a date (the minimum date) and unlocked with one.
    service->CachePlatformAchievements({{"thejourney_I", 100, 0}, {"thejourney_II", 100, 1700000001}});
    const auto entries = overlay->BuildEntriesFromCache();
    // The next lines index the first two entries, so a shorter list has to end the test.
    ASSERT_GE(entries.size(), 2u);
    EXPECT_EQ(entries[0].unlockDate, 0);
    EXPECT_EQ(entries[1].unlockDate, 1700000001);
    // Draws the overlay at once; ShownElements reports only what the last pass drew.
    overlay->Gui()->RunPass();
    // Each tier's name line, then its progress line.
    std::string first, firstProgress, secondProgress;
    const auto shown = overlay->Gui()->ShownElements();
    // Writing the bound as i + 1 keeps the progress line after each name within range, and avoids
    // the unsigned wrap that size() - 1 would give on an empty list.
    for (std::size_t i = 0; i + 1 < shown.size(); ++i) {
        // The two spaces after the id matter: without them thejourney_I would also be found in the
        // line of thejourney_II.
        if (shown[i].text.find(" thejourney_I  ") != std::string::npos) first = shown[i].text, firstProgress = shown[i + 1].text;
        if (shown[i].text.find(" thejourney_II  ") != std::string::npos) secondProgress = shown[i + 1].text;
    }
    EXPECT_EQ(first.rfind("  <color=green>●</color> thejourney_I  ", 0), 0u) << first;
    // The line has to end with the percentage, so any date after it would fail the check.
    EXPECT_TRUE(firstProgress.ends_with(AchievementDebugOverlay::BuildBar(100) + "  100%")) << "no date part: " << firstProgress;
    // 1700000001 is 14 November 2023, 22:13:21 UTC, which is already the 15th in zones further
    // east. Leaving off the last digit of the day accepts both.
    EXPECT_NE(secondProgress.find("<color=yellow>2023-11-1"), std::string::npos) << secondProgress;
}

}  // namespace
