// JSON text written straight into a std::string's memory, shared by the JSON writers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace Quenor::Ostrel::JsonText {

// The text is sized ahead (to what the writer expects, then in doubling steps) and written through a
// pointer, so small pieces cost no size bookkeeping; it is trimmed to what was written when this goes.
class Output {
public:
    Output(std::string& text, std::size_t expected) : _text(text) {
        const std::size_t start = _text.size();
        _text.resize(start + expected);
        _at = _text.data() + start;
        _end = _text.data() + _text.size();
    }
    ~Output() { _text.resize(static_cast<std::size_t>(_at - _text.data())); }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    // Room for k more bytes at At().
    void Reserve(std::size_t k) {
        if (static_cast<std::size_t>(_end - _at) < k) Grow(k);
    }
    void Put(char c) {
        Reserve(1);
        *_at++ = c;
    }
    void Put(std::string_view s) {
        Reserve(s.size());
        std::memcpy(_at, s.data(), s.size());
        _at += s.size();
    }
    // Written with their own room checks.
    void Quoted(std::string_view s);
    void Integer(std::int64_t value);
    void Double(double value);

private:
    void Grow(std::size_t k);

    std::string& _text;
    char* _at;
    char* _end;
};

}  // namespace Quenor::Ostrel::JsonText
