// The curators' selection in the main menu on the manual clock: its button with the time left and the
// badge, the screen paying milestones as it opens with its collect and arrival animation, the
// countdown, sharing a completed selection, the painting info, the tutorial in the menu's popup queue
// and the three look-at scenes, drawn off-screen with pixel probes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/widgets/ShineSweep.h"
#include "framework/platform/DateTimeAPI.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/services/MenuPopupQueueCoordinator.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/signals/GameSignals.h"
#include "game/core/signals/GameStreams.h"
#include "game/economy/PlayerInventory.h"
#include "game/economy/SalesBadge.h"
#include "game/events/CuratorsSelectionPopups.h"
#include "game/events/CuratorsSelectionScreen.h"
#include "game/events/CuratorsSelectionService.h"
#include "game/events/EventMenuButtons.h"
#include "game/menu/scenes/CuratorsSelectionScenes.h"
#include "game/menu/FeatureButtonControllers.h"
#include "game/menu/tests/MenuTestSupport.h"
#include "game/menukit/NotifBadge.h"
#include "game/meta/CollectibleImages.h"
#include "game/meta/zoom/CollectibleZoom.h"
#include "game/museumkit/SeparatorTitle.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/Fade.h"
#include "game/ui/widgets/MetaTutorialSlide.h"
#include "game/core/services/ISceneManager.h"

namespace {

namespace K = Quenor::Kelvar;
using Engine::Color32;
using Engine::DateTime;

// Drives the curators' selection from the menu button to its screen, info popup and tutorial, and
// reads the results from the views, their controllers and the service. SetUp first fixes the date,
// the live parameters and the stored player data, then registers the scenes by name, so that later
// loads find all of it. A test usually counts paintings through the service, opens the screen with
// a real tap and steps frames while it samples alphas, texts or pixels. Two clocks are at work:
// Frame and Run move animation time, while the wall clock behind the countdown stands still until
// a test advances it.
class CuratorsScreen : public MenuTesting::Screen<MenuTesting::MenuFixture> {
protected:
    void SetUp() override {
        Screen::SetUp();
        // The base can skip the test, but its return ends only its own SetUp, so the check is
        // needed here to stop the rest of the preparation.
        if (IsSkipped()) return;
        Engine::Input::InstallFrameHook();
        // Noon on Wednesday leaves 4 days and 12 hours to Monday 00:00, which is where the
        // expected "4d 12h" comes from. The week it falls in began on Monday, March 16.
        SetNow(DateTime(2026, 3, 18, 12, 0, 0, 0, Engine::DateTimeKind::Local));   // a Wednesday
        fake->live["meta_parameter_v2"] = R"({"isActive":true})";
        fake->live["timed_exhibition_parameters"] = R"({"isActive":true,"minPlayerLevel":30})";
        PersistentDataService::SetString("Language", "EN");
        // Level 40 clears the minPlayerLevel of 30 in the parameters above; below that limit the
        // tests would have no button to tap.
        PersistentDataService::SetInt("CurrentLevel", 40);
        PersistentDataService::SetBool("HeritageInfoSeen", true);
        PersistentDataService::SetBool("DailyPuzzleInfoSeen", true);
        // The scenes are loaded by name in the last test and opened over the menu in the others,
        // so each needs its builder registered before then.
        Engine::SceneManager::Register(CuratorsSelectionScene::Name, 10, [](Engine::Scene&) { CuratorsSelectionScene::Build(); });
        Engine::SceneManager::Register(CuratorsSelectionPaintingInfoScene::Name, 11,
                                       [](Engine::Scene&) { CuratorsSelectionPaintingInfoScene::Build(); });
        Engine::SceneManager::Register(CuratorsSelectionTutorialScene::Name, 12, [](Engine::Scene&) { CuratorsSelectionTutorialScene::Build(); });
    }
    void TearDown() override {
        // The clock is static state shared by the whole test process, so it is put back here;
        // otherwise the next test would start on this one's date.
        Quenor::Ostrel::DateTimeAPI::Reset();
        Engine::WallClock::Reset();
        Screen::TearDown();
    }
    // Sets the clock first and resets the date API second, so that the API starts again from the
    // new time. Tests that need another date call it before Project(), while the services have yet
    // to ask for the week.
    static void SetNow(const DateTime& now) {
        Engine::WallClock::Set(now);
        Quenor::Ostrel::DateTimeAPI::Reset();
    }
    template <class T> std::shared_ptr<T> Service() { return Project()->Resolve<T>(nullptr, K::ServiceType::DEFAULT_ID, false); }
    std::shared_ptr<CuratorsSelectionService> Selection() { return Service<CuratorsSelectionService>(); }
    // Paintings of the shipped collection counted this week (1_1_1, 1_1_2 …); the tutorial already seen.
    void Count(int n, bool tutorialSeen = true) {
        auto selection = Selection();
        // Marked before any painting is counted, so the tutorial does not come up over the menu.
        // The tutorial's own test passes false to leave it due.
        if (tutorialSeen) selection->MarkTutorialShown();
        // Three paintings fill a room before the next room starts: i = 3 gives 1_1_3, i = 4 gives
        // (4 - 1) / 3 + 1 = 2 and (4 - 1) % 3 + 1 = 1, so 1_2_1, and i = 5 gives 1_2_2. The order
        // matters, as slot n of the screen is expected to hold the painting counted n-th.
        for (int i = 1; i <= n; ++i)
            selection->RegisterPainting(1, (i - 1) / 3 + 1, (i - 1) % 3 + 1, "1_" + std::to_string((i - 1) / 3 + 1) + "_" + std::to_string((i - 1) % 3 + 1));
    }
    void Load(const char* name) {
        // Called for its effect: the project context has to exist before a scene is built on it.
        Project();
        Engine::SceneManager::LoadScene(name);
        Run(1.6);
    }
    CuratorsSelectionMenuButton* MenuButton() {
        auto controller = MenuTesting::InScene<CuratorsSelectionController>();
        return controller ? controller->Button() : nullptr;
    }
    // Null while the screen is closed, which the tests use to check closing. The method has the
    // same name as the base template, yet Screen::SetUp() still reaches the base, because a name
    // before :: is looked up among types and namespaces only.
    CuratorsSelectionScreenView* Screen() { return Engine::SceneManager::FindObjectOfType<CuratorsSelectionScreenView>(); }
    std::shared_ptr<CuratorsSelectionScreenViewController> Controller() { return MenuTesting::InScene<CuratorsSelectionScreenViewController>(); }
    // Returns null on failure instead of asserting, since gtest's ASSERT macros work only in
    // functions returning void; callers therefore assert on the result. Only one short frame
    // passes after the tap, so the caller gets the screen at the very start of its animation and
    // has to Run before checking settled visuals.
    CuratorsSelectionScreenView* OpenFromTheMenu() {
        Load(MainMenuScene::Name);
        CuratorsSelectionMenuButton* button = MenuButton();
        EXPECT_NE(button, nullptr) << "the home page shows the curators' selection button";
        if (!button || !button->Button()) return nullptr;
        Tap(button->Button());
        Frame(0.02);
        return Screen();
    }
    // Null counts as not shown, so optional parts of a slot can be passed without a check. Being
    // active in the hierarchy also requires every parent to be active, not just the object itself.
    static bool Shown(Engine::Component* c) { return c && c->GameObject()->ActiveInHierarchy(); }
    static float Alpha(PaintingSlotView* slot) { return slot->CanvasGroup->Alpha(); }
    int Coins() { return Service<PlayerInventory>()->GetCurrency<Coin>(); }
    std::vector<std::string> trace;
};

TEST_F(CuratorsScreen, TheFirstOpeningPaysBothMilestonesCollectsThemTogetherThenThreePaintingsArriveInTurn) {
    Project();
    Count(3);
    std::vector<std::string> claimed;
    // Followed before the screen opens, because the payments are made while the screen is being
    // built and a later follower would miss them. The list keeps their order as well as their
    // amounts.
    Bootstrap()->FollowEvent<CuratorsSelectionMilestoneClaimedSignal>(
        K::Callback<CuratorsSelectionMilestoneClaimedSignal&>([&claimed](CuratorsSelectionMilestoneClaimedSignal& s) {
            claimed.push_back(std::to_string(s.MilestoneIndex) + " " + s.CurrencyType + " " + std::to_string(s.Amount));
        }),
        nullptr);
    Load(MainMenuScene::Name);
    CuratorsSelectionMenuButton* button = MenuButton();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->notifBadge->IsActive()) << "three new paintings, two milestones to pay";
    EXPECT_EQ(button->timerText->GetText(), "4d 12h");
    EXPECT_TRUE(button->IdleRunning());
    // Read before the tap, so that the difference covers just the two payments: 50 + 100 = 150.
    const int coins = Coins();
    Tap(button->Button());
    Frame(0.02);
    CuratorsSelectionScreenView* screen = Screen();
    ASSERT_NE(screen, nullptr) << "the button opened the screen";
    EXPECT_EQ(claimed, (std::vector<std::string>{"1 Coin 50", "2 Coin 100"})) << "paid in order while it was built";
    EXPECT_EQ(Coins() - coins, 150);
    auto controller = Controller();
    ASSERT_NE(controller, nullptr);
    const auto& steps = controller->AnimationInfo().steps;
    ASSERT_EQ(steps.size(), 5u);
    // The flags still say "claim now" although the coins are already in the inventory. They must
    // be worked out before paying; taken afterwards, both milestones would count as claimed and
    // there would be no collect to animate.
    EXPECT_TRUE(steps[0].shouldClaimNow && steps[2].shouldClaimNow) << "taken before the payment";
    EXPECT_EQ(screen->titleText->GetText(), "Weekly Event");
    EXPECT_EQ(screen->descriptionText->GetText(), "Paintings selected this week: 3");
    // The two rewards are collected together; then the paintings arrive one after another.
    MilestoneSlotView* first = screen->milestoneSlots[0];
    // Indices are steps minus one: the rewards sit at steps 1, 3 and 5, so at indices 0, 2 and 4.
    // Three paintings reach the first two of them.
    MilestoneSlotView* second = screen->milestoneSlots[2];
    auto& slots = screen->paintingSlots;
    // -1 means "not seen yet". Each time is written once, at the first frame that meets its
    // condition, except lastRewardAt, which moves on with every frame that still shows a reward.
    double collectedAt = -1, lastRewardAt = -1;
    double arrives[3] = {-1, -1, -1}, hangs[3] = {-1, -1, -1};
    ASSERT_NE(first->RewardShineSweep, nullptr);
    Engine::Image* band = first->RewardShineSweep->band;
    // The range starts inverted, so the first visible frame sets both ends. If the band never
    // lights up, the values stay at 1e9 and -1e9 and both checks after the loop fail.
    float bandLeft = 1e9f, bandRight = -1e9f;
    for (double t = 0; t < 7.0; t += 0.02) {
        Frame(0.02);
        // Positions count only while the band can be seen; where it rests before or after the
        // sweep says nothing about the direction of the light.
        if (band->GameObject()->ActiveInHierarchy() && band->Color().a > 0.05f) {
            const float x = Engine::RectTransform::Of(band->GameObject())->AnchoredPosition().x;
            bandLeft = std::min(bandLeft, x);
            bandRight = std::max(bandRight, x);
        }
        // As soon as either reward is visible, both have to be, with equal alpha. A collect that
        // ran one after the other would fail here at the first frame where they differ, and the
        // message gives its time.
        if (Shown(first->RewardHolder) || Shown(second->RewardHolder)) {
            EXPECT_TRUE(Shown(first->RewardHolder) && Shown(second->RewardHolder)) << t;
            EXPECT_NEAR(first->RewardHolder->Alpha(), second->RewardHolder->Alpha(), 1e-4) << t;
            if (collectedAt < 0 && first->RewardHolder->Alpha() < 0.99f) collectedAt = t;
            lastRewardAt = t;
        }
        for (int i = 0; i < 3; ++i) {
            // Two thresholds per slot: above 0.01 the painting has begun to arrive, above 0.999 it
            // hangs. Comparing one slot's start with the previous slot's end shows that the
            // arrivals do not overlap.
            if (arrives[i] < 0 && Alpha(slots[i]) > 0.01f) arrives[i] = t;
            if (hangs[i] < 0 && Alpha(slots[i]) > 0.999f) hangs[i] = t;
        }
    }
    EXPECT_GT(collectedAt, 0) << "the rewards fade out as they are collected";
    EXPECT_LT(bandLeft, -5.0f) << "the collect's band of light comes in from the left";
    EXPECT_GT(bandRight, 5.0f) << "and leaves to the right";
    for (int i = 0; i < 3; ++i) EXPECT_GT(hangs[i], 0) << i;
    // The slack of 0.05 s is two and a half sampling steps of 0.02 s, enough for a start and an
    // end that fall into neighbouring frames, but far too little to hide a real overlap.
    EXPECT_GE(arrives[0], lastRewardAt - 0.05) << "after the collect";
    EXPECT_GE(arrives[1], hangs[0] - 0.05) << "in turn";
    EXPECT_GE(arrives[2], hangs[1] - 0.05) << "in turn";
    // Steps and slots: three filled, two empty; milestones 1 and 2 paid, the third waits.
    struct StepCase {
        int step;
        bool progress, check, reward;
    };
    // Step 2 is filled but has no milestone, so it gets neither check nor reward; step 4 is
    // neither filled nor a milestone. Step 5 has a reward still to earn, so its holder stays
    // visible while its check does not.
    for (const StepCase c : {StepCase{1, true, true, false}, StepCase{2, true, false, false}, StepCase{3, true, true, false},
                             StepCase{4, false, false, false}, StepCase{5, false, false, true}}) {
        MilestoneSlotView* slot = screen->milestoneSlots[static_cast<std::size_t>(c.step - 1)];
        EXPECT_EQ(Shown(slot->ProgressGreen), c.progress) << c.step;
        EXPECT_EQ(Shown(slot->Check), c.check) << c.step;
        EXPECT_EQ(slot->RewardHolder && Shown(slot->RewardHolder), c.reward) << c.step;
    }
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Shown(slots[static_cast<std::size_t>(i)]->TapButton), i < 3) << i;
    // Seven seconds of frames have passed, yet the text is unchanged because the wall clock was
    // not advanced. A single second less would already have made it "4d 11h".
    EXPECT_EQ(screen->timerText->GetText(), "4d 12h");

    SavePng("curators-selection-screen");
    // The probes are placed from the laid-out objects and not from fixed coordinates, so they
    // follow the layout. The colour given to ExpectInk is the ground behind the text; the box must
    // contain something that differs from it.
    const auto titleAt = Centre(screen->titleText->GameObject());
    ExpectInk("the title", static_cast<int>(titleAt.x) - 60, static_cast<int>(titleAt.y) - 10, 120, 20, Color32(0xF6, 0xF1, 0xE7, 255));
    const auto timerAt = Centre(screen->timerText->GameObject());
    ExpectInk("the time left", static_cast<int>(timerAt.x) - 30, static_cast<int>(timerAt.y) - 8, 60, 16, Color32(0xF6, 0xF1, 0xE7, 255));
    const auto stepAt = Centre(screen->milestoneSlots[1]->ProgressGreen->GameObject());
    Expect("a filled step", static_cast<int>(stepAt.x), static_cast<int>(stepAt.y), Color32(0x5F, 0xA3, 0x6A, 255));
    // The green bar of an unfilled step is hidden, but its transform still tells where the step
    // lies, so the grey track can be probed at that place.
    const auto emptyAt = Centre(screen->milestoneSlots[3]->ProgressGreen->GameObject());
    Expect("an empty step", static_cast<int>(emptyAt.x), static_cast<int>(emptyAt.y), Color32(0xDD, 0xDC, 0xD8, 255), 20);
    const auto rewardAt = Centre(screen->milestoneSlots[4]->RewardHolder->GameObject());
    Expect("the third reward's gold rim", static_cast<int>(rewardAt.x) + 20, static_cast<int>(rewardAt.y), Color32(0xD9, 0xA4, 0x41, 255), 30);
    // The aspect of 1.0 only supplies a starting value. The loop then replaces it with the frame
    // that is really in view, whatever the shape of the shipped picture.
    CuratorsSelectionRoomPainting* hung = slots[0]->GetActivePainting(1.0f);
    for (auto* frame : {slots[0]->_horizontal, slots[0]->_square, slots[0]->_vertical})
        if (Shown(frame)) hung = frame;
    ASSERT_NE(hung, nullptr);
    const auto frameAt = Engine::RectTransform::Of(hung->GameObject())->GetWorldCorners();
    // Corners 0 and 1 are the bottom and top of the left edge, so this looks 2 pixels inside the
    // frame, halfway up its left side.
    Expect("a gilt frame", static_cast<int>(frameAt[0].x) + 2, static_cast<int>((frameAt[0].y + frameAt[1].y) / 2), Color32(0xD9, 0xA4, 0x41, 255), 30);
    const auto paintingAt = Centre(hung->PaintingImage->GameObject());
    const Color32 art = Pixel(static_cast<int>(paintingAt.x), static_cast<int>(paintingAt.y));
    // Fails only if red and green are both within 8 of the wall's colour, which would mean that
    // the slot shows bare wall where the picture should hang.
    EXPECT_FALSE(std::abs(art.r - 0xEA) < 8 && std::abs(art.g - 0xDF) < 8) << "the painting, not the wall";

    // Closing: the badge is off, the menu button still shows the time left.
    Tap(screen->closeButton);
    Run(0.3);
    EXPECT_EQ(Screen(), nullptr);
    EXPECT_FALSE(button->notifBadge->IsActive());
    // A second opening: nothing new, only the fade-in.
    const int after = Coins();
    Tap(button->Button());
    Frame(0.02);
    ASSERT_NE(Screen(), nullptr);
    // Both milestones were paid and the three arrivals shown the first time. Reopening must
    // neither replay them nor pay again, so the coins are compared with the balance read just
    // before the tap.
    EXPECT_FALSE(Controller()->AnimationInfo().HasAnimations());
    EXPECT_EQ(Coins(), after);
}

TEST_F(CuratorsScreen, FramesFollowThePicturesAspectAndAMissingPictureLeavesAnEmptyTappableFrame) {
    Project();
    Count(1);
    CuratorsSelectionScreenView* screen = OpenFromTheMenu();
    ASSERT_NE(screen, nullptr);
    // The last slot is empty with one painting counted, so it can be filled by hand without
    // disturbing what the service put on the screen.
    PaintingSlotView* slot = screen->paintingSlots[4];
    struct Case {
        float width, height;
        CuratorsSelectionRoomPainting* frame;
    };
    // Width over height decides the frame: 105 / 100 = 1.05 is still square, 85 / 100 = 0.85 is
    // vertical and 120 / 100 = 1.2 is horizontal. The inner loop also checks that the frame of the
    // previous case has been hidden again.
    for (const Case c : {Case{105, 100, slot->_square}, Case{85, 100, slot->_vertical}, Case{120, 100, slot->_horizontal}}) {
        auto sprite = Engine::Sprite::Create(Engine::Texture::Create(static_cast<int>(c.width), static_cast<int>(c.height)),
                                             Engine::Rect(0, 0, c.width, c.height));
        slot->SetFilled(sprite);
        EXPECT_EQ(slot->GetActivePainting(c.width / c.height), c.frame) << c.width;
        for (auto* frame : {slot->_horizontal, slot->_square, slot->_vertical}) EXPECT_EQ(Shown(frame), frame == c.frame) << c.width;
    }
    // A painting without a picture still counts as filled: the square frame stands in and the slot
    // can be tapped. Only SetEmpty takes the tap button away.
    slot->SetFilled(nullptr);
    EXPECT_TRUE(Shown(slot->_square));
    EXPECT_TRUE(Shown(slot->TapButton));
    slot->SetEmpty();
    EXPECT_FALSE(Shown(slot->TapButton));
}

TEST_F(CuratorsScreen, TheCountdownWakesEachSecondAndStopsAtZero) {
    SetNow(DateTime(2026, 3, 22, 23, 59, 57, 500, Engine::DateTimeKind::Local));   // Sunday, 2.5 s to Monday
    Project();
    Count(1);
    CuratorsSelectionScreenView* screen = OpenFromTheMenu();
    ASSERT_NE(screen, nullptr);
    const std::string first = screen->timerText->GetText();
    // 57.5 s + 0.4 s = 57.9 s, still inside the same second. The countdown waits 0.5 s for the
    // next whole second and the 0.2 s of frames do not reach that, so the text must not change.
    Engine::WallClock::Advance(Engine::TimeSpan::FromMilliseconds(400));
    Run(0.2);
    EXPECT_EQ(screen->timerText->GetText(), first) << "not before the next whole second";
    // The wall clock is now at 58.6 s, and the added 0.6 s of frames carry the wait past its end.
    // Both are needed: frames alone would wake the countdown to an old time, the clock alone would
    // not wake it.
    Engine::WallClock::Advance(Engine::TimeSpan::FromMilliseconds(700));
    Run(0.6);
    EXPECT_NE(screen->timerText->GetText(), first);
    // This goes past midnight to 1.6 s into Monday. The time left would be negative, and the text
    // has to stop at "00:00".
    Engine::WallClock::Advance(Engine::TimeSpan::FromSeconds(3));
    Run(1.2);
    EXPECT_EQ(screen->timerText->GetText(), "00:00");
    EXPECT_FALSE(screen->CountdownRunning());
    EXPECT_EQ(Selection()->GetCompletedCount(), 1) << "the open screen keeps the old week";
}

TEST_F(CuratorsScreen, ACompletedSelectionIsSharedAsACardWithTheNameAndDate) {
    Project();
    PlayerProfile profile;
    // The stored profile is read first and only its name replaced, so the other fields are written
    // back as they were.
    PersistentDataService::GetSerializableObject(PlayerProfile::Key, profile, PlayerProfile::Domain);
    // The \a is a single control character followed by "lace". It has to vanish from the card,
    // while the <b> tags stay as plain text: the expected line reads "Ada <b>Love</b>lace".
    profile.Name = "Ada <b>Love</b>\alace";
    PersistentDataService::SetSerializableObject(PlayerProfile::Key, profile, PlayerProfile::Domain);
    Count(5);
    CuratorsSelectionScreenView* screen = OpenFromTheMenu();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(Selection()->IsComplete());
    EXPECT_EQ(screen->descriptionText->GetText(), "This week's selection is complete!");
    // Lets the collect and the five arrivals finish first, so that the share starts from a settled
    // screen.
    Run(6.0);
    auto controller = Controller();
    Tap(screen->shareButton);
    EXPECT_TRUE(controller->ShareMode());
    EXPECT_EQ(screen->sharePlayerNameText->GetText(), "Curated by Ada <b>Love</b>lace");
    EXPECT_FALSE(screen->sharePlayerNameText->RichText()) << "the name's tags are shown, not applied";
    EXPECT_EQ(screen->shareDateText->GetText(), "March 18, 2026");
    // In share mode the close button and the timer row give way to the name and date lines, so the
    // capture holds the card alone. Leaving the mode has to undo both, which the end of the test
    // checks.
    EXPECT_FALSE(Shown(screen->closeButton));
    EXPECT_FALSE(Shown(screen->timerRow));
    Run(0.1);
    ASSERT_TRUE(screen->previewBody->ActiveInHierarchy()) << "the capture is done and previewed";
    ASSERT_FALSE(screen->CapturedPng().empty());
    ASSERT_NE(screen->previewFitter, nullptr);
    // The fitter's ratio is compared with the decoded capture itself, so the check holds for any
    // capture size; a ratio taken from elsewhere would stretch the preview.
    auto picture = Engine::Texture::DecodePng(screen->CapturedPng().data(), screen->CapturedPng().size());
    ASSERT_NE(picture, nullptr);
    EXPECT_NEAR(screen->previewFitter->AspectRatio(), static_cast<float>(picture->Width()) / static_cast<float>(picture->Height()), 1e-3f)
        << "the preview keeps the capture's shape";
    Tap(screen->previewShareButton);
    const auto folder = std::filesystem::path(Engine::Application::TemporaryCachePath()) / "share";
    auto png = Engine::Texture::LoadPng((folder / "curators_share.png").string());
    ASSERT_NE(png, nullptr);
    // The file is as wide as the screen the test draws. The probes below rely on that when they
    // use screen positions as pixel positions in the picture.
    EXPECT_EQ(png->Width(), 375);
    std::ifstream text(folder / "curators_share.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(text), {}), "My curators' selection of the week in Lexora!");
    // The card's name and date lines are on the picture: ink over the ivory where they are.
    for (QuenorTMP* line : {screen->sharePlayerNameText, screen->shareDateText}) {
        const auto at = Centre(line->GameObject());
        int ink = 0;
        for (int dy = -10; dy <= 10; dy += 2)
            for (int dx = -60; dx < 60; ++dx) {
                const Color32 p = png->GetPixel(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy);
                // The comparison yields 0 or 1, so the sum counts pixels whose three channel
                // differences from the ivory add up to more than 120. Every second row is sampled:
                // 11 rows of 120 pixels, of which at least 5 must be ink.
                ink += std::abs(p.r - 0xF6) + std::abs(p.g - 0xF1) + std::abs(p.b - 0xE7) > 120;
            }
        EXPECT_GT(ink, 4) << line->GetText();
    }
    SavePng("curators-selection-share-preview");
    Expect("the preview's backdrop", 8, 8, Color32(0x1E, 0x2A, 0x3A, 255), 30);
    // Closing the preview frees the picture and leaves share mode.
    TapAt({8, 8});
    EXPECT_TRUE(screen->CapturedPng().empty());
    EXPECT_FALSE(screen->previewBody->ActiveInHierarchy());
    EXPECT_FALSE(controller->ShareMode());
    EXPECT_TRUE(Shown(screen->closeButton));
    EXPECT_FALSE(Shown(screen->sharePlayerNameText));
}

TEST_F(CuratorsScreen, AShareTapOnAnOpenSelectionShowsItsTooltipForThreeSeconds) {
    Project();
    Count(2);
    CuratorsSelectionScreenView* screen = OpenFromTheMenu();
    ASSERT_NE(screen, nullptr);
    // Two of five paintings are not enough to share, so the same button leads to the tooltip and
    // share mode stays off.
    Tap(screen->shareButton);
    EXPECT_FALSE(Controller()->ShareMode());
    ASSERT_TRUE(Shown(screen->shareTooltip));
    EXPECT_EQ(screen->shareTooltip->SalesText->GetText(), "Complete the selection to share it.");
    // The two runs close in on the three seconds: still there after 2.8 s, gone after 3.2 s.
    Run(2.8);
    EXPECT_TRUE(Shown(screen->shareTooltip));
    Run(0.4);
    EXPECT_FALSE(Shown(screen->shareTooltip));
    // A reward's tooltip: its amount, gone at a press outside it.
    MilestoneSlotView* third = screen->milestoneSlots[4];
    Tap(third->RewardButton);
    ASSERT_TRUE(third->TooltipShown());
    EXPECT_EQ(third->Tooltip->SalesText->GetText(), "x1");
    // The touch is queued by hand to press on empty ground, one frame for the press and one for
    // the release. The release also leaves no finger down for whatever follows.
    Engine::Input::QueueTouch(0, Engine::PointerPhase::Down, {10, 10});
    Frame(0.02);
    Engine::Input::QueueTouch(0, Engine::PointerPhase::Up, {10, 10});
    Frame(0.02);
    EXPECT_FALSE(third->TooltipShown());
}

TEST_F(CuratorsScreen, APaintingsInfoOpensFromItsSlotScalesItsFrameAndZooms) {
    Project();
    Count(3);
    CuratorsSelectionScreenView* screen = OpenFromTheMenu();
    ASSERT_NE(screen, nullptr);
    Run(6.0);
    Tap(screen->paintingSlots[5 - 1]->TapButton);   // beyond the counted ones: nothing opens
    EXPECT_EQ(Engine::SceneManager::FindObjectOfType<CuratorsSelectionPaintingInfoView>(), nullptr);
    Tap(screen->paintingSlots[1]->TapButton);
    auto* info = Engine::SceneManager::FindObjectOfType<CuratorsSelectionPaintingInfoView>();
    ASSERT_NE(info, nullptr);
    auto popup = MenuTesting::InScene<CuratorsSelectionPaintingInfoViewController>();
    ASSERT_TRUE(popup->CurrentEntry());
    // Slot index 1 holds the second painting counted, so the entry has to be 1_1_2; an index off
    // by one would open a neighbour.
    EXPECT_EQ(popup->CurrentEntry()->paintingId, "1_1_2");
    auto* image = dynamic_cast<PaintingImage*>(info->Image());
    ASSERT_NE(image, nullptr);
    EXPECT_NEAR(image->GameObject()->LocalScale().y, 2.0f, 1e-3) << "the 85-unit frame stands 170 units tall";
    std::vector<std::string> zooms;
    // Followed before the first tap, so the list shows every zoom request, including one sent too
    // early during the appear.
    Bootstrap()->FollowEvent<OpenCollectibleZoomPopupSignal>(
        K::Callback<OpenCollectibleZoomPopupSignal&>([&zooms](OpenCollectibleZoomPopupSignal& s) { zooms.push_back(s.Request->Source); }), nullptr);
    // A zoom tap during the appear only completes it; the next one zooms; more taps do nothing.
    Tap(info->PaintingZoomButton());
    EXPECT_TRUE(zooms.empty());
    // Three taps in all have to give exactly one request: the first completes the appear, the
    // second zooms, and the third finds the zoom already open.
    for (int i = 0; i < 2; ++i) {
        Frame(0.1);
        Tap(info->PaintingZoomButton());
    }
    EXPECT_EQ(zooms, (std::vector<std::string>{"curators_selection"}));
    EXPECT_TRUE(popup->PaintingZoomOpen());
}

TEST_F(CuratorsScreen, ABackdropTapCompletesTheInfosAppearThenClosesIt) {
    Project();
    Count(3);
    ASSERT_NE(OpenFromTheMenu(), nullptr);
    // Opens the info by its signal, with the slot index 0, instead of tapping the slot; that way
    // the test does not have to wait for the arrivals.
    Bootstrap()->SendEvent(std::make_shared<OpenCuratorsSelectionPaintingInfoSignal>(0), nullptr);
    auto* info = Engine::SceneManager::FindObjectOfType<CuratorsSelectionPaintingInfoView>();
    ASSERT_NE(info, nullptr);
    auto popup = MenuTesting::InScene<CuratorsSelectionPaintingInfoViewController>();
    Run(0.5);   // the backdrop takes taps from 0.4 s into the appear
    EXPECT_TRUE(popup->AppearSequence().IsPlaying());
    TapAt({8, 120});
    // Accepts both ways a sequence can end: completed but still there, or no longer active at all.
    // It just must not be playing.
    EXPECT_FALSE(popup->AppearSequence().IsActive() && popup->AppearSequence().IsPlaying());
    ASSERT_NE(Engine::SceneManager::FindObjectOfType<CuratorsSelectionPaintingInfoView>(), nullptr) << "still open";
    Run(1.2);
    SavePng("curators-selection-painting-info");
    Expect("the backdrop", 6, 120, Color32(0x1E, 0x2A, 0x3A, 255), 30);
    auto* image = dynamic_cast<PaintingImage*>(info->Image());
    // Measures the frame in world units after scaling, so it checks the visible result where the
    // previous test checks the scale factor.
    const auto frameAt = Engine::RectTransform::Of(image->_orientationHandler->Frame()->GameObject())->GetWorldCorners();
    EXPECT_NEAR(frameAt[1].y - frameAt[0].y, 170.0f, 1.0f) << "the frame stands 170 units tall";
    const auto paintingAt = Centre(image->GameObject());
    const Color32 art = Pixel(static_cast<int>(paintingAt.x), static_cast<int>(paintingAt.y));
    EXPECT_GT(std::abs(art.r - 0x1E) + std::abs(art.g - 0x2A) + std::abs(art.b - 0x3A), 60) << "the painting over the backdrop";
    // The same tap at the same place now closes the popup, because there is no appear left to
    // complete.
    TapAt({8, 120});
    Run(1.0);
    EXPECT_EQ(Engine::SceneManager::FindObjectOfType<CuratorsSelectionPaintingInfoView>(), nullptr);
}

TEST_F(CuratorsScreen, TheTutorialOpensOnceFromTheQueueAndItsCloseOpensTheScreenAndFreesTheQueue) {
    Project();
    Count(1, false);
    int next = 0;
    // Adds a second popup to the same queue at priority 8, behind the tutorial's 7. Its action
    // only counts, so next shows whether the queue has moved past the tutorial.
    Bootstrap()->FollowStream<MenuStartStream>(K::Callback<MenuStartStream&>([&next](MenuStartStream& s) {
                                                   if (s.useQueueSystem && s.queueCoordinator)
                                                       s.queueCoordinator->EnqueuePopup(std::make_shared<MenuPopupCommand>("Later", 8, [&next] { ++next; }));
                                                   s.End();
                                               }),
                                               nullptr, 8);
    Project()->Resolve<ISceneManager>()->LoadMenu(false);
    Run(2.6);
    auto* tutorial = Engine::SceneManager::FindObjectOfType<CuratorsSelectionTutorialView>();
    ASSERT_NE(tutorial, nullptr) << "queued at menu start with priority 7";
    // The later popup must still be waiting while the tutorial is open.
    EXPECT_EQ(next, 0);
    // The flag is already set while the tutorial is open, so it does not depend on how the
    // tutorial is closed.
    EXPECT_TRUE(Selection()->Data().hasTutorialShown);
    std::vector<std::string> letters;
    for (QuenorTMP* t : tutorial->tileLetters->tileLetters) letters.push_back(t->GetText());
    EXPECT_EQ(letters, (std::vector<std::string>{"W", "O", "R", "D"}));
    EXPECT_EQ(tutorial->Title()->GetText(), "Weekly Event");
    Run(3.0);
    SavePng("curators-selection-tutorial");
    const auto stepAt = Centre(tutorial->SecondStep()->CustomAnimationPart()->GameObject());
    Expect("the exhibit's medallion", static_cast<int>(stepAt.x) - 46, static_cast<int>(stepAt.y), Color32(0xFF, 0xFD, 0xF8, 255), 20);
    const auto textAt = Centre(tutorial->FirstStep()->Text()->GameObject());
    ExpectInk("the first step's text", static_cast<int>(textAt.x) - 90, static_cast<int>(textAt.y) - 20, 180, 40, Color32(0x1E, 0x2A, 0x3A, 255));
    TapAt({8, 120});
    Run(0.5);
    EXPECT_EQ(Engine::SceneManager::FindObjectOfType<CuratorsSelectionTutorialView>(), nullptr);
    EXPECT_NE(Screen(), nullptr) << "closing leads to the screen";
    // Nothing has closed the curators' screen by now, so the queue is freed by the end of the
    // tutorial and not by the end of the screen it leads to.
    Run(1.5);
    EXPECT_EQ(next, 1) << "the queue goes on to the next popup";
    // A second menu start runs the same path; the stored flag is what keeps the tutorial out of
    // the queue this time.
    Project()->Resolve<ISceneManager>()->LoadMenu(false);
    Run(2.6);
    EXPECT_EQ(Engine::SceneManager::FindObjectOfType<CuratorsSelectionTutorialView>(), nullptr) << "shown once";
}

TEST_F(CuratorsScreen, TheMenuButtonWritesTheTimeLeftAndLoopsItsIcon) {
    Load(MainMenuScene::Name);
    CuratorsSelectionMenuButton* button = MenuButton();
    ASSERT_NE(button, nullptr);
    struct Case {
        bool visible, complete;
        int days, hours;
        const char* text;
    };
    // The order of the cases matters. Under a day the time is written as hours, minutes and
    // seconds; from a day on, as days and hours. The last two pass other numbers and expect the
    // "2d 0h" of the case before, since a completed or hidden button leaves its text alone.
    for (const Case c : {Case{true, false, 0, 7, "07:00:00"}, Case{true, false, 2, 0, "2d 0h"}, Case{true, true, 5, 5, "2d 0h"},
                         Case{false, false, 1, 1, "2d 0h"}}) {
        button->UpdateState(c.visible, c.complete, c.days, c.hours);
        EXPECT_EQ(button->GameObject()->ActiveSelf(), c.visible);
        EXPECT_EQ(button->timerText->GetText(), c.text) << c.days << " " << c.hours;
    }
    // The last case hid the button, and it has to be active again for its icon to animate.
    button->GameObject()->SetActive(true);
    ASSERT_GE(button->idleAnimFrames.size(), 11u);
    // Set up twice on purpose: a repeated setup has to leave a running loop that a single
    // SetTeaserIcon can stop. A second loop left over would go on changing the icon, which must
    // rest on its first frame.
    button->SetupIdleAnimation();
    button->SetupIdleAnimation();
    Run(0.5);
    EXPECT_TRUE(button->IdleRunning());
    button->SetTeaserIcon();
    EXPECT_FALSE(button->IdleRunning());
    EXPECT_EQ(button->icon->GetSprite(), button->idleAnimFrames.front());
}

TEST_F(CuratorsScreen, TheLookAtScenesShowTheSampleWeekItsInfoAndTheTutorial) {
    // As the scene's run seeds its profile: before the services read their records.
    CuratorsSelectionScene::Seed();
    Load(CuratorsSelectionScene::Name);
    Run(6.0);
    CuratorsSelectionScreenView* screen = Screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(Selection()->IsFeatureAvailable());
    // The Monday of the week that holds March 18. A seeded record with another start date would be
    // replaced by the weekly check and its three paintings lost.
    EXPECT_EQ(Selection()->Data().currentSelectionStartDate, "2026-03-16") << "this week's record, kept by the weekly check";
    EXPECT_EQ(Selection()->GetCompletedCount(), 3);
    // Counts visible frames over all nine candidates of the first three slots; three in total fits
    // one frame per filled slot.
    int framed = 0;
    for (int i = 0; i < 3; ++i)
        for (auto* frame : {screen->paintingSlots[i]->_horizontal, screen->paintingSlots[i]->_square, screen->paintingSlots[i]->_vertical})
            framed += Shown(frame);
    EXPECT_EQ(framed, 3);
    SavePng("curators-selection-scene");
    ResetShell();
    // The reset takes the running game down, so the context templates are registered again and the
    // profile seeded again before the next scene is loaded.
    GameContextTemplates::Register();
    CuratorsSelectionScene::Seed();
    Load(CuratorsSelectionPaintingInfoScene::Name);
    EXPECT_NE(Engine::SceneManager::FindObjectOfType<CuratorsSelectionPaintingInfoView>(), nullptr);
    ResetShell();
    GameContextTemplates::Register();
    Load(CuratorsSelectionTutorialScene::Name);
    EXPECT_NE(Engine::SceneManager::FindObjectOfType<CuratorsSelectionTutorialView>(), nullptr);
}

}  // namespace
