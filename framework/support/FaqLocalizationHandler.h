// The FAQ's own text table (data/Faq/FaqTranslations.csv): one row per key, one column per locale.
// Chooses the FAQ's locale from the device language and reads that column, falling back to "en-us".
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Quenor::Ostrel {

class FaqLocalizationHandler : public Engine::Component {
public:
    // The language numbers of the device's system language: 0 Afrikaans … 41 Chinese Traditional, 42 no
    // language; 43 means "the device's system language".
    static constexpr int NoLanguage = 42;
    static constexpr int DeviceLanguage = 43;

    std::string translationsFile;                        // the table's text
    std::map<std::string, std::string> translationTexts;

    const std::string& Locale() const { return _locale; }
    void SetLocale(std::string locale) { _locale = std::move(locale); }

    void SetLocaleISO(int language);
    std::string SetLocaleISOForUserAuth() const;
    static bool CheckIfLanguageSupported(int language);
    // Throws std::runtime_error when the header has neither the chosen nor the default locale, or a key
    // occurs twice.
    void ReadData(const std::string& helpCenterLocale, bool checkSuccess);
    static std::string GetRidOfCommaEscapers(const std::string& translation);
    // The text of a key; throws std::out_of_range for a key the table lacks.
    const std::string& Text(const std::string& key) const;

    // The device's system language as a language number (the engine numbers them the same way).
    static int DeviceLanguageNumber();
    // The table's row and cell split: rows at line feeds only, cells at commas outside quotes.
    static std::vector<std::string> SplitRow(const std::string& row);
    // The shipped table's text ("" when missing).
    static std::string ShippedTable();

private:
    static std::string CodeOf(int language);
    std::string _locale;
    std::string _defaultLocale = "en-us";
    std::optional<int> _defaultLocaleIndex;
    char _lineSeperator = '\n';
    std::vector<std::string> _langList;
};

LEXORA_DECLARE_TYPE(FaqLocalizationHandler);

}  // namespace Quenor::Ostrel
