// The text cipher's decoders on any input, and its round trip: no crash, no hang.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "framework/core/OstrelEncryption.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Quenor::Ostrel::FormatException;
    using Quenor::Ostrel::OstrelEncryption;
    // The first bytes pick the key text, the rest is the data.
    std::size_t keyLength = size ? data[0] % 24 : 0;
    if (keyLength + 1 > size) keyLength = size ? size - 1 : 0;
    std::string key(reinterpret_cast<const char*>(data) + (size ? 1 : 0), keyLength);
    std::size_t offset = size ? 1 + keyLength : 0;
    std::span<const std::uint8_t> body(data + offset, size - offset);
    std::string_view text(reinterpret_cast<const char*>(body.data()), body.size());

    try {
        (void)OstrelEncryption::Decrypt(text, key);
    } catch (const FormatException&) {
    }
    (void)OstrelEncryption::Decrypt(body, key);
    auto enciphered = OstrelEncryption::Encrypt(body, key);
    auto plain = OstrelEncryption::Decrypt(enciphered, key);
    if (!key.empty() && !body.empty() && !std::equal(body.begin(), body.end(), plain.begin())) std::abort();
    return 0;
}
