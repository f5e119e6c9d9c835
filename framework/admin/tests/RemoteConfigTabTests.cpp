// The remote-config tab: its option list (sections, Others last, Obsolete never), the search field,
// editing a value through the field (the override row, the compact form, the fetch listeners),
// defaults twice, reset all, and a tab first filled from another panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "engine/render/Input.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "framework/admin/RemoteConfigTab.h"
#include "framework/admin/tests/AdminTestSupport.h"
#include "framework/core/BaseRemoteConfigManager.h"
#include "framework/core/RC.h"

namespace Quenor::Ostrel::Testing {
namespace {

// Checks the remote-config tab at two levels: the option list as a plain function of keys and two
// flags, and the whole tab worked by taps and typed text. The tab tests start with live values
// that differ from the defaults, open the tab through the admin panel, and compare its dropdown,
// value field and override rows with the stored overrides. An edit travels from the value field to
// the overrides dictionary, the rows and the string kept by SuperUser, and then to the fetch
// listeners, which the fixture counts.
TEST(RemoteConfigOptionList, SectionsInOrderWithOthersLastAndNoObsoleteKeys) {
    // The DEZ_ keys name Ads as their section but are listed under OSTREL, sorted although DEZ_b
    // comes first, and drop out when that flag is off. The false in the last entry marks a key as
    // unused: it leaves Levels and appears under UNUSED when asked for.
    const RCInternal keys[] = {{"DEZ_b", "Ads"}, {"DEZ_a", "Ads"}, {"zeta", "Others"}, {"level_cfg", "Levels"},
                               {"old_cfg", "Obsolete"}, {"ad_cfg", "Ads"}, {"gone", "Levels", false}};
    std::vector<const RCInternal*> list;
    for (const auto& k : keys) list.push_back(&k);
    const struct {
        bool ostrel, unused;
        std::vector<std::string> options;
        // Indices of the titles within options: in the first case OSTREL is 0, two keys follow, so
        // Ads is 3.
        std::vector<int> titles;
    } cases[] = {
        {true, false, {"OSTREL", "DEZ_a", "DEZ_b", "Ads", "ad_cfg", "Levels", "level_cfg", "Others", "zeta"}, {0, 3, 5, 7}},
        {false, true, {"Ads", "ad_cfg", "Levels", "level_cfg", "Others", "zeta", "UNUSED", "gone"}, {0, 2, 4, 6}},
    };
    for (const auto& c : cases) {
        const auto built = RemoteConfigTab::BuildOptionList(list, c.ostrel, c.unused);
        EXPECT_EQ(built.options, c.options);
        EXPECT_EQ(built.titles, c.titles);
    }
}

// Every key the game ships a value for can be chosen in the tab.
TEST(RemoteConfigOptionList, EveryShippedKeyIsOffered) {
    Engine::Application::SetDataPath(LEXORA_SOURCE_DIR "/data");
    const auto text = Engine::Resources::LoadText(BaseRemoteConfigManager::DEFAULTS_RESOURCE);
    ASSERT_TRUE(text);
    // Both flags are on, since a shipped key may be one that shows only under OSTREL or UNUSED.
    std::vector<const RCInternal*> keys(RC::All().begin(), RC::All().end());
    const auto options = RemoteConfigTab::BuildOptionList(keys, true, true).options;
    for (const auto& [key, value] : BaseRemoteConfigManager::DeserializeValues(*text))
        EXPECT_NE(std::find(options.begin(), options.end(), key), options.end()) << key;
}

// Opens the tab through the admin panel and works it as a user would, by taps, typed text and the
// Return key.
class RemoteConfigTabTest : public AdminTest {
protected:
    void SetUp() override {
        AdminTest::SetUp();
        // Each default differs from its live value below (3 against 0, "2" against "1"). A value
        // equal to the live one makes no override, so Defaults would otherwise leave no row to
        // check.
        BaseRemoteConfigManager::_Defaults = {{"DEZ_inter_config", "{\"min_level\":3}"}, {"coin_hint_parity", "2"}};
        remote->live["coin_hint_parity"] = "1";
        remote->live["DEZ_inter_config"] = R"({"min_level":0})";
        BaseRemoteConfigManager::OnFetchCompleted.Add(Listener<bool>([this](bool) { ++completed; }, "Completed"));
        BaseRemoteConfigManager::OnFetchSucceeded.Add(Listener<>([this] { ++succeeded; }, "Succeeded"));
    }
    // Needs the admin panel to exist; activating it again when it is already open does no harm to
    // the callers here. The frame runs before the tab button is looked up and tapped.
    RemoteConfigTab* OpenTab() {
        UIElements::AdminPanel()->SetActive(true);
        Frame();
        TapOn(Find(UIElements::AdminPanel(), "RemoteTab"));
        return UIElements::AdminPanel()->GetComponentInChildren<RemoteConfigTab>();
    }
    std::vector<std::string> Shown(RemoteConfigTab* tab) {
        std::vector<std::string> texts;
        for (const auto& o : tab->dropdown->Options()) texts.push_back(o.text);
        return texts;
    }
    // The tap gives the field the focus; the text queued after it goes there on the next frame.
    void Type(Engine::InputField* field, const std::string& text) {
        TapOn(field->GameObject());
        Engine::Input::QueueText(text);
        Frame();
    }
    void Enter(RemoteConfigTab* tab, const std::string& value) {
        // Emptied without notifying, so that clearing the old text does not count as an edit: the
        // tests expect each Enter to raise the counters by one.
        tab->valueField->SetTextWithoutNotify("");
        Type(tab->valueField, value);
        // Return goes down in one frame and up in the next, so a second Enter sees a fresh key
        // press.
        Engine::Input::QueueKey(Engine::KeyCode::Return, true);
        Frame();
        Engine::Input::QueueKey(Engine::KeyCode::Return, false);
        Frame();
    }
    std::vector<std::string> Rows(RemoteConfigTab* tab) {
        std::vector<std::string> keys;
        for (auto* row : tab->rows) keys.push_back(row->key);
        return keys;
    }
    int completed = 0, succeeded = 0;
};

TEST_F(RemoteConfigTabTest, TheSearchKeepsMatchingKeysAndTheirTitlesOnly) {
    RemoteConfigTab* tab = OpenTab();
    ASSERT_NE(tab->searchField, nullptr);
    EXPECT_EQ(Shown(tab).front(), RemoteConfigTab::OSTREL_TITLE);
    EXPECT_EQ(tab->dropdown->SelectedText(), Shown(tab)[1]) << "the first key, not its title";
    // Upper case on purpose: the search ignores case. Currency does not match the text but stays
    // as the title of the two keys that do.
    Type(tab->searchField, "COIN_HINT");
    EXPECT_EQ(Shown(tab), (std::vector<std::string>{"Currency", "coin_hint_new_sprites_parameter", "coin_hint_parity"}));
    EXPECT_EQ(tab->shownTitlePositions, std::vector<int>{0});
    EXPECT_EQ(tab->dropdown->SelectedText(), "coin_hint_new_sprites_parameter");
    // The list has to be open for its items to be checked; item 0 is the Currency title.
    TapOn(tab->dropdown->GameObject());
    EXPECT_FALSE(tab->dropdown->ListItems()[0]->Interactable()) << "titles are not selectable";
    tab->dropdown->Hide();
    Type(tab->searchField, "no such key");
    // With no key left its section title goes too, so the list is quite empty.
    EXPECT_TRUE(Shown(tab).empty());
}

TEST_F(RemoteConfigTabTest, EditingAValueSetsItsOverrideAndEveryFeatureReadsAgain) {
    RemoteConfigTab* tab = OpenTab();
    Type(tab->searchField, "coin_hint_par");   // the one key left is chosen
    ASSERT_EQ(tab->dropdown->SelectedText(), "coin_hint_parity");
    // The field shows the live value "1", not the default "2".
    EXPECT_EQ(tab->valueField->GetText(), "1");
    Enter(tab, "{ \"a\" : [1, 2] }");
    EXPECT_EQ(RemoteConfigPanel::ModifiedParametersDict.at("coin_hint_parity"), R"({"a":[1,2]})");
    EXPECT_EQ(Rows(tab), std::vector<std::string>{"coin_hint_parity"});
    // The stored form is the key, the sign U+222B, then the compact value.
    EXPECT_EQ(SuperUser::GetModifiedRemoteConfigString(), "coin_hint_parity\u222B{\"a\":[1,2]}");
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(succeeded, 1);

    // Typing the live value back removes the override instead of storing one equal to it.
    Enter(tab, "1");   // the remote value: no override
    EXPECT_TRUE(Rows(tab).empty());
    EXPECT_EQ(RemoteConfigPanel::ModifiedParametersDict.count("coin_hint_parity"), 0u);
    EXPECT_EQ(completed, 2) << "every edit, even one that changes nothing";
    EXPECT_EQ(succeeded, 2);
}

TEST_F(RemoteConfigTabTest, DefaultsTwiceLeaveOneRowPerKeyAndResetAllClearsThem) {
    RemoteConfigTab* tab = OpenTab();
    TapOn(Find(UIElements::AdminPanel(), "Defaults"));
    // The second tap must replace the rows of the first; appending would give four.
    TapOn(Find(UIElements::AdminPanel(), "Defaults"));
    EXPECT_EQ(Rows(tab), (std::vector<std::string>{"DEZ_inter_config", "coin_hint_parity"}));
    EXPECT_EQ(RemoteConfigPanel::ModifiedParametersDict.at("coin_hint_parity"), "2");
    // The last row is coin_hint_parity; deleting it must leave the other key's override in place.
    TapOn(Find(tab->rows.back()->GameObject(), "Delete"));
    EXPECT_EQ(Rows(tab), std::vector<std::string>{"DEZ_inter_config"});
    TapOn(Find(UIElements::AdminPanel(), "ResetAll"));
    EXPECT_TRUE(Rows(tab).empty());
    EXPECT_EQ(SuperUser::GetModifiedRemoteConfigString(), "");
}

TEST_F(RemoteConfigTabTest, AnOverrideFromAnotherPanelFirstBuildsTheTabWithoutItsSearchField) {
    UIElements::AdminPanel()->SetActive(true);
    Frame();
    // The override is made from the ads tab before the remote tab is ever opened, so the tab's
    // rows are already there when OpenTab reaches it.
    TapOn(Find(UIElements::AdminPanel(), "AdsTab"));
    TapOn(Find(UIElements::AdminPanel(), "Primary"));
    TapOn(Find(UIElements::AdminPanel(), "AdsTab"));
    RemoteConfigTab* tab = OpenTab();
    EXPECT_EQ(tab->searchField, nullptr);
    EXPECT_EQ(Find(UIElements::AdminPanel(), "SearchField"), nullptr);
    EXPECT_EQ(Rows(tab), std::vector<std::string>{"DEZ_mediation_rules"});
    // Select on a row brings its key back into the dropdown and its value into the field.
    TapOn(Find(tab->rows.front()->GameObject(), "Select"));
    EXPECT_EQ(tab->dropdown->SelectedText(), "DEZ_mediation_rules");
    EXPECT_NE(tab->valueField->GetText().find('\n'), std::string::npos) << "the value indented";
}

}  // namespace
}  // namespace Quenor::Ostrel::Testing
