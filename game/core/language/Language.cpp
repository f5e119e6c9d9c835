/*
 * Works out which languages the player is offered and which culture and date pattern go with each.
 * ParseLangData combines the language catalogue, the country list, the device language and the
 * location into lists held in one shared State, and a fixed table decides which ids are allowed at
 * all. The list getters only hand out what is there, so ParseLangData has to run before them;
 * GetLanguage runs it by itself when the catalogue is empty. GameCultureHelper needs none of these
 * lists: it takes the stored language id, looks it up in the table and passes the result to
 * Cultures.
 */
#include "game/core/language/Language.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "framework/core/JsonObject.h"
#include "framework/core/Localization.h"
#include "framework/core/OstrelJson.h"
#include "framework/platform/GeoLocation.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/language/Cultures.h"
#include "engine/core/TypeRegistry.h"

using Engine::SystemLanguage;
using UiLanguage = Quenor::Ostrel::GameData::Language;

// Only the id counts, without regard to case. The searches and the removal of duplicates below
// rely on this, so entries with different names but the same id are one language.
bool Language::operator==(const Language& other) const { return Cultures::EqualsIgnoreCase(id, other.id); }

Country Country::FromData(const CountryData& data) {
    Country country{data.id, {}};
    // Without this return the loop would add one empty id for an empty string.
    if (data.speakingLangIds.empty()) return country;
    for (std::size_t start = 0;;) {
        const std::size_t comma = data.speakingLangIds.find(',', start);
        // At the last part `comma` is npos and the length is huge, which substr cuts to the end of
        // the string. Parts are not trimmed: "EN, FR" gives "EN" and " FR".
        country.speakingLangIds.push_back(data.speakingLangIds.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return country;
}

namespace {

// `countries` is optional to tell "not read yet" from "read and empty". `built` does the same for
// the lists, which can rightly be empty.
struct State {
    std::vector<Language> languages;
    std::optional<std::vector<Country>> countries;
    std::vector<Language> all, main, other, location;
    Language system;
    bool built = false;
};
State& S() {
    static State s;
    return s;
}

// The records of a JSON array file; a missing or broken file gives none (logged once per read).
template <class T> std::vector<T> ReadArray(const char* path) {
    auto text = Engine::Resources::LoadText(path);
    if (!text) {
        Engine::Debug::LogError(std::string(path) + " is missing");
        return {};
    }
    try {
        Quenor::Ostrel::JsonObject root = Quenor::Ostrel::OstrelJson::Deserialize(*text);
        // Checked apart from the conversion so that a file holding an object gets a message of its
        // own. Exceptions from parsing and from the conversion both end in the catch below.
        if (!root.AsArray()) {
            Engine::Debug::LogError(std::string(path) + " is not a JSON array");
            return {};
        }
        return Quenor::Ostrel::OstrelJson::Deserialize<std::vector<T>>(root);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string(path) + " is not valid JSON: " + e.what());
        return {};
    }
}

// Replaces the catalogue on each call, so pointers from CatalogueLanguage do not outlive the next
// read.
void ReadCatalogue() { S().languages = ReadArray<Language>("LangFiles/allLanguages"); }

void ReadCountriesOnce() {
    if (S().countries) return;
    // Set before reading, so a missing or broken file counts as read and is not tried again until
    // Reset.
    S().countries.emplace();
    for (const auto& data : ReadArray<CountryData>("LangFiles/countries")) S().countries->push_back(Country::FromData(data));
}

// Keeps the first of equal entries and the order of the rest. The search runs over `out`, so
// entries already moved from are not compared.
void RemoveDuplicates(std::vector<Language>& list) {
    std::vector<Language> out;
    for (auto& l : list)
        if (std::find(out.begin(), out.end(), l) == out.end()) out.push_back(std::move(l));
    list = std::move(out);
}

// Searches the whole catalogue, including languages the table does not allow; callers that offer a
// language check IsAllowedId as well. The pointer leads into the catalogue.
const Language* CatalogueLanguage(std::string_view id) {
    for (const auto& l : S().languages)
        if (!l.id.empty() && Cultures::EqualsIgnoreCase(l.id, id)) return &l;
    return nullptr;
}

}  // namespace

DeviceLocation DeviceLocation::Current() {
    Quenor::Ostrel::LocationData location = Quenor::Ostrel::GeoLocation::GetLocationData();
    return {location.CountryCode, location.IsIPBased};
}

// One row per language of the game; an id without a row is not offered. Words in the date patterns
// are quoted, or the "d" of "de" would be read as the day.
const std::vector<LanguageInfo>& LanguageHandler::Table() {
    static const std::vector<LanguageInfo> table = {
        {"TR", SystemLanguage::Turkish, UiLanguage::Turkish, "tr-TR", "d MMMM yyyy"},
        {"EN", SystemLanguage::English, UiLanguage::English, "en-US", "MMMM d, yyyy"},
        {"FI", SystemLanguage::Finnish, UiLanguage::Finnish, "fi-FI", "d. MMMM yyyy"},
        {"HU", SystemLanguage::Hungarian, UiLanguage::Hungarian, "hu-HU", "yyyy. MMMM d."},
        {"ES", SystemLanguage::Spanish, UiLanguage::Spanish, "es-ES", "d 'de' MMMM 'de' yyyy"},
        {"RU", SystemLanguage::Russian, UiLanguage::Russian, "ru-RU", "d MMMM yyyy 'г.'"},
        {"DE", SystemLanguage::German, UiLanguage::German, "de-DE", "d. MMMM yyyy"},
        {"BR", SystemLanguage::Portuguese, UiLanguage::Portuguese, "pt-BR", "d 'de' MMMM 'de' yyyy"},
        {"FR", SystemLanguage::French, UiLanguage::French, "fr-FR", "d MMMM yyyy"},
        {"IT", SystemLanguage::Italian, UiLanguage::Italian, "it-IT", "d MMMM yyyy"},
        {"NL", SystemLanguage::Dutch, UiLanguage::Dutch, "nl-NL", "d MMMM yyyy"},
        {"PL", SystemLanguage::Polish, UiLanguage::Polish, "pl-PL", "d MMMM yyyy"},
        {"UK", SystemLanguage::Ukrainian, UiLanguage::Ukrainian, "uk-UA", "d MMMM yyyy 'р.'"},
        {"BU", SystemLanguage::Bulgarian, UiLanguage::Bulgarian, "bg-BG", "d MMMM yyyy 'г.'"},
        {"CS", SystemLanguage::Czech, UiLanguage::Czech, "cs-CZ", "d. MMMM yyyy"},
        {"GR", SystemLanguage::Greek, UiLanguage::Greek, "el-GR", "d MMMM yyyy"},
        {"ID", SystemLanguage::Indonesian, UiLanguage::Indonesian, "id-ID", "d MMMM yyyy"},
        {"RO", SystemLanguage::Romanian, UiLanguage::Romanian, "ro-RO", "d MMMM yyyy"},
        {"SE", SystemLanguage::Swedish, UiLanguage::Swedish, "sv-SE", "d MMMM yyyy"},
        {"SK", SystemLanguage::Slovak, UiLanguage::Slovak, "sk-SK", "d. MMMM yyyy"},
    };
    return table;
}

// Case is ignored, so "tr" finds the TR row. The table is static and never changes, so the pointer
// stays valid.
const LanguageInfo* LanguageHandler::Info(std::string_view id) {
    if (id.empty()) return nullptr;
    for (const auto& row : Table())
        if (Cultures::EqualsIgnoreCase(row.id, id)) return &row;
    return nullptr;
}

bool LanguageHandler::IsAllowedId(std::string_view id) { return Info(id) != nullptr; }

// Can be called again, for instance after the device language or the location has changed: the
// lists are emptied and rebuilt from scratch. The order matters, since the location part needs the
// device language and the last list needs all the others.
void LanguageHandler::ParseLangData() {
    auto& s = S();
    s.all.clear();
    s.main.clear();
    s.other.clear();
    s.location.clear();
    ReadCatalogue();
    for (const auto& l : s.languages)
        if (IsAllowedId(l.id)) s.all.push_back(l);
    ReadCountriesOnce();

    // The device language: the first catalogue entry that forms a pair of the table with it.
    s.system = Language{};
    Engine::SystemLanguage device = Engine::Application::Language();
    for (const auto& l : s.languages) {
        // At most one language is taken. If the device language has no row in the table, the
        // system language keeps an empty id and the main list starts with the country's languages.
        if (IsAllowedId(l.id) && IsSystemLanguageMatch(device, l.id)) {
            s.system = l;
            s.main.push_back(l);
            break;
        }
    }

    // The country's languages, gated on one of them other than the device language.
    if (const Country* country = GetCountryFromLocationData(DeviceLocation::Current()); country && !country->speakingLangIds.empty()) {
        const auto& ids = country->speakingLangIds;
        // With device language EN, a country that lists only EN adds nothing. One that lists EN
        // and ES opens the gate through ES, and then both go into the location list, in the
        // country's order.
        bool gate = false;
        for (const auto& l : s.languages) {
            if (!s.system.id.empty() && Cultures::EqualsIgnoreCase(l.id, s.system.id)) continue;
            // The country's id must be spelled as in the catalogue here, since strings are
            // compared exactly.
            if (IsAllowedId(l.id) && std::find(ids.begin(), ids.end(), l.id) != ids.end()) {
                gate = true;
                break;
            }
        }
        if (gate)
            for (const auto& id : ids)
                if (const Language* l = CatalogueLanguage(id); l && IsAllowedId(l->id)) s.location.push_back(*l);
    }
    // The limit counts entries before duplicates are removed, so the device language uses up a
    // place when the country lists it too. The location list itself is not cut.
    for (std::size_t i = 0; i < s.location.size() && i < static_cast<std::size_t>(CountryLanguagesLimit); ++i)
        s.main.push_back(s.location[i]);
    RemoveDuplicates(s.all);
    RemoveDuplicates(s.main);
    // Runs after the main list is final, so each allowed language ends up in exactly one of the
    // two.
    for (const auto& l : s.all)
        if (std::find(s.main.begin(), s.main.end(), l) == s.main.end()) s.other.push_back(l);
    s.built = true;
}

std::optional<Language> LanguageHandler::GetLanguage(std::string_view languageId) {
    if (languageId.empty()) return std::nullopt;
    // If the catalogue cannot be read it stays empty, and each further call tries again.
    if (S().languages.empty()) ParseLangData();
    if (const Language* l = CatalogueLanguage(languageId)) return *l;
    return std::nullopt;
}

std::string LanguageHandler::GetLanguageName(std::string_view languageId) {
    auto l = GetLanguage(languageId);
    return l ? l->name : std::string();
}

const Country* LanguageHandler::GetCountryFromLocationData(const DeviceLocation& location) {
    // Gives null until the countries have been read. A result points into the shared state and is
    // lost on Reset.
    if (location.countryCode.empty() || !S().countries) return nullptr;
    for (const auto& c : *S().countries)
        if (Cultures::EqualsIgnoreCase(c.id, location.countryCode)) return &c;
    return nullptr;
}

// An unknown id leaves the current language as it is. The choice is only passed to the framework
// here, not stored under "Language".
void LanguageHandler::SetLanguageById(std::string_view languageId) {
    if (const LanguageInfo* info = Info(Cultures::ToUpperInvariant(languageId)))
        Quenor::Ostrel::Localization::SetLanguage(info->uiLanguage);
}

bool LanguageHandler::IsSystemLanguageMatch(Engine::SystemLanguage deviceLanguage, std::string_view languageId) {
    for (const auto& row : Table())
        if (row.deviceLanguage == deviceLanguage) return Cultures::EqualsIgnoreCase(row.id, languageId);
    return false;
}

// This and the getters below return references into the shared state, whose contents change with
// the next ParseLangData or Reset. Callers that need a lasting list must copy it.
const std::vector<Language>& LanguageHandler::AvailableLanguagesAll() { return S().all; }
const std::vector<Language>& LanguageHandler::AvailableLanguagesMain() { return S().main; }
const std::vector<Language>& LanguageHandler::AvailableLanguagesOther() { return S().other; }
const Language& LanguageHandler::GetSystemLanguage() { return S().system; }
const std::vector<Language>& LanguageHandler::LocationLanguages() { return S().location; }
bool LanguageHandler::ListsBuilt() { return S().built; }

std::string LanguageHandler::StoredLanguageId() {
    std::string stored = PersistentDataService::GetString("Language");
    if (stored.empty()) return {};
    // The stored value is not changed, so the warning is logged again on each call until a valid
    // id is stored.
    if (!IsAllowedId(stored)) {
        Engine::Debug::LogWarning("Stored language '" + stored + "' is not one of the game's languages; treated as unset");
        return {};
    }
    return Cultures::ToUpperInvariant(stored);
}

// Forgets the countries as well, so the next ParseLangData reads both files again.
void LanguageHandler::Reset() { S() = State{}; }

std::string GameCultureHelper::FormatPercentage(int value) {
    return FormatPercentageForLanguage(value, PersistentDataService::GetString("Language"));
}

std::string GameCultureHelper::FormatPercentageForLanguage(int value, std::string_view languageId) {
    std::string number = std::to_string(value);
    // Turkish puts the sign in front: 50 gives "%50", and "50%" for any other id, including an
    // empty one.
    return Cultures::ToUpperInvariant(languageId) == "TR" ? "%" + number : number + "%";
}

std::string GameCultureHelper::GetCultureName(std::string_view languageId) {
    const LanguageInfo* info = LanguageHandler::Info(languageId);
    // The empty result marks an unknown id; GetCultureByGivenLanguage turns it into the invariant
    // culture.
    return info ? info->culture : "";
}

std::string GameCultureHelper::GetDateFormat(std::string_view languageId) {
    const LanguageInfo* info = LanguageHandler::Info(languageId);
    // The fallback is the English order, which suits the English month names of the invariant
    // culture used for the same unknown id.
    return info ? info->longDatePattern : "MMMM d, yyyy";
}

std::string GameCultureHelper::GetCultureByGivenLanguage(std::string_view languageId) {
    std::string culture = GetCultureName(Cultures::ToUpperInvariant(languageId));
    return culture.empty() ? Cultures::Invariant : culture;
}

// Reads the stored id directly on each call, so a changed language takes effect at once and an
// unset one gives the invariant culture.
std::string GameCultureHelper::GetGameCulture() { return GetCultureByGivenLanguage(PersistentDataService::GetString("Language")); }

std::string GameCultureHelper::FormatDate(const Engine::DateTime& date, std::string_view pattern) {
    return Cultures::FormatDate(date, pattern, GetGameCulture());
}

std::string GameCultureHelper::FormatDateLocalized(const Engine::DateTime& date) {
    // Read once, so that pattern and culture belong to the same language: 5 March 2024 gives "5
    // Mart 2024" for TR and "5. März 2024" for DE.
    std::string language = PersistentDataService::GetString("Language");
    return Cultures::FormatDate(date, GetDateFormat(language), GetCultureByGivenLanguage(language));
}

// Type descriptions of Language.h.
LEXORA_TYPE(Language, "Language") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(id);
    LEXORA_FIELD(name);
    LEXORA_FIELD(localName);
}
// The JSON holds a country's languages as one comma-separated string, so this plain record is what
// gets read and Country::FromData splits it afterwards.
LEXORA_TYPE(CountryData, "CountryData") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(id);
    LEXORA_FIELD(speakingLangIds);
}
