// The plain rules of asset bundles, kept free of routines: bundle paths and cache keys, the 128-bit
// content hash (its text, the manifest's line, a file's own), the records the device keeps and
// their older text form, and which server addresses may be asked.
#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"
#include "engine/core/TypeDeclare.h"
#include "framework/core/OstrelJsonMarkers.h"

namespace Quenor::Ostrel {

// A refused bundle name or folder.
class InvalidOperationException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

namespace Tools::Internal {

// One bundle held on the device.
struct BundleData {
    std::string Hash;   // 32 hexadecimal digits, as read from the manifest
    Engine::DateTime LastUsage;
    Engine::DateTime LastRefresh;
    bool IsPersistent = false;

    BundleData() = default;
    BundleData(std::string hash, Engine::DateTime lastUsage, Engine::DateTime lastRefresh, bool isPersistent)
        : Hash(std::move(hash)), LastUsage(lastUsage), LastRefresh(lastRefresh), IsPersistent(isPersistent) {}
    // The older text record "prefix|hash|yyyyMMdd|yyyyMMdd[|true|false]"; throws std::invalid_argument
    // when it has fewer than four fields or a date or truth value does not read.
    static BundleData FromText(std::string_view record);
    std::string ToString() const;
    BundleData Clone() const { return *this; }
};

LEXORA_DECLARE_TYPE(BundleData);

}  // namespace Tools::Internal

namespace AssetBundleNames {

using Tools::Internal::BundleData;
using RecordMap = std::map<std::string, BundleData>;

// "folder/name" with the folder's outer "/" removed; the name alone without a folder. Throws
// InvalidOperationException for a name containing "/" and for a name or folder part that could
// leave the cache as a file name ("." or "..", control characters).
std::string GetPath(std::string_view bundleName, std::string_view folder);
// The path with every "/" written "__".
std::string GetCacheKey(std::string_view localPath);
// A cache key that is one plain file name.
bool IsSafeCacheKey(std::string_view cacheKey);

// The text after the first "Hash: " whose next line starts with "  TypeTreeHash:"; none without one.
std::optional<std::string> ManifestHashText(std::string_view manifest);
// Exactly 32 hexadecimal digits, not all zero: the hash in lower case; otherwise none.
std::optional<std::string> ParseHash(std::string_view text);
// The first 128 bits of the bytes' SHA-256, as 32 lower-case hexadecimal digits.
std::string ContentHash(std::string_view bytes);

// The stored record map; throws std::runtime_error when the text does not read as one.
RecordMap ParseRecordMap(std::string_view json);
std::string WriteRecordMap(const RecordMap& records);

}  // namespace AssetBundleNames

}  // namespace Quenor::Ostrel
