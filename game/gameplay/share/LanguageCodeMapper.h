// The level-share link's language code of a framework language ("en" for those it has none for).
#pragma once

#include <string>

#include "framework/core/Language.h"

class LanguageCodeMapper {
public:
    static std::string ToIso(Quenor::Ostrel::GameData::Language language);
};
