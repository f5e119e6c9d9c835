// The merge of a fetched cloud copy into local data: the selection rules pick the side that wins
// the members without a rule of their own, the combination rules settle their members one by one
// and pull their linked members along, and the conflicts are reported.
#include <typeinfo>

#include "engine/core/PlayerPrefs.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Utf16.h"
#include "framework/core/Log.h"
#include "framework/core/OstrelJson.h"
#include "framework/core/PersistentData.h"
#include "framework/user/BaseUserDataSynchronizer.h"
#include "framework/user/UserReports.h"

namespace Quenor::Ostrel {

namespace {

constexpr const char* TAG = BaseUserDataSynchronizer::TAG;

// typeid on a reference to a polymorphic class yields the class that was actually thrown, so
// reports name the derived exception although the handlers catch std::exception.
std::string KindOf(const std::exception& e) { return Engine::Detail::Demangle(typeid(e).name()); }

// A value's ordinary text: a text as it stands, none as empty, anything else as compact JSON.
std::string TextOf(const JsonObject& value) {
    if (value.Kind() == JsonKind::Text) return std::string(value.HeldText());
    if (value.IsNone()) return {};
    return OstrelJson::Serialize(value);
}

// TryGetDomainAndKey both fills key and picks the store: true means the member lives in
// PersistentData under a domain, false means a plain PlayerPrefs key.
bool ExistsLocally(const std::string& member) {
    std::string key, domain;
    return BaseUserDataSynchronizer::TryGetDomainAndKey(member, key, domain) ? PersistentData::Has(key, domain) : Engine::PlayerPrefs::HasKey(key);
}

// Counts UTF-16 units, not bytes, so a letter that takes two bytes in UTF-8 counts once against a
// chunk's limit.
std::size_t Length(const std::string& text) { return Engine::ToUtf16(text, true).size(); }

}  // namespace

// False has two meanings here: the write itself reported no change, or it threw and the error was
// logged. Callers treat both as "local value untouched". Where only readability matters, the
// lambda returns true after its work, so false can then only mean a failed conversion.
bool BaseUserDataSynchronizer::Guarded(const std::string& member, const JsonObject& value, const std::function<bool()>& write) const {
    try {
        return write();
    } catch (const std::exception& e) {
        const KeyConfig* config = TrackedConfig(member);
        LogUserDataError(UserDataErrorReason::Unknown, "Cloud value " + Truncate(TextOf(value), 40) + " of '" + member + "' cannot be read as " +
                                                           (config ? ToString(config->dataType) : std::string("its type")) + " (" + KindOf(e) +
                                                           ": " + e.what() + "); the local value stays");
        return false;
    }
}

// 0 is also the answer for a member without an operator, so an untracked rule member decides
// nothing. A conversion error is not caught here; SetUserPrefs wraps the call in Guarded for that.
int BaseUserDataSynchronizer::Comparison(const std::string& entryKey, ComparisonType comparison, const JsonObject& fetchedValue) const {
    const TypeOperator* op = OperatorOf(entryKey);
    if (!op) return 0;
    std::string key, domain;
    TryGetDomainAndKey(entryKey, key, domain);
    return op->CheckIfSuperior(key, domain, fetchedValue, comparison);
}

std::optional<JsonObject> BaseUserDataSynchronizer::GetLocalValue(const std::string& entryKey) const {
    const TypeOperator* op = OperatorOf(entryKey);
    // Existence is checked before reading so that an absent member gives none instead of whatever
    // the operator would return for a missing key.
    if (!op || !ExistsLocally(entryKey)) return std::nullopt;
    std::string key, domain;
    TryGetDomainAndKey(entryKey, key, domain);
    try {
        return op->GetPrefsUntyped(key, domain);
    } catch (...) {
        return std::nullopt;
    }
}

// Reads the local value at the moment of the call, so it must run before the cloud value is
// written. A local 3 against a cloud 7 gives ":L=3:C=7"; each side is cut to 20 characters.
std::string BaseUserDataSynchronizer::ConflictValueSuffix(const std::string& entryKey, const JsonObject& cloudValue) const {
    const auto local = GetLocalValue(entryKey);
    return ":L=" + Truncate(local ? TextOf(*local) : std::string(), 20) + ":C=" + Truncate(TextOf(cloudValue), 20);
}

void BaseUserDataSynchronizer::SetUserPrefs(const JsonDict& cloudData, JsonDict& changedData) {
    // The output is emptied before cloudData is read, so the two arguments must be different
    // dictionaries.
    changedData = JsonDict();
    // Must come before the helpers below: they read the fetched copy from _latestServerData, and
    // dereference it without a check.
    _latestServerData = cloudData;

    // Local data is the default winner: it stays so when no selection rule finds a difference.
    bool cloudWon = false;
    std::string selection;
    // The rules are tried in table order and the first one that finds a difference decides for the
    // whole copy. If the first member is equal on both sides and the second is superior in the
    // cloud, the cloud wins and later rules are not looked at.
    for (const auto& rule : _selectionDict) {
        const std::string& member = rule.first;
        const ComparisonType type = rule.second;
        if (const JsonObject* cloud = cloudData.Find(member)) {
            int r = 0;
            const bool compared = Guarded(member, *cloud, [&] {
                r = Comparison(member, type, *cloud);
                return true;
            });
            // An unreadable cloud value is treated like an equal one: it gives no verdict and the
            // next rule is tried.
            if (!compared || r == 0) continue;
            cloudWon = r == 1;
            selection = member + ":" + ToString(type) + ":" + (cloudWon ? "cloud" : "local") + ConflictValueSuffix(member, *cloud);
            break;
        }
        // The cloud lacks this member but the device has it, so local data wins at once; selection
        // stays empty and the report says "none". When neither side has it, the next rule is
        // tried.
        if (ExistsLocally(member)) break;
    }
    if (Log::CompareLevel(LogLevel::Verbose)) Log::Any(TAG, std::string("Using ") + (cloudWon ? "cloud" : "local") + " data based on selection rules");
    if (cloudWon) ApplyServerDataExceptCombinationEntries(changedData);
    std::vector<std::string> entries;
    // Runs whichever side won, because combination members are settled one by one. It comes after
    // the bulk copy, which leaves these members alone, so the comparisons still see the original
    // local values.
    HandleComparisonRules(changedData, entries);
    if (Log::CompareLevel(LogLevel::Verbose)) Log::Any(TAG, "Changed local keys: " + OstrelJson::Serialize(JsonObject(changedData)));

    UserReports::Params params{{"source", CurrentSource()},
                               {"changed", static_cast<std::int32_t>(changedData.Count())},
                               {"server_keys", static_cast<std::int32_t>(cloudData.Count())},
                               {"selection_rules", static_cast<std::int32_t>(_selectionDict.Count())},
                               {"combination_rules", static_cast<std::int32_t>(_combinationDict.Count())},
                               {"sel_rule", selection.empty() ? std::string("none") : selection},
                               {"combo_conflict_count", static_cast<std::int32_t>(entries.size())}};
    // At most 16 parameters, c0 to c15, of at most 95 characters each. Entries that do not fit are
    // dropped from the text, but combo_conflict_count still counts them.
    const auto chunks = PackConflictChunks(entries, 95, 16);
    for (std::size_t i = 0; i < chunks.size(); ++i) params.emplace_back("c" + std::to_string(i), chunks[i]);
    UserReports::LogUserDataEvent("conflict_resolution", cloudWon ? "cloud_won" : "local_won", params);

    Engine::PlayerPrefs::Save();
    PersistentData::SaveAll();
}

void BaseUserDataSynchronizer::ApplyServerDataExceptCombinationEntries(JsonDict& changedData) {
    for (const auto& entry : *_latestServerData) {
        const std::string& member = entry.first;
        const JsonObject& value = entry.second;
        // Members with a combination rule must keep their local value until HandleComparisonRules
        // compares it, and linked members follow their parent rather than the overall winner.
        if (_combinationDict.Contains(member) || _linkedKeysSet.count(member)) continue;
        const TypeOperator* op = OperatorOf(member);
        if (!op) continue;
        std::string key, domain;
        TryGetDomainAndKey(member, key, domain);
        // SetPrefsIfDifferent reports whether it wrote, so a member whose value already matches
        // does not appear in changedData.
        if (Guarded(member, value, [&] { return op->SetPrefsIfDifferent(key, domain, value); })) changedData.Set(member, value);
    }
}

void BaseUserDataSynchronizer::HandleComparisonRules(JsonDict& changedData, std::vector<std::string>& comboConflicts) {
    for (const auto& rule : _combinationDict) {
        const std::string& member = rule.first;
        const ComparisonType type = rule.second;
        const JsonObject* found = _latestServerData->Find(member);
        if (!found) continue;
        const JsonObject cloud = *found;
        if (type == ComparisonType::Custom) {
            const auto local = GetLocalValue(member);
            // The local text is taken before the rule runs, since the rule may overwrite it. A
            // member with no local value, or an empty one, had nothing to conflict with and is not
            // reported.
            const std::string localText = local ? TextOf(*local) : std::string();
            std::string reason;
            bool changeHappened = false;
            ApplyCustomRule(member, cloud, changedData, reason, changeHappened);
            if (changeHappened && changedData.ContainsKey(member) && !localText.empty()) comboConflicts.push_back(member + ":Custom:applied:" + reason);
            continue;
        }
        const TypeOperator* op = OperatorOf(member);
        if (!op) continue;
        std::string key, domain;
        TryGetDomainAndKey(member, key, domain);
        int r = 0;
        if (!Guarded(member, cloud, [&] {
                r = op->CheckIfSuperior(key, domain, cloud, type);
                return true;
            }))
            continue;
        // The conflict is recorded before the write below; afterwards the local value could
        // already be the cloud's and the entry would show the same value twice. A local value that
        // is absent or empty is no conflict.
        if (r != 0) {
            const auto local = GetLocalValue(member);
            if (local && !TextOf(*local).empty())
                comboConflicts.push_back(member + ":" + ToString(type) + ":" + (r == 1 ? "cloud" : "local") + ConflictValueSuffix(member, cloud));
        }
        // Linked members are pulled along only when the parent was really written, so a parent
        // that keeps its local value does not drag in cloud values for them.
        if (Guarded(member, cloud, [&] { return op->SetPrefsIfSuperior(key, domain, cloud, type); })) {
            changedData.Set(member, cloud);
            ApplyLinkedKeys(member, changedData);
        }
    }
}

// Copies the linked members without comparing them: the parent's result decides. Only one level is
// followed, so links of a linked member are not visited. A linked member missing from the cloud
// copy keeps its local value.
void BaseUserDataSynchronizer::ApplyLinkedKeys(const std::string& parentKey, JsonDict& changedData) {
    const auto* linked = _linkedKeysMap.Find(parentKey);
    if (!linked) return;
    for (const std::string& member : *linked) {
        const JsonObject* found = member.empty() ? nullptr : _latestServerData->Find(member);
        const TypeOperator* op = found ? OperatorOf(member) : nullptr;
        if (!op) continue;
        const JsonObject cloud = *found;
        std::string key, domain;
        TryGetDomainAndKey(member, key, domain);
        if (Guarded(member, cloud, [&] { return op->SetPrefsIfDifferent(key, domain, cloud); })) changedData.Set(member, cloud);
    }
}

// Works in stages: find the type, check it, create the combinator, read both values as text,
// combine, write. Each failing stage logs its own reason and returns with local data unchanged.
// changeHappened tells that the combinator decided, not that a value was written, which is why the
// caller also looks in changedData.
void BaseUserDataSynchronizer::ApplyCustomRule(const std::string& entryKey, const JsonObject& serverValueRaw, JsonDict& changedData,
                                               std::string& reason, bool& changeHappened) {
    reason.clear();
    changeHappened = false;
    const std::string prefix = "Custom rule for '" + entryKey + "'";
    const std::string* typeRef = _customCombinatorTypeRefs.Find(entryKey);
    if (!typeRef || typeRef->empty()) {
        LogUserDataError(UserDataErrorReason::NoTypeRef, prefix + " has no combinator type assigned at runtime");
        return;
    }
    const std::string& name = *typeRef;
    const Engine::TypeInfo* type = nullptr;
    try {
        type = Combinators::Find(name);
    } catch (const std::exception& e) {
        LogUserDataError(UserDataErrorReason::TypeGetThrew, prefix + ": looking up type '" + name + "' threw " + KindOf(e) + ": " + e.what());
        return;
    }
    if (!type) {
        LogUserDataError(UserDataErrorReason::TypeNotFound, prefix + ": type '" + name + "' was not found");
        return;
    }
    if (!Combinators::IsConcrete(*type)) {
        LogUserDataError(UserDataErrorReason::NotCombinator, prefix + ": type '" + name + "' is not a concrete IDataCombinator class");
        return;
    }
    std::shared_ptr<IDataCombinator> combinator;
    try {
        combinator = Combinators::Create(*type);
    } catch (const std::exception& e) {
        LogUserDataError(UserDataErrorReason::InstantiationFailed, prefix + ": failed to create '" + name + "' (" + KindOf(e) + ": " + e.what() + ")");
        return;
    }
    // No value and an empty text stay distinct for the combinator. A text is passed without JSON
    // quotes, while a number 5 arrives as "5" and an object as compact JSON.
    std::optional<std::string> serverValue;
    try {
        if (serverValueRaw.Kind() == JsonKind::Text) serverValue = std::string(serverValueRaw.HeldText());
        else if (!serverValueRaw.IsNone()) serverValue = OstrelJson::Serialize(serverValueRaw);
    } catch (const std::exception& e) {
        LogUserDataError(UserDataErrorReason::SerializeFailed,
                         prefix + ": failed to serialize server value to string (" + KindOf(e) + ": " + e.what() + ")");
        return;
    }
    std::string key, domain;
    const bool persistent = TryGetDomainAndKey(entryKey, key, domain);
    // The text operator is used whatever type the member is configured with, because combinators
    // take and return texts.
    const TypeOperator& text = persistent ? PersistentDataOperator(DataType::String) : PreferencesOperator(DataType::String);
    std::optional<std::string> localValue;
    try {
        const JsonObject local = text.GetPrefsUntyped(key, domain);
        if (local.Kind() == JsonKind::Text) localValue = std::string(local.HeldText());
        else if (!local.IsNone()) throw ConversionError("The local value is not a text");
    } catch (const std::exception& e) {
        LogUserDataError(UserDataErrorReason::ReadLocalFailed, prefix + ": failed to read local value (" + KindOf(e) + ": " + e.what() + ")");
        return;
    }
    std::optional<std::string> finalValue;
    bool decided = false;
    try {
        decided = combinator->Combine(serverValue, localValue, finalValue, reason);
    } catch (const std::exception& e) {
        LogUserDataError(UserDataErrorReason::CombineThrew,
                         prefix + ": combinator '" + name + "' threw " + KindOf(e) + ": " + e.what() + " during Combine");
        return;
    }
    // Set only after Combine has returned, so a combinator that throws leaves it false.
    changeHappened = decided;
    if (!decided) return;
    if (!finalValue) {
        LogUserDataError(UserDataErrorReason::NullFinalValue, prefix + ": combinator '" + name + "' returned true with null finalValue");
        return;
    }
    const JsonObject final(*finalValue);
    // changedData gets the combined text, not the cloud's value. A result equal to the local value
    // writes nothing and is not listed.
    if (Guarded(entryKey, final, [&] { return text.SetPrefsIfDifferent(key, domain, final); })) changedData.Set(entryKey, final);
}

// With maxChars 10 and maxChunks 2, the items "abcd", "efgh" and "ijkl" give "abcd;efgh" (9
// characters) and "ijkl", since adding the third would need 9 + 4 + 1 = 14. With maxChunks 1 the
// result ends after the first chunk and "ijkl" is lost.
std::vector<std::string> BaseUserDataSynchronizer::PackConflictChunks(const std::vector<std::string>& items, std::size_t maxChars,
                                                                      std::size_t maxChunks) {
    std::vector<std::string> chunks;
    std::string chunk;
    std::size_t chunkLength = 0;
    for (const std::string& item : items) {
        // Shortening an overlong item first ensures that each entry fits a chunk by itself, so
        // entries are never split across chunks.
        const std::string entry = Length(item) > maxChars ? Truncate(item, maxChars) : item;
        const std::size_t length = Length(entry);
        // The extra 1 is the separator. The check for a non-empty chunk keeps an empty one from
        // being pushed ahead of a long first entry.
        if (chunkLength > 0 && chunkLength + length + 1 > maxChars) {
            chunks.push_back(std::move(chunk));
            // A moved-from string has an unspecified content, so it is cleared before being filled
            // again.
            chunk.clear();
            chunkLength = 0;
            if (chunks.size() >= maxChunks) return chunks;
        }
        if (chunkLength > 0) {
            chunk += ';';
            ++chunkLength;
        }
        chunk += entry;
        chunkLength += length;
    }
    // The loop pushes a chunk only when the next entry overflows it, so the last one is still
    // pending here.
    if (chunkLength > 0 && chunks.size() < maxChunks) chunks.push_back(std::move(chunk));
    return chunks;
}

}  // namespace Quenor::Ostrel
