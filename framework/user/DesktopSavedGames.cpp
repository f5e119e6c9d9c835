#include "framework/user/DesktopSavedGames.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <random>

#include "engine/core/Application.h"
#include "framework/user/PercentEncoding.h"

namespace Quenor::Ostrel {

namespace fs = std::filesystem;

namespace {

std::string ErrnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

bool WriteAll(int fd, const std::string& text) {
    for (std::size_t done = 0; done < text.size();) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A name no record file has ("~" is always escaped) and no other writer uses.
std::string TemporaryName(const std::string& fileName) {
    static std::atomic<unsigned> counter{0};
    return "~" + fileName + "." + std::to_string(::getpid()) + "." + std::to_string(counter.fetch_add(1)) + ".tmp";
}

}  // namespace

std::string NewUuid() {
    std::random_device device;
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        const std::uint32_t word = device();
        for (std::size_t j = 0; j < 4; ++j) bytes[i + j] = static_cast<std::uint8_t>(word >> (8 * j));
    }
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);   // version 4: random
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);   // the standard variant
    static constexpr char Hex[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += Hex[bytes[i] >> 4];
        text += Hex[bytes[i] & 0x0F];
    }
    return text;
}

DesktopSavedGames::DesktopSavedGames(std::optional<fs::path> folder) : _folder(std::move(folder)) {}

fs::path DesktopSavedGames::Folder() const { return _folder ? *_folder : fs::path(Engine::Application::SavedGamesPath()); }

std::optional<std::string> DesktopSavedGames::FileName(std::string_view recordName) {
    if (recordName.empty() || recordName == "." || recordName == "..") return std::nullopt;
    return PercentEncode(recordName, "._-");
}

bool DesktopSavedGames::Usable(std::string& why) const {
    const fs::path folder = Folder();
    std::error_code ec;
    if (!fs::exists(folder, ec) && fs::create_directories(folder, ec))
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);   // the player's own
    if (!fs::is_directory(folder, ec)) {
        why = "The saved-games folder cannot be made";
        return false;
    }
    if (::access(folder.c_str(), R_OK | W_OK | X_OK) != 0) {
        why = ErrnoText("The saved-games folder cannot be used");
        return false;
    }
    return true;
}

void DesktopSavedGames::IsAuthenticated(std::function<void(int)> answer) {
    std::string why;
    answer(Usable(why) ? 0 : NOT_SIGNED_IN);
}

void DesktopSavedGames::Authenticate(std::function<void(int)> answer) { IsAuthenticated(std::move(answer)); }

void DesktopSavedGames::GetAppSetId(std::function<void(const std::string&, const std::string&)> answer) { answer(NewUuid(), "app"); }

void DesktopSavedGames::LoadString(const std::string& name, CloudReadAnswer answer) {
    const auto file = FileName(name);
    if (!file) return answer("", CloudSaveResult::InternalError, "Refused record name");
    std::string why;
    if (!Usable(why)) return answer("", CloudSaveResult::UserNotSignedIn, why);
    const int fd = ::open((Folder() / *file).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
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

void DesktopSavedGames::SaveString(const std::string& name, const std::string& text, CloudWriteAnswer answer) {
    const auto file = FileName(name);
    if (!file) return answer(CloudSaveResult::InternalError, "Refused record name");
    std::string why;
    if (!Usable(why)) return answer(CloudSaveResult::UserNotSignedIn, why);
    const fs::path folder = Folder();
    const fs::path temporary = folder / TemporaryName(*file);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return answer(CloudSaveResult::ErrorWritingToSnapshot, ErrnoText("The record cannot be written"));
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    const std::string writeError = written ? std::string() : ErrnoText("The record cannot be written");
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        ::unlink(temporary.c_str());
        return answer(CloudSaveResult::ErrorWritingToSnapshot, written ? ErrnoText("The record cannot be closed") : writeError);
    }
    if (::rename(temporary.c_str(), (folder / *file).c_str()) != 0) {
        const std::string error = ErrnoText("The record cannot be replaced");
        ::unlink(temporary.c_str());
        return answer(CloudSaveResult::CommitCloseError, error);
    }
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);   // the rename itself survives a power cut
        ::close(dir);
    }
    answer(CloudSaveResult::Success, "");
}

}  // namespace Quenor::Ostrel
