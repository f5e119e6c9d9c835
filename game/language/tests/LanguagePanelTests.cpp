#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "architecture/RootContextCreator.h"
#include "architecture/view/Button.h"
#include "engine/core/GameObject.h"
#include "engine/render/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Localization.h"
#include "game/core/signals/GameSignals.h"
#include "game/core/data/PersistentDataService.h"
#include "game/composition/tests/ShellScreenTestSupport.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/ToggleGroup.h"

namespace {

using UiLanguage = Quenor::Ostrel::GameData::Language;

class LanguagePanelTest : public ShellTesting::ShellScreenFixture {
protected:
    void SetUp() override {
        ShellScreenFixture::SetUp();
        Engine::Input::Reset();
        Engine::Input::InstallFrameHook();
    }
    void TearDown() override {
        Engine::Input::Reset();
        ShellScreenFixture::TearDown();
    }
    // The first-run scene, entered as the loader would: the hold over, the project context made.
    LanguagePanelViewController* EnterLanguageSelection(const char* locale, const char* country) {
        Engine::Application::SetLocale(locale);
        if (country) Quenor::Ostrel::Testing::StoreFreshLocation(country);
        Project();
        Project()->FollowEvent<LoadDictionarySignal>(Quenor::Kelvar::Callback<>([this] { ++dictionaryReloads; }, "Dict"), nullptr);
        Engine::SceneManager::LoadScene(LanguageSelectionScene::Name);
        Frame(1.0 / 60);
        auto* context = Quenor::Kelvar::SceneContextCreator::sceneContext();
        return context ? context->Resolve<LanguagePanelViewController>().get() : nullptr;
    }
    static std::vector<std::string> Ids(const std::vector<LanguageItem>& items) {
        std::vector<std::string> ids;
        for (const auto& i : items) ids.push_back(i.id);
        return ids;
    }
    // The object's centre in screen pixels.
    static Engine::Vector2 CentreOf(const std::string& name) {
        Engine::GameObject* go = Engine::GameObject::Find(name);
        if (!go) {
            ADD_FAILURE() << "no " << name;
            return {};
        }
        const auto corners = go->GetComponent<Engine::RectTransform>()->GetWorldCorners();
        return Engine::RectTransformUtility::WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
    }
    // A mouse click on the object, as a player taps it.
    void Click(const std::string& name) {
        const Engine::Vector2 at = CentreOf(name);
        Engine::Input::QueueMouseButton(0, true, at);
        Frame(1.0 / 60);
        Engine::Input::QueueMouseButton(0, false, at);
        Frame(1.0 / 60);
    }
    void Settle(int frames = 60) {
        for (int i = 0; i < frames; ++i) Frame(1.0 / 60);
    }
    static bool On(const LanguageItem& item) { return item.toggle && item.toggle->IsEnabled(); }
    int dictionaryReloads = 0;
};

TEST_F(LanguagePanelTest, DeviceAndCountryAgreeingChooseSilentlyAndGoToTheFirstLevel) {
    auto* panel = EnterLanguageSelection("de_DE.UTF-8", "AT");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->View(), nullptr);
    EXPECT_EQ(PersistentDataService::GetString("Language"), "DE");
    EXPECT_EQ(Quenor::Ostrel::Localization::GetLanguage(), UiLanguage::German);
    EXPECT_EQ(dictionaryReloads, 1);
    Frames(2);
    EXPECT_EQ(ActiveScene(), "Gameplay");
}

TEST_F(LanguagePanelTest, WithoutALocationThePanelOpensExpandsOnceAndPlayAppliesTheChoice) {
    PersistentDataService::SetInt("CurrentLevel", 9);
    auto* panel = EnterLanguageSelection("sv_SE.UTF-8", nullptr);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->View(), nullptr);
    EXPECT_EQ(PersistentDataService::GetString("Language"), "");
    EXPECT_EQ(Ids(panel->Items()), (std::vector<std::string>{"SE", "EN", "ES"}));
    EXPECT_EQ(panel->SelectedLanguageId(), "SE");
    EXPECT_EQ(panel->OtherItems().size(), 17u);
    // The short list: 10 + (136 + 8) x 4, and the panel no taller than it needs.
    EXPECT_FLOAT_EQ(panel->View()->content->SizeDelta().y, 586);
    Settle(2);
    EXPECT_FLOAT_EQ(panel->View()->list->SizeDelta().y, 586);
    EXPECT_FLOAT_EQ(panel->View()->panel->SizeDelta().y, 586 + LanguagePanelView::ChromeTop + LanguagePanelView::ChromeBottom);
    EXPECT_FALSE(panel->View()->closeButton->GameObject()->ActiveSelf());
    // Every language a toggle of the view's group, the selected one on.
    for (const auto& item : panel->Items()) {
        ASSERT_NE(item.toggle, nullptr) << item.id;
        EXPECT_EQ(item.toggle->Group(), panel->View()->toggleGroup) << item.id;
        EXPECT_EQ(On(item), item.id == "SE") << item.id;
    }
    EXPECT_EQ(panel->OtherLanguageItem().toggle, nullptr) << "the other-languages button is no choice";
    // The others in the Swedish alphabet: Čeština with the C's, Türkçe after Română, Latin before Cyrillic.
    const auto& others = panel->OtherItems();
    auto at = [&](const char* id) {
        for (std::size_t i = 0; i < others.size(); ++i)
            if (others[i].id == id) return static_cast<int>(i);
        ADD_FAILURE() << id << " not among the others";
        return -1;
    };
    EXPECT_LT(at("CS"), at("DE"));
    EXPECT_GT(at("TR"), at("RO"));
    EXPECT_LT(at("TR"), at("RU"));
    EXPECT_EQ(others.front().group->Alpha(), 0);

    // Expanded, every language has its row and the other-languages button is gone for good.
    Click("Other Languages Button");
    Settle();
    EXPECT_FALSE(panel->IsShortActive());
    EXPECT_FLOAT_EQ(panel->View()->content->SizeDelta().y, 10 + 144 * 20) << "twenty rows and the margin";
    EXPECT_FLOAT_EQ(panel->OtherLanguageItem().group->Alpha(), 0);
    EXPECT_FALSE(panel->OtherLanguageItem().button->IsInteractable());
    EXPECT_FLOAT_EQ(others.front().rect->AnchoredPosition().y, panel->OtherLanguageItem().targetY) << "the first other takes its row";
    EXPECT_FLOAT_EQ(others.back().group->Alpha(), 1);
    EXPECT_FLOAT_EQ(others.back().rect->AnchoredPosition().y, others.back().targetY);
    Click("Other Languages Button");
    Settle();
    EXPECT_FALSE(panel->IsShortActive()) << "nothing folds back";
    // The panel grows up to the screen and its list scrolls: the wheel moves it within its ends.
    const float room = 1920 - 2 * LanguagePanelView::ScreenMargin - LanguagePanelView::ChromeTop - LanguagePanelView::ChromeBottom;
    EXPECT_NEAR(panel->View()->list->SizeDelta().y, room, 1);
    const float top = panel->View()->content->AnchoredPosition().y;
    const Engine::Vector2 over = CentreOf("Viewport");
    Engine::Input::QueueMouseWheel({0, -3}, over);
    Frame(1.0 / 60);
    const float scrolled = panel->View()->content->AnchoredPosition().y;
    EXPECT_GT(scrolled, top + 100) << "a turn toward the player shows the rows below";
    Engine::Input::QueueMouseWheel({0, 50}, over);
    Frame(1.0 / 60);
    EXPECT_NEAR(panel->View()->content->AnchoredPosition().y, top, 1) << "stops at the top";

    // Tapping an other language: its toggle turns on, the group turns Swedish off, the texts preview it.
    const LanguageItem& chosen = others.front();
    Click("Language Button " + chosen.id);
    Settle(20);
    EXPECT_EQ(panel->SelectedLanguageId(), chosen.id);
    EXPECT_TRUE(On(chosen));
    EXPECT_FALSE(On(panel->Items().front()));
    EXPECT_EQ(PersistentDataService::GetString("Language"), "");   // a preview only
    const std::string play = panel->View()->playButton->buttonText->GetText();
    Click("PlayButton");
    EXPECT_EQ(PersistentDataService::GetString("Language"), chosen.id);
    EXPECT_EQ(play, Quenor::Ostrel::Localization::GetText("Play"));
    EXPECT_EQ(dictionaryReloads, 1);
    Frames(2);
    EXPECT_EQ(ActiveScene(), "MainMenu");
}

TEST_F(LanguagePanelTest, FromTheSettingsCloseUndoesThePreviewAndPlayReloadsTheMenu) {
    PersistentDataService::SetString("Language", "FR");
    PersistentDataService::SetBool("IsLevelUnfinished", true);
    auto* project = Project();
    // The settings live in the menu, whose scene has the event system.
    Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    int settingsClosed = 0;
    project->FollowEvent<CloseSettingsPanelSignal>(Quenor::Kelvar::Callback<>([&] { ++settingsClosed; }, "Settings"), nullptr);
    auto open = [&]() -> LanguagePanelView* {
        project->SendEvent(std::make_shared<LanguagePanelSignal>(true, true), nullptr);
        Settle(2);
        auto* view = Engine::GameObject::Find("LanguagePanelView");
        return view ? view->GetComponent<LanguagePanelView>() : nullptr;
    };
    LanguagePanelView* panel = open();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->closeButton->GameObject()->ActiveSelf());
    // The first recommended language that is not French: tapped, it previews; closed, French is back.
    Engine::GameObject* other = nullptr;
    for (auto* child : panel->languageItemParent->Children())
        if (child->Name().rfind("Language Button ", 0) == 0 && child->Name() != "Language Button FR") {
            other = child;
            break;
        }
    ASSERT_NE(other, nullptr);
    const std::string otherId = other->Name().substr(16);
    Click(other->Name());
    EXPECT_NE(Quenor::Ostrel::Localization::GetLanguage(), UiLanguage::French) << otherId;
    Click("CloseButton");
    Settle(30);
    EXPECT_EQ(Engine::GameObject::Find("LanguagePanelView"), nullptr);
    EXPECT_EQ(Quenor::Ostrel::Localization::GetLanguage(), UiLanguage::French);
    EXPECT_EQ(PersistentDataService::GetString("Language"), "FR");
    EXPECT_EQ(settingsClosed, 0);

    // Again, and play: the choice is applied and the menu loads.
    panel = open();
    ASSERT_NE(panel, nullptr);
    Click("Language Button " + otherId);
    Click("PlayButton");
    EXPECT_EQ(settingsClosed, 1);
    EXPECT_FALSE(PersistentDataService::GetBool("IsLevelUnfinished"));
    EXPECT_EQ(PersistentDataService::GetString("Language"), otherId);
    Frames(2);
    EXPECT_EQ(ActiveScene(), "MainMenu");
}

// A player in Greek on an English desktop opens the panel from the settings: Greek, one of the others
// here, is among the rows shown first, marked, not folded away under "Other languages".
TEST_F(LanguagePanelTest, FromTheSettingsTheCurrentLanguageIsShownAndMarkedEvenWhenItIsAnOther) {
    Engine::Application::SetLocale("en_US.UTF-8");
    PersistentDataService::SetString("Language", "GR");
    auto* project = Project();
    Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    project->SendEvent(std::make_shared<LanguagePanelSignal>(true, true), nullptr);
    Settle(2);
    auto* view = Engine::GameObject::Find("LanguagePanelView");
    ASSERT_NE(view, nullptr);
    std::vector<std::string> rows;
    for (auto* child : view->GetComponent<LanguagePanelView>()->languageItemParent->Children())
        if (child->Name().rfind("Language Button ", 0) == 0) rows.push_back(child->Name().substr(16));
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "GR"), 1) << "listed once";
    Engine::GameObject* greek = Engine::GameObject::Find("Language Button GR");
    ASSERT_NE(greek, nullptr);
    EXPECT_TRUE(greek->GetComponent<ToggleButtonAnimationBehaviour>()->IsEnabled()) << "marked";
    EXPECT_FLOAT_EQ(greek->GetComponent<BaseButtonView>()->SelfCanvasGroup()->Alpha(), 1) << "shown before the others unfold";
    EXPECT_GT(CentreOf("Language Button GR").y, CentreOf("Other Languages Button").y) << "above the other-languages button";
}

TEST_F(LanguagePanelTest, TheFirstRunPanelOnScreen) {
    if (!CanDraw()) GTEST_SKIP() << "no headless GL ES 3 context (EGL surfaceless) on this machine";
    auto* panel = EnterLanguageSelection("en_GB.UTF-8", "CH");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->View(), nullptr);
    EXPECT_EQ(Ids(panel->Items()), (std::vector<std::string>{"EN", "DE", "FR", "IT"}));
    Frames(3);
    SavePng("language_panel");
    // Midnight around the rounded ivory panel, no taller than its four rows and the other-languages
    // button; the selected first language gold, the next sand; the gold play button right under the
    // list; the title's ink at the top.
    struct Probe {
        const char* what;
        float x, y;
        unsigned rgb;
    };
    const Probe probes[] = {
        {"backdrop", 20, 960, 0x1E2A3A},          {"panel", 120, 1520, 0xFFFDF8},
        {"panel's rounded corner", 84, 1576, 0x1E2A3A}, {"backdrop above the panel", 540, 1620, 0x1E2A3A},
        {"backdrop below the panel", 540, 300, 0x1E2A3A}, {"selected English", 220, 1252, 0xD9A441},
        {"Deutsch at rest", 220, 1108, 0xEFE8DA},  {"play button", 300, 486, 0xD9A441},
        {"between the list and play", 540, 584, 0xFFFDF8},
    };
    for (const auto& p : probes) EXPECT_TRUE(Near(At(p.x, p.y), p.rgb)) << p.what << ": " << Show(At(p.x, p.y));
    EXPECT_GT(InkPixels(470, 450, 610, 520), 100) << "the play label";
    EXPECT_GT(InkPixels(330, 1430, 750, 1510), 150) << "the title";
}

}  // namespace
