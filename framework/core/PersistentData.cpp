#include "framework/core/PersistentData.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <future>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "framework/core/AnalyticsReport.h"
#include "framework/core/AppPauseTracker.h"
#include "framework/core/EngineHub.h"
#include "framework/core/JsonObject.h"
#include "framework/core/Log.h"
#include "framework/core/MainThreadDispatcher.h"
#include "framework/core/OstrelEncryption.h"
#include "framework/core/OstrelJsonText.h"
#include "framework/core/PersistentDataDomain.h"
#include "framework/core/PlatformServices.h"

namespace fs = std::filesystem;

namespace Quenor::Ostrel {

using Domain = PersistentData::PersistentDataDomain;

namespace {

constexpr double SaveDelaySeconds = 0.1;
constexpr int SaveAttempts = 3;
constexpr std::size_t MaxFileNameLength = 100;
constexpr std::size_t WriteChunk = 64 * 1024;

class OperationCanceled : public std::runtime_error {
public:
    OperationCanceled() : std::runtime_error("The operation was canceled.") {}
};

struct Store {
    std::mutex lock;
    std::map<std::string, std::shared_ptr<Domain>, std::less<>> data;
    // Every domain opened in this run by its file name: two names that clean to one file are refused.
    std::map<std::string, std::string, std::less<>> fileOwners;
    std::optional<std::string> suffixOverride;
    std::optional<std::string> suffixSetting;
    bool initialized = false;
};

Store& TheStore() {
    // Never freed: save workers may still finish while the program exits.
    static auto* store = new Store();
    return *store;
}

// Running save workers, so quitting and tests can wait for them. Threads are kept for the next save
// (a thread that has just saved is warm; making one per save cost a good part of a save); a job never
// waits for an idle thread: with none idle a new one starts.
struct Workers {
    std::mutex lock;
    std::condition_variable idle;
    std::condition_variable work;
    std::deque<std::function<void()>> jobs;
    int running = 0;
    int waiting = 0;   // threads waiting for a job
    const pid_t owner = ::getpid();
};

Workers& TheWorkers() {
    // Never freed. A forked child (the tests fork) has none of its parent's threads, and its copies of
    // the locks and waits still count the parent's waiters: it starts with a fresh set of its own.
    static std::atomic<Workers*> workers{new Workers()};
    Workers* w = workers.load();
    if (w->owner != ::getpid()) {
        w = new Workers();
        workers.store(w);
    }
    return *w;
}

void WorkerLoop() {
    auto& w = TheWorkers();
    std::unique_lock guard(w.lock);
    for (;;) {
        ++w.waiting;
        w.work.wait(guard, [&w] { return !w.jobs.empty(); });
        --w.waiting;
        std::function<void()> job = std::move(w.jobs.front());
        w.jobs.pop_front();
        guard.unlock();
        job();
        job = nullptr;   // what the job holds goes before waiters are told it ended
        guard.lock();
        if (--w.running == 0) w.idle.notify_all();
    }
}

void StartWorker(std::function<void()> job) {
    auto& w = TheWorkers();
    bool spawn;
    {
        std::lock_guard guard(w.lock);
        ++w.running;
        w.jobs.push_back(std::move(job));
        spawn = w.waiting < static_cast<int>(w.jobs.size());
    }
    if (spawn) std::thread(WorkerLoop).detach();
    else w.work.notify_one();
}

// Runs a check on a kept worker (a thread made for each save cost more than the check itself).
std::future<bool> RunOnWorker(std::function<bool()> check) {
    auto task = std::make_shared<std::packaged_task<bool()>>(std::move(check));
    std::future<bool> result = task->get_future();
    StartWorker([task] { (*task)(); });
    return result;
}

// Flushes a folder's entries (a rename in it) to the device.
void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) throw std::system_error(errno, std::generic_category(), "Could not open folder '" + folder + "'");
    int result = ::fsync(fd);
    int e = errno;
    ::close(fd);
    if (result != 0) throw std::system_error(e, std::generic_category(), "Could not flush folder '" + folder + "'");
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

std::string DomainName(std::string_view domain) { return domain.empty() ? std::string(PersistentData::DEFAULT_DOMAIN) : std::string(domain); }

std::string Format(std::string text, std::initializer_list<std::string> args) {
    std::size_t i = 0;
    for (const auto& a : args) {
        std::string token = "{" + std::to_string(i++) + "}";
        auto at = text.find(token);
        if (at != std::string::npos) text.replace(at, token.size(), a);
    }
    return text;
}

// Read in as few calls as the file's size allows (a save reads its file back to check it).
std::vector<std::uint8_t> ReadAllBytes(const std::string& path) {
    // Without touching its access time: a save reads its new file back, and a changed access time
    // would give the flushes that follow one more change to write.
    int fd = -1;
#ifdef O_NOATIME
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOATIME);
    if (fd < 0 && errno == EPERM)   // not the file's owner
#endif
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::system_error(errno, std::generic_category(), "Could not open '" + path + "'");
    struct stat st {};
    // One byte more than the size says, so the end is seen by the second read without growing.
    std::vector<std::uint8_t> bytes(::fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1 : 4096);
    std::size_t done = 0;
    for (;;) {
        if (done == bytes.size()) bytes.resize(bytes.size() * 2);
        ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            int e = errno;
            ::close(fd);
            throw std::system_error(e, std::generic_category(), "Could not read '" + path + "'");
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(done);
    return bytes;
}

// Created or emptied and written; the open file is returned for its flush. With a token, a
// cancellation between chunks abandons the write.
int WriteAllBytesUnflushed(const std::string& path, std::span<const std::uint8_t> bytes, const SaveCancellation* token) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) throw std::system_error(errno, std::generic_category(), "Could not open '" + path + "'");
    std::size_t done = 0;
    while (done < bytes.size()) {
        if (token && token->IsCancellationRequested()) {
            ::close(fd);
            throw OperationCanceled();
        }
        std::size_t n = std::min(WriteChunk, bytes.size() - done);
        ssize_t w = ::write(fd, bytes.data() + done, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            int e = errno;
            ::close(fd);
            throw std::system_error(e, std::generic_category(), "Could not write '" + path + "'");
        }
        done += static_cast<std::size_t>(w);
    }
    return fd;
}

// Flushed to the device and closed.
void FlushAndClose(int fd, const std::string& path) {
    if (::fsync(fd) != 0) {
        int e = errno;
        ::close(fd);
        throw std::system_error(e, std::generic_category(), "Could not flush '" + path + "'");
    }
    if (::close(fd) != 0) throw std::system_error(errno, std::generic_category(), "Could not close '" + path + "'");
}

// Written straight into the document (a save writes a thousand of these).
void AppendJsonValue(const PersistentValue& value, std::string& out) {
    std::visit(
        [&out](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>) {
                JsonText::AppendQuoted(v, out);
            } else if constexpr (std::is_same_v<V, bool>) {
                out += v ? "True" : "False";
            } else if constexpr (std::is_same_v<V, float>) {
                JsonText::AppendSingle(v, out);
            } else if constexpr (std::is_same_v<V, double>) {
                JsonText::AppendDouble(v, out);
            } else {
                char digits[24];
                auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
                out.append(digits, end);
            }
        },
        value);
}

// The JSON writer's text of a stored value; a text is itself.
std::string TextOf(const PersistentValue& value) {
    if (auto* text = std::get_if<std::string>(&value)) return *text;
    std::string out;
    AppendJsonValue(value, out);
    return out;
}

std::optional<PersistentValue> FromNode(const JsonObject& node) {
    switch (node.Kind()) {
        case JsonKind::Text: return PersistentValue(std::string(node.HeldText()));
        case JsonKind::Integer: return PersistentValue(node.HeldInteger());
        case JsonKind::Floating: return PersistentValue(node.HeldDouble());
        case JsonKind::Boolean: return PersistentValue(node.HeldBool());
        case JsonKind::Object:
        case JsonKind::Array: {
            std::string text;
            JsonText::AppendNode(node, text);
            return PersistentValue(std::move(text));
        }
        case JsonKind::None: break;
    }
    return std::nullopt;   // a member that reads as none holds no value: dropped
}

// Loads the key suffix setting once: the environment first, then the data folder's settings file.
std::string LoadKeySuffixSetting() {
    if (const char* env = std::getenv("LEXORA_PersistentDataKeySuffix"); env && *env) return env;
    if (auto text = Engine::Resources::LoadText("PersistentDataSettings")) {
        JsonObject root = OstrelJson::Deserialize(*text);
        if (auto* dict = root.AsDict())
            if (auto* suffix = dict->Find("KeySuffix"); suffix && suffix->Kind() == JsonKind::Text)
                return suffix->ToString();
    }
    Log::Error("DATA", "PersistentData key suffix setting is missing; domain files cannot be read back elsewhere");
    return {};
}

// A domain loads under the store lock, and reporting may make the log, which reads the store: what a
// load would report waits here and is reported once the lock is released.
struct Report {
    bool warning;   // else a failure for analytics
    std::string message;
};
thread_local std::vector<Report>* heldReports = nullptr;

class HoldReports {
public:
    explicit HoldReports(std::vector<Report>& reports) : _previous(heldReports) { heldReports = &reports; }
    ~HoldReports() { heldReports = _previous; }
    HoldReports(const HoldReports&) = delete;
    HoldReports& operator=(const HoldReports&) = delete;

private:
    std::vector<Report>* _previous;
};

void Warn(const std::string& message) {
    if (heldReports) heldReports->push_back({true, message});
    else Log::Warning("DATA", message);
}

void ReportAll(const std::vector<Report>& reports) {
    for (const auto& r : reports) {
        if (r.warning) Warn(r.message);
        else Domain::LogException(r.message);
    }
}

struct SaveHook {
    std::mutex lock;
    std::function<void(const std::string&)> hook;
};

SaveHook& TheSaveHook() {
    static auto* hook = new SaveHook();   // never freed, like the store: workers may still call it
    return *hook;
}

void RunSaveHook(const std::string& domain) {
    std::function<void(const std::string&)> hook;
    {
        auto& h = TheSaveHook();
        std::lock_guard guard(h.lock);
        hook = h.hook;
    }
    if (hook) hook(domain);
}

}  // namespace

// One save task while it waits: started by its routine after the delay, or at once by a cancellation.
struct WaitingSave {
    std::shared_ptr<Domain> domain;   // cleared once started, which ends the domain's hold on it
    std::shared_ptr<SaveCancellation> token;
    double start = 0;
    std::atomic<bool> launched{false};
};

namespace {

Engine::Routine WaitBeforeSave(std::weak_ptr<WaitingSave> weak, std::shared_ptr<SaveCancellation> token, double start) {
    Engine::WaitUntil delay([token, start] {
        return token->IsCancellationRequested() || Engine::Time::RealtimeSinceStartup() - start >= SaveDelaySeconds;
    });
    co_await delay;
    if (auto task = weak.lock()) Domain::LaunchSave(task);
}

}  // namespace

// --- Cancellation ---

void SaveCancellation::Cancel() {
    std::function<void()> action;
    {
        std::lock_guard guard(_lock);
        if (_cancelled.exchange(true)) return;
        action = std::move(_action);
        _action = nullptr;
    }
    if (action) action();
}

void SaveCancellation::OnCancel(std::function<void()> action) {
    {
        std::lock_guard guard(_lock);
        if (!_cancelled.load()) {
            _action = std::move(action);
            return;
        }
    }
    if (action) action();
}

// --- Domain ---

Domain::PersistentDataDomain(std::string name, const std::string& keySuffix)
    : _name(std::move(name)), _delayCts(std::make_shared<SaveCancellation>()) {
    std::string keyText = _name + keySuffix;
    _key = OstrelEncryption::ToBase64(std::span(reinterpret_cast<const std::uint8_t*>(keyText.data()), keyText.size()));
    std::string file = PersistentData::FormatFileName(_name);
    if (file == "." || file == "..") throw std::invalid_argument("Invalid persistent data domain name: '" + _name + "'");
    _filePath = (fs::path(PersistentData::FolderPath()) / file).string();
    _tmpFilePath = _filePath + ".tmp";
}

std::shared_ptr<Domain> Domain::Create(std::string name) {
    std::shared_ptr<Domain> domain(new Domain(std::move(name), PersistentData::KeySuffix()));
    domain->Load();
    return domain;
}

void Domain::Load() {
    std::string folder = PersistentData::FolderPath();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        LogException("Failed to create directory '" + folder + "' for loading domain '" + _name + "': " + ec.message());
        return;
    }
    std::optional<Values> loaded;
    if (fs::exists(_tmpFilePath, ec)) {
        loaded = TryLoadFile(_tmpFilePath);
        if (loaded) {
            Warn("Recovered PersistentData domain from tmp file: " + _name);
            fs::rename(_tmpFilePath, _filePath, ec);   // replaces the domain file in one step
            if (ec)
                LogException("Failed to finalize recovery (tmp: '" + _tmpFilePath + "', target: '" + _filePath +
                             "'): " + ec.message());
            else
                FlushFolder();
        } else {
            BackupCorruptedFile(_tmpFilePath);
        }
    }
    if (!loaded) {
        loaded = TryLoadFile(_filePath);
        if (!loaded) {
            BackupCorruptedFile(_filePath);
            // A damaged (or lost) file costs the changes since the save before it, not the domain.
            loaded = TryLoadFile(_filePath + ".bak");
            if (loaded) Warn("Recovered PersistentData domain from its last good copy: " + _name);
        }
    }
    if (loaded) _values = std::move(*loaded);
}

std::optional<Domain::Values> Domain::TryLoadFile(const std::string& path) const {
    std::error_code ec;
    if (!fs::exists(path, ec)) return std::nullopt;
    try {
        auto bytes = ReadAllBytes(path);
        auto plain = OstrelEncryption::Decrypt(bytes, _key);
        JsonObject root = OstrelJson::Deserialize(Decompress(plain));
        const JsonDict* dict = root.AsDict();
        if (!dict) return std::nullopt;
        Values values;
        for (const auto& [key, node] : *dict)
            if (auto value = FromNode(node)) values.insert_or_assign(key, std::move(*value));
        return values;
    } catch (const std::exception& e) {
        LogException("Failed to load PersistentData file '" + path + "': " + e.what());
        return std::nullopt;
    }
}

void Domain::FlushFolder() const {
    try {
        SyncFolder(fs::path(_filePath).parent_path().string());
    } catch (const std::exception& e) {
        LogException(std::string("Failed to flush the folder after the rename: ") + e.what());
    }
}

void Domain::BackupCorruptedFile(const std::string& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return;
    fs::rename(path, path + ".corrupted", ec);
    if (ec) LogException("Failed to backup corrupted file '" + path + "': " + ec.message());
}

void Domain::LogException(const std::string& message) {
    if (heldReports) {
        heldReports->push_back({false, message});
        return;
    }
    try {
        throw PersistentData::OSQPDException(message);
    } catch (...) {
        AnalyticsReport::LogException(std::current_exception());
    }
}

void Domain::Set(std::string_view key, PersistentValue value) {
    std::lock_guard values(_valuesLock);
    auto it = _values.find(key);
    if (it != _values.end() && it->second == value) return;
    if (it == _values.end()) _values.emplace(std::string(key), std::move(value));
    else it->second = std::move(value);
    ScheduleSave();
}

std::optional<PersistentValue> Domain::Get(std::string_view key) const {
    std::lock_guard values(_valuesLock);
    auto it = _values.find(key);
    if (it == _values.end()) return std::nullopt;
    return it->second;
}

bool Domain::Has(std::string_view key) const {
    std::lock_guard values(_valuesLock);
    return _values.find(key) != _values.end();
}

void Domain::Delete(std::string_view key) {
    bool removed = false;
    {
        std::lock_guard values(_valuesLock);
        auto it = _values.find(key);
        if (it != _values.end()) {
            _values.erase(it);
            removed = true;
        }
    }
    if (removed) ScheduleSave();
}

void Domain::Clear() {
    bool had = false;
    {
        std::lock_guard values(_valuesLock);
        had = !_values.empty();
        _values.clear();
    }
    if (had) ScheduleSave();
}

Domain::Values Domain::Snapshot() const {
    std::lock_guard values(_valuesLock);
    return _values;
}

void Domain::ForgetWaitingSave() {
    std::lock_guard status(_writeStatusLock);
    if (_waitingSave) _waitingSave->domain.reset();
    _waitingSave.reset();
}

Domain::WriteStatus Domain::Status() const {
    std::lock_guard status(_writeStatusLock);
    return _writeStatus;
}

void Domain::ScheduleSave() {
    bool start = false;
    {
        std::lock_guard status(_writeStatusLock);
        switch (_writeStatus) {
            case WriteStatus::Idle: _writeStatus = WriteStatus::Collecting; start = true; break;
            case WriteStatus::Writing: _writeStatus = WriteStatus::Pending; break;
            case WriteStatus::Collecting:
            case WriteStatus::Pending: break;
        }
    }
    if (start) SaveContentAsync();
}

void Domain::SaveImmediate() {
    std::shared_ptr<SaveCancellation> cts;
    bool retry = false;
    {
        std::lock_guard status(_writeStatusLock);
        if (_writeStatus == WriteStatus::Idle) {
            if (!_dirty) return;
            // The last save failed: this opportunity writes the values again.
            _writeStatus = WriteStatus::Collecting;
            retry = true;
        }
        // Values changed since the running write's snapshot: they are written as soon as it ends,
        // not after the main thread's next turn and the delay.
        if (_writeStatus == WriteStatus::Pending) _saveAgainAtOnce = true;
        cts = _delayCts;
    }
    if (retry) SaveContentAsync();
    try {
        cts->Cancel();
    } catch (...) {
    }
}

void Domain::SaveContentAsync() {
    auto task = std::make_shared<WaitingSave>();
    task->domain = shared_from_this();
    task->start = Engine::Time::RealtimeSinceStartup();
    {
        std::lock_guard status(_writeStatusLock);
        task->token = _delayCts;
        _waitingSave = task;   // kept here, so the task outlives its routine
    }
    std::weak_ptr<WaitingSave> weak = task;
    task->token->OnCancel([weak] {
        if (auto t = weak.lock()) LaunchSave(t);
    });
    if (!task->launched.load()) Engine::Routines::Start(WaitBeforeSave(weak, task->token, task->start));
}

void Domain::LaunchSave(const std::shared_ptr<WaitingSave>& task) {
    if (task->launched.exchange(true)) return;
    std::shared_ptr<Domain> domain = std::move(task->domain);
    if (!domain) return;
    std::shared_ptr<SaveCancellation> token = task->token;
    {
        std::lock_guard status(domain->_writeStatusLock);
        if (domain->_waitingSave == task) domain->_waitingSave.reset();
    }
    StartWorker([domain, token] { domain->RunSave(token); });
}

void Domain::RunSave(std::shared_ptr<SaveCancellation> token) {
    try {
        std::shared_ptr<const std::string> json;
        {
            std::lock_guard values(_valuesLock);
            {
                std::lock_guard status(_writeStatusLock);
                _writeStatus = WriteStatus::Writing;
                _dirty = false;
            }
            if (!_values.empty()) json = std::make_shared<const std::string>(ToJson(_values));
        }
        RunSaveHook(_name);
        std::error_code ec;
        if (!json) {
            // Nothing to keep: no file. The folder is not made just to delete files in it.
            bool ok = true;
            try {
                fs::remove(_filePath + ".bak");   // first: a delete cut short must not leave an older copy to read
                fs::remove(_filePath);
                fs::remove(_tmpFilePath);
            } catch (const std::exception& e) {
                ok = false;
                LogException(std::string("Failed to delete files in empty content case: ") + e.what());
            }
            EndSave(token, ok);
            return;
        }
        std::string folder = fs::path(_filePath).parent_path().string();
        fs::create_directories(folder, ec);
        if (ec) {
            LogException("Failed to create directory '" + folder + "' for saving PersistentData: " + ec.message());
            EndSave(token, false);
            return;
        }
        // The text is checked to read as a JSON object beside its compression; the file's own check
        // then asks only that it decodes back to this very text.
        auto isObject = RunOnWorker([json] { return IsJsonObject(*json); });
        auto bytes = OstrelEncryption::Encrypt(CompressAsync(*json), _key);
        bool saved = WriteAndValidate(bytes, *json, isObject, *token);
        if (saved) {
            // The file being replaced stays as the last good copy, read when a later file is damaged.
            const std::string backup = _filePath + ".bak";
            if (fs::exists(_filePath, ec)) {
                fs::remove(backup, ec);
                fs::create_hard_link(_filePath, backup, ec);
                ec.clear();
            }
            fs::rename(_tmpFilePath, _filePath, ec);   // replaces the domain file in one step
            if (ec) {
                saved = false;
                LogException("Failed to finalize save (tmp: '" + _tmpFilePath + "', target: '" + _filePath +
                             "'): " + ec.message());
            } else {
                // The rename lives in the folder: without this a power cut can still lose the new file.
                FlushFolder();
            }
        } else {
            LogException("All 3 save attempts failed, keeping original file: " + _filePath);
            fs::remove(_tmpFilePath, ec);
        }
        EndSave(token, saved);
    } catch (...) {
        auto error = std::current_exception();
        {
            std::lock_guard status(_writeStatusLock);
            _writeStatus = WriteStatus::Idle;
            _dirty = true;
            _saveAgainAtOnce = false;
            if (token->IsCancellationRequested() && _delayCts == token) _delayCts = std::make_shared<SaveCancellation>();
        }
        try {
            std::rethrow_exception(error);
        } catch (const OperationCanceled&) {
        } catch (...) {
            AnalyticsReport::LogException(error);
        }
    }
}

bool Domain::WriteAndValidate(const std::vector<std::uint8_t>& bytes, const std::string& json, std::future<bool>& isObject,
                              const SaveCancellation& token) {
    std::optional<bool> textIsObject;
    for (int attempt = 1; attempt <= SaveAttempts; ++attempt) {
        bool sync = token.IsCancellationRequested();
        auto writeFailed = [&](const std::exception& e) {
            LogException(Format(sync ? "Failed to write temp file '{0}' (attempt {1}): {2}"
                                     : "Failed to write temp file async '{0}' (attempt {1}): {2}",
                                {_tmpFilePath, std::to_string(attempt), e.what()}));
        };
        int fd = -1;
        try {
            fd = WriteAllBytesUnflushed(_tmpFilePath, bytes, sync ? nullptr : &token);
        } catch (const std::exception& e) {
            writeFailed(e);
            continue;
        }
        // The written file is read back and checked while its flush to the device runs: the check
        // reads what the flush writes, and the save waits for both before the rename.
        auto check = RunOnWorker([this, attempt, &json] { return ValidateTemporaryFile(attempt, json); });
        bool flushed = true;
        try {
            FlushAndClose(fd, _tmpFilePath);
        } catch (const std::exception& e) {
            flushed = false;
            check.wait();
            writeFailed(e);
        }
        bool valid = check.get();
        if (!textIsObject) textIsObject = isObject.get();
        if (!*textIsObject) {
            LogException(Format("Temp file validation failed (attempt {0}): {1}", {std::to_string(attempt), _tmpFilePath}));
            valid = false;
        }
        if (flushed && valid) return true;
    }
    return false;
}

bool Domain::IsJsonObject(const std::string& json) {
    try {
        return OstrelJson::Deserialize(json).AsDict() != nullptr;
    } catch (const std::exception& e) {
        LogException(std::string("Saved text does not read as JSON: ") + e.what());
        return false;
    }
}

bool Domain::ValidateTemporaryFile(int attempt, std::string_view json) const {
    try {
        auto back = OstrelEncryption::Decrypt(ReadAllBytes(_tmpFilePath), _key);
        if (Decompress(back) != json) {
            LogException(Format("Temp file validation failed (attempt {0}): {1}", {std::to_string(attempt), _tmpFilePath}));
            return false;
        }
    } catch (const std::exception& e) {
        LogException(Format("Temp file validation threw (attempt {0}): {1}", {std::to_string(attempt), e.what()}));
        return false;
    }
    return true;
}

void Domain::EndSave(const std::shared_ptr<SaveCancellation>& token, bool saved) {
    bool wasPending = false;
    std::shared_ptr<SaveCancellation> replaced, again;
    {
        std::lock_guard status(_writeStatusLock);
        wasPending = _writeStatus == WriteStatus::Pending;
        _writeStatus = WriteStatus::Idle;
        if (!saved) _dirty = true;
        if (token->IsCancellationRequested() && _delayCts == token) {
            replaced = _delayCts;
            _delayCts = std::make_shared<SaveCancellation>();
        }
        if (wasPending && _saveAgainAtOnce) {
            // An immediate save was asked for the changes made during this write: the next task
            // starts now, on this worker's pool, so whoever waits for the saves waits for it too.
            _writeStatus = WriteStatus::Collecting;
            again = _delayCts;
        } else if (wasPending) {
            // The changes wait for the main thread's next turn: an immediate save before then writes them.
            _dirty = true;
        }
        _saveAgainAtOnce = false;
    }
    if (saved) ++_completedSaves;
    if (again) {
        again->Cancel();   // no waiting task listens to it: it only makes the writes synchronous
        StartWorker([domain = shared_from_this(), again] { domain->RunSave(again); });
        return;
    }
    if (wasPending) {
        std::weak_ptr<Domain> weak = weak_from_this();
        MainThreadDispatcher::Enqueue([weak] {
            if (auto domain = weak.lock()) domain->ScheduleSave();
        });
    }
}

std::string Domain::ToJson(const Values& values) {
    std::string out;
    out.reserve(values.size() * 24 + 2);
    out += '{';
    bool first = true;
    for (const auto& [key, value] : values) {
        if (!first) out += ',';
        first = false;
        JsonText::AppendQuoted(key, out);
        out += ':';
        AppendJsonValue(value, out);
    }
    out += '}';
    return out;
}

std::vector<std::uint8_t> Domain::Encode(const Values& values) const {
    return OstrelEncryption::Encrypt(CompressAsync(ToJson(values)), _key);
}

namespace {
// One gzip compressor per saving thread, reset between saves: setting one up anew takes and clears a
// quarter of a megabyte each time, a good part of a save's own work.
struct Compressor {
    z_stream z{};
    bool ready = false;
    Compressor() { ready = deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) == Z_OK; }
    ~Compressor() {
        if (ready) deflateEnd(&z);
    }
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;
};
}  // namespace

std::vector<std::uint8_t> Domain::CompressAsync(std::string_view text) {
    std::vector<std::uint8_t> out;
    thread_local Compressor compressor;
    z_stream& z = compressor.z;
    int rc = compressor.ready ? deflateReset(&z) : Z_STREAM_ERROR;
    if (rc != Z_OK) {
        // A stream left unusable by an earlier failure is made anew.
        if (compressor.ready) deflateEnd(&z);
        z = z_stream{};
        rc = deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
        compressor.ready = rc == Z_OK;
    }
    if (rc == Z_OK) {
        out.resize(deflateBound(&z, static_cast<uLong>(text.size())) + 32);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
        z.avail_in = static_cast<uInt>(text.size());
        z.next_out = out.data();
        z.avail_out = static_cast<uInt>(out.size());
        rc = deflate(&z, Z_FINISH);
        out.resize(z.total_out);
        const char* msg = z.msg;
        if (rc == Z_STREAM_END) return out;
        Warn(std::string("GZip compression failed, saving uncompressed: ") + (msg ? msg : zError(rc)));
    } else {
        Warn(std::string("GZip compression failed, saving uncompressed: ") + zError(rc));
    }
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

bool Domain::IsGZip(std::span<const std::uint8_t> bytes) { return bytes.size() >= 2 && bytes[0] == 0x1F && bytes[1] == 0x8B; }

std::string Domain::Decompress(std::span<const std::uint8_t> bytes) {
    auto raw = [&] { return std::string(bytes.begin(), bytes.end()); };
    if (!IsGZip(bytes)) return raw();
    z_stream z{};
    int rc = inflateInit2(&z, 15 + 16);
    if (rc != Z_OK) {
        Warn(std::string("GZip decompression failed, reading as raw: ") + zError(rc));
        return raw();
    }
    std::string out;
    z.next_in = const_cast<Bytef*>(bytes.data());
    z.avail_in = static_cast<uInt>(bytes.size());
    char buffer[16384];
    do {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        out.append(buffer, sizeof buffer - z.avail_out);
    } while (rc != Z_STREAM_END && (z.avail_in > 0 || z.avail_out == 0));
    std::string message = z.msg ? z.msg : (rc == Z_OK || rc == Z_BUF_ERROR ? "unexpected end of stream" : zError(rc));
    inflateEnd(&z);
    if (rc == Z_STREAM_END) return out;
    Warn("GZip decompression failed, reading as raw: " + message);
    return raw();
}

// --- Store ---

void PersistentData::Init() {
    auto& s = TheStore();
    {
        std::lock_guard guard(s.lock);
        if (s.initialized) return;
        s.initialized = true;
    }
    AppPauseTracker::AddPersistentPauseStateChangedListener(Listener<bool>(
        [](bool paused) {
            if (paused) SaveAll();
        },
        "OnPauseStateChanged"));
    // Quitting may not pause first; the saves must land before the process ends.
    BaseEngineHub::AddQuitListener(Listener<>(
        [] {
            SaveAll();
            WaitForSaves();
        },
        "OnQuit"));
}

std::shared_ptr<Domain> PersistentData::GetDomainData(std::string_view domain) {
    auto& s = TheStore();
    std::string name = DomainName(domain);
    {
        std::lock_guard guard(s.lock);
        auto it = s.data.find(name);
        if (it != s.data.end()) return it->second;
    }
    std::string suffix = KeySuffix();
    std::vector<Report> reports;
    std::shared_ptr<Domain> found;
    {
        std::lock_guard guard(s.lock);
        if (auto it = s.data.find(name); it != s.data.end()) return it->second;
        // Refused before anything is read or written: a domain whose file is another domain's file, or
        // the temporary or set-aside file of one, would overwrite it and set it aside as unreadable.
        std::string file = FormatFileName(name);
        if (EndsWith(file, ".tmp") || EndsWith(file, ".corrupted") || EndsWith(file, ".bak"))
            throw std::invalid_argument("Persistent data domain '" + name + "' is refused: its file name '" + file +
                                        "' ends like a temporary or set-aside domain file");
        if (auto owner = s.fileOwners.find(file); owner != s.fileOwners.end() && owner->second != name)
            throw std::invalid_argument("Persistent data domain '" + name + "' is refused: its file '" + file +
                                        "' is already the file of domain '" + owner->second + "'");
        found.reset(new Domain(name, suffix));
        {
            HoldReports hold(reports);
            found->Load();
        }
        s.fileOwners.emplace(std::move(file), name);
        s.data.emplace(std::move(name), found);
    }
    ReportAll(reports);
    return found;
}

void PersistentData::SetValue(std::string_view key, PersistentValue value, std::string_view domain) {
    GetDomainData(domain)->Set(key, std::move(value));
}

std::optional<PersistentValue> PersistentData::GetRaw(std::string_view key, std::string_view domain) {
    return GetDomainData(domain)->Get(key);
}

bool PersistentData::Has(std::string_view key, std::string_view domain) { return GetDomainData(domain)->Has(key); }

void PersistentData::Delete(std::string_view key, std::string_view domain) { GetDomainData(domain)->Delete(key); }

void PersistentData::DeleteDomain(std::string_view domain) {
    // The emptied domain stays: a new one would load the file the delete has not removed yet, and its
    // saves would race the delete. This one's save states put every later write after the delete.
    auto d = GetDomainData(domain);
    d->Clear();
    d->SaveImmediate();
}

void PersistentData::DeleteAll() {
    auto& s = TheStore();
    std::map<std::string, std::shared_ptr<Domain>, std::less<>> snapshot;
    {
        std::lock_guard guard(s.lock);
        snapshot = s.data;
    }
    for (auto& [name, d] : snapshot) {
        d->Clear();
        d->SaveImmediate();
    }
    snapshot.clear();
    {
        std::lock_guard guard(s.lock);
        snapshot.swap(s.data);   // let go of outside the lock
    }
    // The saves of the emptied domains delete files in the folder; let them end first.
    WaitForSaves();
    std::string folder = FolderPath();
    std::error_code ec;
    if (fs::exists(folder, ec)) {
        fs::remove_all(folder, ec);
        if (ec) {
            try {
                throw OSQPDException("Failed to delete directory '" + folder + "': " + ec.message());
            } catch (...) {
                AnalyticsReport::LogException(std::current_exception());
            }
        }
    }
}

void PersistentData::Save(std::string_view domain) { GetDomainData(domain)->SaveImmediate(); }

void PersistentData::SaveAll() {
    auto& s = TheStore();
    std::vector<std::shared_ptr<Domain>> snapshot;
    {
        std::lock_guard guard(s.lock);
        for (auto& [name, d] : s.data) snapshot.push_back(d);
    }
    for (auto& d : snapshot) d->SaveImmediate();
}

void PersistentData::ReloadDomain(std::string_view domain) {
    auto& s = TheStore();
    std::shared_ptr<Domain> forgotten;   // let go of outside the lock
    {
        std::lock_guard guard(s.lock);
        if (auto it = s.data.find(DomainName(domain)); it != s.data.end()) {
            forgotten = std::move(it->second);
            s.data.erase(it);
        }
    }
    // A write still running would land after the reload read the files.
    WaitForSaves();
    GetDomainData(domain);
}

std::string PersistentData::FolderPath() { return (fs::path(NativeData::PersistentDataPath()) / FOLDER_NAME).string(); }

std::string PersistentData::FormatFileName(std::string_view domain) {
    std::string name;
    for (char c : domain)
        if (c != '/' && c != '\0') name += c;
    auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    std::size_t b = 0, e = name.size();
    while (b < e && isSpace(name[b])) ++b;
    while (e > b && isSpace(name[e - 1])) --e;
    name = name.substr(b, e - b);
    // At most 100 characters, never cutting a character's UTF-8 sequence.
    std::size_t count = 0, i = 0;
    for (; i < name.size(); ++i) {
        if ((static_cast<unsigned char>(name[i]) & 0xC0) != 0x80 && ++count > MaxFileNameLength) break;
    }
    name.resize(i);
    return name.empty() ? std::string(DEFAULT_DOMAIN) : name;
}

std::string PersistentData::KeySuffix() {
    auto& s = TheStore();
    {
        std::lock_guard guard(s.lock);
        if (s.suffixOverride) return *s.suffixOverride;
        if (s.suffixSetting) return *s.suffixSetting;
    }
    std::string setting = LoadKeySuffixSetting();
    std::lock_guard guard(s.lock);
    if (!s.suffixSetting) s.suffixSetting = setting;
    return *s.suffixSetting;
}

void PersistentData::SetKeySuffix(std::optional<std::string> suffix) {
    auto& s = TheStore();
    std::lock_guard guard(s.lock);
    s.suffixOverride = std::move(suffix);
}

void PersistentData::WaitForSaves() {
    auto& w = TheWorkers();
    std::unique_lock guard(w.lock);
    w.idle.wait(guard, [&w] { return w.running == 0; });
}

void PersistentData::Reset() {
    WaitForSaves();
    auto& s = TheStore();
    std::map<std::string, std::shared_ptr<Domain>, std::less<>> forgotten;   // let go of outside the lock
    {
        std::lock_guard guard(s.lock);
        for (auto& [name, domain] : s.data) domain->ForgetWaitingSave();
        forgotten.swap(s.data);
        s.fileOwners.clear();
        s.suffixOverride.reset();
        s.suffixSetting.reset();
        s.initialized = false;
    }
    std::lock_guard guard(TheSaveHook().lock);
    TheSaveHook().hook = nullptr;
}

void PersistentData::SetSaveHook(std::function<void(const std::string& domain)> hook) {
    std::lock_guard guard(TheSaveHook().lock);
    TheSaveHook().hook = std::move(hook);
}

bool PersistentData::IsPrimitiveOrString(const Engine::TypeInfo& type) {
    switch (type.Kind()) {
        case Engine::TypeKind::Bool:
        case Engine::TypeKind::Int8: case Engine::TypeKind::UInt8:
        case Engine::TypeKind::Int16: case Engine::TypeKind::UInt16:
        case Engine::TypeKind::Int32: case Engine::TypeKind::UInt32:
        case Engine::TypeKind::Int64: case Engine::TypeKind::UInt64:
        case Engine::TypeKind::Float: case Engine::TypeKind::Double:
        case Engine::TypeKind::String: return true;
        default: return false;
    }
}

void PersistentData::ConvertTo(const PersistentValue& value, const Engine::TypeInfo& type, void* target) {
    const auto* text = std::get_if<std::string>(&value);
    if (type.Kind() == Engine::TypeKind::String) {
        *static_cast<std::string*>(target) = text ? *text : TextOf(value);
        return;
    }
    // Texts are parsed; other values go through their JSON text, which converts between number types.
    std::string own = text ? std::string() : TextOf(value);
    JsonObject node = OstrelJson::Deserialize(text ? std::string_view(*text) : std::string_view(own));
    OstrelJson::Read(node, type, target, false);
}

}  // namespace Quenor::Ostrel
