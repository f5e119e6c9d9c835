// The link parser, on its own (no routines) so that the fuzz target can compile it in.
#include <string_view>
#include <vector>

#include "framework/core/TextHelpers.h"
#include "framework/links/DeeplinkManager.h"

namespace Quenor::Ostrel {

DeeplinkManager::Data DeeplinkManager::ParseAbsoluteURL(std::string_view url) {
    Data data;
    if (auto scheme = url.find("://"); scheme != std::string_view::npos) url = url.substr(scheme + 3);
    // Nothing left after the scheme gives an empty map, without even a "path" key.
    if (url.empty()) return data;
    auto parts = TextHelpers::Split(url, '?');
    // Written before the pairs, so a parameter named "path" replaces it.
    data["path"] = std::string(parts[0]);
    if (parts.size() < 2) return data;
    for (std::string_view pair : TextHelpers::Split(parts[1], '&')) {
        auto kv = TextHelpers::Split(pair, '=');
        // Values stay as written, so "%20" is not decoded.
        if (kv.size() >= 2) data[std::string(kv[0])] = std::string(kv[1]);
    }
    return data;
}

bool DeeplinkManager::IsOwnLink(std::string_view url, std::string_view scheme) {
    // The size test comes before the index it guards.
    if (scheme.empty() || url.size() <= scheme.size() || url[scheme.size()] != ':') return false;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(url[i]) != lower(scheme[i])) return false;
    }
    return true;
}

}  // namespace Quenor::Ostrel
