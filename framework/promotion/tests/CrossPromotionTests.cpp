// Cross-promotion's shared logic on a fake platform: the three statuses, the icon and bundle id of
// each platform, the reward action by the stable hash, collecting once (recorded before it is paid),
// and the placeholder of the desktop.
#include "framework/promotion/CrossPromotionManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "framework/core/Log.h"
#include "framework/core/OstrelData.h"
#include "framework/core/ResourceData.h"
#include "framework/core/tests/KernelTestSupport.h"

namespace Quenor::Ostrel::Testing {
namespace {

// Replaces only the two platform calls; the status, action and reward logic under test stays that
// of the base class.
class FakePlatformPromotion : public BaseCrossPromotionManager {
public:
    // Tests edit this set between calls to move an app from one status to another. Ids match
    // exactly, so it needs the id form of the platform being simulated.
    std::set<std::string> installed;
    std::vector<std::string> shown;
    void ShowPopup(const std::string& id) override { shown.push_back(id); }
    bool IsAppInstalled(const std::string& id) override { return installed.count(id) > 0; }
};

class CrossPromotionTest : public KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        Log::SetLogRate(LogLevel::Verbose);
        // The fixture keeps its own pointer to the same object, so tests can change the fake after
        // it has been handed over.
        CrossPromotionManager::Use(fake);
        OstrelData::Instance()->AllAppRelatedIds = {{"Hexa Words", "com.lexora.hexa", "app.lexora.hexa", "111"},
                                                    {"Letter Lane", "com.lexora.lane", "app.lexora.lane", "222"}};
        // Only the first app has an icon, so the second covers the empty icon name.
        ResourceData::Instance()->AppIconData.Icons = {{"com.lexora.hexa", "icons/hexa.png"}};
    }
    void TearDown() override {
        CrossPromotionManager::Reset();
        Engine::Application::SetPlatform("");
        OstrelData::Reset();
        ResourceData::Reset();
        KernelTest::TearDown();
    }
    // Makes n actions named "reward 0" to "reward n-1". With `paid`, each action appends its text
    // there when run, so that vector must outlive the actions; without it the listeners are empty.
    static std::shared_ptr<CrossPromotionActions> Actions(int n, std::vector<std::string>* paid = nullptr) {
        auto actions = std::make_shared<CrossPromotionActions>();
        for (int i = 0; i < n; ++i) {
            const std::string text = "reward " + std::to_string(i);
            actions->push_back({text, paid ? Listener<>([paid, text] { paid->push_back(text); }) : Listener<>()});
        }
        return actions;
    }

    std::shared_ptr<FakePlatformPromotion> fake = std::make_shared<FakePlatformPromotion>();
};

TEST_F(CrossPromotionTest, TheStableHashAndTheActionItChooses) {
    // Fixed values, because a different hash would choose another reward for the same app.
    EXPECT_EQ(StableStringHash(""), 371857150);
    EXPECT_EQ(StableStringHash("abc"), 1099313834);
    struct Case {
        int actions;
        const char* id;
        const char* text;
    };
    // The index is the hash modulo the number of actions: 1099313834 is even, so two actions give
    // index 0, and modulo 3 it leaves 2, hence "reward 2". No actions give an empty text.
    for (const Case& c : {Case{0, "abc", ""}, Case{1, "abc", "reward 0"}, Case{2, "abc", "reward 0"}, Case{3, "abc", "reward 2"}}) {
        SCOPED_TRACE(c.actions);
        CrossPromotionManager::SetPromotionActions(Actions(c.actions));
        EXPECT_EQ(fake->GetAction(c.id).ActionText, c.text);
    }
    // The caller's own list: an action added later is seen.
    auto shared = Actions(1);
    CrossPromotionManager::SetPromotionActions(shared);
    shared->push_back({"added", {}});
    EXPECT_EQ(fake->GetAction("a").ActionText, "added") << "372029373 is odd";
    // The remainder of a negative number is zero or negative in C++, so without the absolute value
    // the index could fall outside the list.
    EXPECT_EQ(fake->GetAction("com.lexora.lane").ActionText, "reward 0") << "a negative hash by its absolute value";
}

TEST_F(CrossPromotionTest, TheListShowsEachAppsStatusIconAndThePlatformsBundleId) {
    CrossPromotionManager::SetPromotionActions(Actions(1));
    // The desktop takes the iOS id and Android its own.
    for (const char* platform : {"Desktop", "Android"}) {
        SCOPED_TRACE(platform);
        Engine::Application::SetPlatform(platform);
        const bool android = std::string(platform) == "Android";
        const std::string hexa = android ? "app.lexora.hexa" : "com.lexora.hexa";
        // Each platform starts with no collected reward stored.
        Engine::PlayerPrefs::DeleteAll();
        // Only the first app is installed, so one list shows two different statuses.
        fake->installed = {hexa};
        auto items = CrossPromotionManager::GetCrossPromotionList();
        // Fatal, because the checks below index both items.
        ASSERT_EQ(items.size(), 2u);
        EXPECT_EQ(items[0].BundleId, hexa);
        EXPECT_EQ(items[0].Name, "Hexa Words");
        EXPECT_EQ(items[0].Icon, "icons/hexa.png") << "keyed by the iOS id everywhere";
        EXPECT_EQ(items[0].RewardText, "reward 0");
        EXPECT_EQ(items[0].Status, CrossPromotionItemStatus::InstalledButNotCollected);
        EXPECT_EQ(items[1].Status, CrossPromotionItemStatus::NotInstalled);
        EXPECT_EQ(items[1].Icon, "");

        CrossPromotionManager::CollectReward(hexa);
        EXPECT_EQ(CrossPromotionManager::GetCrossPromotionList()[0].Status, CrossPromotionItemStatus::Collected);
        // The collected record stays stored, but an app that is not installed is reported as such
        // whatever the record says.
        fake->installed.clear();
        EXPECT_EQ(CrossPromotionManager::GetCrossPromotionList()[0].Status, CrossPromotionItemStatus::NotInstalled)
            << "removed after collecting";
    }
    OstrelData::Reset();
    // The apps set by the fixture must not count here: no related apps has to mean an empty list.
    OstrelData::Instance()->AllAppRelatedIds.clear();
    EXPECT_TRUE(CrossPromotionManager::GetCrossPromotionList().empty());
}

TEST_F(CrossPromotionTest, ARewardIsRecordedBeforeItIsPaidAndOnlyOnce) {
    std::vector<std::string> paid;
    auto actions = Actions(0);
    // The only action in the list, so every id chooses it whatever its hash.
    actions->push_back({"throws", Listener<>([] { throw std::runtime_error("reward failed"); })});
    CrossPromotionManager::SetPromotionActions(actions);
    // The exception must stay inside this call; the id stored afterwards shows that the record was
    // written before the action ran.
    CrossPromotionManager::CollectReward("abc");
    EXPECT_EQ(Engine::PlayerPrefs::GetString(BaseCrossPromotionManager::COLLECTED_REWARDS_KEY), "abc,") << "a failing reward keeps its record";

    CrossPromotionManager::SetPromotionActions(Actions(3, &paid));
    CrossPromotionManager::CollectReward("com.lexora.lane");
    // Opened after the first collection, so the message can only come from the second.
    Engine::Debug::Capture capture;
    CrossPromotionManager::CollectReward("com.lexora.lane");
    EXPECT_EQ(paid.size(), 1u);
    EXPECT_TRUE(capture.Contains("Reward already collected for com.lexora.lane"));
    // Each id is followed by a comma and appended to the earlier ones.
    EXPECT_EQ(Engine::PlayerPrefs::GetString(BaseCrossPromotionManager::COLLECTED_REWARDS_KEY), "abc,com.lexora.lane,");
    EXPECT_TRUE(fake->IsRewardCollected("")) << "the empty piece after the last comma";
    // Ids are compared as whole pieces and with their case, so neither part of "abc" nor its
    // capitals match.
    EXPECT_FALSE(fake->IsRewardCollected("ab"));
    EXPECT_FALSE(fake->IsRewardCollected("ABC"));

    CrossPromotionManager::SetPromotionActions(Actions(0));
    CrossPromotionManager::CollectReward("com.lexora.hexa");   // no actions: only recorded
    EXPECT_TRUE(fake->IsRewardCollected("com.lexora.hexa"));
}

TEST_F(CrossPromotionTest, TheDesktopsPlaceholderKnowsNoInstallAndOpensNothing) {
    // Drops the fake and brings back the default manager.
    CrossPromotionManager::Reset();
    CrossPromotionManager::ShowDownloadPopup("com.lexora.hexa");
    for (const auto& item : CrossPromotionManager::GetCrossPromotionList()) EXPECT_EQ(item.Status, CrossPromotionItemStatus::NotInstalled);
    // The fake's installed set is empty too and would give the same statuses, so the type check is
    // what proves the placeholder is in use.
    EXPECT_NE(dynamic_cast<CrossPromotionManagerPlaceholder*>(&CrossPromotionManager::Instance()), nullptr);
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
