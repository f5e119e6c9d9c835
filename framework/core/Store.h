// The store a build is made for, or that installed the application.
#pragma once

#include "engine/core/TypeDeclare.h"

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

LEXORA_DECLARE_TYPE(Store);

}  // namespace Quenor::Ostrel
