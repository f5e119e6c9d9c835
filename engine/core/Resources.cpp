#include "engine/core/Resources.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Application.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

// A relative path of plain parts: no root, no "..", no backslash, no NUL, not empty.
std::optional<fs::path> Sanitize(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return std::nullopt;
    fs::path rel;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part == "..") return std::nullopt;
        if (!part.empty() && part != ".") rel /= fs::path(std::string(part));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    if (rel.empty()) return std::nullopt;
    return rel;
}

bool IsFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

std::optional<std::vector<std::uint8_t>> ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::optional<std::string> ReadText(const fs::path& file) {
    auto bytes = ReadAll(file);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace

std::optional<fs::path> Resources::Resolve(const fs::path& root, std::string_view path) {
    auto rel = Sanitize(path);
    if (!rel || root.empty()) return std::nullopt;
    fs::path full = root / *rel;
    if (IsFile(full)) return full;
    if (rel->has_extension()) return std::nullopt;
    // By name: the first file of the folder (in name order) whose name without extension matches.
    std::error_code ec;
    fs::path dir = full.parent_path();
    std::vector<fs::path> matches;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().stem() == rel->filename() && IsFile(it->path())) matches.push_back(it->path());
    if (matches.empty()) return std::nullopt;
    return *std::min_element(matches.begin(), matches.end());
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto file = Resolve(Application::DataPath(), path);
    return file ? ReadText(*file) : std::nullopt;
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path) {
    auto file = Resolve(Application::DataPath(), path);
    return file ? ReadAll(*file) : std::nullopt;
}

bool Resources::Exists(std::string_view path) { return Resolve(Application::DataPath(), path).has_value(); }

std::optional<std::string> StreamingAssets::LoadText(std::string_view path) {
    auto file = Resources::Resolve(Application::StreamingAssetsPath(), path);
    return file ? ReadText(*file) : std::nullopt;
}

std::optional<std::vector<std::uint8_t>> StreamingAssets::LoadBytes(std::string_view path) {
    auto file = Resources::Resolve(Application::StreamingAssetsPath(), path);
    return file ? ReadAll(*file) : std::nullopt;
}

bool StreamingAssets::Exists(std::string_view path) {
    return Resources::Resolve(Application::StreamingAssetsPath(), path).has_value();
}

}  // namespace Engine
