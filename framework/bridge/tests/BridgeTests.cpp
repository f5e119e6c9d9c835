/*
 * Checks the bridge from both ends: a call goes in through a library facade, and its effect is
 * looked for on the framework side, or the other way round. Both sides keep static state, so the
 * fixture clears all of it before and after each test. Time and scenes are moved on by hand, with
 * frames and immediate scene loads, which lets a test look at the state just before and just after
 * a change.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "architecture/BridgeFacades.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "framework/bridge/BridgeClasses.h"
#include "framework/ads/BottomArea.h"
#include "framework/core/Initializer.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/core/SuperUser.h"
#include "framework/core/tests/KernelTestSupport.h"

namespace Quenor::Kelvar::Ostrel {
namespace {

namespace Framework = ::Quenor::Ostrel;

class BridgeTest : public Framework::Testing::KernelTest {
protected:
    // The base goes up first and comes down last, so the resets on both ends run while the kernel
    // set up by the base is still there.
    void SetUp() override {
        KernelTest::SetUp();
        ResetAll();
    }
    void TearDown() override {
        ResetAll();
        KernelTest::TearDown();
    }
    // Clears the library facades and the framework services alike. A listener left on either side
    // would still refer to the local variables of a finished test.
    void ResetAll() {
        Log::Reset();
        SuperUser::Reset();
        Initializer::Reset();
        BottomArea::Reset();
        NativeData::Reset();
        ::Kelvar::Runtime::WrappedOstrel::GameData::Analytics::Reset();
        Framework::Initializer::Reset();
        Framework::RemoteConfigManager::Reset();
        Framework::Monetization::BottomArea::ResetListeners();
        Framework::SuperUser::Reset();
    }
};

// dynamic_cast on a pointer gives null for a wrong type instead of throwing, so one wrong wrapper
// fails its own line and the others are still checked.
TEST_F(BridgeTest, EveryFacadeFindsItsBridgeClass) {
    EXPECT_NE(dynamic_cast<LogWrapper*>(&Log::Wrapper()), nullptr);
    EXPECT_NE(dynamic_cast<AnalyticsWrapper*>(&::Kelvar::Runtime::WrappedOstrel::GameData::Analytics::Wrapper()), nullptr);
    EXPECT_NE(dynamic_cast<SuperUserWrapper*>(&SuperUser::Wrapper()), nullptr);
    EXPECT_NE(dynamic_cast<InitializerWrapper*>(&Initializer::Wrapper()), nullptr);
    EXPECT_NE(dynamic_cast<BottomAreaWrapper*>(&BottomArea::Wrapper()), nullptr);
    EXPECT_NE(dynamic_cast<NativeDataWrapper*>(&NativeData::Wrapper()), nullptr);
}

TEST_F(BridgeTest, LibraryLinesAreFrameworkLinesUnderTheFrameworkLevel) {
    Engine::Debug::Capture capture;
    Framework::Log::SetLogRate(Framework::LogLevel::Suppress);
    Log::Error("CTX", "hidden");
    // Counts the captured lines of any kind, so this also fails when the message comes out under
    // another tag or log type.
    EXPECT_EQ(capture.Lines().size(), 0u);
    Framework::Log::SetLogRate(Framework::LogLevel::Error);
    Log::Error("CTX", "shown");
    Log::Warning("CTX", "below the level");
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "OSTREL/CTX: shown"));
    EXPECT_FALSE(capture.Contains("below the level"));
}

TEST_F(BridgeTest, LoaderHoldCallbacksWaitForTheEndOfTheHold) {
    int before = 0, after = 0;
    Initializer::AddLoaderHoldCompletedListener(Callback<>([&] { ++before; }));
    EXPECT_EQ(before, 0);
    Framework::RemoteConfigManager::UseInstance(std::make_shared<Framework::RemoteConfigManagerPlaceholder>());
    Framework::RemoteConfigManager::Init();
    Framework::Initializer::StartLoadingProcess();
    // At most 10 frames: a hold that does not end fails at the next line instead of looping for
    // ever.
    for (int i = 0; i < 10 && Framework::Initializer::LoaderHoldRequired(); ++i) Frame();
    // ASSERT leaves the test here, because the counts below mean nothing while the hold lasts.
    ASSERT_FALSE(Framework::Initializer::LoaderHoldRequired());
    EXPECT_EQ(before, 1);
    Initializer::AddLoaderHoldCompletedListener(Callback<>([&] { ++after; }));
    // No frame runs between adding the listener and this check, so the call has to come from
    // inside the add itself.
    EXPECT_EQ(after, 1);
}

TEST_F(BridgeTest, APersistentBottomAreaListenerSurvivesSceneUnloads) {
    std::vector<std::pair<float, float>> persistent, plain;
    BottomArea::AddPersistentListener(Callback<float, float>([&](float a, float b) { persistent.emplace_back(a, b); }));
    BottomArea::AddListener(Callback<float, float>([&](float a, float b) { plain.emplace_back(a, b); }));
    // Before an area exists the height reads 0 and the close button refuses listeners, though both
    // visibility lists have just accepted theirs.
    EXPECT_EQ(BottomArea::RelativeSafeHeight(), 0.0f);
    EXPECT_THROW(BottomArea::AddCloseButtonListener(Callback<>([] {})), std::logic_error);

    Engine::SceneManager::Register("One", 0, [](Engine::Scene&) {});
    Engine::SceneManager::Register("Two", 1, [](Engine::Scene&) {});
    // Two loads, so that one scene gives way to another before the area is shown; the plain
    // listener must be gone by then.
    Engine::SceneManager::LoadSceneImmediate("One");
    Engine::SceneManager::LoadSceneImmediate("Two");
    Framework::Monetization::BottomArea area;
    area.Activate({320, 55});
    // Read from the framework rather than worked out here, so the expected pairs do not depend on
    // the screen the test runs on.
    const float safe = Framework::Monetization::BottomArea::RelativeSafeHeight();
    EXPECT_EQ(BottomArea::RelativeSafeHeight(), safe);
    area.Deactivate();
    // One pair from Activate() and one from Deactivate(), in that order; an extra or repeated call
    // would fail the comparison too.
    EXPECT_EQ(persistent, (std::vector<std::pair<float, float>>{{safe, 0.0f}, {0.0f, 0.0f}}));
    EXPECT_TRUE(plain.empty());
}

TEST_F(BridgeTest, SuperUserAndDeviceDataComeFromTheFramework) {
    EXPECT_EQ(SuperUser::IsActive(), Framework::SuperUser::IsActive());
    int activated = 0;
    SuperUser::AddAdminActivatedListener(Callback<>([&] { ++activated; }));
    Framework::SuperUser::NotifyAdminActivated();
    EXPECT_EQ(activated, 1);
    // Compared with the framework's answer, not with constants, so the test holds on any device.
    EXPECT_EQ(NativeData::VersionCode(), Framework::NativeData::VersionCode());
    EXPECT_EQ(NativeData::ScreenSize(), Framework::NativeData::ScreenSize());
}

}  // namespace
}  // namespace Quenor::Kelvar::Ostrel
