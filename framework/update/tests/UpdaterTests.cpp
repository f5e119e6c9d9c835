// The update checker on fake preferences and remote values: the first install, nothing before this
// version's first successful fetch, the forced popups once per run, the version change kept for the
// run, and the last level asking the store (on a fake Android device).
#include "framework/update/Updater.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/java/fake/FakeAndroid.h"
#include "framework/core/BaseRemoteConfigManager.h"
#include "framework/core/MainThreadDispatcher.h"
#include "framework/core/NativeData.h"
#include "framework/core/ReflectionHelper.h"
#include "framework/core/UIElements.h"
#include "framework/core/URLOpener.h"
#include "framework/core/tests/RemoteConfigTestSupport.h"
#include "framework/user/UserData.h"

namespace Quenor::Ostrel::Testing {
namespace {

// The base fixture is set up first and torn down last, so the resets here run while its fake
// remote configuration is in place. Updater, UserData, UIElements and URLOpener keep static state,
// and without these resets one test's popup or version change would show up in the next.
class UpdaterTest : public RemoteConfigTest {
protected:
    void SetUp() override {
        RemoteConfigTest::SetUp();
        remote = InstallFetchedFake();
        Updater::Reset();
        UserData::Reset();
        UIElements::Reset();
        // The launcher is replaced, so no page is opened. Only the last argument of the command is
        // kept, which is where the test expects the store address.
        URLOpener::SetLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
    }
    void TearDown() override {
        Updater::Reset();
        UserData::Reset();
        URLOpener::Reset();
        UIElements::Reset();
        RemoteConfigTest::TearDown();
    }
    static std::string Version() { return Engine::Application::Version(); }
    // This version's remote values have been fetched once successfully.
    static void FetchedByThisVersion() { Engine::PlayerPrefs::SetString(RemoteConfigManager::LAST_SUCCESSFUL_FETCH_VERSION, Version()); }
    static void Fetch() { BaseRemoteConfigManager::InvokeCallbacks(); }
    static ForceUpdatePanel* Popup() {
        Engine::GameObject* popup = Updater::UpdatePopup();
        return popup ? popup->GetComponent<ForceUpdatePanel>() : nullptr;
    }
    // Each notification pushes a 1, so the sum is the number of times the listener ran: 0 before
    // the change is seen, 1 after it.
    int Reported() {
        int n = 0;
        for (const auto& l : updates) n += l;
        return n;
    }
    void Listen() { Updater::AddUpdateListener(Listener<>([this] { updates.push_back(1); })); }

    std::shared_ptr<FakeRemoteConfigBackend> remote;
    std::vector<std::string> opened;
    std::vector<int> updates;
};

TEST_F(UpdaterTest, AFirstInstallIsNotAnUpdate) {
    // A first install is tried both without a stored GameVersion and with one equal to the running
    // version. Neither may count as an update.
    for (const std::string& game : {std::string(), Version()}) {
        SCOPED_TRACE(game.empty() ? "no GameVersion" : "GameVersion");
        // The previous round's Init stored the version under VERSION_KEY, so the preferences are
        // wiped to make this round a first install again.
        Engine::PlayerPrefs::DeleteAll();
        Updater::Reset();
        if (!game.empty()) Engine::PlayerPrefs::SetString(Updater::GAME_VERSION_KEY, game);
        FetchedByThisVersion();
        Updater::Init();
        EXPECT_EQ(Engine::PlayerPrefs::GetString(Updater::VERSION_KEY), Version());
        EXPECT_FALSE(Updater::IsFirstLaunchAfterUpdate());
    }
}

TEST_F(UpdaterTest, NothingIsDecidedBeforeThisVersionsFirstFetchAndTheChangeStaysSeen) {
    Engine::PlayerPrefs::SetString(Updater::VERSION_KEY, "0.9");
    // The last successful fetch belongs to "0.9", so the values in hand do not count for the
    // running version and Init must leave both the change and the forced popup alone.
    Engine::PlayerPrefs::SetString(RemoteConfigManager::LAST_SUCCESSFUL_FETCH_VERSION, "0.9");
    remote->live[Updater::FORCE_UPDATE_KEY] = "2";
    Listen();
    Updater::Init();
    EXPECT_EQ(Reported(), 0);
    EXPECT_EQ(Popup(), nullptr);

    FetchedByThisVersion();
    Fetch();
    EXPECT_EQ(Reported(), 1);
    EXPECT_TRUE(Updater::IsFirstLaunchAfterUpdate());
    EXPECT_EQ(Popup(), nullptr) << "the check that sees the change opens no forced update";
    EXPECT_EQ(Engine::PlayerPrefs::GetString(Updater::VERSION_KEY), Version());
    Fetch();
    EXPECT_TRUE(Updater::IsFirstLaunchAfterUpdate()) << "kept for the run";
    // The first check stored the running version, so the second finds no new change and the count
    // stays at 1.
    EXPECT_EQ(Reported(), 1);
}

TEST_F(UpdaterTest, TheForcedUpdateOpensItsPopupOnceAndOtherValuesNothing) {
    struct Case {
        const char* value;
        const char* popup;   // "immediate", "flexible" or ""
    };
    for (const Case& c : {Case{"2", "immediate"}, Case{"1", "flexible"}, Case{"3", ""}, Case{"-1", ""}}) {
        SCOPED_TRACE(c.value);
        // The reset lifts the limit of one popup per run. Without it the "1" case could not open
        // its popup after the "2" case.
        Updater::Reset();
        Engine::PlayerPrefs::SetString(Updater::VERSION_KEY, Version());
        FetchedByThisVersion();
        remote->live[Updater::FORCE_UPDATE_KEY] = c.value;
        Updater::Init();
        Fetch();
        ForceUpdatePanel* panel = Popup();
        if (!*c.popup) {
            EXPECT_EQ(panel, nullptr);
            // The values "3" and "-1" must open nothing, so these rounds end here with no panel to
            // press or destroy.
            continue;
        }
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->_closeButton != nullptr, std::string(c.popup) == "flexible") << "the immediate popup cannot be closed";
        int popups = 0;
        for (Engine::GameObject* child : UIElements::CanvasTransform()->Children()) popups += child->GetComponent<ForceUpdatePanel>() != nullptr;
        EXPECT_EQ(popups, 1) << "one popup over two checks";
        opened.clear();
        panel->OpenStorePage();
        EXPECT_EQ(opened, std::vector<std::string>{NativeData::StoreURL()});
        // The panel is removed at once because the next round counts the panels on the same
        // canvas. If the immediate popup stayed, the flexible case would count 2.
        Engine::DestroyImmediate(panel->GameObject());
    }
}

TEST_F(UpdaterTest, TheLastLevelAsksTheStore) {
    Engine::Java::Fake::FakeAndroid android;
    android.Install();
    Engine::Application::SetPlatform("Android");
    // Both resets follow the platform switch, here and at the end, so state kept from the other
    // platform is not carried over.
    ReflectionHelper::Reset();
    NativeData::Reset();
    MainThreadDispatcher::Init();
    for (bool available : {false, true}) {
        SCOPED_TRACE(available ? "update available" : "no update");
        Engine::PlayerPrefs::DeleteAll();
        Updater::Reset();
        UserData::Reset();
        Engine::PlayerPrefs::SetString(Updater::VERSION_KEY, Version());
        FetchedByThisVersion();
        remote->live[Updater::LAST_LEVEL_UPDATE_KEY] = "true";
        Updater::Init();
        UserData::SetLastLevel(30);
        // Progress now equals the last level, 30 of 30, which is the condition that triggers the
        // question to the store.
        UserData::SetProgress(30);
        // The answer is set before the check is completed: 2 must lead to a popup, 1 must not.
        android.device.updateAvailability = available ? 2 : 1;
        ASSERT_FALSE(android.updateTasks.empty()) << "the last level asks the store";
        android.CompleteUpdateCheck(true);
        // The dispatcher is run once by hand before the popup is looked for, as no engine loop
        // does it here.
        MainThreadDispatcher::OnUpdate();
        EXPECT_EQ(Popup() != nullptr, available);
        if (Popup()) Engine::DestroyImmediate(Popup()->GameObject());
    }
    Engine::Application::SetPlatform("");
    ReflectionHelper::Reset();
    NativeData::Reset();
    // The fake device is a local of this test, so the current Java runtime is set to null before
    // the fake is destroyed.
    Engine::Java::JavaRuntime::SetCurrent(nullptr);
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
