/*
 * Keeps the lists of unseen paintings and statues as slash-joined text in the persistent data. A
 * change reads the text, splits it, edits the list and writes the whole text back, so nothing is
 * cached between calls. New entries go to the end, and the search for the newest painting relies
 * on that order. Ids must not contain "/" and, for paintings, "_", since these separate the
 * entries and their parts.
 */
#include "game/meta/NewPaintingHelper.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "game/core/data/PersistentDataService.h"
#include "game/core/TextSplit.h"

namespace {

std::string Join(const std::vector<std::string>& pieces) {
    std::string text;
    // The separator goes before every piece but the first: "a" and "b" give "a/b", and an empty
    // list gives an empty text.
    for (std::size_t i = 0; i < pieces.size(); ++i) text += (i ? "/" : "") + pieces[i];
    return text;
}

std::vector<std::string> Entries(const char* key) {
    const std::string text = PersistentDataService::GetString(key);
    // An empty text has to mean no entries, so it is not handed to the splitter.
    return text.empty() ? std::vector<std::string>{} : TextSplit::All(text, '/');
}

// A painting entry's parts: movement, room (empty for the older two-part form), painting.
struct PaintingMark {
    std::string movement, room, painting;
};

// "3_1_12" reads as movement 3, room 1, painting 12, and "3_12" as the same with an empty room.
// Any other number of parts returns false and leaves mark untouched.
bool ReadMark(const std::string& entry, PaintingMark& mark) {
    const std::vector<std::string> parts = TextSplit::All(entry, '_');
    if (parts.size() == 2) mark = {parts[0], "", parts[1]};
    else if (parts.size() == 3) mark = {parts[0], parts[1], parts[2]};
    else return false;
    return true;
}

void AddEntry(const char* key, const std::string& entry) {
    std::vector<std::string> entries = Entries(key);
    // An entry already listed keeps its place and nothing is written.
    if (std::find(entries.begin(), entries.end(), entry) != entries.end()) return;
    entries.push_back(entry);
    PersistentDataService::SetString(key, Join(entries));
}

}  // namespace

void NewPaintingHelper::AddNewPainting(const std::string& movementId, const std::string& roomId, const std::string& paintingId) {
    AddEntry(PAINTINGS_KEY, movementId + "_" + roomId + "_" + paintingId);
}

bool NewPaintingHelper::IsNewPainting(const std::string& paintingId, const std::string& movementId, const std::string& roomId) {
    for (const std::string& entry : Entries(PAINTINGS_KEY)) {
        PaintingMark mark;
        if (!ReadMark(entry, mark) || mark.movement != movementId || mark.painting != paintingId) continue;
        // The rooms are compared only when both sides name one.
        if (mark.room.empty() || roomId.empty() || mark.room == roomId) return true;
    }
    return false;
}

void NewPaintingHelper::DeleteNewPaintings(const std::string& movementId) {
    const std::string text = PersistentDataService::GetString(PAINTINGS_KEY);
    if (text.empty()) return;
    std::vector<std::string> kept;
    for (const std::string& entry : TextSplit::All(text, '/')) {
        PaintingMark mark;
        // Entries that cannot be read are dropped together with the movement's own.
        if (ReadMark(entry, mark) && mark.movement != movementId) kept.push_back(entry);
    }
    PersistentDataService::SetString(PAINTINGS_KEY, Join(kept));
}

int NewPaintingHelper::GetNewestPaintingId(const std::string& movementId) {
    const std::vector<std::string> entries = Entries(PAINTINGS_KEY);
    // Walks from the back, so the first usable entry is the last one added.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        PaintingMark mark;
        if (!ReadMark(*it, mark) || mark.movement != movementId) continue;
        int id = 0;
        const char* end = mark.painting.data() + mark.painting.size();
        auto [at, error] = std::from_chars(mark.painting.data(), end, id);
        // The whole part must be a number: "12" returns 12, while "12a" stops short of the end and
        // the search goes on to an older entry.
        if (error == std::errc() && at == end && !mark.painting.empty()) return id;
    }
    return -1;
}

void NewPaintingHelper::AddNewStatue(const std::string& statueId) { AddEntry(STATUES_KEY, statueId); }

bool NewPaintingHelper::IsNewStatue(const std::string& statueId) {
    const std::vector<std::string> entries = Entries(STATUES_KEY);
    return std::find(entries.begin(), entries.end(), statueId) != entries.end();
}

void NewPaintingHelper::MarkStatueSeen(const std::string& statueId) {
    std::vector<std::string> entries = Entries(STATUES_KEY);
    auto it = std::find(entries.begin(), entries.end(), statueId);
    // Nothing is written when the statue was not marked.
    if (it == entries.end()) return;
    entries.erase(it);
    PersistentDataService::SetString(STATUES_KEY, Join(entries));
}

void NewPaintingHelper::DeleteNewStatues() { PersistentDataService::SetString(STATUES_KEY, ""); }
