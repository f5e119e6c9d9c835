// Packs unsigned fields least significant bit first; the last byte is padded with zero bits.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

class BitWriter {
public:
    // Appends the count low bits of value (count 0 to 32); value must fit into them.
    void WriteBits(uint32_t value, int count);
    void WriteByte(uint8_t value);
    void WriteBytes(std::span<const uint8_t> bytes);
    void CloseWriter();
    const std::vector<uint8_t>& GetBytes() const;
    // Bits written since the writer was made or last closed.
    size_t BitCount() const { return _buffer.size() * 8 + static_cast<size_t>(_bitPosition); }

private:
    std::vector<uint8_t> _buffer;
    uint8_t _currentByte = 0;
    int _bitPosition = 0;
    std::vector<uint8_t> _bufferAsArray;
    bool _closed = false;
};
