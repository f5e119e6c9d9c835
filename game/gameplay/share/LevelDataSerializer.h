// A level as the compact payload of a level-share link: tiles by cell index and words as a first
// cell and the hex directions of their steps. Normal boards are 5 wide, daily boards 7.
#pragma once

#include <string>
#include <vector>

#include "engine/core/TypeDeclare.h"

class NormalLevelDataBinary;
class DailyLevelDataBinary;

struct TileEntry {
    int i = 0;          // cell index
    std::string c;      // the letter, UTF-8
    bool m = false;     // the multiplier tile
};

struct WordEntry {
    int f = 0;              // cell of the first letter
    std::vector<int> o;     // direction of each following step
};

struct SharePayload {
    int v = 1;
    int n = 0;
    int rp = 0;
    int h = -1;
    int d = 0;
    std::string cat;
    std::vector<TileEntry> t;
    std::vector<WordEntry> w;
};

class LevelDataSerializer {
public:
    static constexpr int NORMAL_BOARD_W = 5;
    static constexpr int DAILY_BOARD_W = 7;
    static constexpr float SHARED_LEVEL_RP_RATIO = 0.7f;

    virtual ~LevelDataSerializer() = default;

    // A step between cells that are not neighbours throws the level format's error.
    SharePayload Serialize(const NormalLevelDataBinary& level, int levelNumber) const;
    SharePayload Serialize(const DailyLevelDataBinary& level, int levelNumber) const;

    // The required points of a shared normal level: 70 % as a 32-bit float, halves to even, at least 1.
    static int SharedRequiredPoints(int requiredPoints);
    // The payload's JSON text: compact, members in declaration order.
    static std::string ToJson(const SharePayload& payload);
    // A JSON string literal: tab, line feed, carriage return, quote and backslash escaped with a
    // backslash, other characters below 32 as \u and four lower-case hex digits, the rest as it is.
    static std::string JsonString(const std::string& text);
};

LEXORA_DECLARE_TYPE(LevelDataSerializer);
