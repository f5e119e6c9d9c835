// The symmetric cipher of data at rest: corrected block TEA (XXTEA) under a 128-bit key taken from a key text.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Quenor::Ostrel {

// A text that is not valid Base64.
class FormatException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Stateless; every operation may run on any thread.
class OstrelEncryption {
public:
    // 4 x ceil(L / 4) bytes (data of 1 to 4 bytes gives 8: one word cannot be enciphered reversibly).
    // Empty data or an empty key: the data comes back unchanged.
    static std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> data, std::string_view key);
    // The plain data followed by the zero bytes that filled its last word.
    static std::vector<std::uint8_t> Decrypt(std::span<const std::uint8_t> data, std::string_view key);

    // UTF-8 bytes of the text, enciphered, as standard Base64 with "=" padding.
    static std::string Encrypt(std::string_view text, std::string_view key);
    // Base64 decoded, deciphered, read as UTF-8 (the filling comes back as U+0000 characters).
    // Throws FormatException for a text that is not valid Base64.
    static std::string Decrypt(std::string_view base64, std::string_view key);

    // Little-endian 32-bit words, the last one filled up with zero bytes.
    static std::vector<std::uint32_t> ToLongs(std::span<const std::uint8_t> data);
    static std::vector<std::uint8_t> ToBytes(std::span<const std::uint32_t> words);

    static std::string ToBase64(std::span<const std::uint8_t> data);
    // Throws FormatException; white space is skipped.
    static std::vector<std::uint8_t> FromBase64(std::string_view text);
};

}  // namespace Quenor::Ostrel
