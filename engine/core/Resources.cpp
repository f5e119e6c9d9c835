/*
 * Finds and loads read-only game files by relative path under two roots, the data path and the
 * streaming-assets path. Each public load or existence check cleans the path with Sanitize, then
 * looks among loose files and in pack files standing in for folders. Opened packs stay in one
 * process-wide cache behind a mutex and are handed out as shared pointers, so a reader keeps its
 * pack even if the cache replaces it.
 */
#include "engine/core/Resources.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/ResourcePack.h"

#include <map>
#include <memory>
#include <mutex>
#include <sys/stat.h>

namespace Engine {

namespace fs = std::filesystem;

namespace {

// A relative path of plain parts: no root, no "..", no backslash, no NUL, not empty.
std::optional<fs::path> Sanitize(std::string_view path) {
    // Backslash and NUL are searched for in the whole path at once; ".." is refused per part
    // below, so a name such as "a..b" stays allowed.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return std::nullopt;
    fs::path rel;
    std::size_t start = 0;
    // `<=` lets a trailing slash through: its last part is empty and gets skipped.
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part == "..") return std::nullopt;
        // Empty and "." parts are dropped, so "a//./b/" becomes "a/b". A path of nothing else ends
        // up empty and is refused.
        if (!part.empty() && part != ".") rel /= fs::path(std::string(part));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    if (rel.empty()) return std::nullopt;
    return rel;
}

// The error-code overload doesn't throw; a path that cannot be examined counts as no file.
bool IsFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}


constexpr const char* kPackExtension = ".pack";

// Open packs by file, reopened when the file's size or time changes; a refused pack is kept as refused
// (logged once) until its file changes.
struct PackCache {
    struct Slot {
        // No real file has size -1, so a new slot never matches and its first use opens the pack.
        std::int64_t size = -1, mtime = -1, mtimeNs = -1;
        std::shared_ptr<const ResourcePack> pack;
    };
    std::mutex lock;
    std::map<std::string, Slot> slots;

    std::shared_ptr<const ResourcePack> Get(const fs::path& file) {
        struct stat st {};
        // Taken before the pack is opened: if the file changes in between, the stored stamp is the
        // older one and the next call opens it again.
        if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
        // Held while opening too, so two threads asking for the same pack do not open it twice.
        std::lock_guard guard(lock);
        Slot& slot = slots[file.string()];
        if (slot.size == st.st_size && slot.mtime == st.st_mtim.tv_sec && slot.mtimeNs == st.st_mtim.tv_nsec) return slot.pack;
        // Stored before the outcome is known. That is how a refused pack stays refused: the next
        // call matches the stamp and returns the null pointer without opening or logging.
        slot.size = st.st_size;
        slot.mtime = st.st_mtim.tv_sec;
        slot.mtimeNs = st.st_mtim.tv_nsec;
        std::string error;
        slot.pack = ResourcePack::Open(file, &error);
        if (!slot.pack)
            Debug::LogError("[Resources] Refused resource pack " + file.string() + ": " + error + "; its files read as missing");
        return slot.pack;
    }
};

PackCache& Packs() {
    static PackCache cache;
    return cache;
}

// The pack of the nearest folder that has one ("spgamedata/EN/12" -> spgamedata/EN.pack, entry "12").
// The nearest existing pack file decides, even when it is refused.
struct PackHit {
    // Null when the pack file exists but was refused; callers must check it.
    std::shared_ptr<const ResourcePack> pack;
    std::string entry;
};
std::optional<PackHit> FindInPacks(const fs::path& root, const fs::path& rel) {
    std::vector<std::string> parts;
    for (const auto& p : rel) parts.push_back(p.string());
    // Goes from the deepest folder outwards. For "spgamedata/EN/12", k=2 tries spgamedata/EN.pack
    // with entry "12", then k=1 tries spgamedata.pack with entry "EN/12". `rel` must not be empty,
    // or size() - 1 would wrap; with a single part the loop does not run.
    for (std::size_t k = parts.size() - 1; k >= 1; --k) {
        fs::path folder = root;
        for (std::size_t i = 0; i < k; ++i) folder /= parts[i];
        fs::path file = folder;
        // `+=` appends to the last name, where `/=` would start a new part.
        file += kPackExtension;
        if (!IsFile(file)) continue;
        std::string entry;
        for (std::size_t i = k; i < parts.size(); ++i) entry += (i > k ? "/" : "") + parts[i];
        return PackHit{Packs().Get(file), std::move(entry)};
    }
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> ReadFromPack(const fs::path& root, const fs::path& rel) {
    auto hit = FindInPacks(root, rel);
    if (!hit || !hit->pack) return std::nullopt;
    // Entries match by exact name only; leaving out the extension works for loose files, not
    // inside packs.
    return hit->pack->Read(hit->entry);
}

bool InPack(const fs::path& root, const fs::path& rel) {
    auto hit = FindInPacks(root, rel);
    return hit && hit->pack && hit->pack->Find(hit->entry) != nullptr;
}

// A loose file first, then the nearest folder's pack, then a loose file by name.
std::optional<std::vector<std::uint8_t>> Load(const fs::path& root, std::string_view path) {
    auto rel = Sanitize(path);
    // Joined to an empty root, the path would be looked up in the working directory.
    if (!rel || root.empty()) return std::nullopt;
    fs::path full = root / *rel;
    // A loose file at the exact path hides the packed one, and a failed read of it does not fall
    // back to the pack.
    if (IsFile(full)) return ReadFileBytes(full);
    if (auto bytes = ReadFromPack(root, *rel)) return bytes;
    // Reached only when no pack had the entry, so a packed "12" wins over a loose "12.txt" for the
    // path "12".
    auto file = Resources::Resolve(root, path);
    return file ? ReadFileBytes(*file) : std::nullopt;
}

bool Found(const fs::path& root, std::string_view path) {
    auto rel = Sanitize(path);
    if (!rel || root.empty()) return false;
    return Resources::Resolve(root, path).has_value() || InPack(root, *rel);
}

// Copies the bytes as they are, with no change of encoding or line ends.
std::optional<std::string> AsText(std::optional<std::vector<std::uint8_t>> bytes) {
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace

std::optional<fs::path> Resources::Resolve(const fs::path& root, std::string_view path) {
    auto rel = Sanitize(path);
    if (!rel || root.empty()) return std::nullopt;
    fs::path full = root / *rel;
    if (IsFile(full)) return full;
    // A path that names an extension gets only the exact match: "theme.ogg" never finds
    // "theme.mp3".
    if (rel->has_extension()) return std::nullopt;
    // By name: the first file of the folder (in name order) whose name without extension matches.
    std::error_code ec;
    fs::path dir = full.parent_path();
    std::vector<fs::path> matches;
    // A missing or unreadable folder sets `ec` and ends the loop instead of throwing. Pack files
    // are skipped, or "EN" could resolve to the container EN.pack.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().stem() == rel->filename() && it->path().extension() != kPackExtension && IsFile(it->path()))
            matches.push_back(it->path());
    if (matches.empty()) return std::nullopt;
    // Directory order is unspecified, so the smallest path is taken to get the same answer each
    // time: theme.mp3 before theme.ogg.
    return *std::min_element(matches.begin(), matches.end());
}

std::optional<std::string> Resources::LoadText(std::string_view path) { return AsText(Load(Application::DataPath(), path)); }

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path) {
    return Load(Application::DataPath(), path);
}

bool Resources::Exists(std::string_view path) { return Found(Application::DataPath(), path); }

std::size_t Resources::OpenPacks() {
    auto& cache = Packs();
    std::lock_guard guard(cache.lock);
    // Refused packs keep a slot with a null pointer and are not counted.
    return static_cast<std::size_t>(std::count_if(cache.slots.begin(), cache.slots.end(), [](const auto& s) { return s.second.pack != nullptr; }));
}

std::size_t Resources::OpenPackBytes() {
    auto& cache = Packs();
    std::lock_guard guard(cache.lock);
    std::size_t bytes = 0;
    // Counts the indexes held in memory, not the packed files' contents.
    for (const auto& [file, slot] : cache.slots)
        if (slot.pack) bytes += slot.pack->MemoryBytes();
    return bytes;
}

std::optional<std::string> StreamingAssets::LoadText(std::string_view path) {
    return AsText(Load(Application::StreamingAssetsPath(), path));
}

std::optional<std::vector<std::uint8_t>> StreamingAssets::LoadBytes(std::string_view path) {
    return Load(Application::StreamingAssetsPath(), path);
}

bool StreamingAssets::Exists(std::string_view path) { return Found(Application::StreamingAssetsPath(), path); }

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const fs::path& file) {
    // Opened at the end, so that tellg() gives the size.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    // An empty file returns an empty vector, not a failure. A file that got shorter since the size
    // was taken fails the read and returns nothing.
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
    return bytes;
}

}  // namespace Engine
