/*
 * Reads numbers out of a consent string by bit position. BitsOf turns the core segment into bits,
 * FieldOf joins a range of them into a number, and the remaining methods apply FieldOf or BitsOf
 * to fixed fields or to the string held by NativeData. Bad input raises TCStringError.
 */
#include "framework/privacy/TCStringParser.h"

#include "framework/core/NativeData.h"
#include "framework/core/TextHelpers.h"

namespace Quenor::Ostrel::Privacy {

std::vector<bool> TCStringParser::BitsOf(std::string_view tcString) {
    // Only the part before the first dot is decoded; without a dot, find gives npos and the whole
    // string is taken.
    std::string core(tcString.substr(0, tcString.find('.')));
    for (char& c : core) {
        if (c == '-') c = '+';
        else if (c == '_') c = '/';
    }
    // Padding adds nothing: the tail's length alone says how many bytes it holds.
    while (!core.empty() && core.back() == '=') core.pop_back();
    std::vector<bool> bits;
    bits.reserve(core.size() * 6);
    std::uint32_t group = 0;
    int count = 0;
    for (std::size_t i = 0; i < core.size(); ++i) {
        int value = TextHelpers::Base64Digit(core[i]);
        if (value < 0) throw TCStringError("TCString is not base64url");
        group = (group << 6) | static_cast<std::uint32_t>(value);
        if (++count == 4) {
            for (int b = 23; b >= 0; --b) bits.push_back((group >> b) & 1u);
            group = 0;
            count = 0;
        }
    }
    // The padded tail: 2 sextets give one byte, 3 give two.
    if (count == 1) throw TCStringError("TCString is not base64url");
    if (count > 1) {
        int bytes = count - 1;
        // Moves the tail to the top of the 24 bits. Three sextets fill 18 bits and shift by 6;
        // bits 23 to 8 are then read and the two lowest sextet bits dropped.
        group <<= 6 * (4 - count);
        for (int b = 23; b >= 24 - bytes * 8; --b) bits.push_back((group >> b) & 1u);
    }
    return bits;
}

// The first bit read becomes the highest: bits 1, 0, 1 give 5. A length of 0 gives 0.
std::uint64_t TCStringParser::FieldOf(std::string_view tcString, int start, int length) {
    if (start < 0 || length < 0 || length > 64) throw TCStringError("TCString field out of range");
    std::vector<bool> bits = BitsOf(tcString);
    if (static_cast<std::size_t>(start) + static_cast<std::size_t>(length) > bits.size())
        throw TCStringError("TCString is too short");
    std::uint64_t value = 0;
    for (int i = 0; i < length; ++i) value = (value << 1) | (bits[static_cast<std::size_t>(start + i)] ? 1u : 0u);
    return value;
}

Engine::DateTime TCStringParser::LastUpdateTimeOf(std::string_view tcString) {
    std::uint64_t deciseconds = FieldOf(tcString, LAST_UPDATED_START, LAST_UPDATED_LENGTH);
    // Tenths of a second to milliseconds: 10 becomes 1000.
    return Engine::DateTime::FromUnixMilliseconds(static_cast<std::int64_t>(deciseconds) * 100);
}

std::vector<bool> TCStringParser::GetBitArray() { return BitsOf(NativeData::TCString()); }
std::uint64_t TCStringParser::GetField(int start, int length) { return FieldOf(NativeData::TCString(), start, length); }
Engine::DateTime TCStringParser::GetTCStringLastUpdateTime() { return LastUpdateTimeOf(NativeData::TCString()); }
std::uint64_t TCStringParser::GetCMPId() { return GetField(CMP_ID_START, CMP_ID_LENGTH); }

}  // namespace Quenor::Ostrel::Privacy
