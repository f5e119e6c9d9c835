/*
 * Collects bit fields in a partial byte that moves to the buffer once its 8 bits are full. Closing
 * publishes the buffer, and only then does GetBytes answer.
 */
#include "game/gameplay/BitWriter.h"

#include "game/gameplay/LevelDataError.h"

#include <algorithm>

void BitWriter::WriteBits(uint32_t value, int count) {
    if (count < 0 || count > 32) throw LevelDataError("bit count out of range");
    // A count of 32 skips the test, as shifting a 32-bit value by 32 is undefined.
    if (count < 32 && (value >> count) != 0) throw LevelDataError("value does not fit into its bit field");
    // The first write after a close starts a new run and empties the array that GetBytes handed
    // out by reference.
    if (_closed) {
        _closed = false;
        _bufferAsArray.clear();
    }
    int done = 0;
    while (done < count) {
        int take = std::min(8 - _bitPosition, count - done);
        uint32_t bits = (value >> done) & ((1u << take) - 1u);
        // Writing 5 in 3 bits, then 2 in 2 bits, gives 5 | (2 << 3) = 21.
        _currentByte = static_cast<uint8_t>(_currentByte | (bits << _bitPosition));
        _bitPosition += take;
        done += take;
        if (_bitPosition == 8) {
            _buffer.push_back(_currentByte);
            _currentByte = 0;
            _bitPosition = 0;
        }
    }
}

void BitWriter::WriteByte(uint8_t value) { WriteBits(value, 8); }

void BitWriter::WriteBytes(std::span<const uint8_t> bytes) {
    for (uint8_t b : bytes) WriteByte(b);
}

void BitWriter::CloseWriter() {
    if (_bitPosition > 0) {
        _buffer.push_back(_currentByte);
        _currentByte = 0;
        _bitPosition = 0;
    }
    _bufferAsArray = std::move(_buffer);
    _buffer.clear();
    _closed = true;
}

const std::vector<uint8_t>& BitWriter::GetBytes() const {
    if (!_closed || _bitPosition > 0) throw LevelDataError("Bytes writer is not closed!");
    return _bufferAsArray;
}
