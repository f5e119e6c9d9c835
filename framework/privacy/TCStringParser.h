// Reads the two fields of the stored IAB TCF v2 consent string that the re-consent rule needs.
//
// Only the core segment (the text before the first ".") is read: base64url, bits most significant
// first. A string that does not decode, or is too short for a field, throws TCStringError.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"

namespace Quenor::Ostrel::Privacy {

class TCStringError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TCStringParser {
public:
    static constexpr int LAST_UPDATED_START = 42, LAST_UPDATED_LENGTH = 36;
    static constexpr int CMP_ID_START = 78, CMP_ID_LENGTH = 12;

    // Of NativeData::TCString.
    static std::vector<bool> GetBitArray();
    static std::uint64_t GetField(int start, int length);
    static Engine::DateTime GetTCStringLastUpdateTime();
    static std::uint64_t GetCMPId();

    // The same on a given string.
    static std::vector<bool> BitsOf(std::string_view tcString);
    static std::uint64_t FieldOf(std::string_view tcString, int start, int length);
    static Engine::DateTime LastUpdateTimeOf(std::string_view tcString);
};

}  // namespace Quenor::Ostrel::Privacy
