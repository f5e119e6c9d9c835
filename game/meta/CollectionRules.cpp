/*
 * Checks the collection's texts at two levels, both returning lines of text where an empty list
 * means no problem. Problems looks at one language's texts and decides whether
 * CollectionLoader::Convert builds anything. CheckShippedData reads the languages from disk, runs
 * Problems on each, compares their ids with EN's, and then follows the English names and ids to
 * the movement assets and SVG files. ParseId serves the loader too, so both agree on what counts
 * as an id.
 */
#include "game/meta/CollectionRules.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "framework/core/OstrelJson.h"
#include "game/core/language/Language.h"
#include "game/meta/CollectionTexts.h"
#include "game/meta/MetaAssetLoader.h"

namespace CollectionRules {

std::optional<int> ParseId(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // std::from_chars accepts a minus but no plus, so a plus is dropped by hand. The emptiness
    // test after it covers blank text as well as a lone "+".
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The error code covers text without digits and values beyond int; the end test refuses
    // leftovers, such as the "a" of "12a".
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Convert dereferences parsed ids and uses table counts on the strength of an empty result, so
// loosening a rule here needs a matching guard there.
std::vector<std::string> Problems(const CollectionTexts& texts) {
    std::vector<std::string> problems;
    std::set<int> movements;
    for (const auto& info : texts.collections) {
        // Duplicates are judged by the parsed value: "1" and "01" are the same movement, as they
        // would get the same dictionary key.
        auto id = ParseId(info.movementId);
        if (!id) problems.push_back("movement id '" + info.movementId + "' is not a number");
        else if (!movements.insert(*id).second) problems.push_back("movement " + info.movementId + " is listed twice");
    }
    // Only movement 1's entries are gathered because Convert takes every movement's counts from
    // them: painting 4 in room 2 of movement 3 needs the entry for room 2, painting 4.
    std::set<std::pair<int, int>> firstTable;
    for (const auto& movement : texts.progress.movements)
        if (movement.id == 1)
            for (const auto& room : movement.rooms)
                for (const auto& painting : room.paintings) firstTable.emplace(room.id, painting.id);
    bool firstPainting = false;
    for (const auto& p : texts.paintings) {
        auto movement = ParseId(p.movementId), room = ParseId(p.roomId), painting = ParseId(p.paintingId);
        if (!movement || !room || !painting) {
            problems.push_back("painting '" + p.paintingName + "' has an id that is not a number (" + p.movementId + "/" + p.roomId + "/" +
                               p.paintingId + ")");
            // Without three numbers the checks below have nothing to compare, so such a painting
            // gets this one line only.
            continue;
        }
        if (!firstTable.count({*room, *painting}))
            problems.push_back("movement 1's progress table has no room " + p.roomId + ", painting " + p.paintingId);
        if (*movement == 1 && *room == 1 && *painting == 1) firstPainting = true;
    }
    // Convert reads this painting's count before its loop and treats it apart from the others.
    // Empty texts fail here as well, since nothing sets the flag.
    if (!firstPainting || !movements.count(1)) problems.push_back("movement 1 has no room 1 with a painting 1");
    return problems;
}

namespace {

using Quenor::Ostrel::OstrelJson;

// On failure one line is added and `out` keeps its former value, so a caller that ignores the
// result goes on with what it had.
template <class T> bool ReadFile(const std::filesystem::path& file, T& out, std::vector<std::string>& problems) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problems.push_back(file.string() + ": missing");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        out = OstrelJson::Deserialize<T>(std::string_view(text.str()));
        return true;
    } catch (const std::exception& e) {
        problems.push_back(file.string() + ": " + e.what());
        return false;
    }
}

using PaintingKey = std::tuple<std::string, std::string, std::string>;

// Collects file names without folder or extension, so a picture may lie in any subfolder. The
// error code replaces exceptions: an unreadable folder gives an empty set, and the sprites looked
// up are then reported as missing.
std::set<std::string> SvgNames(const std::filesystem::path& artFolder) {
    std::set<std::string> names;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(artFolder, ec); !ec && it != std::filesystem::recursive_directory_iterator();
         it.increment(ec))
        if (it->path().extension() == ".svg") names.insert(it->path().stem().string());
    return names;
}

}  // namespace

std::vector<std::string> CheckShippedData(const std::filesystem::path& dataFolder, const std::filesystem::path& artFolder) {
    std::vector<std::string> problems;
    auto add = [&problems](const std::string& where, const std::vector<std::string>& found) {
        for (const auto& p : found) problems.push_back(where + ": " + p);
    };

    CollectionTexts english;
    std::set<std::string> englishMovements;
    std::set<PaintingKey> englishPaintings;
    // The second file is not tried when the first fails. Without both, the comparisons with EN are
    // skipped below, as they would report differences for the wrong reason.
    const bool haveEnglish = ReadFile(dataFolder / "EN" / "collections.json", english.collections, problems) &&
                             ReadFile(dataFolder / "EN" / "paintings.json", english.paintings, problems);
    for (const auto& m : english.collections) englishMovements.insert(m.movementId);
    for (const auto& p : english.paintings) englishPaintings.emplace(p.movementId, p.roomId, p.paintingId);

    CollectionProgressData progress, testProgress;
    // These results are not tested: a table that could not be read stays empty, and Problems then
    // lists the entries it lacks in addition to the read error.
    ReadFile(dataFolder / "collection_progress.json", progress, problems);
    ReadFile(dataFolder / "collection_progress_test.json", testProgress, problems);

    for (const LanguageInfo& language : LanguageHandler::Table()) {
        const std::string id = language.id;
        CollectionTexts texts;
        texts.englishCollections = english.collections;
        texts.progress = progress;
        if (!ReadFile(dataFolder / id / "collections.json", texts.collections, problems) ||
            !ReadFile(dataFolder / id / "paintings.json", texts.paintings, problems))
            continue;
        // Runs even when EN could not be read, since Problems does not look at the English
        // movements.
        add(id, Problems(texts));
        if (!haveEnglish) continue;
        std::set<std::string> movements;
        for (const auto& m : texts.collections) {
            movements.insert(m.movementId);
            if (m.movementName.empty()) problems.push_back(id + ": movement " + m.movementId + " has no name");
        }
        // Sets of the raw id texts are compared: the order in the file is free, but "1" and "01"
        // differ here although ParseId reads them alike.
        if (movements != englishMovements) problems.push_back(id + ": its movements differ from EN's");
        std::set<PaintingKey> paintings;
        for (const auto& p : texts.paintings) {
            paintings.emplace(p.movementId, p.roomId, p.paintingId);
            const std::string where = id + ": painting " + p.movementId + "/" + p.roomId + "/" + p.paintingId;
            for (const std::string* text : {&p.paintingName, &p.artistName, &p.date, &p.description, &p.location})
                if (text->empty()) problems.push_back(where + " has an empty text");
        }
        if (paintings != englishPaintings) problems.push_back(id + ": its paintings differ from EN's");
    }
    // The English texts serve once more, now with the test table, to show that this table covers
    // the same rooms and paintings.
    english.englishCollections = english.collections;
    english.progress = testProgress;
    add("collection_progress_test", Problems(english));

    // Rooms of at most five paintings, numbered from 1.
    std::map<std::pair<std::string, std::string>, int> perRoom;
    for (const auto& p : english.paintings) {
        auto room = ParseId(p.roomId), painting = ParseId(p.paintingId);
        // Problems has already reported these ids in the call above.
        if (!room || !painting) continue;
        if (*room < 1 || *painting < 1 || *painting > 5)
            problems.push_back("EN: painting " + p.movementId + "/" + p.roomId + "/" + p.paintingId + " is outside rooms 1… and paintings 1 … 5");
        // Counting is separate from the id range because a repeated id passes the range test: 1,
        // 2, 3, 4, 5 and a second 3 make six. Each painting past the fifth adds a line.
        if (++perRoom[{p.movementId, p.roomId}] > 5) problems.push_back("EN: room " + p.movementId + "/" + p.roomId + " has more than five paintings");
    }

    // The movement assets: one per movement, unique names, a sprite of its own for every painting.
    MetaAssetLoader loader;
    // The rest needs the asset list, so without it the check ends with the problems found so far.
    if (!ReadFile(dataFolder / "assets" / "meta" / "MetaAssetLoader.json", loader, problems)) return problems;
    const std::set<std::string> svgs = SvgNames(artFolder);
    std::set<std::string> assetNames, sprites;
    auto sprite = [&](const std::string& where, const std::string& name) {
        if (name.empty()) problems.push_back(where + " has no sprite");
        else if (!svgs.count(name)) problems.push_back(where + ": no picture " + name + ".svg under " + artFolder.string());
    };
    std::map<std::string, MetaMovementAsset> assets;
    for (const auto& name : loader.metaMovementAssets) {
        if (!assetNames.insert(name).second) problems.push_back("MetaAssetLoader lists " + name + " twice");
        MetaMovementAsset asset;
        // An asset that cannot be read stays out of `assets`, so the movement using it is also
        // reported below as having none.
        if (!ReadFile(dataFolder / "assets" / "meta" / (name + ".json"), asset, problems)) continue;
        sprite(name + " room icon", asset.roomIcon);
        // An absent pattern is passed on as an empty name, which sprite() reports.
        sprite(name + " pattern", asset.pattern ? asset.pattern->sprite : std::string());
        sprite(name + " room pattern", asset.roomPattern ? asset.roomPattern->sprite : std::string());
        assets.emplace(name, std::move(asset));
    }
    for (const auto& m : english.collections) {
        // Has to give the same key as NameKey in the loader, which also starts from the English
        // name.
        std::string key = m.movementName;
        for (char& c : key)
            if (c == ' ' || c == '\n') c = '_';
        auto asset = assets.find(key);
        if (asset == assets.end()) {
            problems.push_back("movement " + m.movementId + " has no asset " + key);
            continue;
        }
        for (const auto& p : english.paintings) {
            if (p.movementId != m.movementId) continue;
            auto room = ParseId(p.roomId), painting = ParseId(p.paintingId);
            if (!room || !painting) continue;
            // Slots run room by room, counted from 0. If SlotsPerRoom were 5, room 2's painting 3
            // would be slot 1 * 5 + 2 = 7. Room 1's painting 0 would give -1, which the range test
            // below catches.
            const long index = static_cast<long>(*room - 1) * MetaMovementAsset::SlotsPerRoom + (*painting - 1);
            const std::string where = "painting " + p.movementId + "/" + p.roomId + "/" + p.paintingId;
            if (index < 0 || index >= static_cast<long>(asset->second.paintings.size())) {
                problems.push_back(where + " has no slot in " + key);
                continue;
            }
            const std::string& name = asset->second.paintings[static_cast<std::size_t>(index)];
            sprite(where, name);
            // `sprites` spans all movements, so a picture shared between two of them is found too.
            // Empty names are left out because sprite() has just reported them.
            if (!name.empty() && !sprites.insert(name).second) problems.push_back(where + " shares its picture " + name);
        }
    }
    return problems;
}

}  // namespace CollectionRules
