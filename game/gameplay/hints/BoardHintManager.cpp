/*
 * Tracks how much of a hinted word's tile path is outlined as one running count. The outlined
 * tiles are always a prefix of the tile list, and the pointer direction is cached, so a change to
 * the count or tiles has to refresh or reset it. Tile pointers are borrowed and never deleted
 * here.
 */
#include "game/gameplay/hints/BoardHintManager.h"

#include <algorithm>

#include "game/gameplay/HexagonTileController.h"
#include "game/gameplay/Utf.h"
#include "game/gameplay/board/BoardRendererAnimator.h"

int BoardHintManager::WordLength() const { return _word ? static_cast<int>(Utf::ToUtf16(*_word).size()) : 0; }

void BoardHintManager::Initialize(const std::string& word, std::optional<std::vector<HexagonTileController*>> tiles, int usageCount) {
    _word = word;
    _tiles = std::move(tiles);
    const int length = WordLength();
    // Stays below the full length: five letters and a count of 9 start at 4. An empty word is
    // handled apart because clamp needs an upper bound of at least 0.
    _usageCount = length == 0 ? 0 : std::clamp(usageCount, 0, length - 1);
    UpdateDirection();
}

void BoardHintManager::UpdateDirection() {
    _nextTileNeighbourDirection = HexNeighbourDirection::None;
    const int length = WordLength();
    // A five-letter word has a direction only for counts 1 to 3.
    if (!_tiles || _usageCount < 1 || _usageCount > length - 2) return;
    if (_usageCount >= static_cast<int>(_tiles->size())) return;
    _nextTileNeighbourDirection = BoardRendererAnimator::GetNeighbourDirection((*_tiles)[static_cast<size_t>(_usageCount - 1)],
                                                                               (*_tiles)[static_cast<size_t>(_usageCount)]);
}

std::vector<HexagonTileController*> BoardHintManager::IncrementUsage() {
    const int length = WordLength();
    if (_usageCount >= length) {
        _nextTileNeighbourDirection = HexNeighbourDirection::None;
        return {};
    }
    const int before = _usageCount;
    // Five letters step through 0, 1, 2, 3, 5.
    _usageCount += length - _usageCount == 2 ? 2 : 1;
    UpdateDirection();
    std::vector<HexagonTileController*> added;
    if (!_tiles) return added;
    for (int i = before; i < _usageCount && i < static_cast<int>(_tiles->size()); ++i) added.push_back((*_tiles)[static_cast<size_t>(i)]);
    return added;
}

std::vector<HexagonTileController*> BoardHintManager::GetHintedTiles() const {
    if (!_tiles || _usageCount == 0) return {};
    const int n = std::min(_usageCount, static_cast<int>(_tiles->size()));
    return std::vector<HexagonTileController*>(_tiles->begin(), _tiles->begin() + n);
}

bool BoardHintManager::AllTilesOpen() const { return _word && _usageCount == WordLength(); }

void BoardHintManager::Clear() {
    _word.reset();
    _tiles.reset();
    _usageCount = 0;
    _nextTileNeighbourDirection = HexNeighbourDirection::None;
}
