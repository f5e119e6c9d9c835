/*
 * Checks how a device gets its score and its tier. On the fake Android device, memory, API level
 * and a graphics score from a JSON table are weighted and added, and remote configuration can
 * replace the weights and thresholds. The score is kept after the first successful computation
 * while the thresholds are read again, so tests that change the device or the weights reset the
 * classifier first. Other tests cover the graphics keys, the shipped table and the desktop
 * placeholder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/Debug.h"
#include "framework/core/OstrelJson.h"
#include "framework/platform/DeviceClassifierAndroid.h"
#include "framework/platform/tests/AndroidTestSupport.h"

namespace Quenor::Ostrel {
namespace {

class AndroidClassifier : public Testing::AndroidTest {
protected:
    void SetUp() override {
        AndroidTest::SetUp();
        backend = UseFake();
        backend->SetStatus(true);
        // A temporary folder supplies tiers.json, so the expected scores depend on these four
        // entries and not on the shipped table.
        data = std::make_unique<Testing::TemporaryDataFolder>();
        data->Write("tiers.json", R"({"ARM Mali-G76 MP4": 60, "Qualcomm Adreno 618": 40,
            "Imagination Technologies PowerVR Rogue GE8320": 30, "Qualcomm Adreno 740": 90})");
    }
    void TearDown() override {
        data.reset();
        AndroidTest::TearDown();
    }
    void Configure(const std::string& json) { backend->live[BaseDeviceClassifier::CONFIG_KEY] = json; }

    std::shared_ptr<Testing::FakeRemoteConfigBackend> backend;
    std::unique_ptr<Testing::TemporaryDataFolder> data;
};

// The rows fit 3.75 points per unit of memory, 0.4 of the graphics score and 6/7 of a point per
// API level. The first is 8 × 3.75 + 50 × 0.4 + 35 × 6/7 = 30 + 20 + 30 = 80, and the third is
// 11.25 + 16 + 24 = 51.25.
TEST_F(AndroidClassifier, ScoreRowsWithTheDefaultConfiguration) {
    struct Case {
        float memory;
        const char* vendor;
        const char* device;
        int level;
        double score;
        DeviceClass tier;
    };
    const Case cases[] = {
        {8, "ARM", "Mali-G99", 35, 80.0, DeviceClass::Tier1},   // not in the table: 50
        {6, "ARM", "Mali-G76 MC4", 33, 74.785714, DeviceClass::Tier2},
        {3, "Qualcomm", "Adreno (TM) 618", 28, 51.25, DeviceClass::Tier2},
        {2, "Imagination Technologies", "PowerVR Rogue GE8320", 26, 41.785714, DeviceClass::Tier3},
        {12, "Qualcomm", "Adreno (TM) 740", 34, 110.142857, DeviceClass::Tier1},   // memory is not capped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        // The score is kept between requests, so without a reset each row would see the score of
        // the first.
        DeviceClassifier::Reset();
        Device().totalMemory = c.memory;
        Device().apiLevel = c.level;
        Engine::Application::SetGraphicsDevice(c.vendor, c.device);
        EXPECT_NEAR(DeviceClassifier::Score(), c.score, 1e-4);
        EXPECT_EQ(DeviceClassifier::GetDeviceType(), c.tier);
    }
}

TEST_F(AndroidClassifier, ThresholdsAreLowerBoundsOfTheStrongerTier) {
    // With memory and API level weighted zero, the score is the neutral graphics score times its
    // coefficient: 50 × 1 = 50 and 50 × 1.5 = 75. Both land exactly on a default threshold and
    // must get the stronger tier.
    const std::pair<const char*, DeviceClass> cases[] = {
        {R"({"androidConfig":{"memoryCoefficient":0,"apiLevelCoefficient":0,"gpuCoefficient":1}})", DeviceClass::Tier2},     // 50
        {R"({"androidConfig":{"memoryCoefficient":0,"apiLevelCoefficient":0,"gpuCoefficient":1.5}})", DeviceClass::Tier1},   // 75
    };
    for (const auto& [config, tier] : cases) {
        SCOPED_TRACE(config);
        DeviceClassifier::Reset();
        Configure(config);
        EXPECT_EQ(DeviceClassifier::GetDeviceType(), tier);
    }
}

TEST_F(AndroidClassifier, ScoreIsKeptWhileThresholdsAreReadAtEachRequest) {
    Device().totalMemory = 8;
    Device().apiLevel = 35;
    EXPECT_EQ(DeviceClassifier::GetDeviceType(), DeviceClass::Tier1);   // 80
    // Computed anew, the score would be 3.75 + 20 + 30 = 53.75. It stays at 80, while the new
    // upper threshold of 90 already moves the device from Tier1 to Tier2.
    Device().totalMemory = 1;
    Configure(R"({"androidConfig":{"tierThresholds":[50,90]}})");
    EXPECT_NEAR(DeviceClassifier::Score(), 80.0, 1e-4);
    EXPECT_EQ(DeviceClassifier::GetDeviceType(), DeviceClass::Tier2);
}

TEST_F(AndroidClassifier, ThresholdsThatAreNotTwoNumbersFallBackToTheDefaults) {
    Device().totalMemory = 8;
    Device().apiLevel = 35;   // 80
    // If the lone 90 were used as the upper bound, a score of 80 would miss Tier1. The default of
    // 75 keeps it there. No reset is needed between the rows, as the thresholds are read at each
    // request.
    for (const char* config : {R"({"androidConfig":{"tierThresholds":[90]}})", R"({"androidConfig":{"tierThresholds":[]}})"}) {
        SCOPED_TRACE(config);
        Configure(config);
        Engine::Debug::Capture capture;
        EXPECT_EQ(DeviceClassifier::GetDeviceType(), DeviceClass::Tier1);
        EXPECT_TRUE(capture.Contains(Engine::LogType::Warning, "tierThresholds"));
    }
}

TEST_F(AndroidClassifier, AFailedMemoryQueryIsNotKept) {
    // The last argument limits the failure to one call, so the second Score reaches the device and
    // computes the full value.
    Java().FailOn("com.quenor.deviceclassifier.DeviceClassifier.GetTotalMemory", "java.lang.RuntimeException", "no memory info", 1);
    EXPECT_THROW(DeviceClassifier::Score(), Engine::Java::JavaException);
    Device().totalMemory = 8;
    Device().apiLevel = 35;
    EXPECT_NEAR(DeviceClassifier::Score(), 80.0, 1e-4);
}

TEST_F(AndroidClassifier, AnUnreadableTableScoresEveryDeviceNeutral) {
    Device().totalMemory = 6;
    Device().apiLevel = 33;
    Engine::Application::SetGraphicsDevice("ARM", "Mali-G76 MC4");   // 60 in a readable table
    // The three tables are a list instead of an object, a score that is text, and JSON without its
    // closing brace. A single bad entry is enough to drop the whole table.
    for (const char* table : {"[60, 40]", R"({"ARM Mali-G76 MP4": "sixty"})", "{\"ARM Mali-G76 MP4\": 6"}) {
        SCOPED_TRACE(table);
        DeviceClassifier::Reset();
        data->Write("tiers.json", table);
        Engine::Debug::Capture capture;
        // The terms are memory 6 × 3.75, the neutral 50 × 0.4 and API level 33 × 6/7. With the
        // table's 60 the middle term would be 24.
        EXPECT_NEAR(DeviceClassifier::Score(), 22.5 + 20 + 28.285714, 1e-4);
        EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "graphics score table"));
    }
}

TEST(GraphicsKeys, VendorThenTheNormalisedDeviceName) {
    // The trademark sign is dropped wherever it stands, with its space, and an upper-case MC
    // before the core count becomes MP. The vendor is put in front unchanged.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"ARM", "Mali-G76 MC4", "ARM Mali-G76 MP4"},
        {"ARM", "Mali-G72 MP3", "ARM Mali-G72 MP3"},
        {"Qualcomm", "Adreno (TM) 640", "Qualcomm Adreno 640"},
        {"ARM", "Mali-G52 MC2 (TM)", "ARM Mali-G52 MP2"},
        {"ARM", "Mali-G52 mc2", "ARM Mali-G52 mc2"},   // ordinal, case-sensitive
    };
    for (const auto& [vendor, device, key] : cases) EXPECT_EQ(DeviceClassifierAndroid::GraphicsKey(vendor, device), key);
}

// The shipped table: every key as the classifier forms it, every score between 0 and 100.
TEST(GraphicsScoreTable, ShippedTableReadsAndHoldsNormalisedKeys) {
    std::ifstream file(std::string(LEXORA_SOURCE_DIR) + "/data/tiers.json");
    ASSERT_TRUE(file) << "data/tiers.json";
    std::stringstream text;
    text << file.rdbuf();
    // The table is parsed here on its own, so the loader's result at the end can be compared with
    // an independent count.
    JsonObject table = OstrelJson::Deserialize(text.str());
    ASSERT_NE(table.AsDict(), nullptr);
    ASSERT_GT(table.AsDict()->Count(), 0u);
    for (const auto& [name, value] : *table.AsDict()) {
        const std::string key = name;
        SCOPED_TRACE(key);
        EXPECT_TRUE(value.Kind() == JsonKind::Integer || value.Kind() == JsonKind::Floating);
        EXPECT_GE(value.DoubleValue(), 0.0);
        EXPECT_LE(value.DoubleValue(), 100.0);
        // The first space need not be the end of the vendor: "Imagination Technologies" is cut in
        // two. The key is joined again with a space, so it still comes back unchanged unless its
        // device name is not in normal form.
        const auto space = key.find(' ');
        ASSERT_NE(space, std::string::npos) << "vendor, a space, the device";
        EXPECT_EQ(DeviceClassifierAndroid::GraphicsKey(key.substr(0, space), key.substr(space + 1)), key);
    }
    Engine::Application::SetDataPath(std::string(LEXORA_SOURCE_DIR) + "/data");
    // Equal counts show that the loader neither skipped an entry nor merged two into one.
    EXPECT_EQ(DeviceClassifierAndroid::LoadGraphicsScores().size(), table.AsDict()->Count());
    Engine::Application::SetDataPath("");
}

class DesktopClassifier : public Testing::DesktopPlatformTest {};

TEST_F(DesktopClassifier, PlaceholderScoresMinusOneAndUnknown) {
    EXPECT_EQ(DeviceClassifier::Score(), -1.0);
    EXPECT_EQ(DeviceClassifier::GetDeviceType(), DeviceClass::Unknown);
}

}  // namespace
}  // namespace Quenor::Ostrel
