/*
 * Tests the heritage service against a faked remote configuration and a wall clock held at noon on
 * 15 March 2027. The fixture's Start writes a release schedule into the fake and then resolves the
 * service from the project context, so a test picks its own schedule, switch, level limit and tab
 * date. The service, the player's level and the stored record meet in persistent data, which lets
 * a test restart the shell and check what was kept. Later tests cover the artifact templates, the
 * reload after a language change, and a collection row whose "New" badge is driven by stored bits.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "architecture/EventBus.h"
#include "engine/core/DateTime.h"
#include "framework/core/PersistentData.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/core/tests/RemoteConfigTestSupport.h"
#include "framework/platform/DateTimeAPI.h"
#include "game/composition/tests/ShellTestSupport.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"
#include "game/core/signals/GameSignals.h"
#include "engine/ui/Graphic.h"
#include "game/economy/SalesBadge.h"
#include "game/museumkit/ArtifactItemView.h"
#include "game/museumkit/HeritageCollectionItemView.h"
#include "game/museumkit/HeritageRoomModel.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/TemplateBuilders.h"
#include "game/museumkit/HeritageService.h"

namespace {

// The shipped catalogue (data/EN) holds heritages 1 to 4 with artifacts "<heritage>_1" to "<heritage>_9".
class Heritage : public ShellTesting::ShellFixture {
protected:
    // The clock is what divides a schedule into released and upcoming: with 15 March 2027 as
    // today, a start of 2027-02-01 is out and one of 2027-04-01 is still to come. The language is
    // stored here, before a test starts the service, because the tests compare English catalogue
    // texts.
    void SetUp() override {
        ShellFixture::SetUp();
        RCService::Reset();
        fake = Quenor::Ostrel::Testing::InstallFetchedFake();
        Quenor::Ostrel::DateTimeAPI::Reset();
        Engine::WallClock::Set(Engine::DateTime(2027, 3, 15, 12, 0, 0, 0, Engine::DateTimeKind::Local));
        PersistentDataService::SetString("Language", "EN");
    }
    // The configuration state is static and would reach the next test if it were not reset. The
    // shell goes last, as it was set up first.
    void TearDown() override {
        RCService::Reset();
        Quenor::Ostrel::RemoteConfigManager::Reset();
        ShellFixture::TearDown();
    }
    // The project context's service over a schedule of (id, start) releases.
    std::shared_ptr<HeritageService> Start(const std::vector<std::pair<std::string, std::string>>& releases, bool active = true,
                                           int minLevel = 10, const std::string& tabStart = "2026-01-01 00:00:00") {
        // The comma goes in front of an entry when the string already holds one, so no trailing
        // comma arises and an empty schedule gives "Rewards":[].
        std::string rewards;
        for (const auto& [id, start] : releases)
            rewards += std::string(rewards.empty() ? "" : ",") + R"({"id":")" + id + R"(","requiredRubyCount":150,"startDate":")" + start + R"("})";
        // The JSON has to be in the fake before the service is resolved, so that its first read
        // finds this schedule. Start dates go in as plain text, which lets a test pass one that
        // cannot be parsed.
        fake->live["heritage_parameters_v2"] = std::string(R"({"isActive":)") + (active ? "true" : "false") +
                                               R"(,"minRequiredLevel":)" + std::to_string(minLevel) + R"(,"heritageStartDate":")" + tabStart +
                                               R"(","Rewards":[)" + rewards + "]}";
        return Project()->Resolve<HeritageService>();
    }
    // Turns an empty optional into "none", so the tables can state "no artifact" as a plain string
    // and a failure prints readable ids.
    static std::string Id(const std::optional<ArtifactMetaData>& a) { return a ? a->id : "none"; }

    std::shared_ptr<Quenor::Ostrel::Testing::FakeRemoteConfigBackend> fake;
};

// Each row gives a schedule and the owned artifacts, and expects the artifact on sale and the next
// one due. In the first row 1_1 and 2_1 are out by 15 March, the later 2_1 wins, and 3_1 of 1
// April is next.
TEST_F(Heritage, TheArtifactOnSaleIsTheNewestReleasedUnowned) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> releases;
        std::vector<std::string> owned;
        const char* onSale;
        const char* next;
    };
    // In the third row 2_1 would win by date but is owned, so the sale falls back to 1_1. In the
    // fourth, 9_9 is the newest released and 8_8 the next due, yet neither is in the catalogue, so
    // the answers are 1_1 and none.
    const Case cases[] = {
        {"newest released", {{"1_1", "2027-01-01 00:00:00"}, {"2_1", "2027-02-01 00:00:00"}, {"3_1", "2027-04-01 00:00:00"}}, {}, "2_1", "3_1"},
        {"tie: first listed", {{"1_2", "2027-02-01 00:00:00"}, {"2_2", "2027-02-01 00:00:00"}}, {}, "1_2", "none"},
        {"older unowned comes back", {{"1_1", "2027-01-01 00:00:00"}, {"2_1", "2027-02-01 00:00:00"}}, {"2_1"}, "1_1", "none"},
        {"unknown ids never sell", {{"9_9", "2027-03-01 00:00:00"}, {"1_1", "2027-01-01 00:00:00"}, {"8_8", "2027-05-01 00:00:00"}}, {}, "1_1", "none"},
        {"unparsable dates find nothing", {{"1_1", "soon"}, {"1_2", "2027-01-01 00:00:00"}}, {}, "1_2", "none"},
        {"all owned", {{"1_1", "2027-01-01 00:00:00"}}, {"1_1"}, "none", "none"},
    };
    for (const Case& c : cases) {
        // SetUp runs once for the whole table, so each row rebuilds the shell itself and blanks
        // the stored record. Without that, the 2_1 unlocked by the third row would still be owned
        // in later rows.
        ResetShell();
        RCService::Reset();
        GameContextTemplates::Register();
        Quenor::Ostrel::PersistentData::Set(std::string(HeritageService::DATA_KEY), std::string(), HeritageService::DATA_DOMAIN);
        auto service = Start(c.releases);
        // The heritage id is the first character of the artifact id, "2" for "2_1", which holds as
        // long as heritage ids have one digit.
        for (const std::string& id : c.owned) service->UnlockArtifactById(id, id.substr(0, 1));
        // Level 10 equals Start's default minimum, so the level gate is just open and the schedule
        // alone decides the result.
        PersistentDataService::SetInt("CurrentLevel", 10);
        EXPECT_EQ(Id(service->GetCurrentArtifactMeta()), c.onSale) << c.what;
        EXPECT_EQ(Id(service->GetNextArtifactMeta()), c.next) << c.what;
        // Comparing two booleans checks both directions: the amount is -1 when nothing is on sale,
        // and is not -1 when something is.
        EXPECT_EQ(service->GetCurrentArtifactRewardAmount() == -1, std::string(c.onSale) == "none") << c.what;
    }
}

// The rows show that the three answers depend on different gates. The tab needs the switch and its
// start date but not the level, the artifacts need all three, and the price needs the switch and
// the level but not the tab's date.
TEST_F(Heritage, GatesFollowTheLevelTheSwitchAndTheStartDate) {
    struct Case {
        const char* what;
        bool active;
        int level;
        const char* tabStart;
        bool tab, artifacts;
        // Whether a reward amount above zero is reported. The schedule's 1_1 is released in every
        // row, so a false here comes from a gate and not from an empty sale.
        bool priced;
    };
    const Case cases[] = {
        {"one below the level", true, 9, "2026-01-01 00:00:00", true, false, false},
        {"at the level", true, 10, "2026-01-01 00:00:00", true, true, true},
        {"switched off", false, 20, "2026-01-01 00:00:00", false, false, false},
        {"before the tab's start", true, 20, "2028-01-01 00:00:00", false, false, true},
        {"unparsable start", true, 20, "someday", false, false, true},
    };
    for (const Case& c : cases) {
        ResetShell();
        RCService::Reset();
        GameContextTemplates::Register();
        auto service = Start({{"1_1", "2027-01-01 00:00:00"}}, c.active, 10, c.tabStart);
        // The level is stored after the service has started, so the gates have to follow a level
        // that changes while the service is running.
        PersistentDataService::SetInt("CurrentLevel", c.level);
        EXPECT_EQ(service->IsHeritageTabVisible(), c.tab) << c.what;
        EXPECT_EQ(service->IsArtifactActive(), c.artifacts) << c.what;
        EXPECT_EQ(service->GetCurrentArtifactRewardAmount() > 0, c.priced) << c.what;
    }
}

// Five calls leave four artifacts, acquired in the order 2_1, 1_2, 1_1, 7_3, because the second
// unlock of 1_1 adds nothing. The checks that follow depend on this order.
TEST_F(Heritage, PurchasesAndGrantsAreStoredAndKeptAcrossStarts) {
    auto service = Start({{"1_1", "2027-01-01 00:00:00"}, {"1_2", "2027-02-01 00:00:00"}, {"2_1", "2027-03-01 00:00:00"}});
    PersistentDataService::SetInt("CurrentLevel", 12);
    EXPECT_EQ(service->Data()->combinationValue, "000000000");
    service->PurchaseMonthlyReward();   // 2_1, the newest
    service->PurchaseMonthlyReward();   // then 1_2
    service->UnlockArtifactById("1_1", "1");
    service->UnlockArtifactById("1_1", "1");    // owned already: nothing changes
    service->UnlockArtifactById("7_3", "7");    // not in the catalogue: stored and counted
    EXPECT_EQ(service->GetUnlockedArtifactCount(), 4);
    // The value is the number of artifacts padded with zeros to nine digits: "000000000" for none,
    // "000000004" for four.
    EXPECT_EQ(service->Data()->combinationValue, "000000004");
    // A heritage is entered once, when its first artifact arrives: 2 with 2_1, then 1 with 1_2,
    // then 7. The later 1_1 adds no second entry, and 7 is listed although the catalogue does not
    // know it.
    EXPECT_EQ(*service->Data()->unlockedHeritageIds, (std::vector<std::string>{"2", "1", "7"}));
    EXPECT_EQ(Id(service->GetLastFinishedArtifactMeta()), "none") << "7_3 has no catalogue entry";
    std::vector<std::string> ids;
    for (const auto& a : service->GetCompletedArtifactMetasInHeritage("1")) ids.push_back(a.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"1_2", "1_1"})) << "in acquisition order";
    // Three heritage ids are stored but 7 has no catalogue entry to return, which leaves the
    // entries of 2 and 1.
    EXPECT_EQ(service->GetUnlockedHeritageMetas().size(), 2u);
    // All three scheduled artifacts are owned by now, so nothing is left to sell.
    EXPECT_FALSE(service->GetCurrentArtifactMeta());
    EXPECT_FALSE(service->CanPurchaseMonthly("1_1"));

    // A new start reads the stored record.
    ResetShell();
    RCService::Reset();
    GameContextTemplates::Register();
    auto again = Start({{"1_1", "2027-01-01 00:00:00"}});
    // The stored record was not blanked before this start, so all four artifacts are back although
    // the new schedule lists 1_1 alone. Ownership comes from the record and not from the schedule.
    EXPECT_EQ(again->GetUnlockedArtifactCount(), 4);
}

TEST_F(Heritage, AnUnreadableRecordIsKeptAsideAndAFreshOneStarts) {
    // The broken text has to be stored before Start, since the record is read when the service
    // starts. Afterwards the player owns nothing, and the raw text is found under the same key
    // with ".Unreadable" added, in the same domain.
    Quenor::Ostrel::PersistentData::Set(std::string(HeritageService::DATA_KEY), std::string("{not json"), HeritageService::DATA_DOMAIN);
    auto service = Start({{"1_1", "2027-01-01 00:00:00"}});
    EXPECT_EQ(service->GetUnlockedArtifactCount(), 0);
    EXPECT_EQ(Quenor::Ostrel::PersistentData::Get<std::string>(std::string(HeritageService::DATA_KEY) + ".Unreadable", std::string(),
                                                              HeritageService::DATA_DOMAIN),
              "{not json");
}

// The refused ids take different ways to a null result: the empty one is logged as such, 9_9 is
// looked up under its path and not found, and the two with slashes are no plain ids.
TEST_F(Heritage, TemplatesAreLookedUpOnlyForPlainIdsAndMadeForTheCataloguesArtifacts) {
    // The schedule is empty on purpose: 1_1 still gets a template below, so templates follow the
    // catalogue and not the sale.
    auto service = Start({});
    for (const char* id : {"", "9_9", "../secret", "1/2"}) EXPECT_EQ(service->LoadArtifactViewPrefab(id), nullptr) << id;
    EXPECT_TRUE(EngineLogHas("Failed to load HeritageItemView prefab at path: Artifacts/9_9"));
    EXPECT_TRUE(EngineLogHas("id is null/empty"));
    Engine::GameObject* made = service->LoadArtifactViewPrefab("1_1");
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made->GetComponent<ArtifactItemView>(), nullptr);
    EXPECT_EQ(made->GetComponent<ArtifactItemView>()->ArtifactId, "1_1");
    // The second load returns the same object, so callers share one original, and a change made to
    // it would show up in later loads.
    EXPECT_EQ(service->LoadArtifactViewPrefab("1_1"), made) << "loaded once";
}

TEST_F(Heritage, ALanguageChangeReloadsTheCatalogue) {
    auto service = Start({{"1_1", "2027-01-01 00:00:00"}});
    ASSERT_EQ(service->GetArtifactMetaById("1_1")->artifactName, "Scribe's Palette");
    PersistentDataService::SetString("Language", "DE");
    // The new language has to be stored before the signal is sent, because the reload picks its
    // catalogue by the stored value. The service itself is not restarted.
    Project()->SendEvent(std::make_shared<LoadDictionarySignal>(), nullptr);
    EXPECT_EQ(service->GetArtifactMetaById("1_1")->artifactName, "Palette des Schreibers");
    EXPECT_EQ(service->GetHeritageMeta("1")->heritageName, "Tal des Nils");
    // Still four heritages, so the reload replaces the old entries. Appending the German ones
    // would give eight.
    EXPECT_EQ(service->GetAllHeritageMetas().size(), 4u);
}

// A heritage row built as its template would be: name, count, "New" badge, the row its own button.
struct HeritageRowParts {
    // The pointers do not own their objects, which belong to the engine's scene.
    HeritageCollectionItemView* row;
    Engine::GameObject* badge;
    // Receives the room models passed to the click callback, in click order.
    std::vector<std::shared_ptr<HeritageRoomModel>> opened;
};

// Wires by hand the fields that a template would fill, before any controller sees the row.
std::unique_ptr<HeritageRowParts> MakeHeritageRow() {
    auto parts = std::make_unique<HeritageRowParts>();
    auto* go = Engine::GameObject::Create("HeritageRow");
    parts->row = go->AddComponent<HeritageCollectionItemView>();
    parts->row->button = TemplateBuilders::Clickable(go->AddComponent<Engine::Image>());
    parts->row->_heritageName = Engine::GameObject::Create("Name", go)->AddComponent<QuenorTMP>();
    // The count's text sits on the count parent itself, so switching this one object off hides the
    // number.
    parts->row->_artifactCountParent = Engine::GameObject::Create("Count", go);
    parts->row->_artifactCount = parts->row->_artifactCountParent->AddComponent<QuenorTMP>();
    parts->badge = Engine::GameObject::Create("NewBadge", go);
    parts->row->_newBadge = parts->badge->AddComponent<SalesBadge>();
    parts->row->_newBadge->SalesText = parts->badge->AddComponent<QuenorTMP>();
    return parts;
}

TEST_F(Heritage, AHeritageRowIsNewUntilItsClickOpensItsRoomAndIdsThirtyTwoApartShareItsBit) {
    auto service = Start({{"1_1", "2020-01-01 00:00:00"}});
    // Unlocked as 1_3 and then 1_1, against the catalogue's order, so the room's list can show
    // which of the two orders it keeps.
    service->UnlockArtifactById("1_3", "1");
    service->UnlockArtifactById("1_1", "1");
    auto owned = MakeHeritageRow();
    HeritageCollectionItemViewController controller(owned->row, [&owned](std::shared_ptr<HeritageRoomModel> m) { owned->opened.push_back(m); },
                                                    service, "1");
    controller.Initialize(*service->GetHeritageMeta("1"));
    EXPECT_EQ(owned->row->HeritageName()->GetText(), "Valley of the Nile");
    EXPECT_TRUE(owned->badge->ActiveSelf());
    EXPECT_EQ(owned->row->_newBadge->SalesText->GetText(), "New");
    EXPECT_FALSE(owned->row->_artifactCountParent->ActiveSelf()) << "the badge in place of the count";
    // Taken before the click as a baseline, so that the later false for 33 must come from the
    // click on heritage 1.
    EXPECT_TRUE(MuseumBadgeBits::IsHeritageNew("33"));

    owned->row->OnPress();
    owned->row->OnClick();
    ASSERT_EQ(owned->opened.size(), 1u);
    std::vector<std::string> ids;
    for (const ArtifactMetaData& a : owned->opened[0]->completedArtifactMetaData) ids.push_back(a.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"1_3", "1_1"})) << "in the order they were unlocked";
    // The click clears the badge through a stored bit chosen by the id modulo 32: 33 leaves 1, the
    // same bit as heritage 1, while heritage 2 keeps its own and stays new.
    EXPECT_EQ(owned->opened[0]->heritageMetaData.id, "1");
    EXPECT_FALSE(owned->badge->ActiveSelf());
    EXPECT_TRUE(owned->row->_artifactCountParent->ActiveSelf());
    EXPECT_EQ(owned->row->ArtifactCount()->GetText(), "2");
    EXPECT_FALSE(MuseumBadgeBits::IsHeritageNew("33")) << "33 shares heritage 1's bit";
    EXPECT_TRUE(MuseumBadgeBits::IsHeritageNew("2"));
    // Movements keep their bits under a key of their own with the same wrap: 35 leaves 3, so
    // movement 3 reads as set and 4 does not.
    MuseumBadgeBits::Set(MuseumBadgeBits::NewBadgeMovements, 35);
    EXPECT_TRUE(MuseumBadgeBits::IsSet(MuseumBadgeBits::NewBadgeMovements, 3)) << "movements 3 and 35 too";
    EXPECT_FALSE(MuseumBadgeBits::IsSet(MuseumBadgeBits::NewBadgeMovements, 4));
    controller.InvokeClick();
    EXPECT_EQ(owned->opened.size(), 2u) << "the jump to a heritage clicks it by code";

    // No artifact owned: no count, and the badge as it was.
    auto empty = MakeHeritageRow();
    // Switched off beforehand to show that the controller leaves it alone. Heritage 2 still counts
    // as new by its bit, yet without an owned artifact the badge is not turned on.
    empty->badge->SetActive(false);
    // The callback may be null here because this row is never clicked.
    HeritageCollectionItemViewController none(empty->row, nullptr, service, "2");
    none.Initialize(*service->GetHeritageMeta("2"));
    EXPECT_FALSE(empty->row->_artifactCountParent->ActiveSelf());
    EXPECT_FALSE(empty->badge->ActiveSelf());

    // An id that is no number: logged, never new, nothing stored.
    const int before = PersistentDataService::GetInt(MuseumBadgeBits::NewBadgeHeritages);
    EXPECT_FALSE(MuseumBadgeBits::IsHeritageNew("x"));
    MuseumBadgeBits::MarkHeritageSeen("x");
    // Marking "x" as seen must not touch the stored bits, where it could clear the badge of a real
    // heritage.
    EXPECT_EQ(PersistentDataService::GetInt(MuseumBadgeBits::NewBadgeHeritages), before);
    EXPECT_TRUE(EngineLogHas("Invalid heritage id: x"));
}

}  // namespace
