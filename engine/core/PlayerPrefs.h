// The preferences store: typed key-value pairs (int, float, string) kept in one file.
//
// The file lives in Application::PersistentDataPath() and is read at first use. Save() (also run
// when the application pauses and quits) replaces it atomically: a temporary file is written,
// flushed and renamed over the old one, so a crash leaves the previous file whole. A corrupt file
// is moved aside to "<file>.corrupted" and the store starts empty. Safe from any thread.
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

    // Writes the file when anything changed since the last write; false (and an error logged) if it failed.
    static bool Save();
    static std::size_t KeyCount();
    // Size of the file on disk in bytes; 0 when there is none.
    static std::uintmax_t FileSize();
    static std::string FilePath();

    // Drops unsaved changes and reads the file again (from the current persistent-data path).
    static void Reload();
};

}  // namespace Engine
