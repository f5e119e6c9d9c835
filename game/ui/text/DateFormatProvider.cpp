/*
 * One table of language, pattern and culture serves both directions: formatting looks up the row
 * of a language, while parsing tries the rows one after another. Start dates bypass the table and
 * are read in the invariant culture, so their reading does not depend on the player's language.
 */
#include "game/ui/text/DateFormatProvider.h"

#include "engine/core/Debug.h"
#include "framework/core/Localization.h"
#include "game/core/language/Cultures.h"

using Quenor::Ostrel::GameData::Language;

const std::vector<DateFormatProvider::Format>& DateFormatProvider::Formats() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. Row order matters to parsing: Czech and Slovak share a pattern, and the Czech row is
    // tried first.
    static const std::vector<Format> formats{
        {Language::English, "MMM d, yyyy", "en-US"},      {Language::Turkish, "d MMM, yyyy", "tr-TR"},
        {Language::Spanish, "d MMM yyyy", "es-ES"},       {Language::Finnish, "d MMM yyyy", "fi-FI"},
        {Language::Hungarian, "yyyy. MMM d.", "hu-HU"},   {Language::French, "d MMM yyyy", "fr-FR"},
        {Language::German, "d. MMM yyyy", "de-DE"},       {Language::Italian, "d MMM yyyy", "it-IT"},
        {Language::Portuguese, "d MMM yyyy", "pt-PT"},    {Language::Russian, "d MMM yyyy", "ru-RU"},
        {Language::Japanese, "yyyy年M月d日", "ja-JP"},    {Language::Korean, "yyyy년 M월 d일", "ko-KR"},
        {Language::Chinese, "yyyy年M月d日", "zh-CN"},     {Language::Dutch, "d MMM yyyy", "nl-NL"},
        {Language::Polish, "d MMM yyyy", "pl-PL"},        {Language::Swedish, "d MMM yyyy", "sv-SE"},
        {Language::Danish, "d. MMM yyyy", "da-DK"},       {Language::Norwegian, "d. MMM yyyy", "nb-NO"},
        {Language::Arabic, "dd MMM yyyy", "ar-SA"},       {Language::Thai, "d MMM yyyy", "th-TH"},
        {Language::Indonesian, "d MMM yyyy", "id-ID"},    {Language::Ukrainian, "d MMM yyyy", "uk-UA"},
        {Language::Bulgarian, "d MMM yyyy", "bg-BG"},     {Language::Czech, "d. M. yyyy", "cs-CZ"},
        {Language::Greek, "d MMM yyyy", "el-GR"},         {Language::Romanian, "d MMM yyyy", "ro-RO"},
        {Language::Slovak, "d. M. yyyy", "sk-SK"},
    };
    return formats;
}

std::string DateFormatProvider::FormatDate(const Engine::DateTime& date) {
    return FormatDate(date, Quenor::Ostrel::Localization::GetLanguage());
}

std::string DateFormatProvider::FormatDate(const Engine::DateTime& date, Language language) {
    for (const auto& f : Formats())
        if (f.language == language) return Cultures::FormatDate(date, f.pattern, f.culture);
    // Same pattern and culture as the English row, so a language without a row reads like English.
    return Cultures::FormatDate(date, "MMM d, yyyy", "en-US");
}

// The first row that matches wins, whatever language is current; a text that fits several rows
// takes the earliest one's reading. Only when no row fits does the looser parse in the current
// culture decide, and its answer is returned as it is.
bool DateFormatProvider::TryParseDate(const std::string& input, Engine::DateTime& result) {
    for (const auto& f : Formats())
        if (Cultures::TryParseExact(input, f.pattern, f.culture, result)) return true;
    return Cultures::TryParseGeneral(input, Cultures::Current(), result);
}

Engine::DateTime DateFormatProvider::ParseStartDate(const std::string& date) {
    Engine::DateTime result;
    if (Cultures::TryParseInvariant(date, result)) return result;
    Engine::Debug::LogWarning("[DateFormatProvider] malformed start date \"" + date + "\": read as the minimum date");
    return Engine::DateTime::MinValue();
}
