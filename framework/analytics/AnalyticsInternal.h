// Helpers the analytics services share: remote JSON settings, id masking, store names.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/core/JsonObject.h"
#include "framework/core/Store.h"

namespace Quenor::Ostrel::AnalyticsInternal {

// The remote value of `key` parsed as JSON; none when absent, empty or broken (the broken case logged).
std::optional<JsonObject> ReadRemoteJson(std::string_view key);
// Ids in log lines: whole in a debug build, else only their first four characters.
std::string Mask(std::string_view id);
// The store's enumeration name ("PlayStore").
std::string StoreName(Store store);

}  // namespace Quenor::Ostrel::AnalyticsInternal
