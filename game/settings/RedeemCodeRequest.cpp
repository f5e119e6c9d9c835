/*
 * Turns the shipped address and the token from the environment into the GET that redeems a code,
 * and filters what comes back. Load fills the settings, Build makes a request from them or
 * refuses, and AcceptedReply cuts the raw body down to a short plain text, or to "error", before
 * the panel interprets it.
 */
#include "game/settings/RedeemCodeRequest.h"

#include <cctype>
#include <cstdlib>
#include <string_view>

#include "framework/core/LocaleRatingMail.h"
#include "framework/core/SettingsAsset.h"
#include "engine/core/TypeRegistry.h"

RedeemServiceSettings RedeemServiceSettings::Load() {
    RedeemServiceSettings settings;
    if (auto shipped = Quenor::Ostrel::LoadSettingsAsset<RedeemServiceSettings>(AssetPath)) settings.baseUrl = shipped->baseUrl;
    if (const char* token = std::getenv(TokenVariable)) settings.accessToken = token;
    return settings;
}

namespace {

// The parameter is unsigned because isalnum is undefined for a negative char, which a byte above
// 127 can be.
bool ReplyCharacter(unsigned char c) { return std::isalnum(c) || c == '_' || c == '.' || c == ',' || c == '+' || c == '-'; }

}  // namespace

std::optional<Engine::HttpRequest> RedeemCodeRequest::Build(const RedeemServiceSettings& settings, const std::string& code, int level) {
    if (settings.accessToken.empty() || !Engine::Http::IsSecureOrLoopback(settings.baseUrl)) return std::nullopt;
    Engine::HttpRequest request;
    request.method = "GET";
    request.url = settings.baseUrl;
    if (request.url.back() != '/') request.url += '/';
    request.url += "useRedeemCode?code=" + Quenor::Ostrel::BaseMailSender::EscapeURL(code) + "&level=" + std::to_string(level) + "&lang=English";
    request.headers.emplace_back("Access-Token", settings.accessToken);
    request.timeoutSeconds = TransportTimeoutSeconds;
    return request;
}

std::string RedeemCodeRequest::AcceptedReply(const std::string& body) {
    // Measured on the raw body, line ends included: 256 characters and a newline make 257 bytes
    // and are refused.
    if (body.size() > MaxReplyBytes) return "error";
    std::string text = body;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (text.empty()) return "error";
    for (unsigned char c : text)
        if (!ReplyCharacter(c)) return "error";
    return text;
}

// Type descriptions of RedeemCodeRequest.h.
LEXORA_TYPE(RedeemServiceSettings, "RedeemServiceSettings") { LEXORA_FIELD(baseUrl); }
