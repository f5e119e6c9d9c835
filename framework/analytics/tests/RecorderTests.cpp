/*
 * Runs the analytics calls against the recording services instead of a fake and reads the results
 * back from the recorder's file. Each call becomes one JSON line; the file is rotated by size, and
 * lines can also go in batches to a collector. Settings come from `AnalyticsService.json` in a
 * temporary data folder and are cached, so they are reset after the file is written and again at
 * the end.
 */
#include "framework/analytics/tests/AnalyticsTestSupport.h"

#include <filesystem>
#include <fstream>

#include "engine/net/Http.h"

namespace Quenor::Ostrel::Testing {

class RecorderTest : public AnalyticsTest {
protected:
    void SetUp() override {
        // The base fixture has to run first: resetting afterwards replaces the fakes it installed,
        // while the reverse order would leave the fakes in use.
        AnalyticsTest::SetUp();
        AnalyticsServices::Reset();   // the recording services
    }
    static std::vector<std::string> Lines(const std::string& path) {
        std::ifstream in(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    static bool Has(const std::vector<std::string>& lines, const std::string& fragment) {
        for (const auto& l : lines)
            if (l.find(fragment) != std::string::npos) return true;
        return false;
    }
};

TEST_F(RecorderTest, ScriptedLevelBecomesJsonLines) {
    // No `Answer` call is needed, so events logged from here on are recorded directly.
    Analytics::Init();   // the recorder answers its check at once
    Analytics::LogLevelStartEvent("standard", 3);
    for (const char* word : {"WORD", "HEX"}) {
        EventParams extras{EventParam("word", word)};
        Analytics::LogEvent("word_found", extras);
    }
    Analytics::LogLevelEndEvent("standard", 3, true, 41.25f);
    auto lines = Lines(AnalyticsRecorder::FilePath());
    std::vector<std::string> events;
    // Keeps event lines only and cuts each from `"name"` onwards, which removes the changing time
    // and makes exact comparison possible.
    for (const auto& l : lines)
        if (l.find("\"call\":\"event\"") != std::string::npos) events.push_back(l.substr(l.find("\"name\"")));
    // Five lines: the hash, `level_start`, two `word_found` and `level_advanced`. A level ended
    // with success is recorded under the last name with status 1.
    ASSERT_EQ(events.size(), 5u);   // device_id_hash first
    EXPECT_EQ(events[1], R"("name":"level_start","params":{"mode":"standard","id":3}})");
    EXPECT_EQ(events[2], R"("name":"word_found","params":{"word":"WORD"}})");
    EXPECT_EQ(events[3], R"("name":"word_found","params":{"word":"HEX"}})");
    EXPECT_EQ(events[4], R"("name":"level_advanced","params":{"mode":"standard","id":3,"status":1,"dur":41.25}})");
    EXPECT_TRUE(Has(lines, R"("service":"analytics","call":"user_property","name":"installation_id")"));
    // Searching backwards from position 0 is a prefix test: each line must begin with its time.
    for (const auto& l : lines) EXPECT_EQ(l.rfind("{\"time\":\"", 0), 0u) << l;
}

TEST_F(RecorderTest, FileIsRotatedAndBounded) {
    TemporaryDataFolder data;
    data.Write("AnalyticsService.json", R"({"MaxFileBytes":400,"MaxFiles":2})");
    AnalyticsServiceSettings::Reset();
    // Each line takes more than 40 bytes, so 40 of them far exceed two files of 400 bytes and
    // force old ones to be deleted.
    for (int i = 0; i < 40; ++i) AnalyticsRecorder::Record("analytics", "event", "\"name\":\"e" + std::to_string(i) + "\"");
    std::string path = AnalyticsRecorder::FilePath();
    EXPECT_LE(std::filesystem::file_size(path), 400u);
    EXPECT_TRUE(std::filesystem::exists(path + ".1"));
    // `MaxFiles` counts the current file too, so a limit of 2 allows `.1` but not `.2`. The newest
    // line must be in the current file.
    EXPECT_FALSE(std::filesystem::exists(path + ".2"));
    EXPECT_TRUE(Has(Lines(path), "\"e39\""));
    AnalyticsServiceSettings::Reset();
}

TEST_F(RecorderTest, CollectorKeepsAFailedBatchForTheNextSend) {
    TemporaryDataFolder data;
    data.Write("AnalyticsService.json", R"({"CollectorUrl":"http://127.0.0.1:9/collect","CollectorBatchSize":2})");
    AnalyticsServiceSettings::Reset();
    AnalyticsRecorder::Record("analytics", "event", "\"name\":\"a\"");
    AnalyticsRecorder::Record("analytics", "event", "\"name\":\"b\"");   // a batch of two goes out
    // The failure must be known before the next line is recorded, or the count below could be
    // taken with the first batch still under way.
    ASSERT_TRUE(Engine::Http::WaitIdle(std::chrono::seconds(10)));         // refused: nothing listens there
    AnalyticsRecorder::Record("analytics", "event", "\"name\":\"c\"");
    // Two returned lines plus the new one make three.
    EXPECT_EQ(AnalyticsRecorder::PendingLines(), 3u);   // the failed batch is sent again, nothing lost
    // Lets the second attempt finish before the settings it was started with are reset.
    Engine::Http::WaitIdle(std::chrono::seconds(10));
    AnalyticsServiceSettings::Reset();
}

TEST_F(RecorderTest, DeveloperKeyIsNeverRecorded) {
    // Casts away const to write the key into the shared instance; the reset at the end discards it
    // again.
    auto data = std::const_pointer_cast<OstrelData>(OstrelData::Instance());
    data->AttributionDevKey = "very-secret-key";
    AppsFlyer::EarlyInit();
    auto lines = Lines(AnalyticsRecorder::FilePath());
    // Only the fact that a key is set may be written, never its text.
    EXPECT_TRUE(Has(lines, "\"dev_key_set\":true"));
    EXPECT_FALSE(Has(lines, "very-secret-key"));
    OstrelData::Reset();
}

}  // namespace Quenor::Ostrel::Testing
