// The redeem web service's request and reply. The base address is a setting
// (data/assets/settings/RedeemService.json) and the access token a secret one
// (LEXORA_RedeemAccessToken); the token travels only in its header, over https (plain http only to
// this machine, for tests), and neither it nor a code is ever logged.
#pragma once

#include <optional>
#include <string>

#include "engine/core/TypeDeclare.h"
#include "engine/net/Http.h"

struct RedeemServiceSettings {
    static constexpr const char* AssetPath = "assets/settings/RedeemService.json";
    static constexpr const char* TokenVariable = "LEXORA_RedeemAccessToken";

    std::string baseUrl;
    std::string accessToken;   // secret: from the environment, never from a file

    // The shipped address with the token from the environment; empty fields when unset.
    static RedeemServiceSettings Load();
};

class RedeemCodeRequest {
public:
    // The popup gives up after TimeoutSeconds on the game's clock; the transport's own limit only
    // catches a request the popup no longer watches.
    static constexpr int TimeoutSeconds = 10;
    static constexpr int TransportTimeoutSeconds = 3 * TimeoutSeconds;
    static constexpr double RetryDelaySeconds = 3;
    static constexpr int MaxRetries = 2;
    // Longer replies are refused unread: a reward fits in far fewer bytes.
    static constexpr std::size_t MaxReplyBytes = 256;

    // The GET of base + "useRedeemCode" with code, level and lang, and the token header; none when the
    // settings cannot carry the token safely (no token, no address, an address that is not allowed).
    static std::optional<Engine::HttpRequest> Build(const RedeemServiceSettings& settings, const std::string& code, int level);
    // The reply text the settings panel reads: trailing line ends dropped; "error" for a reply that is
    // too long, empty, or holds anything but letters, digits and ". , _ + -".
    static std::string AcceptedReply(const std::string& body);
};

LEXORA_DECLARE_TYPE(RedeemServiceSettings);
