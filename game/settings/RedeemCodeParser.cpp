/*
 * Splits a reply into its seven fields and converts each with a helper suited to its kind. The
 * single amounts are strict: one bad value refuses the whole reply. The list fields are lenient: a
 * bad item is logged and left out while its neighbours are kept. The result is built in a local
 * object and handed over only at the end, so a refused reply never yields a partial reward.
 */
#include "game/settings/RedeemCodeParser.h"

#include <charconv>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "game/core/TextSplit.h"

namespace {

constexpr const char* TAG = "[RedeemCodeParser] ";

bool IsNone(const std::string& field) { return field.size() == 1 && (field[0] == 'N' || field[0] == 'n'); }

// A decimal int; an amount too large for one is refused like any bad value.
std::optional<int> ParseInt(const std::string& text) {
    // from_chars does not accept a leading plus, so it is stepped over here. A lone "+" is left in
    // place and fails as a number.
    std::size_t start = text.size() > 1 && (text[0] == '+') ? 1 : 0;
    int value = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data() + start, end, value);
    // The whole text must be consumed: "12" passes, while "12a", " 5" and a number beyond the int
    // range give no value.
    if (text.empty() || error != std::errc() || at != end) return std::nullopt;
    return value;
}

// Coins, hints, level and rubies: "N" gives 0, a negative or malformed value refuses the reply.
bool Amount(const std::string& field, const char* what, int& into) {
    if (IsNone(field)) {
        into = 0;
        return true;
    }
    std::optional<int> value = ParseInt(field);
    if (!value || *value < 0) {
        Engine::Debug::LogError(std::string(TAG) + "Invalid " + what + ": " + field);
        return false;
    }
    into = *value;
    return true;
}

// Items are joined by "-" and their ids by ".": "2.3.5-4.0.0" gives painting 5 in room 3 of
// movement 2, and the whole of movement 4.
void Paintings(const std::string& field, std::vector<PaintingReward>& into) {
    if (field.empty() || IsNone(field)) return;
    for (const std::string& item : TextSplit::All(field, '-')) {
        if (item.empty()) continue;
        const std::vector<std::string> parts = TextSplit::All(item, '.');
        if (parts.size() != 3) {
            Engine::Debug::LogWarning(std::string(TAG) + "Invalid painting format: " + item + ". Expected format: movementId.roomId.paintingId");
            continue;
        }
        std::optional<int> movement = ParseInt(parts[0]), room = ParseInt(parts[1]), painting = ParseInt(parts[2]);
        // The movement must be positive, but room and painting may be 0, because the handler reads
        // 0 as "the whole of it".
        if (!movement || *movement <= 0) {
            Engine::Debug::LogWarning(std::string(TAG) + "Invalid movement ID in: " + item);
            continue;
        }
        if (!room || *room < 0) {
            Engine::Debug::LogWarning(std::string(TAG) + "Invalid room ID in: " + item);
            continue;
        }
        if (!painting || *painting < 0) {
            Engine::Debug::LogWarning(std::string(TAG) + "Invalid painting ID in: " + item);
            continue;
        }
        into.push_back({*movement, *room, *painting});
    }
}

// Only the number format is checked here, so 13 is passed on; the handler rejects months outside 1
// to 12.
void Busts(const std::string& field, std::vector<int>& into) {
    if (IsNone(field)) return;
    for (const std::string& item : TextSplit::All(field, '-')) {
        if (std::optional<int> month = ParseInt(item)) into.push_back(*month);
        else Engine::Debug::LogWarning(std::string(TAG) + "Invalid bust ID: " + item);
    }
}

// Pairs are joined by "-" and their two ids by ",": "3,7-3,8" gives artifacts 7 and 8 of heritage
// 3. The ids get no range check.
void Artifacts(const std::string& field, std::vector<std::pair<int, int>>& into) {
    if (IsNone(field)) return;
    for (const std::string& item : TextSplit::All(field, '-')) {
        const std::vector<std::string> parts = TextSplit::All(item, ',');
        if (parts.size() != 2) {
            Engine::Debug::LogWarning(std::string(TAG) + "Invalid artifact format: " + item + ". Expected: heritageId,artifactId");
            continue;
        }
        std::optional<int> heritage = ParseInt(parts[0]), artifact = ParseInt(parts[1]);
        if (!heritage || !artifact) {
            Engine::Debug::LogWarning(std::string(TAG) + "Invalid artifact IDs in: " + item);
            continue;
        }
        into.emplace_back(*heritage, *artifact);
    }
}

}  // namespace

// For example, "100_2_N_2.3.5_6_N_3,7" gives 100 coins, 2 hints, no level change, one painting,
// the bust of month 6, no rubies and one artifact.
bool RedeemCodeParser::TryParse(const std::string& serverResponse, std::optional<RedeemCodeReward>& reward) {
    // Cleared first, so every early return leaves the caller with no reward, even if the optional
    // held an earlier one.
    reward.reset();
    if (serverResponse.empty()) {
        Engine::Debug::LogError(std::string(TAG) + "Server response is null or empty");
        return false;
    }
    try {
        const std::vector<std::string> parts = TextSplit::All(serverResponse, '_');
        // The position alone tells what a field means, so any other count refuses the reply before
        // a value is read.
        if (parts.size() != 7) {
            Engine::Debug::LogError(std::string(TAG) + "Invalid format. Expected 7 parts, got " + std::to_string(parts.size()));
            return false;
        }
        RedeemCodeReward parsed;
        if (!Amount(parts[0], "coin amount", parsed.coinAmount) || !Amount(parts[1], "hint amount", parsed.hintAmount) ||
            !Amount(parts[2], "level", parsed.levelToSet))
            return false;
        Paintings(parts[3], parsed.paintings);
        Busts(parts[4], parsed.BustIds);
        if (!Amount(parts[5], "ruby amount", parsed.Ruby)) return false;
        Artifacts(parts[6], parsed.Artifacts);
        reward = std::move(parsed);
        return true;
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string(TAG) + "Exception during parsing: " + e.what());
        reward.reset();
        return false;
    }
}
