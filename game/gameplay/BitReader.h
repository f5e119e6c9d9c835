// Reads unsigned fields packed least significant bit first, and UTF-8 letters at any bit offset.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

class BitReader {
public:
    explicit BitReader(std::span<const uint8_t> buffer);

    // The next count bits (0 to 32), the first bit read being bit 0 of the result.
    int ReadBits(int count);
    uint8_t ReadBits8(uint8_t count);
    // The next 8 bits; the bit position stays, the byte index moves by one.
    uint8_t ReadByte();

    bool CanRead() const;
    bool CanRead(int count) const;

    static int GetUtf8CharLength(uint8_t firstByte);
    // One letter as its first UTF-16 unit; letters outside the Basic Multilingual Plane are rejected.
    char16_t ReadUTF8();

    int ByteIndex() const { return _byteIndex; }
    int BitPosition() const { return _bitPosition; }

private:
    int ReadBit();

    std::span<const uint8_t> _buffer;
    int _byteIndex = 0;
    int _bitPosition = 0;
};
