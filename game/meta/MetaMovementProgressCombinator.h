// The cloud merge of one movement's saved progress (domain "MetaMovements", "collection_<id>"): the
// record that took the player further stands, whichever device holds it.
#pragma once

#include <optional>
#include <string>

#include "engine/core/TypeDeclare.h"
#include "framework/user/TrackedKeys.h"

class MetaMovementProgressCombinator : public Quenor::Ostrel::IDataCombinator {
public:
    // The cloud record when it is further on (completed, then more paintings collected, then more
    // won levels on the paintings), or when there is no readable local one; else the local stays.
    bool Combine(const std::optional<std::string>& serverValue, const std::optional<std::string>& localValue,
                 std::optional<std::string>& finalValue, std::string& reason) override;
};

LEXORA_DECLARE_TYPE(MetaMovementProgressCombinator);
