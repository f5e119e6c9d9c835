// The "Gameplay" scene opened by name, as `lexora --scene Gameplay` does: once the project context
// exists, the board context shows the current level's board.
#include <gtest/gtest.h>

#include "app/Scenes.h"
#include "app/tests/AppTestSupport.h"
#include "architecture/RootContextCreator.h"
#include "engine/core/SceneManager.h"
#include "engine/core/tests/EngineTestSupport.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/board/GameplayBoardDriver.h"
#include "game/gameplay/board/GameplayScene.h"
#include "framework/core/Initializer.h"
#include "game/shell/composition/GameContextTemplates.h"

namespace {

class GameplaySceneTest : public Lexora::AppTesting::AppTest {
protected:
    void TearDown() override {
        AppTest::TearDown();
        Quenor::Ostrel::Initializer::Reset();
        Engine::TweenManager::Reset();
    }
};

TEST_F(GameplaySceneTest, OpensByNameWithTheCurrentLevelsBoard) {
    Engine::Testing::TemporaryPersistentData store;
    Lexora::App::RegisterScenes();
    GameContextTemplates::Register();
    Quenor::Kelvar::RootContextCreator::LoadContexts();
    ASSERT_TRUE(Engine::SceneManager::Exists("Gameplay"));
    Engine::SceneManager::LoadScene("Gameplay");
    Step();
    // The scene waits while the start-up hold lasts.
    EXPECT_EQ(Engine::SceneManager::FindObjectOfType<GameplayBoardDriver>(), nullptr);
    Quenor::Ostrel::Initializer::StartLoadingProcess();
    for (int i = 0; i < 200 && Quenor::Ostrel::Initializer::LoaderHoldRequired(); ++i) Step();
    ASSERT_FALSE(Quenor::Ostrel::Initializer::LoaderHoldRequired());
    Step();
    Step();
    auto* driver = Engine::SceneManager::FindObjectOfType<GameplayBoardDriver>();
    ASSERT_NE(driver, nullptr);
    EXPECT_FALSE(driver->Tiles().empty());
    ASSERT_NE(driver->boardView, nullptr);
    EXPECT_EQ(driver->boardView->GetBoardRenderingManager()->TilesCount(), static_cast<int>(driver->Tiles().size()));
}

}  // namespace
