#include "framework/core/OstrelEncryption.h"

#include <array>
#include <bit>
#include <cstring>

#include "framework/core/TextHelpers.h"
#include "framework/core/Utf16Text.h"

namespace Quenor::Ostrel {

namespace {

constexpr std::uint32_t kDelta = 0x9E3779B9u;

// The key text doubled until it holds 16 UTF-16 units; its first 16 units as UTF-8, first 16 bytes as words.
std::array<std::uint32_t, 4> KeyWords(std::string_view key) {
    std::u16string units = Tools::ToUtf16(key);
    while (!units.empty() && units.size() < 16) units += units;
    units.resize(std::min<std::size_t>(units.size(), 16));
    std::string bytes = Tools::ToUtf8(units);
    std::array<std::uint32_t, 4> k{};
    for (std::size_t i = 0; i < 16 && i < bytes.size(); ++i)
        k[i / 4] |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * (i % 4));
    return k;
}

inline std::uint32_t Mx(std::uint32_t y, std::uint32_t z, std::uint32_t sum, std::size_t p, std::uint32_t e,
                        const std::array<std::uint32_t, 4>& k) {
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
}

void EncipherWords(std::vector<std::uint32_t>& v, const std::array<std::uint32_t, 4>& k) {
    std::size_t n = v.size();
    std::uint32_t q = 6 + 52 / static_cast<std::uint32_t>(n);
    std::uint32_t sum = 0, z = v[n - 1], y;
    while (q-- > 0) {
        sum += kDelta;
        std::uint32_t e = (sum >> 2) & 3;
        std::size_t p = 0;
        for (; p < n - 1; ++p) {
            y = v[p + 1];
            z = v[p] += Mx(y, z, sum, p, e, k);
        }
        y = v[0];
        z = v[n - 1] += Mx(y, z, sum, p, e, k);
    }
}

void DecipherWords(std::vector<std::uint32_t>& v, const std::array<std::uint32_t, 4>& k) {
    std::size_t n = v.size();
    std::uint32_t q = 6 + 52 / static_cast<std::uint32_t>(n);
    std::uint32_t sum = q * kDelta, y = v[0], z;
    while (sum != 0) {
        std::uint32_t e = (sum >> 2) & 3;
        std::size_t p = n - 1;
        for (; p > 0; --p) {
            z = v[p - 1];
            y = v[p] -= Mx(y, z, sum, p, e, k);
        }
        z = v[n - 1];
        y = v[0] -= Mx(y, z, sum, p, e, k);
        sum -= kDelta;
    }
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

// Little-endian words: on a little-endian machine the bytes as they lie.
std::vector<std::uint32_t> OstrelEncryption::ToLongs(std::span<const std::uint8_t> data) {
    std::vector<std::uint32_t> words((data.size() + 3) / 4, 0);
    if constexpr (std::endian::native == std::endian::little) {
        if (!data.empty()) std::memcpy(words.data(), data.data(), data.size());
    } else {
        for (std::size_t i = 0; i < data.size(); ++i) words[i / 4] |= static_cast<std::uint32_t>(data[i]) << (8 * (i % 4));
    }
    return words;
}

std::vector<std::uint8_t> OstrelEncryption::ToBytes(std::span<const std::uint32_t> words) {
    std::vector<std::uint8_t> bytes(words.size() * 4);
    if constexpr (std::endian::native == std::endian::little) {
        if (!words.empty()) std::memcpy(bytes.data(), words.data(), bytes.size());
    } else {
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(words[i / 4] >> (8 * (i % 4)));
    }
    return bytes;
}

std::vector<std::uint8_t> OstrelEncryption::Encrypt(std::span<const std::uint8_t> data, std::string_view key) {
    if (data.empty() || key.empty()) return {data.begin(), data.end()};
    auto v = ToLongs(data);
    if (v.size() < 2) v.resize(2, 0);   // two words at least, so that Decrypt can undo it
    EncipherWords(v, KeyWords(key));
    return ToBytes(v);
}

std::vector<std::uint8_t> OstrelEncryption::Decrypt(std::span<const std::uint8_t> data, std::string_view key) {
    if (data.empty() || key.empty()) return {data.begin(), data.end()};
    auto v = ToLongs(data);
    if (v.size() >= 2) DecipherWords(v, KeyWords(key));   // a single word was never enciphered by Encrypt
    return ToBytes(v);
}

std::string OstrelEncryption::Encrypt(std::string_view text, std::string_view key) {
    if (text.empty() || key.empty()) return std::string(text);
    auto bytes = Encrypt(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), key);
    return ToBase64(bytes);
}

std::string OstrelEncryption::Decrypt(std::string_view base64, std::string_view key) {
    if (base64.empty() || key.empty()) return std::string(base64);
    auto plain = Decrypt(FromBase64(base64), key);
    return Tools::SanitizeUtf8(std::string_view(reinterpret_cast<const char*>(plain.data()), plain.size()));
}

std::string OstrelEncryption::ToBase64(std::span<const std::uint8_t> data) {
    std::string out;
    out.reserve((data.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < data.size(); i += 3) {
        std::uint32_t w = (std::uint32_t{data[i]} << 16) | (std::uint32_t{data[i + 1]} << 8) | data[i + 2];
        out += kAlphabet[w >> 18];
        out += kAlphabet[(w >> 12) & 63];
        out += kAlphabet[(w >> 6) & 63];
        out += kAlphabet[w & 63];
    }
    if (i + 1 == data.size()) {
        std::uint32_t w = std::uint32_t{data[i]} << 16;
        out += kAlphabet[w >> 18];
        out += kAlphabet[(w >> 12) & 63];
        out += "==";
    } else if (i + 2 == data.size()) {
        std::uint32_t w = (std::uint32_t{data[i]} << 16) | (std::uint32_t{data[i + 1]} << 8);
        out += kAlphabet[w >> 18];
        out += kAlphabet[(w >> 12) & 63];
        out += kAlphabet[(w >> 6) & 63];
        out += '=';
    }
    return out;
}

std::vector<std::uint8_t> OstrelEncryption::FromBase64(std::string_view text) {
    std::string digits;
    digits.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') digits += c;
    if (digits.size() % 4 != 0) throw FormatException("The input is not a valid Base-64 string: its length is not a multiple of 4.");
    std::size_t pad = 0;
    while (pad < 2 && pad < digits.size() && digits[digits.size() - 1 - pad] == '=') ++pad;
    std::vector<std::uint8_t> out;
    out.reserve(digits.size() / 4 * 3);
    std::uint32_t acc = 0;
    int bits = 0;
    for (std::size_t i = 0; i < digits.size() - pad; ++i) {
        int v = TextHelpers::Base64Digit(digits[i]);
        if (v < 0) throw FormatException("The input is not a valid Base-64 string: it holds a character outside the alphabet.");
        acc = (acc << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>(acc >> bits));
            acc &= (1u << bits) - 1;
        }
    }
    return out;
}

}  // namespace Quenor::Ostrel
