// The device's region, language and currency, from the platform's locale service (made through the
// registry on first use and kept for the run). Nothing is cached: each query asks the platform.
#pragma once

#include <string>

#include "framework/core/LocaleRatingMail.h"

namespace Quenor::Ostrel {

class PreciseLocale {
public:
    static std::string GetRegion();
    static std::string GetLanguage();
    static std::string GetLanguageID();
    static std::string GetCurrencyCode();
    static std::string GetCurrencySymbol();
    static BasePreciseLocale& Instance();
    static void Reset();   // tests
};

}  // namespace Quenor::Ostrel
