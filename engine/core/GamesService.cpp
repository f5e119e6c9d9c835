/*
 * Plays a games service on the desktop, with its data in three text files of one folder. Calls
 * that give an answer go through Answer(), which starts a routine that does the work a frame
 * later; there the sign-in flag and the failure settings are read, and stored data is read,
 * changed and written back whole. The settings, the flag and the current client share one
 * process-wide state. Its generation number ties a waiting answer to the state it was started
 * under, so Reset() can drop it by moving to the next number. Loads, reports and screens need a
 * sign-in whose answer has already run.
 */
#include "engine/core/GamesService.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Routine.h"

namespace Engine::GamesServices {

namespace fs = std::filesystem;

const char* ToString(SignInStatus status) {
    switch (status) {
        case SignInStatus::Success: return "Success";
        case SignInStatus::InternalError: return "InternalError";
        case SignInStatus::Canceled: return "Canceled";
    }
    // Reached only by a number cast to the enum that matches none of its names.
    return "Unknown";
}

const char* ToString(UIStatus status) {
    switch (status) {
        case UIStatus::Valid: return "Valid";
        case UIStatus::InternalError: return "InternalError";
        case UIStatus::NotAuthorized: return "NotAuthorized";
    }
    return "Unknown";
}

namespace {

// Reset() replaces this struct as a whole, so a new field needs a default here that suits a fresh
// start; generation is the one value carried over.
struct GamesServiceState {
    int generation = 0;
    bool signedIn = false;
    bool debugLog = false;
    SignInStatus signInStatus = SignInStatus::Success;
    bool failLoads = false, failReports = false, holdAnswers = false;
    std::shared_ptr<IGamesServiceClient> current;
};

// Allocated on first use and never deleted, so code that runs during static destruction can still
// reach it.
GamesServiceState& GS() {
    static GamesServiceState* s = new GamesServiceState;
    return *s;
}

// The parameters are taken by value because the coroutine outlives the call that started it. The
// number passed in is the one at the time of the call: an answer started under generation 0 does
// nothing if Reset() has made it 1 by the time the wait ends.
Routine GamesServiceLater(int generation, std::function<void()> action) {
    NextFrame wait;
    co_await wait;
    if (generation == GS().generation) action();
}

// Answers on a later frame; a held answer never comes.
void Answer(std::function<void()> action) {
    // Tested when the call is made. A call made under the hold loses its action for good, even if
    // the hold is lifted later, while answers started before the hold still arrive.
    if (GS().holdAnswers) return;
    Routines::Start(GamesServiceLater(GS().generation, std::move(action)));
}

void Trace(const std::string& line) {
    if (GS().debugLog) Debug::Log("[GamesService] " + line);
}

// One line per achievement: id, percent, the completion time in Unix seconds (0 while incomplete).
struct StoredAchievement {
    double percent = 0;
    double completedAt = 0;
};

fs::path AchievementsFile() { return DesktopGamesService::Folder() / "achievements.txt"; }
fs::path LeaderboardsFile() { return DesktopGamesService::Folder() / "leaderboards.txt"; }
fs::path ScreensFile() { return DesktopGamesService::Folder() / "screens.txt"; }

// A file that does not exist gives no lines, so a first run looks like an empty store and needs no
// case of its own.
std::vector<std::string> ReadLines(const fs::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

// Written whole: a reader never sees half a file.
bool WriteWhole(const fs::path& path, const std::string& text) {
    std::error_code error;
    // The result is not tested here: if the folder could not be made, opening the temporary file
    // fails and the stream check below returns false.
    fs::create_directories(path.parent_path(), error);
    // Kept beside the target so that the rename stays within one file system, where it can replace
    // the old file in one step.
    const fs::path temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        // Buffered text may fail only when it reaches the disk, so it is flushed before the stream
        // is tested. The block then closes the file ahead of the rename.
        out.flush();
        if (!out) return false;
    }
    fs::rename(temp, path, error);
    return !error;
}

// A line that does not read (a hand-edited file) is skipped, not fatal.
std::vector<std::pair<std::string, StoredAchievement>> ReadAchievements() {
    std::vector<std::pair<std::string, StoredAchievement>> rows;
    for (const std::string& line : ReadLines(AchievementsFile())) {
        std::istringstream in(line);
        std::string id;
        StoredAchievement a;
        // All three fields must read, so "a1 40" without a time is left out, and it is then also
        // absent from the next write. The order of the rows follows the file.
        if (in >> id >> a.percent >> a.completedAt && std::isfinite(a.percent)) rows.emplace_back(id, a);
    }
    return rows;
}

bool WriteAchievements(const std::vector<std::pair<std::string, StoredAchievement>>& rows) {
    std::ostringstream out;
    // Seventeen digits bring a double back unchanged. The default of six would write the time
    // 1700000123 as 1.7e+09.
    out.precision(17);
    for (const auto& [id, a] : rows) out << id << '\t' << a.percent << '\t' << a.completedAt << '\n';
    return WriteWhole(AchievementsFile(), out.str());
}

std::map<std::string, std::int64_t> ReadLeaderboards() {
    std::map<std::string, std::int64_t> boards;
    for (const std::string& line : ReadLines(LeaderboardsFile())) {
        std::istringstream in(line);
        std::string id;
        std::int64_t score = 0;
        // If an id appears twice, the later line wins.
        if (in >> id >> score) boards[id] = score;
    }
    return boards;
}

// The files separate fields by white space, so an id with a space would read back as two fields.
// The test refuses space and the control characters below it; unsigned char keeps bytes above 127
// from counting as negative and being refused too.
bool ValidId(const std::string& id) {
    return !id.empty() && std::none_of(id.begin(), id.end(), [](unsigned char c) { return c <= ' '; });
}

// Appends by rewriting the full list, which keeps the oldest entry first and gives this file the
// same whole replacement as the others.
void RecordScreen(const std::string& screen) {
    std::vector<std::string> lines = ReadLines(ScreensFile());
    lines.push_back(screen);
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    WriteWhole(ScreensFile(), text);
    Trace("shows " + screen);
}

double UnixSecondsNow() { return static_cast<double>(WallClock::UtcNow().ToUnixMilliseconds()) / 1000.0; }

}  // namespace

// Makes the desktop service when none is set, which is also the case after SetCurrent(nullptr) or
// Reset(). The sign-in flag lives in the shared state, so a new DesktopGamesService object does
// not by itself sign the user out.
std::shared_ptr<IGamesServiceClient> GamesServiceClient::Current() {
    if (!GS().current) GS().current = std::make_shared<DesktopGamesService>();
    return GS().current;
}
void GamesServiceClient::SetCurrent(std::shared_ptr<IGamesServiceClient> client) { GS().current = std::move(client); }

void DesktopGamesService::Activate(bool debugLog) {
    GS().debugLog = debugLog;
    Trace("activated, folder " + Folder().string());
}

void DesktopGamesService::Authenticate(bool interactive, std::function<void(SignInStatus)> callback) {
    // Copied now, so a later SetSignInStatus() affects only later sign-ins.
    const SignInStatus status = GS().signInStatus;
    Trace(std::string(interactive ? "interactive" : "automatic") + " sign-in: " + ToString(status));
    Answer([status, callback = std::move(callback)] {
        // Set before the callback, which may therefore start loads or reports at once. A sign-in
        // that does not succeed also ends an earlier signed-in state.
        GS().signedIn = status == SignInStatus::Success;
        if (callback) callback(status);
    });
}

void DesktopGamesService::LoadAchievements(std::function<void(std::optional<std::vector<AchievementRecord>>)> callback) {
    Answer([callback = std::move(callback)] {
        std::optional<std::vector<AchievementRecord>> records;
        // A failed load leaves the optional empty; a good load with nothing stored gives an empty
        // vector, and callers can tell the two apart.
        if (GS().signedIn && !GS().failLoads) records = StoredAchievements();
        Trace(records ? "loaded " + std::to_string(records->size()) + " achievements" : std::string("load failed"));
        if (callback) callback(std::move(records));
    });
}

void DesktopGamesService::ReportProgress(const std::string& achievementId, double percent, std::function<void(bool)> callback) {
    // Taken at the call, so the completion date does not include the wait for the answer.
    const double at = UnixSecondsNow();
    Answer([achievementId, percent, at, callback = std::move(callback)] {
        bool ok = GS().signedIn && !GS().failReports && ValidId(achievementId) && std::isfinite(percent);
        if (ok) {
            auto rows = ReadAchievements();
            auto it = std::find_if(rows.begin(), rows.end(), [&](const auto& row) { return row.first == achievementId; });
            // Inserting can move the vector's storage, so the iterator is replaced by the one
            // returned, and the reference to the record is taken only afterwards.
            if (it == rows.end()) it = rows.insert(rows.end(), {achievementId, StoredAchievement{}});
            StoredAchievement& a = it->second;
            // With 60 stored, a report of 40 leaves 60 and a report of 130 is stored as 100.
            a.percent = std::max(a.percent, std::clamp(percent, 0.0, 100.0));
            // Dated once: reporting 100 again keeps the first time.
            if (a.percent >= 100.0 && a.completedAt <= 0) a.completedAt = at;
            ok = WriteAchievements(rows);
        }
        Trace("progress " + achievementId + " " + std::to_string(percent) + (ok ? " reported" : " failed"));
        if (callback) callback(ok);
    });
}

void DesktopGamesService::ReportScore(std::int64_t score, const std::string& leaderboardId, std::function<void(bool)> callback) {
    Answer([score, leaderboardId, callback = std::move(callback)] {
        bool ok = GS().signedIn && !GS().failReports && ValidId(leaderboardId);
        if (ok) {
            auto boards = ReadLeaderboards();
            // emplace leaves an existing entry alone and says so through added. A first score is
            // stored as it is, even a negative one; after that, 300 reported against a stored 500
            // keeps 500.
            auto [it, added] = boards.emplace(leaderboardId, score);
            if (!added) it->second = std::max(it->second, score);
            std::string text;
            for (const auto& [id, best] : boards) text += id + "\t" + std::to_string(best) + "\n";
            ok = WriteWhole(LeaderboardsFile(), text);
        }
        Trace("score " + std::to_string(score) + " to " + leaderboardId + (ok ? " reported" : " failed"));
        if (callback) callback(ok);
    });
}

void DesktopGamesService::ShowLeaderboard(const std::string& leaderboardId, LeaderboardTimeSpan span, std::function<void(UIStatus)> callback) {
    const char* spanName = span == LeaderboardTimeSpan::AllTime ? "AllTime" : span == LeaderboardTimeSpan::Weekly ? "Weekly" : "Daily";
    Answer([screen = "leaderboard " + leaderboardId + " " + spanName, callback = std::move(callback)] {
        const UIStatus status = GS().signedIn ? UIStatus::Valid : UIStatus::NotAuthorized;
        if (status == UIStatus::Valid) RecordScreen(screen);
        if (callback) callback(status);
    });
}

void DesktopGamesService::ShowAchievements(std::function<void(UIStatus)> callback) {
    Answer([callback = std::move(callback)] {
        const UIStatus status = GS().signedIn ? UIStatus::Valid : UIStatus::NotAuthorized;
        if (status == UIStatus::Valid) RecordScreen("achievements");
        if (callback) callback(status);
    });
}

void DesktopGamesService::ShowLeaderboardList() {
    Answer([] {
        if (GS().signedIn) RecordScreen("leaderboards");
    });
}

std::vector<AchievementRecord> DesktopGamesService::StoredAchievements() {
    std::vector<AchievementRecord> records;
    for (const auto& [id, a] : ReadAchievements()) {
        AchievementRecord r;
        r.id = id;
        r.percentCompleted = a.percent;
        // Completion is derived from the percent, not from the time, so a stored row "a1 100 0" is
        // completed but carries no date.
        r.completed = a.percent >= 100.0;
        if (r.completed && a.completedAt > 0)
            r.lastReportedDate = DateTime::FromUnixMilliseconds(static_cast<std::int64_t>(a.completedAt * 1000.0));
        records.push_back(std::move(r));
    }
    return records;
}

// An empty result means no score was stored, which differs from a best score of 0.
std::optional<std::int64_t> DesktopGamesService::BestScore(const std::string& leaderboardId) {
    auto boards = ReadLeaderboards();
    auto it = boards.find(leaderboardId);
    if (it == boards.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> DesktopGamesService::ShownScreens() { return ReadLines(ScreensFile()); }

fs::path DesktopGamesService::Folder() { return fs::path(Application::GamesServicePath()); }
void DesktopGamesService::SetSignInStatus(SignInStatus status) { GS().signInStatus = status; }
void DesktopGamesService::FailLoads(bool fail) { GS().failLoads = fail; }
void DesktopGamesService::FailReports(bool fail) { GS().failReports = fail; }
void DesktopGamesService::HoldAnswers(bool hold) { GS().holdAnswers = hold; }

void DesktopGamesService::Reset() {
    auto& s = GS();
    // The number must go on rising. If it fell back to 0 with the rest, an answer still waiting
    // from an earlier generation 0 would match again and run. The files in the folder are not
    // touched.
    const int next = s.generation + 1;
    s = GamesServiceState{};
    s.generation = next;
}

}  // namespace Engine::GamesServices
