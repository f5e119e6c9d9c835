/*
 * Forwards each locale query to one platform service object, fetched through the registry on first
 * use and held in a function-local static until Reset.
 */
#include "framework/platform/PreciseLocale.h"

#include <memory>
#include <stdexcept>

#include "framework/core/ReflectionHelper.h"

namespace Quenor::Ostrel {

namespace {
std::shared_ptr<BasePreciseLocale>& Held() {
    static std::shared_ptr<BasePreciseLocale> instance;
    return instance;
}
}  // namespace

BasePreciseLocale& PreciseLocale::Instance() {
    auto& held = Held();
    // Only a successful lookup is kept; after a failure the exception is thrown and the next query
    // looks again.
    if (!held) held = ReflectionHelper::GetServiceInstance<BasePreciseLocale>();
    if (!held) throw std::runtime_error("No locale service");
    return *held;
}

// This and the queries below go through Instance, so any of them can be the first use, and can
// throw when there is no service.
std::string PreciseLocale::GetRegion() { return Instance().GetRegion(); }
std::string PreciseLocale::GetLanguage() { return Instance().GetLanguage(); }
std::string PreciseLocale::GetLanguageID() { return Instance().GetLanguageID(); }
std::string PreciseLocale::GetCurrencyCode() { return Instance().GetCurrencyCode(); }
std::string PreciseLocale::GetCurrencySymbol() { return Instance().GetCurrencySymbol(); }
void PreciseLocale::Reset() { Held().reset(); }

}  // namespace Quenor::Ostrel
