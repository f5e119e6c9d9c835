#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "architecture/RootContextCreator.h"
#include "architecture/view/Button.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Localization.h"
#include "game/core/signals/GameSignals.h"
#include "game/core/data/PersistentDataService.h"
#include "game/composition/tests/ShellScreenTestSupport.h"
#include "game/ui/text/QuenorTMP.h"

namespace {

using UiLanguage = Quenor::Ostrel::GameData::Language;

class LanguagePanelTest : public ShellTesting::ShellScreenFixture {
protected:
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

TEST_F(LanguagePanelTest, WithoutALocationThePanelOpensAndPlayAppliesTheChoice) {
    PersistentDataService::SetInt("CurrentLevel", 9);
    auto* panel = EnterLanguageSelection("sv_SE.UTF-8", nullptr);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->View(), nullptr);
    EXPECT_EQ(PersistentDataService::GetString("Language"), "");
    EXPECT_EQ(Ids(panel->Items()), (std::vector<std::string>{"SE", "EN", "ES"}));
    EXPECT_EQ(panel->SelectedLanguageId(), "SE");
    EXPECT_EQ(panel->OtherItems().size(), 17u);
    // The short list: 10 + (136 + 8) x 4.
    EXPECT_FLOAT_EQ(panel->View()->content->SizeDelta().y, 586);
    EXPECT_FALSE(panel->View()->closeButton->GameObject()->ActiveSelf());
    // Others sorted by their own names, hidden behind the other-languages button.
    const auto& others = panel->OtherItems();
    for (std::size_t i = 1; i < others.size(); ++i)
        EXPECT_LE(others[i - 1].text->GetText(), others[i].text->GetText());
    EXPECT_EQ(others.front().group->Alpha(), 0);

    panel->OnOtherLanguageButtonClick();
    panel->OnOtherLanguageButtonClick();   // completes the expansion first, then collapses
    EXPECT_TRUE(panel->IsShortActive());
    panel->OnOtherLanguageButtonClick();
    Frames(60);
    EXPECT_FALSE(panel->IsShortActive());
    EXPECT_FLOAT_EQ(panel->View()->content->SizeDelta().y, 10 + 144 * 21);
    EXPECT_FLOAT_EQ(others.back().group->Alpha(), 1);
    EXPECT_FLOAT_EQ(others.back().rect->AnchoredPosition().y, others.back().targetY);

    panel->OnLanguageSelected("IT");
    EXPECT_EQ(panel->View()->playButtonText->GetText(), Quenor::Ostrel::Localization::GetText("Play", UiLanguage::Italian));
    EXPECT_EQ(PersistentDataService::GetString("Language"), "");   // a preview only
    panel->OnConfirmClicked(false);
    EXPECT_EQ(PersistentDataService::GetString("Language"), "IT");
    EXPECT_EQ(dictionaryReloads, 1);
    Frames(2);
    EXPECT_EQ(ActiveScene(), "MainMenu");
}

TEST_F(LanguagePanelTest, FromTheSettingsCloseUndoesThePreview) {
    PersistentDataService::SetString("Language", "FR");
    PersistentDataService::SetInt("CurrentLevel", 9);
    Project();
    LanguageHandler::ParseLangData();   // as the project's controller does when it starts
    LanguagePanelViewController panel;
    panel.OpenLanguagePanel(true);
    ASSERT_NE(panel.View(), nullptr);
    EXPECT_EQ(panel.SelectedLanguageId(), "FR");
    EXPECT_TRUE(panel.View()->closeButton->GameObject()->ActiveSelf());
    panel.OnLanguageSelected("DE");
    EXPECT_EQ(Quenor::Ostrel::Localization::GetLanguage(), UiLanguage::German);
    EXPECT_EQ(panel.View()->titleText->GetText(), Quenor::Ostrel::Localization::GetText("Language", UiLanguage::German));
    panel.OnCloseClicked();
    EXPECT_EQ(panel.View(), nullptr);
    EXPECT_EQ(Quenor::Ostrel::Localization::GetLanguage(), UiLanguage::French);
    EXPECT_EQ(PersistentDataService::GetString("Language"), "FR");
}

TEST_F(LanguagePanelTest, TheSettingsSignalOpensTheProjectsPanelAndPlayReloadsTheMenu) {
    PersistentDataService::SetString("Language", "FR");
    PersistentDataService::SetBool("IsLevelUnfinished", true);
    auto* project = Project();
    int settingsClosed = 0;
    project->FollowEvent<CloseSettingsPanelSignal>(Quenor::Kelvar::Callback<>([&] { ++settingsClosed; }, "Settings"), nullptr);
    project->SendEvent(std::make_shared<LanguagePanelSignal>(true, true), nullptr);
    auto* view = Engine::GameObject::Find("LanguagePanelView");
    ASSERT_NE(view, nullptr);
    auto* panel = view->GetComponent<LanguagePanelView>();
    // Press the first recommended language, then play.
    Engine::GameObject* first = nullptr;
    for (auto* child : panel->languageItemParent->Children())
        if (child->Name().rfind("Language Button ", 0) == 0) {
            first = child;
            break;
        }
    ASSERT_NE(first, nullptr);
    first->GetComponent<Quenor::Kelvar::Button>()->ButtonClickEvent();
    panel->playButton->ButtonClickEvent();
    EXPECT_EQ(settingsClosed, 1);
    EXPECT_FALSE(PersistentDataService::GetBool("IsLevelUnfinished"));
    EXPECT_EQ(PersistentDataService::GetString("Language"), first->Name().substr(16));
    Frames(2);
    EXPECT_EQ(ActiveScene(), "MainMenu");
}

TEST_F(LanguagePanelTest, TheFirstRunPanelOnScreen) {
    if (!CanDraw()) GTEST_SKIP() << "no headless GL ES 3 context (EGL surfaceless) on this machine";
    auto* panel = EnterLanguageSelection("en_GB.UTF-8", "CH");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->View(), nullptr);
    EXPECT_EQ(Ids(panel->Items()), (std::vector<std::string>{"EN", "DE", "FR", "IT"}));
    Frames(3);
    SavePng("language_panel");
    // Midnight around the ivory panel, the gold play button at the bottom with its label, the
    // selected first language in gold, the title's ink at the top.
    EXPECT_TRUE(Near(At(20, 960), 0x1E2A3A)) << Show(At(20, 960));
    EXPECT_TRUE(Near(At(100, 1700), 0xF6F1E7)) << Show(At(100, 1700));
    EXPECT_TRUE(Near(At(300, 260), 0xD9A441)) << Show(At(300, 260));
    EXPECT_GT(InkPixels(400, 280, 680, 380), 100);
    EXPECT_TRUE(Near(At(200, 1236), 0xD9A441)) << Show(At(200, 1236));
    EXPECT_GT(InkPixels(300, 1550, 780, 1700), 150);
}

}  // namespace
