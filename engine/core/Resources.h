// Read-only files shipped with the game: the data folder (Resources) and its streaming-assets folder.
//
// Paths are relative, with '/' between parts. A path without an extension that names no file finds the
// first file (in name order) of that folder whose name without extension matches, so assets load by name
// ("OstrelRemoteDefaults" finds "OstrelRemoteDefaults.txt"). Absolute paths, ".." parts, backslashes and
// empty paths are refused: nothing outside the folder can be read. A path that names no loose file is
// looked up in the pack of its nearest folder that has one (engine/core/ResourcePack.h): "spgamedata/EN/12"
// is entry "12" of spgamedata/EN.pack. A refused pack is logged once and its files read as missing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Resources {
public:
    static std::optional<std::string> LoadText(std::string_view path);
    static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path);
    static bool Exists(std::string_view path);
    // The file a path names inside `root`, if the path is acceptable and the file exists.
    static std::optional<std::filesystem::path> Resolve(const std::filesystem::path& root, std::string_view path);
    // Packs kept open (of either folder), and the bytes they hold.
    static std::size_t OpenPacks();
    static std::size_t OpenPackBytes();
};

// A file's bytes read in one go (a byte-wise stream read is slow in debug builds); nothing when the
// file cannot be opened or read.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& file);

class StreamingAssets {
public:
    static std::optional<std::string> LoadText(std::string_view path);
    static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path);
    static bool Exists(std::string_view path);
};

}  // namespace Engine
