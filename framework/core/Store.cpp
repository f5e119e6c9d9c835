#include "framework/core/Store.h"
#include "engine/core/TypeRegistry.h"

// Type descriptions of Store.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(Store, "Quenor.Ostrel.Store") {
    t.Module("Quenor.Ostrel")
        .Value("Unknown", Store::Unknown)
        .Value("Arcade", Store::Arcade)
        .Value("AppStore", Store::AppStore)
        .Value("PlayStore", Store::PlayStore)
        .Value("Amazon", Store::Amazon)
        .Value("Huawei", Store::Huawei)
        .Value("Samsung", Store::Samsung)
        .Value("Xiaomi", Store::Xiaomi)
        .Value("Oppo", Store::Oppo)
        .Value("RuStore", Store::RuStore);
}
}  // namespace Quenor::Ostrel
