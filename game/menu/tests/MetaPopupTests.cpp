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
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/services/InteractionManager.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/economy/CurrencyHolderView.h"
#include "game/economy/PlayerInventory.h"
#include "game/economy/RewardHolder.h"
#include "game/menu/MetaPopupScenes.h"
#include "game/menu/tests/MenuTestSupport.h"
#include "game/meta/CollectionCompletePopup.h"
#include "game/meta/MetaTutorialPopup.h"
#include "game/meta/PaintingCongratsPopup.h"
#include "game/meta/CollectibleInfoSection.h"
#include "game/meta/MetaProgressManager.h"
#include "game/meta/PaintingClaimPopup.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/MetaTutorialSlide.h"

namespace {

namespace K = Quenor::Kelvar;

// The menu with the meta layer on and the three scenes registered.
class MetaPopupFixture : public MenuTesting::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        fake->live["meta_parameter_v2"] = R"({"isActive":true})";
        fake->live["collection_completion_reward_parameters"] = R"({"isActive":true,"coinAmount":500})";
        PersistentDataService::SetInt("CurrentLevel", 7);
        Engine::SceneManager::Register(CollectionCompleteScene::Name, 3, [](Engine::Scene&) { CollectionCompleteScene::Build(); });
        Engine::SceneManager::Register(PaintingCongratsScene::Name, 4, [](Engine::Scene&) { PaintingCongratsScene::Build(); });
        Engine::SceneManager::Register(MetaTutorialScene::Name, 5, [](Engine::Scene&) { MetaTutorialScene::Build(); });
        Engine::SceneManager::Register(PaintingClaimScene::Name, 6, [](Engine::Scene&) { PaintingClaimScene::Build(); });
        project = Project();
        inventory = project->Resolve<PlayerInventory>();
    }
    // Loads the scene and runs until its opener has sent (the menu's entrance, then its delay).
    void Load(const char* name) {
        Engine::SceneManager::LoadScene(name);
        Frame();
        Frame();
        for (int i = 0; i < 400 && !Opener(); ++i) Frame(0.02);
        for (int i = 0; i < 400 && Opener() && !Opener()->Sent(); ++i) Frame(0.02);
        ASSERT_TRUE(Opener() && Opener()->Sent());
        scene = K::SceneContextCreator::sceneContext();
        ASSERT_NE(scene, nullptr);
    }
    static MetaPopupSceneOpener* Opener() { return Engine::SceneManager::FindObjectOfType<MetaPopupSceneOpener>(); }
    template <class T> std::shared_ptr<T> Controller() { return scene->Resolve<T>(nullptr, K::ServiceType::DEFAULT_ID, false); }
    int Plays(const std::string& clip) {
        int n = 0;
        for (const std::string& line : TakeAudioCalls())
            if (line.rfind("PlayOneShot(" + clip + ",", 0) == 0) ++n;
        return n;
    }
    static float Alpha(Engine::Graphic* g) { return g->Color().a; }

    std::shared_ptr<PlayerInventory> inventory;
};

TEST_F(MetaPopupFixture, CollectionCompletePaysAtOnceCountsUpAndClosesOnOneTap) {
    inventory->AddCurrency<Coin>(1200 - inventory->GetCurrency<Coin>(), "test");
    Load(CollectionCompleteScene::Name);
    auto popup = Controller<CollectionCompleteViewController>();
    ASSERT_TRUE(popup && popup->isOpen());
    EXPECT_EQ(inventory->GetCurrency<Coin>(), 1700) << "paid before the animation";
    EXPECT_EQ(inventory->GetCurrency<Coin>(true), 1700) << "not held back";
    EXPECT_EQ(popup->view->CoinHolder()->Text()->GetText(), "500");
    EXPECT_EQ(popup->view->CoinAmountButton()->ShownAmount(), 1200);
    EXPECT_EQ(popup->view->CollectionEndText()->GetText(), "Collection complete!");
    EXPECT_EQ(popup->view->TapToContinueText()->GetText(), "Tap to continue");
    ::Fade* fade = popup->view->GetFade();
    EXPECT_FALSE(fade->button->IsInteractable()) << "taps wait for the reveal";
    fade->button->Press();
    EXPECT_TRUE(popup->isOpen());

    Run(4.0);
    EXPECT_TRUE(popup->Animator()->CurrentIsLoopingAnimation());
    EXPECT_EQ(popup->view->CoinAmountButton()->ShownAmount(), 1700);
    EXPECT_TRUE(fade->button->IsInteractable());
    TakeAudioCalls();
    fade->button->Press();
    EXPECT_EQ(Plays("sfx_tap"), 2) << "the backdrop's sound and the continue's";
    Run(0.6);
    EXPECT_FALSE(popup->isOpen());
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
    Run(0.6);
    EXPECT_GT(Alpha(view->TitleText()), 0.99f);
    EXPECT_EQ(Alpha(view->ClaimText()), 0);
    EXPECT_FALSE(view->GetFade()->button->IsInteractable());
    Run(1.0);
    EXPECT_TRUE(view->GetFade()->button->IsInteractable()) << "from 1.5 s";
    EXPECT_FALSE(view->SkipOpeningAnimation()) << "the reveal is over: the pulse plays";

    view->GetFade()->button->Press();   // the scene closes it
    EXPECT_FALSE(view->GetFade()->button->IsInteractable());
    Run(0.25);
    EXPECT_TRUE(popup->isOpen());
    EXPECT_LT(view->PanelCanvasGroup()->Alpha(), 0.9f);
    Run(0.4);
    EXPECT_FALSE(popup->isOpen());
}

class MetaTutorialSteps : public MetaPopupFixture {
protected:
    void Open() {
        PersistentDataService::SetBool(MetaTutorialPopupViewController::SeenKey, false);
        Load(MetaTutorialScene::Name);
        popup = Controller<MetaTutorialPopupViewController>();
        ASSERT_TRUE(popup && popup->isOpen());
        view = dynamic_cast<MetaTutorialPopupView*>(popup->view);
        ASSERT_NE(view, nullptr);
        Bootstrap()->FollowEvent<MuseumSignal>(K::Callback<MuseumSignal&>([this](MuseumSignal& s) {
                                                   if (s.isTutorial && s.isOpen) ++museumOpened;
                                               }),
                                               nullptr);
    }
    float PieceScale(int i) const {
        MetaTutorialPiece* pieces[] = {view->tutorialPiece1, view->tutorialPiece2, view->tutorialPiece3};
        return pieces[i]->CustomAnimationPart()->LocalScale().x;
    }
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
    auto runTo = [&](double t) {
        Run(t - now);
        now = t;
    };
    runTo(marks[0]);
    EXPECT_EQ(view->CurrentStep(), 0);
    EXPECT_EQ(PieceScale(0), 0);
    for (int i = 0; i < 3; ++i) {
        runTo(marks[i + 1]);
        EXPECT_EQ(view->CurrentStep(), i + 1);
        EXPECT_GT(PieceScale(i), 0.5f) << "piece " << i;
        if (i < 2) {
            EXPECT_EQ(PieceScale(i + 1), 0) << "piece " << i + 1 << " waits";
        }
    }
    EXPECT_EQ(Alpha(view->_continueText), 0);
    runTo(marks[4]);
    EXPECT_GT(Alpha(view->_continueText), 0.2f);
    EXPECT_LT(Alpha(view->_continueText), 0.9f);
    runTo(marks[5]);
    EXPECT_EQ(view->CurrentStep(), -1);
    EXPECT_TRUE(view->TapLoopRunning());
    EXPECT_FALSE(view->HandRectTransform()->GameObject()->ActiveSelf()) << "the hand shrank away";
    Tap();
    EXPECT_EQ(museumOpened, 1);
    Frame();
    EXPECT_FALSE(popup->isOpen());
}

TEST_F(MetaTutorialSteps, FourQuickTapsStepThroughAndTheFourthCloses) {
    Open();
    TakeAudioCalls();
    for (int tap = 1; tap <= 3; ++tap) {
        Tap();
        EXPECT_EQ(view->CurrentStep(), tap) << "tap " << tap;
        EXPECT_EQ(museumOpened, 0);
    }
    EXPECT_GT(PieceScale(1), 0.99f) << "completed at once";
    Tap();
    EXPECT_EQ(museumOpened, 1) << "the last step completes and closes in the same tap";
    EXPECT_EQ(Plays("sfx_tap"), 4);
    Frame();
    EXPECT_FALSE(popup->isOpen());
}

TEST_F(MetaTutorialSteps, TheHandFormWobblesAndChangesNothing) {
    PersistentDataService::SetBool(MetaTutorialPopupViewController::SeenKey, false);
    Engine::SceneManager::LoadScene(MainMenuScene::Name);
    Frame();
    Frame();
    Run(1.5);   // the menu's entrance
    scene = K::SceneContextCreator::sceneContext();
    ASSERT_NE(scene, nullptr);
    auto interaction = project->Resolve<InteractionManager>();
    interaction->SetCategoryBlocked(ClickCategory::Menu, true);
    project->SendEvent(std::make_shared<OpenMetaTutorialSignal>(true), nullptr);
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
        PersistentDataService::SetString("Language", "EN");
        Engine::SceneManager::LoadScene(name);
        Frame();
        Frame();
        Run(2.0);
        scene = K::SceneContextCreator::sceneContext();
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
    PersistentDataService::SetInt("NotificationBadgeMovements", -1);
    PaintingClaimPopupView* view = Start(PaintingClaimScene::Name);
    ASSERT_NE(view, nullptr);
    auto meta = project->Resolve<IMetaProgressManager>();
    const auto before = meta->GetCurrentPainting();
    ASSERT_NE(before, nullptr);
    const int movement = PersistentDataService::GetInt("CurrentMovementId");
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
    EXPECT_FALSE(popup->AppearSequence().IsActive() && popup->AppearSequence().IsPlaying());
    EXPECT_TRUE(view->ClaimButton()->GameObject()->ActiveSelf());
    EXPECT_TRUE(popup->LoopingShine().IsActive());
    EXPECT_EQ(view->ClaimButton()->buttonText->GetText(), "Claim");

    // Two taps within the close: one hand-over, the item used, the menu free again.
    Tap(view->ClaimButton());
    Run(0.2);
    Tap(view->ClaimButton());
    EXPECT_EQ(inventory->Get<PaintingItem>(), 1) << "only the choice uses up the item";
    Run(0.6);
    EXPECT_FALSE(popup->isOpen());
    EXPECT_EQ(inventory->Get<PaintingItem>(), 0);
    EXPECT_FALSE(interaction->IsCategoryBlocked(ClickCategory::Menu));
}

}  // namespace

namespace {

using Color32 = Engine::Color32;

class MetaPopupScreenshot : public MenuTesting::Screen<MetaPopupFixture> {};

TEST_F(MetaPopupScreenshot, CollectionComplete) {
    Load(CollectionCompleteScene::Name);
    Run(4.0);
    SavePng("collection_complete");
    const Color32 backdrop(38, 50, 64, 255);
    Expect("backdrop", 10, 330, backdrop, 30);
    ExpectInk("title", 80, 470, 215, 40, backdrop);
    ExpectInk("coin pile", 150, 330, 75, 60, backdrop);
    ExpectInk("reward amount", 150, 255, 75, 30, backdrop);
    ExpectInk("coin counter", 130, 615, 115, 35, backdrop);
    ExpectInk("tap line", 110, 120, 155, 28, backdrop);
}

TEST_F(MetaPopupScreenshot, PaintingCongrats) {
    Load(PaintingCongratsScene::Name);
    Run(2.5);
    SavePng("painting_congrats");
    const Color32 card(255, 253, 248, 255);
    Expect("card", 60, 400, card, 20);
    ExpectInk("title", 100, 455, 175, 35, card);
    ExpectInk("hint icon", 160, 320, 55, 55, card);
    ExpectInk("reward line", 70, 240, 235, 40, card);
    ExpectInk("claim line", 110, 120, 155, 28, Color32(116, 122, 127, 255));
}

TEST_F(MetaPopupScreenshot, MetaTutorial) {
    Load(MetaTutorialScene::Name);
    Run(4.5);
    SavePng("meta_tutorial");
    const Color32 backdrop(36, 48, 62, 255);
    Expect("backdrop", 370, 330, backdrop, 30);
    Expect("first medallion", 45, 525, Color32(255, 253, 248, 255), 40);
    ExpectInk("its picture", 55, 480, 40, 40, Color32(255, 253, 248, 255));
    Expect("arrow into the second", 75, 432, Color32(217, 164, 65, 255), 50);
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
}

}  // namespace
