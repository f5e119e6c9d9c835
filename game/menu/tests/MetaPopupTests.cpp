// The meta layer's popups as their scenes open them over the main menu, on the manual clock: the
// collection-complete reward and its count-up and tap, the painting congrats reveal and close, the
// museum tutorial's steps and taps (and its hand form); then each drawn at 375 x 667.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "architecture/RootContextCreator.h"
#include "architecture/view/Button.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Input.h"
#include "game/core/signals/GameSignals.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/services/InteractionManager.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/economy/CurrencyHolderView.h"
#include "game/economy/PlayerInventory.h"
#include "game/economy/RewardHolder.h"
#include "game/menu/scenes/MetaPopupScenes.h"
#include "game/menu/tests/MenuTestSupport.h"
#include "game/meta/CollectionCompletePopup.h"
#include "game/meta/MetaTutorialPopup.h"
#include "game/meta/PaintingCongratsPopup.h"
#include "game/meta/CollectibleInfoSection.h"
#include "game/meta/MetaProgressManager.h"
#include "game/meta/PaintingClaimPopup.h"
#include "game/meta/CollectionLoader.h"
#include "game/meta/ExhibitElement.h"
#include "game/meta/MenuPaintingView.h"
#include "game/meta/MetaCollection.h"
#include "game/meta/MetaRandom.h"
#include "game/meta/PaintingDisplay.h"
#include "game/meta/PaintingSelectionPopup.h"
#include "game/meta/PlayerMetaProgressService.h"
#include "game/museumkit/ViewportDragHandler.h"
#include "game/economy/tests/AnalyticsRecorder.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/MetaTutorialSlide.h"

namespace {

namespace K = Quenor::Kelvar;

// The menu with the meta layer on and the three scenes registered.
class MetaPopupFixture : public MenuTesting::MenuFixture {
protected:
    // The base fixture goes first because it creates fake, which the remote values below are
    // written into. Project() is called last, after the values, the level and the scenes are in
    // place. Test bodies and the derived fixtures rely on project and inventory being set here.
    void SetUp() override {
        MenuFixture::SetUp();
        fake->live["meta_parameter_v2"] = R"({"isActive":true})";
        fake->live["collection_completion_reward_parameters"] = R"({"isActive":true,"coinAmount":500})";
        // The level is stored before the project context is asked for, so services resolved from
        // it later find level 7 already in the saved data.
        PersistentDataService::SetInt("CurrentLevel", 7);
        // Indices 3 to 7 carry on from the base fixture, which takes 0, 1 and 2 for the menu,
        // Gameplay and LanguageSelection. A scene added to the base shifts the numbers that are
        // free here.
        Engine::SceneManager::Register(CollectionCompleteScene::Name, 3, [](Engine::Scene&) { CollectionCompleteScene::Build(); });
        Engine::SceneManager::Register(PaintingCongratsScene::Name, 4, [](Engine::Scene&) { PaintingCongratsScene::Build(); });
        Engine::SceneManager::Register(MetaTutorialScene::Name, 5, [](Engine::Scene&) { MetaTutorialScene::Build(); });
        Engine::SceneManager::Register(PaintingClaimScene::Name, 6, [](Engine::Scene&) { PaintingClaimScene::Build(); });
        Engine::SceneManager::Register(PaintingSelectionScene::Name, 7, [](Engine::Scene&) { PaintingSelectionScene::Build(); });
        project = Project();
        inventory = project->Resolve<PlayerInventory>();
    }
    // Loads the scene and runs until its opener has sent (the menu's entrance, then its delay).
    void Load(const char* name) {
        // The timings in the tests count from the moment this method returns, which is right after
        // the opener has sent, not from the scene load.
        Engine::SceneManager::LoadScene(name);
        Frame();
        Frame();
        // The first loop waits for the opener to exist, the second for it to have sent. Both stop
        // after 400 frames of 0.02 s, 8 s on the manual clock, so an opener that never comes ends
        // in the assert below instead of an endless loop.
        for (int i = 0; i < 400 && !Opener(); ++i) Frame(0.02);
        for (int i = 0; i < 400 && Opener() && !Opener()->Sent(); ++i) Frame(0.02);
        ASSERT_TRUE(Opener() && Opener()->Sent());
        // The scene context is taken once the opener has sent. Controller() resolves through this
        // pointer, so a test calls Load() first or sets scene itself.
        scene = K::SceneContextCreator::sceneContext();
        ASSERT_NE(scene, nullptr);
    }
    static MetaPopupSceneOpener* Opener() { return Engine::SceneManager::FindObjectOfType<MetaPopupSceneOpener>(); }
    // Needs scene to be set. The result can be null, so callers check it before they read the
    // popup.
    template <class T> std::shared_ptr<T> Controller() { return scene->Resolve<T>(nullptr, K::ServiceType::DEFAULT_ID, false); }
    // Counts the plays of one clip among the calls taken from the audio log. Tests call
    // TakeAudioCalls() just before the action they measure, so that sounds from the opening are
    // not counted with it.
    int Plays(const std::string& clip) {
        int n = 0;
        // rfind with position 0 is a test for a prefix. The comma after the clip name makes the
        // match exact: "sfx_tap" does not count a clip whose name merely begins with it.
        for (const std::string& line : TakeAudioCalls())
            if (line.rfind("PlayOneShot(" + clip + ",", 0) == 0) ++n;
        return n;
    }
    static float Alpha(Engine::Graphic* g) { return g->Color().a; }

    std::shared_ptr<PlayerInventory> inventory;
};

TEST_F(MetaPopupFixture, CollectionCompletePaysAtOnceCountsUpAndClosesOnOneTap) {
    // Adding the difference sets the balance to exactly 1200 whatever the player started with; the
    // amount may be negative. With the 500 coins from the remote value the expected total is 1700.
    inventory->AddCurrency<Coin>(1200 - inventory->GetCurrency<Coin>(), "test");
    Load(CollectionCompleteScene::Name);
    auto popup = Controller<CollectionCompleteViewController>();
    ASSERT_TRUE(popup && popup->isOpen());
    EXPECT_EQ(inventory->GetCurrency<Coin>(), 1700) << "paid before the animation";
    EXPECT_EQ(inventory->GetCurrency<Coin>(true), 1700) << "not held back";
    EXPECT_EQ(popup->view->CoinHolder()->Text()->GetText(), "500");
    // The counter still shows the old 1200 while the inventory already holds 1700: the count-up is
    // display only and lags behind the real balance.
    EXPECT_EQ(popup->view->CoinAmountButton()->ShownAmount(), 1200);
    EXPECT_EQ(popup->view->CollectionEndText()->GetText(), "Collection complete!");
    EXPECT_EQ(popup->view->TapToContinueText()->GetText(), "Tap to continue");
    ::Fade* fade = popup->view->GetFade();
    EXPECT_FALSE(fade->button->IsInteractable()) << "taps wait for the reveal";
    // Pressing the button while it is not interactable has to be without effect, so the popup is
    // still open on the next line.
    fade->button->Press();
    EXPECT_TRUE(popup->isOpen());

    // Long enough for the reveal and the count-up to end and the looping animation to begin. From
    // then on the counter agrees with the inventory and the backdrop takes taps.
    Run(4.0);
    EXPECT_TRUE(popup->Animator()->CurrentIsLoopingAnimation());
    EXPECT_EQ(popup->view->CoinAmountButton()->ShownAmount(), 1700);
    EXPECT_TRUE(fade->button->IsInteractable());
    TakeAudioCalls();
    fade->button->Press();
    EXPECT_EQ(Plays("sfx_tap"), 2) << "the backdrop's sound and the continue's";
    Run(0.6);
    EXPECT_FALSE(popup->isOpen());
    // Still 1700 after the close: the reward was paid at opening, and closing must not pay it a
    // second time.
    EXPECT_EQ(inventory->GetCurrency<Coin>(), 1700);
}

TEST_F(MetaPopupFixture, PaintingCongratsRevealsInOrderSkipsOnceAndFadesOut) {
    Load(PaintingCongratsScene::Name);
    auto popup = Controller<PaintingCongratsPopupViewController>();
    ASSERT_TRUE(popup && popup->isOpen());
    IPaintingCongratsPopupView* view = popup->view;
    EXPECT_EQ(view->TitleText()->GetText(), "Congratulations!");
    EXPECT_EQ(view->ClaimText()->GetText(), "Tap to claim");
    EXPECT_FALSE(view->InfoText()->GetText().empty());
    EXPECT_EQ(Alpha(view->ClaimText()), 0) << "the claim line waits until 0.7 s";
    // 0.6 s stops short of the claim line's 0.7 s mark, so the title is fully in while the claim
    // line is still at zero. The next run of 1.0 s brings the clock to 1.6 s, just past the 1.5 s
    // at which the backdrop starts to take taps.
    Run(0.6);
    EXPECT_GT(Alpha(view->TitleText()), 0.99f);
    EXPECT_EQ(Alpha(view->ClaimText()), 0);
    EXPECT_FALSE(view->GetFade()->button->IsInteractable());
    Run(1.0);
    EXPECT_TRUE(view->GetFade()->button->IsInteractable()) << "from 1.5 s";
    // The return value tells whether there was a reveal left to skip. It is false here, so the tap
    // that follows counts as the claim and not as a skip.
    EXPECT_FALSE(view->SkipOpeningAnimation()) << "the reveal is over: the pulse plays";

    view->GetFade()->button->Press();   // the scene closes it
    EXPECT_FALSE(view->GetFade()->button->IsInteractable());
    // Looks into the middle of the fade: after 0.25 s the panel is already more transparent but
    // the popup still counts as open. 0.4 s later, 0.65 s after the tap, it has to be closed.
    Run(0.25);
    EXPECT_TRUE(popup->isOpen());
    EXPECT_LT(view->PanelCanvasGroup()->Alpha(), 0.9f);
    Run(0.4);
    EXPECT_FALSE(popup->isOpen());
}

// Adds to the popup fixture an opened tutorial, a tap on its backdrop and a count of the museum
// openings it asks for. Each test gets a fresh object, so the count starts at 0.
class MetaTutorialSteps : public MetaPopupFixture {
protected:
    void Open() {
        // The mark is cleared first, so that a test finding it true afterwards knows this opening
        // stored it.
        PersistentDataService::SetBool(MetaTutorialPopupViewController::SeenKey, false);
        Load(MetaTutorialScene::Name);
        popup = Controller<MetaTutorialPopupViewController>();
        ASSERT_TRUE(popup && popup->isOpen());
        view = dynamic_cast<MetaTutorialPopupView*>(popup->view);
        ASSERT_NE(view, nullptr);
        // Counts only signals that are both for the tutorial and for opening; a museum signal with
        // either flag false leaves the count alone. The listener is added after the popup has
        // opened, so the count covers what the taps cause.
        Bootstrap()->FollowEvent<MuseumSignal>(K::Callback<MuseumSignal&>([this](MuseumSignal& s) {
                                                   if (s.isTutorial && s.isOpen) ++museumOpened;
                                               }),
                                               nullptr);
    }
    // Reads how far a piece has popped in: 0 while it waits, near 1 when it is complete. The index
    // runs from 0 to 2, one less than the number in the piece's name.
    float PieceScale(int i) const {
        MetaTutorialPiece* pieces[] = {view->tutorialPiece1, view->tutorialPiece2, view->tutorialPiece3};
        return pieces[i]->CustomAnimationPart()->LocalScale().x;
    }
    // Hides the base fixture's Tap(button) inside this class. It presses the backdrop and runs no
    // frame, so several taps can land at the same moment of the clock.
    void Tap() { view->GetFade()->button->Press(); }

    std::shared_ptr<MetaTutorialPopupViewController> popup;
    MetaTutorialPopupView* view = nullptr;
    int museumOpened = 0;
};

TEST_F(MetaTutorialSteps, TheFullFormStoresItsMarkAndPopsThePiecesOnTime) {
    Open();
    EXPECT_TRUE(PersistentDataService::GetBool("FirstMetaTutorialSeen"));
    auto interaction = project->Resolve<InteractionManager>();
    EXPECT_FALSE(interaction->IsCategoryBlocked(ClickCategory::NavigationBar));
    EXPECT_FALSE(interaction->IsCategoryBlocked(ClickCategory::Menu));
    EXPECT_EQ(view->_continueText->GetText(), "Tap to continue");
    EXPECT_FALSE(view->tutorialPiece1->Text()->GetText().empty()) << "the pieces' texts are localized";
    // Without taps: pieces at 0.5, 1.3 and 2.1 s, the continue line 2.9 to 3.9 s, then the loop.
    const double marks[] = {0.45, 0.75, 1.55, 2.35, 3.4, 4.1};
    double now = 0;
    // Takes times counted from the opening and runs the difference. Run() works in whole frames of
    // 0.02 s and rounds up: 0.45 s becomes 23 frames, 0.46 s, which is still before the first
    // piece at 0.5 s. Marks set closer to a boundary than one frame could fall on its other side.
    auto runTo = [&](double t) {
        Run(t - now);
        now = t;
    };
    runTo(marks[0]);
    EXPECT_EQ(view->CurrentStep(), 0);
    EXPECT_EQ(PieceScale(0), 0);
    // Each mark lies 0.25 s after its piece starts: 0.75, 1.55 and 2.35 s for starts at 0.5, 1.3
    // and 2.1 s. By then the piece is more than half grown and the next has not begun. The third
    // piece has no successor, hence the inner check on i.
    for (int i = 0; i < 3; ++i) {
        runTo(marks[i + 1]);
        EXPECT_EQ(view->CurrentStep(), i + 1);
        EXPECT_GT(PieceScale(i), 0.5f) << "piece " << i;
        if (i < 2) {
            EXPECT_EQ(PieceScale(i + 1), 0) << "piece " << i + 1 << " waits";
        }
    }
    EXPECT_EQ(Alpha(view->_continueText), 0);
    // 3.4 s is halfway through the continue line's fade from 2.9 to 3.9 s. The wide bounds 0.2 and
    // 0.9 show that it is under way without fixing the easing curve.
    runTo(marks[4]);
    EXPECT_GT(Alpha(view->_continueText), 0.2f);
    EXPECT_LT(Alpha(view->_continueText), 0.9f);
    runTo(marks[5]);
    // -1 means that no step is running any more; the tap loop has taken over.
    EXPECT_EQ(view->CurrentStep(), -1);
    EXPECT_TRUE(view->TapLoopRunning());
    EXPECT_FALSE(view->HandRectTransform()->GameObject()->ActiveSelf()) << "the hand shrank away";
    Tap();
    EXPECT_EQ(museumOpened, 1);
    // The museum signal goes out within the tap itself, but whether the popup is closed is checked
    // after one more frame.
    Frame();
    EXPECT_FALSE(popup->isOpen());
}

TEST_F(MetaTutorialSteps, FourQuickTapsStepThroughAndTheFourthCloses) {
    Open();
    TakeAudioCalls();
    // No frame runs between the taps, so the steps can advance only through them: tap 1 leads to
    // step 1, tap 2 to step 2, tap 3 to step 3. The museum must not open on any of these three.
    for (int tap = 1; tap <= 3; ++tap) {
        Tap();
        EXPECT_EQ(view->CurrentStep(), tap) << "tap " << tap;
        EXPECT_EQ(museumOpened, 0);
    }
    // Index 1 is the second piece. The third tap cut its step short, and it must stand at full
    // size without a frame having passed.
    EXPECT_GT(PieceScale(1), 0.99f) << "completed at once";
    Tap();
    EXPECT_EQ(museumOpened, 1) << "the last step completes and closes in the same tap";
    EXPECT_EQ(Plays("sfx_tap"), 4);
    Frame();
    EXPECT_FALSE(popup->isOpen());
}

TEST_F(MetaTutorialSteps, TheHandFormWobblesAndChangesNothing) {
    PersistentDataService::SetBool(MetaTutorialPopupViewController::SeenKey, false);
    // The test loads the plain menu and sends the signal itself instead of using Load(), which
    // waits for a scene opener. It therefore has to set scene by hand before Controller() can be
    // used.
    Engine::SceneManager::LoadScene(MainMenuScene::Name);
    Frame();
    Frame();
    Run(1.5);   // the menu's entrance
    scene = K::SceneContextCreator::sceneContext();
    ASSERT_NE(scene, nullptr);
    auto interaction = project->Resolve<InteractionManager>();
    // The block is set beforehand as a probe. The full form ends up with the menu unblocked, so
    // finding it still blocked after the opening shows that the hand form leaves the categories
    // alone. The last line of the test lifts it again.
    interaction->SetCategoryBlocked(ClickCategory::Menu, true);
    project->SendEvent(std::make_shared<OpenMetaTutorialSignal>(true), nullptr);
    // No frame lies between sending the signal and this check: the popup opens while the signal is
    // being sent.
    popup = Controller<MetaTutorialPopupViewController>();
    ASSERT_TRUE(popup && popup->isOpen());
    view = dynamic_cast<MetaTutorialPopupView*>(popup->view);
    EXPECT_FALSE(PersistentDataService::GetBool("FirstMetaTutorialSeen"));
    EXPECT_TRUE(interaction->IsCategoryBlocked(ClickCategory::Menu));
    EXPECT_FALSE(view->GetFade()->GameObject()->ActiveSelf());
    EXPECT_FALSE(view->tutorialPiece1->GameObject()->ActiveSelf());
    EXPECT_FALSE(view->_continueText->GameObject()->ActiveSelf());
    Run(0.4);
    EXPECT_NEAR(view->_handGraphicRectTransform->LocalScale().x, 1, 0.01);
    Run(0.85);   // 1.25 s in, a quarter into the second wobble: s = sin(2π · v) near 1
    // At a quarter of the wobble v is 0.25, so s = sin(π/2) = 1 and the hand is near its greatest
    // offset. x and y have equal size and opposite signs, so it moves along a diagonal.
    const Engine::Vector2 at = view->_handGraphicRectTransform->AnchoredPosition();
    EXPECT_GT(at.x, 1.5f);
    EXPECT_NEAR(at.y, -at.x, 1e-3);
    interaction->SetCategoryBlocked(ClickCategory::Menu, false);
}

}  // namespace

namespace {

// The claim at the menu start: the scene's finished painting revealed, "Claim", the next painting.
class PaintingClaimFlow : public MetaPopupFixture {
protected:
    // Loads the scene and runs the menu's entrance; the popup is then the open claim or null.
    PaintingClaimPopupView* Start(const char* name) {
        // The language is stored before the scene loads because the tests compare English texts
        // such as "Claim".
        PersistentDataService::SetString("Language", "EN");
        Engine::SceneManager::LoadScene(name);
        Frame();
        Frame();
        Run(2.0);
        scene = K::SceneContextCreator::sceneContext();
        // The controller is kept in the member even when null is returned. That lets a test tell a
        // popup that stayed closed from a controller that is not there at all.
        popup = scene ? Controller<PaintingClaimPopupViewController>() : nullptr;
        return popup && popup->isOpen() ? dynamic_cast<PaintingClaimPopupView*>(popup->view) : nullptr;
    }
    std::shared_ptr<PaintingClaimPopupViewController> popup;
};

TEST_F(PaintingClaimFlow, WithoutAPaintingItemNothingOpens) {
    ASSERT_EQ(inventory->Get<PaintingItem>(), 0);
    EXPECT_EQ(Start(MainMenuScene::Name), nullptr);
    ASSERT_NE(popup, nullptr) << "the controller lives with the meta layer";
}

TEST_F(PaintingClaimFlow, AFinishedPaintingIsRevealedClaimedAndFollowedByTheNext) {
    // -1 has all bits set, so the single bit that the claim clears shows up against the rest.
    PersistentDataService::SetInt("NotificationBadgeMovements", -1);
    PaintingClaimPopupView* view = Start(PaintingClaimScene::Name);
    ASSERT_NE(view, nullptr);
    auto meta = project->Resolve<IMetaProgressManager>();
    // Taken while the finished painting is still the current one. The choice later in the test
    // replaces it, so the checks after that ask the manager again.
    const auto before = meta->GetCurrentPainting();
    ASSERT_NE(before, nullptr);
    const int movement = PersistentDataService::GetInt("CurrentMovementId");
    // For movement 3 the value is ~(1 << 3), which is -9. The & 31 keeps the shift within the 32
    // bits of the number, so movement 35 shares its bit with movement 3.
    EXPECT_EQ(PersistentDataService::GetInt("NotificationBadgeMovements"), ~(1 << (movement & 31))) << "its movement's bit cleared";
    EXPECT_EQ(PersistentDataService::GetInt("CompletedGalleryCount"), 0);
    auto interaction = project->Resolve<InteractionManager>();
    EXPECT_TRUE(interaction->IsCategoryBlocked(ClickCategory::Menu)) << "the menu waits for the claim";
    CollectibleInfoSection* section = view->MenuHolder()->InfoSection();
    EXPECT_EQ(section->_nameText->GetText(), before->Name());
    EXPECT_FALSE(view->ClaimButton()->GameObject()->ActiveSelf()) << "the claim button comes last";
    EXPECT_TRUE(popup->AppearSequence().IsPlaying());

    // A tap on the backdrop completes the reveal; the looping shine takes over.
    view->GetFade()->button->Press();
    // Either state counts as finished: a sequence that is no longer active, or one that is active
    // but has stopped playing.
    EXPECT_FALSE(popup->AppearSequence().IsActive() && popup->AppearSequence().IsPlaying());
    EXPECT_TRUE(view->ClaimButton()->GameObject()->ActiveSelf());
    EXPECT_TRUE(popup->LoopingShine().IsActive());
    EXPECT_EQ(view->ClaimButton()->buttonText->GetText(), "Claim");

    // Two taps within the close: one hand-over to the choice of the next painting.
    Tap(view->ClaimButton());
    Run(0.2);
    Tap(view->ClaimButton());
    Run(0.6);
    EXPECT_FALSE(popup->isOpen());
    auto selection = Controller<PaintingSelectionPopupViewController>();
    ASSERT_TRUE(selection && selection->isOpen() && selection->IsWaitingForChoice());
    EXPECT_EQ(inventory->Get<PaintingItem>(), 1) << "only the choice uses up the item";
    EXPECT_TRUE(interaction->IsCategoryBlocked(ClickCategory::Menu));

    // The choice: the item used, the menu free again, the card on the new painting.
    Tap(selection->view->LeftPaintingOptionView()->ChooseButton());
    EXPECT_EQ(inventory->Get<PaintingItem>(), 0);
    EXPECT_FALSE(interaction->IsCategoryBlocked(ClickCategory::Menu));
    // Covers the flight of the new painting to the menu card. The card is read only afterwards,
    // because its text and its own painting are checked in their final state.
    Run(7.5);
    EXPECT_FALSE(selection->isOpen());
    auto* card = Engine::SceneManager::FindObjectOfType<MenuPaintingView>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->GetExhibitElement()->GetPaintingInfo()->_paintingNameText->GetText(), meta->GetCurrentPainting()->Name());
    EXPECT_EQ(card->ProgressText()->GetText(), "0/" + std::to_string(meta->GetCurrentPainting()->TotalProgress()));
    EXPECT_TRUE(card->Painting()->GameObject()->ActiveSelf()) << "the card's own painting is back after the flight";
}

// The choice of the next painting through its scene (the menu started, then the item and the signal a
// claim sends), with analytics recorded and the random source fixed.
class PaintingSelectionFlow : public MetaPopupFixture {
protected:
    void SetUp() override {
        // The base has to run first since it sets project, through which the dictionary signal is
        // sent. The language is stored before that signal, so the dictionary is loaded for
        // English.
        MetaPopupFixture::SetUp();
        analytics = EconomyTesting::AnalyticsRecorder::Install();
        MetaRandom::SetSource([] { return 0.5f; });
        PersistentDataService::SetString("Language", "EN");
        project->SendEvent(std::make_shared<LoadDictionarySignal>(), nullptr);
        meta = project->Resolve<IMetaProgressManager>();
    }
    void TearDown() override {
        // The random source and the recorder are set through static calls and outlive the fixture
        // object. Clearing them here keeps the fixed 0.5 and the recording out of the next test.
        MetaRandom::SetSource(nullptr);
        EconomyTesting::AnalyticsRecorder::Remove();
        MetaPopupFixture::TearDown();
    }
    // Every movement after the first `keep` finished, as if the player had collected them.
    void FinishMovementsAfter(int keep) {
        auto progress = project->Resolve<IPlayerMetaProgressService>();
        int index = 0;
        for (const auto& [key, movement] : *project->Resolve<ICollectionLoader>()->MovementDict()) {
            // The index counts movements in the dictionary's order. With keep = 1 the first has
            // index 0 and is skipped, the second has index 1 and is finished; with keep = 0 none
            // is skipped.
            if (index++ < keep) continue;
            auto record = progress->LoadMetaMovementProgress(movement->ID());
            ASSERT_NE(record, nullptr);
            // The flags and the counts are stored side by side, so both are set: each painting,
            // then its room's count and flag, then the movement's. Setting the flags alone would
            // leave a record that contradicts itself.
            for (auto& room : record->rooms) {
                for (auto& painting : room.paintings) painting.isCollected = true;
                room.collectedPaintingCount = static_cast<int>(room.paintings.size());
                room.isCompleted = true;
            }
            record->collectedPaintingCount = record->PaintingRecordCount();
            record->isCompleted = true;
            // The record is changed in memory and has to be saved under the movement's id for the
            // change to be stored.
            progress->SaveMetaMovementProgress(*record, movement->ID());
        }
    }
    PaintingSelectionPopupView* Start() {
        // The options are read before the scene loads, while nothing has been chosen yet, so the
        // tests can compare the cards and the log with them afterwards.
        options = meta->GetPaintingOptions();
        closed.clear();
        // The listener is added before Load() because the popup can close itself while opening,
        // when no painting is left. Added later, it would miss that signal.
        Bootstrap()->FollowEvent<MenuPopupClosedSignal>(
            K::Callback<MenuPopupClosedSignal&>([this](MenuPopupClosedSignal& s) { closed.push_back(s.popupId); }), nullptr);
        Load(PaintingSelectionScene::Name);
        selection = Controller<PaintingSelectionPopupViewController>();
        // Null means that the popup is not open. selection stays set all the same, so a test can
        // still ask the controller.
        return selection && selection->isOpen() ? dynamic_cast<PaintingSelectionPopupView*>(selection->view) : nullptr;
    }
    // Builds the text by which analytics names an option: movement, room and painting joined by
    // underscores, then a slash and the total progress. Movement 2, room 1, painting 4 with 30
    // levels gives "2_1_4/30".
    static std::string OptionText(const MetaPaintingOption& o) {
        return std::to_string(o.MovementProgress->id) + "_" + std::to_string(o.Painting->RoomId()) + "_" + std::to_string(o.Painting->ID()) +
               "/" + std::to_string(o.Painting->TotalProgress());
    }
    std::shared_ptr<EconomyTesting::AnalyticsRecorder> analytics;
    std::shared_ptr<IMetaProgressManager> meta;
    std::shared_ptr<PaintingSelectionPopupViewController> selection;
    std::vector<MetaPaintingOption> options;
    std::vector<std::string> closed;
};

TEST_F(PaintingSelectionFlow, TwoCardsAPickByHandOrByTheGameIsLoggedCommittedAndFlownIn) {
    struct Case {
        const char* what;
        bool chooseForMe;
        int card;      // tapped by hand
        int chosen;    // the option made current
    };
    // The fixed random source makes "Choose for me" pick the second card.
    const Case cases[] = {{"left by hand", false, 0, 0}, {"right by hand", false, 1, 1}, {"choose for me", true, -1, 1}};
    // When the game picks, card is -1. It is never used as an index then, because the tap below
    // takes the other branch.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A choice uses up the item and changes the current painting, so each case starts from a
        // fresh fixture. The calls stay paired: the first TearDown answers the framework's own
        // SetUp, and the framework's TearDown ends the last case.
        TearDown();
        SetUp();
        PaintingSelectionPopupView* view = Start();
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(options.size(), 2u) << "the shipped collection has two unfinished movements at the start";
        EXPECT_FALSE(selection->IsSingleCardMode());
        EXPECT_EQ(view->Title()->GetText(), "Pick your next painting");
        EXPECT_EQ(view->ChooseForMeButton()->buttonText->GetText(), "Choose for me");
        // The cards follow the order of the options: left shows options[0], right shows
        // options[1]. The checks on the log and on the new current painting rest on this.
        PaintingOptionView* cards[] = {view->LeftPaintingOptionView(), view->RightPaintingOptionView()};
        for (int i = 0; i < 2; ++i) {
            EXPECT_TRUE(cards[i]->GameObject()->ActiveSelf());
            EXPECT_EQ(cards[i]->Title()->GetText(), options[i].Painting->MovementName());
            EXPECT_EQ(cards[i]->Name()->GetText(), options[i].Painting->Name());
            EXPECT_EQ(cards[i]->DifficultyText()->GetText(), std::to_string(options[i].Painting->TotalProgress()) + " levels");
            EXPECT_TRUE(cards[i]->NewBorder()->ActiveSelf()) << "no painting of either movement is collected yet";
            EXPECT_EQ(cards[i]->ChooseButton()->buttonText->GetText(), "Choose");
        }
        Run(1.0);
        TakeAudioCalls();
        Tap(c.chooseForMe ? view->ChooseForMeButton() : cards[c.card]->ChooseButton());
        // Comes in the same frame as the first tap. In the two cases that choose the right card
        // this is a different painting, so a choice that got through would show in the log or in
        // the current painting.
        Tap(cards[0]->ChooseButton());   // a second choice is refused
        const auto logged = analytics->Named("painting_selection");
        ASSERT_EQ(logged.size(), 1u);
        // The order of the parameters counts too, as the whole list is compared. "Right by hand"
        // expects position Right and random false; "choose for me" also expects Right, but random
        // true.
        EXPECT_EQ(logged[0].params, (std::vector<std::string>{"painting_options:" + OptionText(options[0]) + ":" + OptionText(options[1]),
                                                              std::string("selected_painting_position:") + (c.chosen == 0 ? "Left" : "Right"),
                                                              std::string("is_painting_selected_randomly:") + (c.chooseForMe ? "true" : "false"),
                                                              "is_new_movement_presented:true", "is_new_movement_picked:true"}));
        EXPECT_EQ(meta->GetCurrentPainting()->ID(), options[c.chosen].Painting->ID());
        EXPECT_EQ(PersistentDataService::GetInt("CurrentMovementId"), options[c.chosen].MovementProgress->id);
        EXPECT_EQ(inventory->Get<PaintingItem>(), 0);
        EXPECT_TRUE(closed.empty()) << "the queue waits for the flight";
        Run(7.5);
        EXPECT_GE(Plays("sfx_reward_hit"), 1) << "the flight's sound";
        EXPECT_FALSE(selection->isOpen());
        // Exactly one signal, and it carries the claim's id rather than one of the selection's
        // own: the claim and the choice count as one entry in the menu's queue.
        EXPECT_EQ(closed, (std::vector<std::string>{"PaintingClaim"}));
        EXPECT_FALSE(EngineLogHas("Broken painting references"));
    }
}

TEST_F(PaintingSelectionFlow, OneCardIsCentredAndPickedAfterOneAndAHalfSecondsOfUnscaledTime) {
    FinishMovementsAfter(1);
    PaintingSelectionPopupView* view = Start();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(options.size(), 1u);
    EXPECT_TRUE(selection->IsSingleCardMode());
    EXPECT_EQ(view->Title()->GetText(), "Your Next Painting Is Ready");
    EXPECT_FALSE(view->RightPaintingOptionView()->GameObject()->ActiveSelf());
    EXPECT_FALSE(view->ChooseForMeButton()->GameObject()->ActiveSelf());
    EXPECT_FALSE(view->LeftPaintingOptionView()->ChooseButton()->GameObject()->ActiveSelf());
    EXPECT_EQ(view->LeftPaintingOptionView()->RectTransform()->AnchoredPosition().x, 0);
    // With the time scale at 0 a timer on scaled time would never fire, so a pick that still comes
    // proves the wait is unscaled. 1.3 s stays below the 1.5 s limit; the further 0.4 s brings it
    // to 1.7 s.
    Engine::Time::SetTimeScale(0);
    Run(1.3);
    EXPECT_TRUE(analytics->Named("painting_selection").empty()) << "the whole popup appeared just now";
    Run(0.4);
    // Set back before the asserts, since a failed ASSERT leaves the test at once and would skip
    // anything placed after it.
    Engine::Time::SetTimeScale(1);
    const auto logged = analytics->Named("painting_selection");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].params, (std::vector<std::string>{"painting_options:" + OptionText(options[0]), "selected_painting_position:Left",
                                                          "is_painting_selected_randomly:false", "is_new_movement_presented:true",
                                                          "is_new_movement_picked:true"}));
    EXPECT_EQ(inventory->Get<PaintingItem>(), 0);
}

TEST_F(PaintingSelectionFlow, ABackdropTapCompletesTheFlightSilentlyAndTheQueueGoesOn) {
    PaintingSelectionPopupView* view = Start();
    ASSERT_NE(view, nullptr);
    Run(1.0);
    Tap(view->LeftPaintingOptionView()->ChooseButton());
    // Puts the tap early in the flight, well before its sound. The log is emptied afterwards, so
    // the sound of the choice is not counted.
    Run(0.1);
    TakeAudioCalls();
    view->GetFade()->button->Press();
    EXPECT_FALSE(selection->isOpen());
    // Checked without running a frame: the tap itself completes the flight, closes the popup and
    // tells the queue.
    EXPECT_EQ(closed, (std::vector<std::string>{"PaintingClaim"}));
    // Gives a sound that was merely delayed the time to show up before the count is taken.
    Run(1.0);
    EXPECT_EQ(Plays("sfx_reward_hit"), 0) << "a skipped animation plays no sound";
    auto* card = Engine::SceneManager::FindObjectOfType<MenuPaintingView>();
    EXPECT_EQ(card->GetExhibitElement()->GetPaintingInfo()->_paintingNameText->GetText(), options[0].Painting->Name());
}

TEST_F(PaintingSelectionFlow, WithEveryMovementFinishedItClosesTellsTheQueueAndKeepsTheItem) {
    FinishMovementsAfter(0);
    // Load() still succeeds because the opener has sent its signal; the popup then closes itself
    // for want of options, which makes Start() return null.
    EXPECT_EQ(Start(), nullptr);
    EXPECT_TRUE(options.empty());
    EXPECT_EQ(closed, (std::vector<std::string>{"PaintingClaim"}));
    // The item is used up by a choice, and none was made, so it remains for a later time.
    EXPECT_EQ(inventory->Get<PaintingItem>(), 1);
    EXPECT_TRUE(EngineLogHas("[PaintingSelectionPopup] GetPaintingOptions returned 0 options — closing popup."));
}

}  // namespace

namespace {

using Color32 = Engine::Color32;

// The screen layer runs the popup fixture's SetUp first, then sets the 375 x 667 screen and the
// off-screen backend. Where no GL context can be made the tests are skipped. Probes that give no
// tolerance of their own use 12 per channel.
class MetaPopupScreenshot : public MenuTesting::Screen<MetaPopupFixture> {};

TEST_F(MetaPopupScreenshot, CollectionComplete) {
    Load(CollectionCompleteScene::Name);
    // The same 4 s after which the behaviour test finds the count-up over, so the picture shows
    // the settled popup.
    Run(4.0);
    SavePng("collection_complete");
    const Color32 backdrop(38, 50, 64, 255);
    Expect("backdrop", 10, 330, backdrop, 30);
    // The box is given as left, bottom, width and height. A pixel counts as ink when its three
    // channel differences add up to more than 90, and at least five are needed. White on this
    // backdrop gives 217 + 205 + 191 = 613.
    ExpectInk("title", 80, 470, 215, 40, backdrop);
    ExpectInk("coin pile", 150, 330, 75, 60, backdrop);
    ExpectInk("reward amount", 150, 255, 75, 30, backdrop);
    ExpectInk("coin counter", 130, 615, 115, 35, backdrop);
    ExpectInk("tap line", 110, 120, 155, 28, backdrop);
}

TEST_F(MetaPopupScreenshot, PaintingCongrats) {
    Load(PaintingCongratsScene::Name);
    // Past the 1.5 s at which the reveal is over, so the claim line is visible.
    Run(2.5);
    SavePng("painting_congrats");
    const Color32 card(255, 253, 248, 255);
    Expect("card", 60, 400, card, 20);
    ExpectInk("title", 100, 455, 175, 35, card);
    ExpectInk("hint icon", 160, 320, 55, 55, card);
    ExpectInk("reward line", 70, 240, 235, 40, card);
    // The claim line is compared with a grey of its own instead of the card's colour, which the
    // probes above use. Against the near-white card colour the bare background here would count as
    // ink.
    ExpectInk("claim line", 110, 120, 155, 28, Color32(116, 122, 127, 255));
}

TEST_F(MetaPopupScreenshot, MetaTutorial) {
    Load(MetaTutorialScene::Name);
    // Past the 3.9 s at which the continue line is fully in, so all three pieces and the line can
    // be probed in one picture.
    Run(4.5);
    SavePng("meta_tutorial");
    const Color32 backdrop(36, 48, 62, 255);
    Expect("backdrop", 370, 330, backdrop, 30);
    Expect("first medallion", 45, 525, Color32(255, 253, 248, 255), 40);
    ExpectInk("its picture", 55, 480, 40, 40, Color32(255, 253, 248, 255));
    Expect("arrow into the second", 75, 432, Color32(217, 164, 65, 255), 50);
    // The three text boxes share their left edge and size and lie 140 pixels apart, at 480, 340
    // and 200 from the bottom.
    ExpectInk("first piece's text", 160, 480, 180, 45, backdrop);
    ExpectInk("second piece's text", 160, 340, 180, 45, backdrop);
    ExpectInk("third piece's text", 160, 200, 180, 45, backdrop);
    ExpectInk("continue line", 110, 90, 155, 28, backdrop);
}

TEST_F(MetaPopupScreenshot, PaintingClaim) {
    PersistentDataService::SetString("Language", "EN");
    Engine::SceneManager::LoadScene(PaintingClaimScene::Name);
    Frame();
    Frame();
    // Lets the reveal play out without a tap. The claim button appears last, so a shorter run
    // could take the picture before it is there.
    Run(9.5);
    SavePng("painting_claim");
    const Color32 backdrop(32, 43, 57, 255);
    Expect("backdrop", 10, 330, backdrop, 30);
    ExpectInk("painting", 70, 400, 235, 150, backdrop);
    ExpectInk("name", 80, 322, 215, 26, backdrop);
    ExpectInk("artist", 110, 298, 155, 18, backdrop);
    ExpectInk("date", 160, 270, 55, 16, backdrop);
    ExpectInk("description", 40, 170, 295, 35, backdrop);
    ExpectInk("claim button", 90, 55, 195, 45, backdrop);

    // The description drags open by the finger and shows its whole text; a tap on it closes it again.
    auto claim = MenuTesting::InScene<PaintingClaimPopupViewController>();
    // Looked up with InScene() because this test does not go through Load(), so the scene member
    // that Controller() needs is not set.
    ASSERT_NE(claim, nullptr);
    auto* view = dynamic_cast<PaintingClaimPopupView*>(claim->view);
    ViewportDragHandler* drag = view->GetViewportDragHandler();
    ASSERT_TRUE(drag && drag->IsEnabled());
    Engine::Input::Reset();   // no finger left down by an earlier test
    // The id is kept for the RemoveHook at the end. The frame loop is shared, so a hook left in
    // place would run on in later tests.
    const int hook = Engine::Input::InstallFrameHook();
    const Engine::Vector2 onText{187, 190};
    Engine::Input::QueueTouch(0, Engine::PointerPhase::Down, onText);
    Frame(0.02);
    // One touch event is queued per frame. The positions are absolute: both moves are counted from
    // onText, so the finger ends 80 pixels above its start, not 92.
    Engine::Input::QueueTouch(0, Engine::PointerPhase::Move, onText + Engine::Vector2(0, 12));
    Frame(0.02);
    Engine::Input::QueueTouch(0, Engine::PointerPhase::Move, onText + Engine::Vector2(0, 80));
    Frame(0.02);
    // Read while the finger is still down: the text opens along with the drag and does not wait
    // for the release.
    EXPECT_GT(drag->ExpansionProgress(), 0.1f);
    Engine::Input::QueueTouch(0, Engine::PointerPhase::Up, onText + Engine::Vector2(0, 80));
    Frame(0.02);
    // After the release the text needs time to settle. The state is read only then.
    Run(0.5);
    EXPECT_EQ(drag->ExpansionState, ViewportDragHandler::ExpansionStates::Expanded);
    CollectibleInfoSection* section = view->MenuHolder()->InfoSection();
    EXPECT_EQ(section->_bodyText->GetText(), section->BodyFull());
    SavePng("painting_claim_open");
    // Down and up at the same point with no move between them, which makes it a tap and not a
    // drag. The point lies inside the description's box probed above.
    Engine::Input::QueueTouch(0, Engine::PointerPhase::Down, onText);
    Frame(0.02);
    Engine::Input::QueueTouch(0, Engine::PointerPhase::Up, onText);
    Frame(0.02);
    Run(0.5);
    EXPECT_EQ(drag->ExpansionState, ViewportDragHandler::ExpansionStates::Collapsed);
    Engine::FrameLoop::Instance().RemoveHook(hook);
}

TEST_F(MetaPopupScreenshot, PaintingSelection) {
    PersistentDataService::SetString("Language", "EN");
    // Set before the load so that it is in force when the popup is built. This fixture has no
    // TearDown that clears it, so the test does so itself before the probes.
    MetaRandom::SetSource([] { return 0.5f; });
    Load(PaintingSelectionScene::Name);
    Run(1.5);
    SavePng("painting_selection");
    MetaRandom::SetSource(nullptr);
    const Color32 backdrop(32, 43, 57, 255);
    Expect("backdrop", 6, 40, backdrop, 30);
    ExpectInk("title", 60, 548, 255, 34, backdrop);
    const Color32 cardFace(255, 253, 248, 255);
    // x is the middle of a card, and the probes are offsets from it. The left card's movement line
    // covers 28 to 168, the right one's 208 to 348. The face probe at x - 76 lies just left of the
    // text boxes, where the card is bare.
    for (int x : {98, 278}) {
        Expect("card", x - 76, 300, cardFace, 20);
        ExpectInk("movement", x - 70, 466, 140, 24, cardFace);
        ExpectInk("painting", x - 55, 330, 110, 100, cardFace);
        ExpectInk("name", x - 70, 276, 140, 26, cardFace);
        ExpectInk("choose button", x - 55, 195, 110, 28, cardFace);
    }
    ExpectInk("choose for me", 100, 78, 175, 30, backdrop);
}

}  // namespace
