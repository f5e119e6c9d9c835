/*
 * Keeps a list of ids in memory and mirrors it to one persistent string. Reads go through Get,
 * which falls back to the stored text while memory is empty. Save does not read first, so Get or
 * Contains has to run before it, or the ids stored earlier are overwritten.
 */
#include "game/achievements/ReportedAchievementList.h"

#include <algorithm>

#include "game/core/data/PersistentDataService.h"

namespace {

std::vector<std::string> SplitReportedIds(const std::string& text) {
    std::vector<std::string> ids;
    // Without this check an empty text would yield one empty id. Otherwise "a,,b" gives "a", ""
    // and "b".
    if (text.empty()) return ids;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        ids.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return ids;
}

std::string JoinReportedIds(const std::vector<std::string>& ids) {
    std::string text;
    for (std::size_t i = 0; i < ids.size(); ++i) text += (i ? "," : "") + ids[i];
    return text;
}

}  // namespace

const std::vector<std::string>& ReportedAchievementList::Get() {
    if (_ids.empty()) _ids = SplitReportedIds(PersistentDataService::GetString(_key));
    return _ids;
}

void ReportedAchievementList::Save(const std::string& id) {
    _ids.push_back(id);
    PersistentDataService::SetString(_key, JoinReportedIds(_ids));
}

bool ReportedAchievementList::Contains(const std::string& id) {
    const auto& ids = Get();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void ReportedAchievementList::Replace(const std::vector<std::string>& completedIds) {
    // The argument must not be the reference returned by Get, because this clear would empty it
    // too.
    _ids.clear();
    // Needed when completedIds is empty: no Save follows, and the old text would otherwise be read
    // back by the next Get.
    PersistentDataService::SetString(_key, "");
    for (const auto& id : completedIds) Save(id);
}
