// The menu fixture of the "MainMenu" scene tests: the scene in its real contexts, the menu opened as the
// scene manager opens it, its analytics recorded. Included by the menu tests' sources, one copy each.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "architecture/RootContextCreator.h"
#include "architecture/view/Button.h"
#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/FontFaces.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIRenderer.h"
#include "engine/core/GamesService.h"
#include "framework/core/Localization.h"
#include "framework/core/MainThreadDispatcher.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/core/tests/RemoteConfigTestSupport.h"
#include "game/economy/CurrencyHolderView.h"
#include "game/economy/PlayerInventory.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/signals/GameSignals.h"
#include "game/core/signals/GameStreams.h"
#include "game/composition/tests/ShellTestSupport.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"
#include "game/composition/flow/GameSceneManager.h"
#include "game/core/services/GameStateManager.h"
#include "game/meta/ExhibitElement.h"
#include "game/meta/PlayerMetaProgressService.h"
#include "game/menu/MenuPaintingViewController.h"
#include "game/museumkit/MuseumTabStateService.h"
#include "game/menu/NotificationTapMenuHandler.h"
#include "game/core/services/InteractionManager.h"
#include "engine/ui/Graphic.h"
#include "game/daily/DailyMenuButtons.h"
#include "game/economy/CountDownText.h"
#include "game/menu/FeatureButtonControllers.h"
#include "game/menu/MainMenuFirstTapTracker.h"
#include "game/menukit/DefaultFeatureButton.h"
#include "game/ui/widgets/InfoBox.h"
#include "game/menu/MainMenuInstallers.h"
#include "game/menukit/MenuAnalytics.h"
#include "game/menu/MenuControllers.h"
#include "game/menu/MenuNeighbours.h"
#include "game/shop/ShopViewController.h"
#include "game/menukit/NotifBadge.h"
#include "game/core/services/AnimationComponentHelper.h"
#include "game/daily/DailyQuestPanel.h"
#include "game/menu/tests/MenuTestSupport.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/menukit/FeatureButtonUtility.h"
#include "game/menukit/MenuButtonWidgets.h"
#include "game/meta/PaintingClaimPopup.h"
#include "game/meta/PaintingSelectionPopup.h"

namespace MainMenuTesting {

namespace K = Quenor::Kelvar;
using Engine::Color32;
using K::Callback;
using K::Context;

// One analytics event as the hook in SetUp stored it, flattened to text so that a test can compare
// the whole event at once.
struct LoggedEvent {
    std::string name;
    // The parameters as key:value pairs joined by commas without spaces, in the order the event
    // holds them. Values are JSON, so text keeps its quotes: source:"navbar",had_badge:0.
    std::string params;
};

class MenuTest : public MenuTesting::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // SetUp can run twice on one object, as the notification test calls it by hand. OpenMenu
        // fills home and bar only while they are null, so pointers left from an earlier menu would
        // be kept instead of the new ones.
        home.reset();
        bar.reset();
        comingSoon.reset();
        trace.clear();
        events.clear();
        // The meta layer is on by default. A test that wants another value writes the same key
        // again before it opens the menu.
        fake->live["meta_parameter_v2"] = R"({"isActive":true})";
        MenuAnalytics::SetHook([this](const std::string& name, const Quenor::Ostrel::EventParams& params) {
            std::string line;
            for (const auto& p : params) line += (line.empty() ? "" : ",") + p.Key() + ":" + p.ValueJson();
            events.push_back({name, line});
        });
    }
    // The shipped collection in English and `wins` normal levels won from level 2, each ended by the
    // game state as the board ends it; returns the level now current.
    int WinLevels(int wins) {
        PersistentDataService::SetString("Language", "EN");
        PersistentDataService::SetInt("CurrentLevel", 2);
        project = Project();
        auto state = project->Resolve<IGameStateManager>();
        // The win is reported while the won level is still the stored one, and only then does the
        // number go up. Starting from 2, three wins are reported for levels 2, 3 and 4, and 5 is
        // returned.
        for (int i = 0; i < wins; ++i) {
            state->HandleGameWonNormal(GameMode::Normal);
            PersistentDataService::SetInt("CurrentLevel", PersistentDataService::GetInt("CurrentLevel") + 1);   // as the level flow moves on
        }
        return PersistentDataService::GetInt("CurrentLevel");
    }
    // The menu as the scene manager opens it: the scene loads, then the menu's stream plays.
    void OpenMenu() {
        project = Project();
        project->Resolve<ISceneManager>()->LoadMenu(false);
        // The scene context is looked up only after these two frames, as LoadMenu by itself is not
        // taken to have finished the load.
        Frame();
        Frame();
        scene = K::SceneContextCreator::sceneContext();
        // A fatal assertion leaves only this helper and not the test that called it, so a test
        // goes on after a failed OpenMenu with whatever was found so far.
        ASSERT_NE(scene, nullptr);
        // The child contexts are searched one after another, and the final false lets a context
        // without the controller answer null. The first hit is kept. Only home is asserted below,
        // since a menu without the meta layer has no bar.
        for (Context* child : scene->ChildContexts()) {
            if (!home) home = child->Resolve<MenuUIButtonViewController>(nullptr, K::ServiceType::DEFAULT_ID, false);
            if (!bar) bar = child->Resolve<NavigationBarViewController>(nullptr, K::ServiceType::DEFAULT_ID, false);
        }
        comingSoon = scene->Resolve<ComingSoonPageController>(nullptr, K::ServiceType::DEFAULT_ID, false);
        ASSERT_NE(home, nullptr);
        ASSERT_TRUE(home->isOpen());
    }
    // The menu entered again after a level: from the gameplay scene, so that it is built anew.
    void ReopenMenu() {
        // Loading another scene first makes the next OpenMenu start from an unloaded menu. When
        // the test is already in another scene, this step is skipped.
        if (Engine::SceneManager::ActiveScene().Name() == MainMenuScene::Name) {
            Engine::SceneManager::LoadScene("Gameplay");
            Frame();
            Frame();
        }
        // Without these resets OpenMenu would keep the old menu's controllers, as it searches only
        // for null ones. comingSoon needs no reset because OpenMenu assigns it each time.
        home.reset();
        bar.reset();
        OpenMenu();
    }
    // Finds a controller of the open menu by type and returns null when no child context has one.
    // It reads the scene pointer that OpenMenu sets, so the menu must have been opened before.
    template <class T> std::shared_ptr<T> InChild() const {
        for (Context* child : scene->ChildContexts())
            if (auto found = child->Resolve<T>(nullptr, K::ServiceType::DEFAULT_ID, false)) return found;
        return nullptr;
    }
    // The home page built again (as on a return to its tab) with these remote values.
    void Reopen(int level) {
        // The reset and the new level come before the buttons are built, so a test writes its
        // remote values first and calls this afterwards.
        RCService::Reset();
        PersistentDataService::SetInt("CurrentLevel", level);
        // The first call in a test opens the whole menu. Later calls keep the scene and build only
        // the home page's buttons again.
        if (!home) OpenMenu();
        else home->InitializeButtons();
    }
    // Daily quests from level 8: a test at level 6 gets the locked tile, one at level 10 the
    // playable one.
    static constexpr const char* QuestAt8 =
        R"({"isActive":true,"minLevel":8,"levelAdvanceTargets":[2,3,5],"foundWordTargets":[20,30,45],"xPlusLetterWordTargets":[4,6,9],"x":5,)"
        R"("rewards":[{"type":"coin","amount":20},{"type":"hint","amount":1},{"type":"coin","amount":50}],)"
        R"("finalReward":{"type":"ruby","amount":1},"backUpFinalReward":{"type":"coin","amount":100}})";
    // With quests from level 8, level 6 is two levels short and so within these three, which is
    // why the locked tile is shown there.
    static constexpr const char* TeaserOf3 = R"({"isActive":true,"teaseLevelUnlockAmount":3})";
    static constexpr const char* BadgeFrom10 = R"({"isActive":true,"hardFirstLevel":10,"veryHardFirstLevel":10})";
    // Both strings must match in full, so a missing, added or reordered parameter makes this
    // false.
    bool Logged(const std::string& name, const std::string& params) const {
        for (const auto& e : events)
            if (e.name == name && e.params == params) return true;
        return false;
    }
    // Adds a fixed line to the trace for each signal of type T and ignores what the signal
    // carries. All recorders write to the same list, so the trace also proves the order between
    // different signals. Tests call it after OpenMenu to keep the opening's own signals out.
    template <class T> void Record(const std::string& line) {
        Bootstrap()->FollowEvent<T>(Callback<T&>([this, line](T&) { trace.push_back(line); }), nullptr);
    }

    // Oldest first, so front() is the first event since SetUp.
    std::vector<LoggedEvent> events;
    std::vector<std::string> trace;
    // These pointers share ownership and keep the controllers alive past their scene. A test about
    // unloading must release them first.
    std::shared_ptr<MenuUIButtonViewController> home;
    std::shared_ptr<NavigationBarViewController> bar;
    std::shared_ptr<ComingSoonPageController> comingSoon;
};

}  // namespace MainMenuTesting
