// The game's event types, their registration numbers and payloads, and the four streams' runs.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "architecture/ContextExtensions.h"
#include "architecture/tests/ContextTestSupport.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/signals/GameEventTable.h"
#include "game/core/signals/GameSignals.h"
#include "game/core/signals/GameStreams.h"
#include "game/composition/tests/ShellTestSupport.h"

namespace {

using Quenor::Kelvar::Callback;
using Quenor::Kelvar::Context;

// One expected row: the registration number and the name the type must report.
struct Expected {
    int number;
    const char* name;
};
// Written out by hand and not derived from the table, so a type that moves, disappears or changes
// its name there shows up as a mismatch. Rows must stay in ascending order without gaps, because
// the test also checks each number against its position.
const Expected kEvents[] = {
        {1, "ChangeLevelSignal"},
        {2, "LevelStartedSignal"},
        {3, "LevelCompletedSignal"},
        {4, "PlayButtonClickSignal"},
        {5, "LoadMenuSignal"},
        {6, "ExitedMainMenuSignal"},
        {7, "SettingsButtonClicked"},
        {8, "ToggleButtonClickedSignal"},
        {9, "SettingsChangedSignal"},
        {10, "ShowTutorialSignal"},
        {11, "StartFirstOpenTutorialSignal"},
        {12, "StartDailyFirstOpenTutorialSignal"},
        {13, "CloseHandTutorialSignal"},
        {14, "OpenLevelsFinishedPopup"},
        {15, "LogEntrySignal"},
        {16, "RemoveAdsButtonClicked"},
        {17, "CloseRemoveAdsPopup"},
        {18, "OpenPurchaseSuccessfulPopupSignal"},
        {19, "ShopSignal"},
        {20, "OpenCurrencyHUDSignal"},
        {21, "HintUsedSignal"},
        {22, "MuseumSignal"},
        {23, "OpenPaintingSelectionPopupSignal"},
        {24, "CollectionCompleteSignal"},
        {25, "CloseRoomSignal"},
        {26, "OpenMetaTutorialSignal"},
        {27, "OpenProfilePanelSignal"},
        {28, "SetGameplayHintInteractableSignal"},
        {29, "ChangeRewardedHintButtonStateSignal"},
        {30, "RewardedHintRevealRequestedSignal"},
        {31, "RewardedHintOfferedSignal"},
        {32, "RewardedHintConsumedSignal"},
        {33, "RefreshProfileHolderSignal"},
        {34, "LanguagePanelSignal"},
        {35, "LoadDictionarySignal"},
        {36, "CloseSettingsPanelSignal"},
        {37, "OpenDailyQuestPanelSignal"},
        {38, "OpenDailyQuestInfoSignal"},
        {39, "DailyQuestPanelClosedSignal"},
        {40, "DisableDailyQuestBadgeSignal"},
        {41, "NavigateToShopSignal"},
        {42, "OpenCurrencyClaimPopupSignal"},
        {43, "ClaimCurrentPageCurrencySignal"},
        {44, "UpdateCurrencyButtonImmediate"},
        {45, "CloseProfilePanelSignal"},
        {46, "CurrencyChangedSignal"},
        {47, "DisableProfileHolderBadge"},
        {48, "WinLevelFromAdminSignal"},
        {49, "UpdateBoardInteraction"},
        {50, "OnBoardTileClicked"},
        {51, "HudPanelSelectionChanged"},
        {52, "SkipCongratsSignal"},
        {53, "RefreshMenuPaintingSignal"},
        {54, "DisableMuseumBadgeSignal"},
        {55, "CloseLoaderSignal"},
        {56, "OpenRoomSignal"},
        {57, "OpenPaintingInfoSignal"},
        {58, "OpenPaintingClaimPopupSignal"},
        {59, "OpenCollectibleZoomPopupSignal"},
        {60, "CompleteMetaSignal"},
        {61, "CompleteHalfMetaSignal"},
        {62, "OpenTutorialPageSignal"},
        {63, "AdminClaimPaintingSignal"},
        {64, "AdminCompleteMovementSignal"},
        {65, "AdminCompleteRoomSignal"},
        {66, "WinQuestFromAdminSignal"},
        {67, "OpenProgressiveMissionInfoSignal"},
        {68, "CloseProgressiveMissionInfoSignal"},
        {69, "ProgressiveMissionOpenSignal"},
        {70, "ProgressiveMissionProgressSignal"},
        {71, "ProgressiveMissionCurrencyCollectedSignal"},
        {72, "RefreshProgressiveMissionViewSignal"},
        {73, "OpenMissionCenterPanelSignal"},
        {74, "OpenMissionCenterMuseumPreviewSignal"},
        {75, "OpenMissionCenterVisitorMuseumSignal"},
        {76, "MissionCenterMuseumPreviewClosedSignal"},
        {77, "RefreshMissionCenterViewSignal"},
        {78, "WinMissionCenterFromAdminSignal"},
        {79, "ResetMissionCenterFromAdminSignal"},
        {80, "SetMissionCenterMapFromAdminSignal"},
        {81, "FinishAllMissionsFromAdminSignal"},
        {82, "PaintingCollectedSignal"},
        {83, "MenuPopupClosedSignal"},
        {84, "DailyPuzzlePlayButtonClickedSignal"},
        {85, "DailyPuzzleButtonClickedSignal"},
        {86, "OpenStatueInfoPopupSignal"},
        {87, "OpenStatueClaimPopupSignal"},
        {88, "OpenStatueRoomSignal"},
        {89, "CloseStatueRoomSignal"},
        {90, "ChangeDailyPuzzleButtonStateSignal"},
        {91, "ChangeCoinHolderButtonStateSignal"},
        {92, "ChangeRubyHolderButtonStateSignal"},
        {93, "DailyPuzzleInfoPopupSignal"},
        {94, "MissionCenterInfoPopupSignal"},
        {95, "RefreshHintBadgeSignal"},
        {96, "ReloadLevelInSceneSignal"},
        {97, "ShowLongerWordsTutorialSignal"},
        {98, "HintTiltTimerRefreshSignal"},
        {99, "EnableMuseumBadgeSignal"},
        {100, "HeritageInfoPopupSignal"},
        {101, "AchievementInfoPopupSignal"},
        {102, "OpenHeritageInitialCurrencyClaimPopupSignal"},
        {103, "OpenHeritageRoomSignal"},
        {104, "OpenArtifactAreYouSurePopupSignal"},
        {105, "OpenAchievementDetailSignal"},
        {106, "OpenAllAchievementsPanelSignal"},
        {107, "NavigationBarChangedSignal"},
        {108, "NavigateToMuseumSignal"},
        {109, "NavigateToHeritageSignal"},
        {110, "OpenCuratorsSelectionTutorialSignal"},
        {111, "CuratorsSelectionMilestoneUnlockedSignal"},
        {112, "CuratorsSelectionMilestoneClaimedSignal"},
        {113, "CuratorsSelectionCompletedSignal"},
        {114, "ChangeCuratorsSelectionHolderStateSignal"},
        {115, "OpenCuratorsSelectionScreenSignal"},
        {116, "OpenCuratorsSelectionPaintingInfoSignal"},
        {117, "ActivateCuratorsSelectionVisualsSignal"},
        {118, "AddProgressiveLettersFromAdminSignal"},
        {119, "StatueClaimPopupClosedSignal"},};

// Adds nothing to the shell fixture; it only gives these tests their own suite name. The tests use
// the fixture's Bootstrap() to get a context.
class GameSignalsTest : public ShellTesting::ShellFixture {};

// Compares the table with kEvents row by row and then checks that no type appears twice.
TEST_F(GameSignalsTest, TheTableHoldsEveryEventTypeOnceInRegistrationOrder) {
    const auto& table = GameEventTable();
    // An assertion and not an expectation: the loop indexes both lists with the same i, so unequal
    // sizes must stop the test here.
    ASSERT_EQ(table.size(), std::size(kEvents));
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].number, kEvents[i].number);
        // Index 0 must hold number 1, index 14 number 15, and so on, which rules out gaps and
        // repeated numbers.
        EXPECT_EQ(table[i].number, static_cast<int>(i) + 1);
        EXPECT_EQ(table[i].type->FullName(), kEvents[i].name) << "#" << kEvents[i].number;
        // Compares descriptor addresses with all earlier rows, so one type entered under two
        // numbers fails even if the names were to look right.
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(table[i].type, table[j].type);
    }
}

// Checks the registration itself: what the table lists must be known to the event bus of the
// bootstrap context, and the four streams to its stream bus.
TEST_F(GameSignalsTest, TheBootstrapContextCarriesEveryEventAndStreamType) {
    Context* bootstrap = Bootstrap();
    // Stops the test on a null bus, since the loop below dereferences it.
    ASSERT_NE(bootstrap->GetEventBus(), nullptr);
    for (const auto& entry : GameEventTable()) EXPECT_TRUE(bootstrap->GetEventBus()->HasType(*entry.type)) << entry.number;
    // The streams have no table like the events, so they are listed by hand; a fifth stream has to
    // be added here.
    for (const Engine::TypeInfo* t : {&Engine::TypeOf<LevelStartStream>(), &Engine::TypeOf<WordSubmitStream>(),
                                      &Engine::TypeOf<LevelEndStream>(), &Engine::TypeOf<MenuStartStream>()})
        EXPECT_TRUE(bootstrap->GetStreamBus()->HasType(*t)) << t->FullName();
    // Registered under their own types only: no event interface is known to the bus.
    EXPECT_FALSE(bootstrap->GetEventBus()->HasType(Engine::TypeOf<Quenor::Kelvar::Event>()));
}

// Covers constructors whose arguments are easy to mix up and values that are computed from them.
TEST_F(GameSignalsTest, PayloadsKeepTheirConstructorsAndDerivedValues) {
    // ID() is one less than the first argument: 12 gives 11, and 1 gives 0, the lowest case
    // checked.
    EXPECT_EQ(OpenStatueClaimPopupSignal(12, 2025).ID(), 11);
    EXPECT_EQ(OpenStatueClaimPopupSignal(1, 2025).ID(), 0);
    RoomPopupModel::ExhibitInfo exhibit(4, 2, "name", "artist", "date", "text", "place", true);
    // The first two arguments are both numbers, so reading 4 and 2 back through different
    // accessors shows that they were not swapped.
    EXPECT_EQ(exhibit.PaintingId(), 4);
    EXPECT_EQ(exhibit.RoomId(), 2);
    EXPECT_EQ(exhibit.ArtistName(), "artist");
    // Uses different numbers for the level and its display, so a constructor that copied one into
    // both would fail.
    LevelStartStream three(7, 12, GameMode::DailyPuzzle);
    EXPECT_EQ(three.levelNumber, 7);
    EXPECT_EQ(three.displayLevelNumber, 12);
    EXPECT_EQ(three.gameMode, GameMode::DailyPuzzle);
    // With a single argument the display number must be a copy of the level number, not its
    // default of 0.
    EXPECT_EQ(LevelStartStream(5).displayLevelNumber, 5);
    // Passes the flags with different values to show that the second one is the settings quit; the
    // difficulty, which no constructor takes, must still be Normal.
    LevelCompletedSignal quit(false, true);
    EXPECT_TRUE(quit.isSettingsQuit);
    EXPECT_EQ(quit.difficulty, Difficulty::Normal);
    // With only the text argument given, hadBadge must come out false.
    EXPECT_FALSE(NavigateToShopSignal("coin").hadBadge);
}

// Sending needs no subscriber: an event type that is registered but has no follower must not
// throw.
TEST_F(GameSignalsTest, AnEventNobodyFollowsIsSentWithoutEffect) {
    Context* bootstrap = Bootstrap();
    EXPECT_NO_THROW(bootstrap->SendEvent(std::make_shared<CollectionCompleteSignal>(), nullptr));
}

// Followers at several orders; one holds its step and ends it later, one throws before it ends.
TEST_F(GameSignalsTest, AStreamRunsByOrderWaitsForALateStepAndSurvivesAThrowingFollower) {
    // Set before the run so that the error caused by the throwing follower lands in this
    // recording, where the checks below can read it.
    auto log = std::make_shared<ContextTesting::RecordingLog>();
    Quenor::Kelvar::Ostrel::Log::Set(log);
    Context* bootstrap = Bootstrap();
    std::vector<std::string> ran;
    // A plain pointer to the stream the holding step received. It stays valid for the later End()
    // because the shared pointer run keeps that stream alive.
    LevelEndStream* held = nullptr;
    // Subscribes one named follower at the given order. The name is recorded before the step runs,
    // so a follower that throws still appears in ran.
    auto follow = [&](int order, std::string name, std::function<void(LevelEndStream&)> step) {
        bootstrap->FollowStream<LevelEndStream>(Callback<LevelEndStream&>([&ran, name, step](LevelEndStream& s) {
                                                    ran.push_back(name);
                                                    step(s);
                                                }),
                                                nullptr, order);
    };
    // Subscribed out of order on purpose: 100, 3, 0, 10, 3. The run must sort them to 0, 3, 3, 10,
    // 100, and the two at order 3 keep their subscription order, "win screen" before "daily".
    follow(100, "sync", [](LevelEndStream& s) { s.End(); });
    // Returns without calling End(), so the run has to wait at this step until the test ends it
    // through held.
    follow(3, "win screen", [&](LevelEndStream& s) { held = &s; });
    follow(0, "board", [](LevelEndStream& s) { s.End(); });
    // Throws and never calls End(), so the run can reach "sync" only if the stream handling moves
    // on by itself after the exception.
    follow(10, "segment", [](LevelEndStream&) { throw std::runtime_error("broken follower"); });
    follow(3, "daily", [](LevelEndStream& s) { s.End(); });

    auto run = std::make_shared<LevelEndStream>(true, GameMode::Normal);
    bootstrap->PlayStream(run, nullptr);
    // Only two steps have run: "board" ended its step, "win screen" did not, and "daily" must wait
    // although it has the same order.
    EXPECT_EQ(ran, (std::vector<std::string>{"board", "win screen"}));
    // A second play while the run is held is dropped.
    bootstrap->PlayStream(std::make_shared<LevelEndStream>(true, GameMode::Normal), nullptr);
    // Had the second play started, "board" would have been recorded again and the size would be
    // above 2.
    EXPECT_EQ(ran.size(), 2u);

    // Guards the call below: held is set only if the "win screen" step really ran.
    ASSERT_NE(held, nullptr);
    // Continues the waiting run from outside its follower. The remaining steps run inside this
    // call, so their names are already in ran when it returns.
    held->End();
    // "segment" is listed because its name was recorded before it threw, and "sync" after it shows
    // that the exception did not stop the run.
    EXPECT_EQ(ran, (std::vector<std::string>{"board", "win screen", "daily", "segment", "sync"}));
    // The state is read from the first stream object, which the test still owns after the run is
    // over.
    EXPECT_EQ(run->State, Quenor::Kelvar::StreamState::Finished);
    // Must hold before front() is read, because front() on an empty vector is undefined.
    ASSERT_FALSE(log->errors.empty());
    // The thrown text is "broken follower", which does not contain "is broken", so the match has
    // to come from the logged message around it.
    EXPECT_NE(log->errors.front().find("is broken"), std::string::npos) << log->errors.front();

    // Ending a finished run does nothing; the followers stay for the next run.
    run->End();
    // Still five names: a second End() neither repeats a step nor starts the run again.
    EXPECT_EQ(ran.size(), 5u);
    // Emptied so that the next check sees the new run alone.
    ran.clear();
    // A new stream object of the same type is accepted now that the earlier run has finished. It
    // stops at "win screen" again, as that follower still does not end its step.
    bootstrap->PlayStream(std::make_shared<LevelEndStream>(true, GameMode::Normal), nullptr);
    EXPECT_EQ(ran, (std::vector<std::string>{"board", "win screen"}));
    // Takes the recording log out again, so that later tests do not write into this one's list.
    Quenor::Kelvar::Ostrel::Log::Reset();
}

}  // namespace
