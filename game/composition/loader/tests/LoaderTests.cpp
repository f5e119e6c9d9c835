/*
 * Checks the loader from the choice of route and tip up to the scene it finally loads. The first
 * two tests call the decisions directly on stored values. The others run the real loader scene
 * frame by frame and switch the fixture's hold on and off, to show that a full bar is not enough
 * to leave the loader. They also count the notification requests, which belong after the hold.
 */
#include <gtest/gtest.h>

#include "engine/ui/Controls.h"
#include "game/core/data/PersistentDataService.h"
#include "game/composition/loader/LoaderBackgroundViewController.h"
#include "game/composition/tests/ShellScreenTestSupport.h"
#include "game/ui/text/QuenorTMP.h"
#include "architecture/RootContextCreator.h"

namespace {

using Route = LoaderBackgroundViewController::Route;

class LoaderTest : public ShellTesting::ShellScreenFixture {
protected:
    // The bootstrap context is made first, because the loader's scene context is bound to it.
    // Returns null when the scene produced no context, so the caller should check the result
    // before using it.
    LoaderBackgroundViewController* StartLoader() {
        Bootstrap();
        Engine::SceneManager::LoadScene(LoaderScene::Name);
        Frame(1.0 / 60);
        auto* context = Quenor::Kelvar::SceneContextCreator::sceneContext();
        return context ? context->Resolve<LoaderBackgroundViewController>().get() : nullptr;
    }
};

TEST_F(LoaderTest, TheRouteIsDecidedFromTheStoredLanguageAndLevel) {
    struct Case {
        const char* language;
        int level;
        Route route;
    };
    // Levels 4 and 5 stand on either side of the limit, and "en" shows that lower case is accepted
    // too. "PT" is stored but still leads to the language selection, as if no language had been
    // chosen.
    for (const Case& c : {Case{"", 12, Route::LanguageSelection}, Case{"EN", 4, Route::Gameplay}, Case{"en", 5, Route::MainMenu},
                          Case{"PT", 1, Route::LanguageSelection}, Case{"DE", 0, Route::Gameplay}}) {
        PersistentDataService::SetString("Language", c.language);
        PersistentDataService::SetInt("CurrentLevel", c.level);
        EXPECT_EQ(LoaderBackgroundViewController::DecideRoute(), c.route) << c.language << " " << c.level;
    }
}

TEST_F(LoaderTest, TheTipIsTheFirstThenTheSecondThenAnyOfThirty) {
    LoaderBackgroundViewController controller;
    ASSERT_EQ(controller.Hints().size(), 30u);
    EXPECT_EQ(controller.Hints()[0], Quenor::Ostrel::Localization::GetText("LoadingInfo1"));
    EXPECT_NE(controller.Hints()[29], Quenor::Ostrel::Localization::MISSING_TEXT);
    std::vector<int> shown;
    // Three calls stand for three starts of the game, since the flags of the first two stay in the
    // persistent data.
    for (int run = 0; run < 3; ++run) shown.push_back(LoaderBackgroundViewController::ChooseHint(30));
    EXPECT_EQ(shown[0], 0);
    EXPECT_EQ(shown[1], 1);
    EXPECT_GE(shown[2], 0);
    EXPECT_LT(shown[2], 30);
    EXPECT_TRUE(PersistentDataService::GetBool("LoadingInfo1Seen"));
    EXPECT_TRUE(PersistentDataService::GetBool("LoadingInfo2Seen"));
}

TEST_F(LoaderTest, TheBarFillsByTimeButTheRouteWaitsForTheHoldsEnd) {
    PersistentDataService::SetString("Language", "EN");
    PersistentDataService::SetInt("CurrentLevel", 3);
    // The hold must be on before the loader starts, or the routine would go straight past its
    // waiting loop.
    hold = true;
    auto* controller = StartLoader();
    ASSERT_NE(controller, nullptr);
    Frames(3);
    auto* view = controller->View();
    ASSERT_NE(view, nullptr);
    // Only a few frames have passed, so the time share is small and the bar rests on the 0.8
    // minimum of the first stage.
    EXPECT_GE(view->ProgressBar()->Value(), 0.8f);
    EXPECT_LT(view->ProgressBar()->Value(), 0.9f);
    if (CanDraw()) {
        // Ivory paper, the midnight title band with the title in ivory, the tip in ink, the bar's gold fill.
        EXPECT_TRUE(Near(At(40, 40), 0xF6F1E7)) << Show(At(40, 40));
        // The heights follow from the view's anchors: 0.62 of 1920 is about 1190, the middle of
        // the band, and 0.18 is about 346, the middle of the bar. The bar runs from x 160 to 920,
        // so at 0.8 its fill reaches 768 and covers x 200.
        EXPECT_TRUE(Near(At(60, 1190), 0x1E2A3A)) << Show(At(60, 1190));
        EXPECT_TRUE(Near(At(200, 346), 0xD9A441)) << Show(At(200, 346));
        EXPECT_GT(InkPixels(140, 520, 940, 760), 200);
        auto title = backend->GetRenderer()->ReadPixels(150, 560, 240, 50);
        int light = 0;
        // Ivory is above 200 in red and green, while the band has only 30 and 42, so this counts
        // the letters alone.
        for (const auto& p : title) light += p.r > 200 && p.g > 200;
        EXPECT_GT(light, 100) << "the title's letters on the band";
        SavePng("loader");
    }
    for (int i = 0; i < 8 * 60; ++i) Frame(1.0 / 60);   // longer than the maximum wait
    EXPECT_FLOAT_EQ(view->ProgressBar()->Value(), 1.0f);
    EXPECT_EQ(ActiveScene(), LoaderScene::Name);         // never while the hold is on
    // The bar is full, but the routine is still in its hold loop, which comes before the
    // permission request.
    EXPECT_EQ(Notifications()->requests, 0);
    hold = false;
    Frames(4);
    EXPECT_EQ(ActiveScene(), "Gameplay");
    // Leaving out the first letter matches both "Error" and "error".
    EXPECT_FALSE(EngineLogHas("rror")) << "the route ran without errors";
}

TEST_F(LoaderTest, AfterTheHoldThePermissionIsAskedOnceAndTheRouteRunsOnce) {
    struct Case {
        const char* language;
        int level;
        Quenor::Ostrel::NotificationStatus permission;
        const char* scene;
        int requests;
    };
    for (const Case& c : {Case{"", 12, Quenor::Ostrel::NotificationStatus::Undetermined, "LanguageSelection", 1},
                          Case{"FR", 7, Quenor::Ostrel::NotificationStatus::Declined, "MainMenu", 0},
                          Case{"FR", 2, Quenor::Ostrel::NotificationStatus::Accepted, "Gameplay", 0}}) {
        SCOPED_TRACE(c.scene);
        // Each case starts from a fresh shell, so the permission and the stored values have to be
        // set again after the reset and before the loader starts.
        ResetShell();
        GameContextTemplates::Register();
        Notifications()->permission = c.permission;
        PersistentDataService::SetString("Language", c.language);
        PersistentDataService::SetInt("CurrentLevel", c.level);
        hold = true;
        StartLoader();
        Frames(30);   // half a second of hold
        hold = false;
        Frames(6);
        EXPECT_EQ(ActiveScene(), c.scene);
        // Only the undetermined status leads to a request; a player who has accepted or declined
        // is not asked again.
        EXPECT_EQ(Notifications()->requests, c.requests);
    }
}

}  // namespace
