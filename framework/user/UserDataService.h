// The user-data web service's settings (the data asset "UserDataService"): the base address that
// ships, none by default, and the hosts an address may name. The remote settings may change the
// address, so every request checks it again.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/TypeDeclare.h"
#include "framework/core/OstrelJsonMarkers.h"

namespace Quenor::Ostrel {

class UserDataService {
public:
    static constexpr const char* ASSET_NAME = "UserDataService";

    std::string ApiUrl;
    // Hosts an https address may name (letter case ignored).
    std::vector<std::string> AllowedHosts;

    // The asset; defaults (no address, no host) when it is missing.
    static const UserDataService& Instance();
    static void Reset();   // tests

    // The player's item: the base address, "/", the application identifier, "/items/" and the user
    // id, each segment percent-encoded. None, with the reason, unless the address is https on an
    // allowed host (or http on the loopback address, for tests) and the id is a UUID.
    static std::optional<std::string> ItemUrl(const std::string& apiUrl, const std::string& applicationId,
                                              const std::optional<std::string>& userId, std::string& why);
    // Percent-encodes all but letters, digits, "-", "_" and "~" (and "." outside the dot segments).
    static std::string EncodeSegment(const std::string& segment);
};

LEXORA_DECLARE_TYPE(UserDataService);

}  // namespace Quenor::Ostrel
