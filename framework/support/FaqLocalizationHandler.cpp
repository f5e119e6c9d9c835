/*
 * Turns a language number into a locale code and loads one column of a comma-separated text table
 * into a key-to-text map. SetLocaleISO or SetLocale picks the locale, ReadData looks for it in the
 * table's first row and fills the map, and Text then answers lookups. translationsFile and the
 * locale therefore have to be set before ReadData, and ReadData has to run before Text. ReadData
 * may also replace the locale when the table has no column for it.
 */
#include "framework/support/FaqLocalizationHandler.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "framework/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

namespace {

// A row's position is its language number, so inserting or reordering rows would shift the codes
// after it. The two fields are read separately: an unsupported row such as 1 still gives its code
// "ar" to SetLocaleISOForUserAuth, while SetLocaleISO falls back to the default locale for it.
struct LanguageRow {
    const char* code;   // null: the default locale
    bool supported;
};

// By language number, 0 Afrikaans to 41 Chinese Traditional.
constexpr std::array<LanguageRow, 42> Languages = {{
    {"af", false}, {"ar", false}, {"eu", false}, {"be", false}, {"bg", true}, {"ca", false}, {"zh-cn", false},
    {"cs", true}, {"da", true}, {"nl", true}, {"en-us", true}, {"et", false}, {"fo", false}, {"fi", true},
    {"fr", true}, {"de", true}, {"el", true}, {"he", false}, {"hu", true}, {"is", false}, {"id", true},
    {"it", true}, {"ja", true}, {"ko", true}, {"lv", false}, {"lt", false}, {"no", true}, {"pl", true},
    {"pt-br", true}, {"ro", true}, {"ru", true}, {"hr", false}, {"sk", false}, {nullptr, false}, {"es", true},
    {"sv", true}, {"th", false}, {"tr", true}, {"uk", false}, {"vi", true}, {"zh-cn", true}, {"zh-tw", true},
}};

std::string Lower(std::string s) {
    // The cast to unsigned char matters because std::tolower is undefined for negative values,
    // which a plain char can hold for bytes above 127.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Gives the position of the first match, so of two cells that differ only in case the left one
// wins.
std::optional<int> IndexIgnoringCase(const std::vector<std::string>& cells, const std::string& wanted) {
    const std::string lower = Lower(wanted);
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (Lower(cells[i]) == lower) return static_cast<int>(i);
    return std::nullopt;
}

bool ContainsExactly(const std::vector<std::string>& cells, const std::string& wanted) {
    return std::find(cells.begin(), cells.end(), wanted) != cells.end();
}

// Empty pieces are dropped, so "a\n\nb" gives two rows and an empty text gives none. The last row
// needs no separator after it: end becomes the text's size, and start then steps past it and ends
// the loop.
std::vector<std::string> Rows(const std::string& text, char separator) {
    std::vector<std::string> rows;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string::npos) end = text.size();
        if (end > start) rows.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return rows;
}

}  // namespace

// The range check comes before the array access, and the null code of row 33 also ends in "en-us".
std::string FaqLocalizationHandler::CodeOf(int language) {
    if (language < 0 || language >= static_cast<int>(Languages.size()) || !Languages[language].code) return "en-us";
    return Languages[language].code;
}

bool FaqLocalizationHandler::CheckIfLanguageSupported(int language) {
    if (language == NoLanguage) return true;
    return language >= 0 && language < static_cast<int>(Languages.size()) && Languages[language].supported;
}

// A number outside the table becomes NoLanguage, so callers get either a valid index or 42.
int FaqLocalizationHandler::DeviceLanguageNumber() {
    const int number = static_cast<int>(Engine::Application::Language());
    return number >= 0 && number < static_cast<int>(Languages.size()) ? number : NoLanguage;
}

void FaqLocalizationHandler::SetLocaleISO(int language) {
    if (language == DeviceLanguage) language = DeviceLanguageNumber();
    // DeviceLanguage serves from here on as the mark for "use the default locale", since a real
    // request for it was resolved one step earlier. A device set to 15 gives "de"; one set to 1 is
    // unsupported, becomes 43 and ends with the default.
    if (!CheckIfLanguageSupported(language)) language = DeviceLanguage;
    _locale = language == DeviceLanguage ? _defaultLocale : CodeOf(language);
    if (language == 33 || language == NoLanguage || language == DeviceLanguage) _locale = _defaultLocale;
}

// Works from the device language alone, ignores the supported flag and leaves the handler's own
// locale unchanged.
std::string FaqLocalizationHandler::SetLocaleISOForUserAuth() const {
    const int language = DeviceLanguageNumber();
    if (language < 0 || language >= static_cast<int>(Languages.size()) || !Languages[language].code) return _defaultLocale;
    return Languages[language].code;
}

// Removes one outer pair of quotes: "Hi, you" in quotes becomes Hi, you. Quotes further inside
// stay, and the size check keeps a lone quote from counting as both ends.
std::string FaqLocalizationHandler::GetRidOfCommaEscapers(const std::string& translation) {
    if (translation.size() >= 2 && translation.front() == '"' && translation.back() == '"')
        return translation.substr(1, translation.size() - 2);
    return translation;
}

std::vector<std::string> FaqLocalizationHandler::SplitRow(const std::string& row) {
    // A comma splits where an even number of quotes follows it up to the row's end: outside quotes.
    std::vector<std::size_t> quotesAfter(row.size() + 1, 0);
    // Each entry counts the quotes from its position to the row's end, filled from the back in one
    // pass. In a,"b,c" the comma at 1 has two quotes after it and splits; the comma at 4 has one
    // and stays in its cell.
    for (std::size_t i = row.size(); i-- > 0;) quotesAfter[i] = quotesAfter[i + 1] + (row[i] == '"' ? 1 : 0);
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (row[i] == ',' && quotesAfter[i + 1] % 2 == 0) {
            cells.push_back(row.substr(start, i - start));
            start = i + 1;
        }
    }
    // The rest of the row is added even when empty, so there is at least one cell and ReadData can
    // read cells[0] without a check.
    cells.push_back(row.substr(start));
    return cells;
}

void FaqLocalizationHandler::ReadData(const std::string& helpCenterLocale, bool checkSuccess) {
    enum class Outcome { Unset, Success, Default } outcome = Outcome::Unset;
    // The old texts go first, so a throw further down leaves the map empty or partly filled, not
    // with the previous locale's texts.
    translationTexts.clear();
    _langList.clear();
    int column = -1;
    const std::vector<std::string> rows = Rows(translationsFile, _lineSeperator);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::vector<std::string> cells = SplitRow(rows[r]);
        if (r == 0) {
            const std::optional<int> defaultIndex = IndexIgnoringCase(cells, _defaultLocale);
            // The column is chosen in order: the locale already set, then the help centre's, then
            // the default. Presence is tested with exact case, so a header cell "DE" does not
            // satisfy "de".
            if (!_locale.empty() && ContainsExactly(cells, _locale)) {
                column = *IndexIgnoringCase(cells, _locale);
                outcome = Outcome::Success;
            } else if (helpCenterLocale.empty() || !ContainsExactly(cells, helpCenterLocale)) {
                if (!defaultIndex)
                    throw std::runtime_error("<color=red>The locale cannot be found in the FAQ's localization file.</color>");
                column = *defaultIndex;
                _locale = _defaultLocale;
                outcome = Outcome::Default;
            } else {
                column = *IndexIgnoringCase(cells, helpCenterLocale);
                _locale = helpCenterLocale;
            }
            if (defaultIndex) _defaultLocaleIndex = defaultIndex;
            _langList = std::move(cells);
            continue;
        }
        std::string text;
        const auto within = [&cells](int index) { return index >= 0 && index < static_cast<int>(cells.size()); };
        // A row may be shorter than the header. When the chosen cell is missing or empty the
        // default locale's cell is used, and if that is missing too the key is kept with an empty
        // text.
        if (within(column)) {
            text = GetRidOfCommaEscapers(cells[column]);
            if (text.empty() && _defaultLocaleIndex && within(*_defaultLocaleIndex))
                text = GetRidOfCommaEscapers(cells[*_defaultLocaleIndex]);
        } else if (_defaultLocaleIndex && within(*_defaultLocaleIndex)) {
            text = GetRidOfCommaEscapers(cells[*_defaultLocaleIndex]);
        }
        if (!translationTexts.emplace(cells[0], std::move(text)).second)
            throw std::runtime_error("The FAQ's localization file has the key " + cells[0] + " twice.");
    }
    if (!checkSuccess) return;
    const char* key = outcome == Outcome::Success ? "usdk_locale_set_success_message"
                      : outcome == Outcome::Default ? "usdk_locale_set_default_locale_message"
                                                    : "usdk_locale_set_help_center_locale_message";
    std::string message = Text(key);
    // The search resumes behind the inserted locale, so the replacement itself is never scanned
    // for another placeholder.
    for (std::size_t at = message.find("{0}"); at != std::string::npos; at = message.find("{0}", at + _locale.size()))
        message.replace(at, 3, _locale);
    Log::Info("FAQ", message);
}

// The reference points into the map and stays valid only until the next ReadData clears it; copy
// the text to keep it longer.
const std::string& FaqLocalizationHandler::Text(const std::string& key) const {
    auto it = translationTexts.find(key);
    if (it == translationTexts.end()) throw std::out_of_range("The FAQ has no text " + key);
    return it->second;
}

std::string FaqLocalizationHandler::ShippedTable() { return Engine::Resources::LoadText("Faq/FaqTranslations.csv").value_or(""); }

}  // namespace Quenor::Ostrel

// Type descriptions of FaqLocalizationHandler.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(FaqLocalizationHandler, "Quenor.Ostrel.FaqLocalizationHandler") { t.Module("Quenor.Ostrel").Base<Engine::Component>(); }
}  // namespace Quenor::Ostrel
