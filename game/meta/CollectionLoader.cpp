/*
 * Turns the collection's JSON texts into the tree of movements, rooms and paintings.
 * LoadCollection empties the shared dictionary, picks the language's folder, tries all four reads
 * and passes the texts to Convert, which builds movements only once CollectionRules::Problems
 * finds nothing. Required counts come from movement 1's progress table, and painting 1 of its room
 * 1 also goes through the FirstPaintingProgressManager. A failed read or check is logged and
 * leaves the dictionary empty.
 */
#include "game/meta/CollectionLoader.h"

#include <algorithm>
#include <map>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "framework/core/OstrelJson.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/language/Language.h"
#include "game/meta/CollectionRules.h"
#include "engine/core/TypeRegistry.h"

namespace {

using Quenor::Ostrel::JsonKind;
using Quenor::Ostrel::OstrelJson;

// The text at `path` read as T; none (with the error line) when it is missing or does not parse.
template <class T>
std::optional<T> ReadText(const std::optional<std::string>& path, JsonKind root, const char* missing, const char* broken) {
    // No path and no resource take the same way out, so an unknown stored language ends in the
    // caller's `missing` line without a read.
    std::optional<std::string> text = path ? Engine::Resources::LoadText(*path) : std::nullopt;
    if (!text) {
        Engine::Debug::LogError(missing);
        return std::nullopt;
    }
    // The root's kind is tested before the typed conversion. A wrong kind throws into the catch
    // below, so it is logged like a parse error, as the `broken` text plus the reason.
    try {
        Quenor::Ostrel::JsonObject node = OstrelJson::Deserialize(std::string_view(*text));
        if (node.Kind() != root) throw Quenor::Ostrel::JsonException(root == JsonKind::Array ? "not a JSON array" : "not a JSON object");
        return OstrelJson::Deserialize<T>(node);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string(broken) + e.what());
        return std::nullopt;
    }
}

// CollectionRules::CheckShippedData makes the same replacement to find a movement's asset, so the
// two must change together. "Old\nMasters" becomes "Old_Masters"; two blanks in a row become two
// underscores.
std::string NameKey(std::string name) {
    std::replace_if(name.begin(), name.end(), [](char c) { return c == ' ' || c == '\n'; }, '_');
    return name;
}

using ProgressTable = std::map<int, std::map<int, std::map<int, int>>>;

// Levels are created only when a painting is stored, so a movement or room without paintings
// leaves no entry. An id listed twice keeps its last count.
ProgressTable BuildTable(const CollectionProgressData& progress) {
    ProgressTable table;
    for (const auto& movement : progress.movements)
        for (const auto& room : movement.rooms)
            for (const auto& painting : room.paintings) table[movement.id][room.id][painting.id] = painting.requiredProgress;
    return table;
}

// Movement 1's entry for that room and painting; the rules make sure it exists.
int Required(const ProgressTable& table, int room, int painting) {
    // Lookups use find because operator[] would insert and cannot be called on the const table; a
    // missing level counts as 0.
    auto m = table.find(1);
    if (m == table.end()) return 0;
    auto r = m->second.find(room);
    if (r == m->second.end()) return 0;
    auto p = r->second.find(painting);
    return p == r->second.end() ? 0 : p->second;
}

}  // namespace

// Returns the id held in the language table and not the argument, so the folder is spelled the
// table's way.
std::optional<std::string> CollectionLoader::LanguageFolder(const std::string& storedLanguage) {
    const LanguageInfo* info = LanguageHandler::Info(storedLanguage);
    if (!info) return std::nullopt;
    return std::string(info->id);
}

// Clearing comes first so that each early return below hands back an empty dictionary instead of
// the content of the previous load.
std::shared_ptr<MovementDictionary> CollectionLoader::LoadCollection() {
    _movementDict->Clear();
    const std::string stored = PersistentDataService::GetString("Language");
    const std::optional<std::string> folder = LanguageFolder(stored);
    // The stored text names the files read: only the game's own ids may, anything else reads as missing.
    if (!folder) Engine::Debug::LogError("[Collection] The stored language '" + stored + "' is not one of the game's; its collection texts are not read");
    auto inFolder = [&folder](const char* name) { return folder ? std::optional<std::string>(*folder + "/" + name) : std::nullopt; };

    CollectionTexts texts;
    // The four reads all run before a result is tested, so a single load logs each file that
    // fails, not just the first.
    auto collections = ReadText<std::vector<MovementInfo>>(inFolder("collections"), JsonKind::Array, "Failed to load collections.json file",
                                                          "Failed to deserialize collections.json: ");
    // Read for every language, EN included, because the name keys are made from these names.
    auto english = ReadText<std::vector<MovementInfo>>(std::string("EN/collections"), JsonKind::Array, "Failed to load EN/collections.json file",
                                                      "Failed to deserialize EN/collections.json: ");
    auto paintings = ReadText<std::vector<PaintingJsonData>>(inFolder("paintings"), JsonKind::Array, "Failed to load paintings.json file",
                                                            "Failed to deserialize paintings.json: ");
    const char* progressPath = PersistentDataService::GetBool("MetaProgressTest") ? "collection_progress_test" : "collection_progress";
    auto progress = ReadText<CollectionProgressData>(std::string(progressPath), JsonKind::Object, "Failed to load collection_progress.json file",
                                                     "Failed to deserialize collection_progress.json: ");
    if (!collections || !paintings) {
        Engine::Debug::LogError("Failed to load collection or painting data");
        return _movementDict;
    }
    if (!progress) {
        Engine::Debug::LogError("Failed to load collection progress data");
        return _movementDict;
    }
    if (!english) {
        Engine::Debug::LogError("Failed to load EN collection data for nameKey");
        return _movementDict;
    }
    texts.collections = std::move(*collections);
    texts.englishCollections = std::move(*english);
    texts.paintings = std::move(*paintings);
    texts.progress = std::move(*progress);
    // The result can be ignored: on a refusal Convert has already logged the reasons and left the
    // dictionary empty.
    Convert(texts, _firstPaintingProgressManager.get(), PersistentDataService::GetBool("QuickPaintingMode"), *_movementDict);
    return _movementDict;
}

// Checks the rules, prepares the count table and English names, then groups, sorts and builds
// movement by movement. Clearing `out` before the check keeps a refusal from leaving older
// movements behind.
bool CollectionLoader::Convert(const CollectionTexts& texts, FirstPaintingProgressManager* firstPainting, bool quickMode,
                               MovementDictionary& out) {
    out.Clear();
    // Broken data would give wrong required counts or sprites; no movement at all is the safe side.
    const std::vector<std::string> problems = CollectionRules::Problems(texts);
    if (!problems.empty()) {
        std::string text = "[Collection] The collection data are refused:";
        for (const auto& p : problems) text += "\n  " + p;
        Engine::Debug::LogError(text);
        return false;
    }

    const ProgressTable table = BuildTable(texts.progress);
    // The manager works with one less than the table's count: a table value of 4 is recorded as 3,
    // and the 1 is added back where the painting is built. The recording comes before the loop
    // asks the manager for its count.
    const int firstDefault = Required(table, 1, 1) - 1;
    if (firstPainting) firstPainting->RecordConfigFetchStatus(firstDefault);

    std::map<std::string, std::string> englishNames;
    for (const auto& info : texts.englishCollections) englishNames[info.movementId] = info.movementName;

    for (const MovementInfo& info : texts.collections) {
        // Problems found nothing, so the movement, room and painting ids all parse; the
        // dereferences from here on depend on that.
        const int movementId = *CollectionRules::ParseId(info.movementId);
        // The map puts rooms in ascending numeric order whatever the file's order. Its pointers
        // refer into `texts`, which stays unchanged during the loop.
        std::map<int, std::vector<const PaintingJsonData*>> rooms;
        for (const auto& painting : texts.paintings)
            if (painting.movementId == info.movementId) rooms[*CollectionRules::ParseId(painting.roomId)].push_back(&painting);
        // A movement without paintings is left out with a warning but is no refusal: the others
        // still load and the result stays true.
        if (rooms.empty()) {
            Engine::Debug::LogWarning("No paintings found for movement " + info.movementId);
            continue;
        }
        MovementData data;
        data.id = movementId;
        data.movementName = info.movementName;
        auto english = englishNames.find(info.movementId);
        // The English name makes the key the same in every language; a movement absent from the
        // English list falls back to its name in the loaded language.
        data.movementNameKey = NameKey(english != englishNames.end() ? english->second : info.movementName);
        for (auto& [roomId, records] : rooms) {
            // Compared as numbers, so painting 10 follows painting 9, which a text comparison
            // would reverse.
            std::stable_sort(records.begin(), records.end(), [](const PaintingJsonData* a, const PaintingJsonData* b) {
                return *CollectionRules::ParseId(a->paintingId) < *CollectionRules::ParseId(b->paintingId);
            });
            RoomData room;
            room.id = roomId;
            for (const PaintingJsonData* record : records) {
                PaintingData painting;
                painting.id = *CollectionRules::ParseId(record->paintingId);
                // Every movement takes its counts from movement 1's table.
                const int c = Required(table, roomId, painting.id);
                // The first painting ignores quick mode. With c = 4 the manager is given 3; an
                // answer of 2 makes the painting need 3 levels, and without a manager it is 3 + 1
                // = 4 again. Other paintings need 1 in quick mode, otherwise c.
                if (movementId == 1 && roomId == 1 && painting.id == 1)
                    painting.requiredProgress = (firstPainting ? firstPainting->GetTutorialLevelCount(c - 1) : c - 1) + 1;
                else
                    painting.requiredProgress = quickMode ? 1 : c;
                painting.paintingName = record->paintingName;
                painting.paintingArtist = record->artistName;
                painting.paintingDescription = record->description;
                painting.date = record->date;
                painting.location = record->location;
                room.paintings.push_back(std::move(painting));
            }
            data.rooms.push_back(std::move(room));
        }
        auto movement = std::make_shared<MetaMovement>();
        movement->Init(data);
        // The key is the parsed number written back as text, so an id given as "02" is filed under
        // "2".
        out.Add(std::to_string(movementId), std::move(movement));
    }
    return true;
}

// Type descriptions of CollectionLoader.h.
LEXORA_TYPE(ICollectionLoader, "ICollectionLoader") { t.NoFactory(); }
LEXORA_TYPE(CollectionLoader, "CollectionLoader") {
    t.Interface<ICollectionLoader>();
    LEXORA_FIELD(_firstPaintingProgressManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
}
