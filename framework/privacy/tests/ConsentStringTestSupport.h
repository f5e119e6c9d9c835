// A small consent-string writer for tests: the fields a string's core segment carries, set bit by
// bit and written as unpadded base64url.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"

namespace Quenor::Ostrel::Testing {

class ConsentStringWriter {
public:
    explicit ConsentStringWriter(std::size_t bits = 230) : _bits(bits, false) {}

    ConsentStringWriter& Field(int start, int length, std::uint64_t value) {
        for (int i = 0; i < length; ++i) _bits.at(static_cast<std::size_t>(start + i)) = (value >> (length - 1 - i)) & 1u;
        return *this;
    }
    ConsentStringWriter& LastUpdated(const Engine::DateTime& when) {
        return Field(42, 36, static_cast<std::uint64_t>(when.ToUnixMilliseconds() / 100));
    }
    ConsentStringWriter& CmpId(int id) { return Field(78, 12, static_cast<std::uint64_t>(id)); }
    ConsentStringWriter& Purpose(int purpose, bool granted) { return Field(152 + purpose - 1, 1, granted ? 1 : 0); }

    std::string Core() const {
        static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
        std::vector<bool> bits = _bits;
        while (bits.size() % 8 != 0) bits.push_back(false);   // whole bytes, as a writer stores them
        std::string text;
        for (std::size_t i = 0; i < bits.size(); i += 6) {
            int sextet = 0;
            for (std::size_t b = 0; b < 6; ++b) sextet = sextet << 1 | (i + b < bits.size() && bits[i + b] ? 1 : 0);
            text += alphabet[sextet];
        }
        return text;
    }
    // With a second segment, which the reader must leave alone.
    std::string WithSegment() const { return Core() + ".YAAAAAAAAAAA"; }

private:
    std::vector<bool> _bits;
};

}  // namespace Quenor::Ostrel::Testing
