// The game's typed store of player state over the framework's key-value store. A flat key read for
// the first time is taken over once from the preferences store of earlier versions.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/DateTime.h"

class PersistentDataService {
public:
    // Typed reads of the domain "Default"; a key missing from the defaults tables throws out_of_range.
    static int GetInt(std::string_view key);
    static bool GetBool(std::string_view key);
    static std::string GetString(std::string_view key);
    static float GetFloat(std::string_view key);
    static void SetInt(std::string_view key, int value);
    static void SetBool(std::string_view key, bool value);
    static void SetString(std::string_view key, std::string_view value);
    static void SetFloat(std::string_view key, float value);
    static bool HasKey(std::string_view key);
    static void DeleteAll();

    // "yyyyMMddHHmmss"; an absent, empty or malformed text reads as the minimum date-time.
    static void SetTime(std::string_view key, const Engine::DateTime& time);
    static Engine::DateTime GetTime(std::string_view key);

    // Word statistics; the length counts UTF-16 units.
    static void RecordWord(std::string_view word);
    static void CalculateAverageWordLength();
    static void RecordTotalScore(int score);
    static void IncreaseTotalClaimedPaintingCount();
    static void RecordTotalClaimedPaintingCount(int count);
    // Daily level and launch-day statistics, by the local date "yyyy-MM-dd".
    static void RecordLevelCompleted();
    static void RecordAppLaunch();
};
