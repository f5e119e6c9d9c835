// The achievements a games service already has as complete, kept as one stored text of ids joined
// with ","; empty parts of the stored text stay in the list.
#pragma once

#include <string>
#include <vector>

class ReportedAchievementList {
public:
    explicit ReportedAchievementList(std::string key) : _key(std::move(key)) {}
    // The list in memory while it holds any id, else the stored text split at ",".
    const std::vector<std::string>& Get();
    // Appends (no duplicate check) and stores the whole list.
    void Save(const std::string& id);
    bool Contains(const std::string& id);
    // After a successful load: exactly the service's completed achievements.
    void Replace(const std::vector<std::string>& completedIds);

private:
    std::string _key;
    std::vector<std::string> _ids;
};
