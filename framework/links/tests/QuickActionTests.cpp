// Launcher shortcuts on a fake Android device: the companion class's calls, the icons written as
// PNG files, the stored list and its restart, the chosen shortcut coming back as a link, and the
// start-up step on the desktop.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <unistd.h>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "framework/core/DeveloperData.h"
#include "framework/core/Initializer.h"
#include "framework/core/OstrelJson.h"
#include "framework/links/DeeplinkManager.h"
#include "framework/links/QuickActionManager.h"
#include "framework/platform/tests/AndroidTestSupport.h"

namespace Quenor::Ostrel {
namespace {

namespace fs = std::filesystem;
using Engine::Java::Fake::Args;
using Engine::Java::Fake::FakeJavaRuntime;
using Engine::Java::Fake::Value;

// Runs the Android manager against a fake Java runtime. The companion class's methods only write
// each call down as a line of text in calls, and the icons are read from a temporary folder.
class QuickActionAndroidTest : public Testing::AndroidTest {
protected:
    void SetUp() override {
        AndroidTest::SetUp();
        QuickActionManager::Reset();
        DeeplinkManager::Reset();
        // The process id keeps test processes that run side by side out of each other's folder.
        streaming = fs::temp_directory_path() / ("lexora-icons-" + std::to_string(::getpid()));
        fs::create_directories(streaming / QuickAction::ICON_FOLDER);
        Engine::Application::SetStreamingAssetsPath(streaming.string());
        // The two sizes differ, so a test can tell from the width which icon was loaded.
        for (const auto& [name, size] : {std::pair{"hint", 8}, std::pair{"coin", 4}}) {
            Engine::Texture icon(size, size, Engine::Color32(200, 40, 40, 255));
            ASSERT_TRUE(Engine::Texture::WriteFile((streaming / QuickAction::ICON_FOLDER / (std::string(name) + ".png")).string(), icon.EncodePng()));
        }
        // The shared settings object is handed out as const; the cast lets the test fill in the
        // very object that the code under test reads.
        auto developer = std::const_pointer_cast<DeveloperData>(DeveloperData::Instance());
        developer->QuickActionIcons = {"hint", "coin"};
        developer->DeeplinkScheme = "lexora";
        developer->QuickActionURLScheme = "shortcut";
        auto& shortcuts = Java().Define(QuickActionManagerAndroid::JavaClassName);
        // The lambda copies the pointer to the method's name, which is a string literal and so
        // outlives the loop.
        for (const char* method : {"Init", "AddShortcut", "UpdateShortcut", "RemoveShortcut", "RemoveAllShortcuts"})
            shortcuts.Static(method, [this, method](const Args& a) -> Value {
                std::string line = method;
                for (const auto& v : a) {
                    const auto* object = std::get_if<Engine::Java::Fake::ObjectPtr>(&v);
                    // An object is shown by its class name and other values as text, joined by
                    // spaces, as in "Init android.app.Activity".
                    line += " " + (object ? (*object)->className : FakeJavaRuntime::Text(v));
                }
                calls.push_back(line);
                return {};
            });
    }
    void TearDown() override {
        QuickActionManager::Reset();
        DeeplinkManager::Reset();
        Engine::Application::SetStreamingAssetsPath("");
        std::error_code ec;
        // With the error code a failed removal does not throw, so the base class's teardown still
        // runs.
        fs::remove_all(streaming, ec);
        AndroidTest::TearDown();
    }
    // The file is named after the intent, not the icon: intent "coins" with icon "coin" gives
    // "coins.png".
    static std::string IconPath(const std::string& intent) {
        return (fs::path(NativeData::PersistentDataPath()) / QuickAction::ICON_FOLDER / (intent + ".png")).string();
    }

    fs::path streaming;
    std::vector<std::string> calls;
};

TEST_F(QuickActionAndroidTest, AnActionTakesAnAllowedIconOrAStandInNamedLikeTheAskedOne) {
    Engine::Debug::Capture log;
    QuickAction coin("Coins", "Get coins", "coins", "coin");
    EXPECT_EQ(coin.Id, "coins");
    ASSERT_TRUE(coin.icon);
    EXPECT_EQ(coin.icon->Width(), 4);
    // The position in QuickActionIcons, where "coin" comes second.
    EXPECT_EQ(coin.iconIndex, 1);
    EXPECT_EQ(coin.iconPath, IconPath("coins"));
    EXPECT_FALSE(log.Contains(Engine::LogType::Error, "Error creating action"));

    QuickAction odd("Odd", "", "odd", "star");
    EXPECT_TRUE(log.Contains(Engine::LogType::Error,
                             "QUICKACTION: Error creating action with icon: star. Icon must be from DeveloperData.Instance.QuickActionIcons list."));
    ASSERT_TRUE(odd.icon);
    EXPECT_EQ(odd.icon->Width(), 1);
    EXPECT_EQ(odd.iconName, "star");

    // A listed name that would leave the icon folder is never read.
    std::const_pointer_cast<DeveloperData>(DeveloperData::Instance())->QuickActionIcons = {"../hint", "hint"};
    // "../hint" is left out of the allowed icons, so one of the two names remains.
    EXPECT_EQ(QuickAction::AllowedIcons().size(), 1u);
}

// Follows one list through adding, updating, removing, a restart and clearing. The recorded calls
// are checked by position, so the order of the steps matters to every index below.
TEST_F(QuickActionAndroidTest, ShortcutsArePublishedStoredAndRestored) {
    QuickActionManager::Init();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], "Init android.app.Activity");

    const std::string hintPath = IconPath("hint");
    QuickActionManager::AddQuickAction(QuickAction("Hint", "Free hint", "hint", "hint"));
    QuickActionManager::AddQuickAction(QuickAction("Hint!", "Free hint", "hint", "hint"));   // stored: an update
    QuickActionManager::AddQuickAction(QuickAction("Coins", "Get coins", "coins", "coin"));
    EXPECT_EQ(calls[1], "AddShortcut hint Hint Free hint " + hintPath + " lexora://shortcut?quickAction=hint");
    EXPECT_EQ(calls[2], "UpdateShortcut hint Hint! Free hint " + hintPath + " lexora://shortcut?quickAction=hint");
    // rfind with position 0 can match only at the start, which makes it a prefix test.
    EXPECT_EQ(calls[3].rfind("AddShortcut coins", 0), 0u);
    auto written = Engine::Texture::LoadPng(hintPath);
    ASSERT_TRUE(written) << "the icon is a PNG file";
    EXPECT_EQ(written->Width(), 8);

    QuickActionManager::RemoveQuickAction("coins");
    QuickActionManager::RemoveQuickAction("nothing");   // not stored: no call
    EXPECT_EQ(calls.back(), "RemoveShortcut coins");
    // Init, AddShortcut hint, UpdateShortcut hint, AddShortcut coins and RemoveShortcut coins make
    // five; removing the unknown id added none.
    EXPECT_EQ(calls.size(), 5u);
    EXPECT_FALSE(fs::exists(IconPath("coins")));

    // A restart finds the list and the icons again.
    QuickActionManager::Reset();
    QuickActionManager::Init();
    auto restored = QuickActionManager::GetQuickAction("hint");
    ASSERT_TRUE(restored);
    // The updated title, so the update was saved as well as the first add.
    EXPECT_EQ(restored->title, "Hint!");
    ASSERT_TRUE(restored->icon);
    EXPECT_EQ(restored->icon->Width(), 8);
    EXPECT_FALSE(QuickActionManager::GetQuickAction("coins"));

    QuickActionManager::RemoveAllQuickActions();
    EXPECT_EQ(calls.back(), "RemoveAllShortcuts");
    EXPECT_FALSE(fs::exists(hintPath));
    // An empty object is stored rather than the key being removed.
    EXPECT_EQ(Engine::PlayerPrefs::GetString(BaseQuickActionManager::ACTIONS_KEY), "{}");
}

TEST_F(QuickActionAndroidTest, AStoredListThatDoesNotReadIsDropped) {
    // The text ends right after the colon, so it is not valid JSON.
    Engine::PlayerPrefs::SetString(BaseQuickActionManager::ACTIONS_KEY, "{\"hint\":");
    Engine::Debug::Capture log;
    QuickActionManager::Init();
    // The damaged list costs the stored actions but does not stop Init; the manager goes on with
    // an empty map.
    EXPECT_TRUE(QuickActionManager::_Instance().quickActions.empty());
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "QUICKACTION: The stored quick actions do not read"));
}

TEST_F(QuickActionAndroidTest, AChosenShortcutComesBackAsALink) {
    // Needed before the link, since Init is what connects the manager to DeeplinkManager.
    QuickActionManager::Init();
    std::vector<std::string> heard;
    QuickActionManager::AddQuickActionListener(Listener<const std::string&>([&](const std::string& intent) { heard.push_back(intent); }));
    // Goes the whole way round: the link is built, its scheme is checked, it is parsed, and the
    // intent reaches the listener.
    DeeplinkManager::OnDeeplinkActivated(QuickActionManager::ShortcutLink("hint"));
    EXPECT_EQ(heard, std::vector<std::string>{"hint"});
    // A listener added later hears the last chosen intent at once.
    QuickActionManager::AddQuickActionListener(Listener<const std::string&>([&](const std::string& intent) { heard.push_back("late " + intent); }));
    // One "hint" only, so the replay for the second listener did not call the first one again.
    EXPECT_EQ(heard, (std::vector<std::string>{"hint", "late hint"}));
}

TEST_F(QuickActionAndroidTest, TheComponentKeepsTheLastActionForLateListeners) {
    // The last action and the list are static and not part of the component, so they are cleared
    // before the test as well as after it.
    QuickActionMono::Reset();
    QuickActionMono& mono = QuickActionMono::Instance();
    EXPECT_EQ(mono.GameObject()->Name(), QuickActionMono::OBJECT_NAME);
    // The second call finds the first object by its name instead of making another.
    EXPECT_EQ(&QuickActionMono::Instance(), &mono);
    std::vector<std::string> heard;
    QuickActionMono::AddListener(Listener<const std::string&>([&](const std::string& a) { heard.push_back(a); }));
    mono.OnQuickActionTriggered("coins");
    QuickActionMono::AddListener(Listener<const std::string&>([&](const std::string& a) { heard.push_back("late " + a); }));
    EXPECT_EQ(heard, (std::vector<std::string>{"coins", "late coins"}));
    // The fixture's teardown does not reset this class, and the listeners hold a reference to the
    // local vector.
    QuickActionMono::Reset();
}

// The same facade on a desktop platform, where the service lookup yields a placeholder instead of
// the Android manager.
class QuickActionDesktopTest : public Testing::DesktopPlatformTest {
protected:
    void TearDown() override {
        QuickActionManager::Reset();
        DesktopPlatformTest::TearDown();
    }
};

TEST_F(QuickActionDesktopTest, TheEarlyStepRunsThePlaceholder) {
    Engine::Debug::Capture log;
    const auto& early = Initializer::Steps(Initializer::Stage::Early);
    // Found by its registered names, so the test fails if the step is not offered to the early
    // stage.
    auto step = std::find_if(early.begin(), early.end(), [](const Initializer::Step& s) {
        return s.className == "Quenor.Ostrel.QuickActionManager" && s.methodName == "Init";
    });
    ASSERT_NE(step, early.end());
    Initializer::Try(*step);
    EXPECT_TRUE(log.Contains("QuickActionManagerPlaceholder Init"));
    QuickActionManager::AddQuickAction(QuickAction("Hint", "", "hint", "hint"));
    // The placeholder accepts the action without storing it, so the lookup comes back empty.
    EXPECT_FALSE(QuickActionManager::GetQuickAction("hint"));
}

}  // namespace
}  // namespace Quenor::Ostrel
