/*
 * Turns a byte span into numbers and letters through one cursor, a byte index plus a bit position
 * of 0 to 7, which reads only move forward. The span is a view, so the bytes must outlive the
 * reader. Nothing in the data marks where a field begins, so callers must read the fields in the
 * order and widths in which they were written.
 */
#include "game/gameplay/BitReader.h"

#include "game/gameplay/LevelDataError.h"

#include <algorithm>

BitReader::BitReader(std::span<const uint8_t> buffer) : _buffer(buffer) {}

int BitReader::ReadBit() {
    if (_byteIndex >= static_cast<int>(_buffer.size()))
        throw LevelDataTruncated("Read past the end of the level data");
    int bit = (_buffer[_byteIndex] >> _bitPosition) & 1;
    if (++_bitPosition == 8) {
        _bitPosition = 0;
        ++_byteIndex;
    }
    return bit;
}

// The width is checked before the cursor moves, but a buffer that ends inside a field throws with
// the cursor already past the bits taken. A 32-bit field with its top bit set comes back negative.
int BitReader::ReadBits(int count) {
    if (count < 0 || count > 32) throw LevelDataError("bit count out of range");
    uint32_t value = 0;
    int done = 0;
    while (done < count) {
        if (_byteIndex >= static_cast<int>(_buffer.size()))
            throw LevelDataTruncated("Read past the end of the level data");
        // Take as many bits of the current byte as are needed in one step.
        int take = std::min(8 - _bitPosition, count - done);
        // With 5 bits wanted at position 6, the first pass takes 2 bits as result bits 0 and 1,
        // the second takes 3 bits of the next byte as bits 2 to 4.
        uint32_t bits = (static_cast<uint32_t>(_buffer[_byteIndex]) >> _bitPosition) & ((1u << take) - 1u);
        value |= bits << done;
        done += take;
        _bitPosition += take;
        if (_bitPosition == 8) {
            _bitPosition = 0;
            ++_byteIndex;
        }
    }
    return static_cast<int>(value);
}

uint8_t BitReader::ReadBits8(uint8_t count) {
    if (count > 8) throw LevelDataError("bit count out of range");
    return static_cast<uint8_t>(ReadBits(count));
}

uint8_t BitReader::ReadByte() { return static_cast<uint8_t>(ReadBits(8)); }

bool BitReader::CanRead() const { return _byteIndex < static_cast<int>(_buffer.size()); }

bool BitReader::CanRead(int count) const {
    int length = static_cast<int>(_buffer.size());
    return _byteIndex < length && _byteIndex + (count + _bitPosition) / 8 < length;
}

int BitReader::GetUtf8CharLength(uint8_t firstByte) {
    if ((firstByte & 0x80) == 0) return 1;
    if ((firstByte & 0xE0) == 0xC0) return 2;
    if ((firstByte & 0xF0) == 0xE0) return 3;
    if ((firstByte & 0xF8) == 0xF0) return 4;
    throw LevelDataError("Invalid UTF-8 leading byte");
}

char16_t BitReader::ReadUTF8() {
    uint8_t lead = ReadByte();
    int length = GetUtf8CharLength(lead);
    if (length == 4) throw LevelDataError("Letters outside the Basic Multilingual Plane are not supported");
    uint8_t rest[2] = {0, 0};
    // All continuation bytes are consumed before any is tested, so a malformed letter still uses
    // its full length.
    for (int i = 1; i < length; ++i) rest[i - 1] = ReadByte();
    if (length == 1) return static_cast<char16_t>(lead);
    for (int i = 0; i < length - 1; ++i)
        if ((rest[i] & 0xC0) != 0x80) return u'\uFFFD';
    uint32_t cp;
    if (length == 2) {
        // 0xC3 0xA9 gives (3 << 6) | 0x29, which is 0xE9.
        cp = ((lead & 0x1Fu) << 6) | (rest[0] & 0x3Fu);
        if (cp < 0x80) return u'\uFFFD';  // overlong
    } else {
        cp = ((lead & 0x0Fu) << 12) | ((rest[0] & 0x3Fu) << 6) | (rest[1] & 0x3Fu);
        if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) return u'\uFFFD';
    }
    return static_cast<char16_t>(cp);
}
