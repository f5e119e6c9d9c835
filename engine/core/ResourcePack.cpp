/*
 * Packs named byte blocks into one file and reads them back singly. Opening goes from the fixed
 * header to the announced index size, then to ParseIndex, which has to accept the index before a
 * pack object exists; the object then owns the descriptor and the checked entries. Find and Read
 * rely on those checks: sorted names for the search, ranges inside the file for the reads. Build
 * produces the same layout in memory and Write puts it on disk. Failures return an empty result,
 * with the reason in an optional string.
 */
#include "engine/core/ResourcePack.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {

namespace {
constexpr char kMagic[4] = {'L', 'X', 'P', 'K'};

// Built byte by byte, so it works at any alignment and on any host byte order: 10 00 00 00 in hex
// reads as 16. The casts come before the shifts because a byte of 0x80 or more shifted by 24 would
// overflow a signed int.
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Returns false so that bool functions can return it directly. Others write `return Fail(...), x`,
// where the comma operator drops the false and returns x. A null `error` is allowed.
bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

// Reads exactly `size` bytes at `offset`, retrying short reads.
bool ReadAt(int fd, std::uint8_t* out, std::size_t size, std::uint64_t offset) {
    while (size > 0) {
        ssize_t n = ::pread(fd, out, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        out += n;
        size -= static_cast<std::size_t>(n);
        offset += static_cast<std::uint64_t>(n);
    }
    return true;
}
}  // namespace

ResourcePack::~ResourcePack() {
    if (_fd >= 0) ::close(_fd);
}

// Checks part by part between slashes: "EN/12" passes as "EN" and "12", while "EN//12" fails on
// its empty middle part.
bool ResourcePack::IsAcceptableName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    std::size_t start = 0;
    while (true) {
        std::size_t slash = name.find('/', start);
        std::string_view part = name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (part.find('\\') != std::string_view::npos || part.find('\0') != std::string_view::npos) return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

// 0 can serve as the failure value because an accepted index size is at least the 16 header bytes.
std::uint32_t ResourcePack::IndexSizeOf(const std::uint8_t* header, std::size_t size, std::string* error) {
    // Must come first: the lines below read up to byte 15.
    if (size < kHeaderSize) return Fail(error, "shorter than its header"), 0;
    if (std::memcmp(header, kMagic, 4) != 0) return Fail(error, "not a resource pack (bad magic)"), 0;
    if (U32(header + 4) != kVersion) return Fail(error, "unsupported version " + std::to_string(U32(header + 4))), 0;
    std::uint32_t indexSize = U32(header + 12);
    if (indexSize < kHeaderSize) return Fail(error, "index size smaller than the header"), 0;
    return indexSize;
}

std::optional<std::vector<ResourcePack::Entry>> ResourcePack::ParseIndex(const std::uint8_t* index, std::size_t indexSize,
                                                                       std::uint64_t fileSize, std::string* error) {
    // Also guarantees indexSize >= kHeaderSize once the sizes match, so the subtraction in the
    // count check cannot wrap.
    std::uint32_t announced = IndexSizeOf(index, indexSize, error);
    if (announced == 0) return std::nullopt;
    if (announced != indexSize) return Fail(error, "index size does not match"), std::nullopt;
    if (indexSize > fileSize) return Fail(error, "index runs past the end of the file"), std::nullopt;
    // The 11 bytes are 2 for the length, at least 1 of name, and 4 each for offset and size. An
    // index of 38 bytes leaves 22 after the header, so at most 2 entries. Checking before
    // reserve() keeps a false count from asking for a huge allocation.
    std::uint32_t count = U32(index + 8);
    // Every entry needs at least 11 bytes: a count beyond that cannot fit the index.
    if (count > (indexSize - kHeaderSize) / 11) return Fail(error, "entry count does not fit the index"), std::nullopt;
    std::vector<Entry> entries;
    entries.reserve(count);
    std::size_t at = kHeaderSize;
    for (std::uint32_t i = 0; i < count; ++i) {
        // `at` never passes indexSize, so this subtraction cannot wrap. Each check covers just the
        // bytes read next: first the length field, then the name with its two numbers.
        if (indexSize - at < 2) return Fail(error, "index ends inside entry " + std::to_string(i)), std::nullopt;
        std::size_t length = U16(index + at);
        at += 2;
        if (indexSize - at < length + 8) return Fail(error, "index ends inside entry " + std::to_string(i)), std::nullopt;
        Entry e;
        e.name.assign(reinterpret_cast<const char*>(index + at), length);
        at += length;
        e.offset = U32(index + at);
        e.size = U32(index + at + 4);
        at += 8;
        if (!IsAcceptableName(e.name)) return Fail(error, "entry " + std::to_string(i) + " has an unacceptable name"), std::nullopt;
        // Strict order rules out duplicates and is what the binary search in Find depends on.
        if (!entries.empty() && !(entries.back().name < e.name))
            return Fail(error, "names unsorted or repeated at \"" + e.name + "\""), std::nullopt;
        if (e.offset < indexSize) return Fail(error, "\"" + e.name + "\" points into the index"), std::nullopt;
        // Added in 64 bits: offset 0xFFFFFFF0 plus size 0x20 would wrap to 0x10 in 32 bits and
        // pass.
        if (static_cast<std::uint64_t>(e.offset) + e.size > fileSize)
            return Fail(error, "\"" + e.name + "\" runs past the end of the file"), std::nullopt;
        entries.push_back(std::move(e));
    }
    // Bytes left over mean that the count and the index size disagree.
    if (at != indexSize) return Fail(error, "index holds more bytes than its entries"), std::nullopt;
    // Pointers are sorted instead of the entries, which must stay in name order for the caller.
    // They stay valid because `entries` no longer grows.
    std::vector<const Entry*> byOffset;
    byOffset.reserve(entries.size());
    for (const auto& e : entries) byOffset.push_back(&e);
    std::sort(byOffset.begin(), byOffset.end(), [](const Entry* a, const Entry* b) { return a->offset < b->offset; });
    for (std::size_t i = 1; i < byOffset.size(); ++i)
        if (static_cast<std::uint64_t>(byOffset[i - 1]->offset) + byOffset[i - 1]->size > byOffset[i]->offset)
            return Fail(error, "\"" + byOffset[i - 1]->name + "\" and \"" + byOffset[i]->name + "\" overlap"), std::nullopt;
    return entries;
}

std::unique_ptr<ResourcePack> ResourcePack::Open(const std::filesystem::path& file, std::string* error) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Fail(error, std::string("cannot open: ") + std::strerror(errno)), nullptr;
    return OpenDescriptor(fd, error);
}

std::unique_ptr<ResourcePack> ResourcePack::OpenDescriptor(int fd, std::string* error) {
    // Each failure below leaves through here, so the descriptor is closed exactly once until the
    // pack takes it over.
    auto refuse = [&](std::string text) {
        ::close(fd);
        Fail(error, std::move(text));
        return nullptr;
    };
    struct stat st {};
    // Only a regular file has the fixed size that the range checks are measured against.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return refuse("not a regular file");
    auto fileSize = static_cast<std::uint64_t>(st.st_size);
    std::uint8_t header[kHeaderSize];
    if (fileSize < kHeaderSize || !ReadAt(fd, header, kHeaderSize, 0)) return refuse("shorter than its header");
    std::uint32_t indexSize = IndexSizeOf(header, kHeaderSize, error);
    // The reason is already in *error; passing it through refuse() again is for the close.
    if (indexSize == 0) return refuse(error ? *error : std::string());
    // Checked before the buffer is made, so its size is bounded by the real file size.
    if (indexSize > fileSize) return refuse("index runs past the end of the file");
    std::vector<std::uint8_t> index(indexSize);
    // Reads from 0 again because ParseIndex expects the header in front of the entries.
    if (!ReadAt(fd, index.data(), index.size(), 0)) return refuse("cannot read the index");
    auto entries = ParseIndex(index.data(), index.size(), fileSize, error);
    if (!entries) return refuse(error ? *error : std::string());
    // make_unique cannot reach the private constructor. From here on the destructor closes the
    // descriptor.
    return std::unique_ptr<ResourcePack>(new ResourcePack(fd, std::move(*entries)));
}

std::size_t ResourcePack::MemoryBytes() const {
    // Uses capacity, not size, since reserved room takes memory too.
    std::size_t bytes = sizeof(*this) + _entries.capacity() * sizeof(Entry);
    for (const auto& e : _entries)
        if (e.name.capacity() > std::string().capacity()) bytes += e.name.capacity() + 1;   // beyond the inline buffer
    return bytes;
}

// The pointer stays valid as long as the pack lives, as the entries do not change after
// construction.
const ResourcePack::Entry* ResourcePack::Find(std::string_view name) const {
    auto it = std::lower_bound(_entries.begin(), _entries.end(), name,
                               [](const Entry& e, std::string_view n) { return std::string_view(e.name) < n; });
    return it != _entries.end() && it->name == name ? &*it : nullptr;
}

// Expects an entry of this pack, whose range was checked on opening. It still fails when the file
// has been shortened since.
std::optional<std::vector<std::uint8_t>> ResourcePack::Read(const Entry& entry) const {
    std::vector<std::uint8_t> bytes(entry.size);
    if (!ReadAt(_fd, bytes.data(), bytes.size(), entry.offset)) return std::nullopt;
    return bytes;
}

// An unknown name and a failed read both give nothing; Find tells them apart.
std::optional<std::vector<std::uint8_t>> ResourcePack::Read(std::string_view name) const {
    const Entry* e = Find(name);
    return e ? Read(*e) : std::nullopt;
}

// Sizes the index first, because each entry's offset depends on the complete index length. For "a"
// with 3 bytes and "b/c" with 5, the index takes 16 + 11 + 13 = 40 bytes, the data starts at 40
// and 43, and the pack ends at 48. No files at all gives a valid 16-byte pack.
std::optional<std::vector<std::uint8_t>> ResourcePack::Build(std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files,
                                                             std::string* error) {
    // The order ParseIndex demands; it also brings equal names next to each other for the check
    // below.
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::uint64_t indexSize = kHeaderSize;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const auto& name = files[i].first;
        // The length field has 16 bits, so a longer name could not be stored.
        if (!IsAcceptableName(name) || name.size() > 0xFFFF) return Fail(error, "unacceptable name \"" + name + "\""), std::nullopt;
        if (i > 0 && files[i - 1].first == name) return Fail(error, "repeated name \"" + name + "\""), std::nullopt;
        indexSize += 2 + name.size() + 8;
    }
    std::uint64_t total = indexSize;
    for (const auto& f : files) total += f.second.size();
    // With the total inside 32 bits, none of the casts and offset sums below can lose bits.
    if (total > 0xFFFFFFFFull) return Fail(error, "pack larger than 4 GiB"), std::nullopt;
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(total));
    out.insert(out.end(), kMagic, kMagic + 4);
    PutU32(out, kVersion);
    PutU32(out, static_cast<std::uint32_t>(files.size()));
    PutU32(out, static_cast<std::uint32_t>(indexSize));
    auto offset = static_cast<std::uint32_t>(indexSize);
    for (const auto& [name, bytes] : files) {
        PutU16(out, static_cast<std::uint16_t>(name.size()));
        out.insert(out.end(), name.begin(), name.end());
        PutU32(out, offset);
        PutU32(out, static_cast<std::uint32_t>(bytes.size()));
        offset += static_cast<std::uint32_t>(bytes.size());
    }
    // Same order as the index loop, or the offsets written there would point at the wrong bytes.
    for (const auto& f : files) out.insert(out.end(), f.second.begin(), f.second.end());
    return out;
}

bool ResourcePack::Write(const std::filesystem::path& file,
                         std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files, std::string* error) {
    auto bytes = Build(std::move(files), error);
    if (!bytes) return false;
    // Next to the target, so the rename stays in one file system. A pack already open keeps
    // reading the old file through its descriptor.
    std::filesystem::path temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
        if (!out) return Fail(error, "cannot write " + temp.string());
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) return Fail(error, "cannot rename " + temp.string() + ": " + ec.message());
    return true;
}

}  // namespace Engine
