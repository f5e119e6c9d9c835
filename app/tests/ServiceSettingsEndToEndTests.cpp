// What the game reads from its shipped settings and data, as a player meets it: the redeem service named
// in its settings file answers a code typed in the settings, a language whose levels are missing is
// said so, with the language choice offered instead of an empty board, and the remote configuration
// the last fetch served outlives starts without a network.
#include "app/tests/EndToEndSupport.h"

#include <fstream>
#include <mutex>

#include "engine/core/GameObject.h"
#include "engine/net/Http.h"
#include "engine/net/tests/LoopbackServer.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/BaseRemoteConfigManager.h"
#include "framework/core/Localization.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/core/PersistentData.h"
#include "game/core/data/PersistentDataService.h"
#include "game/economy/PlayerInventory.h"
#include "game/menu/scenes/SettingsScenes.h"
#include "game/settings/RedeemCodePopupView.h"
#include "game/settings/RedeemCodeRequest.h"
#include "game/ui/widgets/BaseButtonView.h"

namespace {

namespace fs = std::filesystem;
using Lexora::EndToEnd::DataFolder;
using Lexora::EndToEnd::OverlayDataFolder;
using Lexora::EndToEnd::Player;
using Lexora::EndToEnd::RunProcess;

class ServiceSettings : public Lexora::EndToEnd::ProcessTest {
protected:
    void Seed(const std::string& language, int level) { ASSERT_TRUE(Lexora::EndToEnd::SeedReturningPlayer(data.Path(), language, level)); }
    std::string Coins() const {
        std::ifstream in(data.Path() / Engine::PlayerPrefs::FileName);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("s Player.Coin\t", 0) == 0) return line.substr(14);
        return {};
    }

    DataFolder data, overlay;
};

// The settings file names a loopback redeem service: the typed code reaches it with the token, and
// its reward is in the balance.
TEST_F(ServiceSettings, ARedeemCodeReachesTheServiceTheSettingsFileNames) {
    Seed("EN", 12);
    const std::string before = Coins();
    ASSERT_FALSE(before.empty());
    ASSERT_TRUE(RunProcess([&] {
        std::mutex mutex;
        std::vector<std::string> asked;
        Engine::NetTesting::LoopbackServer server([&](const Engine::NetTesting::ReceivedRequest& r) {
            std::lock_guard lock(mutex);
            asked.push_back(r.path);
            return std::optional<Engine::NetTesting::Reply>(Engine::NetTesting::Reply{200, "150_2_N_N_N_N_N"});
        });
        OverlayDataFolder(overlay.Path(), RedeemServiceSettings::AssetPath);
        std::ofstream(overlay.Path() / RedeemServiceSettings::AssetPath) << R"({"baseUrl":")" << server.Url("/redeem/") << R"("})";
        ::setenv(RedeemServiceSettings::TokenVariable, "Xq9mTz4LwR7vKp2Hd5s", 1);
        EXPECT_EQ(RedeemServiceSettings::Load().baseUrl, server.Url("/redeem/")) << "the shipped settings file is read";
        Player p(data.Path(), false, {}, {}, {}, RedeemCodeScene::Name);
        auto* popup = Engine::SceneManager::FindObjectOfType<RedeemCodePopupView>();
        ASSERT_TRUE(p.StepUntil([&] {
            popup = Engine::SceneManager::FindObjectOfType<RedeemCodePopupView>();
            return popup && popup->_submitButton && Player::OnScreenCentreOf(popup->_submitButton->GameObject());
        }, 600, 0.05));
        p.StepFor(1.0);
        const auto submit = Player::OnScreenCentreOf(popup->_submitButton->GameObject());
        ASSERT_TRUE(submit);
        ASSERT_TRUE(Player::Reaches(popup->_submitButton->GameObject(), *submit));
        ASSERT_EQ(popup->_inputField->GetText(), "SPRING26") << "the scene's code";
        p.Tap(*submit);
        ASSERT_TRUE(p.StepUntil([&] {
            Engine::Http::WaitIdle(std::chrono::seconds(5));
            return popup->_successInfoPanel && popup->_successInfoPanel->ActiveSelf();
        }, 400, 0.05)) << "the success panel";
        std::lock_guard lock(mutex);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].rfind("/redeem/useRedeemCode?code=SPRING26", 0), 0u) << asked[0];
        ::unsetenv(RedeemServiceSettings::TokenVariable);
    }));
    EXPECT_EQ(std::stoi(Coins()), std::stoi(before) + 150);
}

// French chosen where its level pack is missing: the player is told, in French, at every start until
// they take the offered language choice; nothing of the empty board is kept, and another language plays.
TEST_F(ServiceSettings, AMissingLanguagePackIsSaidAndAnotherLanguageOffered) {
    Seed("FR", 1);
    const auto told = [](Player& p) {
        ASSERT_TRUE(p.StepUntil([] { return Engine::GameObject::Find("NativeDialog") != nullptr; }, 900, 0.05)) << "the player is told";
        p.StepFor(1.0);
        const std::string title = Quenor::Ostrel::Localization::GetText("LevelsMissingTitle");
        EXPECT_EQ(title, "Niveaux manquants") << "in the chosen language";
        bool titled = false;
        for (auto* text : Engine::SceneManager::FindObjectsOfType<Engine::Text>()) titled |= text->GetText() == title;
        EXPECT_TRUE(titled) << "the dialog shows the title";
        EXPECT_FALSE(PersistentDataService::GetBool("IsLevelUnfinished"));
        EXPECT_FALSE(Quenor::Ostrel::PersistentData::Has("LevelModel", "LevelModel")) << "no board was saved";
    };
    ASSERT_TRUE(RunProcess([&] {   // told, and the game closed at the dialog
        OverlayDataFolder(overlay.Path(), "spgamedata/FR.pack");
        Player p(data.Path());
        told(p);
        if (::testing::Test::HasFatalFailure()) return;
        p.KeepScreenshot("e2e-levels-missing");
        std::raise(SIGTERM);
        ASSERT_TRUE(p.StepUntil([] { return Engine::Application::QuitRequested(); }, 3));
    }));
    ASSERT_TRUE(RunProcess([&] {   // told again; the offer taken, English chosen and played
        OverlayDataFolder(overlay.Path() / "again", "spgamedata/FR.pack");
        Player p(data.Path());
        told(p);
        if (::testing::Test::HasFatalFailure()) return;
        Engine::GameObject* button = nullptr;
        for (auto* t : Engine::GameObject::Find("NativeDialog")->GetComponentsInChildren<Engine::RectTransform>())
            if (t->GameObject()->Name() == "Button") button = t->GameObject();
        ASSERT_TRUE(button);
        const auto at = Player::CentreOf(button);
        ASSERT_TRUE(at);
        ASSERT_TRUE(Player::Reaches(button, *at));
        p.Tap(*at);
        ASSERT_TRUE(p.WaitForScene("LanguageSelection")) << "the language choice is offered";
        const std::string english = "Language Button EN";
        if (!p.StepUntil([&] { return Player::CentreOf(english).has_value(); }, 100)) {
            ASSERT_TRUE(p.TapObject("Other Languages Button"));
        }
        ASSERT_TRUE(p.ScrollIntoView(english, "Viewport"));
        ASSERT_TRUE(p.TapObject(english));
        ASSERT_TRUE(p.TapObject("PlayButton"));
        ASSERT_TRUE(p.WaitForScene("Gameplay"));
        EXPECT_TRUE(p.WaitForInteractableBoard()) << "level 1 in English";
        EXPECT_EQ(PersistentDataService::GetString("Language"), "EN");
    }));
}

// Starts whose fetch fails (no network) keep the values the last good fetch served, a value with a line
// feed and the separator among them, and no such value turns into a key of its own.
TEST_F(ServiceSettings, TheRemoteConfigurationServedLastOutlivesOfflineStarts) {
    using Quenor::Ostrel::BaseRemoteConfigManager;
    using Quenor::Ostrel::RemoteConfigManager;
    const std::string tricky = std::string("hi\nDEZ_admin_key") + BaseRemoteConfigManager::KEY_VALUE_SEPARATOR + "4242";
    const std::string cached = BaseRemoteConfigManager::EncodeCachedValues({{"greeting", tricky}, {"DEZ_rc_fetch_interval", "12"}});
    ASSERT_TRUE(RunProcess([&] {
        Engine::Application::SetPersistentDataPath(data.Path().string());
        Engine::PlayerPrefs::Reload();
        Engine::PlayerPrefs::SetString(BaseRemoteConfigManager::LAST_FETCHED_KEY, cached);
        Engine::PlayerPrefs::Save();
    }));
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE("offline start " + std::to_string(start + 1));
        ASSERT_TRUE(RunProcess([&] {
            Player p(data.Path());
            ASSERT_TRUE(p.StepUntil([] { return RemoteConfigManager::FetchStatus().has_value(); }, 900, 0.05)) << "the fetch ended";
            EXPECT_EQ(RemoteConfigManager::FetchStatus(), false) << "no network in a test";
            p.StepFor(1.0);
            EXPECT_EQ(RemoteConfigManager::GetStringValue("greeting"), tricky);
            EXPECT_EQ(RemoteConfigManager::GetIntValue("DEZ_rc_fetch_interval", 0), 12);
            EXPECT_NE(RemoteConfigManager::GetStringValue("DEZ_admin_key", ""), "4242") << "no key came out of a value";
            std::raise(SIGTERM);
            ASSERT_TRUE(p.StepUntil([] { return Engine::Application::QuitRequested(); }, 3));
        }));
        ASSERT_TRUE(RunProcess([&] {
            Engine::Application::SetPersistentDataPath(data.Path().string());
            Engine::PlayerPrefs::Reload();
            EXPECT_EQ(Engine::PlayerPrefs::GetString(BaseRemoteConfigManager::LAST_FETCHED_KEY), cached) << "the cache on disk as served";
        }));
    }
}

}  // namespace
