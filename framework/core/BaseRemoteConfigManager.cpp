/*
 * Resolves a configuration key to its text and keeps the tables that the lookup needs. EarlyInit
 * fills three static tables, shared by the instances: conditions, built-in defaults and the values
 * saved by an earlier fetch. GetValue works down from panel overrides through fetched or cached
 * values to the defaults, whose conditions are tested at each lookup. WaitForFetch follows a
 * fetch: once its status is known, it saves the serialized values and calls the listeners.
 * DeserializeValues and SerializeValues share one text format and must change together.
 */
#include "framework/core/BaseRemoteConfigManager.h"

#include <stdexcept>

#include "engine/core/PlayerPrefs.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "framework/core/Log.h"
#include "framework/core/OstrelConditionedParam.h"
#include "framework/core/OstrelJson.h"
#include "framework/core/RemoteConfigManager.h"
#include "framework/core/RemoteConfigPanel.h"
#include "framework/core/Tag.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

namespace {

// Returns a view into the caller's text, which must outlive it. Text of blanks alone becomes
// empty.
std::string_view Trim(std::string_view t) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!t.empty() && space(t.front())) t.remove_prefix(1);
    while (!t.empty() && space(t.back())) t.remove_suffix(1);
    return t;
}

bool Empty(const std::optional<std::string>& text) { return !text || text->empty(); }

// Holds the manager weakly, so a pending wait does not keep it alive.
Engine::Routine WaitForFetchOf(std::weak_ptr<BaseRemoteConfigManager> weak) {
    co_await Engine::NextFrame();
    Engine::WaitUntil known([weak] {
        // A destroyed manager ends the wait too; otherwise the routine would wait for a status
        // that can no longer come.
        auto self = weak.lock();
        return !self || self->FetchStatus().has_value();
    });
    co_await known;
    auto self = weak.lock();
    if (!self) co_return;
    // Runs after a failed fetch as well, so SerializeLastFetchedValues must return text worth
    // keeping in that case too.
    BaseRemoteConfigManager::SaveLastFetchedValues(self->SerializeLastFetchedValues());
    BaseRemoteConfigManager::InvokeCallbacks();
}

}  // namespace

BaseRemoteConfigManager::~BaseRemoteConfigManager() = default;

std::optional<std::string> BaseRemoteConfigManager::GetValue(const std::string& key) {
    const std::string advanced = key + ADVANCED_CONFIG_POSTFIX;
    const auto& overrides = RemoteConfigPanel::ModifiedParametersDict;
    // An advanced override beats a plain one for the same key, and both beat fetched values.
    if (auto it = overrides.find(advanced); it != overrides.end())
        return OstrelConditionedParam::Read(it->second).GetConditionedVariant();
    if (auto it = overrides.find(key); it != overrides.end()) return it->second;

    std::optional<std::string> value;
    std::optional<std::string> variant;
    try {
        // A status still unknown and a failed fetch both compare unequal to true, so both go on to
        // the cache.
        if (_FetchStatus == true) {
            // If the service throws, the catch below turns to the defaults.
            variant = GetValueInternal(advanced);
            if (Empty(variant)) value = GetValueInternal(key);
        } else if (auto a = _LastFetched.find(advanced); a != _LastFetched.end()) {
            variant = a->second;
        } else if (auto k = _LastFetched.find(key); k != _LastFetched.end()) {
            value = k->second;
        } else {
            Log::Warning(Tag::DATA, "Couldn't find specified key, returning default value for : " + key);
            variant = GetDefaultValue(advanced);
            if (Empty(variant)) value = GetDefaultValue(key);
        }
    } catch (const std::exception&) {
        Log::Warning(Tag::DATA, "Remote config service failed to initialize, returning default value for : " + key);
        variant = GetDefaultValue(advanced);
        if (Empty(variant)) value = GetDefaultValue(key);
    }
    // Empty text counts as no value, so an empty fetched or cached text gives way to the default,
    // or to none when there is no default.
    if (Empty(value)) value = GetDefaultValue(key);
    if (Empty(variant)) return value;
    // Stands outside the try, so a variant that cannot be read throws to the caller instead of
    // falling back.
    return OstrelConditionedParam::Read(*variant).GetConditionedVariant();
}

std::optional<std::string> BaseRemoteConfigManager::GetDefaultValue(std::string_view key) {
    auto it = _Defaults.find(key);
    if (it == _Defaults.end()) return std::nullopt;
    return GetConditionalDefaultValue(it->second);
}

// Text without a "defaultValue" member is returned as it came. For
// {"defaultValue":{"value":"1"},"conditionalValues":{"c":{"value":"2"}}} the result is 2 while
// condition c is met, else 1.
std::optional<std::string> BaseRemoteConfigManager::GetConditionalDefaultValue(std::string_view rawDefault) {
    JsonObject node = OstrelJson::Deserialize(rawDefault);
    const JsonDict* root = node.AsDict();
    const JsonObject* defaultValue = root ? root->Find("defaultValue") : nullptr;
    if (!defaultValue) return std::string(rawDefault);
    auto valueOf = [](const JsonObject& entry, std::string_view what) {
        const JsonDict* dict = entry.AsDict();
        const JsonObject* value = dict ? dict->Find("value") : nullptr;
        if (!value) throw JsonException("Conditional default without a value in " + std::string(what));
        return value->StringValue();
    };
    // Read before the conditions are tested, so a default entry without a value throws even when a
    // condition would match.
    std::optional<std::string> fallback = valueOf(*defaultValue, "defaultValue");
    const JsonObject* conditional = root->Find("conditionalValues");
    if (!conditional) return fallback;
    if (const JsonDict* entries = conditional->AsDict()) {
        for (const auto& [name, entry] : *entries) {
            auto condition = _Conditions.find(name);
            // The first condition met wins; a name that was not loaded is passed over.
            if (condition != _Conditions.end() && condition->second.IsConditionMet()) return valueOf(entry, name);
        }
    }
    return fallback;
}

// Belongs before the first lookup: while the tables are empty, a key without an override or a
// fetched value resolves to none.
void BaseRemoteConfigManager::EarlyInit() {
    LoadConditions();
    LoadDefaults();
    LoadLastFetchedValues();
}

void BaseRemoteConfigManager::LoadConditions() {
    // Emptied first, so that loading again does not trip the check for repeated names. A missing
    // resource then leaves no conditions and is not an error.
    _Conditions = {};
    auto text = Engine::Resources::LoadText(CONDITIONS_RESOURCE);
    if (!text) return;
    JsonObject node = OstrelJson::Deserialize(Trim(*text));
    const JsonArray* items = node.AsArray();
    if (!items) return;
    for (const JsonObject& item : *items) {
        const JsonDict* dict = item.AsDict();
        const JsonObject* name = dict ? dict->Find("name") : nullptr;
        const JsonObject* expression = dict ? dict->Find("expression") : nullptr;
        if (!name || !expression) throw JsonException("Remote config condition needs a name and an expression");
        std::string conditionName = name->ToString();
        if (_Conditions.count(conditionName))
            throw std::invalid_argument("Remote config condition named twice: " + conditionName);
        RemoteConfigsDefaultCondition condition(conditionName, expression->ToString());
        _Conditions.emplace(conditionName, std::move(condition));
    }
}

void BaseRemoteConfigManager::LoadDefaults() {
    auto text = Engine::Resources::LoadText(DEFAULTS_RESOURCE);
    if (!text) throw std::runtime_error(std::string("Remote config defaults resource is missing: ") + DEFAULTS_RESOURCE);
    // Assigned only after the whole text has been read, so a text that throws leaves the previous
    // table in place.
    _Defaults = DeserializeValues(Trim(*text));
}

void BaseRemoteConfigManager::LoadLastFetchedValues() {
    _LastFetched = DeserializeValues(Engine::PlayerPrefs::GetString(LAST_FETCHED_KEY, ""));
}

void BaseRemoteConfigManager::SaveLastFetchedValues(std::string_view text) {
    // Changes only the stored text; _LastFetched keeps its entries until LoadLastFetchedValues
    // runs again.
    Engine::PlayerPrefs::SetString(LAST_FETCHED_KEY, text);
}

// Cuts the text at the separators, so a middle piece holds one entry's value, a line feed and the
// next entry's key. Writing | for the separator, "a|1", line feed, "b|2" gives the pieces "a", "1"
// with line feed and "b", and "2", and so the entries a=1 and b=2.
RemoteConfigTable BaseRemoteConfigManager::DeserializeValues(std::optional<std::string_view> text) {
    RemoteConfigTable table;
    if (!text || text->empty()) return table;
    std::string_view rest = Trim(*text);
    const std::string_view separator = KEY_VALUE_SEPARATOR;
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;) {
        std::size_t at = rest.find(separator, start);
        pieces.push_back(rest.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        // The separator takes several bytes in UTF-8, so the scan moves on by its size, not by
        // one.
        start = at + separator.size();
    }
    auto add = [&table](std::string_view key, std::string_view value) {
        // emplace leaves an existing entry alone and reports false, which is how a repeated key is
        // noticed.
        if (!table.emplace(std::string(key), std::string(value)).second)
            throw std::invalid_argument("Remote config key given twice: " + std::string(key));
    };
    std::string_view pending = pieces.front();
    for (std::size_t i = 1; i + 1 < pieces.size(); ++i) {
        std::string_view piece = pieces[i];
        // Two separators in a row leave an empty piece; the pending key then waits for the next
        // piece.
        if (piece.empty()) continue;
        // The last line feed is the border, so a value may contain line feeds but a key may not.
        std::size_t lineFeed = piece.rfind(CONFIG_SEPARATOR);
        if (lineFeed == std::string_view::npos)
            throw std::invalid_argument("Remote config value without a following key after: " + std::string(pending));
        add(pending, piece.substr(0, lineFeed));
        pending = piece.substr(lineFeed + 1);
    }
    // The last piece has no key after it and is taken whole as the value.
    add(pending, pieces.back());
    return table;
}

// Entries are written in the order given. A key that occurs twice is written twice, and
// DeserializeValues will then refuse the text.
std::string BaseRemoteConfigManager::SerializeValues(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string out;
    for (const auto& [key, value] : entries) {
        out += key;
        out += KEY_VALUE_SEPARATOR;
        out += value;
        out += CONFIG_SEPARATOR;
    }
    // Drops the line feed after the last entry, which works because CONFIG_SEPARATOR is a single
    // character.
    if (!out.empty()) out.pop_back();
    return out;
}

std::string BaseRemoteConfigManager::SerializeValues(const RemoteConfigTable& table) {
    return SerializeValues(std::vector<std::pair<std::string, std::string>>(table.begin(), table.end()));
}

// weak_from_this is empty unless a shared_ptr owns the manager; the routine would then end without
// saving or calling listeners.
Engine::Routine BaseRemoteConfigManager::WaitForFetch() { return WaitForFetchOf(weak_from_this()); }

void BaseRemoteConfigManager::InvokeCallbacks() {
    // Asks RemoteConfigManager, as a static method has no instance to ask. An unknown status is
    // reported to OnFetchCompleted as false.
    const bool succeeded = RemoteConfigManager::FetchStatus() == true;
    if (succeeded) ListenerControlExtensions::SafeInvoke(OnFetchSucceeded);
    ListenerControlExtensions::SafeInvoke(OnFetchCompleted, succeeded);
}

void BaseRemoteConfigManager::InvokePeriodicFetchCallbacks() {
    // A periodic fetch that did not succeed calls no listener.
    if (RemoteConfigManager::FetchStatus() == true) ListenerControlExtensions::SafeInvoke(OnPeriodicFetchSucceeded);
}

// GetValue calls this only on a true status, which Init does not set here, so its lookups go to
// the cache and the defaults instead.
std::string RemoteConfigManagerPlaceholder::GetValueInternal(const std::string& key) {
    return GetDefaultValue(key).value_or(std::string());
}

// Writes the loaded cache back, so the save that follows the failed fetch keeps the stored
// entries.
std::string RemoteConfigManagerPlaceholder::SerializeLastFetchedValues() { return SerializeValues(_LastFetched); }

}  // namespace Quenor::Ostrel

// Type descriptions of BaseRemoteConfigManager.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(BaseRemoteConfigManager, "Quenor.Ostrel.RemoteConfig.BaseRemoteConfigManager") { t.Module("Quenor.Ostrel"); }
LEXORA_TYPE(RemoteConfigManagerPlaceholder, "Quenor.Ostrel.RemoteConfig.RemoteConfigManagerPlaceholder") {
    t.Module("Quenor.Ostrel").Base<BaseRemoteConfigManager>();
}
}  // namespace Quenor::Ostrel
