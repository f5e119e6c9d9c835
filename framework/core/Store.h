// The store a build is made for, or that installed the application.
#pragma once

#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

enum class Store {
    Unknown = -9999,
    Arcade = -2,
    AppStore = -1,
    PlayStore = 0,
    Amazon = 1,
    Huawei = 2,
    Samsung = 3,
    Xiaomi = 4,
    Oppo = 5,
    RuStore = 6,
};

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
