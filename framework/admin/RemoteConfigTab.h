// The remote-config tab of the admin panel: a searchable drop-down of every known key grouped by
// category, a value editor showing the resolved value as indented JSON (the end of editing sets the
// override and makes every feature re-read its configuration), one row per override with select and
// delete buttons, and the fetch, use-defaults, reset-all and two show/hide switches.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/core/RemoteConfigPanel.h"

namespace Engine {
class Dropdown;
class InputField;
class Text;
}  // namespace Engine

namespace Quenor::Ostrel {

namespace AdminUi {
class AdminButton;
}

// One overridden key's row.
class ModifiedRCValue : public Engine::Component {
public:
    Engine::Text* _text = nullptr;
    AdminUi::AdminButton* _selectButton = nullptr;
    AdminUi::AdminButton* _deleteButton = nullptr;
    std::string key;
    void Create(const std::string& overriddenKey, std::function<void(ModifiedRCValue*)> onSelect,
                std::function<void(ModifiedRCValue*)> onDestroy);
};

class RemoteConfigTab : public Engine::Component, public RemoteConfigPanel::View {
public:
    static constexpr const char* OSTREL_TITLE = "OSTREL";
    static constexpr const char* UNUSED_TITLE = "UNUSED";
    static constexpr const char* ROW_TEMPLATE = "OstrelModifiedRCValue";
    static constexpr float ROW_HEIGHT = 76;

    // Set by the template.
    Engine::Dropdown* dropdown = nullptr;
    Engine::InputField* valueField = nullptr;
    Engine::GameObject* rowsParent = nullptr;
    Engine::Text* ostrelSwitchText = nullptr;
    Engine::Text* unusedSwitchText = nullptr;
    AdminUi::AdminButton *ostrelSwitch = nullptr, *unusedSwitch = nullptr, *fetchButton = nullptr, *defaultsButton = nullptr,
                         *resetButton = nullptr;
    bool showOstrelParams = true;
    bool showUnusedParams = false;
    Engine::InputField* searchField = nullptr;

    // The full option list and the titles' positions in it; the titles' positions of the list on show.
    std::vector<std::string> fullOptions;
    std::vector<int> titlePositions;
    std::vector<int> shownTitlePositions;
    std::vector<ModifiedRCValue*> rows;

    struct OptionList {
        std::vector<std::string> options;
        std::vector<int> titles;
    };
    // The framework's keys under "OSTREL" (when shown), every category by name but "Others" last and
    // "Obsolete" never, then the keys not in use under "UNUSED" (when shown); keys by name.
    static OptionList BuildOptionList(const std::vector<const RCInternal*>& keys, bool showOstrel, bool showUnused);

    void Awake() override;
    void OnDestroy() override;

    void CreateSearchField();
    void RefreshDropdown();
    void ApplySearchFilter();
    void DisableCategorySeparators();
    void DropdownValueChanged(int index);
    void InputFieldValueChanged(const std::string& text);
    void SelectModifiedValue(ModifiedRCValue* row);
    void RemoveModifiedValue(ModifiedRCValue* row);
    void SwitchOstrelParams();
    void SwitchUnusedParams();
    void Fetch();
    void SetDefaults();
    void ResetAll();

    // RemoteConfigPanel::View
    void Construct() override;
    void AddRow(const std::string& key) override;
    void RemoveRow(const std::string& key) override;
    std::string SelectedKey() const override;
    void ShowValue(const std::string& text) override;

private:
    void LayOutRows();
    void SelectKey(const std::string& key);
    bool _constructed = false;
};

LEXORA_DECLARE_TYPE(Quenor::Ostrel::ModifiedRCValue);
LEXORA_DECLARE_TYPE(Quenor::Ostrel::RemoteConfigTab);

}  // namespace Quenor::Ostrel
