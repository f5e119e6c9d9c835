/*
 * Tests that the stored vibration switch decides whether a pulse is played, and that a named
 * vibration keeps the preset it was first given. Each test runs on temporary stored data with the
 * manager reset, and reads its result from the list of played pulses.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/PlayerPrefs.h"
#include "engine/core/tests/EngineTestSupport.h"
#include "framework/core/VibrationManager.h"

namespace Quenor::Ostrel {
namespace {

class VibrationManagerTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        data = std::make_unique<Engine::Testing::TemporaryPersistentData>();
        VibrationManager::Reset();
    }
    void TearDown() override {
        // The manager is reset while the temporary data still exists, as in SetUp, where the data
        // is created first.
        VibrationManager::Reset();
        data.reset();
        EngineTest::TearDown();
    }
    std::unique_ptr<Engine::Testing::TemporaryPersistentData> data;
};

TEST_F(VibrationManagerTest, TheSwitchGatesThePulses) {
    struct Case { const char* name; bool set; int value; bool plays; };
    // An absent entry counts as on. Of the stored values tried only 1 does; 2 is off just like 0.
    const Case cases[] = {{"absent", false, 0, true}, {"one", true, 1, true}, {"zero", true, 0, false},
                          {"two", true, 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::PlayerPrefs::DeleteKey(VibrationManager::VIBRATION_STATUS_KEY);
        if (c.set) Engine::PlayerPrefs::SetInt(VibrationManager::VIBRATION_STATUS_KEY, c.value);
        // The list grows with every pulse, so it is emptied to make the count belong to this row
        // alone.
        VibrationManager::ClearPlayedPulses();
        VibrationManager::VibratePreset("", VibrationPreset::LightImpact);
        EXPECT_EQ(VibrationManager::PlayedPulses().size(), c.plays ? 1u : 0u);
        EXPECT_EQ(VibrationManager::IsVibrationEnabled(), c.plays);
    }
    VibrationManager::DisableVibration();
    EXPECT_FALSE(VibrationManager::IsVibrationEnabled());
    VibrationManager::EnableVibration();
    EXPECT_TRUE(VibrationManager::IsVibrationEnabled());
}

TEST_F(VibrationManagerTest, ANamedVibrationKeepsItsFirstPreset) {
    VibrationManager::VibratePreset("tap", VibrationPreset::Soft);
    // "tap" is already bound to Soft, so HeavyImpact is ignored and Soft plays twice. An empty
    // name binds nothing: Rigid and Success each play as given.
    VibrationManager::VibratePreset("tap", VibrationPreset::HeavyImpact);
    VibrationManager::VibratePreset("", VibrationPreset::Rigid);
    VibrationManager::VibratePreset("", VibrationPreset::Success);
    std::vector<VibrationPreset> expected{VibrationPreset::Soft, VibrationPreset::Soft, VibrationPreset::Rigid,
                                          VibrationPreset::Success};
    EXPECT_EQ(VibrationManager::PlayedPulses(), expected);
}

}  // namespace
}  // namespace Quenor::Ostrel
