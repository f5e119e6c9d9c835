/*
 * Fills a searchable drop-down with the known remote-config keys and lets an admin override their
 * values. Overrides live in the panel's shared table, and the rows mirror it, so edits, fetches,
 * defaults and resets change the table and rows together and then save. The option list is built
 * once per refresh and filtered separately, so typing in the search field only repeats the filter.
 * Each refilter selects the first key left and shows its value. Title positions are kept twice,
 * for the full list and for the filtered one, and the two sets must not be mixed.
 */
#include "framework/admin/RemoteConfigTab.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/admin/AdminUi.h"
#include "framework/core/BaseRemoteConfigManager.h"
#include "framework/core/ListenerControlExtensions.h"
#include "framework/core/OstrelJson.h"
#include "framework/core/RC.h"
#include "framework/core/RemoteConfigManager.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

namespace {

using Engine::Vector2;

// Compares byte by byte after lowering copies of both strings. The unsigned char parameter
// matters, because tolower is undefined for negative char values. An empty part matches any text.
bool ContainsIgnoringCase(const std::string& text, const std::string& part) {
    auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return s;
    };
    return lower(text).find(lower(part)) != std::string::npos;
}

// The reverse search's base() lies one past the last non-space character, so " ab " gives the
// range 1 to 3. For blank text the two iterators cross, and the begin < end test turns that into
// an empty string.
std::string Trimmed(const std::string& s) {
    auto space = [](unsigned char c) { return std::isspace(c) != 0; };
    auto begin = std::find_if_not(s.begin(), s.end(), space);
    auto end = std::find_if_not(s.rbegin(), s.rend(), space).base();
    return begin < end ? std::string(begin, end) : std::string();
}

}  // namespace

// Meant to be called once per row, since a second call would add a second pair of listeners to the
// buttons. The callbacks receive the row itself, and its key is read when the button is pressed.
void ModifiedRCValue::Create(const std::string& overriddenKey, std::function<void(ModifiedRCValue*)> onSelect,
                             std::function<void(ModifiedRCValue*)> onDestroy) {
    key = overriddenKey;
    if (_text) _text->SetText(key);
    if (_selectButton) _selectButton->onClick.AddListener([this, onSelect] { onSelect(this); });
    if (_deleteButton) _deleteButton->onClick.AddListener([this, onDestroy] { onDestroy(this); });
}

// Only the first tab to wake takes the shared instance slot and builds its content; a later one
// just binds its buttons. The search field is made before Construct, whose refresh already runs
// the filter that reads it.
void RemoteConfigTab::Awake() {
    if (!RemoteConfigPanel::_Instance) {
        RemoteConfigPanel::_Instance = this;
        CreateSearchField();
        Construct();
    }
    if (ostrelSwitch) ostrelSwitch->onClick.AddListener([this] { SwitchOstrelParams(); });
    if (unusedSwitch) unusedSwitch->onClick.AddListener([this] { SwitchUnusedParams(); });
    if (fetchButton) fetchButton->onClick.AddListener([this] { Fetch(); });
    if (defaultsButton) defaultsButton->onClick.AddListener([this] { SetDefaults(); });
    if (resetButton) resetButton->onClick.AddListener([this] { ResetAll(); });
    if (dropdown) dropdown->OnShow().AddListener([this] { DisableCategorySeparators(); });
}

// The check keeps a tab that never held the slot from clearing another tab's registration.
void RemoteConfigTab::OnDestroy() {
    if (RemoteConfigPanel::_Instance == this) RemoteConfigPanel::_Instance = nullptr;
}

// The flag makes repeated calls harmless; without it the drop-down and value field would each get
// a second listener and handle every change twice. Overrides already in the table get their rows
// here.
void RemoteConfigTab::Construct() {
    if (_constructed) return;
    _constructed = true;
    for (const auto& [key, value] : RemoteConfigPanel::ModifiedParametersDict) AddRow(key);
    RefreshDropdown();
    if (dropdown) dropdown->OnValueChanged().AddListener([this](int index) { DropdownValueChanged(index); });
    if (valueField) valueField->onEndEdit.AddListener([this](const std::string& text) { InputFieldValueChanged(text); });
}

// Puts the search field where the drop-down stood and shifts the drop-down, with its siblings at
// or below that height, down by the field's height plus 10. With the drop-down at y -100 and 80
// high, the field lands at -100 and the drop-down at -190. Does nothing if the template already
// supplies a search field.
void RemoteConfigTab::CreateSearchField() {
    if (searchField || !dropdown) return;
    auto* dropRect = Engine::RectTransform::Of(dropdown->GameObject());
    Engine::GameObject* parent = dropdown->GameObject()->Parent();
    // Copied before the loop, because the loop moves the drop-down too and the new field needs its
    // old position.
    const Vector2 size = dropRect->SizeDelta();
    const Vector2 at = dropRect->AnchoredPosition();
    for (Engine::GameObject* child : parent->Children()) {
        auto* rect = Engine::RectTransform::Of(child);
        if (!rect || rect->AnchoredPosition().y > at.y) continue;
        rect->SetAnchoredPosition(rect->AnchoredPosition() - Vector2(0, size.y + 10));
    }
    auto* go = Engine::GameObject::Create("SearchField", parent);
    go->SetSiblingIndex(dropdown->GameObject()->SiblingIndex());
    auto* rect = Engine::RectTransform::Ensure(go);
    rect->SetAnchors(dropRect->AnchorMin(), dropRect->AnchorMax());
    rect->SetPivot(dropRect->Pivot());
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    auto* image = go->AddComponent<Engine::Image>();
    if (auto* dropImage = dropdown->GameObject()->GetComponent<Engine::Image>()) {
        image->SetSprite(dropImage->GetSprite());
        image->SetColor(dropImage->Color());
        image->SetType(dropImage->GetType());
    }
    image->SetRaycastTarget(true);
    searchField = go->AddComponent<Engine::InputField>();
    Engine::Text* caption = dropdown->captionText;
    // Text and placeholder share one builder, so both take the drop-down caption's size and colour
    // when there is one.
    auto makeText = [&](const char* name) {
        auto* t = Engine::GameObject::Create(name, go);
        AdminUi::Fill(t, 10, 2, 10, 2);
        auto* text = t->AddComponent<Engine::Text>();
        if (caption) {
            text->SetFontSize(caption->FontSize());
            text->SetColor(caption->Color());
        }
        text->SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Middle);
        // With rich text off, typed markup shows as plain characters.
        text->SetRichText(false);
        text->SetRaycastTarget(false);
        return text;
    };
    searchField->textComponent = makeText("Text");
    searchField->placeholder = makeText("Placeholder");
    Engine::Color faded = searchField->placeholder->Color();
    faded.a = 0.5f;
    searchField->placeholder->SetColor(faded);
    searchField->placeholder->SetText("Search...");
    searchField->SetTextWithoutNotify("");
    searchField->onValueChanged.AddListener([this](const std::string&) { ApplySearchFilter(); });
}

// Sorts keys into groups, then writes each group as a title followed by its names. Used keys
// DEZ_b, DEZ_a and speed, the last in category Game, give OSTREL, DEZ_a, DEZ_b, Game, speed with
// titles at 0 and 3. A shown framework or unused section gets its title even when it has no keys.
RemoteConfigTab::OptionList RemoteConfigTab::BuildOptionList(const std::vector<const RCInternal*>& keys, bool showOstrel,
                                                             bool showUnused) {
    std::vector<std::string> framework, unused;
    std::map<std::string, std::vector<std::string>> byCategory;
    for (const RCInternal* key : keys) {
        const std::string& name = key->ToString();
        // The usage test comes first, so an unused key with the framework prefix lands under the
        // unused title, or nowhere when that section is hidden.
        if (!key->IsUsed()) unused.push_back(name);
        else if (name.rfind("DEZ_", 0) == 0) framework.push_back(name);
        else byCategory[key->GetCategory()].push_back(name);
    }
    OptionList list;
    auto section = [&list](const std::string& title, std::vector<std::string> names) {
        // The title's index is the list's size before it is pushed, so this line must stay ahead
        // of the next one.
        list.titles.push_back(static_cast<int>(list.options.size()));
        list.options.push_back(title);
        std::sort(names.begin(), names.end());
        for (auto& n : names) list.options.push_back(std::move(n));
    };
    if (showOstrel) section(OSTREL_TITLE, framework);
    for (const auto& [category, names] : byCategory)
        if (category != "Others" && category != "Obsolete") section(category, names);
    if (auto others = byCategory.find("Others"); others != byCategory.end()) section(others->first, others->second);
    if (showUnused) section(UNUSED_TITLE, unused);
    return list;
}

void RemoteConfigTab::RefreshDropdown() {
    std::vector<const RCInternal*> keys(RC::All().begin(), RC::All().end());
    OptionList list = BuildOptionList(keys, showOstrelParams, showUnusedParams);
    fullOptions = std::move(list.options);
    titlePositions = std::move(list.titles);
    ApplySearchFilter();
}

// Copies matching keys from the full list and records where the kept titles land. Searching "spe"
// in OSTREL, DEZ_a, DEZ_b, Game, speed leaves Game, speed, with the one shown title at 0. Blanks
// around the search text are ignored.
void RemoteConfigTab::ApplySearchFilter() {
    if (!dropdown) return;
    const std::string search = searchField ? Trimmed(searchField->GetText()) : std::string();
    std::vector<Engine::Dropdown::OptionData> options;
    shownTitlePositions.clear();
    for (std::size_t i = 0; i < fullOptions.size(); ++i) {
        const bool title = std::find(titlePositions.begin(), titlePositions.end(), static_cast<int>(i)) != titlePositions.end();
        if (!title) {
            if (search.empty() || ContainsIgnoringCase(fullOptions[i], search)) options.push_back({fullOptions[i], true});
            continue;
        }
        // A title stays only if the search is empty or some key before the next title matches. The
        // title's own text is not searched.
        bool keep = search.empty();
        for (std::size_t j = i + 1; !keep && j < fullOptions.size(); ++j) {
            if (std::find(titlePositions.begin(), titlePositions.end(), static_cast<int>(j)) != titlePositions.end()) break;
            keep = ContainsIgnoringCase(fullOptions[j], search);
        }
        if (keep) {
            shownTitlePositions.push_back(static_cast<int>(options.size()));
            options.push_back({fullOptions[i], false});
        }
    }
    dropdown->SetOptions(options);
    // With no match, the value field keeps the text it had.
    if (options.empty()) return;
    int first = 0;
    for (std::size_t i = 0; i < options.size(); ++i)
        if (options[i].selectable) {
            first = static_cast<int>(i);
            break;
        }
    // The selection changes silently, so the value has to be shown by hand on the next line.
    dropdown->SetValueWithoutNotify(first);
    ShowValue(RemoteConfigPanel::PrettyValue(dropdown->SelectedText()));
}

// Uses the filtered positions, since the drop-down's items follow the filtered list and not the
// full one. The range check covers a list with fewer items than expected.
void RemoteConfigTab::DisableCategorySeparators() {
    const auto& items = dropdown->ListItems();
    for (int position : shownTitlePositions)
        if (position >= 0 && position < static_cast<int>(items.size())) items[position]->SetInteractable(false);
}

void RemoteConfigTab::DropdownValueChanged(int) { ShowValue(RemoteConfigPanel::PrettyValue(SelectedKey())); }

// Turns the edited text into an override, or drops the override when the text equals the resolved
// value. If a key resolves to 5, entering 7 stores an override and adds a row, and entering 5
// afterwards removes both. The fetch events at the end fire in every case, even when no key is
// selected.
void RemoteConfigTab::InputFieldValueChanged(const std::string& text) {
    const std::string key = SelectedKey();
    if (!key.empty()) {
        const std::string value = OstrelJson::Uglify(text);
        auto& table = RemoteConfigPanel::ModifiedParametersDict;
        // The old override leaves the table before the comparison, so the new text is not measured
        // against it. Whether one existed decides below if a row must be added or removed.
        const bool had = table.erase(key) > 0;
        if (RemoteConfigPanel::DiffersFromResolved(key, value)) {
            if (!had) AddRow(key);
            table[key] = value;
            RemoteConfigPanel::SaveRemotePanelValues();
        } else if (had) {
            RemoveRow(key);
            RemoteConfigPanel::SaveRemotePanelValues();
        }
    }
    // Every feature re-reads its configuration as after a successful fetch.
    ListenerControlExtensions::SafeInvoke(BaseRemoteConfigManager::OnFetchCompleted, true);
    ListenerControlExtensions::SafeInvoke(BaseRemoteConfigManager::OnFetchSucceeded);
}

// Searches the filtered options and skips titles, so a category named like a key is not picked. A
// key not on show, for instance one hidden by the search, leaves the selection as it is.
void RemoteConfigTab::SelectKey(const std::string& key) {
    if (!dropdown) return;
    const auto& options = dropdown->Options();
    for (std::size_t i = 0; i < options.size(); ++i)
        if (options[i].selectable && options[i].text == key) {
            dropdown->SetValue(static_cast<int>(i));
            return;
        }
}

void RemoteConfigTab::SelectModifiedValue(ModifiedRCValue* row) {
    // A hidden framework section has no options to select. Switching it on rebuilds the list at
    // once, before the search for the key.
    if (row->key.rfind("DEZ_", 0) == 0 && !showOstrelParams) SwitchOstrelParams();
    SelectKey(row->key);
}

void RemoteConfigTab::RemoveModifiedValue(ModifiedRCValue* row) {
    // Copied because RemoveRow destroys the row that owns the string, and the key is still needed
    // afterwards.
    const std::string key = row->key;
    RemoteConfigPanel::ModifiedParametersDict.erase(key);
    RemoveRow(key);
    // Runs after the erase, so the editor no longer shows the removed override.
    if (SelectedKey() == key) ShowValue(RemoteConfigPanel::PrettyValue(key));
    RemoteConfigPanel::SaveRemotePanelValues();
}

void RemoteConfigTab::SwitchOstrelParams() {
    showOstrelParams = !showOstrelParams;
    if (ostrelSwitchText) ostrelSwitchText->SetText(showOstrelParams ? "HIDE" : "SHOW");
    RefreshDropdown();
}

void RemoteConfigTab::SwitchUnusedParams() {
    showUnusedParams = !showUnusedParams;
    if (unusedSwitchText) unusedSwitchText->SetText(showUnusedParams ? "HIDE" : "SHOW");
    RefreshDropdown();
}

void RemoteConfigTab::Fetch() {
    RemoteConfigManager::Fetch();
    // The listener looks the tab up when it runs instead of capturing it, so a tab destroyed
    // during the fetch is simply not found. It then drops overrides that the fetched values have
    // made redundant: an override of 7 goes when the key now resolves to 7.
    RemoteConfigManager::AddFetchListener(Listener<>(
        [] {
            auto* tab = dynamic_cast<RemoteConfigTab*>(RemoteConfigPanel::_Instance);
            if (!tab) return;
            auto& table = RemoteConfigPanel::ModifiedParametersDict;
            // Walks a copy, since RemoveRow erases from the tab's own list.
            for (ModifiedRCValue* row : std::vector<ModifiedRCValue*>(tab->rows)) {
                const std::string key = row->key;
                auto it = table.find(key);
                if (it == table.end()) continue;
                // The value is taken out before the comparison, as in the editor's handler, and
                // put back only if it still differs.
                std::string value = std::move(it->second);
                table.erase(it);
                if (RemoteConfigPanel::DiffersFromResolved(key, value)) table[key] = std::move(value);
                else tab->RemoveRow(key);
            }
            RemoteConfigPanel::SaveRemotePanelValues();
        },
        "RemoteConfigTab.CheckRows"));
}

// Stores a default as an override only where it differs from the resolved value: default 3 against
// a resolved 5 becomes an override, 3 against 3 does not. The reset comes first so that earlier
// overrides with rows are gone before comparing.
void RemoteConfigTab::SetDefaults() {
    ResetAll();
    for (const auto& [key, value] : BaseRemoteConfigManager::_Defaults) {
        const std::string defaultText = Trimmed(value);
        if (!RemoteConfigPanel::DiffersFromResolved(key, defaultText)) continue;
        if (!RemoteConfigPanel::ModifiedParametersDict.count(key)) AddRow(key);
        RemoteConfigPanel::ModifiedParametersDict[key] = defaultText;
    }
    RemoteConfigPanel::SaveRemotePanelValues();
}

void RemoteConfigTab::ResetAll() {
    // Iterates over a copy because each removal shrinks the list.
    for (ModifiedRCValue* row : std::vector<ModifiedRCValue*>(rows)) RemoveModifiedValue(row);
    RemoteConfigPanel::SaveRemotePanelValues();
}

// Keeps one row per key; a repeated key returns early. Without a parent or a usable template no
// row appears, but the override itself is unaffected, as it lives in the table.
void RemoteConfigTab::AddRow(const std::string& key) {
    if (!rowsParent) return;
    for (ModifiedRCValue* row : rows)
        if (row->key == key) return;
    Engine::GameObject* go = Engine::Templates::Instantiate(ROW_TEMPLATE, rowsParent);
    auto* row = go ? go->GetComponent<ModifiedRCValue>() : nullptr;
    if (!row) return;
    row->Create(key, [this](ModifiedRCValue* r) { SelectModifiedValue(r); }, [this](ModifiedRCValue* r) { RemoveModifiedValue(r); });
    rows.push_back(row);
    LayOutRows();
}

void RemoteConfigTab::RemoveRow(const std::string& key) {
    for (auto it = rows.begin(); it != rows.end(); ++it)
        if ((*it)->key == key) {
            Engine::Destroy((*it)->GameObject());
            // Erasing invalidates the iterator, so the loop has to end here. The remaining rows
            // are laid out again to close the gap.
            rows.erase(it);
            LayOutRows();
            return;
        }
}

// Each row is 8 units shorter than its slot, which leaves the gap between rows. Three rows start
// at 0, 76 and 152, each 68 high, and the parent becomes 228 high.
void RemoteConfigTab::LayOutRows() {
    for (std::size_t i = 0; i < rows.size(); ++i)
        AdminUi::Place(rows[i]->GameObject(), Vector2(0, ROW_HEIGHT * static_cast<float>(i)), Vector2(1000, ROW_HEIGHT - 8));
    if (rowsParent) {
        auto* rect = Engine::RectTransform::Of(rowsParent);
        rect->SetSizeDelta(Vector2(rect->SizeDelta().x, ROW_HEIGHT * static_cast<float>(rows.size())));
    }
}

// An empty result means that nothing usable is selected, either no option or a title; the editor's
// handler relies on this to skip the table.
std::string RemoteConfigTab::SelectedKey() const {
    if (!dropdown || dropdown->Value() < 0) return {};
    const auto& option = dropdown->Options()[dropdown->Value()];
    return option.selectable ? option.text : std::string();
}

void RemoteConfigTab::ShowValue(const std::string& text) {
    if (valueField) valueField->SetTextWithoutNotify(text);
}

}  // namespace Quenor::Ostrel

// Type descriptions of RemoteConfigTab.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(Quenor::Ostrel::ModifiedRCValue, "Quenor.Ostrel.ModifiedRCValue") { t.Module("Quenor.Ostrel").Base<Engine::Component>(); }
LEXORA_TYPE(Quenor::Ostrel::RemoteConfigTab, "Quenor.Ostrel.RemoteConfigTab") { t.Module("Quenor.Ostrel").Base<Engine::Component>(); }
}  // namespace Quenor::Ostrel
