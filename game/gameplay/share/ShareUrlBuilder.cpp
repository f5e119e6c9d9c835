/*
 * Turns a level payload into a share link and back, and reads the shortener's reply. Build chains
 * the static steps: ToJson, Gzip, Base64Url, then the query string; FromBase64Url and Gunzip undo
 * the last two for whoever decodes a link. The steps hold no state beyond the base address. Bad
 * input comes back as an empty optional, while a failed Gzip comes back as an empty vector, which
 * Build would write as an empty "&l=".
 */
#include "game/gameplay/share/ShareUrlBuilder.h"

#include <zlib.h>

#include <exception>

#include "framework/core/OstrelJson.h"

namespace {

// The position of a character is its 6-bit value, so the order must match the ranges in
// Base64UrlValue.
constexpr const char* kBase64Url = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

int Base64UrlValue(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}

}  // namespace

// Build adds its own "/?", so a kept slash would be doubled.
ShareUrlBuilder::ShareUrlBuilder(std::string baseUrl) : _baseUrl(std::move(baseUrl)) {
    while (!_baseUrl.empty() && _baseUrl.back() == '/') _baseUrl.pop_back();
}

std::string ShareUrlBuilder::Build(const SharePayload& payload, const std::string& senderName, const std::string& langIso) const {
    const std::string json = LevelDataSerializer::ToJson(payload);
    std::string link = _baseUrl + "/?v=1&lng=" + PercentEncode(langIso.empty() ? "en" : langIso);
    if (!senderName.empty()) link += "&s=" + PercentEncode(senderName);
    // No PercentEncode here: unpadded base64url uses only characters that a query carries as they
    // are.
    link += "&l=" + Base64Url(Gzip(json));
    return link;
}

std::vector<std::uint8_t> ShareUrlBuilder::Gzip(std::string_view bytes) {
    // Zeroed, because zlib reads the allocator fields during init and takes null as its default
    // allocators.
    z_stream z{};
    // 15 window bits plus 16: a gzip header and trailer.
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    // deflate is called just once, so the buffer must hold the whole result; otherwise it doesn't
    // reach Z_STREAM_END and the output is emptied below.
    std::vector<std::uint8_t> out(deflateBound(&z, static_cast<uLong>(bytes.size())) + 32);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&z, Z_FINISH);
    out.resize(result == Z_STREAM_END ? z.total_out : 0);
    deflateEnd(&z);
    return out;
}

std::optional<std::string> ShareUrlBuilder::Gunzip(const std::vector<std::uint8_t>& bytes) {
    z_stream z{};
    if (inflateInit2(&z, 15 + 16) != Z_OK) return std::nullopt;
    z.next_in = const_cast<Bytef*>(bytes.data());
    z.avail_in = static_cast<uInt>(bytes.size());
    std::string out;
    char buffer[4096];
    int result = Z_OK;
    // One round per 4096 bytes of output: 10000 bytes of text take three rounds, the last adding
    // 1808.
    while (result == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        result = inflate(&z, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - z.avail_out);
        if (result == Z_OK && z.avail_in == 0 && z.avail_out != 0) break;   // cut off
    }
    // Bytes left after the gzip trailer also make the input invalid.
    const bool whole = result == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    if (!whole) return std::nullopt;
    return out;
}

std::string ShareUrlBuilder::Base64Url(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t k = 0;
    for (; k + 2 < bytes.size(); k += 3) {
        const unsigned v = (bytes[k] << 16) | (bytes[k + 1] << 8) | bytes[k + 2];
        out += kBase64Url[(v >> 18) & 63];
        out += kBase64Url[(v >> 12) & 63];
        out += kBase64Url[(v >> 6) & 63];
        out += kBase64Url[v & 63];
    }
    // One byte left gives two characters, two bytes give three, with zero bits filling the last:
    // 0x4D becomes "TQ".
    if (k + 1 == bytes.size()) {
        const unsigned v = bytes[k] << 16;
        out += kBase64Url[(v >> 18) & 63];
        out += kBase64Url[(v >> 12) & 63];
    } else if (k + 2 == bytes.size()) {
        const unsigned v = (bytes[k] << 16) | (bytes[k + 1] << 8);
        out += kBase64Url[(v >> 18) & 63];
        out += kBase64Url[(v >> 12) & 63];
        out += kBase64Url[(v >> 6) & 63];
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> ShareUrlBuilder::FromBase64Url(std::string_view text) {
    // A lone last character carries 6 bits, too few for a byte.
    if (text.size() % 4 == 1) return std::nullopt;
    std::vector<std::uint8_t> out;
    unsigned buffer = 0;
    int bits = 0;
    for (char c : text) {
        const int v = Base64UrlValue(c);
        if (v < 0) return std::nullopt;
        // Old bits are never cleared; they shift out at the top and the 0xFF mask hides them. "TQ"
        // is 19 and 16, so 1232 with 12 bits, and 1232 >> 4 is 0x4D.
        buffer = (buffer << 6) | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((buffer >> bits) & 0xFF));
        }
    }
    return out;
}

std::string ShareUrlBuilder::PercentEncode(std::string_view utf8) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so that bytes from 0x80 up give a valid index into `hex`: "ş" is C5 9F and becomes
    // %C5%9F.
    for (unsigned char c : utf8) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
                                c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::optional<std::string> ShareUrlBuilder::ParseShortenResponse(std::string_view reply, std::string* error) {
    try {
        const Quenor::Ostrel::JsonObject root = Quenor::Ostrel::OstrelJson::Deserialize(reply);
        const Quenor::Ostrel::JsonDict* members = root.AsDict();
        if (!members) {
            if (error) *error = "the reply is not a JSON object";
            return std::nullopt;
        }
        const Quenor::Ostrel::JsonObject* link = members->Find("short");
        std::optional<std::string> text =
            link && link->Kind() == Quenor::Ostrel::JsonKind::Text ? link->StringValue() : std::nullopt;
        if (!text || text->empty()) {
            if (error) *error = "the reply has no short link";
            return std::nullopt;
        }
        return text;
    } catch (const std::exception& e) {
        // A parse failure ends here, so callers see a missing link and not an exception.
        if (error) *error = e.what();
        return std::nullopt;
    }
}
