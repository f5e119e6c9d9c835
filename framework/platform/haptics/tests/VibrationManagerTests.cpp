#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/tests/EngineTestSupport.h"
#include "framework/platform/haptics/VibrationManager.h"
#include "framework/platform/haptics/VibrationsPanel.h"

namespace Quenor::Vibrations {
namespace {

class VibrationManagerTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::SceneManager::Reset();
        data = std::make_unique<Engine::Testing::TemporaryPersistentData>();
        library = std::make_shared<RecordingHaptics>();
        HapticsLibrary::Set(library);
        VibrationManager::SetBackend(std::make_shared<VibrationManagerAndroid>());
    }
    void TearDown() override {
        VibrationManager::SetBackend(nullptr);
        HapticsLibrary::Set(nullptr);
        data.reset();
        Engine::SceneManager::Reset();
        EngineTest::TearDown();
    }
    std::vector<std::string>& Played() { return library->played; }

    std::unique_ptr<Engine::Testing::TemporaryPersistentData> data;
    std::shared_ptr<RecordingHaptics> library;
};

TEST_F(VibrationManagerTest, TheSwitchSilencesEverythingButClips) {
    struct Case { const char* name; bool set; int value; bool plays; };
    const Case cases[] = {{"absent", false, 0, true}, {"one", true, 1, true}, {"zero", true, 0, false}, {"two", true, 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::PlayerPrefs::DeleteKey(BaseVibrationManager::VIBRATION_STATUS_KEY);
        if (c.set) Engine::PlayerPrefs::SetInt(BaseVibrationManager::VIBRATION_STATUS_KEY, c.value);
        Played().clear();
        VibrationManager::VibratePreset("", VibrationPreset::LightImpact);
        VibrationManager::VibrateCustom("", 0.5f, 100, 0);
        VibrationManager::VibrateCurved("", [](float) { return 1.0f; }, [](float) { return 1.0f; }, 0.1f);
        Frames(12);
        const std::size_t vibrations = Played().size();
        VibrationManager::VibrateClip({"tick", ""}, 0.25f);
        EXPECT_EQ(VibrationManager::IsVibrationEnabled(), c.plays);
        if (c.plays)
            EXPECT_GE(vibrations, 3u);
        else
            EXPECT_EQ(vibrations, 0u);
        EXPECT_EQ(std::vector<std::string>(Played().begin() + vibrations, Played().end()),
                  (std::vector<std::string>{"load tick", "seek 0.25", "play"}));
    }
    VibrationManager::DisableVibration();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(BaseVibrationManager::VIBRATION_STATUS_KEY, -1), 0);
    VibrationManager::EnableVibration();
    EXPECT_TRUE(VibrationManager::IsVibrationEnabled());
}

TEST_F(VibrationManagerTest, ANameAlwaysPlaysWhatItWasFirstGiven) {
    VibrationManager::VibratePreset("tap", VibrationPreset::Soft);
    VibrationManager::VibratePreset("tap", VibrationPreset::HeavyImpact);
    VibrationManager::VibratePreset("", VibrationPreset::Rigid);
    VibrationManager::VibrateCustom("buzz", 0.4f, 50, 0.2f);
    VibrationManager::VibrateCustom("buzz", 1.0f, 10, 0);
    EXPECT_EQ(Played(), (std::vector<std::string>{"preset SoftImpact", "preset SoftImpact", "preset RigidImpact", "constant 0.4 50 0.2",
                                                  "constant 0.4 50 0.2"}));
    EXPECT_TRUE(VibrationManager::VibrationData().count("tap"));
    EXPECT_FALSE(VibrationManager::VibrationData().count(""));

    VibrationManager::SetPresetVibration("later", VibrationPreset::Success);
    VibrationManager::SetPresetVibration("", VibrationPreset::Failure);
    EXPECT_EQ(Played().size(), 5u) << "storing plays nothing";
    VibrationManager::VibratePreset("later", VibrationPreset::Warning);
    EXPECT_EQ(Played().back(), "preset Success");
}

TEST_F(VibrationManagerTest, CustomVibrationsAndTheAmplitudeMultiplier) {
    VibrationManager::SetAndroidAmplitudeMultiplier(0.5f);
    VibrationManager::VibrateCustom("", 0.8f, 120, 0);
    VibrationManager::VibrateCustom("", 0.8f, 120, 0.2f);
    VibrationManager::VibratePreset("", VibrationPreset::HeavyImpact);
    EXPECT_EQ(Played(), (std::vector<std::string>{"emphasis 0.4 120", "constant 0.4 120 0.2", "preset HeavyImpact"}));

    const VibrationParameters none = VibrationManager::GetCustomVibration("never");
    EXPECT_EQ(none.Amplitude + none.Frequency + none.Duration, 0.0f);
    EXPECT_FALSE(VibrationManager::CustomVibrationData().count("never"));
}

TEST_F(VibrationManagerTest, ACurvedVibrationRetriggersShortPiecesEachFrame) {
    VibrationManager::SetAndroidAmplitudeMultiplier(0.5f);
    EXPECT_EQ(Engine::GameObject::Find(BaseVibrationManager::HOST_NAME), nullptr);
    VibrationManager::VibrateCurved("", [](float t) { return t; }, [](float) { return 0.25f; }, 0.1f);
    ASSERT_NE(Engine::GameObject::Find(BaseVibrationManager::HOST_NAME), nullptr);
    Frames(20, 0.02);
    ASSERT_GE(library->constants.size(), 5u);
    ASSERT_LE(library->constants.size(), 7u);
    for (const auto& piece : library->constants) {
        EXPECT_FLOAT_EQ(piece.duration, VibrationManagerAndroid::CurvedPieceSeconds);
        EXPECT_FLOAT_EQ(piece.frequency, 0.25f);
    }
    EXPECT_FLOAT_EQ(library->constants.front().amplitude, 0.0f);
    EXPECT_GT(library->constants.back().amplitude, 0.45f) << "the last piece is at t = 1 or a little beyond, halved";
}

TEST_F(VibrationManagerTest, TheIOSBackEndFollowsTheCurvesOnOneVibration) {
    VibrationManager::SetBackend(std::make_shared<VibrationManagerIOS>());
    VibrationManager::VibrateCustom("", 0.8f, 120, 0.3f);
    VibrationManager::VibrateCurved("", [](float t) { return 1 - t; }, [](float) { return 0.5f; }, 0.1f);
    Frames(10, 0.02);
    ASSERT_GE(Played().size(), 3u);
    EXPECT_EQ(Played()[0], "constant 0.8 120 0.3") << "no multiplier off Android";
    EXPECT_EQ(Played()[1], "constant 1 0.5 0.1");
    EXPECT_EQ(Played()[2].rfind("level ", 0), 0u);
}

TEST_F(VibrationManagerTest, TheDesktopPlaysNothing) {
    VibrationManager::SetBackend(nullptr);
    Engine::Application::SetPlatform("Desktop");
    VibrationManager::VibratePreset("", VibrationPreset::Success);
    VibrationManager::VibrateCustom("", 1, 1, 1);
    VibrationManager::VibrateClip({"x", ""}, 0);
    EXPECT_NE(dynamic_cast<VibrationManagerPlaceholder*>(&VibrationManager::Backend()), nullptr);
    EXPECT_TRUE(Played().empty());
}

TEST_F(VibrationManagerTest, ThePanelTriesAndStoresVibrations) {
    library->capabilities = {true, false, true, false};
    VibrationsPanel panel;
    EXPECT_TRUE(panel.IsVersionSupported());
    EXPECT_FALSE(panel.IsAdvancedHapticsSupported());
    panel.SetAmplitude(0.6f);
    panel.SetFrequency(80);
    panel.SetDuration(0.1f);
    panel.SetTargetEnum(3);
    EXPECT_EQ(panel.Amplitude(), 0.0f) << "a new target loads its stored values";
    panel.SetAmplitude(0.6f);
    panel.SetCustomVibration();
    EXPECT_FLOAT_EQ(VibrationManager::GetCustomVibration("3").Amplitude, 0.6f);
    panel.SetTargetEnum(4);
    panel.SetTargetEnum(3);
    EXPECT_FLOAT_EQ(panel.Amplitude(), 0.6f);
    panel.VibrateCustom();
    panel.SetVibrationPattern(VibrationPreset::Warning);
    panel.VibratePreset();
    EXPECT_EQ(Played(), (std::vector<std::string>{"emphasis 0.6 0", "preset Warning"}));
}

}  // namespace
}  // namespace Quenor::Vibrations
