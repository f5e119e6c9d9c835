// The build's Play Games ids ("data/achievements/PlayGamesIds.txt"): one "achievement <tier id> <id>"
// line per tier and "leaderboard level|seven_plus_words <id>"; "#" starts a comment. Checked when read:
// each tier id once and known, every service id unique; a line that breaks a rule is left out and named.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct PlayGamesIds {
    static constexpr const char* Path = "achievements/PlayGamesIds.txt";
    std::map<std::string, std::string, std::less<>> achievements;   // tier id to service id
    std::string levelLeaderboard, sevenPlusWordsLeaderboard;
    std::vector<std::string> problems;

    static PlayGamesIds Parse(std::string_view text);
    // The shipped file, read once; its problems are logged as errors.
    static const PlayGamesIds& Shipped();
};
