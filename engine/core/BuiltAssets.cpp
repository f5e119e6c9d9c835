/*
 * Finds the built asset folder on first use, keeps the answer in a global behind a mutex, and
 * turns plain names into paths of existing files. Resolve checks the name first and only then asks
 * Path, which may run the search.
 */
#include "engine/core/BuiltAssets.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

namespace Engine {

namespace fs = std::filesystem;

namespace {

std::mutex g_mutex;
fs::path g_path;

fs::path Search() {
    if (const char* env = std::getenv("LEXORA_ASSETS_DIR"); env && *env) return env;
    std::error_code ec;
    auto exe = fs::read_symlink("/proc/self/exe", ec);
    // When the executable's link cannot be read, the walk starts from the working directory.
    for (auto dir = ec ? fs::current_path(ec) : exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        // The built folder, not any "assets" folder (the build tree of tools/assets is one).
        if (fs::is_directory(dir / "assets" / "art", ec) || fs::is_directory(dir / "assets" / "audio", ec))
            return dir / "assets";
        // The root's parent is the root itself, so without this break the loop would never end.
        if (dir == dir.root_path()) break;
    }
    return "assets";
}

}  // namespace

fs::path BuiltAssets::Path() {
    std::lock_guard lock(g_mutex);
    // An empty path means not searched yet. The "assets" fallback is kept too, so a folder that
    // appears later is found only after SetPath with an empty path.
    if (g_path.empty()) g_path = Search();
    return g_path;
}

void BuiltAssets::SetPath(fs::path path) {
    std::lock_guard lock(g_mutex);
    g_path = std::move(path);
}

bool BuiltAssets::IsPlainName(std::string_view name) {
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-' || c == '.';
        if (!ok) return false;
    }
    // "a.b" passes, "a..b" does not.
    return name.find("..") == std::string_view::npos;
}

std::optional<fs::path> BuiltAssets::Resolve(std::string_view folder, std::string_view name,
                                             std::string_view extension) {
    if (!IsPlainName(name)) return std::nullopt;
    fs::path file = Path() / fs::path(std::string(folder)) / (std::string(name) + std::string(extension));
    std::error_code ec;
    // With an error code, a missing file gives nullopt instead of an exception.
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    return file;
}

}  // namespace Engine
