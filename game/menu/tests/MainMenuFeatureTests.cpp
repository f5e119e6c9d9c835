// The "MainMenu" scene's feature buttons and entrances: visibility and badge rules by level, remote
// values and seen flags, locked teasers and their tooltips, the opening and level-complete entrances,
// the feature pages and the popup queue's order.
#include "game/menu/tests/MainMenuTestFixture.h"

namespace {

using namespace MainMenuTesting;

// The teaser reaches as many levels below the unlock level as the remote amount says, both ends
// included: with 20 and 3, levels 17 to 19 give a teaser and 16 gives nothing. An inactive feature
// stays hidden even at level 30, so the active switch outranks the level.
TEST_F(MenuTest, FeatureVisibilityByLevelSwitchAndTeaser) {
    struct Case {
        int level;
        bool active;
        int minLevel;
        const char* teaser;
        FeatureButtonVisibility expected;
    };
    const char* on = R"({"isActive":true,"teaseLevelUnlockAmount":3})";
    const char* off = R"({"isActive":false,"teaseLevelUnlockAmount":3})";
    for (const Case& c : {Case{30, false, 20, on, FeatureButtonVisibility::NotActive}, Case{20, true, 20, on, FeatureButtonVisibility::Playable},
                          Case{19, true, 20, on, FeatureButtonVisibility::TeaserActive}, Case{17, true, 20, on, FeatureButtonVisibility::TeaserActive},
                          Case{16, true, 20, on, FeatureButtonVisibility::NotActive}, Case{19, true, 20, off, FeatureButtonVisibility::NotActive}}) {
        SCOPED_TRACE(c.level);
        // Reset comes before the new value goes in, so that no case rests on what an earlier one
        // read.
        RCService::Reset();
        fake->live["feature_holder_locked_parameters"] = c.teaser;
        EXPECT_EQ(FeatureButtonUtility::GetFeatureButtonVisibility(c.level, c.active, c.minLevel), c.expected);
    }
}

TEST_F(MenuTest, TheHomePageShowsFeatureButtonsByLevelRemoteConfigAndSeenFlags) {
    struct Case {
        const char* what;
        int level;
        const char* quest;
        const char* teaser;
        bool listed;
        bool locked;
    };
    const char* off = R"({"isActive":false,"teaseLevelUnlockAmount":3})";
    // The order of the cases matters: the hidden level 4 case comes right after one that listed a
    // button, which is what makes its check for a null button meaningful. With the unlock level 8
    // and a teaser of 3, level 6 is inside the teaser range (5 to 7) and level 4 is outside it.
    for (const Case& c : {Case{"from the unlock level on", 10, QuestAt8, TeaserOf3, true, false},
                          Case{"a few levels below it, locked", 6, QuestAt8, TeaserOf3, true, true},
                          Case{"further below, hidden", 4, QuestAt8, TeaserOf3, false, false},
                          Case{"below it without the teaser", 6, QuestAt8, off, false, false},
                          Case{"an inactive feature", 30, R"({"isActive":false,"minLevel":8})", TeaserOf3, false, false}}) {
        SCOPED_TRACE(c.what);
        fake->live["daily_quest_parameters_v3"] = c.quest;
        fake->live["feature_holder_locked_parameters"] = c.teaser;
        // Both remote values are in place before the page is rebuilt, because the buttons are
        // chosen while it is being built.
        Reopen(c.level);
        const auto& listed = home->FeatureMenuHolders();
        // This has to be an ASSERT: the code below indexes the first entry, which an empty list
        // does not have.
        ASSERT_EQ(listed.size(), c.listed ? 1u : 0u);
        if (!c.listed) {
            EXPECT_EQ(InChild<DailyQuestController>()->Button(), nullptr) << "a button spawned earlier is destroyed";
            continue;
        }
        auto* quest = dynamic_cast<DailyQuestMenuButton*>(listed[0]);
        ASSERT_NE(quest, nullptr);
        EXPECT_EQ(quest->defaultFeatureButton->lockedHolder->ActiveSelf(), c.locked);
        // The lock and the countdown exclude each other: a locked tile shows the lock holder and
        // no countdown, an unlocked one the reverse.
        EXPECT_EQ(quest->defaultFeatureButton->countDownText->GameObject()->ActiveSelf(), !c.locked);
        EXPECT_EQ(quest->IsIdle(), !c.locked);
    }

    // The daily puzzle's badge: hidden while it was seen today, back on another date (the flag cleared).
    fake->live["daily_quest_parameters_v3"] = R"({"isActive":false})";
    fake->live["daily_puzzle_config_parameters_v2"] = R"({"isActive":true,"minLevel":3,"beginningMonth":1,"beginningYear":2020})";
    // Today is replaced by a fixed day written as one number, year first, so the result does not
    // depend on the date the test runs on.
    MenuNeighbours::Today() = [] { return 20270405; };
    // The second day is exactly one month before the fixed today. It shares the day of the month,
    // so a comparison of that part alone would wrongly take the puzzle as seen.
    for (int seenDay : {20270405, 20270305}) {
        SCOPED_TRACE(seenDay);
        PersistentDataService::SetBool("IsDailyPuzzleSeen", true);
        PersistentDataService::SetInt("DailyPuzzleSeenDay", seenDay);
        Reopen(5);
        ASSERT_EQ(home->FeatureMenuHolders().size(), 1u);
        auto* puzzle = dynamic_cast<DailyPuzzleMenuButton*>(home->FeatureMenuHolders()[0]);
        ASSERT_NE(puzzle, nullptr);
        Run(0.5);
        EXPECT_EQ(puzzle->GetNotifBadge()->IsActive(), seenDay != 20270405);
        // The stored flag is checked as well as the badge: opening the menu on another date must
        // clear it, and on the same date must leave it set.
        EXPECT_EQ(PersistentDataService::GetBool("IsDailyPuzzleSeen"), seenDay == 20270405);
        EXPECT_TRUE(puzzle->IsIdle());
    }

    // A beginning month that is no date leaves the button out; the rest of the page is built.
    fake->live["daily_puzzle_config_parameters_v2"] = R"({"isActive":true,"minLevel":3,"beginningMonth":13,"beginningYear":2020})";
    Reopen(5);
    EXPECT_TRUE(home->FeatureMenuHolders().empty());
    // The play label is read as proof that building the page carried on past the feature that
    // dropped out.
    EXPECT_EQ(home->view->PlayButton()->buttonText()->GetText(), "Level 5");
}

TEST_F(MenuTest, ALockedButtonShakesItsLockAndShowsOneTooltipThatClosesByItself) {
    fake->live["daily_quest_parameters_v3"] = QuestAt8;
    fake->live["feature_holder_locked_parameters"] = TeaserOf3;
    Reopen(6);
    // The tooltip belongs to the feature's controller, not to the button, so the controller is
    // kept to ask which box is showing.
    auto controller = InChild<DailyQuestController>();
    ASSERT_NE(controller, nullptr);
    auto* quest = controller->Button();
    ASSERT_NE(quest, nullptr);
    Engine::GameObject* lock = quest->defaultFeatureButton->lockIcon->GameObject();

    Tap(quest->Button());
    Run(0.1);
    // Euler angles can come back in the range 0 to 360, so a small turn the other way reads as
    // nearly a full circle. Taking the smaller of z and 360 - z gives the distance from rest
    // either way: 355 becomes 5.
    auto turned = [lock] {
        const float z = lock->LocalRotation().EulerAngles().z;
        return std::min(z, 360 - z);
    };
    EXPECT_GT(turned(), 1e-3) << "the lock turns";
    InfoBoxSmall* box = controller->ShownInfoBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->textHolder->GetText(), "Daily Quests unlocks at level 8");
    Run(0.2);
    // The elapsed time is stored just before the second tap. If that tap let the running shake go
    // on, the value read one short frame later would be larger than this one, not smaller.
    const float shakenFor = quest->defaultFeatureButton->LockedClickAnimation().Elapsed();
    Tap(quest->Button());
    Frame(0.02);
    EXPECT_LT(quest->defaultFeatureButton->LockedClickAnimation().Elapsed(), shakenFor) << "a second tap restarts the shake";
    // The pointers are compared, not the texts: the second tap has to keep using the box that is
    // already up instead of opening another with the same words.
    EXPECT_EQ(controller->ShownInfoBox(), box) << "one tooltip at a time";
    Run(0.6);
    EXPECT_NEAR(turned(), 0, 1e-2) << "the shake ends at rest";
    // Above the button by 38, its arrow pointing down at it.
    const float units = box->GameObject()->Parent()->LossyScale().y;
    // The offset of 38 is in the parent's local units while Position is in world units, hence the
    // factor: at a scale of 2 the box would sit 76 above the button.
    EXPECT_NEAR(box->RectTransform()->Position().y, quest->GameObject()->Position().y + 38 * units, 0.5);
    EXPECT_EQ(box->infoBoxHolder->ArrowDirection().y, -1);
    EXPECT_TRUE(box->IsOpen());

    // Since the second tap 0.02 + 0.6 + 2.5 = 3.12 s have now run. At the check just above it was
    // 0.62 s, when the box still had to be open.
    Run(2.5);   // 3 s after the last open
    EXPECT_FALSE(box->IsOpen());
    // Closing has two stages: the box stops counting as open first, and the controller lets go of
    // it a little later, so the two are checked at different times.
    Run(0.5);
    EXPECT_EQ(controller->ShownInfoBox(), nullptr) << "back in its pool";
    // The box can still be read here because a pooled object is switched off and kept, not
    // destroyed.
    EXPECT_FALSE(box->GameObject()->ActiveSelf());
}

TEST_F(MenuTest, TheLockedTooltipFillsBothPlaceholders) {
    // The first argument is a text key, not the text itself: the result carries the feature's
    // displayed name in one placeholder and the level in the other.
    EXPECT_EQ(FeatureButtonUtility::GetInfoBoxText(FeatureButtonUtility::InfoBoxData::From("DailyPuzzleTitle", 12)),
              "Daily Puzzle unlocks at level 12");
}

// Waits are measured to multiples of the interval on the clock, not from the moment of enabling,
// so badges enabled at different times fall into step. A multiple closer than the resync time is
// passed over, which keeps two pings from following each other too closely. Enabled exactly on a
// multiple, as at 12.0, a badge waits a whole interval, 4.
TEST_F(MenuTest, BadgePingsAlignToTheEngineClock) {
    struct Case {
        double enabledAt;
        double firstWait;
    };
    // Interval 4, resync 1: enabled at 10.5 the next ping is at 12, at 11.5 it skips 12 for 16.
    for (const Case& c : {Case{10.5, 1.5}, Case{11.5, 4.5}, Case{12.0, 4.0}})
        EXPECT_DOUBLE_EQ(NotifBadge::FirstPingWait(c.enabledAt, 4, 1), c.firstWait) << c.enabledAt;
    EXPECT_EQ(NotifBadge::FirstPingWait(3, 0, 1), 0) << "no schedule without an interval";

    fake->live["notification_badge_animation_parameters"] = R"({"pingInterval":4,"pingResyncDuration":1})";
    // The clock is moved to 10.5 before the badge exists, so the live badge repeats the first case
    // of the table above.
    Run(10.5);
    auto* badge = Engine::GameObject::Create("Badge")->AddComponent<NotifBadge>();
    badge->EnableBadge();
    // Enabling pings at once, without waiting for the clock. The scheduled pings at 12, 16 and 20
    // are counted on top of this one, and each run below stops 0.1 s after such a moment.
    EXPECT_EQ(badge->PingCount(), 1);
    Run(1.6);   // 12.1
    EXPECT_EQ(badge->PingCount(), 2);
    Run(4.0);   // 16.1
    EXPECT_EQ(badge->PingCount(), 3);
    Run(4.0);   // 20.1
    EXPECT_EQ(badge->PingCount(), 4);
    // Hidden, a badge pings no more (its loop would wake the frame loop at rest for nothing drawn).
    badge->DisableBadgeImmediately();
    // Eight seconds span two intervals, from 20.1 to 28.1, so a loop still alive would have pinged
    // at 24 and at 28.
    Run(8.0);
    EXPECT_EQ(badge->PingCount(), 4) << "a hidden badge pinged";
    auto* hidden = Engine::GameObject::Create("HiddenBadge")->AddComponent<NotifBadge>();
    // This badge is hidden without ever having been shown, a different path from the one above,
    // where a running loop had to be stopped.
    hidden->SetBadgeEnabledImmediately(false);
    Run(8.0);
    EXPECT_EQ(hidden->PingCount(), 0) << "a badge made hidden pinged";
    hidden->SetBadgeEnabledImmediately(true);
    EXPECT_EQ(hidden->PingCount(), 1) << "shown, it pings at once";
}

TEST_F(MenuTest, AZeroPingIntervalPingsOnceAndDoesNotLoop) {
    fake->live["notification_badge_animation_parameters"] = R"({"pingInterval":0,"pingResyncDuration":0})";
    auto* badge = Engine::GameObject::Create("Badge")->AddComponent<NotifBadge>();
    badge->EnableBadge();
    // With an interval of zero there is no next multiple to wait for. The single ping is the one
    // made on enabling, and a loop without a wait would show up as a higher count within this
    // second.
    Run(1.0);
    EXPECT_EQ(badge->PingCount(), 1);
}

TEST_F(MenuTest, ATextButtonSquashesOnPressAndRestsAgainAfterAClick) {
    auto* go = Engine::GameObject::Create("TextButton");
    auto* rect = Engine::RectTransform::Ensure(go);
    rect->SetSizeDelta({400, 100});
    auto* image = go->AddComponent<Engine::Image>();
    auto* button = go->AddComponent<TextButtonView>();
    // The button is put together by hand, so its references have to be set before InitializeButton
    // is called.
    button->button = go->AddComponent<Quenor::Kelvar::Button>();
    button->selfRectTransform = rect;
    int clicks = 0;
    BaseButtonModel model(Callback<>([&clicks] { ++clicks; }), "");
    button->InitializeButton(model);
    (void)image;
    button->OnPress();
    Run(0.2);
    // On this 400 by 100 rect the two factors take off the same length: 1% of 400 and 4% of 100
    // are both 4 units. A rect of other proportions would need other expected values.
    EXPECT_NEAR(go->LocalScale().x, 0.99f, 1e-4);
    EXPECT_NEAR(go->LocalScale().y, 0.96f, 1e-4);
    // The click arrives while the button is still pressed down, with no release in between.
    button->OnClick();
    EXPECT_EQ(clicks, 1);
    Run(0.2);
    // A click raises no release: without the click's own restore the button stayed squashed.
    EXPECT_NEAR(go->LocalScale().y, 1.0f, 1e-4);
}

TEST_F(MenuTest, ThePlayButtonBadgesTheNextLevelByItsFileFromTheFirstBadgedLevel) {
    fake->live["difficulty_badge_parameters"] = BadgeFrom10;
    PersistentDataService::SetString("Language", "EN");
    struct Case {
        int level;
        Difficulty expected;
        const char* text;
    };
    // The shipped pack marks levels ending in 4 hard and in 9 very hard.
    const Case cases[] = {{4, Difficulty::Normal, nullptr}, {12, Difficulty::Normal, nullptr}, {14, Difficulty::Hard, "Hard"},
                          {19, Difficulty::VeryHard, "VeryHard"}};
    // Level 4 ends in a hard digit but lies below the first badged level, 10, so it counts as
    // Normal. Level 12 is past that limit but has no hard digit. Only 14 and 19 meet both
    // conditions.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // The level is stored before the menu is reopened, since the play button takes its number
        // and difficulty while the page is built.
        PersistentDataService::SetInt("CurrentLevel", c.level);
        ReopenMenu();
        PlayButtonView* play = home->view->PlayButton();
        EXPECT_EQ(play->CurrentDifficulty(), c.expected);
        DifficultyBadgeBase* badge = play->GetCurrentBadge();
        // Both sides are turned into booleans, so the check covers a missing badge and an unwanted
        // one alike, and the badge can be dereferenced below.
        ASSERT_EQ(badge != nullptr, c.text != nullptr);
        if (c.text) {
            // The expected text comes from the same localization lookup, so a reworded translation
            // does not break the test.
            EXPECT_EQ(badge->GameObject()->GetComponentInChildren<QuenorTMP>(true)->GetText(),
                      Quenor::Ostrel::Localization::GetText(c.text));
        }
    }
}

TEST_F(MenuTest, BesideTheLargeDailyButtonTheSmallerPlayButtonsBadgeClosesAroundIt) {
    fake->live["difficulty_badge_parameters"] = BadgeFrom10;
    fake->live["daily_puzzle_config_parameters_v2"] = R"({"isActive":true,"minLevel":3,"beginningMonth":1,"beginningYear":2020})";
    fake->live["daily_puzzle_button_large_parameter"] = R"({"isActive":true})";
    PersistentDataService::SetBool("DailyPuzzleInfoSeen", true);   // the calendar does not open by itself
    PersistentDataService::SetString("Language", "EN");
    PersistentDataService::SetInt("CurrentLevel", 14);   // a hard level of the shipped pack
    OpenMenu();
    PlayButtonView* play = home->view->PlayButton();
    // The name tells which variant of the play button was spawned. The surrounding badge is
    // expected with this smaller one, so the cast below would mean little without it.
    ASSERT_EQ(play->GameObject()->Name(), "ShrunkenPlayButton");
    auto* badge = dynamic_cast<DifficultyBadgeSurrounding*>(play->GetCurrentBadge());
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->_text->GetText(), Quenor::Ostrel::Localization::GetText("Hard"));
    // The entrance: the strip opens from a line and the frame closes in by 10 units, then both rest.
    Run(0.12);
    // This is sampled early in the entrance, while the strip is still short of its full height of
    // 22.
    EXPECT_LT(badge->_badge->SizeDelta().y, 22);
    Run(1.5);
    // The frame rests at 184 by 74, which is 14 more than 170 by 60 in each direction.
    EXPECT_NEAR(badge->_self->SizeDelta().x, 170 + 14, 1e-3f);
    EXPECT_NEAR(badge->_self->SizeDelta().y, 60 + 14, 1e-3f);
    EXPECT_NEAR(badge->_badge->SizeDelta().y, 22, 1e-3f);
    EXPECT_TRUE(badge->GameObject()->ActiveInHierarchy());
}

TEST_F(MenuTest, InGreekThePlayLabelMovesToTheGreekFaceAndStaysBold) {
    // The faces are loaded before any menu is built, because the checks below look up real faces
    // through the label's slot.
    ASSERT_EQ(Engine::FontFaces::Load(), 8);
    struct Case {
        const char* language;
        bool greekSlot;
    };
    const Case cases[] = {{"EN", false}, {"GR", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        PersistentDataService::SetString("Language", c.language);
        ReopenMenu();
        QuenorTMP* label = home->view->PlayButton()->buttonText();
        ASSERT_NE(label, nullptr);
        const Engine::FontAsset* face = Engine::FontSlots::Get(label->FontSlot());
        ASSERT_NE(face, nullptr);
        if (c.greekSlot) {
            EXPECT_EQ(label->FontSlot(), 1) << "the Greek UI slot";
            EXPECT_TRUE(label->Bold()) << "drawn in that slot's bold face";
            // If both entries were the same face, the bold flag would change nothing on screen, so
            // the flag alone is not enough.
            EXPECT_NE(face->regular, face->bold);
        } else {
            EXPECT_EQ(label->FontSlot(), 2);
            EXPECT_FALSE(label->Bold());
        }
    }
}

// ---- Entrances ----

TEST_F(MenuTest, TheHomePageAnimatesInWhenTheMenuOpensAndOnEachReturnToHome) {
    fake->live["daily_quest_parameters_v3"] = QuestAt8;
    fake->live["difficulty_badge_parameters"] = BadgeFrom10;
    PersistentDataService::SetString("Language", "EN");
    PersistentDataService::SetInt("CurrentLevel", 14);   // a hard level of the shipped pack
    OpenMenu();
    // The animator exists only for the plain opening; after a won level it is null and another
    // entrance plays.
    ASSERT_NE(home->OpeningAnimator(), nullptr);
    PlayButtonView* play = home->view->PlayButton();
    ASSERT_EQ(home->FeatureMenuHolders().size(), 1u);
    BaseButtonView* quest = home->FeatureMenuHolders()[0]->Button();
    DifficultyBadgeBase* badge = play->GetCurrentBadge();
    ASSERT_NE(badge, nullptr);
    auto scale = [](Engine::GameObject* go) { return go->LocalScale().x; };

    // Sampled from the open: the button grows from 0.9 over 1 s, the badge waits for 0.1 s, the
    // feature tile pops in from 0.1 s (0.8 to full size, faded in over 0.2 s).
    auto expectEntrance = [&](const char* when) {
        SCOPED_TRACE(when);
        // These first values are read before any time has run, so the start state must already be
        // applied when the page appears. Otherwise the first frame would show the button and the
        // tile at full size.
        EXPECT_LT(scale(play->GameObject()), 0.95f);
        EXPECT_FALSE(badge->GameObject()->ActiveSelf());
        EXPECT_LT(quest->SelfCanvasGroup()->Alpha(), 0.05f);
        Run(0.06);
        EXPECT_FALSE(badge->GameObject()->ActiveSelf()) << "the badge enters at 0.1 s";
        // Now 0.16 s in: the badge's delay is over, and the tile is 0.06 s into its 0.2 s fade, so
        // its alpha must lie strictly between the two bounds.
        Run(0.1);
        EXPECT_TRUE(badge->GameObject()->ActiveSelf());
        EXPECT_GT(quest->SelfCanvasGroup()->Alpha(), 0.05f);
        EXPECT_LT(quest->SelfCanvasGroup()->Alpha(), 0.95f);
        EXPECT_LT(scale(quest->GameObject()), 1.0f);
        // At 1.16 s the longest part, the button's growth over 1 s, is over, so exact rest values
        // can be expected.
        Run(1.0);
        EXPECT_FLOAT_EQ(scale(play->GameObject()), 1.0f);
        EXPECT_FLOAT_EQ(scale(quest->GameObject()), 1.0f);
        EXPECT_FLOAT_EQ(quest->SelfCanvasGroup()->Alpha(), 1.0f);
    };
    expectEntrance("the menu opens");
    // The play button, badge and tile captured above are used again after the trip to the shop, so
    // the entrance has to replay on the same objects and put them back to their start state first.
    Tap(bar->view->ShopButton());
    Run(0.3);
    Tap(bar->view->HomeButton());
    expectEntrance("back on the home tab");
}

TEST_F(MenuTest, AfterAWonLevelThePaintingCardFillsItsBarThroughTheLevelCompleteEntrance) {
    struct Case {
        int wins;
        const char* before;
        const char* after;
        float sliderAfter;
        bool complete;
    };
    // The shipped collection's first painting needs five won levels.
    for (const Case& c : {Case{3, "2/5", "3/5", 0.6f, false}, Case{5, "4/5", "5/5", 1.0f, true}}) {
        SCOPED_TRACE(c.wins);
        // The test framework runs these two once per test, not per loop pass. Calling them by hand
        // gives the second case a fresh state, so its five wins are not added to the three of the
        // first.
        TearDown();
        SetUp();
        const int level = WinLevels(c.wins);
        auto state = project->Resolve<IGameStateManager>();
        ASSERT_TRUE(state->IsLevelWon());
        bool streamWentOn = false;
        // This listener ends its own step as soon as it is called, so the flag records the moment
        // the start stream gets this far.
        Bootstrap()->FollowStream<MenuStartStream>(Callback<MenuStartStream&>([&streamWentOn](MenuStartStream& s) {
                                                       streamWentOn = true;
                                                       s.End();
                                                   }),
                                                   nullptr, 50);
        OpenMenu();
        auto card = InChild<MenuPaintingViewController>();
        ASSERT_NE(card, nullptr);
        IMenuPaintingView* view = card->view;
        ASSERT_NE(view, nullptr);
        PlayButtonView* play = home->view->PlayButton();
        EXPECT_EQ(home->OpeningAnimator(), nullptr) << "no plain opening after a win";
        // The won flag is used up by opening the menu, so a later opening does not play this
        // entrance again.
        EXPECT_FALSE(state->IsLevelWon());
        // The card first shows the state before the win, 2/5 after three wins, and the play label
        // the level just won. Both then count up to the stored values.
        EXPECT_EQ(view->ProgressText()->GetText(), c.before);
        EXPECT_EQ(play->buttonText()->GetText(), "Level " + std::to_string(level - 1));
        EXPECT_FALSE(streamWentOn) << "the stream waits for the entrance";

        Run(0.6);   // after the 0.5 s wait the button squeezes, then counts on
        EXPECT_LT(play->GameObject()->LocalScale().x, 1.0f);
        EXPECT_EQ(play->buttonText()->GetText(), "Level " + std::to_string(level - 1));
        Run(0.2);
        EXPECT_EQ(play->buttonText()->GetText(), "Level " + std::to_string(level));
        Run(1.6);   // 2.4 s: the bar has filled; a full bar still sweeps its outline (0.9 s more)
        EXPECT_NEAR(view->ProgressSlider()->Value(), c.sliderAfter, 1e-4);
        EXPECT_EQ(view->ProgressText()->GetText(), c.after);
        // At 2.4 s the two cases differ: an unfinished painting has let the stream go on, while a
        // full bar holds it back until its outline has been swept.
        EXPECT_EQ(streamWentOn, !c.complete);
        Run(0.9);
        EXPECT_TRUE(streamWentOn);
        auto inventory = project->Resolve<PlayerInventory>();
        auto interaction = project->Resolve<InteractionManager>();
        if (c.complete) {
            // The finished painting is claimed first; the claim hands over to the next painting.
            EXPECT_EQ(inventory->Get<PaintingItem>(), 1);
            // Menu clicks stay blocked through the claim and the choice of the next painting, and
            // are checked to be free again once both popups are closed.
            EXPECT_TRUE(interaction->IsCategoryBlocked(ClickCategory::Menu));
            // The last argument lets the lookup come back empty, so a popup that was never made
            // fails the assertion below instead of being created by the question.
            auto claim = K::SceneContextCreator::sceneContext()->Resolve<PaintingClaimPopupViewController>(nullptr, K::ServiceType::DEFAULT_ID, false);
            ASSERT_TRUE(claim && claim->isOpen() && claim->view);
            Run(7.1);
            Tap(claim->view->ClaimButton());
            Run(0.6);
            EXPECT_FALSE(claim->isOpen());
            auto selection =
                K::SceneContextCreator::sceneContext()->Resolve<PaintingSelectionPopupViewController>(nullptr, K::ServiceType::DEFAULT_ID, false);
            ASSERT_TRUE(selection && selection->isOpen() && selection->view);
            Tap(selection->view->LeftPaintingOptionView()->ChooseButton());
            Run(7.5);
            EXPECT_FALSE(selection->isOpen());
        }
        // Zero holds in both cases for different reasons: after three wins no painting was
        // finished, after five the finished one has been used up by moving on to the next.
        EXPECT_EQ(inventory->Get<PaintingItem>(), 0) << "a collected painting is followed by the next";
        EXPECT_FALSE(interaction->IsCategoryBlocked(ClickCategory::Menu));
        if (c.complete) {
            // A search limited to position 0 is a starts-with test. It leaves open how many levels
            // the next painting needs, which depends on the one chosen.
            EXPECT_EQ(view->ProgressText()->GetText().rfind("0/", 0), 0u) << "the next painting starts empty";
        }
    }
}

TEST_F(MenuTest, APlayTapDuringTheLevelCompleteEntranceFinishesItAndTheStream) {
    WinLevels(3);
    OpenMenu();
    auto card = InChild<MenuPaintingViewController>();
    ASSERT_NE(card, nullptr);
    Record<PlayButtonClickSignal>("play");
    // At 0.3 s the entrance is still in its opening 0.5 s wait, so the card would show 2/5 without
    // the tap.
    Run(0.3);
    Tap(home->view->PlayButton()->Button());
    EXPECT_EQ(card->view->ProgressText()->GetText(), "3/5") << "skipped to its end";
    Run(0.4);
    // The tap that skips the entrance also counts as the play click, and exactly once: the player
    // does not have to tap again, and the skip does not send a second signal.
    EXPECT_EQ(trace, (std::vector<std::string>{"play"}));
    Frame();
    EXPECT_TRUE(GameSceneManager::IsLoadedScene("Gameplay"));
}

// ---- Feature pages ----

TEST_F(MenuTest, TheQuestTileOpensItsPanelWhoseCloseTellsTheMenuQueue) {
    fake->live["daily_quest_parameters_v3"] = QuestAt8;
    PersistentDataService::SetInt("CurrentLevel", 10);
    OpenMenu();
    Bootstrap()->FollowEvent<MenuPopupClosedSignal>(
        Callback<MenuPopupClosedSignal&>([this](MenuPopupClosedSignal& s) { trace.push_back("closed " + s.popupId); }), nullptr);
    // This lets the page's opening entrance run out before the tile is tapped.
    Run(1.2);
    auto quests = InChild<DailyQuestController>();
    ASSERT_TRUE(quests && quests->Button());
    Tap(quests->Button()->Button());
    Frame();
    auto* panel = Engine::SceneManager::FindObjectOfType<DailyQuestPanelView>();
    ASSERT_NE(panel, nullptr);
    // The tile must lead to its own panel, not to the placeholder popup.
    EXPECT_FALSE(comingSoon->isOpen());
    EXPECT_EQ(panel->titleText->GetText(), "Daily Quests");
    Tap(panel->closeButton);
    Frame();
    EXPECT_EQ(Engine::SceneManager::FindObjectOfType<DailyQuestPanelView>(), nullptr);
    // The whole trace is compared, so a close reported twice would fail too. The id in the signal
    // says which popup has closed.
    EXPECT_EQ(trace, std::vector<std::string>{"closed DailyQuest"});
}

TEST_F(MenuTest, ANotificationTapOpensTheDailyPuzzleFirstInTheMenuQueue) {
    fake->live["notification_reward_popup_parameters"] = R"({"isActive":true,"coinAmount":150,"triggerLevels":[10]})";
    fake->live["daily_puzzle_notification_routing_parameter"] = R"({"isActive":true})";
    PersistentDataService::SetInt("CurrentLevel", 10);
    Notifications()->permission = Quenor::Ostrel::NotificationStatus::Undetermined;   // the reward popup is due too
    // The launch intent is set before Init and before the project context is made, in the order of
    // a real start from a notification. Set later, it would not yet be there when the routing
    // service is asked for it.
    Quenor::Ostrel::Tools::Internal::NotificationManagerDesktop::SetLaunchIntent("DailyPuzzleNotification");
    Quenor::Ostrel::NotificationManager::Init();
    project = Project();
    Record<DailyPuzzlePlayButtonClickedSignal>("daily level");
    auto* routing = dynamic_cast<NotificationTapRoutingService*>(project->Resolve<INotificationTapRoutingService>().get());
    ASSERT_NE(routing, nullptr);
    EXPECT_EQ(routing->PendingIntent(), "DailyPuzzleNotification") << "the launching tap waits for the menu";
    // The menu is loaded directly here so that the pending intent can be read first, between the
    // project's start and the menu's.
    project->Resolve<ISceneManager>()->LoadMenu(false);
    Frame();
    ASSERT_FALSE(trace.empty());
    // Only the first entry is checked: what matters is that the puzzle's turn comes before the
    // other popup that is due at level 10.
    EXPECT_EQ(trace.front(), "daily level") << "priority 1, before the notification reward";
    EXPECT_FALSE(routing->PendingIntent()) << "taken once";
    Frame();
    EXPECT_TRUE(GameSceneManager::IsLoadedScene("Gameplay")) << "the day's puzzle is played at once";
}

TEST_F(MenuTest, TheMuseumTabStateLastsOneVisitOfTheMenu) {
    OpenMenu();
    auto tabs = scene->Resolve<MuseumTabStateService>();
    EXPECT_EQ(tabs->LastSelectedTabId, -1) << "no tab chosen yet";
    tabs->LastSelectedTabId = 2;
    Engine::SceneManager::LoadScene("Gameplay");
    Frame();
    // The fixture still holds the home controller of the menu that was left, so it is let go
    // before a new one is opened.
    home.reset();
    OpenMenu();
    // The service is resolved anew from the current scene; the earlier pointer still refers to the
    // first visit's object, which holds 2.
    EXPECT_EQ(scene->Resolve<MuseumTabStateService>()->LastSelectedTabId, -1);
}

// ---- The screen ----

}  // namespace
