/*
 * Flattens a decoded level into a SharePayload and writes that payload out as JSON text. The two
 * Serialize overloads use the same cell, letter and word helpers, each passing its own board
 * width, and leave the object unchanged. ToJson then works from the payload alone. The JSON is
 * assembled by hand, so a member added to SharePayload reaches the link only once ToJson writes it
 * too.
 */
#include "game/gameplay/share/LevelDataSerializer.h"

#include <cmath>
#include <map>

#include "framework/analytics/EventParam.h"
#include "game/gameplay/DailyLevelDataBinary.h"
#include "game/gameplay/LevelDataBinaryUtilities.h"
#include "game/gameplay/NormalLevelDataBinary.h"
#include "game/gameplay/Utf.h"
#include "engine/core/TypeRegistry.h"

namespace {

// Row by row: (2,1) is cell 7 on a board 5 wide but cell 9 on one 7 wide, so a cell means nothing
// without its width.
int ShareCellOf(TileCoordinate c, int width) { return c.x + width * c.y; }

std::string ShareLetterOf(char16_t letter) { return letter ? Utf::ToUtf8(std::u16string(1, letter)) : std::string(); }

WordEntry ShareWordOf(const std::vector<TileCoordinate>& cells, int width) {
    WordEntry word;
    // A word without cells stays at the defaults, first cell 0 and no steps.
    if (cells.empty()) return word;
    word.f = ShareCellOf(cells.front(), width);
    for (std::size_t k = 1; k < cells.size(); ++k)
        word.o.push_back(LevelDataBinaryUtilities::CoordinateDifferenceToOffsetID(cells[k - 1], cells[k]));
    return word;
}

void AppendJsonString(std::string& out, const std::string& text) { out += Quenor::Ostrel::JsonQuote(text); }

}  // namespace

std::string LevelDataSerializer::JsonString(const std::string& text) {
    std::string out;
    AppendJsonString(out, text);
    return out;
}

int LevelDataSerializer::SharedRequiredPoints(int requiredPoints) {
    // 15 points scale to 10.5 and round to 10, while 5 scale to 3.5 and round to 4. For 0 points
    // the result is raised to 1.
    const float scaled = static_cast<float>(requiredPoints) * SHARED_LEVEL_RP_RATIO;
    const int rounded = static_cast<int>(std::nearbyint(scaled));
    return rounded < 1 ? 1 : rounded;
}

SharePayload LevelDataSerializer::Serialize(const NormalLevelDataBinary& level, int levelNumber) const {
    SharePayload p;
    p.n = levelNumber;
    p.rp = SharedRequiredPoints(level.requiredPoints);
    p.d = 0;
    for (const TileData& tile : level.tiles) {
        const int cell = ShareCellOf(tile.coordinate, NORMAL_BOARD_W);
        // Only the first multiplier tile sets h; later ones still carry their own m flag.
        if (tile.hasMultiplier && p.h < 0) p.h = cell;
        p.t.push_back({cell, ShareLetterOf(tile.letter), tile.hasMultiplier});
    }
    for (const auto& word : level.placedWords) p.w.push_back(ShareWordOf(word.letterCoords, NORMAL_BOARD_W));
    return p;
}

SharePayload LevelDataSerializer::Serialize(const DailyLevelDataBinary& level, int levelNumber) const {
    SharePayload p;
    p.n = levelNumber;
    p.rp = level.requiredPoints;
    p.h = -1;
    p.d = 1;
    p.cat = level.category;
    // Words that cross share a cell. The map lists it once, keeps the letter seen first and sorts
    // the tiles by cell, whatever order the words come in.
    std::map<int, std::string> cells;
    for (const auto& word : level.words) {
        std::vector<TileCoordinate> coords;
        for (const TileData& tile : word.tiles) {
            cells.emplace(ShareCellOf(tile.coordinate, DAILY_BOARD_W), ShareLetterOf(tile.letter));
            // Recorded even when the cell was already known, since the word's steps need its whole
            // path.
            coords.push_back(tile.coordinate);
        }
        p.w.push_back(ShareWordOf(coords, DAILY_BOARD_W));
    }
    for (const auto& [cell, letter] : cells) p.t.push_back({cell, letter, false});
    return p;
}

std::string LevelDataSerializer::ToJson(const SharePayload& p) {
    std::string out = "{\"v\":" + std::to_string(p.v) + ",\"n\":" + std::to_string(p.n) + ",\"rp\":" + std::to_string(p.rp) +
                      ",\"h\":" + std::to_string(p.h) + ",\"d\":" + std::to_string(p.d) + ",\"cat\":";
    // The category and the tile letters are the payload's only free text, so only they go through
    // the JSON escaping.
    AppendJsonString(out, p.cat);
    out += ",\"t\":[";
    for (std::size_t k = 0; k < p.t.size(); ++k) {
        if (k) out += ',';
        out += "{\"i\":" + std::to_string(p.t[k].i) + ",\"c\":";
        AppendJsonString(out, p.t[k].c);
        out += std::string(",\"m\":") + (p.t[k].m ? "true" : "false") + "}";
    }
    out += "],\"w\":[";
    for (std::size_t k = 0; k < p.w.size(); ++k) {
        if (k) out += ',';
        // A word starting in cell 7 with steps 1 and 2 becomes {"f":7,"o":[1,2]}; a single-letter
        // word gets an empty o.
        out += "{\"f\":" + std::to_string(p.w[k].f) + ",\"o\":[";
        for (std::size_t j = 0; j < p.w[k].o.size(); ++j) {
            if (j) out += ',';
            out += std::to_string(p.w[k].o[j]);
        }
        out += "]}";
    }
    out += "]}";
    return out;
}

// Type descriptions of LevelDataSerializer.h.
LEXORA_TYPE(LevelDataSerializer, "LevelDataSerializer") {}
