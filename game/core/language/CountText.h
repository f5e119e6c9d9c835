// A text that names a count of things, in the current language.
#pragma once

#include <string>

#include "framework/core/Localization.h"

namespace CountText {

// The text of `key` with its "%@" filled with `count`: for one, the key's "Singular" text where the
// language has one ("Win 1 level", not "Win 1 levels").
inline std::string Get(const std::string& key, int count) {
    using Quenor::Ostrel::Localization;
    auto table = Localization::Instance();
    const std::string singular = key + "Singular";
    std::string text = Localization::GetText(count == 1 && table && table->TextDict.count(singular) ? singular : key);
    const std::string number = std::to_string(count);
    for (std::size_t at = text.find("%@"); at != std::string::npos; at = text.find("%@", at + number.size())) text.replace(at, 2, number);
    return text;
}

}  // namespace CountText
