/*
 * Runs the orientation manager against a simulated rotation setting and screen size, and checks
 * which directions the application then allows and which listeners are called. A test picks the
 * allowed directions and passes them to Start, which initialises the manager, adds a persistent
 * listener, loads a scene and drives one frame. The manager and the UI elements hold static state,
 * so both are reset before and after a test.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "framework/core/OrientationManager.h"
#include "framework/core/PlatformServices.h"
#include "framework/core/UIElements.h"
#include "framework/core/tests/KernelTestSupport.h"

namespace Quenor::Ostrel::Testing {
namespace {

using Engine::ScreenOrientation;

// Stands in for the device's rotation setting. The fixture keeps a shared pointer to it, so a test
// can flip the flag after the manager has received it.
class SwitchableDetector : public BaseAutoRotationDetector {
public:
    bool enabled = true;
    bool AutoRotationEnabled() const override { return enabled; }
};

class Orientation : public KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        UIElements::Reset();
        OrientationManager::Reset();
        detector = std::make_shared<SwitchableDetector>();
        OrientationManager::UseAutoRotationDetector(detector);
        Engine::Application::SetScreenSize(1080, 1920);
        // Two empty scenes are enough: the tests need a scene change, not scene content.
        Engine::SceneManager::Register("a", 0, [](Engine::Scene&) {});
        Engine::SceneManager::Register("b", 1, [](Engine::Scene&) {});
    }
    void TearDown() override {
        OrientationManager::Reset();
        UIElements::Reset();
        KernelTest::TearDown();
    }
    void Start(Engine::Application::Autorotation allowed) {
        // Set before Init, because the manager later narrows this set while rotation is locked and
        // widens it again afterwards.
        Engine::Application::SetAllowedAutorotation(allowed);
        OrientationManager::Init();
        OrientationManager::AddPersistentListener(
            OrientationManager::OrientationListener([this](ScreenOrientation o, Engine::Vector2 size) { heard.emplace_back(o, size); }));
        Engine::SceneManager::LoadSceneImmediate("a");
        Frame();
    }
    static bool LandscapeAllowed() {
        auto a = Engine::Application::AllowedAutorotation();
        return a.landscapeLeft || a.landscapeRight;
    }

    std::shared_ptr<SwitchableDetector> detector;
    std::vector<std::pair<ScreenOrientation, Engine::Vector2>> heard;
};

const Engine::Application::Autorotation kPortraitOnly{true, false, false, false};
const Engine::Application::Autorotation kAll{true, true, true, true};

TEST_F(Orientation, PortraitOnlyNeedsNoLockChecker) {
    Start(kPortraitOnly);
    EXPECT_EQ(OrientationManager::CurrentOrientation(), ScreenOrientation::Portrait);
    EXPECT_FALSE(OrientationManager::AutoRotationNeeded());
    // With a single allowed direction there is nothing to lock, so the checker is not started.
    EXPECT_FALSE(OrientationManager::LockCheckerRunning());
    EXPECT_FALSE(LandscapeAllowed());
}

TEST_F(Orientation, RotationLockFollowsTheDevice) {
    detector->enabled = false;
    Start(kAll);
    EXPECT_TRUE(OrientationManager::LockCheckerRunning());
    EXPECT_FALSE(LandscapeAllowed());   // held to the current shape
    // Upside-down portrait has the same shape as the current screen, so the lock leaves it allowed
    // and removes the landscape directions.
    EXPECT_TRUE(Engine::Application::AllowedAutorotation().portraitUpsideDown);
    detector->enabled = true;
    // Flipping the flag notifies nobody; the checker has to look again, and the longer frame step
    // gives it time to do so.
    Frame(1.1);
    EXPECT_TRUE(LandscapeAllowed());
    EXPECT_TRUE(OrientationManager::LatestLockState());

    // The switch works at once, with no frame in between, and false wins although the device still
    // permits rotation.
    OrientationManager::SetAutoRotation(false);
    EXPECT_FALSE(LandscapeAllowed());
    OrientationManager::SetAutoRotation(true);
    EXPECT_TRUE(LandscapeAllowed());

    Engine::SceneManager::LoadSceneImmediate("b");
    Frame();
    EXPECT_TRUE(OrientationManager::LockCheckerRunning());   // started again for the new scene
}

TEST_F(Orientation, SizeChangesReachTheListeners) {
    Start(kAll);
    int plain = 0;
    OrientationManager::AddListener(OrientationManager::OrientationListener([&](ScreenOrientation, Engine::Vector2) { ++plain; }));
    Engine::Application::SetScreenSize(1920, 1080);
    Frames(2);
    // One entry means that Start itself reported nothing: the initial shape is not announced, only
    // the change to 1920 by 1080.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first, ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(heard[0].second.x, 1920.0f);
    EXPECT_EQ(plain, 1);

    // An unchanged shape and size calls nobody; after a scene change the plain listener is gone.
    UIElements::CanvasTransform()->GetComponent<OrientationManager>()->OnRectTransformDimensionsChange();
    EXPECT_EQ(heard.size(), 1u);
    Engine::SceneManager::LoadSceneImmediate("b");
    Engine::Application::SetScreenSize(1080, 1920);
    Frames(2);
    // The persistent listener survives the scene change and hears the second resize, while the
    // plain one stays at a single call.
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(OrientationManager::CurrentOrientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(plain, 1);
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
