/*
 * Converts JSON values to the three tracked data types, compares and ranks them, and reads or
 * writes them in either of two stores. PreferencesOperator and PersistentDataOperator pick a
 * shared operator object by data type, and callers then work through the common TypeOperator
 * interface. The two families convert differently: preferences use the rules written out here,
 * persistent data mostly leaves conversion to the JSON library. Refused conversions surface as
 * ConversionError in both.
 */
#include "framework/user/TypeOperators.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/PlayerPrefs.h"
#include "engine/core/Utf16.h"
#include "framework/core/OstrelJson.h"
#include "framework/core/PersistentData.h"

namespace Quenor::Ostrel {

namespace {

std::string_view KindName(JsonKind kind) {
    switch (kind) {
        case JsonKind::None: return "null";
        case JsonKind::Text: return "a text";
        case JsonKind::Integer: return "an integer";
        case JsonKind::Floating: return "a number";
        case JsonKind::Boolean: return "a boolean";
        case JsonKind::Object: return "an object";
        case JsonKind::Array: return "an array";
    }
    return "a value";
}

// Never returns, which lets ToInt and ToFloat end their switches here without a result.
[[noreturn]] void Refuse(const char* type, const JsonObject& value) {
    throw ConversionError(std::string("A ") + type + " value cannot be made of " + std::string(KindName(value.Kind())));
}

// The result is a view into the caller's text and must not outlive it. The blanks are listed by
// hand, so the locale plays no part.
std::string_view Trimmed(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

// The whole text as one number, an optional "+" sign and surrounding blanks allowed.
template <class T> bool ParseNumber(std::string_view text, T& out) {
    text = Trimmed(text);
    // std::from_chars rejects a leading "+", so it is removed first: "+5" becomes "5". "+-5" keeps
    // its sign and is refused, as is a lone "+".
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The end check refuses trailing characters: "12a" parses as 12 but stops before the "a". For
    // an integer target "1.5" fails the same way, and an out-of-range number fails through the
    // error code.
    return error == std::errc() && end == text.data() + text.size();
}

// Null counts as 0 here, whereas ConvertLoose refuses it.
std::int32_t ToInt(const JsonObject& value) {
    switch (value.Kind()) {
        case JsonKind::None: return 0;
        case JsonKind::Boolean: return value.HeldBool() ? 1 : 0;
        case JsonKind::Integer: {
            // Checked before narrowing: 2147483648 throws instead of turning into a different
            // 32-bit number.
            const std::int64_t v = value.HeldInteger();
            if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
                throw ConversionError("The integer " + std::to_string(v) + " is outside the 32-bit range");
            return static_cast<std::int32_t>(v);
        }
        case JsonKind::Floating: {
            const double rounded = std::nearbyint(value.HeldDouble());   // halves to the even neighbour
            // Written as a negated range test so that NaN, for which both comparisons are false,
            // is refused too; casting it would be undefined. Rounding comes first: 2147483647.4
            // still fits, while 2147483647.5 rounds up to 2147483648 and throws.
            if (!(rounded >= std::numeric_limits<std::int32_t>::min() && rounded <= std::numeric_limits<std::int32_t>::max()))
                throw ConversionError("The number is outside the 32-bit integer range");
            return static_cast<std::int32_t>(rounded);
        }
        case JsonKind::Text: {
            std::int32_t v = 0;
            if (!ParseNumber(value.HeldText(), v)) throw ConversionError("The text is not a 32-bit integer");
            return v;
        }
        default: Refuse("Int", value);
    }
}

float ToFloat(const JsonObject& value) {
    switch (value.Kind()) {
        case JsonKind::None: return 0.0f;
        case JsonKind::Boolean: return value.HeldBool() ? 1.0f : 0.0f;
        // Integers beyond 24 bits may lose precision: 16777217 becomes 16777216.
        case JsonKind::Integer: return static_cast<float>(value.HeldInteger());
        case JsonKind::Floating: return static_cast<float>(value.HeldDouble());
        case JsonKind::Text: {
            float v = 0;
            if (!ParseNumber(value.HeldText(), v)) throw ConversionError("The text is not a number");
            return v;
        }
        default: Refuse("Float", value);
    }
}

// OstrelJson::ConvertTo, a text member kept as it is, and the library's errors (null among them)
// as conversion errors.
template <class T> T ConvertLoose(const JsonObject& value) {
    // Tested before the library is called, so null gives the same error for each target type.
    if (value.IsNone()) throw ConversionError("Value cannot be null.");
    try {
        if constexpr (std::is_same_v<T, std::optional<std::string>>) {
            if (value.Kind() == JsonKind::Text) return std::string(value.HeldText());
            return OstrelJson::ConvertTo<std::string>(value);
        } else {
            return OstrelJson::ConvertTo<T>(value);
        }
    } catch (const JsonException& e) {
        // Callers need to catch only one type for a refused value; exceptions other than
        // JsonException pass through unchanged.
        throw ConversionError(e.what());
    }
}

}  // namespace

int CompareValues(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    // An absent string sorts before a present one, even an empty one, and two absent strings are
    // equal.
    if (!a || !b) return a ? 1 : (b ? -1 : 0);
    // Ordered by UTF-16 code units, not by UTF-8 bytes. The two differ above U+FFFF: U+1F600
    // starts with the surrogate D83D and so sorts before U+FF01, though its UTF-8 bytes sort
    // after.
    const std::u16string ua = Engine::ToUtf16(*a, true), ub = Engine::ToUtf16(*b, true);
    const int c = ua.compare(ub);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Compares instead of subtracting, which could overflow for values of opposite sign.
int CompareValues(std::int32_t a, std::int32_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

int CompareValues(float a, float b) {
    // The tolerance is the smallest positive float, so ordinary neighbouring values still count as
    // different.
    if (std::fabs(a - b) <= std::numeric_limits<float>::denorm_min()) return 0;
    return a > b ? 1 : -1;
}

// Turns a comparison of a with b into a verdict: 1 when a wins, -1 when b wins, 0 for a tie. With
// a = 5 and b = 3, Higher gives 1 and Lower gives -1. First and Latest look only at whether the
// values differ, so the order of the operands decides.
int Superiority(int comparison, ComparisonType comparisonType) {
    if (comparison == 0) return 0;
    switch (comparisonType) {
        case ComparisonType::Higher: return comparison > 0 ? 1 : -1;
        case ComparisonType::Lower: return comparison < 0 ? 1 : -1;
        case ComparisonType::First: return 1;
        case ComparisonType::Latest:
        case ComparisonType::Custom: return -1;
    }
    return -1;
}

JsonObject LooseValue(const std::optional<std::string>& value) { return value ? JsonObject(*value) : JsonObject(); }
JsonObject LooseValue(std::int32_t value) { return JsonObject(value); }
// Goes through the shortest decimal text that identifies the float: 0.1f becomes the double 0.1,
// where a plain cast would give 0.10000000149011612.
JsonObject LooseValue(float value) {
    // Infinities and NaN have no digits to shorten and are widened directly.
    if (!std::isfinite(value)) return JsonObject(static_cast<double>(value));
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double shortest = 0;
    std::from_chars(text, end, shortest);
    return JsonObject(shortest);
}

// --- The preferences store ---

template <class T> bool PreferencesTypeOperator<T>::Has(const std::string& key, const std::string&) const {
    // The second argument is ignored: preference keys have no domain.
    return Engine::PlayerPrefs::HasKey(key);
}

// A missing key reads as an empty string, not as nullopt; only Has tells the two apart.
std::optional<std::string> PreferencesStringOperator::GetPrefs(const std::string& key) const { return Engine::PlayerPrefs::GetString(key, ""); }
void PreferencesStringOperator::SetPrefs(const std::string& key, const std::optional<std::string>& value) const {
    // An absent value is stored as an empty string, so the key exists afterwards.
    Engine::PlayerPrefs::SetString(key, value.value_or(std::string()));
}
std::optional<std::string> PreferencesStringOperator::GetTypedValue(const JsonObject& value) const {
    if (value.IsNone()) return std::nullopt;
    // Numbers and booleans are not turned into text here, unlike in the persistent-data operator,
    // which passes them to the library.
    if (value.Kind() != JsonKind::Text) Refuse("String", value);
    return std::string(value.HeldText());
}

std::int32_t PreferencesIntOperator::GetPrefs(const std::string& key) const { return Engine::PlayerPrefs::GetInt(key, 0); }
void PreferencesIntOperator::SetPrefs(const std::string& key, const std::int32_t& value) const { Engine::PlayerPrefs::SetInt(key, value); }
std::int32_t PreferencesIntOperator::GetTypedValue(const JsonObject& value) const { return ToInt(value); }

float PreferencesFloatOperator::GetPrefs(const std::string& key) const { return Engine::PlayerPrefs::GetFloat(key, 0.0f); }
void PreferencesFloatOperator::SetPrefs(const std::string& key, const float& value) const { Engine::PlayerPrefs::SetFloat(key, value); }
float PreferencesFloatOperator::GetTypedValue(const JsonObject& value) const { return ToFloat(value); }

// --- Persistent-data domains ---

template <class T> bool PersistentDataTypeOperator<T>::Has(const std::string& key, const std::string& domain) const {
    return PersistentData::Has(key, domain);
}

template <class T> T PersistentDataTypeOperator<T>::Read(const std::string& key, const std::string& domain) const {
    if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        // Has is asked first so that a missing entry stays distinct from a stored empty string;
        // the numeric types below read as zero instead.
        if (!PersistentData::Has(key, domain)) return std::nullopt;
        return PersistentData::Get<std::string>(key, std::string(), domain);
    } else {
        return PersistentData::Get<T>(key, T{}, domain);
    }
}

template <class T> void PersistentDataTypeOperator<T>::Write(const std::string& key, const std::string& domain, const T& value) const {
    PersistentData::Set(key, value, domain);
}

template <class T> T PersistentDataTypeOperator<T>::Convert(const JsonObject& value) const { return ConvertLoose<T>(value); }

// The template bodies are in this source file, so other files can link only against the types
// instantiated here.
template class PreferencesTypeOperator<std::optional<std::string>>;
template class PreferencesTypeOperator<std::int32_t>;
template class PreferencesTypeOperator<float>;
template class PersistentDataTypeOperator<std::optional<std::string>>;
template class PersistentDataTypeOperator<std::int32_t>;
template class PersistentDataTypeOperator<float>;

// The operators are built on the first call and live until the program ends, so the returned
// reference can be kept. String and any unlisted value get the text operator.
const TypeOperator& PreferencesOperator(DataType type) {
    static const PreferencesStringOperator text;
    static const PreferencesIntOperator integer;
    static const PreferencesFloatOperator number;
    switch (type) {
        case DataType::Int: return integer;
        case DataType::Float: return number;
        default: return text;
    }
}

// Same selection and fallback as above, for operators that use the domain.
const TypeOperator& PersistentDataOperator(DataType type) {
    static const PersistentDataStringOperator text;
    static const PersistentDataIntOperator integer;
    static const PersistentDataFloatOperator number;
    switch (type) {
        case DataType::Int: return integer;
        case DataType::Float: return number;
        default: return text;
    }
}

}  // namespace Quenor::Ostrel
