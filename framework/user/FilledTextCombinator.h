// The cloud merge of a text the game writes as its empty default when it is first read (the chosen
// language, the player's name): an empty local text is no choice of this install and takes the
// cloud's; any other local text stands, as the rule "Latest" keeps it.
#pragma once

#include <optional>
#include <string>

#include "engine/core/TypeRegistry.h"
#include "framework/user/TrackedKeys.h"

namespace Quenor::Ostrel {

class FilledTextCombinator : public IDataCombinator {
public:
    bool Combine(const std::optional<std::string>& serverValue, const std::optional<std::string>& localValue,
                 std::optional<std::string>& finalValue, std::string& reason) override;
};

LEXORA_TYPE(FilledTextCombinator, "Quenor.Ostrel.FilledTextCombinator") { t.Module("Quenor.Ostrel").Interface<IDataCombinator>(); }

}  // namespace Quenor::Ostrel
