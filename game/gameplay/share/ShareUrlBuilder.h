// The level-share link: <base>/?v=1&lng=<iso>&s=<sender>&l=<payload>, the payload being the level's
// JSON gzipped (best compression) and written as unpadded base64url. Free of anything above the
// engine core but zlib, so the fuzzers can link it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/gameplay/share/LevelDataSerializer.h"

class ShareUrlBuilder {
public:
    // Every trailing '/' of the base is dropped.
    explicit ShareUrlBuilder(std::string baseUrl);
    const std::string& BaseUrl() const { return _baseUrl; }

    // The sender's "&s=" is left out when the name is empty; an empty iso is "en".
    std::string Build(const SharePayload& payload, const std::string& senderName, const std::string& langIso) const;

    static std::vector<std::uint8_t> Gzip(std::string_view bytes);
    // None when the bytes are not one whole gzip member.
    static std::optional<std::string> Gunzip(const std::vector<std::uint8_t>& bytes);
    static std::string Base64Url(const std::vector<std::uint8_t>& bytes);
    // None for a character outside the alphabet or an impossible length.
    static std::optional<std::vector<std::uint8_t>> FromBase64Url(std::string_view text);
    // RFC 3986: every byte outside A-Z a-z 0-9 - . _ ~ as %XX (upper-case hex).
    static std::string PercentEncode(std::string_view utf8);

    // The short link of the shortener's reply ({"short": …}): none for a reply that is not JSON, is
    // not an object or has no non-empty "short" text; `error` says why.
    static std::optional<std::string> ParseShortenResponse(std::string_view reply, std::string* error = nullptr);

private:
    std::string _baseUrl;
};
