#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "framework/core/OstrelJson.h"
#include "framework/core/OstrelJsonText.h"
#include "framework/core/Utf16Text.h"

namespace Quenor::Ostrel {

struct JsonParserAccess {
    static void Seal(JsonArena& arena, const JsonObject& root) {
        if (root.Kind() >= JsonKind::Object) arena.Seal(root.Scalar<void*>());
    }
    // A text made at `at`; a short one whose input can be read past it copies as a whole word.
    static JsonObject* PlaceText(void* at, std::string_view text, std::size_t readable) {
        if (text.size() > JsonObject::kInlineText || readable < JsonObject::kInlineText) return new (at) JsonObject(text);
        auto* node = new (at) JsonObject();
        std::memcpy(node->_raw, text.data(), JsonObject::kInlineText);
        node->_textLength = static_cast<unsigned char>(text.size());
        node->_kind = static_cast<unsigned char>(JsonKind::Text);
        return node;
    }
    // `readable`: the bytes that may be read from the name's start on (a whole word copies at once).
    static void SetName(JsonName& out, std::string_view name, std::size_t readable, JsonArena& arena) {
        if (name.size() <= JsonName::kInline && readable >= sizeof out._b) {
            std::memcpy(out._b, name.data(), sizeof out._b);
            out._b[JsonName::kTag] = static_cast<unsigned char>(name.size());
            return;
        }
        if (out.SetInline(name)) return;
        auto* copy = static_cast<char*>(arena.Allocate(name.size(), 1));
        std::memcpy(copy, name.data(), name.size());
        out.SetLong(copy, name.size(), JsonName::kInArena);
    }
};

namespace {

// Byte classes for the scanners: most bytes end nothing, and only a few lead bytes can start a
// non-ASCII white-space character, which the full test then decides.
enum ByteClass : unsigned char { Plain = 0, Space = 1, MaybeSpace = 2, Break = 3 };
constexpr std::array<unsigned char, 256> MakeClasses() {
    std::array<unsigned char, 256> t{};
    for (unsigned c : {' ', '\t', '\n', '\v', '\f', '\r'}) t[c] = Space;
    for (unsigned c : {0xC2u, 0xE1u, 0xE2u, 0xE3u}) t[c] = MaybeSpace;
    for (unsigned c : {'{', '}', '[', ']', ',', ':', '"'}) t[c] = Break;
    return t;
}
constexpr std::array<unsigned char, 256> Classes = MakeClasses();

// A stack of nodes (or members) that moves them as bytes when it grows (both are trivially
// relocatable) and makes each new one in its place.
template <class T> class NodeStack {
public:
    NodeStack() = default;
    NodeStack(const NodeStack&) = delete;
    NodeStack& operator=(const NodeStack&) = delete;
    ~NodeStack() {
        Truncate(0);
        ::operator delete(_data);
    }
    std::size_t Size() const { return _size; }
    std::size_t Capacity() const { return _capacity; }
    T* Begin() { return _data; }
    T* End() { return _data + _size; }
    // Room for one more at End(); the caller constructs it there, then calls Added.
    T* Slot() {
        if (_size == _capacity) Grow();
        return _data + _size;
    }
    void Added() { ++_size; }
    void Push(T&& node) {
        new (Slot()) T(std::move(node));
        Added();
    }
    // Destroys what lies above `size`.
    void Truncate(std::size_t size) {
        for (std::size_t i = size; i < _size; ++i) _data[i].~T();
        _size = std::min(size, _size);
    }
    // Forgets nodes above `size` that were moved out (none of them owns anything).
    void Forget(std::size_t size) { _size = size; }
    void Release() {
        Truncate(0);
        ::operator delete(_data);
        _data = nullptr;
        _capacity = 0;
    }

private:
    void Grow() {
        const std::size_t capacity = _capacity ? _capacity * 2 : 256;
        auto* data = static_cast<T*>(::operator new(capacity * sizeof(T)));
        if (_size) std::memcpy(static_cast<void*>(data), static_cast<const void*>(_data), _size * sizeof(T));
        ::operator delete(_data);
        _data = data;
        _capacity = capacity;
    }

    T* _data = nullptr;
    std::size_t _size = 0;
    std::size_t _capacity = 0;
};

// The parser's working stacks, kept by each thread for its next parse (up to a size) so that a parse does
// not grow them from nothing again.
struct ParserStacks {
    NodeStack<JsonDict::Member> members;
    NodeStack<JsonObject> elements;
    std::string scratch;
    bool inUse = false;
};

ParserStacks& ThreadStacks() {
    thread_local ParserStacks stacks;
    return stacks;
}

// The lenient tokenising parser: one character of look-ahead, malformed input reads as none.
class SafeParser {
public:
    enum class Token { None = 0, CurlyOpen, CurlyClose, SquaredOpen, SquaredClose, Colon, Comma, String, Number, True, False, Null };

    explicit SafeParser(std::string_view text)
        : _s(text), _stacks(ThreadStacks().inUse ? _own : ThreadStacks()), _members(_stacks.members),
          _elements(_stacks.elements), _scratch(_stacks.scratch) {
        _stacks.inUse = true;
    }
    ~SafeParser() {
        // Emptied before the arena goes; a stack grown past its keep is given back.
        constexpr std::size_t kKeep = 1u << 20;
        _members.Truncate(0);
        _elements.Truncate(0);
        if (_members.Capacity() * sizeof(JsonDict::Member) > kKeep) _members.Release();
        if (_elements.Capacity() * sizeof(JsonObject) > kKeep) _elements.Release();
        if (_scratch.capacity() > kKeep) std::string().swap(_scratch);
        _stacks.inUse = false;
    }
    SafeParser(const SafeParser&) = delete;
    SafeParser& operator=(const SafeParser&) = delete;

    JsonObject ParseValue(int depth) {
        // Texts and numbers first, without the tokeniser's dispatch.
        if (!AtEnd()) {
            const char c = _s[_pos];
            if (c == '"') return TextNode(ParseStringView());
            if (IsNumberStart(c)) return ParseNumber();
            if (c == '{') return ParseObject(depth + 1);
            if (c == '[') return ParseArray(depth + 1);
            if (const int literal = TakeLiteral()) return Literal(literal);
        }
        return ParseByToken(NextToken(), depth);
    }

    // The tree is handed out: its containers may now go to other threads.
    void Finish(const JsonObject& root) {
        _members.Truncate(0);
        _elements.Truncate(0);
        if (!_heapTexts) JsonParserAccess::Seal(*_arena, root);
        _arena->Share();
    }

private:
    // A container in the tree's arena, with borrowing allocators: the box holds the arena for them.
    template <class T, class... Args> JsonBox<T>* NewBox(Args&&... args) {
        void* memory = _arena->Allocate(sizeof(JsonBox<T>), alignof(JsonBox<T>));
        return new (memory) JsonBox<T>(_arena.get(), std::forward<Args>(args)...);
    }

    bool AtEnd() const { return _pos >= _s.size(); }
    bool At(char c) const { return _pos < _s.size() && _s[_pos] == c; }
    static bool IsNumberStart(char c) { return (c >= '0' && c <= '9') || c == '-'; }

    bool IsWordBreak(std::size_t pos) const {
        switch (Classes[static_cast<unsigned char>(_s[pos])]) {
            case Plain: return false;
            case MaybeSpace: return JsonText::WhiteSpaceAt(_s, pos) != 0;
            default: return true;
        }
    }

    std::size_t WhiteSpaceHere() const {
        switch (Classes[static_cast<unsigned char>(_s[_pos])]) {
            case Space: return 1;
            case MaybeSpace: return JsonText::WhiteSpaceAt(_s, _pos);
            default: return 0;
        }
    }

    // true, false or null (or True, False, Null) under the cursor and ending at a word break, taken
    // without the tokeniser: 1 true, 2 false, 3 null (read as none), 0 anything else (cursor unmoved).
    int TakeLiteral() {
        static constexpr std::string_view kWords[] = {"true", "True", "false", "False", "null", "Null"};
        int first;
        switch (_s[_pos]) {
            case 't': case 'T': first = 0; break;
            case 'f': case 'F': first = 2; break;
            case 'n': case 'N': first = 4; break;
            default: return 0;
        }
        for (int i = first; i < first + 2; ++i) {
            const std::string_view word = kWords[i];   // four or five letters
            const std::size_t end = _pos + word.size();
            if (end > _s.size()) continue;
            std::uint32_t have, want;
            std::memcpy(&have, _s.data() + _pos, 4);
            std::memcpy(&want, word.data(), 4);
            if (have == want && (word.size() == 4 || _s[_pos + 4] == word[4]) && (end >= _s.size() || IsWordBreak(end))) {
                _pos = end;
                return i / 2 + 1;
            }
        }
        return 0;
    }
    static JsonObject Literal(int kind) { return kind == 3 ? JsonObject() : JsonObject(kind == 1); }

    std::string_view NextWord() {
        std::size_t start = _pos;
        while (!AtEnd() && !IsWordBreak(_pos)) ++_pos;
        return _s.substr(start, _pos - start);
    }

    // Looking at the end of the text without white space before it is an error, as is a cut-off container.
    Token NextToken() {
        if (AtEnd()) throw JsonException("Unexpected end of JSON text.");
        for (;;) {
            // The structural characters first: most tokens follow no white space at all.
            switch (_s[_pos]) {
                case '"': return Token::String;
                case '{': return Token::CurlyOpen;
                case '[': return Token::SquaredOpen;
                case ':': return Token::Colon;
                case '}': ++_pos; return Token::CurlyClose;
                case ']': ++_pos; return Token::SquaredClose;
                case ',': ++_pos; return Token::Comma;
                case '-': case '0': case '1': case '2': case '3': case '4':
                case '5': case '6': case '7': case '8': case '9': return Token::Number;
                default: break;
            }
            const std::size_t w = WhiteSpaceHere();
            if (w == 0) break;
            _pos += w;
            if (AtEnd()) return Token::None;
        }
        std::string_view word = NextWord();
        if (word == "false" || word == "False") return Token::False;
        if (word == "true" || word == "True") return Token::True;
        if (word == "null" || word == "Null") return Token::Null;
        return Token::None;
    }

    JsonObject ParseByToken(Token token, int depth) {
        switch (token) {
            case Token::String: return TextNode(ParseStringView());
            case Token::Number: return ParseNumber();
            case Token::CurlyOpen: return ParseObject(depth + 1);
            case Token::SquaredOpen: return ParseArray(depth + 1);
            case Token::True: return JsonObject(true);
            case Token::False: return JsonObject(false);
            default: return JsonObject();
        }
    }

    static void CheckDepth(int depth) {
        if (depth > OstrelJson::MAX_DEPTH) throw JsonException("JSON nesting is deeper than the limit.");
    }

    // Members and elements gather on the parser's own stacks and each container is made once, at its
    // full size, when it closes (growing every container on its own cost most of a parse).
    JsonObject ParseObject(int depth) {
        CheckDepth(depth);
        ++_pos;   // the left brace
        const std::size_t mark = _members.Size();
        auto fail = [&] {
            _members.Truncate(mark);
            return JsonObject();
        };
        bool plain = true;   // no name or value so far owns memory
        for (;;) {
            // A name's quote, a comma or the closing brace usually comes next: taken without the tokeniser.
            Token token = Token::String;
            if (At(',')) {
                ++_pos;
                continue;
            }
            if (At('}')) {
                ++_pos;
                token = Token::CurlyClose;
            } else if (!At('"')) {
                token = NextToken();
            }
            switch (token) {
                case Token::None: return fail();
                case Token::Comma: continue;
                case Token::CurlyClose: {
                    auto* box = NewBox<JsonDict>(JsonAllocator<JsonDict::Entry>::Borrowing(_arena.get()));
                    JsonObject dict(box);
                    box->value.Assign(_members.Begin() + mark, _members.End());
                    box->plain.store(plain, std::memory_order_relaxed);
                    _members.Forget(mark);   // moved out
                    return dict;
                }
                default: break;
            }
            const std::size_t at = _members.Size();
            JsonDict::Member* member = new (_members.Slot()) JsonDict::Member();
            _members.Added();
            SetName(member->first, ParseStringView());
            if (!At(':') && NextToken() != Token::Colon) return fail();
            ++_pos;
            // Texts and numbers are made in their place (moving a node just made waits on its writes);
            // a container is parsed first, as it may move the stack.
            JsonObject& slot = _members.Begin()[at].second;   // none: nothing to destroy
            if (At('"')) {
                plain &= !NoteText(*PlaceText(&slot, ParseStringView()));
            } else if (!AtEnd() && IsNumberStart(_s[_pos])) {
                new (&slot) JsonObject(ParseNumber());
            } else if (const int literal = AtEnd() ? 0 : TakeLiteral()) {
                new (&slot) JsonObject(Literal(literal));
            } else {
                JsonObject value = ParseValue(depth);
                plain &= !value.HoldsMemory();
                _members.Begin()[at].second = std::move(value);
            }
        }
    }

    JsonObject ParseArray(int depth) {
        CheckDepth(depth);
        ++_pos;   // the left square bracket
        const std::size_t mark = _elements.Size();
        auto fail = [&] {
            _elements.Truncate(mark);
            return JsonObject();
        };
        bool plain = true;   // nothing so far owns memory (kept as the elements come, not found by a second pass)
        for (;;) {
            if (!AtEnd()) {
                const char c = _s[_pos];
                if (c == ',') {
                    ++_pos;
                    continue;
                }
                // Texts and numbers are made in their place; a container is parsed first, as it may move the stack.
                if (IsNumberStart(c)) {
                    new (_elements.Slot()) JsonObject(ParseNumber());
                    _elements.Added();
                    continue;
                }
                if (c == '"') {
                    JsonObject* slot = _elements.Slot();
                    plain &= !NoteText(*PlaceText(slot, ParseStringView()));
                    _elements.Added();
                    continue;
                }
                if (c == '{' || c == '[') {
                    _elements.Push(c == '{' ? ParseObject(depth + 1) : ParseArray(depth + 1));
                    plain &= _elements.End()[-1].IsNone();
                    continue;
                }
            }
            Token token = At(']') ? (++_pos, Token::SquaredClose) : NextToken();
            switch (token) {
                case Token::None: return fail();
                case Token::Comma: continue;
                case Token::SquaredClose: {
                    JsonObject* const first = _elements.Begin() + mark;
                    JsonObject* const last = _elements.End();
                    auto* box = NewBox<JsonArray>(std::make_move_iterator(first), std::make_move_iterator(last),
                                                  JsonAllocator<JsonObject>::Borrowing(_arena.get()));
                    box->plain.store(plain, std::memory_order_relaxed);
                    _elements.Forget(mark);
                    return JsonObject(box);
                }
                case Token::Colon:
                    // Not consumed by the tokeniser: taken here, and the array is malformed.
                    ++_pos;
                    return fail();
                default:
                    _elements.Push(ParseByToken(token, depth));
                    plain &= !_elements.End()[-1].HoldsMemory();
                    break;
            }
        }
    }

    // A short name is held in its entry; a longer one is copied into the tree's arena (the input and the
    // scratch text both go before the tree does).
    void SetName(JsonName& out, std::string_view name) { JsonParserAccess::SetName(out, name, Readable(name), *_arena); }

    JsonObject* PlaceText(void* at, std::string_view text) { return JsonParserAccess::PlaceText(at, text, Readable(text)); }

    // How many bytes of the input may be read from the start of `text` on (none for a decoded text).
    std::size_t Readable(std::string_view text) const {
        const auto at = reinterpret_cast<std::uintptr_t>(text.data()), begin = reinterpret_cast<std::uintptr_t>(_s.data());
        return at >= begin && at - begin <= _s.size() ? _s.size() - (at - begin) : 0;
    }

    // A text too long to be held inline lies on the heap: its tree is then dropped node by node.
    bool NoteText(const JsonObject& text) {
        const bool onHeap = text.HoldsMemory();
        _heapTexts |= onHeap;
        return onHeap;
    }
    JsonObject TextNode(std::string_view text) {
        JsonObject node(text);
        NoteText(node);
        return node;
    }

    // The first '"' or '\\' at or after `from` (the text's size if none), eight bytes at a time.
    std::size_t FindQuoteOrBackslash(std::size_t from) const {
        constexpr std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
        const char* data = _s.data();
        const std::size_t n = _s.size();
        std::size_t i = from;
        for (; i + 8 <= n; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, data + i, 8);
            const std::uint64_t q = word ^ (ones * '"'), b = word ^ (ones * '\\');
            const std::uint64_t found = ((q - ones) & ~q & highs) | ((b - ones) & ~b & highs);
            if (found == 0) continue;
            // The lowest flag is exact (only bytes after a match can be flagged wrongly).
            if constexpr (std::endian::native == std::endian::little) return i + std::countr_zero(found) / 8;
            break;
        }
        while (i < n && data[i] != '"' && data[i] != '\\') ++i;
        return i;
    }

    // The character under the cursor is taken as the opening quote, whatever it is. A text without
    // escapes is a view into the input; otherwise it is decoded into the parser's scratch buffer.
    std::string_view ParseStringView() {
        if (!AtEnd()) ++_pos;
        const std::size_t start = _pos;
        const std::size_t end = FindQuoteOrBackslash(start);
        if (end >= _s.size() || _s[end] == '"') {
            _pos = end < _s.size() ? end + 1 : end;
            return _s.substr(start, end - start);
        }
        _scratch.assign(_s.data() + start, end - start);
        _pos = end;
        DecodeEscapedRest(_scratch);
        return _scratch;
    }

    // From a backslash on, up to and past the closing quote.
    void DecodeEscapedRest(std::string& out) {
        char16_t pendingHigh = 0;   // a \u high surrogate waiting for its low half
        auto flush = [&] {
            if (pendingHigh) Tools::AppendUtf8(pendingHigh, out);
            pendingHigh = 0;
        };
        for (;;) {
            std::size_t run = FindQuoteOrBackslash(_pos);
            if (run > _pos) {
                flush();
                out.append(_s.data() + _pos, run - _pos);
                _pos = run;
            }
            if (AtEnd()) break;
            char c = _s[_pos++];
            if (c == '"') break;
            // A backslash.
            if (AtEnd()) break;
            char e = _s[_pos++];
            if (e == 'u') {
                if (_s.size() - _pos < 4) throw JsonException("Unexpected end of JSON text inside a \\u escape.");
                unsigned unit = 0;
                auto res = std::from_chars(_s.data() + _pos, _s.data() + _pos + 4, unit, 16);
                if (res.ptr != _s.data() + _pos + 4 || _s[_pos] == '-' || _s[_pos] == '+')
                    throw JsonException("A \\u escape is not followed by four hexadecimal digits.");
                _pos += 4;
                if (unit >= 0xDC00 && unit <= 0xDFFF && pendingHigh) {
                    Tools::AppendUtf8(0x10000 + ((pendingHigh - 0xD800u) << 10) + (unit - 0xDC00u), out);
                    pendingHigh = 0;
                } else {
                    flush();
                    if (unit >= 0xD800 && unit <= 0xDBFF) pendingHigh = static_cast<char16_t>(unit);
                    else Tools::AppendUtf8(unit, out);
                }
                continue;
            }
            flush();
            switch (e) {
                case '"': case '\\': case '/': out += e; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                default: {
                    // Any other escaped character is dropped with its backslash: all of its bytes, so a
                    // multi-byte character leaves no stray continuation bytes behind.
                    auto lead = static_cast<unsigned char>(e);
                    std::size_t more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
                    while (more-- && !AtEnd() && (static_cast<unsigned char>(_s[_pos]) & 0xC0) == 0x80) ++_pos;
                    break;
                }
            }
        }
        flush();
    }

    // A number in the strict grammar (digits, an optional fraction, an optional exponent) ending at a
    // word break reads in one pass; anything else takes the lenient general path.
    JsonObject ParseNumber() {
        const std::size_t start = _pos;
        const char* const s = _s.data();
        const std::size_t n = _s.size();
        std::size_t p = start + (s[start] == '-');
        auto digit = [&](std::size_t at) { return at < n && static_cast<unsigned char>(s[at] - '0') < 10; };
        std::uint64_t m = 0;
        const std::size_t intStart = p;
        p = Digits(p, m);
        std::size_t digits = p - intStart, fraction = 0;
        bool floating = false;
        long exponent = 0;
        bool strict = digits > 0;
        if (strict && p < n && s[p] == '.') {
            floating = true;
            const std::size_t f = ++p;
            p = Digits(p, m);
            fraction = p - f;
            digits += fraction;
            strict = fraction > 0;
        }
        if (strict && p < n && (s[p] == 'e' || s[p] == 'E')) {
            floating = true;
            ++p;
            const bool negative = p < n && s[p] == '-';
            if (p < n && (s[p] == '-' || s[p] == '+')) ++p;
            strict = digit(p);
            while (digit(p)) {
                if (exponent < 100000) exponent = exponent * 10 + (s[p] - '0');
                ++p;
            }
            if (negative) exponent = -exponent;
        }
        if (!strict || (p < n && (Classes[static_cast<unsigned char>(s[p])] == Plain || !IsWordBreak(p))))
            return ParseNumberLeniently(start);
        _pos = p;
        const bool minus = s[start] == '-';
        if (!floating) {
            if (digits <= 18) {
                const auto value = static_cast<std::int64_t>(m);
                return JsonObject(minus ? -value : value);
            }
            return JsonObject(JsonText::ParseInt64(_s.substr(start, p - start), JsonText::Any).value_or(0));
        }
        // The digits and the power of ten both exact doubles: one multiplication or division is the
        // correctly rounded value.
        static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        const long e10 = exponent - static_cast<long>(fraction);
        if (digits <= 19 && m <= (std::uint64_t{1} << 53) && e10 >= -22 && e10 <= 22) {
            const double d = e10 < 0 ? static_cast<double>(m) / kPowers[-e10] : static_cast<double>(m) * kPowers[e10];
            return JsonObject(minus ? -d : d);
        }
        if (double d; digits <= 19 && WideQuotient(m, e10, d)) return JsonObject(minus ? -d : d);
        return ReadDouble(_s.substr(start, p - start));
    }

    // Decimal digits from `p` on, added to `m`, eight bytes at a time while eight can be read (a shorter
    // run of digits converts in one go too); the end.
    std::size_t Digits(std::size_t p, std::uint64_t& m) const {
        static constexpr std::uint64_t kScale[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};
        const char* const s = _s.data();
        const std::size_t n = _s.size();
        // (The first text byte is the word's lowest on a little-endian machine alone.)
        while (std::endian::native == std::endian::little && p + 8 <= n) {
            std::uint64_t w;
            std::memcpy(&w, s + p, 8);
            // A byte '0'..'9' has the high nibble 3, and adding 6 to its low one does not carry into it;
            // a carry out of a non-digit byte only spoils the bytes after it, so the first flag is exact.
            const std::uint64_t odd = ((w & 0xF0F0F0F0F0F0F0F0ull) | (((w + 0x0606060606060606ull) & 0xF0F0F0F0F0F0F0F0ull) >> 4)) ^
                                      0x3333333333333333ull;
            const std::uint64_t flags = ((odd + 0x7F7F7F7F7F7F7F7Full) | odd) & 0x8080808080808080ull;
            const int count = flags ? std::countr_zero(flags) / 8 : 8;   // digits before the first other byte
            if (count == 0) return p;
            w -= 0x3030303030303030ull;   // the digits' values, the first in the lowest byte
            // Fewer than eight: moved up to the high bytes, below them zeros as leading digits.
            if (count < 8) w <<= 8 * (8 - count);
            w = (w * 10 + (w >> 8)) & 0x00FF00FF00FF00FFull;
            w = (w * 100 + (w >> 16)) & 0x0000FFFF0000FFFFull;
            w = (w * 10000 + (w >> 32)) & 0xFFFFFFFFull;
            p += static_cast<std::size_t>(count);
            if (count < 8) {
                m = m * kScale[count] + w;
                return p;
            }
            m = m * 100000000 + w;
        }
        while (p < n && static_cast<unsigned char>(s[p] - '0') < 10) m = m * 10 + static_cast<unsigned>(s[p++] - '0');
        return p;
    }

    // m * 10^e10 through the 64-bit significand of the x87 format, where m and the power of ten are
    // exact: one operation off by at most half a unit of its last place, so the rounding to double is
    // the correct one unless that lands next to a midpoint between two doubles, which is left to the
    // full reader. False when the format or the range does not allow it.
    static bool WideQuotient(std::uint64_t m, long e10, double& out) {
        if constexpr (std::numeric_limits<long double>::digits != 64) {
            return false;
        } else {
            if (m == 0 || e10 < -27 || e10 > 27) return false;
            static constexpr auto kWidePowers = [] {
                std::array<long double, 28> t{};
                long double v = 1;
                for (auto& p : t) p = v, v *= 10;
                return t;
            }();
            const long double r = e10 < 0 ? static_cast<long double>(m) / kWidePowers[-e10]
                                          : static_cast<long double>(m) * kWidePowers[e10];
            // The eleven bits below a double's last place: a midpoint is 0x400.
            std::uint64_t significand;
            std::memcpy(&significand, &r, sizeof significand);
            const std::uint64_t low = significand & 0x7FF;
            if (low >= 0x3FE && low <= 0x402) return false;
            out = static_cast<double>(r);
            return true;
        }
    }

    static JsonObject ReadDouble(std::string_view word) {
        double d = 0;
        auto res = std::from_chars(word.data(), word.data() + word.size(), d);
        if (res.ec == std::errc() && res.ptr == word.data() + word.size()) return JsonObject(d);
        return JsonObject(JsonText::ParseDouble(word, JsonText::Any).value_or(0.0));
    }

    // Any word that starts like a number: its end is the next word break, and what it holds decides.
    JsonObject ParseNumberLeniently(std::size_t start) {
        const std::size_t sign = _s[start] == '-' ? 1 : 0;
        bool digitsOnly = true, floating = false, floatChars = true;
        std::size_t p = start + sign;
        for (; p < _s.size(); ++p) {
            const char c = _s[p];
            if (c >= '0' && c <= '9') continue;
            if (Classes[static_cast<unsigned char>(c)] != Plain && IsWordBreak(p)) break;
            digitsOnly = false;
            if (c == '.' || c == 'e' || c == 'E') floating = true;
            else if (c != '+' && c != '-') floatChars = false;
        }
        _pos = p;
        const std::string_view word = _s.substr(start, p - start);
        if (!floating) {
            if (digitsOnly && word.size() > sign && word.size() - sign <= 18) {
                std::int64_t value = 0;
                for (std::size_t i = sign; i < word.size(); ++i) value = value * 10 + (word[i] - '0');
                return JsonObject(sign ? -value : value);
            }
            return JsonObject(JsonText::ParseInt64(word, JsonText::Any).value_or(0));
        }
        if (floatChars) return ReadDouble(word);
        return JsonObject(JsonText::ParseDouble(word, JsonText::Any).value_or(0.0));
    }

    struct ArenaRelease {
        void operator()(JsonArena* arena) const { arena->Release(); }
    };

    std::string_view _s;
    std::size_t _pos = 0;
    std::unique_ptr<JsonArena, ArenaRelease> _arena{JsonArena::Create()};
    bool _heapTexts = false;
    ParserStacks _own;   // when this thread's stacks are taken already
    ParserStacks& _stacks;
    NodeStack<JsonDict::Member>& _members;
    NodeStack<JsonObject>& _elements;
    std::string& _scratch;
};

}  // namespace

JsonObject OstrelJson::Deserialize(std::string_view json) {
    if (json.empty()) return JsonObject();
    SafeParser parser(json);
    JsonObject root = parser.ParseValue(0);
    parser.Finish(root);
    return root;
}

std::string OstrelJson::Prettify(std::string_view json) {
    std::string out;
    out.reserve(json.size() * 2);
    bool inString = false;
    int level = 0;
    std::size_t backslashes = 0;
    for (char c : json) {
        if (c == '"') {
            out += c;
            if (backslashes % 2 == 0) inString = !inString;
        } else if (inString) {
            out += c;
        } else if (c == '{' || c == '[') {
            out += c;
            out += '\n';
            if (level + 1 > 0) out.append(static_cast<std::size_t>(level + 1), '\t');   // unbalanced text may go below 0
            ++level;
        } else if (c == ',') {
            out += c;
            out += '\n';
            if (level > 0) out.append(static_cast<std::size_t>(level), '\t');
        } else if (c == '}' || c == ']') {
            out += '\n';
            --level;
            if (level > 0) out.append(static_cast<std::size_t>(level), '\t');
            out += c;
        } else if (c == ':') {
            out += ": ";
        } else {
            out += c;
        }
        backslashes = c == '\\' ? backslashes + 1 : 0;
    }
    return out;
}

std::string OstrelJson::Uglify(std::string_view json) {
    std::string out;
    out.reserve(json.size());
    bool inString = false;
    for (char c : json) {
        if (c == '"') inString = !inString;
        if (!inString && (c == ' ' || c == '\t' || c == '\n')) continue;
        out += c;
    }
    return out;
}

}  // namespace Quenor::Ostrel
