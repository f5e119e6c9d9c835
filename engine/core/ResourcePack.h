// Many small read-only files in one file: an index of names, then their bytes.
//
// Layout (little-endian): "LXPK", version (u32, 1), entry count (u32), index size (u32: these 16 bytes and
// the entries); then per entry, in strictly increasing byte order of names: name length (u16), the name
// (a relative path with '/' between plain parts), offset (u32) and size (u32) of its bytes; then the bytes.
// The whole index is checked when the pack is opened, so a read never leaves the file: a pack that fails
// any check is refused as a whole. Levels are read with pread, one entry at a time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class ResourcePack {
public:
    struct Entry {
        std::string name;
        std::uint32_t offset = 0;
        std::uint32_t size = 0;
    };
    static constexpr std::uint32_t kVersion = 1;
    static constexpr std::size_t kHeaderSize = 16;

    ~ResourcePack();
    ResourcePack(const ResourcePack&) = delete;
    ResourcePack& operator=(const ResourcePack&) = delete;

    // The pack, or nothing with the reason in `error` when the file is missing or its index is refused.
    static std::unique_ptr<ResourcePack> Open(const std::filesystem::path& file, std::string* error = nullptr);
    // Takes ownership of an open file descriptor (closed on failure too).
    static std::unique_ptr<ResourcePack> OpenDescriptor(int fd, std::string* error = nullptr);

    // Checks a whole index (the file's first `index.size()` bytes) against the file's size; the entries
    // in name order, or nothing with the reason in `error`.
    static std::optional<std::vector<Entry>> ParseIndex(const std::uint8_t* index, std::size_t indexSize,
                                                        std::uint64_t fileSize, std::string* error);
    // The index size a header announces (0 when the first 16 bytes are no header of this version).
    static std::uint32_t IndexSizeOf(const std::uint8_t* header, std::size_t size, std::string* error);

    std::optional<std::vector<std::uint8_t>> Read(std::string_view name) const;
    std::optional<std::vector<std::uint8_t>> Read(const Entry& entry) const;
    const Entry* Find(std::string_view name) const;
    const std::vector<Entry>& Entries() const { return _entries; }
    // Bytes the open pack holds (its index).
    std::size_t MemoryBytes() const;

    // The pack of these files (names must be acceptable; repeated names are an error), deterministic.
    static std::optional<std::vector<std::uint8_t>> Build(std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files,
                                                          std::string* error = nullptr);
    // Build, then write through a temporary file renamed into place.
    static bool Write(const std::filesystem::path& file,
                      std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files, std::string* error = nullptr);
    // A relative path of plain parts: not empty, no leading '/', no empty, "." or ".." part, no '\' or NUL.
    static bool IsAcceptableName(std::string_view name);

private:
    ResourcePack(int fd, std::vector<Entry> entries) : _fd(fd), _entries(std::move(entries)) {}
    int _fd = -1;
    std::vector<Entry> _entries;
};

}  // namespace Engine
