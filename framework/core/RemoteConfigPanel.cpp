/*
 * Keeps the table of override texts in step with the stored settings and with the tab on show, if
 * there is one. An override is worth keeping only while it differs from what the key resolves to
 * without it, so the comparisons are made with the key's own entry out of the table. Changes
 * update the table first, then the tab's rows, then the stored text.
 */
#include "framework/core/RemoteConfigPanel.h"

#include <exception>
#include <utility>

#include "framework/core/BaseRemoteConfigManager.h"
#include "framework/core/Log.h"
#include "framework/core/OstrelJson.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/core/SuperUser.h"
#include "framework/core/Tag.h"

namespace Quenor::Ostrel {

// The resolved value is compared as the text the getters answer; a key that resolves to nothing
// differs from every override.
bool RemoteConfigPanel::DiffersFromResolved(const std::string& key, const std::string& value) {
    const std::optional<std::string> resolved = RemoteConfigManager::GetStringValue(key);
    return !resolved || *resolved != value;
}

// Takes the override out of the table, reads the key through the normal path and puts the override
// back. The catch restores the entry before rethrowing, so a failed read does not lose it.
std::optional<std::string> RemoteConfigPanel::ResolvedWithoutOverride(const std::string& key) {
    auto& table = ModifiedParametersDict;
    auto it = table.find(key);
    if (it == table.end()) return RemoteConfigManager::GetStringValue(key);
    std::string kept = std::move(it->second);
    table.erase(it);
    std::optional<std::string> resolved;
    try {
        resolved = RemoteConfigManager::GetStringValue(key);
    } catch (...) {
        table.emplace(key, std::move(kept));
        throw;
    }
    table.emplace(key, std::move(kept));
    return resolved;
}

std::string RemoteConfigPanel::PrettyValue(const std::string& key) {
    return OstrelJson::Prettify(RemoteConfigManager::GetStringValue(key).value_or(std::string()));
}

void RemoteConfigPanel::ParseCustomRemoteConfigParams() {
    RemoteConfigTable stored;
    try {
        stored = BaseRemoteConfigManager::DeserializeValues(SuperUser::GetModifiedRemoteConfigString());
    } catch (const std::exception& e) {
        Log::Error(Tag::DATA, std::string("The stored remote-config overrides do not read: ") + e.what());
        return;
    }
    // Entries are merged into the table, not swapped for it. A stored "5" is skipped when the key
    // now resolves to "5" by itself, while a key that resolves to nothing is kept. The stored text
    // is not rewritten here.
    for (auto& [key, value] : stored)
        if (const auto resolved = ResolvedWithoutOverride(key); !resolved || *resolved != value) ModifiedParametersDict[key] = std::move(value);
}

void RemoteConfigPanel::AddUpdatedParameter(const std::string& key, const std::string& value) {
    if (!_Instance) {
        View* found = FindInAdminPanel ? FindInAdminPanel() : nullptr;
        if (!found) {
            Log::Error(Tag::DATA, "Couldn't add custom remote value, super user is not active");
            return;
        }
        // The tab is remembered, so the search and Construct run only for the first override set
        // before a tab registered.
        _Instance = found;
        found->Construct();
    }
    View* view = _Instance;
    // The old override must go before DiffersFromResolved reads the key, or the new value would be
    // compared with the old override. With a resolved value of "3" and an override of "5", setting
    // "7" keeps the row and stores "7", while setting "3" removes the row. Setting "3" with no
    // override changes nothing and skips the save.
    const bool had = ModifiedParametersDict.erase(key) > 0;
    if (view->SelectedKey() == key) view->ShowValue(OstrelJson::Prettify(value));
    if (DiffersFromResolved(key, value)) {
        if (!had) view->AddRow(key);
        ModifiedParametersDict[key] = value;
    } else if (had) {
        view->RemoveRow(key);
    } else {
        return;
    }
    SaveRemotePanelValues();
}

void RemoteConfigPanel::RemoveUpdatedParameter(const std::string& key) {
    if (ModifiedParametersDict.erase(key) == 0) return;
    if (_Instance) _Instance->RemoveRow(key);
    SaveRemotePanelValues();
    // The entry is already erased, so the editor shows the value the key has without its override.
    if (_Instance && _Instance->SelectedKey() == key) _Instance->ShowValue(PrettyValue(key));
}

std::string RemoteConfigPanel::SerializedTable() { return BaseRemoteConfigManager::SerializeValues(ModifiedParametersDict); }

void RemoteConfigPanel::SaveRemotePanelValues() { SuperUser::SetModifiedRemoteConfigString(SerializedTable()); }

// The stored overrides and FindInAdminPanel are left alone, and the view is not deleted, since
// _Instance does not own it.
void RemoteConfigPanel::Reset() {
    ModifiedParametersDict.clear();
    _Instance = nullptr;
}

}  // namespace Quenor::Ostrel
