// The cloud merge of the player's profile (domain "Profile", "Profile"): a profile the player named
// or dressed stands over one made for them at a first start.
#pragma once

#include <optional>
#include <string>

#include "engine/core/TypeDeclare.h"
#include "framework/user/TrackedKeys.h"

class PlayerProfileCombinator : public Quenor::Ostrel::IDataCombinator {
public:
    // The cloud profile when the local one is missing or unreadable, or when the cloud one carries an
    // edit (name or avatar) the local one lacks; else the local stays.
    bool Combine(const std::optional<std::string>& serverValue, const std::optional<std::string>& localValue,
                 std::optional<std::string>& finalValue, std::string& reason) override;
};

LEXORA_DECLARE_TYPE(PlayerProfileCombinator);
