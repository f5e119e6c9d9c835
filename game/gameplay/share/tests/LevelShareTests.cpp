// Level-share links: the payload's exact JSON for a normal and a daily level, the link that carries
// it (gzip, base64url, percent-encoding) decoded back, the share flow's refusals and captions, and the
// shortener against a server of the test's own on the manual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Clipboard.h"
#include "engine/net/Http.h"
#include "engine/net/tests/LoopbackServer.h"
#include "framework/core/Localization.h"
#include "framework/core/PersistentData.h"
#include "framework/core/tests/RemoteConfigTestSupport.h"
#include "framework/platform/Sharing.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"
#include "game/core/language/LanguageManager.h"
#include "game/core/services/IGameModeManager.h"
#include "game/economy/PlayerInventory.h"
#include "game/economy/tests/AnalyticsRecorder.h"
#include "game/gameplay/DailyLevelDataBinary.h"
#include "game/gameplay/LevelDataError.h"
#include "game/gameplay/NormalLevelDataBinary.h"
#include "game/gameplay/share/LanguageCodeMapper.h"
#include "game/gameplay/share/LevelShareService.h"
#include "game/gameplay/share/ShareUrlBuilder.h"

namespace {

using ShareLanguage = Quenor::Ostrel::GameData::Language;

// Takes int coordinates so the levels below can use plain literals; the casts are needed because
// braces refuse a narrowing conversion.
TileData ShareTile(char16_t letter, int x, int y, bool multiplier = false) {
    TileData t;
    t.letter = letter;
    t.coordinate = {static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
    t.hasMultiplier = multiplier;
    return t;
}

// Level 4 of the share flow: C at (0,0), A at (1,0) with the multiplier, T at (1,1), so that CAT
// takes one step in x and one in y. The exact JSON below depends on each of these values.
NormalLevelDataBinary SmallNormalLevel(int requiredPoints = 15) {
    NormalLevelDataBinary level;
    level.requiredPoints = requiredPoints;
    level.tiles = {ShareTile(u'C', 0, 0), ShareTile(u'A', 1, 0, true), ShareTile(u'T', 1, 1)};
    level.placedWords = {{"CAT", {{0, 0}, {1, 0}, {1, 1}}}};
    return level;
}

// Both words use the B at (3,3), which the level stores twice; the payload must list that cell
// once, giving three tiles from four.
DailyLevelDataBinary SmallDailyLevel() {
    DailyLevelDataBinary level;
    level.version = 1;
    level.requiredPoints = 12;
    level.category = "Animals";
    level.words = {{"AB", {ShareTile(u'A', 2, 3), ShareTile(u'B', 3, 3)}}, {"BC", {ShareTile(u'B', 3, 3), ShareTile(u'C', 3, 4)}}};
    return level;
}

// The query parameters of a link, undecoded.
std::map<std::string, std::string> QueryOf(const std::string& link) {
    std::map<std::string, std::string> out;
    // Without "/?" the start is set to the end of the link, so the loop is skipped and the map
    // stays empty.
    const auto q = link.find("/?");
    std::size_t at = q == std::string::npos ? link.size() : q + 2;
    while (at < link.size()) {
        // The last pair has no '&' after it; min turns npos into the link's length. `at` then ends
        // one past that length, which stops the loop.
        const auto end = std::min(link.find('&', at), link.size());
        const std::string pair = link.substr(at, end - at);
        const auto eq = pair.find('=');
        // The key is the whole pair when there is no '=', since substr accepts npos as a length.
        out[pair.substr(0, eq)] = eq == std::string::npos ? "" : pair.substr(eq + 1);
        at = end + 1;
    }
    return out;
}

// Undoes the link's encoding back to the JSON text. A link without "l" reads as an empty text,
// which decodes to no bytes and so gives none from Gunzip.
std::optional<std::string> PayloadOf(const std::string& link) {
    auto bytes = ShareUrlBuilder::FromBase64Url(QueryOf(link)["l"]);
    return bytes ? ShareUrlBuilder::Gunzip(*bytes) : std::nullopt;
}

// Compares whole strings, so the order of the fields is fixed as well as their values.
TEST(LevelSharePayloadTest, ANormalAndADailyLevelGiveTheirExactJson) {
    LevelDataSerializer serializer;
    // Cells are numbered x + 5 * y here, so T at (1,1) is 6. "h" is the cell of the multiplier
    // tile, and a word is its first cell "f" plus its steps "o", 1 for x + 1 and 0 for y + 1: CAT
    // is 0 and then [1,0].
    EXPECT_EQ(LevelDataSerializer::ToJson(serializer.Serialize(SmallNormalLevel(), 7)),
              R"({"v":1,"n":7,"rp":10,"h":1,"d":0,"cat":"","t":[{"i":0,"c":"C","m":false},{"i":1,"c":"A","m":true},)"
              R"({"i":6,"c":"T","m":false}],"w":[{"f":0,"o":[1,0]}]})");
    // The daily cells are numbered x + 7 * y: (2,3) is 23, (3,3) is 24 and (3,4) is 31. The 12
    // points stay 12, whereas the normal level's 15 became 10, and "h" is -1 as no tile has a
    // multiplier.
    EXPECT_EQ(LevelDataSerializer::ToJson(serializer.Serialize(SmallDailyLevel(), 3)),
              R"({"v":1,"n":3,"rp":12,"h":-1,"d":1,"cat":"Animals","t":[{"i":23,"c":"A","m":false},{"i":24,"c":"B","m":false},)"
              R"({"i":31,"c":"C","m":false}],"w":[{"f":23,"o":[1]},{"f":24,"o":[0]}]})")
        << "the shared cell once, by index";
}

TEST(LevelSharePayloadTest, RequiredPointsMultiplierAndShortWords) {
    // The pairs fit 0.7 of the points rounded half to even, and at least 1: 5 gives 3.5 and so 4,
    // 15 gives 10.5 and so 10, 25 gives 17.5 and so 18, and 0 gives 1. Plain rounding up of halves
    // would fail for 15 and 35.
    const std::pair<int, int> points[] = {{5, 4}, {15, 10}, {25, 18}, {35, 24}, {1, 1}, {2, 1}, {0, 1}};
    for (auto [required, shared] : points) EXPECT_EQ(LevelDataSerializer::SharedRequiredPoints(required), shared) << required;

    NormalLevelDataBinary plain = SmallNormalLevel();
    for (auto& t : plain.tiles) t.hasMultiplier = false;
    // The one letter lies on (1,0), which is cell 1, hence the expected `f`.
    plain.placedWords = {{"A", {{1, 0}}}};
    const SharePayload p = LevelDataSerializer().Serialize(plain, 2);
    EXPECT_EQ(p.h, -1);
    ASSERT_EQ(p.w.size(), 1u);
    EXPECT_EQ(p.w[0].f, 1);
    EXPECT_TRUE(p.w[0].o.empty()) << "a one-letter word has no steps";

    NormalLevelDataBinary broken = SmallNormalLevel();
    // The second letter is three cells away on both axes and on no tile of the level, so no step
    // can describe it; Serialize must throw instead of giving a payload with a false path.
    broken.placedWords = {{"CT", {{0, 0}, {3, 3}}}};
    EXPECT_THROW(LevelDataSerializer().Serialize(broken, 2), LevelDataError);
}

TEST(LevelShareLinkTest, TheLinkCarriesTheLanguageTheSenderAndThePayload) {
    const SharePayload payload = LevelDataSerializer().Serialize(SmallNormalLevel(), 7);
    // The two slashes at the end of the base and the sender's "&", space and non-ASCII letter are
    // deliberate: an unencoded "&" would end the "s" parameter early.
    const std::string link = ShareUrlBuilder("https://share.example/level//").Build(payload, "Ayşe & Co", "tr");
    EXPECT_EQ(link.rfind("https://share.example/level/?v=1&lng=tr&s=Ay%C5%9Fe%20%26%20Co&l=", 0), 0u) << link;
    // The first '=' of the whole link must be the one in "v=1".
    EXPECT_EQ(link.find('='), link.find("v=1") + 1);
    // Searches from "&l=" on, because the address before it contains slashes of its own.
    EXPECT_EQ(link.find_first_of("+/", link.find("&l=")), std::string::npos) << "base64url";
    EXPECT_NE(link.back(), '=') << "unpadded";
    EXPECT_EQ(PayloadOf(link), LevelDataSerializer::ToJson(payload));

    // With no sender and no language, the "s" parameter must vanish altogether while "lng" falls
    // back to "en".
    const std::string anonymous = ShareUrlBuilder("https://share.example").Build(payload, "", "");
    EXPECT_EQ(anonymous.find("&s="), std::string::npos);
    EXPECT_EQ(QueryOf(anonymous)["lng"], "en");
    EXPECT_EQ(PayloadOf(anonymous), LevelDataSerializer::ToJson(payload));

    EXPECT_EQ(LanguageCodeMapper::ToIso(ShareLanguage::Greek), "el");
    // A language without a code of its own here gives "en" too.
    EXPECT_EQ(LanguageCodeMapper::ToIso(ShareLanguage::SpanishLatinAmerica), "en");
    EXPECT_EQ(LevelShareService::EncodeJsonString("a\"b\\c\n\t\x01"), "\"a\\\"b\\\\c\\n\\t\\u0001\"");
}

TEST(LevelShareLinkTest, ShortenerRepliesThatAreNotAShortLinkGiveNone) {
    EXPECT_EQ(ShareUrlBuilder::ParseShortenResponse(R"({"short":"https://s.example/x","code":"x"})"), "https://s.example/x");
    // In turn: empty, not JSON, an array as the root, no "short", an empty one, a number, and JSON
    // cut off in the middle. Each must also leave a reason in `error`.
    for (const char* reply : {"", "not json", "[1,2]", R"({"code":"x"})", R"({"short":""})", R"({"short":5})", R"({"short":)"}) {
        std::string error;
        EXPECT_EQ(ShareUrlBuilder::ParseShortenResponse(reply, &error), std::nullopt) << reply;
        EXPECT_FALSE(error.empty()) << reply;
    }
}

// Holds just the mode, which tests set directly through the public field. The strategies are null,
// so the share flow under test has to manage without them.
class FakeShareGameMode : public IGameModeManager {
public:
    ILevelLoadingStrategy* GetLevelLoadingStrategy() override { return nullptr; }
    GameMode CurrentGameMode() const override { return mode; }
    void SetGameMode(GameMode m) override { mode = m; }
    std::shared_ptr<IGameModeStrategy> GetGameModeStrategy() const override { return nullptr; }
    GameMode mode = GameMode::Normal;
};

// Reports "EN" whatever language Localization is set to. The level files of the fixture exist only
// under EN, so a Turkish run still finds its level, while the caption and the "lng" of the link
// follow Localization.
class FakeShareLanguage : public ILanguageManager {
public:
    void InitializeLanguage() override {}
    void SetLanguageFromId(const std::string&) override {}
    void SetLanguageTemporarily() override {}
    bool IsLanguageAvailable(const std::string&) override { return true; }
    std::string GetCurrentLanguageId() override { return "EN"; }
};

// Runs the real service against a loopback server, a fake remote config and recorded analytics, on
// a clock that moves only by frames. Tests choose the level through "CurrentLevel" or the daily
// id, the server's answer through `reply`, and then look at `received`, the share history and the
// recorded events.
class LevelShareFlowTest : public Quenor::Ostrel::Testing::RemoteConfigTest {
protected:
    void SetUp() override {
        RemoteConfigTest::SetUp();
        Quenor::Ostrel::PersistentData::Reset();
        // The game's settings files, with level files of the test's own.
        const std::filesystem::path shipped = Engine::Application::DataPath();
        data = std::make_unique<Quenor::Ostrel::Testing::TemporaryDataFolder>();
        // Copies the files at the top only, not the subfolders, so no shipped level can stand in
        // for one that a test expects to be missing.
        for (const auto& entry : std::filesystem::directory_iterator(shipped))
            if (entry.is_regular_file()) std::filesystem::copy_file(entry.path(), std::filesystem::path(Engine::Application::DataPath()) / entry.path().filename());
        // The level shared is the one before "CurrentLevel": a value of 5 shares this level 4.
        WriteLevel("spgamedata/EN/4", SmallNormalLevel().Serialize());
        WriteLevel("spgamedata/EN/_daily/3", SmallDailyLevel().Serialize());
        // Two bytes that are no level, for the refusal where the file exists but can't be read;
        // reached with "CurrentLevel" at 6.
        data->Write("spgamedata/EN/5", "\x01\x02");
        fake = Quenor::Ostrel::Testing::InstallFetchedFake();
        RCService::Reset();
        analytics = EconomyTesting::AnalyticsRecorder::Install();
        // Clipboard, share history and language are static state, so each test starts by resetting
        // them.
        Engine::Clipboard::Reset();
        Quenor::Ostrel::DesktopShare::Reset();
        Quenor::Ostrel::Localization::SetLanguage(ShareLanguage::English);
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        // The handler notes every request and answers with whatever `reply` holds at that moment,
        // so a test can change the answer between shares.
        server = std::make_unique<Engine::NetTesting::LoopbackServer>([this](const Engine::NetTesting::ReceivedRequest& r) {
            received.push_back(r);
            return reply;
        });
        // Both the site override and the config name the loopback server, so the server must
        // already be running here and in SetConfig.
        RCService::UseLevelShareSiteForTests(server->Url("/level"));
        SetConfig(true);
        // The service shares `mode` with the fixture, so a test can switch to daily after
        // construction. The daily puzzle service is null; daily tests pass the level's id instead.
        service = std::make_shared<LevelShareService>(std::make_shared<FakeShareLanguage>(), mode, nullptr);
    }
    void TearDown() override {
        // The service goes first, as it owns the routines that wait for the server's reply.
        // Requests still open then get up to five seconds to end before the settings and the data
        // folder are taken away.
        service.reset();
        server.reset();
        Engine::Http::WaitIdle(std::chrono::seconds(5));
        RCService::UseLevelShareSiteForTests(std::nullopt);
        RCService::Reset();
        EconomyTesting::AnalyticsRecorder::Remove();
        data.reset();
        Quenor::Ostrel::PersistentData::Reset();
        RemoteConfigTest::TearDown();
    }
    void WriteLevel(const std::string& path, const std::vector<uint8_t>& bytes) {
        // Built from a range, so zero bytes inside the level data are kept.
        data->Write(path, std::string(bytes.begin(), bytes.end()));
    }
    // Rewrites the live config value; the refusal cases use it to switch sharing off and on for
    // one and the same service.
    void SetConfig(bool active) {
        fake->live["level_share_parameters"] = std::string(R"({"isActive":)") + (active ? "true" : "false") + R"(,"baseURL":")" +
                                               server->Url("/level") + "\"}";
    }
    // Frames until the share sheet opened (the shortener answered or gave up), at most `seconds` of
    // the manual clock; each frame first lets an answering server's reply arrive.
    bool RunUntilShared(double seconds, double step = 1.0 / 60, bool serverAnswers = true) {
        // Both ends count: 3.5 s in steps of 0.25 makes 15 frames, so the clock moves 3.75 s.
        for (double t = 0; t <= seconds; t += step) {
            // Waits in real time while the manual clock stands still, so a slow machine can't use
            // up the 4 s limit. Must be off for a silent server, or each frame would wait up to
            // two seconds for nothing.
            if (serverAnswers) Engine::Http::WaitIdle(std::chrono::seconds(2));
            Frame(step);
            // Any entry counts, even one from an earlier share, so a test that shares repeatedly
            // has to reset the history first.
            if (!Quenor::Ostrel::DesktopShare::History().empty()) return true;
        }
        return false;
    }
    // The stage is the first parameter of the event; an event without parameters gives an empty
    // text, so it still shows up in a comparison.
    std::vector<std::string> FailedStages() const {
        std::vector<std::string> out;
        for (const auto& e : analytics->Named("level_share_failed")) out.push_back(e.params.empty() ? "" : e.params[0]);
        return out;
    }

    std::unique_ptr<Quenor::Ostrel::Testing::TemporaryDataFolder> data;
    std::shared_ptr<Quenor::Ostrel::Testing::FakeRemoteConfigBackend> fake;
    std::shared_ptr<EconomyTesting::AnalyticsRecorder> analytics;
    std::unique_ptr<Engine::NetTesting::LoopbackServer> server;
    // An empty optional means the server takes the request but never answers.
    std::optional<Engine::NetTesting::Reply> reply = Engine::NetTesting::Reply{200, R"({"short":"https://s.example/abc","code":"abc"})"};
    std::vector<Engine::NetTesting::ReceivedRequest> received;
    std::shared_ptr<FakeShareGameMode> mode = std::make_shared<FakeShareGameMode>();
    std::shared_ptr<LevelShareService> service;
};

// Each case breaks one condition, and the service must return false, report exactly one failure
// with the right stage, and record no click.
TEST_F(LevelShareFlowTest, RefusalsAreReportedWithTheirStage) {
    struct Case {
        const char* name;
        bool active;
        ShareLanguage language;
        int currentLevel;
        GameMode gameMode;
        int dailyOverride;
        std::string stage;
        std::string extra;
    };
    // "CurrentLevel" is one above the level shared: 1 leaves no level, 9 asks for level 8, which
    // has no file, and 6 asks for the unreadable level 5. The daily case asks for id 40, while
    // only daily 3 exists.
    const Case cases[] = {
        {"inactive", false, ShareLanguage::English, 5, GameMode::Normal, 0, "stage:rc_disabled", ""},
        {"German", true, ShareLanguage::German, 5, GameMode::Normal, 0, "stage:lang_unsupported", "lang:German"},
        {"first level", true, ShareLanguage::English, 1, GameMode::Normal, 0, "stage:no_level", ""},
        {"missing file", true, ShareLanguage::English, 9, GameMode::Normal, 0, "stage:load_binary", "mode:normal"},
        {"missing daily", true, ShareLanguage::Turkish, 5, GameMode::DailyPuzzle, 40, "stage:load_binary", "mode:daily"},
        {"corrupt file", true, ShareLanguage::English, 6, GameMode::Normal, 0, "stage:exception", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the events of earlier cases would add up, and both the one-element
        // comparison and the [0] below would see the wrong event.
        analytics->events.clear();
        SetConfig(c.active);
        Quenor::Ostrel::Localization::SetLanguage(c.language);
        PersistentDataService::SetInt("CurrentLevel", c.currentLevel);
        mode->mode = c.gameMode;
        EXPECT_FALSE(service->ShareCurrentLevel(c.dailyOverride));
        ASSERT_EQ(FailedStages(), std::vector<std::string>{c.stage});
        const auto params = analytics->Named("level_share_failed")[0].params;
        if (!c.extra.empty()) {
            EXPECT_NE(std::find(params.begin(), params.end(), c.extra), params.end()) << c.extra;
        }
        EXPECT_TRUE(analytics->Named("level_share_button_clicked").empty());
    }
    // The last case left the config active, so the language alone decides the two answers.
    Quenor::Ostrel::Localization::SetLanguage(ShareLanguage::German);
    EXPECT_FALSE(service->IsAvailable()) << "no share button in German";
    Quenor::Ostrel::Localization::SetLanguage(ShareLanguage::Turkish);
    EXPECT_TRUE(service->IsAvailable());
    // Checked once after the loop, which covers all the cases, as `received` is never cleared in
    // this test.
    EXPECT_TRUE(received.empty()) << "no refusal reached the site";
}

TEST_F(LevelShareFlowTest, AWonLevelIsSharedWithItsShortLinkAndCaption) {
    // No player profile is stored, hence "Your friend" both in the caption and as the "s" of the
    // link.
    PersistentDataService::SetInt("CurrentLevel", 5);
    ASSERT_TRUE(service->ShareCurrentLevel(0));
    ASSERT_EQ(analytics->Named("level_share_button_clicked").size(), 1u);
    const auto clicked = analytics->Named("level_share_button_clicked")[0].params;
    // The parameters are checked by position, so their order in the event matters.
    EXPECT_EQ(clicked[0], "levelNumber:4");
    EXPECT_EQ(clicked[3], "mode:normal");
    ASSERT_TRUE(RunUntilShared(1));
    const std::string text = Quenor::Ostrel::DesktopShare::History()[0].text;
    EXPECT_EQ(text, "Your friend sent you a puzzle. Can you solve it?\nhttps://s.example/abc");
    // The clipboard must hold the same text as the share sheet, caption and link together.
    EXPECT_EQ(Engine::Clipboard::LastText(), text);

    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].path, "/level/shorten");
    EXPECT_EQ(received[0].headers["content-type"], "application/json");
    const std::string body = received[0].body;
    ASSERT_EQ(body.rfind("{\"url\":\"" + server->Url("/level") + "/?v=1&lng=en&s=Your%20friend&l=", 0), 0u) << body;
    // Cuts the link out of the body: {"url":" is 8 characters and the closing "} is 2, so the
    // length is the body's less 10.
    const std::string longLink = body.substr(8, body.size() - 10);
    EXPECT_EQ(PayloadOf(longLink), LevelDataSerializer::ToJson(LevelDataSerializer().Serialize(SmallNormalLevel(), 4)));
}

// Calls the static functions directly, without a share or a server. A stored name is used only
// when the player edited it and it isn't blank; otherwise the caption names a friend in its own
// language.
TEST_F(LevelShareFlowTest, SendersAndCaptionsByProfileAndLanguage) {
    struct Case {
        const char* name;
        std::optional<std::string> profileName;
        bool edited;
        ShareLanguage language;
        bool daily;
        std::string caption;
    };
    const std::string forty(40, 'x');
    const Case cases[] = {
        {"edited", "Mina", true, ShareLanguage::English, false, "Mina sent you a puzzle. Can you solve it?"},
        {"forty letters", forty, true, ShareLanguage::English, false, std::string(30, 'x') + " sent you a puzzle. Can you solve it?"},
        {"blank", "   ", true, ShareLanguage::English, false, "Your friend sent you a puzzle. Can you solve it?"},
        {"unedited", "Player123", false, ShareLanguage::English, true, "Your friend solved today's Daily Puzzle. Can you?"},
        {"no profile", std::nullopt, false, ShareLanguage::Turkish, false, "Arkadaşın sana bir bulmaca yolladı. Çözebilir misin?"},
        {"Turkish daily", "Ece", true, ShareLanguage::Turkish, true, "Ece bugünün Daily Puzzle'ını çözdü, sen de dene"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The stored profile outlives a case, so it is deleted first; the case without a profile
        // would otherwise see "Player123".
        Quenor::Ostrel::PersistentData::Delete(PlayerProfile::Key, PlayerProfile::Domain);
        if (c.profileName) {
            PlayerProfile profile;
            profile.Name = *c.profileName;
            profile.isEditedUsername = c.edited;
            PersistentDataService::SetSerializableObject(PlayerProfile::Key, profile, PlayerProfile::Domain);
        }
        EXPECT_EQ(LevelShareService::BuildShareCaption(LevelShareService::ResolveSenderName(c.language), c.language, c.daily), c.caption);
    }
}

TEST_F(LevelShareFlowTest, ADailyLevelIsSharedByItsId) {
    // "CurrentLevel" is not set here: in daily mode the id passed to ShareCurrentLevel picks the
    // level and becomes the payload's "n".
    mode->mode = GameMode::DailyPuzzle;
    Quenor::Ostrel::Localization::SetLanguage(ShareLanguage::Turkish);
    ASSERT_TRUE(service->ShareCurrentLevel(3)) << ::testing::PrintToString(FailedStages());
    ASSERT_TRUE(RunUntilShared(1));
    const std::string body = received.at(0).body;
    // The Turkish default sender holds two non-ASCII letters, ş as C5 9F and ı as C4 B1, each
    // percent-encoded byte by byte.
    EXPECT_NE(body.find("lng=tr&s=Arkada%C5%9F%C4%B1n"), std::string::npos) << body;
    EXPECT_EQ(PayloadOf(body.substr(8, body.size() - 10)),
              LevelDataSerializer::ToJson(LevelDataSerializer().Serialize(SmallDailyLevel(), 3)));
    EXPECT_EQ(analytics->Named("level_share_button_clicked")[0].params[3], "mode:daily");
}

// Whatever goes wrong with the shortener, the share itself must still happen, with the caption and
// the unshortened link.
TEST_F(LevelShareFlowTest, AShortenerThatFailsOrIsSilentGivesTheLongLink) {
    struct Case {
        const char* name;
        std::optional<Engine::NetTesting::Reply> reply;
        double before, after;   // not shared before `before` seconds, shared by `after`
    };
    const Case cases[] = {
        {"server error", Engine::NetTesting::Reply{500, R"({"short":"https://s.example/no"})"}, 0, 1},
        {"not JSON", Engine::NetTesting::Reply{200, "<html>busy</html>"}, 0, 1},
        {"silent", std::nullopt, 3.5, 4.6},
    };
    PersistentDataService::SetInt("CurrentLevel", 5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the sheet opened by the previous case, which RunUntilShared would otherwise take
        // for this one.
        Quenor::Ostrel::DesktopShare::Reset();
        received.clear();
        reply = c.reply;
        ASSERT_TRUE(service->ShareCurrentLevel(0));
        const bool answers = c.reply.has_value();
        if (c.before > 0) {
            EXPECT_FALSE(RunUntilShared(c.before, 0.25, answers)) << "the sheet waits for the shortener";
        }
        // Continues from where the clock stands, hence the difference: 4.6 less 3.5 leaves 1.1 s,
        // five frames of 0.25 s.
        ASSERT_TRUE(RunUntilShared(c.after - c.before, 0.25, answers));
        const std::string text = Quenor::Ostrel::DesktopShare::History()[0].text;
        // The caption is a single line, so the link is everything after the first line break.
        const std::string link = text.substr(text.find('\n') + 1);
        EXPECT_EQ(link.rfind(server->Url("/level") + "/?v=1&lng=en&s=Your%20friend&l=", 0), 0u) << text;
    }
}

}  // namespace
