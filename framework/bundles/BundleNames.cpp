/*
 * Turns a bundle name and folder into one relative path and a flat cache key, reads the hash that
 * identifies a bundle's content, and converts stored records to and from text. A hash passes from
 * ManifestHashText, which only cuts it out of the manifest, through ParseHash, which checks it and
 * lowers its case, and can then be compared as text with the result of ContentHash. Bad names and
 * records end in exceptions, while a manifest or hash that does not read gives an empty optional.
 */
#include "framework/bundles/BundleNames.h"

#include <algorithm>
#include <cctype>
#include <regex>

#include "framework/core/Hash.h"
#include "framework/core/OstrelJson.h"
#include "framework/core/OstrelJsonDates.h"
#include "framework/core/TextHelpers.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

namespace {

std::string_view Trimmed(std::string_view text, char c) {
    while (!text.empty() && text.front() == c) text.remove_prefix(1);
    while (!text.empty() && text.back() == c) text.remove_suffix(1);
    return text;
}

// An empty part passes unchecked, because IsPlainFileName itself refuses the empty string.
void RefuseUnsafe(std::string_view part, std::string_view what) {
    if (!part.empty() && !TextHelpers::IsPlainFileName(part))
        throw InvalidOperationException("Bundle " + std::string(what) + " is not a plain name: " + std::string(part));
}

Engine::DateTime Day(std::string_view text) {
    auto date = JsonDates::ParseExact(text, "yyyyMMdd");
    if (!date) throw std::invalid_argument("not a date: " + std::string(text));
    return *date;
}

}  // namespace

namespace Tools::Internal {

BundleData BundleData::FromText(std::string_view record) {
    const auto fields = TextHelpers::Split(record, '|');
    if (fields.size() < 4) throw std::invalid_argument("fewer than four fields");
    // The first field is skipped: "x|ab|20240102|20240103" gives the hash "ab". Persistence starts
    // as false, which is the result for a record of only four fields.
    BundleData data(std::string(fields[1]), Day(fields[2]), Day(fields[3]), false);
    if (fields.size() > 4) {
        std::string flag(fields[4]);
        // Lowering the case lets "True" and "TRUE" read as true; an empty fifth field is neither
        // word and throws. The unsigned char parameter matters, since tolower is undefined for
        // negative values.
        std::transform(flag.begin(), flag.end(), flag.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (flag == "true") data.IsPersistent = true;
        else if (flag != "false") throw std::invalid_argument("not a truth value: " + std::string(fields[4]));
    }
    return data;
}

std::string BundleData::ToString() const {
    // Starts at the hash, with no prefix field before it, and keeps only the day of both times.
    return Hash + "|" + JsonDates::Format(LastUsage, "yyyyMMdd") + "|" + JsonDates::Format(LastRefresh, "yyyyMMdd") +
           (IsPersistent ? "|true" : "|false");
}

}  // namespace Tools::Internal

namespace AssetBundleNames {

std::string GetPath(std::string_view bundleName, std::string_view folder) {
    if (bundleName.find('/') != std::string_view::npos)
        throw InvalidOperationException("Bundle name should not contain '/': " + std::string(bundleName));
    RefuseUnsafe(bundleName, "name");
    std::string_view inner = Trimmed(folder, '/');
    if (inner.empty()) return std::string(bundleName);
    for (std::string_view part : TextHelpers::Split(inner, '/')) RefuseUnsafe(part, "folder");
    return std::string(inner) + "/" + std::string(Trimmed(bundleName, '/'));
}

std::string GetCacheKey(std::string_view localPath) {
    std::string key;
    for (char c : localPath) {
        if (c == '/') key += "__";
        else key += c;
    }
    return key;
}

bool IsSafeCacheKey(std::string_view cacheKey) { return TextHelpers::IsPlainFileName(cacheKey); }

std::optional<std::string> ManifestHashText(std::string_view manifest) {
    // Compiled once, on the first call. The dot matches neither a newline nor a carriage return,
    // so the captured text stays within one line, and a line ending in "\r\n" is passed over in
    // favour of a later match.
    static const std::regex line("Hash: (.*)\n  TypeTreeHash:");
    std::match_results<std::string_view::const_iterator> match;
    if (!std::regex_search(manifest.begin(), manifest.end(), match, line)) return std::nullopt;
    return match[1].str();
}

std::optional<std::string> ParseHash(std::string_view text) {
    text = TextHelpers::TrimSpace(text);
    if (text.size() != 32) return std::nullopt;
    std::string hash;
    bool zero = true;
    for (char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
        hash += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        zero = zero && c == '0';
    }
    // An all-zero hash counts as no hash, so callers need to test only for an empty optional.
    if (zero) return std::nullopt;
    return hash;
}

std::string ContentHash(std::string_view bytes) { return Hash::GetSHA256Hash(bytes).substr(0, 32); }

RecordMap ParseRecordMap(std::string_view json) {
    JsonObject node = OstrelJson::Deserialize(json);
    // Checked before the typed conversion, so that valid JSON of another kind, such as "[]", gets
    // this message.
    if (node.Kind() != JsonKind::Object) throw std::runtime_error("the record map is not a JSON object");
    return OstrelJson::Deserialize<RecordMap>(node);
}

std::string WriteRecordMap(const RecordMap& records) { return OstrelJson::Serialize(records); }

}  // namespace AssetBundleNames

}  // namespace Quenor::Ostrel

// Type descriptions of BundleNames.h.
namespace Quenor::Ostrel::Tools::Internal {
LEXORA_TYPE(BundleData, "Quenor.Ostrel.Tools.Internal.BundleData") {
    t.Module("Quenor.Ostrel").Mark(JsonSerializable{});
    LEXORA_FIELD(Hash); LEXORA_FIELD(LastUsage); LEXORA_FIELD(LastRefresh); LEXORA_FIELD(IsPersistent);
}
}  // namespace Quenor::Ostrel::Tools::Internal
