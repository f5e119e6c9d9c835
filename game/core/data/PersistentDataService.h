// The game's typed store of player state over the framework's key-value store. A flat key read for
// the first time is taken over once from the preferences store of earlier versions.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "framework/core/JsonObject.h"
#include "framework/core/OstrelJson.h"
#include "framework/core/PersistentData.h"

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

    // A feature's record stored as JSON under its key in its own domain. Only the record's described
    // public fields are read; an absent or empty text, or one that is no JSON object, leaves the value
    // as it was (logged when the text is broken).
    template <class T> static void GetSerializableObject(std::string_view key, T& value, std::string_view domain) {
        std::string text = Quenor::Ostrel::PersistentData::Get<std::string>(key, std::string(), domain);
        if (text.empty()) return;
        try {
            Quenor::Ostrel::JsonObject node = Quenor::Ostrel::OstrelJson::Deserialize(std::string_view(text));
            if (node.Kind() != Quenor::Ostrel::JsonKind::Object) throw std::runtime_error("not a JSON object");
            value = Quenor::Ostrel::OstrelJson::Deserialize<T>(node, RecordFields);
        } catch (const std::exception& e) {
            Engine::Debug::LogWarning("Stored record " + std::string(key) + " unreadable, kept as it was: " + e.what());
        }
    }
    template <class T> static void SetSerializableObject(std::string_view key, const T& value, std::string_view domain) {
        Quenor::Ostrel::PersistentData::Set(key, Quenor::Ostrel::OstrelJson::Serialize(value, RecordFields, false), domain);
    }
    static constexpr int RecordFields = 4 + 16;   // instance and public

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
