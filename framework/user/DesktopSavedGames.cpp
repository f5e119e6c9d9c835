/*
 * Keeps each saved-games record as a file and answers every request before the call returns. A
 * request first turns the record name into a file name, then asks FolderAccess what the folder
 * allows, and only then touches the file. Both save calls share Write, which puts the text in a
 * temporary file, flushes it, and then gives it the record's name in one step. The order matters:
 * a process killed on the way leaves the old record and at most a stray temporary. Static state
 * remembers only which folders were swept and whether the read-only warning was given.
 */
#include "framework/user/DesktopSavedGames.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <csignal>
#include <mutex>
#include <random>
#include <set>

#include "engine/core/Application.h"
#include "engine/core/KillPoints.h"
#include "framework/core/Log.h"
#include "framework/user/PercentEncoding.h"

namespace Quenor::Ostrel {

namespace fs = std::filesystem;

namespace {

// Call this straight after the failed call, since a later library call may overwrite errno.
std::string ErrnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

bool WriteAll(int fd, const std::string& text) {
    // One write may take only part of the text, so the loop goes on from `done`. An empty text
    // needs no write and succeeds.
    for (std::size_t done = 0; done < text.size();) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // A signal interrupted the call before anything was written; the same bytes are tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A name no record file has ("~" is always escaped) and no other writer uses.
std::string TemporaryName(const std::string& fileName) {
    // The process id keeps processes apart and the counter keeps writes within one process apart:
    // the first write of "save" by process 120 uses "~save.120.0.tmp".
    static std::atomic<unsigned> counter{0};
    return "~" + fileName + "." + std::to_string(::getpid()) + "." + std::to_string(counter.fetch_add(1)) + ".tmp";
}

// The writer's process id of a temporary file's name; none for any other name.
std::optional<pid_t> WriterOf(const std::string& name) {
    // Reads the name from its right end, because the record's part may contain dots itself.
    // "~save.120.0.tmp" loses ".tmp", the last dot then cuts off the counter 0, and the dot before
    // it leaves "120".
    if (name.size() < 6 || name.front() != '~' || name.compare(name.size() - 4, 4, ".tmp") != 0) return std::nullopt;
    const std::string rest = name.substr(0, name.size() - 4);
    const std::size_t counterDot = rest.rfind('.');
    if (counterDot == std::string::npos || counterDot == 0) return std::nullopt;
    const std::size_t pidDot = rest.rfind('.', counterDot - 1);
    if (pidDot == std::string::npos) return std::nullopt;
    const std::string pid = rest.substr(pidDot + 1, counterDot - pidDot - 1);
    // Nine digits at most keep the number within a 32-bit process id, and the digit check keeps
    // std::stol from throwing.
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos || pid.size() > 9) return std::nullopt;
    return static_cast<pid_t>(std::stol(pid));
}

// Removes the temporary files of writers that no longer run (killed mid-write), once a run per folder.
void SweepLeftovers(const fs::path& folder) {
    static std::mutex mutex;
    static std::set<std::string> swept;
    {
        std::lock_guard lock(mutex);
        // The insert fails for a folder already in the set, which makes this once per path. The
        // lock covers only the set, not the deleting.
        if (!swept.insert(folder.string()).second) return;
    }
    std::error_code ec;
    std::size_t removed = 0;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const auto writer = WriterOf(entry.path().filename().string());
        // This process's own temporaries are left alone, as another thread may be writing one.
        if (!writer || *writer == ::getpid()) continue;
        // Signal 0 delivers nothing and only asks whether the process exists. ESRCH alone means it
        // is gone; a refusal such as EPERM means that it runs under another user, so its file
        // stays.
        if (::kill(*writer, 0) == 0 || errno != ESRCH) continue;   // its writer may still be at work
        if (fs::remove(entry.path(), ec)) ++removed;
    }
    if (removed > 0) Log::Info("CLOUD", "Removed " + std::to_string(removed) + " temporary files that killed writers left in the saved-games folder");
}

// Said once a run: the writes fail until the folder can be written again.
void ReportReadOnly(const fs::path& folder, const std::string& why) {
    // The exchange returns the old value, so of several threads arriving together only one logs.
    static std::atomic<bool> said{false};
    if (said.exchange(true)) return;
    Log::Warning("CLOUD", "The saved-games folder " + folder.string() + " cannot be written (" + why +
                              "); it is read, and the progress is written there once it can be");
}

}  // namespace

std::string NewUuid() {
    std::random_device device;
    std::array<std::uint8_t, 16> bytes{};
    // Each 32-bit word fills four bytes, so four draws make the 16.
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        const std::uint32_t word = device();
        for (std::size_t j = 0; j < 4; ++j) bytes[i + j] = static_cast<std::uint8_t>(word >> (8 * j));
    }
    // The low four bits stay random and the high four become 4: 0xA7 turns into 0x47.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);   // version 4: random
    // The top two bits become 10, so 0xFF turns into 0xBF and the digit is one of 8, 9, a and b.
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);   // the standard variant
    static constexpr char Hex[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Dashes before bytes 4, 6, 8 and 10 give groups of 8, 4, 4, 4 and 12 digits.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += Hex[bytes[i] >> 4];
        text += Hex[bytes[i] & 0x0F];
    }
    return text;
}

DesktopSavedGames::DesktopSavedGames(std::optional<fs::path> folder) : _folder(std::move(folder)) {}

fs::path DesktopSavedGames::Folder() const { return _folder ? *_folder : fs::path(Engine::Application::SavedGamesPath()); }

std::optional<std::string> DesktopSavedGames::FileName(std::string_view recordName) {
    // The encoder keeps dots as they are, so these two names would otherwise mean the folder
    // itself and its parent.
    if (recordName.empty() || recordName == "." || recordName == "..") return std::nullopt;
    return PercentEncode(recordName, "._-");
}

DesktopSavedGames::Access DesktopSavedGames::FolderAccess(std::string& why) const {
    const fs::path folder = Folder();
    std::error_code ec;
    // The mode is set only when this call made the folder; an existing folder keeps its own.
    if (!fs::exists(folder, ec) && fs::create_directories(folder, ec))
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);   // the player's own
    // Judged by what is there now, not by the error of the creation, so a folder that another
    // process made in the meantime counts. A plain file at this path ends here.
    if (!fs::is_directory(folder, ec)) {
        why = "The saved-games folder cannot be made";
        return Access::None;
    }
    // Listing a folder needs the read right, and opening files inside it needs the execute right.
    if (::access(folder.c_str(), R_OK | X_OK) != 0) {
        why = ErrnoText("The saved-games folder cannot be used");
        return Access::None;
    }
    if (::access(folder.c_str(), W_OK) != 0) {
        why = ErrnoText("The saved-games folder cannot be written");
        return Access::ReadOnly;
    }
    // Sweeping needs the write right. A read-only folder returns before this, so it is not marked
    // as swept and gets its sweep once it can be written.
    SweepLeftovers(folder);
    return Access::ReadWrite;
}

bool DesktopSavedGames::WriteTemporary(const fs::path& temporary, const std::string& text, std::string& why) const {
    // O_EXCL refuses a name that exists, so another writer's temporary is never overwritten. Mode
    // 0600 leaves the record to its owner.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        why = ErrnoText("The record cannot be written");
        return false;
    }
    // The data must be on disk before the record's name points to it; otherwise a power cut after
    // the rename could leave a record with missing content.
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    // The text is made before close, which could change errno.
    const std::string writeError = written ? std::string() : ErrnoText("The record cannot be written");
    const bool closed = ::close(fd) == 0;
    if (written && closed) return true;
    why = written ? ErrnoText("The record cannot be closed") : writeError;
    ::unlink(temporary.c_str());
    return false;
}

void DesktopSavedGames::IsAuthenticated(std::function<void(int)> answer) {
    std::string why;
    // Read-only access counts as signed in, because records can still be loaded; 0 is the code for
    // success.
    answer(FolderAccess(why) != Access::None ? 0 : NOT_SIGNED_IN);
}

void DesktopSavedGames::Authenticate(std::function<void(int)> answer) { IsAuthenticated(std::move(answer)); }

void DesktopSavedGames::GetAppSetId(std::function<void(const std::string&, const std::string&)> answer) { answer(NewUuid(), "app"); }

void DesktopSavedGames::LoadString(const std::string& name, CloudReadAnswer answer) {
    const auto file = FileName(name);
    if (!file) return answer("", CloudSaveResult::InternalError, "Refused record name");
    std::string why;
    if (FolderAccess(why) == Access::None) return answer("", CloudSaveResult::UserNotSignedIn, why);
    const int fd = ::open((Folder() / *file).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A record that does not exist is a success with empty text, which CloudSnapshot::Read
        // takes as an empty snapshot.
        if (errno == ENOENT) return answer("", CloudSaveResult::Success, "");   // never saved
        return answer("", CloudSaveResult::ErrorReadingSnapshot, ErrnoText("The record cannot be opened"));
    }
    std::string text;
    char buffer[8192];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const std::string error = ErrnoText("The record cannot be read");
            ::close(fd);
            return answer("", CloudSaveResult::ErrorReadingSnapshot, error);
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    answer(text, CloudSaveResult::Success, "");
}

void DesktopSavedGames::Write(const std::string& name, const std::string& text, bool onlyNew, const CloudWriteAnswer& answer) {
    const auto file = FileName(name);
    if (!file) return answer(CloudSaveResult::InternalError, "Refused record name");
    std::string why;
    const Access access = FolderAccess(why);
    if (access == Access::None) return answer(CloudSaveResult::UserNotSignedIn, why);
    if (access == Access::ReadOnly) {
        ReportReadOnly(Folder(), why);
        return answer(CloudSaveResult::ErrorWritingToSnapshot, why);
    }
    const fs::path folder = Folder();
    const fs::path temporary = folder / TemporaryName(*file);
    if (!WriteTemporary(temporary, text, why)) return answer(CloudSaveResult::ErrorWritingToSnapshot, why);
    // Here the whole text is on disk under the temporary name, while the record still has its
    // former content or does not exist.
    Engine::KillPoints::Reach("savedgames.temporary-written");
    if (onlyNew) {
        // A hard link fails when the name exists: of two first writers exactly one gets the record.
        const bool created = ::link(temporary.c_str(), (folder / *file).c_str()) == 0;
        // Kept because the unlink below may change errno. The unlink is right in both cases: after
        // a successful link the record is a second name of the same file and stays.
        const int error = errno;
        ::unlink(temporary.c_str());
        if (!created) {
            // Tells the caller that another writer came first, as distinct from a failure of the
            // file system.
            if (error == EEXIST) return answer(CloudSaveResult::CloudValueChanged, "The record exists already");
            // Put back because ErrnoText reads errno.
            errno = error;
            return answer(CloudSaveResult::CommitCloseError, ErrnoText("The record cannot be made"));
        }
    } else if (::rename(temporary.c_str(), (folder / *file).c_str()) != 0) {
        const std::string error = ErrnoText("The record cannot be replaced");
        ::unlink(temporary.c_str());
        return answer(CloudSaveResult::CommitCloseError, error);
    }
    // The record is already in place, so a folder that cannot be opened or flushed here does not
    // turn the write into a failure.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);   // the new name itself survives a power cut
        ::close(dir);
    }
    answer(CloudSaveResult::Success, "");
}

void DesktopSavedGames::SaveString(const std::string& name, const std::string& text, CloudWriteAnswer answer) { Write(name, text, false, answer); }

void DesktopSavedGames::CreateString(const std::string& name, const std::string& text, CloudWriteAnswer answer) { Write(name, text, true, answer); }

}  // namespace Quenor::Ostrel
