#include "framework/core/JsonObject.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "framework/core/OstrelJsonText.h"

namespace Quenor::Ostrel {

static_assert(sizeof(JsonObject) == 24, "a node is three words");

// --- JsonArena ---

namespace {

// Blocks double from 4 KiB to 64 KiB; a larger request gets a block of its own.
constexpr std::size_t kFirstBlock = 4096, kLargestBlock = 64u << 10, kBlockHeader = alignof(std::max_align_t);

// A few largest blocks are kept for the next big parse: handing them back to the system and faulting
// them in again costs more than the parse itself.
class SpareBlocks {
public:
    void* Take() {
        std::lock_guard lock(_mutex);
        return _count ? _blocks[--_count] : nullptr;
    }
    bool Keep(void* block) {
        std::lock_guard lock(_mutex);
        if (_count == std::size(_blocks)) return false;
        _blocks[_count++] = block;
        return true;
    }

private:
    std::mutex _mutex;
    void* _blocks[8] = {};
    std::size_t _count = 0;
};

SpareBlocks& Spares() {
    static auto* spares = new SpareBlocks();   // kept for the whole run
    return *spares;
}

}  // namespace

JsonArena::~JsonArena() {
    while (_blocks) {
        void* next;
        std::size_t size;
        std::memcpy(&next, _blocks, sizeof next);
        std::memcpy(&size, static_cast<char*>(_blocks) + sizeof next, sizeof size);
        if (size != kLargestBlock || !Spares().Keep(_blocks)) ::operator delete(_blocks);
        _blocks = next;
    }
}

void* JsonArena::AllocateSlow(std::size_t bytes, std::size_t align) {
    _blockSize = _blockSize == 0 ? kFirstBlock : std::min(_blockSize * 2, kLargestBlock);
    const std::size_t size = std::max(_blockSize, bytes + align + kBlockHeader);
    void* block = size == kLargestBlock ? Spares().Take() : nullptr;
    if (!block) block = ::operator new(size);
    std::memcpy(static_cast<char*>(block) + sizeof _blocks, &size, sizeof size);
    std::memcpy(block, &_blocks, sizeof _blocks);
    _blocks = block;
    _next = reinterpret_cast<std::uintptr_t>(block) + kBlockHeader;
    _end = reinterpret_cast<std::uintptr_t>(block) + size;
    const std::uintptr_t at = (_next + (align - 1)) & ~(align - 1);
    _next = at + bytes;
    return reinterpret_cast<void*>(at);
}

void* JsonArena::AllocateShared(std::size_t bytes, std::size_t align) {
    std::lock_guard lock(_mutex);
    return AllocatePlain(bytes, align);
}

JsonObject::JsonObject(JsonArray value) : JsonObject(std::make_shared<JsonArray>(std::move(value))) {}
JsonObject::JsonObject(JsonDict value) : JsonObject(std::make_shared<JsonDict>(std::move(value))) {}
JsonObject::JsonObject(std::shared_ptr<JsonArray> value) {
    _kind = static_cast<unsigned char>(JsonKind::None);
    if (!value) return;
    new (_raw) std::shared_ptr<JsonArray>(std::move(value));
    _kind = static_cast<unsigned char>(JsonKind::Array);
}
JsonObject::JsonObject(std::shared_ptr<JsonDict> value) {
    _kind = static_cast<unsigned char>(JsonKind::None);
    if (!value) return;
    new (_raw) std::shared_ptr<JsonDict>(std::move(value));
    _kind = static_cast<unsigned char>(JsonKind::Object);
}

void JsonObject::SetText(std::string_view text) {
    _kind = static_cast<unsigned char>(JsonKind::Text);
    if (text.size() <= kInlineText) {
        if (!text.empty()) std::memcpy(_raw, text.data(), text.size());
        _textLength = static_cast<unsigned char>(text.size());
        return;
    }
    auto* block = static_cast<LongText*>(::operator new(sizeof(LongText) + text.size()));
    block->size = text.size();
    std::memcpy(block->Data(), text.data(), text.size());
    std::memcpy(_raw, &block, sizeof block);
    _textLength = kLongText;
}

std::string_view JsonObject::HeldText() const {
    if (Kind() != JsonKind::Text) return {};
    if (_textLength != kLongText) return {reinterpret_cast<const char*>(_raw), _textLength};
    LongText* block = Long();
    return {block->Data(), block->size};
}

JsonObject::JsonObject(const JsonObject& other) {
    switch (other.Kind()) {
        case JsonKind::Object: new (_raw) std::shared_ptr<JsonDict>(other.DictPtr()); break;
        case JsonKind::Array: new (_raw) std::shared_ptr<JsonArray>(other.ArrayPtr()); break;
        case JsonKind::Text:
            if (other._textLength == kLongText) {
                SetText(other.HeldText());
                return;
            }
            [[fallthrough]];
        default: std::memcpy(_raw, other._raw, sizeof _raw); _textLength = other._textLength; break;
    }
    _kind = other._kind;
}

void JsonObject::MoveContainer(JsonObject& other) noexcept {
    if (other.Kind() == JsonKind::Object) {
        new (_raw) std::shared_ptr<JsonDict>(std::move(other.DictPtr()));
        other.DictPtr().~shared_ptr();
    } else {
        new (_raw) std::shared_ptr<JsonArray>(std::move(other.ArrayPtr()));
        other.ArrayPtr().~shared_ptr();
    }
    _kind = other._kind;
    other._kind = static_cast<unsigned char>(JsonKind::None);
}

JsonObject& JsonObject::operator=(const JsonObject& other) {
    if (this != &other) {
        JsonObject copy(other);
        Release();
        MoveFrom(copy);
    }
    return *this;
}

JsonObject& JsonObject::operator=(JsonObject&& other) noexcept {
    if (this != &other) {
        // The old value may own the new one (a member of a held map): take the new one out first.
        JsonObject incoming(std::move(other));
        Release();
        MoveFrom(incoming);
    }
    return *this;
}

void JsonObject::ReleaseOwned() noexcept {
    switch (Kind()) {
        case JsonKind::Object: DictPtr().~shared_ptr(); break;
        case JsonKind::Array: ArrayPtr().~shared_ptr(); break;
        default: ::operator delete(Long()); break;
    }
    _kind = static_cast<unsigned char>(JsonKind::None);
}

bool JsonObject::operator==(const JsonObject& other) const {
    if (_kind != other._kind) return false;
    switch (Kind()) {
        case JsonKind::None: return true;
        case JsonKind::Text: return HeldText() == other.HeldText();
        case JsonKind::Integer: return HeldInteger() == other.HeldInteger();
        case JsonKind::Floating: return HeldDouble() == other.HeldDouble();
        case JsonKind::Boolean: return HeldBool() == other.HeldBool();
        case JsonKind::Object: return DictPtr() == other.DictPtr();
        case JsonKind::Array: return ArrayPtr() == other.ArrayPtr();
    }
    return false;
}

std::optional<std::string> JsonObject::StringValue() const {
    switch (Kind()) {
        case JsonKind::None: return std::nullopt;
        case JsonKind::Text: return std::string(HeldText());
        case JsonKind::Integer: return std::to_string(HeldInteger());
        case JsonKind::Floating: return JsonText::FormatDouble(HeldDouble());
        case JsonKind::Boolean: return std::string(HeldBool() ? "True" : "False");
        default: {
            std::string out;
            JsonText::AppendNode(*this, out);
            return out;
        }
    }
}

namespace {

// Truncation toward zero that stays defined for any double.
std::int64_t TruncateToInt64(double d) {
    if (std::isnan(d)) return 0;
    if (d >= 9223372036854775807.0) return INT64_MAX;
    if (d <= -9223372036854775808.0) return INT64_MIN;
    return static_cast<std::int64_t>(d);
}

}  // namespace

std::int64_t JsonObject::LongValue() const {
    switch (Kind()) {
        case JsonKind::Text: return JsonText::ParseInt64(HeldText(), JsonText::Integer).value_or(0);
        case JsonKind::Integer: return HeldInteger();
        case JsonKind::Floating: return TruncateToInt64(HeldDouble());
        case JsonKind::Boolean: return HeldBool() ? 1 : 0;
        default: return 0;
    }
}

std::int32_t JsonObject::IntValue() const {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(LongValue())));
}

double JsonObject::DoubleValue() const {
    switch (Kind()) {
        case JsonKind::Text: return JsonText::ParseDouble(HeldText(), JsonText::Any).value_or(0.0);
        case JsonKind::Integer: return static_cast<double>(HeldInteger());
        case JsonKind::Floating: return HeldDouble();
        case JsonKind::Boolean: return HeldBool() ? 1.0 : 0.0;
        default: return 0.0;
    }
}

float JsonObject::FloatValue() const {
    if (Kind() == JsonKind::Integer) return static_cast<float>(HeldInteger());
    return static_cast<float>(DoubleValue());
}

bool JsonObject::BoolValue() const {
    switch (Kind()) {
        case JsonKind::Text: {
            std::string_view s = HeldText();
            return s == "true" || s == "on" || s == "1";
        }
        case JsonKind::Integer: return HeldInteger() == 1;
        case JsonKind::Floating: return HeldDouble() == 1.0;
        case JsonKind::Boolean: return HeldBool();
        default: return false;
    }
}

std::shared_ptr<JsonArray> JsonObject::ArrayValue() const {
    if (Kind() == JsonKind::Array) return ArrayPtr();
    return std::make_shared<JsonArray>();
}

std::shared_ptr<JsonDict> JsonObject::DictValue() const {
    if (Kind() == JsonKind::Object) return DictPtr();
    return std::make_shared<JsonDict>();
}

// --- JsonDict ---

namespace {

constexpr std::size_t kLinearLimit = 12;

std::uint64_t Mix(std::uint64_t h) {
    h ^= h >> 32;
    h *= 0xd6e8feb86659fd93ull;
    h ^= h >> 32;
    return h;
}

// Keys are short: eight bytes at a time, the tail read as one word.
std::size_t HashKey(std::string_view k) {
    const char* p = k.data();
    std::size_t n = k.size();
    std::uint64_t h = 0x9e3779b97f4a7c15ull ^ n;
    for (; n >= 8; p += 8, n -= 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        h = Mix(h ^ w) * 0x9e3779b97f4a7c15ull;
    }
    std::uint64_t tail = 0;
    if (n) std::memcpy(&tail, p, n);
    return static_cast<std::size_t>(Mix(h ^ tail));
}

}  // namespace

std::size_t JsonDict::IndexOf(std::string_view key) const {
    if (_slots.empty()) {
        for (std::size_t i = 0; i < _entries.size(); ++i)
            if (_entries[i].first == key) return i;
        return std::string::npos;
    }
    std::size_t mask = _slots.size() - 1;
    for (std::size_t s = HashKey(key) & mask;; s = (s + 1) & mask) {
        std::uint32_t v = _slots[s];
        if (v == 0) return std::string::npos;
        if (_entries[v - 1].first == key) return v - 1;
    }
}

namespace {
std::size_t SlotCount(std::size_t entries) {
    std::size_t size = 32;
    while (size < entries * 2) size *= 2;
    return size;
}
}  // namespace

void JsonDict::Assign(Entry* first, Entry* last) {
    Clear();
    const auto n = static_cast<std::size_t>(last - first);
    _entries.reserve(n);
    if (n <= kLinearLimit) {
        for (; first != last; ++first) {
            std::size_t i = IndexOf(first->first);
            if (i != std::string::npos) _entries[i].second = std::move(first->second);
            else _entries.emplace_back(std::move(*first));
        }
        return;
    }
    // One table at the final size, each key hashed once.
    _slots.assign(SlotCount(n), 0);
    const std::size_t mask = _slots.size() - 1;
    for (; first != last; ++first) {
        std::size_t s = HashKey(first->first) & mask;
        for (;; s = (s + 1) & mask) {
            std::uint32_t v = _slots[s];
            if (v == 0) {
                _entries.emplace_back(std::move(*first));
                _slots[s] = static_cast<std::uint32_t>(_entries.size());
                break;
            }
            if (_entries[v - 1].first == first->first) {
                _entries[v - 1].second = std::move(first->second);
                break;
            }
        }
    }
    if (_entries.size() <= kLinearLimit) _slots.clear();
}

void JsonDict::Rehash() {
    if (_entries.size() <= kLinearLimit) {
        _slots.clear();
        return;
    }
    std::size_t size = SlotCount(_entries.size());
    _slots.assign(size, 0);
    std::size_t mask = size - 1;
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        std::size_t s = HashKey(_entries[i].first) & mask;
        while (_slots[s] != 0) s = (s + 1) & mask;
        _slots[s] = static_cast<std::uint32_t>(i + 1);
    }
}

void JsonDict::Append(std::string key, JsonObject value) {
    _entries.emplace_back(std::move(key), std::move(value));
    if (_entries.size() <= kLinearLimit) return;
    if (_slots.empty() || _entries.size() * 2 > _slots.size()) {
        Rehash();
        return;
    }
    std::size_t mask = _slots.size() - 1;
    std::size_t s = HashKey(_entries.back().first) & mask;
    while (_slots[s] != 0) s = (s + 1) & mask;
    _slots[s] = static_cast<std::uint32_t>(_entries.size());
}

const JsonObject* JsonDict::Find(std::string_view key) const {
    std::size_t i = IndexOf(key);
    return i == std::string::npos ? nullptr : &_entries[i].second;
}

JsonObject* JsonDict::Find(std::string_view key) {
    std::size_t i = IndexOf(key);
    return i == std::string::npos ? nullptr : &_entries[i].second;
}

bool JsonDict::TryGetValue(std::string_view key, JsonObject& out) const {
    const JsonObject* v = Find(key);
    if (!v) return false;
    out = *v;
    return true;
}

JsonObject& JsonDict::operator[](std::string_view key) {
    std::size_t i = IndexOf(key);
    if (i != std::string::npos) return _entries[i].second;
    Append(std::string(key), JsonObject());
    return _entries.back().second;
}

void JsonDict::Set(std::string key, JsonObject value) {
    std::size_t i = IndexOf(key);
    if (i != std::string::npos) _entries[i].second = std::move(value);
    else Append(std::move(key), std::move(value));
}

bool JsonDict::Remove(std::string_view key) {
    std::size_t i = IndexOf(key);
    if (i == std::string::npos) return false;
    _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
    Rehash();
    return true;
}

void JsonDict::Clear() {
    _entries.clear();
    _slots.clear();
}

}  // namespace Quenor::Ostrel
