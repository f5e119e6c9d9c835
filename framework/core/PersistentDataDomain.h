// One domain of the persistent data store: its values, its files and its save pipeline.
//
// Locks: _valuesLock guards the values and the snapshot a save takes; _writeStatusLock guards the
// save state and the cancellation source. Where both are held, _valuesLock is taken first.
#pragma once

#include <atomic>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/PersistentData.h"

namespace Quenor::Ostrel {

// Cuts a save's wait short and makes its writes synchronous.
class SaveCancellation {
public:
    bool IsCancellationRequested() const { return _cancelled.load(); }
    void Cancel();
    // Called once, on the cancelling thread (at once when already cancelled).
    void OnCancel(std::function<void()> action);

private:
    std::atomic<bool> _cancelled{false};
    std::mutex _lock;
    std::function<void()> _action;
};

struct WaitingSave;

class PersistentData::PersistentDataDomain : public std::enable_shared_from_this<PersistentDataDomain> {
public:
    enum class WriteStatus { Idle = 0, Collecting = 1, Writing = 2, Pending = 3 };
    using Values = std::map<std::string, PersistentValue, std::less<>>;

    // Builds the key and the paths and loads the files, on the calling thread.
    static std::shared_ptr<PersistentDataDomain> Create(std::string name);

    void Set(std::string_view key, PersistentValue value);
    std::optional<PersistentValue> Get(std::string_view key) const;
    bool Has(std::string_view key) const;
    void Delete(std::string_view key);
    void Clear();
    Values Snapshot() const;

    void ScheduleSave();
    void SaveImmediate();
    // Starts a waiting save's writing on a worker thread, once.
    static void LaunchSave(const std::shared_ptr<WaitingSave>& task);
    // Tests: a save that never started lets go of the domain.
    void ForgetWaitingSave();

    const std::string& Name() const { return _name; }
    const std::string& Key() const { return _key; }
    const std::string& FilePath() const { return _filePath; }
    const std::string& TmpFilePath() const { return _tmpFilePath; }
    WriteStatus Status() const;
    // Saves that reached their end with the file replaced or deleted; tests count writes with it.
    int CompletedSaves() const { return _completedSaves.load(); }

    // The stored file format.
    static std::string ToJson(const Values& values);
    static std::vector<std::uint8_t> CompressAsync(std::string_view text);
    static std::string Decompress(std::span<const std::uint8_t> bytes);
    static bool IsGZip(std::span<const std::uint8_t> bytes);
    std::vector<std::uint8_t> Encode(const Values& values) const;
    // None when the file is missing, unreadable or holds no JSON object (failures are reported).
    std::optional<Values> TryLoadFile(const std::string& path) const;
    void FlushFolder() const;
    // The temporary file reads back (deciphered, decompressed) as exactly `json`.
    bool ValidateTemporaryFile(int attempt, std::string_view json) const;
    // Whether the text reads as a JSON object (what a save may write).
    static bool IsJsonObject(const std::string& json);
    static void BackupCorruptedFile(const std::string& path);
    static void LogException(const std::string& message);

private:
    friend class PersistentData;
    PersistentDataDomain(std::string name, const std::string& keySuffix);
    void Load();
    void SaveContentAsync();
    void RunSave(std::shared_ptr<SaveCancellation> token);
    void EndSave(const std::shared_ptr<SaveCancellation>& token, bool saved);
    bool WriteAndValidate(const std::vector<std::uint8_t>& bytes, const std::string& json, std::future<bool>& isObject,
                          const SaveCancellation& token);

    std::string _name;
    std::string _key;
    std::string _filePath;
    std::string _tmpFilePath;
    Values _values;
    WriteStatus _writeStatus = WriteStatus::Idle;
    // Values not written yet (a save failed, or changes came during a write whose next task waits for
    // the main thread): the next save opportunity writes them.
    bool _dirty = false;
    // An immediate save asked while Pending: the next task starts as soon as the running one ends.
    bool _saveAgainAtOnce = false;
    mutable std::mutex _writeStatusLock;
    mutable std::mutex _valuesLock;
    std::shared_ptr<SaveCancellation> _delayCts;
    std::shared_ptr<WaitingSave> _waitingSave;
    std::atomic<int> _completedSaves{0};
};

}  // namespace Quenor::Ostrel
