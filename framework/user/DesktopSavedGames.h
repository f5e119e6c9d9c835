// The Linux desktop's saved games: one file per record in a folder that outlives the game's data
// folder (Engine::Application::SavedGamesPath), so a reinstall and other installs of the same user
// find them.
//
// A record's file is named from the record's name with every byte but letters, digits, ".", "_"
// and "-" written as "%XX", so no name leads out of the folder ("." and ".." are refused). Each
// write goes to a temporary file ("~<file>.<pid>.<n>.tmp") that is renamed over the record, so another
// process reading the record sees it whole; the temporaries a killed writer left are swept at the
// first use of the folder in a run. The player counts as signed in while the folder can be made and
// read; a folder that cannot be written is still read, its writes fail (said once a run) and succeed
// again once it can be written. The app-set identifier is a new random UUID each time it is asked.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "framework/user/NativeServicesAndroid.h"

namespace Quenor::Ostrel {

class DesktopSavedGames : public SavedGamesBridge {
public:
    // The code for "not signed in": the folder cannot be used.
    static constexpr int NOT_SIGNED_IN = 4;

    // Without a folder: the application's saved-games folder at each call.
    explicit DesktopSavedGames(std::optional<std::filesystem::path> folder = std::nullopt);

    void IsAuthenticated(std::function<void(int)> answer) override;
    void Authenticate(std::function<void(int)> answer) override;
    void GetAppSetId(std::function<void(const std::string&, const std::string&)> answer) override;
    void LoadString(const std::string& name, CloudReadAnswer answer) override;
    void SaveString(const std::string& name, const std::string& text, CloudWriteAnswer answer) override;
    void CreateString(const std::string& name, const std::string& text, CloudWriteAnswer answer) override;

    std::filesystem::path Folder() const;
    // The record's file name inside the folder; none for a refused name (empty, "." or "..").
    static std::optional<std::string> FileName(std::string_view recordName);

private:
    enum class Access { None, ReadOnly, ReadWrite };
    // Makes the folder when missing; what can be done there (and why not more).
    Access FolderAccess(std::string& why) const;
    // The record written through a temporary file: renamed over it, or with `onlyNew` linked in only
    // while no record of that name exists.
    void Write(const std::string& name, const std::string& text, bool onlyNew, const CloudWriteAnswer& answer);
    // A whole temporary file of the text beside the record; false (and why) when it cannot be made.
    bool WriteTemporary(const std::filesystem::path& temporary, const std::string& text, std::string& why) const;

    std::optional<std::filesystem::path> _folder;
};

// A new random UUID in its 36-character lower-case text form.
std::string NewUuid();

}  // namespace Quenor::Ostrel
