/*
 * Exercises the static facts of Application and its notification listeners. The state is global,
 * so the EngineTest fixture resets it before and after each test and then points the storage
 * folders at ones owned by the test process. Tests that look at a default path therefore start
 * from the fixture's override, not from a bare application. The saved-games test also changes
 * environment variables, and saves and restores those itself.
 */
#include "engine/core/Application.h"

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Math.h"
#include "engine/core/tests/EngineTestSupport.h"

namespace Engine {
namespace {

using ApplicationTest = Testing::EngineTest;

TEST_F(ApplicationTest, BuildFactsAndTheirOverrides) {
    EXPECT_EQ(Application::Platform(), "Desktop");
    EXPECT_EQ(Application::ProductName(), "Lexora");
    EXPECT_FALSE(Application::IsEditor());
    EXPECT_FALSE(Application::Version().empty());
    Application::SetPlatform("Android");
    EXPECT_EQ(Application::Platform(), "Android");
    Application::Reset();
    EXPECT_EQ(Application::Platform(), "Desktop");
}

TEST_F(ApplicationTest, FoldersComeFromTheEnvironmentUnlessSet) {
    // The test runner points LEXORA_DATA_DIR at the repository's data folder.
    EXPECT_EQ(Application::DataPath(), LEXORA_SOURCE_DIR "/data");
    EXPECT_EQ(Application::StreamingAssetsPath(), LEXORA_SOURCE_DIR "/data/streaming");
    // The fixture has already set this path to a folder whose name begins with "lexora-proc-", and
    // that is where the match comes from.
    EXPECT_NE(Application::PersistentDataPath().find("lexora"), std::string::npos);
    // The trailing slash is dropped when the path is read back.
    Application::SetPersistentDataPath("/tmp/somewhere/");
    EXPECT_EQ(Application::PersistentDataPath(), "/tmp/somewhere");
    // An empty string lifts the override instead of becoming the path.
    Application::SetPersistentDataPath("");
    EXPECT_NE(Application::PersistentDataPath(), "/tmp/somewhere");
}

// The rows give the order of precedence: the explicit setting is used as it stands, then the state
// home, then the home folder, the last two with a subfolder added. A null means that the variable
// is unset.
TEST_F(ApplicationTest, SavedGamesLiveApartFromTheDataFolder) {
    struct Case { const char* setting; const char* stateHome; const char* home; const char* expected; };
    const Case cases[] = {
        {"/srv/saves", "/state", "/home/p", "/srv/saves"},
        {nullptr, "/state", "/home/p", "/state/lexora/saved-games"},
        {nullptr, nullptr, "/home/p", "/home/p/.local/state/lexora/saved-games"},
    };
    // Copies the value into a string, because the pointer from getenv may stop being valid once
    // setenv or unsetenv runs.
    auto keep = [](const char* name) { const char* v = std::getenv(name); return v ? std::optional<std::string>(v) : std::nullopt; };
    const auto setting = keep("LEXORA_SAVED_GAMES_DIR"), stateHome = keep("XDG_STATE_HOME"), home = keep("HOME"),
               dataHome = keep("XDG_DATA_HOME");
    auto put = [](const char* name, const char* value) { value ? setenv(name, value, 1) : unsetenv(name); };
    ::setenv("XDG_DATA_HOME", "/state", 1);   // a data home beside the state home changes nothing
    // With the override from SetUp still in place, the environment set by the cases would have no
    // effect on the path.
    Application::SetSavedGamesPath("");        // the fixture's test folder
    for (const auto& c : cases) {
        put("LEXORA_SAVED_GAMES_DIR", c.setting);
        put("XDG_STATE_HOME", c.stateHome);
        put("HOME", c.home);
        EXPECT_EQ(Application::SavedGamesPath(), c.expected);
        // rfind from position 0 can match only at the start, so this demands that the saved games
        // do not lie under the persistent-data folder.
        EXPECT_NE(Application::SavedGamesPath().rfind(Application::PersistentDataPath(), 0), 0u);
    }
    Application::SetSavedGamesPath("/tmp/test-saves/");
    EXPECT_EQ(Application::SavedGamesPath(), "/tmp/test-saves");
    // A failed EXPECT does not leave the function, so the environment is put back for later tests
    // in that case too.
    put("LEXORA_SAVED_GAMES_DIR", setting ? setting->c_str() : nullptr);
    put("XDG_STATE_HOME", stateHome ? stateHome->c_str() : nullptr);
    put("HOME", home ? home->c_str() : nullptr);
    put("XDG_DATA_HOME", dataHome ? dataHome->c_str() : nullptr);
}

// The encoding after the dot plays no part, and for Chinese the region picks the script: TW is
// Traditional, CN is Simplified. A language without an enum value still reports its parts, so
// xx_YY is Unknown with "xx" and "YY", while the C locale yields neither code nor region.
TEST_F(ApplicationTest, LanguageAndRegionFromTheLocale) {
    struct Case { const char* locale; SystemLanguage language; const char* name; const char* code; const char* region; };
    for (auto c : {Case{"pt_BR.UTF-8", SystemLanguage::Portuguese, "Portuguese", "pt", "BR"},
                   Case{"tr_TR", SystemLanguage::Turkish, "Turkish", "tr", "TR"},
                   Case{"zh_TW.UTF-8", SystemLanguage::ChineseTraditional, "ChineseTraditional", "zh", "TW"},
                   Case{"zh_CN", SystemLanguage::ChineseSimplified, "ChineseSimplified", "zh", "CN"},
                   Case{"nb_NO.UTF-8", SystemLanguage::Norwegian, "Norwegian", "nb", "NO"},
                   Case{"de", SystemLanguage::German, "German", "de", ""},
                   Case{"C.UTF-8", SystemLanguage::Unknown, "Unknown", "", ""},
                   Case{"xx_YY", SystemLanguage::Unknown, "Unknown", "xx", "YY"}}) {
        Application::SetLocale(c.locale);
        EXPECT_EQ(Application::Language(), c.language) << c.locale;
        EXPECT_EQ(Application::LanguageName(), c.name) << c.locale;
        EXPECT_EQ(Application::LanguageCode(), c.code) << c.locale;
        EXPECT_EQ(Application::Region(), c.region) << c.locale;
    }
    // Pins the numbers themselves, so adding or moving enum members ahead of these two shows up
    // here.
    EXPECT_EQ(static_cast<int>(SystemLanguage::English), 10);
    EXPECT_EQ(static_cast<int>(SystemLanguage::Unknown), 43);
}

TEST_F(ApplicationTest, ReachabilityCanBeSet) {
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::NotReachable);
    Application::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
}

TEST_F(ApplicationTest, SafeAreaDefaultsToTheScreen) {
    Application::SetScreenSize(800, 600);
    EXPECT_EQ(Application::SafeArea(), Rect(0, 0, 800, 600));
    // Leaves 40 free at both vertical ends: 40 + 520 + 40 is the screen height of 600.
    Application::SetSafeArea(Rect(0, 40, 800, 520));
    EXPECT_EQ(Application::SafeArea(), Rect(0, 40, 800, 520));
}

// Covers three rules at once: listeners run in the order they were added, one that throws is
// logged without stopping the next, and one removed during a notification is skipped.
TEST_F(ApplicationTest, ListenersHearPauseFocusAndQuitEachGuarded) {
    Debug::Capture capture;
    std::vector<std::string> heard;
    Application::ListenerId second = 0;
    Application::AddPauseListener([&](bool p) {
        heard.push_back(p ? "paused" : "resumed");
        throw std::runtime_error("listener broke");
    });
    Application::AddPauseListener([&](bool) { heard.push_back("second"); });
    Application::AddFocusListener([&](bool f) {
        heard.push_back(f ? "focus" : "blur");
        Application::RemoveListener(second);   // removed before its turn: not called
    });
    // The earlier focus listener holds this variable by reference, so it sees the id assigned here
    // although it was added first.
    second = Application::AddFocusListener([&](bool) { heard.push_back("never"); });
    auto quit = Application::AddQuitListener([&] { heard.push_back("quit"); });

    Application::NotifyPause(true);
    EXPECT_TRUE(Application::IsPaused());
    Application::NotifyFocus(false);
    EXPECT_FALSE(Application::IsFocused());
    Application::NotifyQuit();
    EXPECT_TRUE(Application::QuitRequested());
    EXPECT_EQ(heard, (std::vector<std::string>{"paused", "second", "blur", "quit"}));
    EXPECT_TRUE(capture.Contains(LogType::Exception, "listener broke"));

    Application::RemoveListener(quit);
    heard.clear();
    // The quit listener is gone, so a second notification must leave the list empty.
    Application::NotifyQuit();
    EXPECT_TRUE(heard.empty());
}

// The link is stored as well as passed on, so it can still be read after the listeners have run.
TEST_F(ApplicationTest, DeepLinkIsKeptAndAnnounced) {
    EXPECT_EQ(Application::AbsoluteUrl(), "");
    std::string heard;
    Application::AddDeepLinkListener([&](const std::string& url) { heard = url; });
    Application::NotifyDeepLink("lexora://level?id=12");
    EXPECT_EQ(heard, "lexora://level?id=12");
    EXPECT_EQ(Application::AbsoluteUrl(), "lexora://level?id=12");
}

}  // namespace
}  // namespace Engine
