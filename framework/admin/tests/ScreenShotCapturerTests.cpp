// The store-screenshot capture run headless over a small fixture scene (its left half opaque, its
// right half empty) at two small resolutions: the files, their names, sizes and alpha, the save and
// reload passes, and that the buttons, the ads and the time scale come back on every way out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "framework/admin/ScreenShotCapturer.h"
#include "framework/admin/tests/AdminTestSupport.h"
#include "framework/core/BaseSharing.h"
#include "framework/core/ScreenShotData.h"
#include "framework/core/tests/KernelTestSupport.h"
#include "framework/user/UserData.h"

namespace Quenor::Ostrel::Testing {
namespace {

namespace fs = std::filesystem;

// Runs real captures through a headless renderer and reads the PNG files back from the gallery
// folder. The fixture builds a temporary data folder with small resolutions, registers two simple
// scenes, stops the wall clock at a known moment and sets a time scale that is easy to recognise.
// A test starts a capture, lets RunCapture pass frames until it ends, then checks the files, the
// listener calls and that the state from before is back. The last test calls the helpers for
// resolutions, level lists and file names without capturing.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Owns the renderer and the temporary data folder. Both stay null when no graphics context can be
// made, and TearDown copes with that, since it runs after a skip as well.
class ScreenShotCapturerTest : public AdminTest {
protected:
    void SetUp() override {
        AdminTest::SetUp();
        std::string error;
        renderer = Engine::Renderer::CreateHeadless(64, 64, &error);
        // GTEST_SKIP returns from SetUp, so nothing below runs without a renderer and the test
        // body is left out.
        if (!renderer) GTEST_SKIP() << "no headless GL ES 3 context: " << error;
        Engine::Renderer::SetMain(renderer.get());
        // Read through DataPath before the temporary folder is created, then copied into it beside
        // the test's own settings.
        const std::string resources = ReadText(fs::path(Engine::Application::DataPath()) / "ResourceData.json");
        data = std::make_unique<TemporaryDataFolder>();
        data->Write("ResourceData.json", resources);
        // Small sizes keep the images cheap while their shapes stay close to two of the store
        // sizes: 54 x 96 is 1080 x 1920 divided by 20, and 62 x 134 is nearly as narrow as 1242 x
        // 2688.
        WriteSettings(R"("Resolutions": [{"width": 54, "height": 96}, {"width": 62, "height": 134}])");
        ScreenShotCapturer::Reset();
        // Matches neither resolution, so a file at the device's own size would stand out.
        Engine::Application::SetScreenSize(90, 160);
        // Gives the stamp 20240131_142501 expected in the file names.
        Engine::WallClock::Set(Engine::DateTime(2024, 1, 31, 14, 25, 1, 0, Engine::DateTimeKind::Local));
        Engine::SceneManager::Register("CaptureFixture", 900, [](Engine::Scene&) { BuildFixture(); });
        Engine::SceneManager::Register("CaptureGame", 901, [](Engine::Scene&) { BuildFixture(); });
        Engine::SceneManager::LoadSceneImmediate("CaptureFixture");
        UIElements::ScreenShotButton()->SetActive(true);
        UIElements::AdminPanelButton()->SetActive(true);
        // Neither 0, as during a capture, nor the usual 1, so the tests can tell a restored scale
        // from one merely set to 1.
        Engine::Time::SetTimeScale(0.75f);
    }
    void TearDown() override {
        // The order matters: the capturer is reset while its settings and renderer still exist.
        // SetMain was given a raw pointer, so it is cleared before the renderer is destroyed, and
        // the renderer goes last, after the base class has taken down the scene.
        ScreenShotCapturer::Reset();
        data.reset();
        Engine::Renderer::SetMain(nullptr);
        AdminTest::TearDown();
        renderer.reset();
    }
    // The extra text becomes the last members of the JSON object, so it must hold at least one
    // member and end without a comma. The reset drops settings already loaded, so that the next
    // read takes the new file.
    void WriteSettings(const std::string& extra) {
        data->Write("ScreenShotData.json", R"({"ReloadTime": 0.1, "SecondsBeforeScreenShot": 3, "MenuSceneName": "CaptureFixture",
            "GameSceneName": "CaptureGame", )" + extra + "}");
        ScreenShotData::Reset();
    }
    // Static, so that the scene callbacks which call it hold no pointer to a test.
    static void BuildFixture() {
        auto* root = Engine::GameObject::Create("Fixture");
        root->AddComponent<Engine::Canvas>();
        auto* half = Engine::GameObject::Create("LeftHalf", root);
        auto* rect = Engine::RectTransform::Ensure(half);
        // Anchors from (0, 0) to (0.5, 1) with no extra size cover the left half at any canvas
        // size, so the same pixels can be checked at each resolution.
        rect->SetAnchors(Engine::Vector2(0, 0), Engine::Vector2(0.5f, 1));
        rect->SetSizeDelta(Engine::Vector2(0, 0));
        half->AddComponent<Engine::Image>()->SetColor(Engine::Color(0.9f, 0.2f, 0.1f, 1));
    }
    // Frames until the capture has ended (at most a minute of frames).
    void RunCapture() {
        for (int i = 0; i < 3600 && ScreenShotCapturer::IsCapturing(); ++i) Frame();
        ASSERT_FALSE(ScreenShotCapturer::IsCapturing());
    }
    static fs::path Folder() { return fs::path(Engine::Application::PersistentDataPath()) / NativeGalleryPlaceholder::FOLDER; }
    // A set, because a directory is listed in no fixed order; a folder that does not exist yet
    // counts as empty.
    static std::set<std::string> Files() {
        std::set<std::string> names;
        if (fs::exists(Folder()))
            for (const auto& entry : fs::directory_iterator(Folder())) names.insert(entry.path().filename().string());
        return names;
    }
    // Looks at the stored preference, apart from what UserData reports at the moment.
    static bool StoredNoAds() { return Engine::PlayerPrefs::GetInt(UserData::NO_ADS_KEY, 0) == UserData::NO_ADS_MARKER; }
    // What a capture must change while it runs, as a save action sees it.
    void ExpectCaptureState(const char* when) {
        EXPECT_FALSE(UIElements::ScreenShotButton()->ActiveSelf()) << when;
        EXPECT_FALSE(UIElements::AdminPanelButton()->ActiveSelf()) << when;
        // Ads are off for the length of the capture, but the marker is not stored: an app closed
        // half way would otherwise start again without ads.
        EXPECT_TRUE(UserData::HasNoAds()) << when;
        EXPECT_FALSE(StoredNoAds()) << when;
        EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0) << when;
    }
    // The state SetUp left behind, including the 0.75 time scale; used after captures that succeed
    // and after one that fails.
    void ExpectRestored() {
        EXPECT_TRUE(UIElements::ScreenShotButton()->ActiveSelf());
        EXPECT_TRUE(UIElements::AdminPanelButton()->ActiveSelf());
        EXPECT_FALSE(UserData::HasNoAds());
        EXPECT_FALSE(UserData::AdsSuppressed());
        EXPECT_FALSE(StoredNoAds());
        EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.75f);
    }

    std::unique_ptr<Engine::Renderer> renderer;
    std::unique_ptr<TemporaryDataFolder> data;
};

TEST_F(ScreenShotCapturerTest, OnePngPerResolutionOpaqueOrTransparentNamedOnTheClock) {
    struct Case {
        int removeBg;
        std::string suffix;
        int rightHalfAlpha;
    };
    for (const Case& c : {Case{0, "", 255}, Case{1, "_transparent", 0}}) {
        SCOPED_TRACE(c.suffix);
        // Emptied for each case, or the second would also find the two opaque files of the first.
        fs::remove_all(Folder());
        Engine::PlayerPrefs::SetInt(ScreenShotCapturer::SS_REMOVE_BG_KEY, c.removeBg);
        int removeBgCalls = 0;
        // Kept in a variable because the same callback is passed again to remove it. It refers to
        // a counter local to the loop, so it must be gone before the next case.
        Kelvar::Callback<> removeBg([&] { ++removeBgCalls; });
        ScreenShotCapturer::AddRemoveBgListener(removeBg);
        ASSERT_TRUE(ScreenShotCapturer::CaptureScreenshots("def").Valid());
        RunCapture();
        ScreenShotCapturer::RemoveRemoveBgListener(removeBg);

        const std::string small = "screenshot_54x96_20240131_142501_def" + c.suffix + ".png";
        const std::string tall = "screenshot_62x134_20240131_142501_def" + c.suffix + ".png";
        EXPECT_EQ(Files(), (std::set<std::string>{small, tall})) << "no shot at the device's own size";
        // One call for each of the two resolutions with the switch on, none with it off.
        EXPECT_EQ(removeBgCalls, c.removeBg ? 2 : 0);
        for (const auto& [name, w, h] : {std::tuple{small, 54, 96}, std::tuple{tall, 62, 134}}) {
            auto png = Engine::Texture::LoadPng((Folder() / name).string());
            ASSERT_NE(png, nullptr) << name;
            EXPECT_EQ(png->Width(), w);
            EXPECT_EQ(png->Height(), h);
            // A quarter and three quarters of the width lie well away from the edge in the middle:
            // at width 54 these are columns 13 and 40, with the edge at 27.
            const Engine::Color32 left = png->GetPixel(w / 4, h / 2), right = png->GetPixel(w * 3 / 4, h / 2);
            EXPECT_EQ(left.a, 255) << name;
            // The fixture's red is 0.9, about 229 of 255, so 200 leaves room for rounding.
            EXPECT_GT(left.r, 200) << "the fixture's red half is drawn";
            EXPECT_EQ(right.a, c.rightHalfAlpha) << name;
        }
        EXPECT_EQ(Engine::Application::ScreenWidth(), 90) << "the device's size is back";
        EXPECT_EQ(Engine::Application::ScreenHeight(), 160);
        ExpectRestored();
    }
}

TEST_F(ScreenShotCapturerTest, SavesRunNPlusOneTimesAndReloadsNTimesByPriorityWithTheSceneReloaded) {
    std::vector<std::string> calls;
    int loads = 0;
    // The listener refers to a local counter and is therefore removed again after the capture.
    const int listener = Engine::SceneManager::AddSceneLoadedListener([&](const std::string&, int) { ++loads; });
    // Added first but with the lowest priority: calls go from 5 through 3 to 1, whatever the order
    // of adding.
    ScreenShotCapturer::AddListener(
        "low", [&] { calls.push_back("save low"); return std::string("L"); },
        [&](const std::string& text) { calls.push_back("reload low " + text); }, 1);
    ScreenShotCapturer::AddListener(
        "high",
        [&] {
            ExpectCaptureState("during a save");
            calls.push_back("save high");
            return std::string("H");
        },
        [&](const std::string& text) { calls.push_back("reload high " + text); }, 5);
    // Without a save action its reload is still called, with an empty text.
    ScreenShotCapturer::AddListener("reload only", nullptr, [&](const std::string& text) { calls.push_back("reload only [" + text + "]"); }, 3);
    ScreenShotCapturer::CaptureScreenshots("def");
    RunCapture();
    Engine::SceneManager::RemoveListener(listener);

    // One pass for one resolution: all saves, then the reloads, each given the text its own save
    // returned.
    const std::vector<std::string> pass = {"save high", "save low", "reload high H", "reload only []", "reload low L"};
    std::vector<std::string> expected = pass;
    expected.insert(expected.end(), pass.begin(), pass.end());
    // With two resolutions there are three rounds of saves and two of reloads: the round after the
    // last shot has no reload to follow it.
    expected.insert(expected.end(), {"save high", "save low"});
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(loads, 3) << "the scene reloads after each resolution change, the device's size included";
    EXPECT_EQ(Files().size(), 2u);
    ExpectRestored();
}

TEST_F(ScreenShotCapturerTest, AThrowingSaveActionEndsTheCaptureWithEverythingGivenBack) {
    int saves = 0;
    ScreenShotCapturer::AddListener(
        "flaky",
        [&] {
            // The first save precedes the first shot and the second follows it, so the failure
            // comes with one file already written.
            if (++saves == 2) throw std::runtime_error("save failed");
            return std::string();
        },
        nullptr, 0);
    // Set up before the capture starts so that it sees the exception being logged.
    Engine::Debug::Capture log;
    ScreenShotCapturer::CaptureScreenshots("def");
    RunCapture();
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(Files().size(), 1u) << "the first resolution was saved before the failure";
    EXPECT_GE(log.Count(Engine::LogType::Exception), 1u);
    ExpectRestored();
}

TEST_F(ScreenShotCapturerTest, OneCaptureAtATime) {
    ASSERT_TRUE(ScreenShotCapturer::CaptureScreenshots("def").Valid());
    EXPECT_TRUE(ScreenShotCapturer::IsCapturing());
    Frame();
    // A refused call returns a handle that is not valid and leaves the running capture alone. The
    // full run is refused by the same rule, so neither entry point can start over the other.
    EXPECT_FALSE(ScreenShotCapturer::CaptureScreenshots("def").Valid());
    EXPECT_FALSE(ScreenShotCapturer::CaptureAllScreenshots().Valid());
    RunCapture();
    EXPECT_EQ(Files().size(), 2u);
    ExpectRestored();
}

TEST_F(ScreenShotCapturerTest, TheFullRunCapturesMenuAndLevelsPerLanguageAndSkipsUnreadableLevels) {
    // One resolution, so each shot gives one file. In "1,x" a single bad entry makes the whole
    // language fall out: level 1 is not captured either.
    WriteSettings(R"("Resolutions": [{"width": 54, "height": 96}], "LanguageKeys": ["English", "German", "Turkish"],
                     "LanguageValues": ["3,7", "1,x", ""])");
    std::vector<int> before, after;
    ScreenShotCapturer::AddSetLevelListener(Kelvar::Callback<int>([&](int level) { before.push_back(level); }),
                                            Kelvar::Callback<int>([&](int level) { after.push_back(level); }));
    Engine::Debug::Capture log;
    ASSERT_TRUE(ScreenShotCapturer::CaptureAllScreenshots().Valid());
    RunCapture();
    const std::string stamp = "screenshot_54x96_20240131_142501_English_level";
    // Three shots but two files: the level 3 shot is written over the menu's.
    EXPECT_EQ(Files(), (std::set<std::string>{stamp + "3.png", stamp + "7.png"})) << "the menu and level 3 share a name";
    // The first 3 belongs to the menu shot, which sets the language's first level; then levels 3
    // and 7 follow.
    EXPECT_EQ(before, (std::vector<int>{3, 3, 7}));
    // Each level set before a shot is reported once more after it, in the same order.
    EXPECT_EQ(after, before);
    bool skipped = false;
    for (const auto& line : log.Lines())
        skipped |= line.type == Engine::LogType::Error && line.text.find("Skipping German") != std::string::npos;
    // The skipped language must be named in an error line, as its missing files alone would not
    // tell why.
    EXPECT_TRUE(skipped);
    ExpectRestored();
}

TEST_F(ScreenShotCapturerTest, ResolutionsLevelTextsAndNames) {
    // An empty list falls back to the four store sizes.
    WriteSettings(R"("Resolutions": [])");
    ScreenShotCapturer::Reset();
    using R = ScreenShotCapturer::Resolution;
    EXPECT_EQ(ScreenShotCapturer::Resolutions(),
              (std::vector<R>{R::Create(1080, 1920), R::Create(1242, 2688), R::Create(1242, 2208), R::Create(2048, 2732)}));

    // Spaces after a comma are accepted, but an empty entry, another separator or a word gives no
    // list at all, not a shortened one: "3," fails because of the empty entry after the comma.
    const std::vector<std::pair<std::string, std::optional<std::vector<int>>>> levels = {
        {"5", std::vector<int>{5}}, {"1,20, 300", std::vector<int>{1, 20, 300}}, {"1,,2", std::nullopt},
        {"1;2", std::nullopt},      {"two", std::nullopt},                        {"3,", std::nullopt}};
    for (const auto& [text, parsed] : levels) EXPECT_EQ(ScreenShotCapturer::ParseLevels(text), parsed) << text;

    // A level of -1 leaves the level part out. The order is size, time stamp, language, level,
    // then the transparent mark.
    EXPECT_EQ(ScreenShotCapturer::FileName(R::Create(1242, 2688), "def", -1, false), "screenshot_1242x2688_20240131_142501_def.png");
    EXPECT_EQ(ScreenShotCapturer::FileName(R::Create(54, 96), "SpanishLatinAmerica", 12, true),
              "screenshot_54x96_20240131_142501_SpanishLatinAmerica_level12_transparent.png");
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
