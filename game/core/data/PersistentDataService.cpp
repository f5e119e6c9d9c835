/*
 * Keeps player state in the framework's key-value store and builds the word, level and launch
 * statistics on top of it. The first typed read of a key copies its value from PlayerPrefs, or the
 * default from Constants, into the store; later reads find it there. The statistics go through
 * these same getters and setters, so their counters need entries in the defaults tables. They are
 * plain read-then-write steps without a lock.
 */
#include "game/core/data/PersistentDataService.h"

#include <cstdio>
#include <stdexcept>

#include "engine/core/PlayerPrefs.h"
#include "engine/core/Utf16.h"
#include "framework/core/PersistentData.h"
#include "game/core/data/Constants.h"

using Quenor::Ostrel::PersistentData;
using Defaults = Constants::PersistentDataDefaultValues;

namespace {

template <class Map> auto DefaultOf(const Map& table, std::string_view key) {
    auto it = table.find(key);
    // Throwing exposes a misspelt key, or one read through the getter of the wrong type, instead
    // of quietly returning a zero.
    if (it == table.end()) throw std::out_of_range("no default for the stored key " + std::string(key));
    return it->second;
}

// Zero-padded to ten characters, which fit the buffer with their terminator. The result is only
// compared for equality with a stored date.
std::string Today() {
    Engine::DateTime now = Engine::WallClock::Now();
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", now.Year(), now.Month(), now.Day());
    return text;
}

// Ordered by length from 2 to 10, so the counter for n letters is at index n - 2. RecordWord and
// CalculateAverageWordLength both rely on this order.
const char* const LetterCounters[] = {"TwoLetterWordCount",   "ThreeLetterWordCount", "FourLetterWordCount",
                                      "FiveLetterWordCount",  "SixLetterWordCount",   "SevenLetterWordCount",
                                      "EightLetterWordCount", "NineLetterWordCount",  "TenLetterWordCount"};

}  // namespace

int PersistentDataService::GetInt(std::string_view key) {
    // The defaults table is consulted only while the store lacks the key; once a value has been
    // set, even an unlisted key reads without throwing.
    if (!PersistentData::Has(key)) {
        int fallback = DefaultOf(Defaults::IntDictionary(), key);
        PersistentData::Set(key, Engine::PlayerPrefs::GetInt(key, fallback));
    }
    return PersistentData::Get<int>(key, 0);
}

bool PersistentDataService::GetBool(std::string_view key) {
    if (!PersistentData::Has(key)) {
        int fallback = DefaultOf(Defaults::BoolDictionary(), key);
        // The preferences hold flags as integers; the comparison makes the stored value a real
        // bool, the type that Get<bool> asks for below.
        PersistentData::Set(key, Engine::PlayerPrefs::GetInt(key, fallback) != 0);
    }
    return PersistentData::Get<bool>(key, false);
}

std::string PersistentDataService::GetString(std::string_view key) {
    if (!PersistentData::Has(key)) {
        std::string fallback = DefaultOf(Defaults::StringDictionary(), key);
        PersistentData::Set(key, Engine::PlayerPrefs::GetString(key, fallback));
    }
    return PersistentData::Get<std::string>(key, std::string());
}

float PersistentDataService::GetFloat(std::string_view key) {
    if (!PersistentData::Has(key)) {
        float fallback = DefaultOf(Defaults::FloatDictionary(), key);
        PersistentData::Set(key, Engine::PlayerPrefs::GetFloat(key, fallback));
    }
    return PersistentData::Get<float>(key, 0.0f);
}

void PersistentDataService::SetInt(std::string_view key, int value) { PersistentData::Set(key, value); }
void PersistentDataService::SetBool(std::string_view key, bool value) { PersistentData::Set(key, value); }
// The view is copied into a std::string because it does not own its characters.
void PersistentDataService::SetString(std::string_view key, std::string_view value) { PersistentData::Set(key, std::string(value)); }
void PersistentDataService::SetFloat(std::string_view key, float value) { PersistentData::Set(key, value); }
bool PersistentDataService::HasKey(std::string_view key) { return PersistentData::Has(key); }
void PersistentDataService::DeleteAll() { PersistentData::DeleteAll(); }

// Fixed-width fields from year down to second make 14 digits, so 07:08:09 ends the text with
// "070809" and texts sort in time order. Anything finer than a second is dropped.
void PersistentDataService::SetTime(std::string_view key, const Engine::DateTime& time) {
    char text[24];
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", time.Year(), time.Month(), time.Day(), time.Hour(),
                  time.Minute(), time.Second());
    PersistentData::Set(key, std::string(text));
}

// Reads the store directly instead of through GetString, so a time key needs no entry in the
// defaults tables and is not looked up in PlayerPrefs.
Engine::DateTime PersistentDataService::GetTime(std::string_view key) {
    std::string text = PersistentData::Get<std::string>(key, std::string());
    // The exact length keeps every substr offset below in range, and the digit test rejects signs
    // and spaces that std::stoi would accept.
    if (text.size() != 14) return Engine::DateTime::MinValue();
    for (char c : text)
        if (c < '0' || c > '9') return Engine::DateTime::MinValue();
    auto part = [&](std::size_t at, std::size_t n) { return std::stoi(text.substr(at, n)); };
    // A malformed text falls back to the minimum instead of throwing.
    try {
        return Engine::DateTime(part(0, 4), part(4, 2), part(6, 2), part(8, 2), part(10, 2), part(12, 2));
    } catch (const std::exception&) {
        return Engine::DateTime::MinValue();
    }
}

void PersistentDataService::RecordWord(std::string_view word) {
    std::size_t n = Engine::ToUtf16(word).size();
    // A word of 5 units raises index 3, "FiveLetterWordCount". Lengths outside 2 to 10 have no
    // counter, and the test keeps the index inside the array.
    if (n >= 2 && n <= 10) SetInt(LetterCounters[n - 2], GetInt(LetterCounters[n - 2]) + 1);
    SetInt("TotalWordCount", GetInt("TotalWordCount") + 1);
    // Runs last, because the average is worked out from the counters just written.
    CalculateAverageWordLength();
}

void PersistentDataService::CalculateAverageWordLength() {
    int sum = 0;
    for (int n = 2; n <= 10; ++n) sum += n * GetInt(LetterCounters[n - 2]);
    int total = GetInt("TotalWordCount");
    // Two words of 3 letters and one of 6 give 12 / 3 = 4.0. The casts avoid integer division, and
    // a total of 0 gives 0 instead of dividing by it.
    SetFloat("AverageWordLength", total > 0 ? static_cast<float>(sum) / static_cast<float>(total) : 0.0f);
}

void PersistentDataService::RecordTotalScore(int score) { SetInt("TotalWordScore", GetInt("TotalWordScore") + score); }
void PersistentDataService::IncreaseTotalClaimedPaintingCount() { SetInt("ClaimedPaintingCount", GetInt("ClaimedPaintingCount") + 1); }
void PersistentDataService::RecordTotalClaimedPaintingCount(int count) { SetInt("ClaimedPaintingCount", count); }

void PersistentDataService::RecordLevelCompleted() {
    std::string today = Today();
    // The first level completed on a new date restarts the count at 1; later ones on that date add
    // to it.
    if (GetString("LastPlayDate") != today) {
        SetInt("DailyLevels", 1);
        SetString("LastPlayDate", today);
    } else {
        SetInt("DailyLevels", GetInt("DailyLevels") + 1);
    }
    // Compared after the update so that the level just finished counts: with a record of 4, the
    // fifth level of the day raises it to 5.
    if (GetInt("MaxLevelInOneDayCount") < GetInt("DailyLevels")) SetInt("MaxLevelInOneDayCount", GetInt("DailyLevels"));
}

void PersistentDataService::RecordAppLaunch() {
    std::string today = Today();
    // Storing the date makes further launches on the same day leave the count alone.
    if (GetString("LastLaunchDate") != today) {
        SetInt("TotalLaunchedDayCount", GetInt("TotalLaunchedDayCount") + 1);
        SetString("LastLaunchDate", today);
    }
}
