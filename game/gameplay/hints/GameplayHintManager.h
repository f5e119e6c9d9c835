// The letter hint: which letters of the hinted word are revealed, and the stored hint value, which is
// either a count of outlined tiles (0 or more) or a letter mask (bit 31 set, bit i for letter i).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class GameplayHintManager {
public:
    static constexpr int32_t VALID_BITMASK = INT32_MIN;

    void Initialize(const std::string& word, int32_t bitmask);
    void UnlockLetter(int index);
    void UnlockRandomLetter(int count);
    // Any word of the same length with the hinted word's letter at every revealed position.
    bool CheckWordIsValid(const std::string& word) const;
    bool AllLettersUnlocked() const;
    int32_t GetUnlockedLettersBitmask() const;
    bool IsValid() const { return _word.has_value(); }
    void Clear();

    const std::optional<std::string>& Word() const { return _word; }
    const std::vector<bool>& UnlockedLetters() const { return _unlockedLetters; }
    int UnlockedLettersCount() const { return _unlockedLettersCount; }

    // A mask is kept; a count n becomes its lowest n bits plus the marker.
    static int32_t DataToBitmask(int32_t value);
    // A count is kept; a mask gives the number of its letter bits (the marker not counted).
    static int32_t DataToCount(int32_t value);

private:
    std::optional<std::string> _word;
    std::u16string _letters;
    std::vector<bool> _unlockedLetters;
    int _unlockedLettersCount = 0;
};
