/*
 * Keeps the preferences in one in-memory map, filled from a line-based text file on first use and
 * written back only on request. Getters and setters lock the shared state, load it if needed and
 * work on the map; a setter that changes something marks the state dirty. Save() turns the map
 * into text and swaps it in through a temporary file, or only notes the wish while a SaveHold
 * lives. Loading checks the text strictly and, when a check fails, rebuilds the map from the
 * readable lines and the backup.
 */
#include "engine/core/PlayerPrefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <variant>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"

namespace Engine {

namespace fs = std::filesystem;

// File format, one entry per line, UTF-8:
//   LexoraPrefs 1
//   <i|f|s> <key>\t<value>      key and value with \\ \t \n \r escaped
//   end <number of entries>
// The closing line tells a whole file from a cut one.
namespace {

// Compared with the whole first line, number included, so a file with any other number there
// counts as damaged.
constexpr std::string_view Header = "LexoraPrefs 1";

using Value = std::variant<int, float, std::string>;

// Guarded by `mutex` throughout: functions taking a PrefsState& expect the caller to hold it. The
// mutex is not recursive, so code that holds it must not call a public PlayerPrefs function.
struct PrefsState {
    std::mutex mutex;
    // std::less<> lets find() take a string_view without building a string. The sorted order makes
    // equal contents serialize to equal text.
    std::map<std::string, Value, std::less<>> values;
    // Set even when no file was found, so an empty store is not looked up on disk again at each
    // access.
    bool loaded = false;
    bool dirty = false;
    std::string path;   // the file the values came from and are saved to
    int holds = 0;             // live SaveHolds
    bool saveWanted = false;   // a Save() came while held
};

// Built on first call, so code running during static initialization elsewhere can already use it.
PrefsState& S() {
    static PrefsState state;
    return state;
}

// Leaves no raw tab or line break in the result. That is what lets ParseEntry split at the first
// tab and Parse split at line feeds, whatever the key or string holds.
std::string Escape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\0': out += "\\0"; break;   // a raw NUL in the file is damage
            default: out += c;
        }
    }
    return out;
}

// The inverse of Escape. A backslash at the very end or before an unknown letter returns false,
// with `out` partly filled.
bool Unescape(std::string_view s, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c != '\\') { out += c; continue; }
        if (++i == s.size()) return false;
        switch (s[i]) {
            case '\\': out += '\\'; break;
            case 't': out += '\t'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case '0': out += '\0'; break;
            default: return false;
        }
    }
    return true;
}

// Writes the numbers with to_chars, which ignores the locale and gives the shortest text that
// from_chars reads back to the same value. An int entry "coins" of 5 becomes `i coins`, a tab and
// `5`; an empty map gives the header and `end 0`.
std::string Serialize(const std::map<std::string, Value, std::less<>>& values) {
    std::string out(Header);
    out += '\n';
    for (const auto& [key, value] : values) {
        char buf[64];
        if (auto* i = std::get_if<int>(&value)) {
            auto r = std::to_chars(buf, buf + sizeof buf, *i);
            // to_chars writes no terminator, so r.ptr marks where the digits end.
            out += "i " + Escape(key) + '\t' + std::string(buf, r.ptr);
        } else if (auto* f = std::get_if<float>(&value)) {
            auto r = std::to_chars(buf, buf + sizeof buf, *f);
            out += "f " + Escape(key) + '\t' + std::string(buf, r.ptr);
        } else {
            out += "s " + Escape(key) + '\t' + Escape(std::get<std::string>(value));
        }
        out += '\n';
    }
    out += "end " + std::to_string(values.size()) + '\n';
    return out;
}

// One entry line into `values`; empty string on success, else what is wrong with it.
std::string ParseEntry(const std::string& line, std::map<std::string, Value, std::less<>>& values) {
    // Escaped keys hold no raw tab, so the first tab is the separator and later raw tabs would
    // belong to the value.
    auto tab = line.find('\t');
    if (line.size() < 2 || line[1] != ' ' || tab == std::string::npos) return "bad entry";
    if (line.find('\0') != std::string::npos) return "NUL bytes";
    std::string key, raw;
    if (!Unescape(std::string_view(line).substr(2, tab - 2), key) || !Unescape(std::string_view(line).substr(tab + 1), raw))
        return "bad escape";
    const char* b = raw.data();
    const char* e = raw.data() + raw.size();
    switch (line[0]) {
        case 'i': {
            int v = 0;
            auto r = std::from_chars(b, e, v);
            // from_chars stops at the first character that doesn't fit, so the end check is
            // needed: `12x` would otherwise pass as 12. An out-of-range number is caught by r.ec.
            if (r.ec != std::errc() || r.ptr != e) return "bad integer";
            values[key] = v;
            return {};
        }
        case 'f': {
            float v = 0;
            auto r = std::from_chars(b, e, v);
            if (r.ec != std::errc() || r.ptr != e) return "bad float";
            values[key] = v;
            return {};
        }
        case 's': values[key] = std::move(raw); return {};
        default: return "bad entry type";
    }
}

// Empty string on success, else what is wrong.
std::string Parse(const std::string& text, std::map<std::string, Value, std::less<>>& values) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != Header) return "bad header";
    std::size_t count = 0;
    bool ended = false;
    for (int lineNo = 2; std::getline(in, line); ++lineNo) {
        std::string where = " at line " + std::to_string(lineNo);
        if (ended) return "text after the end line" + where;
        // Cannot be mistaken for an entry, since entries have a space as their second character.
        if (line.rfind("end ", 0) == 0) {
            std::size_t n = 0;
            auto tail = std::string_view(line).substr(4);
            auto r = std::from_chars(tail.data(), tail.data() + tail.size(), n);
            // Comparing with the lines counted also catches a cut inside the number itself: with
            // 12 entries, `end 12` shortened to `end 1` is refused.
            if (r.ec != std::errc() || r.ptr != tail.data() + tail.size() || n != count) return "bad entry count" + where;
            ended = true;
            continue;
        }
        if (std::string problem = ParseEntry(line, values); !problem.empty()) return problem + where;
        ++count;
    }
    if (!ended) return "no end line (cut short)";
    return {};
}

// What a damaged text still holds: every entry line that ends in a line feed and reads whole (a cut
// last line could hold a shortened number).
std::map<std::string, Value, std::less<>> Salvage(const std::string& text) {
    std::map<std::string, Value, std::less<>> values;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        std::map<std::string, Value, std::less<>> one;
        // The header and end lines need no special case: their second character is not a space, so
        // ParseEntry rejects them. Parsing into a map of its own keeps a failed line away from the
        // result.
        if (ParseEntry(text.substr(start, end - start), one).empty()) values.merge(one);
    }
    return values;
}

// `bad` tells a failed read from an empty file; the latter comes back as empty text and then fails
// on the header.
std::string ReadWhole(const std::string& path, bool& bad) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    bad = !in.is_open() || in.bad();
    return buffer.str();
}

std::string CurrentPath() { return Application::PersistentDataPath() + "/" + PlayerPrefs::FileName; }

// Replaces whatever is in memory, unsaved changes included, but leaves holds and saveWanted alone.
// The caller holds the mutex.
void LoadLocked(PrefsState& s) {
    s.values.clear();
    s.loaded = true;
    s.dirty = false;
    // Fixed here until the next load, so a later save goes back to the file the values came from
    // even if the persistent-data path has changed since.
    s.path = CurrentPath();
    std::error_code ec;
    // A temporary file is what an interrupted save left behind; the real file is still whole.
    fs::remove(s.path + ".tmp", ec);
    // No file means an empty store, not an error.
    if (!fs::exists(s.path, ec)) return;
    bool unreadable = false;
    const std::string text = ReadWhole(s.path, unreadable);
    std::string problem = unreadable ? std::string("unreadable") : Parse(text, s.values);
    if (problem.empty()) return;
    // Damaged: the last good copy, then every entry the damaged file still holds over it.
    s.values.clear();
    const std::string backup = s.path + ".bak";
    std::size_t fromBackup = 0;
    if (fs::exists(backup, ec)) {
        bool backupUnreadable = false;
        const std::string old = ReadWhole(backup, backupUnreadable);
        // A backup that fails the strict check is not thrown away either: its readable lines are
        // used.
        if (!backupUnreadable && !Parse(old, s.values).empty()) s.values = Salvage(old);
        fromBackup = s.values.size();
    }
    std::map<std::string, Value, std::less<>> kept = Salvage(text);
    const std::size_t salvaged = kept.size();
    // merge() leaves keys that are already present untouched. With a=2 salvaged and a=1, b=3 in
    // the backup, the result is a=2, b=3, logged as 1 salvaged entry and 1 of 2 from the backup.
    kept.merge(s.values);   // the damaged file's own entries win: they are newer
    s.values = std::move(kept);
    s.dirty = true;         // the next save writes a whole file again
    std::string aside = s.path + ".corrupted";
    // Once the damaged file is out of the way, the next save finds nothing to back up and so
    // leaves the good backup in place.
    fs::rename(s.path, aside, ec);
    Debug::LogError("PlayerPrefs: " + s.path + " is corrupt (" + problem + "); kept " + std::to_string(salvaged) +
                    " entries that still read and " + std::to_string(s.values.size() - salvaged) + " of " +
                    std::to_string(fromBackup) + " from the last good copy" +
                    (ec ? std::string(", could not move it aside") : ", kept as " + aside));
}

void EnsureLoaded(PrefsState& s) {
    if (!s.loaded) LoadLocked(s);
}

// write() may take only part of the data, so the loop goes on from `done`; an interrupting signal
// just repeats the call.
bool WriteAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Temporary file, flush to disk, rename over the old file. Empty string on success.
std::string WriteAtomically(const std::string& path, const std::string& data) {
    std::error_code ec;
    // An error is ignored here because the open() below then fails and reports it.
    fs::create_directories(fs::path(path).parent_path(), ec);
    // Same folder as the target, so the rename stays inside one file system, where it replaces the
    // old file in one step.
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return std::string("cannot create ") + tmp + ": " + std::strerror(errno);
    // The data must be on disk before the rename, or a power cut could leave the new name pointing
    // at incomplete contents.
    bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
    // Taken before close(), which may change errno.
    int err = errno;
    ok = (::close(fd) == 0) && ok;
    // The file being replaced becomes the last good copy.
    const std::string backup = path + ".bak";
    if (ok && fs::exists(path, ec)) {
        ::unlink(backup.c_str());
        // A hard link gives the old contents a second name, so `path` never goes missing and
        // nothing is copied. link() refuses an existing name, hence the unlink first. Failing here
        // costs only the backup; the save goes on.
        if (::link(path.c_str(), backup.c_str()) != 0) Debug::LogWarning("PlayerPrefs: no last good copy kept: " + std::string(std::strerror(errno)));
    }
    if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
        if (ok) err = errno;
        ::unlink(tmp.c_str());
        return std::string("cannot write ") + path + ": " + std::strerror(err);
    }
    // Make the rename itself durable.
    int dir = ::open(fs::path(path).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

// A missing key and a key of another type both give the fallback. D is separate from T so that a
// string_view default becomes a std::string only when it is returned.
template <class T, class D> T GetTyped(std::string_view key, D fallback) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    auto it = s.values.find(key);
    if (it == s.values.end()) return T(fallback);
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    return T(fallback);
}

void SetValue(std::string_view key, Value value) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    // An equal value returns without setting dirty, which spares a needless write. The variant
    // compares its type too: int 1 over float 1 counts as a change and the key takes the new type.
    auto it = s.values.find(key);
    if (it == s.values.end()) s.values.emplace(std::string(key), std::move(value));
    else if (it->second == value) return;
    else it->second = std::move(value);
    s.dirty = true;
}

}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int d) { return GetTyped<int>(key, d); }
float PlayerPrefs::GetFloat(std::string_view key, float d) { return GetTyped<float>(key, d); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view d) { return GetTyped<std::string>(key, d); }
void PlayerPrefs::SetInt(std::string_view key, int value) { SetValue(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { SetValue(key, value); }
// A string_view does not convert to std::string implicitly, so the string is built here.
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { SetValue(key, std::string(value)); }

// True for a value of any type, so a getter of another type can still return its default for this
// key.
bool PlayerPrefs::HasKey(std::string_view key) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    return s.values.find(key) != s.values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    auto it = s.values.find(key);
    if (it == s.values.end()) return;
    s.values.erase(it);
    s.dirty = true;
}

void PlayerPrefs::DeleteAll() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    if (s.values.empty()) return;
    s.values.clear();
    s.dirty = true;
}

bool PlayerPrefs::Save() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    // True here means the request was noted, not that anything was written.
    if (s.holds > 0) {
        s.saveWanted = true;
        return true;
    }
    if (!s.loaded || !s.dirty) return true;
    std::string problem = WriteAtomically(s.path, Serialize(s.values));
    // dirty stays set on failure, so a later Save() tries again.
    if (!problem.empty()) {
        Debug::LogError("PlayerPrefs: " + problem);
        return false;
    }
    s.dirty = false;
    return true;
}

PlayerPrefs::SaveHold::SaveHold() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    ++s.holds;
}

// Drops the result; a caller that must know whether the write worked calls Release() itself.
PlayerPrefs::SaveHold::~SaveHold() { Release(); }

bool PlayerPrefs::SaveHold::Release() {
    if (!_held) return true;
    _held = false;
    auto& s = S();
    {
        std::lock_guard lock(s.mutex);
        // With two nested holds and a Save() inside, the inner release takes the count from 2 to 1
        // and returns; the outer takes it to 0, clears the wish and writes once.
        if (--s.holds > 0 || !s.saveWanted) return true;
        s.saveWanted = false;
    }
    // Outside the block because Save() locks the same mutex. If another thread starts a hold in
    // between, Save() notes the wish again and that hold's end does the write.
    return Save();
}

std::size_t PlayerPrefs::KeyCount() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    return s.values.size();
}

std::uintmax_t PlayerPrefs::FileSize() {
    std::error_code ec;
    // FilePath() takes the lock itself, so none is held here. The size is that of the last written
    // file, without unsaved changes.
    auto size = fs::file_size(FilePath(), ec);
    return ec ? 0 : size;
}

std::string PlayerPrefs::FilePath() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    return s.loaded ? s.path : CurrentPath();
}

void PlayerPrefs::Reload() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    LoadLocked(s);
}

}  // namespace Engine
