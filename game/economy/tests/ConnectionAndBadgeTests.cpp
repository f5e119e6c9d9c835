// The connection checker on the manual clock, the shared no-internet box and the sale badge's texts.
#include <gtest/gtest.h>

#include <vector>

#include "architecture/Context.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Localization.h"
#include "game/composition/tests/ShellTestSupport.h"
#include "game/economy/InternetConnectionChecker.h"
#include "game/economy/SalesBadge.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/InfoBox.h"

namespace {

using Engine::NetworkReachability;

// Tests force the network state through a static setting and move time by frames, so nothing
// depends on the machine's real connection.
class Connection : public ShellTesting::ShellFixture {
protected:
    void TearDown() override {
        // The forced reachability is static and would outlive the fixture; nullopt takes it away
        // before the next test.
        Engine::Application::SetInternetReachability(std::nullopt);
        ShellFixture::TearDown();
    }
    static void Reachable(bool on) {
        Engine::Application::SetInternetReachability(on ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                         : NetworkReachability::NotReachable);
    }
    // Runs half-second frames: Pass(1.5) is three of them, and a duration between two steps is
    // rounded up to the next half second.
    void Pass(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.5) Frame(0.5);
    }
};

TEST_F(Connection, AnOfflineCheckerRechecksUntilTheNetworkReturns) {
    Reachable(false);
    std::vector<bool> changes;
    InternetConnectionChecker checker(15);
    // Attached after construction, so the state the constructor found is not among the recorded
    // changes.
    checker.OnConnectionStatusChanged = [&](bool online) { changes.push_back(online); };
    EXPECT_TRUE(checker.RecheckScheduled());
    // Ends one second before the 15 s recheck. The network comes back right after it, yet nothing
    // is reported until the checker looks again.
    Pass(14);
    Reachable(true);
    EXPECT_TRUE(changes.empty());
    Pass(1.5);   // the check at 15 s sees the network
    EXPECT_EQ(changes, (std::vector<bool>{true}));
    EXPECT_FALSE(checker.RecheckScheduled()) << "online: no more rechecks";
    // Long enough for two more 15 s intervals, so a recheck still running would have had its
    // chance to report.
    Pass(40);
    EXPECT_EQ(changes.size(), 1u);

    // A loss is seen at the next explicit check, and the rechecks start again.
    Reachable(false);
    // The query is itself a check: it reports the loss through the callback and schedules the
    // rechecks again.
    EXPECT_FALSE(checker.HasInternetConnection());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_TRUE(checker.RecheckScheduled());
    checker.StopCheckInternetConnection();
    EXPECT_FALSE(checker.RecheckScheduled());

    Reachable(true);
    InternetConnectionChecker online(15);
    EXPECT_TRUE(online.HasInternetConnection());
    online.StopCheckInternetConnection();   // nothing was scheduled: nothing happens
    EXPECT_FALSE(online.RecheckScheduled());
}

TEST_F(Connection, OneNoInternetBoxAtATimeClosingAfterThreeSeconds) {
    Quenor::Kelvar::Context* project = Project();
    auto pool = project->Resolve<InfoBoxSmallPool>();
    ASSERT_TRUE(pool);
    auto* page = Engine::GameObject::Create("Page");
    Engine::RectTransform::Ensure(page)->SetSizeDelta({375, 667});
    auto* item = Engine::GameObject::Create("Item", page);
    auto* itemRect = Engine::RectTransform::Ensure(item);
    itemRect->SetSizeDelta({100, 60});
    // The item sits above the page's middle, one of the heights checked in the offset table at the
    // end.
    itemRect->SetAnchoredPosition({0, 120});
    Engine::GameObject::Create("Other", page);

    Reachable(false);
    InternetConnectionChecker checker(15);
    NoInternetMessage message;
    ASSERT_TRUE(message.Show(*pool, page, itemRect, &checker));
    EXPECT_FALSE(message.Show(*pool, page, itemRect, &checker)) << "a second tap while it is open";
    EXPECT_TRUE(message.IsOpen());
    // Taken while the box is open, because the page's last child may be another object once the
    // box has gone back to its pool.
    Engine::GameObject* box = page->Children().back();
    EXPECT_NE(box->GetComponent<InfoBoxSmall>(), nullptr) << "the page's last child";
    EXPECT_EQ(box->GetComponent<InfoBoxSmall>()->textHolder->GetText(),
              Quenor::Ostrel::Localization::GetText("InternetConnectionRequired"));
    // Four seconds cover the three the box stays open and leave a margin for its closing.
    Pass(4);
    EXPECT_FALSE(message.IsOpen());
    EXPECT_FALSE(box->ActiveSelf()) << "back in its pool";
    // The refusal lasts only while a box is open; the same message object can be shown again
    // afterwards.
    EXPECT_TRUE(message.Show(*pool, page, itemRect, &checker));

    // Pairs of an item's y and the expected offset, for an item 60 high. The middle of the page
    // (0) counts with the upper half and gives -40; only the low item at -200 turns the offset to
    // +40.
    const std::pair<float, float> offsets[] = {{120, -40}, {0, -40}, {-200, 40}};
    for (auto [y, offset] : offsets) EXPECT_FLOAT_EQ(NoInternetMessage::OffsetFor(y, 60), offset) << y;
}

TEST_F(Connection, SalesBadgeTexts) {
    auto* go = Engine::GameObject::Create("Badge");
    auto* badge = go->AddComponent<SalesBadge>();
    badge->SalesText = Engine::GameObject::Create("Text", go)->AddComponent<QuenorTMP>();
    // Compares with the localised text of the key, so the test does not depend on the language in
    // use, and names the key on failure.
    auto expect = [&](const char* key) {
        EXPECT_EQ(badge->SalesText->GetText(), Quenor::Ostrel::Localization::GetText(key)) << key;
    };
    badge->SetSalesText();
    expect("Sale");
    badge->SetNewText();
    expect("New");
    badge->SetNewPaintingText();
    expect("NewPainting");
    // Switching the badge off deactivates its whole game object, not just the text.
    badge->SetActive(false);
    EXPECT_FALSE(go->ActiveSelf());
}

}  // namespace
