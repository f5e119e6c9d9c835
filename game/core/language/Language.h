// The twenty languages of the game, the catalogue and country list shipped with it, and the
// detection of the device's and the country's languages.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/TypeDeclare.h"
#include "framework/core/Language.h"
#include "framework/core/OstrelJsonMarkers.h"

struct Language {
    std::string id;
    std::string name;
    std::string localName;

    // Equal by id ignoring case.
    bool operator==(const Language& other) const;
};

// One entry of the shipped country list: the country code as the geolocation reports it and the
// languages spoken there, comma-separated.
struct CountryData {
    std::string id;
    std::string speakingLangIds;
};

struct Country {
    std::string id;
    std::vector<std::string> speakingLangIds;

    // The ids split at every comma, each taken as it stands.
    static Country FromData(const CountryData& data);
};

// One row of the language table: the game's id and what it maps to.
struct LanguageInfo {
    const char* id;
    Engine::SystemLanguage deviceLanguage;
    Quenor::Ostrel::GameData::Language uiLanguage;
    const char* culture;
    const char* longDatePattern;
};

// The device's location as the game uses it: the IP lookup of this run or a fresh stored one,
// else country "US" not from an IP lookup.
struct DeviceLocation {
    std::string countryCode;
    bool isIPBased = false;
    static DeviceLocation Current();
};

class LanguageHandler {
public:
    static constexpr int CountryLanguagesLimit = 5;

    // The twenty rows in the order of the allowed ids.
    static const std::vector<LanguageInfo>& Table();
    static bool IsAllowedId(std::string_view id);
    static const LanguageInfo* Info(std::string_view id);

    static void ParseLangData();
    static std::optional<Language> GetLanguage(std::string_view languageId);
    static std::string GetLanguageName(std::string_view languageId);
    static const Country* GetCountryFromLocationData(const DeviceLocation& location);
    static void SetLanguageById(std::string_view languageId);
    static bool IsSystemLanguageMatch(Engine::SystemLanguage deviceLanguage, std::string_view languageId);

    static const std::vector<Language>& AvailableLanguagesAll();
    static const std::vector<Language>& AvailableLanguagesMain();
    static const std::vector<Language>& AvailableLanguagesOther();
    static const Language& GetSystemLanguage();
    static const std::vector<Language>& LocationLanguages();
    static bool ListsBuilt();

    // The stored "Language" when it is one of the twenty, in upper case; else empty (counts as unset).
    static std::string StoredLanguageId();
    static void Reset();   // tests: forget the catalogue, countries and lists
};

// Percentages and dates in the game's language.
class GameCultureHelper {
public:
    static std::string FormatPercentage(int value);
    static std::string FormatPercentageForLanguage(int value, std::string_view languageId);
    // The culture of the stored (or given) language; the invariant culture outside the twenty.
    static std::string GetGameCulture();
    static std::string GetCultureByGivenLanguage(std::string_view languageId);
    static std::string GetCultureName(std::string_view languageId);   // "" outside the twenty
    static std::string GetDateFormat(std::string_view languageId);
    static std::string FormatDate(const Engine::DateTime& date, std::string_view pattern);
    static std::string FormatDateLocalized(const Engine::DateTime& date);
};

LEXORA_DECLARE_TYPE(Language);
LEXORA_DECLARE_TYPE(CountryData);
