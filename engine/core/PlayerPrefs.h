// The preferences store: typed key-value pairs (int, float, string) kept in one file.
//
// The file lives in Application::PersistentDataPath() and is read at first use. Save() (also run
// when the application pauses and quits) replaces it atomically: a temporary file is written,
// flushed and renamed over the old one, so a crash leaves the previous file whole; the file it
// replaced stays as "<file>.bak", the last good copy. A damaged file is moved aside to
// "<file>.corrupted" and costs only what no longer reads: every whole entry line it still holds is
// kept, over the values of the last good copy. Safe from any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

class PlayerPrefs {
public:
    static constexpr const char* FileName = "playerprefs.txt";

    // A key holding another type reads as the default.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the file when anything changed since the last write; false (and an error logged) if it
    // failed. While a SaveHold lives, the write waits for the hold's end.
    static bool Save();

    // Changes that belong together (a grant and its mark) reach the file in one write: while a hold
    // lives Save() only notes that a write is wanted, and the last hold to end writes once.
    class SaveHold {
    public:
        SaveHold();
        ~SaveHold();
        SaveHold(const SaveHold&) = delete;
        SaveHold& operator=(const SaveHold&) = delete;
        // Ends the hold now: true when the wanted write succeeded, or nothing was to be written, or
        // an outer hold still waits.
        bool Release();

    private:
        bool _held = true;
    };
    static std::size_t KeyCount();
    // Size of the file on disk in bytes; 0 when there is none.
    static std::uintmax_t FileSize();
    static std::string FilePath();

    // Drops unsaved changes and reads the file again (from the current persistent-data path).
    static void Reload();
};

}  // namespace Engine
