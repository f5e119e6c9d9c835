// Two installs of the game on one machine, as a player with two devices has them: two data folders,
// one saved-games folder. Each start is a forked process of the real game on the manual clock; the
// stored values an install's game would have written are set between starts, and the test reads
// the saved-games records as files.
#include "app/tests/EndToEndSupport.h"

#include <csignal>
#include <fstream>
#include <iterator>
#include <mutex>

#include "engine/core/Debug.h"
#include "engine/net/tests/LoopbackServer.h"
#include "framework/core/BaseRemoteConfigManager.h"
#include "framework/core/OstrelJson.h"
#include "framework/core/OstrelJsonDates.h"
#include "framework/platform/DateTimeAPI.h"
#include "framework/user/BaseUserDataSynchronizer.h"
#include "framework/user/CloudSnapshot.h"
#include "framework/user/ReengagementManager.h"
#include "framework/user/UserDataSynchronizer.h"
#include "framework/user/UserIdentification.h"
#include "framework/user/UserData.h"
#include "game/core/data/PersistentDataService.h"
#include "game/menu/popups/MenuPopupViews.h"
#include "game/ui/text/QuenorTMP.h"

namespace {

namespace fs = std::filesystem;
namespace Ostrel = Quenor::Ostrel;
using Lexora::EndToEnd::DataFolder;
using Lexora::EndToEnd::Player;
using Lexora::EndToEnd::RunProcess;
using Prefs = Engine::PlayerPrefs;
using Sync = Ostrel::BaseUserDataSynchronizer;

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

Engine::DateTime Day(int day, int hour = 12, int minute = 0) { return Engine::DateTime(2026, 3, day, hour, minute, 0, 0, Engine::DateTimeKind::Local); }
std::string StampAt(const Engine::DateTime& local) { return Ostrel::CloudSnapshot::StampText(local); }

class TwoInstalls : public ::testing::Test {
protected:
    void SetUp() override {
        Lexora::EndToEnd::RequireOwnProcess();
    }
    fs::path DataRecord() const { return saves.Path() / (Engine::Application::Identifier() + ".cloudData"); }
    fs::path Timestamps() const { return saves.Path() / Sync::DEVICE_TIMESTAMPS_KEY; }
    // The cloud copy's member as JSON ("" when absent).
    std::string CloudMember(const std::string& member) const {
        const Ostrel::JsonObject root = Ostrel::OstrelJson::Deserialize(Read(DataRecord()));
        const Ostrel::JsonObject* value = root.AsDict() ? root.AsDict()->Find(member) : nullptr;
        return value ? Ostrel::OstrelJson::Serialize(*value) : std::string();
    }
    std::string CloudStamp() const {
        auto record = Ostrel::CloudSnapshot::ReadTimestamps(Read(Timestamps()), Engine::Application::Identifier());
        auto stamp = record ? Ostrel::CloudSnapshot::StampOf(*record.value, Engine::Application::Identifier()) : std::nullopt;
        return stamp.value_or("");
    }
    // Stored values of an install, written as its game would have left them.
    ::testing::AssertionResult Seed(const DataFolder& install, const std::function<void()>& write) {
        return RunProcess([&] {
            Engine::Application::SetPersistentDataPath(install.Path().string());
            Prefs::Reload();
            write();
            Prefs::Save();
        });
    }
    // One start of the game at `at`, until the identity and the start-up sync have settled; the
    // body sees what was logged.
    ::testing::AssertionResult Start(const DataFolder& install, Engine::DateTime at,
                                     const std::function<void(Player&, const Engine::Debug::Capture&)>& body) {
        return RunProcess([&] {
            Engine::Debug::Capture log;
            Player p(install.Path(), false, saves.Path(), at);
            ASSERT_TRUE(p.StepUntil([] { return Ostrel::UserIdentification::IsVerified() && !Ostrel::UserDataSynchronizer::IsRequesting(); },
                                    600, 0.05));
            p.StepFor(1.0);   // the writes that follow
            body(p, log);
        });
    }
    // The player switches to another application and back.
    static void SwitchAway(Player& p) {
        Engine::Application::NotifyPause(true);
        p.Step();
        Engine::Application::NotifyPause(false);
        p.StepFor(1.0);
    }
    static int DayOf(const std::string& stamp) {
        auto time = Ostrel::CloudSnapshot::ReadStamp(stamp);
        return time ? time.value->Day() : 0;
    }

    DataFolder a, b, saves;
};

TEST_F(TwoInstalls, ConvergeThroughTheSavedGamesFolder) {
    ASSERT_TRUE(Seed(a, [] {
        Prefs::SetInt("DEZ.Group", 42);
        Prefs::SetString("DEZ.FirstOpen", "03/01/2026 12:00:00");
        Prefs::SetString("DEZ.ExtraProperties", R"({"a":1})");
    }));
    // A's first start writes the whole record.
    ASSERT_TRUE(Start(a, Day(1), [&](Player&, const Engine::Debug::Capture&) {
        EXPECT_EQ(CloudMember("DEZ.Group"), "42");
        EXPECT_EQ(CloudMember("DEZ.FirstOpen"), R"("03/01/2026 12:00:00")");
        EXPECT_EQ(CloudMember(Ostrel::CloudSnapshot::VERSION_MEMBER), "1");
        EXPECT_EQ(Prefs::GetString(Sync::LAST_DATA_CHANGE_KEY), CloudStamp());
    }));
    const std::string id = Read(saves.Path() / Ostrel::BaseUserIdentification::USER_ID_KEY);
    ASSERT_EQ(DayOf(CloudStamp()), 1);

    // B's first start adopts A's identifier and, by First, A's group and first open; B's own texts stay.
    ASSERT_TRUE(Seed(b, [] {
        Prefs::SetInt("DEZ.Group", 5);
        Prefs::SetString("DEZ.FirstOpen", "03/02/2026 09:00:00");
        Prefs::SetString("DEZ.ExtraProperties", R"({"b":2})");
    }));
    ASSERT_TRUE(Start(b, Day(2), [&](Player&, const Engine::Debug::Capture&) {
        EXPECT_EQ(Ostrel::UserIdentification::GetID(), id);
        EXPECT_EQ(Prefs::GetInt("DEZ.Group"), 42);
        EXPECT_EQ(Prefs::GetString("DEZ.FirstOpen"), "03/01/2026 12:00:00");
        EXPECT_EQ(Prefs::GetString("DEZ.ExtraProperties"), R"({"b":2})");
        EXPECT_EQ(Prefs::GetString(Sync::LAST_DATA_CHANGE_KEY), CloudStamp()) << "B wrote the merged copy back";
    }));
    const std::string bFirst = CloudStamp();
    ASSERT_EQ(DayOf(bFirst), 2);

    // Apart, A reaches 120: the change waits for the cool-down, then goes out with a pause.
    ASSERT_TRUE(Seed(a, [] { Prefs::SetInt("DEZ.ActiveDayCount", 3); }));
    ASSERT_TRUE(Start(a, Day(3), [&](Player& p, const Engine::Debug::Capture&) {
        EXPECT_EQ(Prefs::GetString(Sync::LAST_CLOUD_DEVICE_CHANGE_KEY), bFirst) << "A fetched B's copy";
        Ostrel::UserData::SetProgress(120);
        SwitchAway(p);
        EXPECT_EQ(CloudMember("DEZ.Progress"), "") << "the last write is seconds old";
        Engine::WallClock::Advance(Engine::TimeSpan::FromMinutes(10));
        SwitchAway(p);
        EXPECT_EQ(CloudMember("DEZ.Progress"), "120");
    }));
    const std::string aSent = CloudStamp();
    ASSERT_EQ(DayOf(aSent), 3);

    // B, at 100 meanwhile, sees A's stamp: fetches, takes 120 by Higher, keeps its own texts, reports
    // the conflicts and writes back.
    ASSERT_TRUE(Seed(b, [] { Prefs::SetInt("DEZ.Progress", 100); }));
    ASSERT_TRUE(Start(b, Day(4), [&](Player&, const Engine::Debug::Capture& log) {
        EXPECT_EQ(Prefs::GetString(Sync::LAST_CLOUD_DEVICE_CHANGE_KEY), aSent);
        EXPECT_EQ(Prefs::GetInt("DEZ.Progress"), 120);
        EXPECT_EQ(Prefs::GetString("DEZ.ExtraProperties"), R"({"b":2})");
        EXPECT_TRUE(log.Contains("conflict_resolution"));
        EXPECT_TRUE(log.Contains("DEZ.Progress:Higher:cloud:L=100:C=120"));
        EXPECT_TRUE(log.Contains("DEZ.ExtraProperties:Latest:local:"));
        EXPECT_EQ(Prefs::GetString(Sync::LAST_DATA_CHANGE_KEY), CloudStamp());
        EXPECT_EQ(CloudMember("DEZ.ExtraProperties"), R"("{\"b\":2}")");
    }));
    const std::string bSent = CloudStamp();
    ASSERT_EQ(DayOf(bSent), 4);

    // A's next start fetches B's copy.
    ASSERT_TRUE(Start(a, Day(5), [&](Player&, const Engine::Debug::Capture&) {
        EXPECT_EQ(Prefs::GetString(Sync::LAST_CLOUD_DEVICE_CHANGE_KEY), bSent);
        EXPECT_EQ(Prefs::GetInt("DEZ.Progress"), 120);
        EXPECT_EQ(Prefs::GetString("DEZ.ExtraProperties"), R"({"a":1})");
    }));

    // A newer build elsewhere wrote data of version 2: A applies nothing, sends nothing and asks
    // for an update.
    const std::string newer = R"({"DEZ.Progress":500,")" + std::string(Ostrel::CloudSnapshot::VERSION_MEMBER) + R"(":2})";
    const std::string newerStamps = Ostrel::CloudSnapshot::WriteTimestamp({}, Engine::Application::Identifier(), StampAt(Day(6, 8)));
    Write(DataRecord(), newer);
    Write(Timestamps(), newerStamps);
    ASSERT_TRUE(Start(a, Day(6), [&](Player& p, const Engine::Debug::Capture&) {
        EXPECT_TRUE(Ostrel::UserDataSynchronizer::IsNewDataVersionDetected());
        EXPECT_EQ(Prefs::GetInt("DEZ.Progress"), 120);
        auto* popup = Engine::SceneManager::FindObjectOfType<ForceUpdatePopupView>();
        ASSERT_NE(popup, nullptr) << "the force-update popup is open";
        EXPECT_EQ(popup->titleText->GetText(), "Update available");
        Ostrel::UserData::SetProgress(130);
        Engine::WallClock::Advance(Engine::TimeSpan::FromHours(6));
        SwitchAway(p);
        EXPECT_EQ(Read(DataRecord()), newer);
        EXPECT_EQ(Read(Timestamps()), newerStamps);
    }));

    // A damaged copy leaves B as it was, and B writes nothing over it.
    const std::string damaged = R"({"DEZ.Progress":)";
    const std::string damagedStamps = Ostrel::CloudSnapshot::WriteTimestamp({}, Engine::Application::Identifier(), StampAt(Day(7, 8)));
    Write(DataRecord(), damaged);
    Write(Timestamps(), damagedStamps);
    ASSERT_TRUE(Start(b, Day(7), [&](Player& p, const Engine::Debug::Capture& log) {
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, "The cloud snapshot is not JSON"));
        EXPECT_EQ(Prefs::GetInt("DEZ.Progress"), 120);
        EXPECT_EQ(Prefs::GetString(Sync::LAST_DATA_CHANGE_KEY), bSent);
        Ostrel::UserData::SetProgress(140);
        Engine::WallClock::Advance(Engine::TimeSpan::FromHours(6));
        SwitchAway(p);
        EXPECT_EQ(Read(DataRecord()), damaged);
        EXPECT_EQ(Read(Timestamps()), damagedStamps);
    }));
}

// A won level is a send: the level end's follower syncs, and past the long cool-down the new
// progress reaches the cloud copy.
TEST_F(TwoInstalls, AWonLevelSendsTheProgress) {
    ASSERT_TRUE(Seed(a, [] { Prefs::SetInt("DEZ.ActiveDayCount", 3); }));
    // The first start writes the whole record; the player takes English and stops at level 2.
    ASSERT_TRUE(Start(a, Day(1), [&](Player& p, const Engine::Debug::Capture&) {
        ASSERT_TRUE(p.WaitForScene("LanguageSelection"));
        PersistentDataService::SetString("Language", "EN");
        PersistentDataService::SetInt("CurrentLevel", 2);
    }));
    ASSERT_EQ(DayOf(CloudStamp()), 1);
    ASSERT_TRUE(Start(a, Day(3), [&](Player& p, const Engine::Debug::Capture&) {
        ASSERT_TRUE(p.WaitForScene("Gameplay"));
        ASSERT_TRUE(p.WaitForInteractableBoard());
        EXPECT_EQ(CloudMember("DEZ.Progress"), "") << "nothing sent before the level ends";
        Engine::WallClock::Advance(Engine::TimeSpan::FromHours(6));
        p.TraceUntilWon();
        // The win page holds the level end until Continue.
        EXPECT_TRUE(p.StepUntil([&] {
            if (Player::CentreOf("ContinueButton")) p.TapObject("ContinueButton", 1);
            return CloudMember("DEZ.Progress") == "3";
        }, 1200, 0.05)) << "the cloud holds progress " << CloudMember("DEZ.Progress");
        EXPECT_EQ(DayOf(CloudStamp()), 3);
    }));
    // A second install starts where the player is: the game's level comes with the cloud copy.
    ASSERT_TRUE(Start(b, Day(4), [&](Player&, const Engine::Debug::Capture&) {
        EXPECT_EQ(PersistentDataService::GetInt("CurrentLevel"), 3);
    }));
}

// A player back after 40 days on a new install: the first install, without server time, never
// evaluated and sent its last sighting with its record; the new one waits for the cloud copy, takes
// the sighting from it and grants the no-ads days once server time is known.
TEST_F(TwoInstalls, AReturningPlayerOnANewInstallGetsNoAdsDays) {
    using Ostrel::ReengagementManager;
    const Engine::DateTime serverUtc(2026, 3, 2, 12, 0, 0, 0, Engine::DateTimeKind::Utc);
    const std::string settings = Ostrel::BaseRemoteConfigManager::SerializeValues(Ostrel::RemoteConfigTable{
        {ReengagementManager::CONFIG_KEY, R"({"enabled":true,"min_inactive_days":30,"no_ads_days":3})"}});
    const std::string seen = Ostrel::JsonDates::Format(serverUtc.AddDays(-40), "G");
    ASSERT_TRUE(Seed(a, [&] {
        Prefs::SetString(Ostrel::BaseRemoteConfigManager::LAST_FETCHED_KEY, settings);
        Prefs::SetString(ReengagementManager::LAST_SEEN_KEY, seen);
    }));
    ASSERT_TRUE(Start(a, Day(1), [&](Player&, const Engine::Debug::Capture& log) {
        EXPECT_TRUE(log.Contains("[Reengagement] Defer Evaluate: DateTimeAPI not server-based yet"));
        EXPECT_FALSE(Ostrel::UserData::HasTempNoAds());
        EXPECT_EQ(CloudMember(ReengagementManager::LAST_SEEN_KEY), "\"" + seen + "\"");
    }));

    ASSERT_TRUE(Seed(b, [&] { Prefs::SetString(Ostrel::BaseRemoteConfigManager::LAST_FETCHED_KEY, settings); }));
    ASSERT_TRUE(RunProcess([&] {
        Engine::Debug::Capture log;
        Player p(b.Path(), false, saves.Path(), Day(2));
        Ostrel::DateTimeAPI::SetTestNetwork(serverUtc);
        ASSERT_TRUE(p.StepUntil([] { return Ostrel::UserData::HasTempNoAds(); }, 600, 0.05));
        EXPECT_EQ(Ostrel::UserData::GetTempNoAdsReason(), Ostrel::NoAdsReason::Reengagement);
        EXPECT_TRUE(Ostrel::UserData::HasNoAds());
        EXPECT_TRUE(log.Contains("[Reengagement] GRANT: inactive=40.0"));
        EXPECT_NE(Prefs::GetString(ReengagementManager::LAST_SEEN_KEY), seen) << "the sighting moved to now";
        p.StepFor(5.0);   // later evaluations find this absence granted
        EXPECT_FALSE(log.Contains("[Reengagement] GRANT: inactive=0"));
    }));
}

// The user-data web service in a process of its own (the test's process stays single-threaded for
// the game's forks): one item, the union of the bodies written, 404 until the first; each write's
// body is appended to a file, one line each.
class WebService {
public:
    explicit WebService(const fs::path& writes) {
        int ports[2];
        if (::pipe(ports) != 0) throw std::runtime_error("pipe failed");
        std::fflush(stdout);
        std::fflush(stderr);
        _pid = fork();
        if (_pid == 0) {
            ::close(ports[0]);
            std::mutex mutex;
            Ostrel::JsonDict item;
            Engine::NetTesting::LoopbackServer server([&](const Engine::NetTesting::ReceivedRequest& q) -> std::optional<Engine::NetTesting::Reply> {
                std::lock_guard lock(mutex);
                if (q.method == "GET") {
                    if (item.Empty()) return Engine::NetTesting::Reply{404, ""};
                    return Engine::NetTesting::Reply{200, Ostrel::OstrelJson::Serialize(Ostrel::JsonObject(item))};
                }
                std::ofstream(writes, std::ios::app) << q.body << "\n";
                const Ostrel::JsonObject body = Ostrel::OstrelJson::Deserialize(q.body);
                if (const Ostrel::JsonDict* members = body.AsDict())
                    for (const auto& member : *members) item.Set(member.first, member.second);
                return Engine::NetTesting::Reply{200, ""};
            });
            const int port = server.Port();
            [[maybe_unused]] auto n = ::write(ports[1], &port, sizeof port);
            for (;;) ::pause();
        }
        ::close(ports[1]);
        int port = 0;
        if (::read(ports[0], &port, sizeof port) != sizeof port) throw std::runtime_error("the web service did not start");
        ::close(ports[0]);
        _url = "http://127.0.0.1:" + std::to_string(port) + "/api";
    }
    ~WebService() {
        ::kill(_pid, SIGKILL);
        int status = 0;
        ::waitpid(_pid, &status, 0);
    }
    const std::string& Url() const { return _url; }

private:
    pid_t _pid = -1;
    std::string _url;
};

TEST_F(TwoInstalls, ConvergeThroughTheWebService) {
    DataFolder service;
    const fs::path writes = service.Path() / "writes.txt";
    WebService web(writes);
    // The remote settings as the last fetch left them: the data go to the web service.
    const std::string settings = Ostrel::BaseRemoteConfigManager::SerializeValues(Ostrel::RemoteConfigTable{
        {"DEZ_user_data_config", R"({"dbActive":true,"serverSave":true,"apiUrl":")" + web.Url() + R"("})"}});
    const auto lastWrite = [&] {
        std::ifstream in(writes);
        std::string line, last;
        while (std::getline(in, line)) last = line;
        return last;
    };
    ASSERT_TRUE(Seed(a, [&] {
        Prefs::SetString(Ostrel::BaseRemoteConfigManager::LAST_FETCHED_KEY, settings);
        Prefs::SetInt("DEZ.Group", 42);
    }));
    ASSERT_TRUE(Start(a, Day(1), [&](Player&, const Engine::Debug::Capture&) {}));
    EXPECT_NE(lastWrite().find(R"("DEZ.Group":42)"), std::string::npos) << lastWrite();
    EXPECT_NE(lastWrite().find(std::string("\"") + Ostrel::CloudSnapshot::VERSION_MEMBER + "\":1"), std::string::npos);
    EXPECT_EQ(DayOf(CloudStamp()), 1) << "the timestamps stay in the saved games";

    ASSERT_TRUE(Seed(b, [&] {
        Prefs::SetString(Ostrel::BaseRemoteConfigManager::LAST_FETCHED_KEY, settings);
        Prefs::SetInt("DEZ.Group", 5);
        Prefs::SetString("DEZ.ExtraProperties", R"({"b":2})");
    }));
    ASSERT_TRUE(Start(b, Day(2), [&](Player&, const Engine::Debug::Capture&) { EXPECT_EQ(Prefs::GetInt("DEZ.Group"), 42); }));
    const std::string bSent = lastWrite();
    EXPECT_NE(bSent.find(R"("DEZ.ExtraProperties")"), std::string::npos) << "B's own member goes out after the fetch: " << bSent;
    EXPECT_EQ(bSent.find("DEZ.Group"), std::string::npos) << "a First member the service holds is never sent again: " << bSent;

    ASSERT_TRUE(Seed(a, [] { Prefs::SetInt("DEZ.ActiveDayCount", 3); }));
    ASSERT_TRUE(Start(a, Day(3), [&](Player& p, const Engine::Debug::Capture&) {
        Ostrel::UserData::SetProgress(120);
        Engine::WallClock::Advance(Engine::TimeSpan::FromMinutes(10));
        SwitchAway(p);
    }));
    const std::string sent = lastWrite();
    EXPECT_NE(sent.find(R"("DEZ.Progress":120)"), std::string::npos) << sent;
    EXPECT_EQ(sent.find("DEZ.Group"), std::string::npos) << "only what changed: " << sent;

    ASSERT_TRUE(Seed(b, [] { Prefs::SetInt("DEZ.Progress", 100); }));
    ASSERT_TRUE(Start(b, Day(4), [&](Player&, const Engine::Debug::Capture&) { EXPECT_EQ(Prefs::GetInt("DEZ.Progress"), 120); }));
}

}  // namespace
