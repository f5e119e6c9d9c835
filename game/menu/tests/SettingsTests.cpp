// The settings panel through its scenes and the navigation bar: the switches and what follows them,
// the hand tutorial's close, the support mail's lines, the redeem-code popup against a loopback
// redeem service, and the account deletion over a cloud store of the test's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Clipboard.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/net/Http.h"
#include "engine/net/tests/LoopbackServer.h"
#include "engine/render/Input.h"
#include "engine/ui/InputField.h"
#include "framework/core/MainThreadDispatcher.h"
#include "framework/core/LocaleRatingMail.h"
#include "framework/core/Localization.h"
#include "framework/core/URLOpener.h"
#include "framework/platform/haptics/tests/HapticsTestSupport.h"
#include "framework/privacy/PrivacyManager.h"
#include "framework/user/UserDataSynchronizer.h"
#include "game/core/language/Language.h"
#include "game/ui/tests/LabelFitSupport.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/signals/GameSignals.h"
#include "game/economy/PlayerInventory.h"
#include "game/menu/MenuControllers.h"
#include "game/menu/scenes/SettingsScenes.h"
#include "game/menu/tests/MenuTestSupport.h"
#include "game/settings/DeleteAccountPopupView.h"
#include "game/settings/RedeemCodePopupView.h"
#include "game/settings/SettingsPanel.h"
#include "game/ui/sdf/SDFRenderer.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/InfoBox.h"
#include "game/ui/widgets/ToggleGroup.h"
#include "game/menukit/MenuButtonWidgets.h"

namespace {

namespace K = Quenor::Kelvar;
using Engine::Color32;
using Engine::Input;
using Engine::NetTesting::LoopbackServer;
using Engine::NetTesting::ReceivedRequest;
using Engine::NetTesting::Reply;
using Quenor::Ostrel::Localization;

// The tests put it in the service settings, compare it with the received access-token header and
// then search the engine log for it, so it has to be text that nothing else would log.
constexpr const char* Token = "Xq9mTz4LwR7vKp2Hd5s";

// A cloud store that holds every write until the test answers it (a platform answers later).
class HeldCloudStore : public Quenor::Ostrel::BaseUserDataSynchronizer {
public:
    // Grows with each write and is never cleared, so a test that counts writes from zero takes a
    // new store.
    std::vector<std::string> writes;
    // One success and failure pair per unanswered write, in the order the writes came.
    std::vector<std::pair<Quenor::Ostrel::Listener<>, Quenor::Ostrel::Listener<>>> held;

    // The reads and the timestamp calls drop their listeners, so a caller waiting on one of them
    // gets no answer from this store. Only SetCloudData records anything.
    void GetLastCloudUpdateTimestamp(Quenor::Ostrel::Listener<std::string>, Quenor::Ostrel::Listener<>) override {}
    void SetLastCloudUpdateTimestamp(const std::string&, Quenor::Ostrel::Listener<>, Quenor::Ostrel::Listener<>) override {}
    void GetCloudData(Quenor::Ostrel::Listener<std::string>, Quenor::Ostrel::Listener<>, Quenor::Ostrel::Listener<>) override {}
    void SetCloudData(const std::string& text, Quenor::Ostrel::Listener<> onSuccess, Quenor::Ostrel::Listener<> onFail) override {
        writes.push_back(text);
        held.emplace_back(std::move(onSuccess), std::move(onFail));
    }
    void GetSpecificCloudData(const std::string&, Quenor::Ostrel::Listener<std::string>, Quenor::Ostrel::Listener<>,
                              Quenor::Ostrel::Listener<>) override {}
    void SetSpecificCloudData(const std::string&, const std::string&, Quenor::Ostrel::Listener<>, Quenor::Ostrel::Listener<>) override {}
    void Answer(bool ok) {
        // The list is emptied before any listener runs. A listener that writes again adds to the
        // new list and cannot disturb this loop, and a second Answer with no write in between
        // calls nobody.
        auto answers = std::exchange(held, {});
        for (auto& [success, fail] : answers) Quenor::Ostrel::ListenerControlExtensions::SafeInvoke(ok ? success : fail);
    }
};

// Sets up the saved values, scenes and process-wide services before each test and puts them back
// afterwards. A test first writes the saved values it needs, then calls Start, which fills panel
// and view. Neither may be used before that.
class SettingsTest : public MenuTesting::Screen<MenuTesting::MenuFixture> {
protected:
    void SetUp() override {
        Screen::SetUp();
        // The base may skip the test. TearDown still runs then, with hook left at 0.
        if (IsSkipped()) return;
        Input::Reset();
        hook = Input::InstallFrameHook();
        HapticsTesting::Reset();
        Quenor::Ostrel::MainThreadDispatcher::Init();   // the store starts through it, after the online services
        fake->live["meta_parameter_v2"] = R"({"isActive":true})";
        PersistentDataService::SetBool("FirstMetaTutorialSeen", true);
        // Level 12 is clear of level 5, whose opening sends CloseHandTutorialSignal. Tests that
        // need another level overwrite this value.
        PersistentDataService::SetInt("CurrentLevel", 12);
        PersistentDataService::SetString("Language", "EN");
        // Start loads scenes by name, so all three are registered before any test body runs.
        Engine::SceneManager::Register(SettingsScene::Name, 10, [](Engine::Scene&) { SettingsScene::Build(); });
        Engine::SceneManager::Register(DeleteAccountScene::Name, 11, [](Engine::Scene&) { DeleteAccountScene::Build(); });
        Engine::SceneManager::Register(RedeemCodeScene::Name, 12, [](Engine::Scene&) { RedeemCodeScene::Build(); });
        Quenor::Ostrel::URLOpener::Reset();
        // Returning true stands for a program having taken the address. Nothing is really opened,
        // and the tests read the attempts from Opened().
        Quenor::Ostrel::URLOpener::SetLauncher([](const std::vector<std::string>&) { return true; });
    }
    void TearDown() override {
        if (hook) Engine::FrameLoop::Instance().RemoveHook(hook);
        // The settings are static, so an address left here would carry over into the next test.
        RedeemCodePopupView::SetServiceSettings(std::nullopt);
        // Gives requests still in flight up to five seconds to end before the panel they may
        // report to is released. A server held by a derived fixture is still alive here unless the
        // test dropped it, because members are destroyed after TearDown.
        Engine::Http::WaitIdle(std::chrono::seconds(5));
        Quenor::Ostrel::UserDataSynchronizer::Reset();
        Quenor::Ostrel::URLOpener::Reset();
        Quenor::Ostrel::Privacy::PrivacyManager::Reset();
        HapticsTesting::Reset();
        // Both are let go before the base takes the screen down. The view pointer was only
        // borrowed from the panel.
        panel.reset();
        view = nullptr;
        Screen::TearDown();
    }
    // An ASSERT in here returns from Start alone, not from the test that called it. A caller that
    // loops or goes on to use view has to look at HasFatalFailure itself.
    void Start(const char* sceneName) {
        project = Project();
        Engine::SceneManager::LoadScene(sceneName);
        Frame();
        Frame();
        // The scene's opener waits for Delay before it acts, and the other 0.8 s lets the panel
        // finish opening.
        Run(MenuSceneOpener::Delay + 0.8);
        panel = InProject<SettingsPanelViewController>();
        ASSERT_TRUE(panel && panel->isOpen());
        view = dynamic_cast<SettingsPanelView*>(panel->view);
        ASSERT_NE(view, nullptr);
    }
    // The project's own context wins, then its direct children in order. Deeper contexts are not
    // searched, and null means that none of these had the type.
    template <class T> std::shared_ptr<T> InProject() {
        if (auto here = project->Resolve<T>(nullptr, K::ServiceType::DEFAULT_ID, false)) return here;
        for (K::Context* child : project->ChildContexts())
            if (auto found = child->Resolve<T>(nullptr, K::ServiceType::DEFAULT_ID, false)) return found;
        return nullptr;
    }
    // A tap, then long enough for the next one on the same button to count.
    void Press(BaseButtonView* button) {
        Tap(button);
        Run(0.2);
    }
    // Null counts as not shown, and so does an object that is active itself but sits under an
    // inactive parent.
    static bool Shown(Engine::Component* c) { return c && c->GameObject()->ActiveInHierarchy(); }
    // The popups' submit and delete buttons show 1.0 when the text may be sent and 0.5 when it may
    // not.
    static float Alpha(SDFSingleRenderer* face) { return face->Color().a; }

    // 0 means that no hook was installed, which is what TearDown checks.
    int hook = 0;
    std::shared_ptr<SettingsPanelViewController> panel;
    // Borrowed from panel->view. It has to be taken again after the panel is closed and reopened.
    SettingsPanelView* view = nullptr;
};

// ---- the panel ----

// Every label of the panel fits its box in each of the twenty languages: a long translation shrinks or
// wraps by words, never splits a word or runs past its box.
TEST_F(SettingsTest, EveryLabelFitsItsBoxInEveryLanguage) {
    // Collected over all languages rather than asserted one by one, so a single run names each
    // label that fails.
    std::vector<std::string> misfits;
    for (const LanguageInfo& language : LanguageHandler::Table()) {
        // A start of the game in that language: a fresh shell builds its screens in it.
        ResetShell();
        GameContextTemplates::Register();
        // SetUp stored EN, so both the handler and the saved value are changed, and both before
        // Start builds the screens.
        LanguageHandler::SetLanguageById(language.id);
        PersistentDataService::SetString("Language", language.id);
        Start(SettingsScene::Name);
        // A failed Start leaves no usable view, and its ASSERT did not end this test, so the loop
        // stops here.
        if (HasFatalFailure()) break;
        if (std::string(language.id) == "RU") SavePng("settings-ru");
        for (const std::string& label : LabelFit::NotFitting(view->GameObject())) misfits.push_back(std::string(language.id) + " " + label);
    }
    // The handler's language outlives the test, while SetUp writes only the saved value again.
    // Without this line the next test would begin in the table's last language.
    LanguageHandler::SetLanguageById("EN");
    EXPECT_TRUE(misfits.empty()) << ::testing::PrintToString(misfits);
}


TEST_F(SettingsTest, TheBarsSettingsButtonOpensThePanelWithItsSwitchesRowsAndVersion) {
    Start(SettingsScene::Name);
    SavePng("settings");
    EXPECT_EQ(view->titleText()->GetText(), Localization::GetText("Settings"));
    const std::pair<BaseButtonView*, const char*> labels[] = {
        {view->SoundButton(), "Sound"},           {view->MusicButton(), "Music"},           {view->VibrationButton(), "Vibration"},
        {view->restorePurchaseButton(), "RestorePurchase"}, {view->supportButton(), "Support"}, {view->redeemCodeButton(), "RedeemCode"},
        {view->PrivacyButton(), "PrivacyPolicy"}, {view->DeleteAccountButton(), "DeleteAccount"}, {view->languageButton(), "Language"}};
    for (const auto& [button, key] : labels) EXPECT_EQ(button->buttonText->GetText(), Localization::GetText(key)) << key;
    EXPECT_EQ(view->selectedLanguageText()->GetText(), "English");
    // The label is the translated word, one space and the application's version, so the expected
    // text follows the build and needs no edit when the version changes.
    EXPECT_EQ(view->versionText()->GetText(), Localization::GetText("Version") + " " + Engine::Application::Version());
    // A first run: every switch on, as stored.
    for (const char* key : {"Music", "Sfx", "Vibration"}) EXPECT_TRUE(PersistentDataService::GetBool(key)) << key;
    for (auto* toggle : {view->musicButtonAnimationBehaviour(), view->soundButtonAnimationBehaviour(), view->vibrationButtonAnimationBehaviour()})
        EXPECT_TRUE(toggle->IsEnabled());
    EXPECT_FALSE(Shown(view->redeemCodePopupView()));
    EXPECT_FALSE(Shown(view->deleteAccountPopupView()));

    const Color32 ivory(246, 241, 231, 255), card(255, 253, 248, 255), teal(47, 127, 134, 255);
    Expect("the page", 12, 600, ivory);
    ExpectInk("the title", 120, 612, 135, 34, ivory);
    for (BaseButtonView* sw : {view->MusicButton(), view->SoundButton(), view->VibrationButton()}) {
        const Engine::Vector2 c = Centre(sw->GameObject());
        // The sampled point lies 42 px (14 + 28) from the button's centre in y. The reopening test
        // reads the same point for the ring's colour when off, so the two offsets must change
        // together.
        Expect("a switch's ring, on", int(c.x), int(c.y) + 14 + 28, teal);
    }
    for (BaseButtonView* row : {view->restorePurchaseButton(), view->supportButton(), view->DeleteAccountButton()}) {
        const Engine::Vector2 c = Centre(row->GameObject());
        // Sampled outside the label's area, which the next check takes as x from -140 to -20 and y
        // from -8 to 8 around the centre. At +100 and +16 the bare card shows.
        Expect("a row's card", int(c.x) + 100, int(c.y) + 16, card);
        ExpectInk("its label", int(c.x) - 140, int(c.y) - 8, 120, 16, card);
    }
    ExpectInk("the version", 150, 106, 75, 16, ivory);

    // The home button closes it, and the next opening is a fresh page.
    MenuTesting::InScene<NavigationBarViewController>()->OnHomeButtonClicked();
    // Half a second for the panel to finish closing, since isOpen is read straight afterwards.
    Run(0.5);
    EXPECT_FALSE(panel->isOpen());
}

// Walks the level below, the level itself and the one above, so a comparison such as "at least
// five" or "at most five" would fail on 6 or on 4.
TEST_F(SettingsTest, OnlyOpeningAtLevelFiveClosesTheHandTutorial) {
    Start(SettingsScene::Name);
    int closes = 0;
    // Followed on the project context, which Start has set, so this has to come after Start.
    project->FollowEvent<CloseHandTutorialSignal>(K::Callback<>([&] { ++closes; }, "Closes"), nullptr);
    auto bar = MenuTesting::InScene<NavigationBarViewController>();
    for (const auto& [level, expected] : {std::pair{4, 0}, std::pair{5, 1}, std::pair{6, 0}}) {
        // Each round begins by closing the panel: in the first round the one Start opened at level
        // 12, later the one from the round before.
        bar->OnHomeButtonClicked();
        Run(0.5);
        ASSERT_FALSE(panel->isOpen());
        // Zeroed after the close, so only signals from the opening below are counted.
        closes = 0;
        // Stored while the panel is closed, because the opening is what reads the level.
        PersistentDataService::SetInt("CurrentLevel", level);
        Tap(bar->view->SettingsButton());
        Run(0.5);
        EXPECT_TRUE(panel->isOpen()) << level;
        EXPECT_EQ(closes, expected) << level;
    }
}

TEST_F(SettingsTest, TheSwitchesAskTheControllerAndSoundAndHapticsFollowAtOnce) {
    Start(SettingsScene::Name);
    std::vector<ToggleType> changes;
    // Keeps the order and the repeats, so a switch that announced itself twice for one press would
    // show up below.
    project->FollowEvent<SettingsChangedSignal>(K::Callback<SettingsChangedSignal&>([&](SettingsChangedSignal& s) { changes.push_back(s.toggleType); }),
                                                nullptr);
    // A row's press plays its click and its tick while both are on.
    TakeAudioCalls();
    // Together with the TakeAudioCalls above, this drops what the opening itself played, so the
    // checks count the support press alone.
    HapticsTesting::ClearPlayedPulses();
    Press(view->supportButton());
    // Taking the calls also empties the list, so each use counts only what was played since the
    // last take. Each matching line adds one.
    const auto oneShots = [] {
        int n = 0;
        for (const std::string& line : TakeAudioCalls()) n += line.find("PlayOneShot") != std::string::npos;
        return n;
    };
    EXPECT_GT(oneShots(), 0);
    EXPECT_FALSE(HapticsTesting::PlayedPulses().empty());

    // The sound switch twice: off, then on again, each stored and announced.
    Press(view->SoundButton());
    EXPECT_FALSE(PersistentDataService::GetBool("Sfx"));
    EXPECT_FALSE(view->soundButtonAnimationBehaviour()->IsEnabled());
    Press(view->SoundButton());
    EXPECT_TRUE(PersistentDataService::GetBool("Sfx"));
    EXPECT_TRUE(view->soundButtonAnimationBehaviour()->IsEnabled());
    // Two presses give two entries. The exact comparison also shows that the support row's press
    // announced no change.
    EXPECT_EQ(changes, (std::vector<ToggleType>{ToggleType::Sfx, ToggleType::Sfx}));

    // Sound effects and vibration off: the next press is silent and still.
    Press(view->SoundButton());
    Press(view->VibrationButton());
    // Throws away whatever the two switch presses played themselves, so the zero below is about
    // the support press only.
    TakeAudioCalls();
    HapticsTesting::ClearPlayedPulses();
    Press(view->supportButton());
    EXPECT_EQ(oneShots(), 0);
    EXPECT_TRUE(HapticsTesting::PlayedPulses().empty());
    // Music off pauses the music at once.
    Press(view->MusicButton());
    // The list was emptied by the oneShots call above, so a PauseMusic line found here comes from
    // the music press.
    bool paused = false;
    for (const std::string& line : TakeAudioCalls()) paused |= line.find("PauseMusic") != std::string::npos;
    EXPECT_TRUE(paused);
    EXPECT_FALSE(PersistentDataService::GetBool("Music"));

    // Opened again, the switches show what is stored.
    auto bar = MenuTesting::InScene<NavigationBarViewController>();
    bar->OnHomeButtonClicked();
    Run(0.5);
    Tap(bar->view->SettingsButton());
    Run(0.5);
    // A new opening is a fresh page, so the pointer from Start is replaced before any switch is
    // read.
    view = dynamic_cast<SettingsPanelView*>(panel->view);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->musicButtonAnimationBehaviour()->IsEnabled());
    EXPECT_FALSE(view->soundButtonAnimationBehaviour()->IsEnabled());
    EXPECT_FALSE(view->vibrationButtonAnimationBehaviour()->IsEnabled());
    const Color32 slate(138, 148, 166, 255);
    // The same point that was teal on the first opening is expected to be slate now.
    const Engine::Vector2 c = Centre(view->MusicButton()->GameObject());
    Expect("the music ring, off", int(c.x), int(c.y) + 14 + 28, slate);
}

TEST_F(SettingsTest, TheSupportButtonComposesTheMailWithTheLevelCloudLanguageAndGamesServiceLines) {
    // Written before Start, over the 12 from SetUp, so a mail that says 37 must have read the
    // saved level.
    PersistentDataService::SetInt("CurrentLevel", 37);
    Start(SettingsScene::Name);
    Press(view->supportButton());
    const auto& opened = Quenor::Ostrel::URLOpener::Opened();
    ASSERT_EQ(opened.size(), 1u) << "the FAQ is off: the mail is composed at once";
    const std::string& mail = opened[0];
    // Searching backwards from position 0 can only match at the very start, so 0 means the address
    // begins with mailto: and npos means it does not.
    EXPECT_EQ(mail.rfind("mailto:", 0), 0u);
    std::size_t last = 0;
    for (const char* line : {"L: 37", "Cloud Save: Not Connected", "Lang: EN", "GMC: 0"}) {
        // The lines stand in the address in escaped form, so the text to look for goes through the
        // same escaping. Each search begins at the front of the mail, and the comparison with last
        // is what checks the order.
        const std::size_t at = mail.find(Quenor::Ostrel::BaseMailSender::EscapeBody(line));
        ASSERT_NE(at, std::string::npos) << line;
        EXPECT_GT(at, last) << line << " comes after the line before it";
        last = at;
    }
}

// Each row that hands something to the desktop or a store answers on the panel: the restore's
// outcome, and an address no program took is offered for copying by a second tap on its row.
TEST_F(SettingsTest, TheRestoreRowShowsItsOutcome) {
    Start(SettingsScene::Name);
    // The desktop's store has nothing to restore.
    Press(view->restorePurchaseButton());
    // A borrowed pointer that is good only while the notice is up. Nothing reads box after the
    // wait below.
    InfoBoxLarge* box = panel->ShownNotice();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->textHolder->GetText(), Localization::GetText("NothingToRestore"));
    EXPECT_TRUE(Shown(box));
    Run(6.5);
    EXPECT_EQ(panel->ShownNotice(), nullptr) << "the notice closes by itself";
}

TEST_F(SettingsTest, AnAddressNoProgramTakesIsOfferedAndCopiedByASecondTap) {
    // The clipboard is shared by the whole process and SetUp leaves it alone, so the test clears
    // it itself.
    Engine::Clipboard::Reset();
    // Returning false stands for no program having taken the address. The attempt is still listed
    // in Opened(), which is how the test learns the address.
    Quenor::Ostrel::URLOpener::SetLauncher([](const std::vector<std::string>&) { return false; });
    Quenor::Ostrel::Privacy::PrivacyManager::SetIsFirstRequest(false);   // the start's consent is behind
    Start(SettingsScene::Name);
    struct Case {
        BaseButtonView* row;
        const char* notice;
    };
    // The rows come from view, so this list can only be built after Start.
    for (const Case& c : {Case{view->supportButton(), "NoMailProgram"}, Case{view->PrivacyButton(), "NoBrowserProgram"}}) {
        SCOPED_TRACE(c.notice);
        // Taken anew in each round because the list of opened addresses keeps growing through the
        // test.
        const std::size_t before = Quenor::Ostrel::URLOpener::Opened().size();
        Press(c.row);
        ASSERT_EQ(Quenor::Ostrel::URLOpener::Opened().size(), before + 1);
        // A copy, so it stays valid whatever later presses do to the opener's list.
        const std::string url = Quenor::Ostrel::URLOpener::Opened().back();
        const std::string address = SettingsPanelViewController::CopyableAddress(url);
        ASSERT_FALSE(address.empty());
        // A query or a percent escape would mean that the mail's prepared body, or other encoded
        // text, had come along with the address a player is to paste.
        EXPECT_EQ(address.find_first_of("?%"), std::string::npos) << address;
        InfoBoxLarge* box = panel->ShownNotice();
        ASSERT_NE(box, nullptr);
        std::string expected = Localization::GetText(c.notice);
        // The translated text carries {0} where the address goes. If a translation lacked it, find
        // would give npos and replace would throw, failing the test.
        expected.replace(expected.find("{0}"), 3, address);
        EXPECT_EQ(box->textHolder->GetText(), expected);
        if (std::string(c.notice) == "NoMailProgram") {
            Run(0.4);
            SavePng("settings-no-mail-program");
            // The whole notice is on the screen, not over the row it answers.
            const auto corners = Engine::RectTransform::Of(box->rectTransform->GameObject())->GetWorldCorners();
            EXPECT_GE(corners[0].x, 0.0f);
            EXPECT_LE(corners[2].x, static_cast<float>(Engine::Application::ScreenWidth()));
            const auto row = Engine::RectTransform::Of(c.row->GameObject())->GetWorldCorners();
            // Corners 0 and 2 are opposite each other, so min and max give the box's lower edge
            // and the row's upper edge whichever corner comes first. Larger y is higher on the
            // screen.
            EXPECT_GE(std::min(corners[0].y, corners[2].y), std::max(row[0].y, row[2].y)) << "the box is above its row";
        }
        // Has to come while the first notice is still up. At most about 0.6 s have passed since
        // the first tap, well inside the 6.5 s it is given to close.
        Press(c.row);
        EXPECT_EQ(Quenor::Ostrel::URLOpener::Opened().size(), before + 1) << "the second tap copies instead of opening again";
        EXPECT_EQ(Engine::Clipboard::LastText(), address);
        ASSERT_NE(panel->ShownNotice(), nullptr);
        EXPECT_NE(panel->ShownNotice()->textHolder->GetText().find(address), std::string::npos);
        // Lets the notice go before the next row is tried, so that row's first tap does not meet
        // an older offer.
        Run(6.5);
        ASSERT_EQ(panel->ShownNotice(), nullptr);
    }
    // An opener that starts shows nothing and copies nothing.
    Engine::Clipboard::Reset();
    Quenor::Ostrel::URLOpener::SetLauncher([](const std::vector<std::string>&) { return true; });
    Press(view->supportButton());
    EXPECT_EQ(panel->ShownNotice(), nullptr);
    // Pressed a second time because the second tap is the one that would copy. The clipboard must
    // still be empty after it.
    Press(view->supportButton());
    EXPECT_EQ(Engine::Clipboard::LastText(), "");
}

// ---- the redeem-code popup ----

class RedeemTest : public SettingsTest {
protected:
    // Each request is recorded before the handler is asked, so one that the handler leaves
    // unanswered is recorded as well. A new call replaces the server and points the popup's
    // settings at the new address.
    void Serve(LoopbackServer::Handler handler) {
        server = std::make_unique<LoopbackServer>([this, handler = std::move(handler)](const ReceivedRequest& r) {
            received.push_back(r);
            return handler(r);
        });
        RedeemCodePopupView::SetServiceSettings(RedeemServiceSettings{server->Url("/redeem/"), Token});
    }
    // Serve may come before or after this, as the settings only have to be in place when a code is
    // submitted. The 0.6 s lets the popup finish appearing.
    void Open() {
        Start(RedeemCodeScene::Name);
        popup = view->redeemCodePopupView();
        ASSERT_TRUE(Shown(popup));
        Run(0.6);
    }
    // The reply in, and handed on.
    void Settle() {
        // First real time for the reply to arrive, then frames for the popup to act on it. The two
        // frames add only 0.04 s of game time, which hardly touches the wait before a retry.
        Engine::Http::WaitIdle(std::chrono::seconds(5));
        Frame(0.02);
        Frame(0.02);
    }
    // Real time for the client to reach a server that holds its request.
    void AwaitRequests(std::size_t n) {
        // Up to 200 rounds of 10 ms, about 2 s of real time, but only 0.2 s of game time, so the
        // popup's own timeout and retry wait do not run out meanwhile. It gives up silently, and
        // the caller has to check the count.
        for (int i = 0; i < 200 && static_cast<std::size_t>(server->Requests()) < n; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            Frame(0.001);
        }
    }
    // Empty means that the error label is hidden, whatever text it still holds.
    std::string Error() const { return Shown(popup->errorText) ? popup->errorText->GetText() : std::string(); }

    // Null where the test wants nobody listening, so it is checked before use there.
    std::unique_ptr<LoopbackServer> server;
    std::vector<ReceivedRequest> received;
    RedeemCodePopupView* popup = nullptr;
};

TEST_F(RedeemTest, ACodeTypedInLowerCaseIsSentUpperCasedWithTheLevelAndTheTokenHeader) {
    PersistentDataService::SetInt("CurrentLevel", 250);
    // 101 is a refusal, which keeps the code panel open for the checks at the end.
    Serve([](const ReceivedRequest&) { return Reply{200, "101"}; });
    Open();
    SavePng("settings_redeem_code");
    EXPECT_EQ(popup->_inputField->GetText(), "SPRING26");
    EXPECT_FLOAT_EQ(Alpha(popup->_submitButtonBackground), 1.0f);
    const Color32 card(255, 253, 248, 255), gold(217, 164, 65, 255);
    const Engine::Vector2 submit = Centre(popup->_submitButton->GameObject());
    Expect("the submit button", int(submit.x) - 90, int(submit.y), gold, 20);
    ExpectInk("the typed code", int(Centre(popup->_inputField->GameObject()).x) - 60, int(Centre(popup->_inputField->GameObject()).y) - 10, 120, 20,
              Color32(246, 241, 231, 255));
    Expect("the card", int(Centre(popup->_redeemCodePanel).x) - 140, int(Centre(popup->_redeemCodePanel).y), card);

    // Typing in lower case with a space: shown in upper case, sent percent-encoded.
    popup->_inputField->SetText("");
    // An empty field dims the button to half, and the typed text below brings it back to 1.0.
    EXPECT_FLOAT_EQ(Alpha(popup->_submitButtonBackground), 0.5f);
    // Queued text goes to the focused field, so the tap must come first and the text is read in
    // the frame after it is queued.
    TapAt(Centre(popup->_inputField->GameObject()));
    ASSERT_TRUE(popup->_inputField->IsFocused());
    Input::QueueText("ab c");
    Frame(0.02);
    EXPECT_EQ(popup->_inputField->GetText(), "AB C");
    EXPECT_FLOAT_EQ(Alpha(popup->_submitButtonBackground), 1.0f);
    Press(popup->_submitButton);
    Settle();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "GET");
    // From "ab c" the field makes "AB C" and the query AB%20C. The level is the saved 250, and the
    // language goes by its name, English, not by the saved id EN.
    EXPECT_EQ(received[0].path, "/redeem/useRedeemCode?code=AB%20C&level=250&lang=English");
    EXPECT_EQ(received[0].headers["access-token"], Token);
    EXPECT_EQ(Error(), Localization::GetText("InvalidCode"));
    EXPECT_TRUE(popup->_redeemCodePanel->ActiveSelf()) << "the code panel stays for another try";
    // Neither the token nor the typed code may reach the log, so both are searched for in each
    // line.
    for (const std::string& line : engineLog) {
        EXPECT_EQ(line.find(Token), std::string::npos) << line;
        EXPECT_EQ(line.find("AB C"), std::string::npos) << line;
    }
}

TEST_F(RedeemTest, TheServicesRepliesShowTheErrorOrGrantTheRewardOnceAndReloadTheMenu) {
    std::string body;
    // The handler reads body by reference, so each round sets the reply before it presses. Settle
    // has ended the previous request by then.
    Serve([&body](const ReceivedRequest&) { return Reply{200, body}; });
    Open();
    auto inventory = project->Resolve<PlayerInventory>();
    const int coins = inventory->GetCurrency<Coin>();
    struct Case {
        // The accepted reply further down has seven fields parted by underscores. The malformed
        // one has the same beginning but only three.
        const char* what;
        std::string reply;
    } refused[] = {{"used", "101"}, {"expired", "102"}, {"the service's error", "error"}, {"malformed", "100_2_N"},
                   {"oversized", std::string(600, '1')}, {"not text", "<html>busy</html>"}};
    for (const Case& c : refused) {
        body = c.reply;
        Press(popup->_submitButton);
        Settle();
        EXPECT_EQ(Error(), Localization::GetText("InvalidCode")) << c.what;
        EXPECT_TRUE(popup->_redeemCodePanel->ActiveSelf()) << c.what;
        EXPECT_EQ(inventory->GetCurrency<Coin>(), coins) << c.what;
    }
    // Accepted: granted once, the success panel, then OK closes it, the panel and reloads the menu.
    body = "150_2_N_N_N_N_N";
    Press(popup->_submitButton);
    Settle();
    // Pressed again on purpose: a second request or a second grant would show in the two counts
    // below.
    Press(popup->_submitButton);
    Settle();
    // Six refusals and one acceptance make seven requests, so no refusal was tried again and the
    // press after the acceptance sent nothing.
    EXPECT_EQ(received.size(), std::size(refused) + 1) << "the code panel is gone once the code is accepted";
    EXPECT_EQ(inventory->GetCurrency<Coin>(), coins + 150);
    Run(0.8);
    EXPECT_TRUE(popup->_successInfoPanel->ActiveSelf());
    EXPECT_FALSE(popup->_redeemCodePanel->ActiveSelf());
    EXPECT_EQ(popup->_successText->GetText(), Localization::GetText("RedeemSuccessTitle"));
    SavePng("settings_redeem_success");
    Press(popup->_okButtonView);
    Run(1.0);
    EXPECT_FALSE(panel->isOpen());
    EXPECT_EQ(Engine::SceneManager::ActiveScene().Name(), MainMenuScene::Name) << "the menu loads again";
    // Read once more after the menu has loaded, since the reload must not grant the reward again.
    EXPECT_EQ(inventory->GetCurrency<Coin>(), coins + 150);
}

TEST_F(RedeemTest, AFailedRequestShowsAConnectionErrorAndIsTriedTwiceMore) {
    struct Case {
        const char* what;
        bool refused;     // no server at the address
        bool silent;      // a server that never answers
    } cases[] = {{"an error status", false, false}, {"a refused connection", true, false}, {"no answer", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        received.clear();
        const bool silent = c.silent;
        Serve([silent](const ReceivedRequest&) -> std::optional<Reply> {
            if (silent) return std::nullopt;
            return Reply{500, "down"};
        });
        if (c.refused) {
            // The address is kept and its server destroyed, so the request goes to a port where
            // nobody listens any more.
            const std::string url = server->Url("/redeem/");
            server.reset();
            RedeemCodePopupView::SetServiceSettings(RedeemServiceSettings{url, Token});
        }
        // The scene is started only in the first round. Later rounds keep the same panel and popup
        // and press the panel's redeem row instead.
        if (!panel) Open();
        else {
            Press(view->redeemCodeButton());
            Run(0.6);
        }
        popup->_inputField->SetText("SPRING26");
        Press(popup->_submitButton);
        // One submit and two retries, each ending in the connection error.
        for (int attempt = 1; attempt <= 3; ++attempt) {
            if (server) AwaitRequests(static_cast<std::size_t>(attempt));
            // With a silent server only the popup's own timeout ends the attempt, so game time is
            // run just past 10 s. The other two cases fail by themselves and need only Settle.
            if (c.silent) Run(10.05);
            else Settle();
            EXPECT_EQ(Error(), Localization::GetText("RedeemConnectionError")) << attempt;
            if (server) {
                EXPECT_EQ(server->Requests(), attempt);
            }
            // Runs out the wait between tries, so the next attempt is under way when the loop
            // comes round. After the third there is none to start.
            Run(3.05);
        }
        // Longer than the wait between tries, so a fourth attempt would have reached the server by
        // now.
        Run(4);
        Settle();
        EXPECT_FALSE(popup->IsRequestRunning());
        if (server) {
            EXPECT_EQ(server->Requests(), 3) << "two retries, then no more";
        }
        Engine::Http::WaitIdle(std::chrono::seconds(5));
        server.reset();
    }
}

TEST_F(RedeemTest, HidingThePopupOrASecondSubmitSendsNoMoreRequests) {
    // The server holds each request without answering, which keeps the first one running while the
    // second press comes.
    Serve([](const ReceivedRequest&) -> std::optional<Reply> { return std::nullopt; });
    Open();
    Press(popup->_submitButton);
    Press(popup->_submitButton);
    AwaitRequests(1);
    // The first request has arrived, and this leaves a second one real time to arrive too before
    // the count is read.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(server->Requests(), 1) << "a submit while one request runs is ignored";
    Run(10.05);
    EXPECT_EQ(Error(), Localization::GetText("RedeemConnectionError"));
    // Closed while it waits to try again: no retry follows.
    Press(popup->_redeemCloseButton);
    Run(1);
    EXPECT_FALSE(Shown(popup));
    // Several times the wait before a retry, so one that outlived the closing would have been
    // sent.
    Run(20);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(server->Requests(), 1);
    // The request that timed out must be gone as well, not just forgotten by the popup.
    EXPECT_EQ(Engine::Http::InFlight(), 0u);
}

TEST_F(RedeemTest, NothingIsSentWithoutAnHttpsAddressAndAToken) {
    // Each case lacks one thing: the first is plain http, the second has no token and the third
    // has no address.
    const RedeemServiceSettings cases[] = {{"http://redeem.example/", Token}, {"https://redeem.example/", ""}, {"", Token}};
    Open();
    for (const RedeemServiceSettings& settings : cases) {
        RedeemCodePopupView::SetServiceSettings(settings);
        // No server is needed here, because the popup has to refuse before any request begins.
        Press(popup->_submitButton);
        EXPECT_EQ(Engine::Http::InFlight(), 0u) << settings.baseUrl;
        EXPECT_EQ(Error(), Localization::GetText("RedeemServiceUnavailable")) << settings.baseUrl;
        EXPECT_FALSE(popup->IsRequestRunning());
    }
}

TEST_F(RedeemTest, AnEmptyCodeShowsOneInfoBoxThatClosesAfterThreeSeconds) {
    Serve([](const ReceivedRequest&) { return Reply{200, "101"}; });
    Open();
    // Three spaces count as empty: the button is dimmed although the field holds text.
    popup->_inputField->SetText("   ");
    EXPECT_FLOAT_EQ(Alpha(popup->_submitButtonBackground), 0.5f);
    Press(popup->_submitButton);
    InfoBoxSmall* box = popup->ShownInfoBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->textHolder->GetText(), Localization::GetText("EnterRedeemCode"));
    Press(popup->_submitButton);
    // Comparing the pointers shows that the first box stayed, and was not replaced by a new one
    // with the same text.
    EXPECT_EQ(popup->ShownInfoBox(), box) << "one box at a time";
    // A server is listening, so a request sent by mistake would have been recorded.
    EXPECT_TRUE(received.empty());
    Run(3.2);
    EXPECT_EQ(popup->ShownInfoBox(), nullptr);
}

// ---- account deletion ----

class DeleteAccountTest : public SettingsTest {
protected:
    void Open() {
        Start(DeleteAccountScene::Name);
        popup = view->deleteAccountPopupView();
        ASSERT_TRUE(Shown(popup));
        ASSERT_TRUE(popup->_deleteAccountPanel->ActiveSelf());
    }
    // The synchronizer keeps the store alive, so the reference holds until another store is
    // installed or TearDown resets it. The tests call this after Open, and it takes the place of
    // the store in use by then.
    HeldCloudStore& UseCloud() {
        auto made = std::make_shared<HeldCloudStore>();
        Quenor::Ostrel::UserDataConfig config;
        config.dbActive = true;
        made->SetConfig(config);
        Quenor::Ostrel::UserDataSynchronizer::UseInstance(made);
        return *made;
    }
    // Clears the field directly but enters the text as key input, so the popup handles it as
    // typed. An empty text simply leaves the field empty.
    void Type(const std::string& text) {
        popup->_inputField->SetText("");
        TapAt(Centre(popup->_inputField->GameObject()));
        Input::QueueText(text);
        Frame(0.02);
    }
    // One value goes into each of the two local stores, and LocalDataKept is true only while both
    // are still there.
    static void PutLocalData() {
        PersistentDataService::SetInt("TotalWordCount", 321);
        Engine::PlayerPrefs::SetString("Probe", "kept");
    }
    static bool LocalDataKept() { return PersistentDataService::GetInt("TotalWordCount") == 321 && Engine::PlayerPrefs::HasKey("Probe"); }
    std::string Error() const { return Shown(popup->_errorText) ? popup->_errorText->GetText() : std::string(); }

    DeleteAccountPopupView* popup = nullptr;
};

TEST_F(DeleteAccountTest, ThePhraseIsUpperCasedAsTypedAndMatchedTrimmedAndExactly) {
    Open();
    SavePng("settings_delete_account");
    EXPECT_EQ(Error(), Localization::GetText("DeleteMyAccountIncorrect")) << "the scene's wrong phrase";
    const Color32 card(255, 253, 248, 255), terracotta(200, 85, 61, 255);
    const Engine::Vector2 button = Centre(popup->_deleteButton->GameObject());
    Expect("the card", int(Centre(popup->_deleteAccountPanel).x) - 140, int(Centre(popup->_deleteAccountPanel).y), card);
    ExpectInk("the error text", int(Centre(popup->_errorText->GameObject()).x) - 100, int(Centre(popup->_errorText->GameObject()).y) - 8, 200, 16, card);
    // Half of 200, 85, 61 and half of 255, 253, 248 give 227.5, 169 and 154.5, rounded up to 228,
    // 169, 155.
    const Color32 dimmed(228, 169, 155, 255);   // terracotta at half alpha on the card
    Expect("the delete button, dimmed", int(button.x) - 90, int(button.y), dimmed, 20);

    const std::string phrase = Localization::GetText("DeleteMyAccount");
    // The field shows the spaces as typed, while the comparison drops those at the ends only. So
    // two spaces in front and one behind still match, but a doubled space in the middle does not.
    struct Case {
        const char* typed;
        std::string shown;
        bool matches;
    } cases[] = {{"delete my account", phrase, true},
                 {"  delete my account ", "  " + phrase + " ", true},
                 {"delete my  account", "DELETE MY  ACCOUNT", false},
                 {"delete my", "DELETE MY", false}};
    for (const Case& c : cases) {
        Type(c.typed);
        EXPECT_EQ(popup->_inputField->GetText(), c.shown) << c.typed;
        EXPECT_EQ(Error(), "") << c.typed << ": typing hides the error";
        EXPECT_FLOAT_EQ(Alpha(popup->_deleteButtonBackground), c.matches ? 1.0f : 0.5f) << c.typed;
    }
    Run(0.2);
    // The last case left "DELETE MY" in the field, so the button is still dim. Pressing it answers
    // with the error and deletes nothing.
    Expect("the delete button, wrong phrase", int(button.x) - 90, int(button.y), dimmed, 20);
    Press(popup->_deleteButton);
    EXPECT_EQ(Error(), Localization::GetText("DeleteMyAccountIncorrect"));
    // Empty twice: one info box, gone after 3 s.
    Type("");
    Press(popup->_deleteButton);
    InfoBoxSmall* box = popup->ShownInfoBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->textHolder->GetText(), Localization::GetText("EnterDeleteMyAccount"));
    Press(popup->_deleteButton);
    EXPECT_EQ(popup->ShownInfoBox(), box);
    Run(3.2);
    EXPECT_EQ(popup->ShownInfoBox(), nullptr);
    (void)terracotta;
}

TEST_F(DeleteAccountTest, TheTurkishPhraseIsUpperCasedInTheTurkishCulture) {
    // Saved before Open, because the popup is built in the language stored at that time.
    PersistentDataService::SetString("Language", "TR");
    Open();
    Type("hesabimi sil");
    // Turkish has two letters: i becomes the dotted capital (bytes C4 B0) and the dotless one (C4
    // B1) becomes a plain I. The plain i typed here therefore gives other letters than the phrase,
    // and the button stays dim.
    EXPECT_EQ(popup->_inputField->GetText(), "HESAB\xC4\xB0M\xC4\xB0 S\xC4\xB0L") << "a dotted i keeps its dot";
    EXPECT_FLOAT_EQ(Alpha(popup->_deleteButtonBackground), 0.5f);
    // A hex escape in a C++ string runs on through any hex digits that follow. It ends here
    // because m and the space are not hex digits; a letter from a to f would need the string
    // split.
    Type("hesab\xC4\xB1m\xC4\xB1 sil");
    EXPECT_EQ(popup->_inputField->GetText(), "HESABIMI S\xC4\xB0L");
    EXPECT_FLOAT_EQ(Alpha(popup->_deleteButtonBackground), 1.0f);
}

TEST_F(DeleteAccountTest, TheCloudCopyGoesFirstThenTheLocalDataThenTheFeedbackAndQuit) {
    Open();
    PutLocalData();
    // Installed before the press, since the deletion writes to the store that is current at that
    // moment.
    HeldCloudStore& cloud = UseCloud();
    Type("delete my account");
    Press(popup->_deleteButton);
    // The cloud copy is overwritten with an empty JSON object, in a single write.
    EXPECT_EQ(cloud.writes, std::vector<std::string>{"{}"});
    EXPECT_TRUE(LocalDataKept()) << "nothing local goes before the cloud has answered";
    // While the answer is outstanding the popup can be neither submitted again nor closed.
    for (BaseButtonView* b : {popup->_deleteButton, popup->_deleteCancelButton, popup->_deleteCloseButton}) EXPECT_FALSE(b->IsInteractable());
    cloud.Answer(true);
    // No frame has run since the answer, so the local data goes within the success listener
    // itself.
    EXPECT_FALSE(LocalDataKept());
    Run(0.3);
    EXPECT_TRUE(popup->_feedbackPanel->ActiveSelf());
    EXPECT_EQ(popup->_feedbackTitle->GetText(), Localization::GetText("AccountDeleted"));
    SavePng("settings_account_deleted");
    // Deleting alone does not quit. The feedback stays up until the player closes it.
    EXPECT_FALSE(Engine::Application::QuitRequested());
    Press(popup->_feedbackCloseButton);
    EXPECT_TRUE(Engine::Application::QuitRequested()) << "the close button quits as the quit button does";
}

TEST_F(DeleteAccountTest, ARefusedOrSilentCloudDeletesNothingAndGivesTheButtonsBack) {
    Open();
    // Stored once for both rounds, so the second round also shows that the first left the data
    // alone.
    PutLocalData();
    for (bool silent : {false, true}) {
        SCOPED_TRACE(silent ? "no answer" : "refused");
        // A new store in each round starts with no writes, so the count below is 1 both times.
        HeldCloudStore& cloud = UseCloud();
        Type("delete my account");
        Press(popup->_deleteButton);
        ASSERT_EQ(cloud.writes.size(), 1u);
        // The silent round waits just past the popup's own limit. Answer(false) takes the pair out
        // of held, so the later Answer(true) can reach this write's success listener only in the
        // silent round.
        if (silent) Run(DeleteAccountPopupView::CloudAnswerSeconds + 0.1);
        else cloud.Answer(false);
        EXPECT_TRUE(LocalDataKept());
        EXPECT_EQ(Error(), Localization::GetText("AccountDeletionFailed"));
        EXPECT_TRUE(popup->_deleteAccountPanel->ActiveSelf());
        // The buttons must work again after a failure, and the second round depends on it to press
        // delete once more.
        for (BaseButtonView* b : {popup->_deleteButton, popup->_deleteCancelButton, popup->_deleteCloseButton}) EXPECT_TRUE(b->IsInteractable());
        // A late answer changes nothing.
        cloud.Answer(true);
        EXPECT_TRUE(LocalDataKept());
        EXPECT_FALSE(popup->_feedbackPanel->ActiveSelf());
    }
    EXPECT_FALSE(Engine::Application::QuitRequested());
}

}  // namespace
