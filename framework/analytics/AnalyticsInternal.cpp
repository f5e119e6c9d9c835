/*
 * Turns remote settings, ids and store values into forms the analytics services can use directly.
 * The three functions keep no state and do not call one another. A remote text that fails to parse
 * becomes a warning and an empty result, so callers need a fallback but no handler for a parse
 * error.
 */
#include "framework/analytics/AnalyticsInternal.h"

#include "framework/core/Initializer.h"
#include "framework/core/Log.h"
#include "framework/core/OstrelJson.h"
#include "framework/core/RemoteConfigManager.h"

namespace Quenor::Ostrel::AnalyticsInternal {

std::optional<JsonObject> ReadRemoteJson(std::string_view key) {
    auto text = RemoteConfigManager::GetStringValue(key);
    if (!text || text->empty()) return std::nullopt;
    try {
        JsonObject node = OstrelJson::Deserialize(*text);
        // Text that parses to nothing counts as absent, so a caller holding a result need not test
        // IsNone() itself.
        if (node.IsNone()) return std::nullopt;
        return node;
    } catch (const std::exception& e) {
        Log::Warning("DATA", std::string(key) + " cannot be read: " + e.what());
        return std::nullopt;
    }
}

std::string Mask(std::string_view id) {
    if (Initializer::IsDebug || id.empty()) return std::string(id);
    // An id "abcdef" becomes "abcd…"; an empty one has already been returned, so a log line shows
    // no lone ellipsis.
    return std::string(id.substr(0, 4)) + "…";
}

std::string StoreName(Store store) {
    switch (store) {
        case Store::Arcade: return "Arcade";
        case Store::AppStore: return "AppStore";
        case Store::PlayStore: return "PlayStore";
        case Store::Amazon: return "Amazon";
        case Store::Huawei: return "Huawei";
        case Store::Samsung: return "Samsung";
        case Store::Xiaomi: return "Xiaomi";
        case Store::Oppo: return "Oppo";
        case Store::RuStore: return "RuStore";
        // A store without a case above gives "Unknown" instead of failing, so a newly added store
        // needs its own case to be named.
        default: return "Unknown";
    }
}

}  // namespace Quenor::Ostrel::AnalyticsInternal
