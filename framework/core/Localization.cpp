/*
 * Finds, loads and caches the text tables, and passes new texts to listeners when the language
 * changes. The shared state is one LocalizationState with the loaded tables, the current table,
 * the listeners grouped by key and the framework's own table. Application texts are read through
 * Localization::Instance, which resolves the language on first use and keeps the table until
 * SetLanguage or Reset. BaseLocalizedText takes its text in Awake and, with auto-localization on,
 * stays registered under its key until OnDestroy.
 */
#include "framework/core/Localization.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Resources.h"
#include "framework/core/DeveloperData.h"
#include "framework/core/Log.h"
#include "framework/core/OstrelJson.h"
#include "framework/core/ResourceData.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

using GameData::Language;

namespace {

// A text table file: a JSON object of key to text. Null when missing or broken (then with an error line).
std::shared_ptr<StrStrDict> LoadTable(const std::string& path) {
    auto text = Engine::Resources::LoadText(path);
    if (!text) return nullptr;
    try {
        return std::make_shared<StrStrDict>(OstrelJson::Deserialize<StrStrDict>(*text));
    } catch (const std::exception& e) {
        Log::Error("LOCAL", "Text table " + path + " cannot be read: " + e.what());
        return nullptr;
    }
}

// A null table and an unknown key give the same placeholder, so callers can pass on a failed load
// without a check.
std::string Lookup(const StrStrDict* table, const std::string& key) {
    if (!table) return Localization::MISSING_TEXT;
    auto it = table->find(key);
    return it == table->end() ? std::string(Localization::MISSING_TEXT) : it->second;
}

// The device's language as the framework language of the same name.
std::optional<Language> DeviceLanguage() {
    // The engine's name must equal a registered member name exactly; unlike ParseLanguage, this
    // accepts no number.
    std::string name = Engine::Application::LanguageName();
    for (const auto& m : Engine::TypeOf<Language>().EnumMembers())
        if (m.name == name) return static_cast<Language>(m.value);
    return std::nullopt;
}

struct LocalizationState {
    // Holds successful loads only. A failed load leaves no entry, so the next Load for that
    // language reads the file again.
    std::map<Language, std::shared_ptr<const Localization>> tables;
    std::shared_ptr<const Localization> instance;
    std::vector<std::pair<std::string, ListenerDelegate<std::string>>> callbacks;   // in the order keys came
    std::shared_ptr<const InternalLocalization> internal;
    bool internalChosen = false;
};

LocalizationState& State() {
    static LocalizationState s;
    return s;
}

// Tells only that the settings list a path for the language; the file behind it may still fail to
// load.
bool HasTable(Language language) {
    return DeveloperData::Require().LocalizationData.count(GameData::LanguageName(language)) > 0;
}

}  // namespace

std::shared_ptr<const Localization> Localization::Load(Language language) {
    auto& tables = State().tables;
    if (auto it = tables.find(language); it != tables.end()) return it->second;
    const auto& paths = DeveloperData::Require().LocalizationData;
    auto path = paths.find(GameData::LanguageName(language));
    if (path == paths.end()) return nullptr;
    auto dict = LoadTable(path->second);
    if (!dict) return nullptr;
    auto table = std::make_shared<Localization>();
    table->TextDict = std::move(*dict);
    tables[language] = table;
    return table;
}

std::shared_ptr<const Localization> Localization::Instance() {
    auto& s = State();
    // A null result is not remembered, so each call tries again until a table loads.
    if (!s.instance) s.instance = Load(GetLanguage());
    return s.instance;
}

std::string Localization::GetText(const std::string& key) { return Lookup(Instance() ? &Instance()->TextDict : nullptr, key); }

std::string Localization::GetText(const std::string& key, Language language) {
    auto table = Load(language);
    return Lookup(table ? &table->TextDict : nullptr, key);
}

Language Localization::GetLanguage() {
    if (Engine::PlayerPrefs::HasKey(LANGUAGE_KEY)) {
        auto stored = GameData::ParseLanguage(Engine::PlayerPrefs::GetString(LANGUAGE_KEY));
        if (stored && HasTable(*stored)) return *stored;
        // A stored choice that does not parse or has no table is deleted, so merely asking for the
        // language can change the preferences. The next call then goes straight to the device's
        // language.
        Engine::PlayerPrefs::DeleteKey(LANGUAGE_KEY);
    }
    if (auto device = DeviceLanguage(); device && HasTable(*device)) return *device;
    return Language::English;
}

void Localization::SetLanguage(Language language) {
    std::string name = GameData::LanguageName(language);
    if (!HasTable(language)) {
        Log::Warning("LOCAL", name + " data can not be found");
        return;
    }
    // Compares with the resolved language, not just the stored one. With nothing stored and an
    // English device that has an English table, SetLanguage(English) only logs the warning and
    // stores nothing, so the app goes on following the device.
    if (language == GetLanguage()) {
        Log::Warning("LOCAL", name + " is already selected");
        return;
    }
    Engine::PlayerPrefs::SetString(LANGUAGE_KEY, name);
    auto table = Load(language);
    auto& s = State();
    if (s.instance == table) return;
    // The new table must be in place before the callbacks run, because InvokeCallbacks reads each
    // text through GetText and so through this instance.
    s.instance = table;
    InvokeCallbacks();
}

std::vector<Language> Localization::GetAvailableLanguages() {
    std::vector<Language> out;
    // Names that do not parse are left out; the rest keep their order, and duplicates stay.
    for (const auto& name : DeveloperData::Require().LocalizationOrder)
        if (auto language = GameData::ParseLanguage(name)) out.push_back(*language);
    return out;
}

void Localization::AddListener(const std::string& key, Listener<std::string> callback) {
    auto& callbacks = State().callbacks;
    auto it = std::find_if(callbacks.begin(), callbacks.end(), [&](auto& e) { return e.first == key; });
    // insert returns an iterator to the new group, which is valid even if the vector had to
    // reallocate.
    if (it == callbacks.end()) it = callbacks.insert(callbacks.end(), {key, {}});
    it->second.Add(std::move(callback));
}

void Localization::RemoveListener(const std::string& key, const Listener<std::string>& callback) {
    auto& callbacks = State().callbacks;
    auto it = std::find_if(callbacks.begin(), callbacks.end(), [&](auto& e) { return e.first == key; });
    if (it == callbacks.end()) return;
    it->second.Remove(callback);
    // An emptied group is removed, so a key that is added again later moves to the end of the
    // calling order.
    if (it->second.IsNull()) callbacks.erase(it);
}

void Localization::InvokeCallbacks() {
    // The loop runs over a copy because a callback may add or remove listeners, which would
    // invalidate iterators into the shared vector.
    auto current = State().callbacks;
    decltype(State().callbacks) next;
    for (auto& [key, callbacks] : current) {
        if (callbacks.IsNull()) continue;
        // A listener that throws is missing from the returned delegate, so it is not called at the
        // next language change. With Initializer::IsDebug set the exception leaves this method
        // instead, and the stored list is not replaced.
        auto left = ListenerControlExtensions::CleanInvoke(callbacks, GetText(key));
        if (!left.IsNull()) next.emplace_back(key, std::move(left));
    }
    // Keys added by a callback meanwhile are kept.
    for (auto& entry : State().callbacks)
        if (std::none_of(current.begin(), current.end(), [&](auto& e) { return e.first == entry.first; }))
            next.push_back(entry);
    State().callbacks = std::move(next);
}

// Leaves the framework's own table alone; InternalLocalization::Reset clears that one.
void Localization::Reset() {
    auto& s = State();
    s.tables.clear();
    s.instance.reset();
    s.callbacks.clear();
}

std::shared_ptr<const InternalLocalization> InternalLocalization::Instance() {
    auto& s = State();
    if (!s.internalChosen) {
        // Set before the lookup, so a missing or unreadable table is not tried again and later
        // calls return null until Reset.
        s.internalChosen = true;
        const auto& paths = ResourceData::Require().InternalLocalizationData;
        auto device = DeviceLanguage();
        // The end iterator stands both for an unknown device language and for one without an
        // entry, so the single test below sends both cases to English.
        auto path = device ? paths.find(GameData::LanguageName(*device)) : paths.end();
        if (path == paths.end()) path = paths.find(GameData::LanguageName(Language::English));
        if (path != paths.end()) {
            if (auto dict = LoadTable(path->second)) {
                auto table = std::make_shared<InternalLocalization>();
                table->TextDict = std::move(*dict);
                s.internal = table;
            }
        }
    }
    return s.internal;
}

std::string InternalLocalization::GetText(const std::string& key) {
    auto table = Instance();
    return Lookup(table ? &table->TextDict : nullptr, key);
}

void InternalLocalization::Reset() {
    State().internal.reset();
    State().internalChosen = false;
}

void BaseLocalizedText::Awake() {
    // Comes before the settings check, so a component that will not follow changes still shows the
    // current text once before it is destroyed.
    SetText(Localization::GetText(key));
    if (!DeveloperData::Require().AutoLocalization) {
        Engine::Destroy(this);
        return;
    }
    Localization::AddListener(key, Listener<std::string>(this, &BaseLocalizedText::SetText, "SetText"));
    _following = true;
}

void BaseLocalizedText::OnDestroy() {
    // The callback is built from the same object, method and name as in Awake so that it matches
    // the registered one. The key must still be the one Awake used, since the group is searched by
    // it.
    if (_following) Localization::RemoveListener(key, Listener<std::string>(this, &BaseLocalizedText::SetText, "SetText"));
    _following = false;
}

}  // namespace Quenor::Ostrel

// Type descriptions of Localization.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(BaseLocalizedText, "Quenor.Ostrel.BaseLocalizedText") {
    t.Module("Quenor.Ostrel").Base<Engine::Component>();
    LEXORA_FIELD(key);
}
}  // namespace Quenor::Ostrel
