/*
 * Keeps which letters of a hinted word are unlocked and packs that state into one 32-bit integer.
 * Bits 0 to 30 stand for letter positions and the top bit marks the value as a mask. The flags and
 * their count change together, and both start afresh with each word.
 */
#include "game/gameplay/hints/GameplayHintManager.h"

#include <algorithm>
#include <bit>

#include "engine/core/GlobalRandom.h"
#include "game/gameplay/Utf.h"

namespace {
// This is the sign bit, so a packed mask is negative and a plain count is not; the two Data
// functions tell them apart by that.
constexpr uint32_t kMarker = 0x80000000u;
constexpr uint32_t kLetterBits = 0x7FFFFFFFu;
}  // namespace

void GameplayHintManager::Initialize(const std::string& word, int32_t bitmask) {
    if (word.empty()) {
        Clear();
        return;
    }
    _word = word;
    _letters = Utf::ToUtf16(word);
    _unlockedLetters.assign(_letters.size(), false);
    _unlockedLettersCount = 0;
    if (bitmask == 0) return;
    const auto bits = static_cast<uint32_t>(bitmask);
    // Stops at 31 letters because bit 31 is the marker, which is therefore never read as a letter.
    for (size_t i = 0; i < _letters.size() && i < 31; ++i)
        if (bits & (1u << i)) {
            _unlockedLetters[i] = true;
            ++_unlockedLettersCount;
        }
}

int32_t GameplayHintManager::GetUnlockedLettersBitmask() const {
    uint32_t bits = kMarker;
    for (size_t i = 0; i < _unlockedLetters.size() && i < 31; ++i)
        if (_unlockedLetters[i]) bits |= 1u << i;
    return static_cast<int32_t>(bits);
}

void GameplayHintManager::UnlockLetter(int index) {
    // Ignoring repeats keeps the counter equal to the number of set flags.
    if (index < 0 || index >= static_cast<int>(_unlockedLetters.size()) || _unlockedLetters[static_cast<size_t>(index)]) return;
    _unlockedLetters[static_cast<size_t>(index)] = true;
    ++_unlockedLettersCount;
}

void GameplayHintManager::UnlockRandomLetter(int count) {
    if (count < 1 || !_word) return;
    std::vector<int> hidden;
    for (size_t i = 0; i < _unlockedLetters.size(); ++i)
        if (!_unlockedLetters[i]) hidden.push_back(static_cast<int>(i));
    const int n = std::min(count, static_cast<int>(hidden.size()));
    for (int k = 0; k < n; ++k) {
        const int pick = Engine::Random::Range(0, static_cast<int>(hidden.size()));
        const int at = std::clamp(pick, 0, static_cast<int>(hidden.size()) - 1);
        UnlockLetter(hidden[static_cast<size_t>(at)]);
        // Removing the pick prevents drawing it twice; a count of 5 with two letters hidden
        // unlocks just those two.
        hidden.erase(hidden.begin() + at);
    }
}

bool GameplayHintManager::CheckWordIsValid(const std::string& word) const {
    if (!_word || word.empty()) return false;
    const std::u16string given = Utf::ToUtf16(word);
    if (given.size() != _letters.size()) return false;
    for (size_t i = 0; i < _letters.size(); ++i)
        if (_unlockedLetters[i] && given[i] != _letters[i]) return false;
    return true;
}

bool GameplayHintManager::AllLettersUnlocked() const {
    return _word && _unlockedLettersCount >= static_cast<int>(_unlockedLetters.size());
}

void GameplayHintManager::Clear() {
    _word.reset();
    _letters.clear();
    _unlockedLetters.clear();
    _unlockedLettersCount = 0;
}

// A count becomes a mask of that many leading letters: 3 gives 0x80000007. Masks pass through
// unchanged.
int32_t GameplayHintManager::DataToBitmask(int32_t value) {
    if (value < 0) return value;
    const int n = std::min(value, 31);
    const uint32_t low = n >= 31 ? kLetterBits : ((1u << n) - 1u);
    return static_cast<int32_t>(kMarker | low);
}

int32_t GameplayHintManager::DataToCount(int32_t value) {
    if (value >= 0) return value;
    // The marker is removed before counting: 0x80000005 gives 2, and the positions are lost.
    return std::popcount(static_cast<uint32_t>(value) & kLetterBits);
}
