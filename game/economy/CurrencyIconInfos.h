// The currency icon catalogue. Stand-in: the subsystem "Currency, inventory, shop and purchases" replaces it.
#pragma once

#include "engine/core/TypeRegistry.h"

class CurrencyIconInfos {
public:
    virtual ~CurrencyIconInfos() = default;
};

LEXORA_TYPE(CurrencyIconInfos, "CurrencyIconInfos") {}
