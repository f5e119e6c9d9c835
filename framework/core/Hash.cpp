/*
 * Computes a digest with OpenSSL in one pass over the input and writes it out as lower-case
 * hexadecimal, two characters per byte.
 */
#include "framework/core/Hash.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace Quenor::Ostrel {

std::string Hash::GetHash(const evp_md_st* algorithm, std::string_view input) {
    // The digest context is released on every path.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    // The null checks stand first so that the OpenSSL calls are not reached without a context or
    // algorithm.
    if (!ctx || !algorithm || EVP_DigestInit_ex(ctx.get(), algorithm, nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), input.data(), input.size()) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), digest, &size) != 1)
        throw std::runtime_error("digest failed");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (unsigned int i = 0; i < size; ++i) {
        // High half first: byte 0x3a gives '3' (0x3a >> 4) and then 'a' (0x3a & 15 = 10).
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

std::string Hash::GetSHA256Hash(std::string_view input) { return GetHash(EVP_sha256(), input); }
std::string Hash::GetSHA512Hash(std::string_view input) { return GetHash(EVP_sha512(), input); }

}  // namespace Quenor::Ostrel
