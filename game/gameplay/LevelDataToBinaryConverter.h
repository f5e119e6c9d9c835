// Turns authoring level data into the normal and daily level file objects.
#pragma once

#include "game/gameplay/DailyLevelDataBinary.h"
#include "game/gameplay/NormalLevelDataBinary.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct LevelData;

struct LevelDataToBinaryConverter {
    // A width x height grid of tiles, [x][y]; letter 0 where a cell is empty.
    using Grid = std::vector<std::vector<TileData>>;

    static std::unique_ptr<NormalLevelDataBinary> ConvertLevelDataToNormalBinary(const LevelData* levelData);
    static std::unique_ptr<DailyLevelDataBinary> ConvertLevelDataToDailyBinary(const LevelData* levelData);
    // The first path of the word's letters over neighbouring distinct cells, scanning x then y and directions 0 to 5.
    static bool FindTilesForWord(const Grid& board, const std::string& word, std::vector<TileData>& tiles);
    static bool GetNeighborCoordinate(TileCoordinate cell, int direction, int width, int height, TileCoordinate& neighbour);
};

std::vector<std::string> SplitWords(const std::string& list, char separator);
