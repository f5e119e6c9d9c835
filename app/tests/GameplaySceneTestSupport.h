// The "Gameplay" scene opened by name on the manual clock, as `lexora --scene Gameplay` does, with
// the pointer tracing words on its board and tapping its buttons.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Scenes.h"
#include "app/UiFrame.h"
#include "app/tests/AppTestSupport.h"
#include "architecture/RootContextCreator.h"
#include "engine/core/SceneManager.h"
#include "engine/core/tests/EngineTestSupport.h"
#include "engine/render/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "framework/ads/Ads.h"
#include "framework/ads/TestAdNetwork.h"
#include "framework/ads/MediationConfig.h"
#include "framework/ads/TestAdPage.h"
#include "framework/ads/mediation/max/MaxAdManager.h"
#include "engine/ui/Graphic.h"
#include "framework/core/ConnectionListener.h"
#include "framework/core/Initializer.h"
#include "framework/core/MainThreadDispatcher.h"
#include "framework/core/RemoteConfigPanel.h"
#include "game/composition/GameContextTemplates.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"
#include "game/gameplay/DictionaryService.h"
#include "game/gameplay/NormalGameBoardController.h"
#include "game/gameplay/board/BoardView.h"
#include "game/gameplay/board/GameplayBoardDriver.h"
#include "game/hud/HudView.h"

namespace Lexora::AppTesting {

class GameplaySceneTest : public Lexora::AppTesting::AppTest {
protected:
    // The network the mediation rules name for every ad type.
    std::string adNetwork = "test";
    void SetUp() override {
        AppTest::SetUp();
        Quenor::Ostrel::Ads::Reset();
    }
    void TearDown() override {
        Quenor::Ostrel::Ads::Reset();
        // The rules may name Max, whose manager starts its SDK once per process.
        Quenor::Ostrel::Monetization::Internal::MaxAdManager::ResetProcess();
        AppTest::TearDown();
        Quenor::Ostrel::RemoteConfigPanel::ModifiedParametersDict.clear();
        RCService::Reset();
        Quenor::Ostrel::Initializer::Reset();
        Engine::TweenManager::Reset();
    }
    // Opens the scene by name and steps until the start-up hold is over and the board is built.
    GameplayBoardDriver* Open(const char* scene = "Gameplay") {
        Lexora::App::RegisterScenes();
        // The session's input routing, as `lexora` makes it before the first scene.
        Lexora::App::EnsureEventSystem();
        GameContextTemplates::Register();
        Quenor::Kelvar::RootContextCreator::LoadContexts();
        // The ads as the start-up's early and post-privacy steps start them, the test network serving
        // (its events come through the main-thread queue, its requests wait for the connection).
        Quenor::Ostrel::MainThreadDispatcher::Init();
        Quenor::Ostrel::ConnectionListener::Init();
        // No remote-configuration manager serves the shipped rules here: name the test network as they do
        // (or the network the test names).
        Quenor::Ostrel::RemoteConfigPanel::ModifiedParametersDict[Quenor::Ostrel::Monetization::Internal::MediationConfig::RC_KEY] =
            Quenor::Ostrel::Monetization::Internal::MediationConfig::GetSingleMediationConfig(adNetwork).ToJson();
        Quenor::Ostrel::Ads::EarlyInit();
        Quenor::Ostrel::Ads::Init();
        Engine::SceneManager::LoadScene(scene);
        Step();
        Quenor::Ostrel::Initializer::StartLoadingProcess();
        for (int i = 0; i < 200 && Quenor::Ostrel::Initializer::LoaderHoldRequired(); ++i) Step();
        Step();
        Step();
        return Engine::SceneManager::FindObjectOfType<GameplayBoardDriver>();
    }
    // Opens level `level` of `language` with its word graph read and its tiles risen and touchable.
    std::shared_ptr<NormalGameBoardController> OpenLevel(int level, GameplayBoardDriver*& driver, const char* language = "EN") {
        PersistentDataService::SetString("Language", language);
        PersistentDataService::SetInt("CurrentLevel", level);
        driver = Open();
        if (!driver) return nullptr;
        auto board = std::dynamic_pointer_cast<NormalGameBoardController>(driver->Controller());
        if (!board || !board->LiveLevelModel()) return nullptr;
        auto dictionary = Quenor::Kelvar::RootContextCreator::ProjectContext()->Resolve<DictionaryService>();
        if (dictionary->CurrentLoad()) dictionary->CurrentLoad()->WaitUntilRead();
        Step();
        StepFor(1.2);
        return board;
    }
    static Engine::Vector2 TileCentre(BoardView* view, HexagonTileController* t) {
        const Engine::Vector2 local =
            BoardRendererUtility::CalculateTileCenter(HexCoord(t->Coordinate()), *view->GetBoardRenderingManager()->boardRenderingData);
        const Engine::Vector3 p = view->RectTransform()->GameObject()->TransformPoint({local.x, local.y, 0});
        return {p.x, p.y};
    }
    void Trace(BoardView* view, const std::vector<HexagonTileController*>& tiles) {
        Engine::Input::QueueMouseButton(0, true, TileCentre(view, tiles.front()));
        Step(1.0 / 60);
        for (std::size_t i = 1; i < tiles.size(); ++i) {
            Engine::Input::QueueMouseMove(TileCentre(view, tiles[i]));
            Step(1.0 / 60);
            Step(1.0 / 60);
        }
        Engine::Input::QueueMouseButton(0, false, TileCentre(view, tiles.back()));
        Step(1.0 / 60);
    }
    // The desktop test network's ad on screen: its fill arrives a moment after each request, its page
    // counts down and the player closes it.
    using TestAdSdk = Quenor::Ostrel::Monetization::Internal::TestAdSdk;
    using TestAdPage = Quenor::Ostrel::Monetization::Internal::TestAdPage;
    void WaitForAdFill() { StepFor(TestAdSdk::FILL_DELAY_SECONDS + 0.3); }
    void CloseAdPage() {
        if (TestAdPage* page = TestAdPage::Current()) TapOn(Engine::RectTransform::Of(page->closeButton->GameObject()));
        StepFor(0.2);
    }
    void WatchAdPage() {
        StepFor(TestAdSdk::COUNTDOWN_SECONDS + 0.2);
        CloseAdPage();
    }
    // A tap of the pointer on a rect's centre on the screen: pressed in one frame, released in the next.
    void TapOn(Engine::RectTransform* rect) {
        const auto corners = rect->GetWorldCorners();
        const Engine::Vector2 p = Engine::RectTransformUtility::WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
        Engine::Input::QueueMouseButton(0, true, p);
        Step(1.0 / 60);
        Engine::Input::QueueMouseButton(0, false, p);
        Step(1.0 / 60);
    }
};

// A level of the scene played with its HUD: the board risen and touchable, the HUD's and the bottom
// buttons' views found, in a data folder of the test's own.
class HudSceneFixture : public GameplaySceneTest {
protected:
    void SetUp() override {
        GameplaySceneTest::SetUp();
        store.Use();
    }
    bool Play(int level, const char* language = "EN") {
        board = OpenLevel(level, driver, language);
        if (!board) return false;
        for (int i = 0; i < 100 && !board->IsBoardInteractable(); ++i) Step(1.0 / 30);
        hud = Engine::SceneManager::FindObjectOfType<HUDView>();
        buttons = Engine::SceneManager::FindObjectOfType<UIButtonView>();
        return hud && buttons && board->IsBoardInteractable();
    }
    void Tap(Engine::Component* c) { TapOn(Engine::RectTransform::Of(c->GameObject())); }

    Engine::Testing::TemporaryPersistentData store;
    GameplayBoardDriver* driver = nullptr;
    std::shared_ptr<NormalGameBoardController> board;
    HUDView* hud = nullptr;
    UIButtonView* buttons = nullptr;
};

}  // namespace Lexora::AppTesting
