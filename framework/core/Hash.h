// Lower-case hexadecimal digests of a text's UTF-8 bytes.
#pragma once

#include <string>
#include <string_view>

struct evp_md_st;   // OpenSSL's EVP_MD

namespace Quenor::Ostrel {

class Hash {
public:
    // Throws std::runtime_error when the digest cannot be computed.
    static std::string GetHash(const evp_md_st* algorithm, std::string_view input);
    static std::string GetSHA256Hash(std::string_view input);   // 64 characters
    static std::string GetSHA512Hash(std::string_view input);   // 128 characters
};

}  // namespace Quenor::Ostrel
