// The administrator's remote-configuration overrides, consulted first by every remote value read,
// and the static part of the remote-config tab: the stored form of the table ("ModifiedRemoteConfig"
// in the super-user settings, the key/value text format), loading it, and setting or removing one
// override from another admin panel. The tab itself (framework/admin) registers as the view that shows
// one row per override and the value editor.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Quenor::Ostrel {

class RemoteConfigPanel {
public:
    // What the static operations ask of the tab on show.
    class View {
    public:
        virtual ~View() = default;
        // Rows and drop-down, without the search field (a panel found from outside the tab).
        virtual void Construct() = 0;
        virtual void AddRow(const std::string& key) = 0;
        virtual void RemoveRow(const std::string& key) = 0;
        virtual std::string SelectedKey() const = 0;
        // The value editor shows this text (indented JSON).
        virtual void ShowValue(const std::string& text) = 0;
    };

    // Key to override text.
    static inline std::map<std::string, std::string, std::less<>> ModifiedParametersDict;
    // The tab in use; none until one registers.
    static inline View* _Instance = nullptr;
    // Looks for the tab inside the admin panel (inactive parts included); installed by the admin tools.
    static inline std::function<View*()> FindInAdminPanel;

    // Loads the stored overrides whose value differs from the key's resolved value now; an unreadable
    // stored text is logged and loads nothing.
    static void ParseCustomRemoteConfigParams();
    // One override set from outside the tab; an override equal to the resolved value is dropped.
    // Without a tab: "Couldn't add custom remote value, super user is not active" under "DATA".
    static void AddUpdatedParameter(const std::string& key, const std::string& value);
    static void RemoveUpdatedParameter(const std::string& key);
    // The table in the stored form: key, U+222B, value; entries joined by line feeds, none at the end.
    static void SaveRemotePanelValues();
    static std::string SerializedTable();

    // Whether the key's value as it resolves now (a missing value included) differs from `value`.
    static bool DiffersFromResolved(const std::string& key, const std::string& value);
    // The key's value without its override (the override is left as it is); none when nothing resolves.
    static std::optional<std::string> ResolvedWithoutOverride(const std::string& key);
    // The text the value editor shows for a key: its resolved value, indented.
    static std::string PrettyValue(const std::string& key);
    static void Reset();   // tests: no table, no tab
};

}  // namespace Quenor::Ostrel
