// The cloud merge of a text the game writes as its empty default when it is first read (the chosen
// language, the player's name): an empty local text is no choice of this install and takes the
// cloud's; any other local text stands, as the rule "Latest" keeps it.
#pragma once

#include <optional>
#include <string>

#include "engine/core/TypeDeclare.h"
#include "framework/user/TrackedKeys.h"

namespace Quenor::Ostrel {

class FilledTextCombinator : public IDataCombinator {
public:
    bool Combine(const std::optional<std::string>& serverValue, const std::optional<std::string>& localValue,
                 std::optional<std::string>& finalValue, std::string& reason) override;
};

LEXORA_DECLARE_TYPE(FilledTextCombinator);

}  // namespace Quenor::Ostrel
