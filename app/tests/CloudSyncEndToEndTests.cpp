// Two installs of the game on one machine, as a player with two devices has them: two data folders,
// one saved-games folder. Each start is a forked process of the real game on the manual clock; the
// stored values an install's game would have written are set between starts, and the test reads
// the saved-games records as files.
#include "app/tests/EndToEndSupport.h"
#include "app/tests/ShopSupport.h"

#include <sched.h>
#include <sys/mount.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/net/tests/LoopbackServer.h"
#include "framework/core/BaseRemoteConfigManager.h"
#include "framework/core/OstrelJson.h"
#include "framework/core/OstrelJsonDates.h"
#include "framework/ads/TestAdPage.h"
#include "framework/platform/DateTimeAPI.h"
#include "framework/user/BaseUserDataSynchronizer.h"
#include "framework/user/CloudSnapshot.h"
#include "framework/user/DesktopSavedGames.h"
#include "framework/user/NativeServicesAndroid.h"
#include "framework/user/TrackedKeys.h"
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
using Lexora::EndToEnd::RunProcessKilledAt;
using Prefs = Engine::PlayerPrefs;
using Sync = Ostrel::BaseUserDataSynchronizer;

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// This build's data version, as the shipped settings give it.
int OwnVersion() {
    return Ostrel::CloudPrefsConfig::Parse(Read(fs::path(Engine::Application::DataPath()) / "CloudPrefsConfig.json")).LocalDataVersion;
}

Engine::DateTime Day(int day, int hour = 12, int minute = 0) { return Engine::DateTime(2026, 3, day, hour, minute, 0, 0, Engine::DateTimeKind::Local); }
std::string StampAt(const Engine::DateTime& local) { return Ostrel::CloudSnapshot::StampText(local); }

class TwoInstalls : public Lexora::EndToEnd::ProcessTest {
protected:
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
        EXPECT_EQ(CloudMember(Ostrel::CloudSnapshot::VERSION_MEMBER), std::to_string(OwnVersion()));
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

    // A newer build elsewhere wrote data of a higher version: A applies nothing, sends nothing and
    // asks for an update.
    const std::string newer = R"({"DEZ.Progress":500,")" + std::string(Ostrel::CloudSnapshot::VERSION_MEMBER) + "\":" + std::to_string(OwnVersion() + 1) + "}";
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
    // `getAnswer`: every read is answered 200 with this body instead of the item (a service that
    // misbehaves).
    explicit WebService(const fs::path& writes, std::optional<std::string> getAnswer = std::nullopt) {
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
                    if (getAnswer) return Engine::NetTesting::Reply{200, *getAnswer};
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
    EXPECT_NE(lastWrite().find(std::string("\"") + Ostrel::CloudSnapshot::VERSION_MEMBER + "\":" + std::to_string(OwnVersion())), std::string::npos);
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

// A service that answers a read with 200 and no copy ("null", nothing, blanks) has answered nothing:
// the install never puts its own copy over what the service may hold.
TEST_F(TwoInstalls, AReadAnsweredWithoutACopyIsNoLicenceToWrite) {
    for (const std::string& answer : {std::string("null"), std::string(), std::string(" \r\n")}) {
        SCOPED_TRACE("answered '" + answer + "'");
        DataFolder service, install;
        const fs::path writes = service.Path() / "writes.txt";
        WebService web(writes, answer);
        const std::string settings = Ostrel::BaseRemoteConfigManager::SerializeValues(Ostrel::RemoteConfigTable{
            {"DEZ_user_data_config", R"({"dbActive":true,"serverSave":true,"apiUrl":")" + web.Url() + R"("})"}});
        ASSERT_TRUE(Seed(install, [&] {
            Prefs::SetString(Ostrel::BaseRemoteConfigManager::LAST_FETCHED_KEY, settings);
            Prefs::SetInt("DEZ.ActiveDayCount", 3);
            Prefs::SetInt("DEZ.Progress", 7);
        }));
        ASSERT_TRUE(Start(install, Day(1), [&](Player& p, const Engine::Debug::Capture& log) {
            Ostrel::UserData::SetProgress(8);
            Engine::WallClock::Advance(Engine::TimeSpan::FromHours(6));
            SwitchAway(p);
            EXPECT_TRUE(log.Contains(answer == "null" ? "not a JSON object" : "answered without a copy")) << "the read failed";
        }));
        EXPECT_FALSE(fs::exists(writes)) << "nothing was put: " << Read(writes);
    }
}

// How often the log says that the saved-games folder cannot be written.
inline std::size_t ReadOnlyWarnings(const Engine::Debug::Capture& log) {
    const auto lines = log.Lines();
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [](const Engine::LogEntry& l) {
        return l.type == Engine::LogType::Warning && l.text.find("cannot be written") != std::string::npos;
    }));
}

// ---- What the cloud copy must carry ----

// Wins levels on the board as a player does until `level` is current: the win pages' Continue, the
// level-end ads, and on the menu its claims (a finished painting, its successor) and Play.
void WinLevelsUntil(Player& p, int level) {
    using Quenor::Ostrel::Monetization::Internal::TestAdPage;
    for (int guard = 0; guard < 3000 && PersistentDataService::GetInt("CurrentLevel") < level; ++guard) {
        p.StepFor(0.25);
        if (TestAdPage::Current()) {
            p.PassTestAd();
            continue;
        }
        if (Player::SceneName() == "Gameplay") {
            auto board = Player::Board();
            if (board && board->LiveLevelModel() && board->IsBoardInteractable() && board->GetCompletionPercent() < 1.0f) {
                if (PersistentDataService::GetInt("CurrentLevel") == 1 && board->FoundWords().empty()) {
                    // The first level's tutorial asks for its word first.
                    std::string word = Engine::Resources::LoadText("spgamedata/EN/tutorial_word").value_or("");
                    while (!word.empty() && std::isspace(static_cast<unsigned char>(word.back()))) word.pop_back();
                    if (!word.empty()) p.TraceWord(word);
                }
                p.TraceUntilWon();
            } else if (Player::CentreOf("ContinueButton")) {
                p.StepFor(3.0, 0.1);   // the page's opening plays out
                p.TapObject("ContinueButton", 40);
            }
        } else if (Player::SceneName() == "MainMenu" && !Engine::SceneManager::IsLoading()) {
            for (const char* name : {"ClaimButton", "ChooseForMeButton", "PlayButton"})
                if (Player::CentreOf(name)) {
                    p.TapObject(name, 40);
                    break;
                }
        }
    }
    ASSERT_EQ(PersistentDataService::GetInt("CurrentLevel"), level);
}

// The player's progress as this install holds it, member by member, for the members of every domain
// the cloud copy carries.
std::map<std::string, std::string> Progress() {
    std::map<std::string, std::string> out;
    for (const auto& [member, value] : Ostrel::UserDataSynchronizer::Instance()->LocalSnapshot())
        if (!member.View().starts_with("DEZ.")) out[member] = Ostrel::OstrelJson::Serialize(value);
    return out;
}

// Install A plays twelve levels (a painting comes of them), solves the daily puzzle and buys coins; a
// reinstall B on the same saved games starts with all of it. Then each plays apart, and they meet again
// with nothing lost.
TEST_F(TwoInstalls, TheCloudCopyCarriesTheWholeProgress) {
    const fs::path expected = a.Path() / "progress.txt";
    ASSERT_TRUE(Seed(a, [] { Prefs::SetInt("DEZ.ActiveDayCount", 3); }));
    ASSERT_TRUE(Start(a, Day(1), [&](Player& p, const Engine::Debug::Capture&) {
        ASSERT_TRUE(p.WaitForScene("LanguageSelection"));
        PersistentDataService::SetString("Language", "EN");
        PersistentDataService::SetBool("DailyPuzzleInfoSeen", true);
        PersistentDataService::SetBool("IsDailyQuestSeen", true);
    }));
    ASSERT_TRUE(Start(a, Day(1, 13), [&](Player& p, const Engine::Debug::Capture&) { WinLevelsUntil(p, 13); }));
    ASSERT_TRUE(RunProcess([&] {
        Player p(a.Path(), false, saves.Path(), Day(1, 16), "DailyPuzzleNotification");
        ASSERT_TRUE(p.WaitForScene("Gameplay"));
        ASSERT_TRUE(p.WaitForInteractableBoard());
        p.TraceUntilWon();
        p.StepFor(3.0);
    }));
    ASSERT_TRUE(RunProcess([&] {
        Player p(a.Path(), false, saves.Path(), Day(1, 17), {}, "Shop");
        Lexora::EndToEnd::BuyOffer(p, Lexora::EndToEnd::SmallBundle);
        p.StepFor(5.0);
        Engine::WallClock::Advance(Engine::TimeSpan::FromHours(6));
        SwitchAway(p);
        const auto progress = Progress();
        std::ofstream out(expected);
        for (const auto& [member, value] : progress) out << member << '\t' << value << '\n';
        EXPECT_GT(std::stoi(Prefs::GetString("Player.Coin")), 1200) << "the purchase is in the balance";
        EXPECT_NE(progress.count("MetaMovements/collection_1"), 0u) << "a painting's progress";
        EXPECT_NE(progress.count("DailyPuzzle/DailyPuzzleData"), 0u) << "the calendar";
        EXPECT_NE(progress.count("Profile/Profile"), 0u);
    }));
    std::map<std::string, std::string> held;
    {
        std::ifstream in(expected);
        for (std::string line; std::getline(in, line);) held[line.substr(0, line.find('\t'))] = line.substr(line.find('\t') + 1);
    }
    for (const auto& [member, value] : held) EXPECT_EQ(CloudMember(member), value) << member << " reached the cloud copy";

    // The reinstall, later the same day (today's quests and events the same): the same balances,
    // painting, calendar and profile, the menu at once.
    ASSERT_TRUE(Start(b, Day(1, 23, 30), [&](Player& p, const Engine::Debug::Capture&) {
        ASSERT_TRUE(p.WaitForScene("MainMenu")) << "past the tutorial levels: the menu, not " << Player::SceneName() << " (language '"
                                                << PersistentDataService::GetString("Language") << "', level "
                                                << PersistentDataService::GetInt("CurrentLevel") << ")";
        const auto progress = Progress();
        for (const auto& [member, value] : held) {
            if (member.rfind("Default/TotalLaunchedDayCount", 0) == 0) continue;   // B's own launch counts
            EXPECT_EQ(progress.count(member) ? progress.at(member) : std::string(), value) << member;
        }
        PersistentDataService::SetBool("IsDailyQuestSeen", true);   // B's player looked at the quests
        SwitchAway(p);
    }));

    // Apart: A wins a level, B buys another bundle; each start after the other's send merges it.
    ASSERT_TRUE(Start(a, Day(3), [&](Player& p, const Engine::Debug::Capture&) {
        ASSERT_TRUE(p.WaitForScene("MainMenu"));
        WinLevelsUntil(p, 14);
        Engine::WallClock::Advance(Engine::TimeSpan::FromHours(6));
        SwitchAway(p);
    }));
    int bCoins = 0;
    ASSERT_TRUE(RunProcess([&] {
        Player p(b.Path(), false, saves.Path(), Day(4), {}, "Shop");
        ASSERT_TRUE(p.StepUntil([] { return Ostrel::UserIdentification::IsVerified() && !Ostrel::UserDataSynchronizer::IsRequesting(); }, 600, 0.05));
        EXPECT_EQ(PersistentDataService::GetInt("CurrentLevel"), 14) << "A's won level came with the copy";
        Lexora::EndToEnd::BuyOffer(p, Lexora::EndToEnd::SmallBundle);
        p.StepFor(5.0);
        Engine::WallClock::Advance(Engine::TimeSpan::FromHours(6));
        SwitchAway(p);
        std::ofstream(b.Path() / "coins.txt") << Prefs::GetString("Player.Coin");
    }));
    bCoins = std::stoi(Read(b.Path() / "coins.txt"));
    ASSERT_TRUE(Start(a, Day(5), [&](Player&, const Engine::Debug::Capture&) {
        EXPECT_EQ(std::stoi(Prefs::GetString("Player.Coin")), bCoins) << "B's purchase came with the copy";
        EXPECT_EQ(PersistentDataService::GetInt("CurrentLevel"), 14);
    }));
}

// ---- What the cloud copy must never lose ----

// The record's file in the saved-games folder as text ("" when there is none).
std::string SavedRecord(const fs::path& folder, const std::string& name) {
    const auto file = Ostrel::DesktopSavedGames::FileName(name);
    return file ? Read(folder / *file) : std::string();
}

// The timestamp record lost or damaged while the data record holds the player's progress: a new
// install reads and merges the data record before anything is written, never takes it for "no data".
TEST_F(TwoInstalls, ALostOrDamagedTimestampRecordIsNeverTakenForNoData) {
    const struct {
        const char* name;
        std::optional<std::string> stamps;   // none: the record is gone
        bool keptAside;
    } kinds[] = {
        {"gone", std::nullopt, false},
        {"empty", "", false},
        {"null", "null", true},
        {"an empty object", "{}", false},
        {"another application's only", R"({"com.example.other":"123"})", false},
        {"its member a number", "{\"" + Engine::Application::Identifier() + "\":5}", true},
        {"cut short", "{\"" + Engine::Application::Identifier() + "\":\"-8", true},
        {"NUL bytes", std::string(8, '\0'), true},
    };
    ASSERT_TRUE(Seed(a, [] {
        Prefs::SetInt("DEZ.ActiveDayCount", 3);
        Prefs::SetInt("DEZ.Progress", 40);
        Prefs::SetString("Player.Coin", "0000001450");
    }));
    ASSERT_TRUE(Start(a, Day(1), [](Player&, const Engine::Debug::Capture&) {}));
    const std::string data = Read(DataRecord());
    ASSERT_EQ(CloudMember("Player.Coin"), R"("0000001450")") << data;
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        DataFolder b2;
        Write(DataRecord(), data);
        std::error_code ec;
        fs::remove(Timestamps(), ec);
        fs::remove(saves.Path() / (Sync::DEVICE_TIMESTAMPS_KEY + std::string(".unreadable")), ec);
        if (kind.stamps) Write(Timestamps(), *kind.stamps);
        ASSERT_TRUE(Seed(b2, [] { Prefs::SetInt("DEZ.ActiveDayCount", 3); }));
        ASSERT_TRUE(Start(b2, Day(2), [&](Player& p, const Engine::Debug::Capture&) {
            EXPECT_EQ(Prefs::GetInt("DEZ.Progress"), 40) << "the data record was merged";
            EXPECT_GE(std::stoi(Prefs::GetString("Player.Coin", "0")), 1450);
            Ostrel::UserData::SetProgress(41);   // and B's next change goes out over the merged copy
            Engine::WallClock::Advance(Engine::TimeSpan::FromHours(6));
            SwitchAway(p);
        }));
        EXPECT_EQ(CloudMember("DEZ.Progress"), "41");
        const std::string coins = CloudMember("Player.Coin");   // a JSON text
        EXPECT_GE(coins.size() > 2 ? std::stoi(coins.substr(1, coins.size() - 2)) : 0, 1450) << "nothing of A's was lost";
        EXPECT_FALSE(CloudStamp().empty()) << "the send writes the stamp record again";
        if (kind.keptAside) {
            EXPECT_EQ(SavedRecord(saves.Path(), std::string(Sync::DEVICE_TIMESTAMPS_KEY) + ".unreadable"), *kind.stamps);
        }
    }
}

// A damaged data record is kept aside and never written over by an install that could not read it.
TEST_F(TwoInstalls, ADamagedDataRecordIsKeptAsideAndNotWrittenOver) {
    const std::string kinds[] = {R"({"DEZ.Progress":)", "null", "[1,2]", std::string(6, '\0'), "not json"};
    ASSERT_TRUE(Seed(a, [] { Prefs::SetInt("DEZ.ActiveDayCount", 3); }));
    ASSERT_TRUE(Start(a, Day(1), [](Player&, const Engine::Debug::Capture&) {}));
    const std::string stamps = Ostrel::CloudSnapshot::WriteTimestamp({}, Engine::Application::Identifier(), StampAt(Day(1, 18)));
    for (const std::string& damaged : kinds) {
        SCOPED_TRACE(damaged);
        DataFolder b2;
        Write(DataRecord(), damaged);
        Write(Timestamps(), stamps);
        ASSERT_TRUE(Seed(b2, [] { Prefs::SetInt("DEZ.ActiveDayCount", 3); }));
        ASSERT_TRUE(Start(b2, Day(2), [&](Player& p, const Engine::Debug::Capture&) {
            Ostrel::UserData::SetProgress(7);
            Engine::WallClock::Advance(Engine::TimeSpan::FromHours(6));
            SwitchAway(p);
        }));
        EXPECT_EQ(Read(DataRecord()), damaged);
        EXPECT_EQ(Read(Timestamps()), stamps);
        EXPECT_EQ(SavedRecord(saves.Path(), Engine::Application::Identifier() + ".cloudData.unreadable"), damaged);
    }
}

// The install that holds the progress writes its copy over a damaged one only once the damaged text is
// kept aside: while that cannot be written, the damaged record stays as it is.
TEST_F(TwoInstalls, ADamagedCopyIsWrittenOverOnlyOnceItsTextIsKeptAside) {
    ASSERT_TRUE(Seed(a, [] { Prefs::SetInt("DEZ.ActiveDayCount", 3); }));
    ASSERT_TRUE(Start(a, Day(1), [](Player&, const Engine::Debug::Capture&) {}));
    const std::string damaged = R"({"DEZ.Progress":)";
    Write(DataRecord(), damaged);
    const auto aside = Ostrel::DesktopSavedGames::FileName(Engine::Application::Identifier() + ".cloudData.unreadable");
    ASSERT_TRUE(aside);
    fs::create_directory(saves.Path() / *aside);   // no file can be written there
    const auto sendProgress = [&](int progress, int day) {
        return Start(a, Day(day), [&](Player& p, const Engine::Debug::Capture&) {
            Ostrel::UserData::SetProgress(progress);
            Engine::WallClock::Advance(Engine::TimeSpan::FromHours(6));
            SwitchAway(p);
        });
    };
    ASSERT_TRUE(sendProgress(8, 2));
    EXPECT_EQ(Read(DataRecord()), damaged) << "not written over while its text is nowhere else";
    fs::remove(saves.Path() / *aside);
    ASSERT_TRUE(sendProgress(9, 3));
    EXPECT_EQ(Read(saves.Path() / *aside), damaged) << "kept aside";
    EXPECT_EQ(CloudMember("DEZ.Progress"), "9") << "then written over";
}

// The data and the stamp that describes it agree: an install that holds the cloud's stamp but not its
// data (the other install was killed between its two writes) never sends its older copy over it.
TEST_F(TwoInstalls, ASendNeverLowersACopyAnotherInstallWrote) {
    ASSERT_TRUE(Seed(a, [] { Prefs::SetInt("DEZ.ActiveDayCount", 3); }));
    ASSERT_TRUE(Start(a, Day(1), [](Player&, const Engine::Debug::Capture&) {}));
    ASSERT_TRUE(Seed(b, [] { Prefs::SetInt("DEZ.ActiveDayCount", 3); }));
    ASSERT_TRUE(Start(b, Day(2), [](Player&, const Engine::Debug::Capture&) {}));
    ASSERT_TRUE(Start(a, Day(3), [&](Player& p, const Engine::Debug::Capture&) {
        Ostrel::UserData::SetProgress(5040);
        Engine::WallClock::Advance(Engine::TimeSpan::FromMinutes(10));
        SwitchAway(p);
        EXPECT_EQ(CloudMember("DEZ.Progress"), "5040");
    }));
    const std::string aStamp = CloudStamp();
    // B reaches 5041; its write of the data lands, the process dies before the stamp's.
    ASSERT_TRUE(Seed(b, [] { Prefs::SetInt("DEZ.Progress", 5041); }));
    ASSERT_TRUE(RunProcessKilledAt("cloud.data-written", [&] {
        Player p(b.Path(), false, saves.Path(), Day(4));
        p.StepFor(30.0, 0.05);
    }));
    ASSERT_EQ(CloudMember("DEZ.Progress"), "5041");
    ASSERT_EQ(CloudStamp(), aStamp) << "the stamp record still names A's write";

    ASSERT_TRUE(Start(a, Day(5), [&](Player& p, const Engine::Debug::Capture& log) {
        EXPECT_EQ(Prefs::GetInt("DEZ.Progress"), 5040) << "A holds the cloud's stamp: nothing is fetched";
        Prefs::SetString("DEZ.ExtraProperties", R"({"a":5})");
        Engine::WallClock::Advance(Engine::TimeSpan::FromHours(6));
        SwitchAway(p);
        EXPECT_TRUE(log.Contains("written by another install since this one read it"));
    }));
    EXPECT_EQ(CloudMember("DEZ.Progress"), "5041") << "never lowered";
    ASSERT_TRUE(Start(a, Day(6), [&](Player&, const Engine::Debug::Capture&) {
        EXPECT_EQ(Prefs::GetInt("DEZ.Progress"), 5041) << "the next start merged B's copy";
    }));
    EXPECT_EQ(CloudMember("DEZ.Progress"), "5041");
    EXPECT_EQ(CloudMember("DEZ.ExtraProperties"), R"("{\"a\":5}")") << "and then sent A's change";
}

// A send killed at any of its steps leaves records that read and a cloud copy that never goes back:
// the next start of the killed install sends its progress again.
TEST_F(TwoInstalls, ASendKilledAtAnyStepLeavesReadableRecordsAndNoStepBack) {
    for (const char* point : {"cloud.before-write", "cloud.data-written", "cloud.stamp-written", "savedgames.temporary-written"}) {
        SCOPED_TRACE(point);
        DataFolder killed;
        ASSERT_TRUE(Seed(a, [] { Prefs::SetInt("DEZ.ActiveDayCount", 3); }));
        ASSERT_TRUE(Start(a, Day(1), [](Player& p, const Engine::Debug::Capture&) {
            Ostrel::UserData::SetProgress(200);
            Engine::WallClock::Advance(Engine::TimeSpan::FromHours(6));
            SwitchAway(p);
        }));
        ASSERT_EQ(CloudMember("DEZ.Progress"), "200");
        // The other install is further on; its start merges the copy and writes it back, and dies there.
        ASSERT_TRUE(Seed(killed, [] {
            Prefs::SetInt("DEZ.ActiveDayCount", 3);
            Prefs::SetInt("DEZ.Progress", 201);
        }));
        ASSERT_TRUE(RunProcessKilledAt(point, [&] {
            Player p(killed.Path(), false, saves.Path(), Day(2));
            p.StepFor(30.0, 0.05);
            Engine::WallClock::Advance(Engine::TimeSpan::FromHours(6));
            SwitchAway(p);
        }));
        EXPECT_TRUE(Ostrel::CloudSnapshot::Read(Read(DataRecord()))) << "the data record reads: " << Read(DataRecord());
        EXPECT_TRUE(Ostrel::CloudSnapshot::ReadTimestamps(Read(Timestamps()), Engine::Application::Identifier()));
        const std::string progress = CloudMember("DEZ.Progress");
        EXPECT_TRUE(progress == "200" || progress == "201") << progress;
        ASSERT_TRUE(Start(killed, Day(3), [](Player& p, const Engine::Debug::Capture&) {
            EXPECT_EQ(Prefs::GetInt("DEZ.Progress"), 201) << "the killed install kept its own progress";
            Engine::WallClock::Advance(Engine::TimeSpan::FromHours(6));
            SwitchAway(p);
        }));
        EXPECT_EQ(CloudMember("DEZ.Progress"), "201") << "sent again after the kill";
        ASSERT_TRUE(Start(a, Day(4), [](Player&, const Engine::Debug::Capture&) { EXPECT_EQ(Prefs::GetInt("DEZ.Progress"), 201); }));
        std::error_code ec;
        fs::remove_all(saves.Path(), ec);
        fs::remove_all(a.Path(), ec);
        fs::create_directories(saves.Path());
        fs::create_directories(a.Path());
    }
}

// A damaged identifier record: a new install neither writes a new identifier over it nor forks the
// player; the verified install writes its identifier back, and the new install then adopts it.
TEST_F(TwoInstalls, ADamagedIdentifierRecordIsRepairedByTheVerifiedInstallAndThenAdopted) {
    ASSERT_TRUE(Start(a, Day(1), [](Player&, const Engine::Debug::Capture&) {}));
    const fs::path record = saves.Path() / Ostrel::BaseUserIdentification::USER_ID_KEY;
    const std::string id = Read(record);
    ASSERT_TRUE(Ostrel::BaseUserIdentification::IsValidIdFormat(id));
    std::string upper = id;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const struct {
        const char* name;
        std::string text;
        bool adoptedAtOnce;   // it still reads as the identifier
    } kinds[] = {
        {"empty", "", false},
        {"blank", "   \n", false},
        {"cut short", id.substr(0, 20), false},
        {"one character more", id + "x", false},
        {"NUL bytes", std::string(36, '\0'), false},
        {"a JSON text", "\"" + id + "\"", false},
        {"null", "null", false},
        {"another text", "lexora", false},
        {"a byte flipped", id.substr(0, 10) + "#" + id.substr(11), false},
        {"upper case", upper, true},
        {"a line feed after it", id + "\n", true},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        DataFolder b2;
        Write(record, kind.text);
        ASSERT_TRUE(RunProcess([&] {
            Player p(b2.Path(), false, saves.Path(), Day(2));
            ASSERT_TRUE(p.StepUntil([] { return !Ostrel::UserIdentification::IsRequesting(); }, 600, 0.05));
            p.StepFor(1.0);
            EXPECT_EQ(Ostrel::UserIdentification::IsVerified(), kind.adoptedAtOnce);
            if (kind.adoptedAtOnce) {
                EXPECT_EQ(Ostrel::BaseUserIdentification::RecordId(Ostrel::UserIdentification::GetID().value_or("")),
                          Ostrel::BaseUserIdentification::RecordId(kind.text));
            }
        }));
        if (kind.adoptedAtOnce) continue;
        EXPECT_EQ(Read(record), kind.text) << "the unverified install wrote nothing over it";
        ASSERT_TRUE(Start(a, Day(3), [](Player& p, const Engine::Debug::Capture&) { p.StepFor(1.0); }));
        EXPECT_EQ(Read(record), id) << "the verified install wrote its identifier back";
        ASSERT_TRUE(Start(b2, Day(4), [&](Player&, const Engine::Debug::Capture&) {
            EXPECT_EQ(Ostrel::UserIdentification::GetID(), id);
            EXPECT_TRUE(Ostrel::UserIdentification::IsVerified());
        }));
    }
}

// The saved games of the desktop with another install's first write landing between this one's read
// and write of the identifier record, as when two first starts race on an empty folder.
class RacingSavedGames : public Ostrel::DesktopSavedGames {
public:
    explicit RacingSavedGames(std::string othersId) : _othersId(std::move(othersId)) {}
    void CreateString(const std::string& name, const std::string& text, Ostrel::CloudWriteAnswer answer) override {
        if (name == Ostrel::BaseUserIdentification::USER_ID_KEY && !_othersId.empty()) {
            std::ofstream(Folder() / *FileName(name)) << std::exchange(_othersId, std::string());
        }
        DesktopSavedGames::CreateString(name, text, std::move(answer));
    }

private:
    std::string _othersId;
};

TEST_F(TwoInstalls, OfTwoFirstStartsTheFirstWriterWinsAndTheOtherAdoptsItsIdentifier) {
    const std::string first = "0f0f0f0f-1111-4222-8333-444455556666";
    ASSERT_TRUE(RunProcess([&] {
        Ostrel::NativeServicesAndroid::Use(std::make_shared<RacingSavedGames>(first));
        Player p(a.Path(), false, saves.Path(), Day(1));
        ASSERT_TRUE(p.StepUntil([] { return Ostrel::UserIdentification::IsVerified(); }, 600, 0.05));
        EXPECT_EQ(Ostrel::UserIdentification::GetID(), first);
        EXPECT_EQ(Prefs::GetString(Ostrel::BaseUserIdentification::USER_ID_KEY), first);
    }));
    EXPECT_EQ(Read(saves.Path() / Ostrel::BaseUserIdentification::USER_ID_KEY), first) << "the first writer's identifier stands";
}

// A writer killed between its temporary file and the rename leaves the temporary behind; the next
// start sweeps it away.
TEST_F(TwoInstalls, AKilledWriteLeavesNoTemporaryFileBehind) {
    const auto temporaries = [&] {
        std::size_t n = 0;
        for (const auto& entry : fs::directory_iterator(saves.Path())) n += entry.path().filename().string().front() == '~';
        return n;
    };
    ASSERT_TRUE(RunProcessKilledAt("savedgames.temporary-written", [&] {
        Player p(a.Path(), false, saves.Path(), Day(1));
        p.StepFor(30.0, 0.05);
    }));
    ASSERT_EQ(temporaries(), 1u);
    ASSERT_TRUE(Start(a, Day(2), [](Player&, const Engine::Debug::Capture&) {}));
    EXPECT_EQ(temporaries(), 0u);
}

// A saved-games folder that cannot be written: the install reads what is there (the identifier, the
// cloud copy), says once that it cannot write, and writes once the folder can be written again.
TEST_F(TwoInstalls, AReadOnlyFolderIsReadAndCaughtUpWhenItCanBeWritten) {
    ASSERT_TRUE(Seed(a, [] {
        Prefs::SetInt("DEZ.ActiveDayCount", 3);
        Prefs::SetInt("DEZ.Progress", 30);
    }));
    ASSERT_TRUE(Start(a, Day(1), [](Player&, const Engine::Debug::Capture&) {}));
    const std::string id = Read(saves.Path() / Ostrel::BaseUserIdentification::USER_ID_KEY);
    const std::string data = Read(DataRecord());
    ASSERT_TRUE(Seed(b, [] { Prefs::SetInt("DEZ.ActiveDayCount", 3); }));
    ASSERT_TRUE(RunProcess([&] {
        // This process alone sees the folder read-only (a mount of its own as root, else the mode).
        if (::geteuid() == 0) {
            if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                ::mount(saves.Path().c_str(), saves.Path().c_str(), nullptr, MS_BIND, nullptr) != 0 ||
                ::mount(nullptr, saves.Path().c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
                std::puts("no mount namespace: skipped");
                return;
            }
        } else {
            fs::permissions(saves.Path(), fs::perms::owner_read | fs::perms::owner_exec);
        }
        Engine::Debug::Capture log;
        Player p(b.Path(), false, saves.Path(), Day(2));
        ASSERT_TRUE(p.StepUntil([] { return Ostrel::UserIdentification::IsVerified() && !Ostrel::UserDataSynchronizer::IsRequesting(); },
                                600, 0.05));
        EXPECT_EQ(Ostrel::UserIdentification::GetID(), id) << "the identifier is read";
        EXPECT_EQ(Prefs::GetInt("DEZ.Progress"), 30) << "the cloud copy is read and merged";
        Ostrel::UserData::SetProgress(31);
        Engine::WallClock::Advance(Engine::TimeSpan::FromHours(6));
        SwitchAway(p);
        SwitchAway(p);
        EXPECT_EQ(ReadOnlyWarnings(log), 1u) << "said once";
        EXPECT_EQ(Read(DataRecord()), data) << "nothing could be written";
        if (::geteuid() == 0) {
            ASSERT_EQ(::mount(nullptr, saves.Path().c_str(), nullptr, MS_BIND | MS_REMOUNT, nullptr), 0);
        } else {
            fs::permissions(saves.Path(), fs::perms::owner_all);
        }
        Engine::WallClock::Advance(Engine::TimeSpan::FromMinutes(10));
        SwitchAway(p);
        EXPECT_EQ(CloudMember("DEZ.Progress"), "31") << "caught up once the folder can be written";
    }));
}

}  // namespace
