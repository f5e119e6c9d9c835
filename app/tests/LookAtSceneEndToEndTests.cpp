// The look-at scenes that show a player's state of their own play it on a throwaway profile: a start
// with a saved profile in HOME leaves every byte of it as it was, and the throwaway folder is gone.
#include "app/tests/EndToEndSupport.h"

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "architecture/Context.h"
#include "architecture/RootContextCreator.h"
#include "game/daily/DailyQuestService.h"
#include "game/daily/DailyQuestViews.h"
#include "game/events/CuratorsSelectionScreen.h"
#include "game/events/CuratorsSelectionService.h"
#include "game/events/MissionCenterPanel.h"
#include "game/events/MissionCenterService.h"
#include "game/events/ProgressiveMissionPanel.h"
#include "game/events/ProgressiveMissionService.h"
#include "game/menu/scenes/CuratorsSelectionScenes.h"
#include "game/menu/scenes/DailyQuestScenes.h"
#include "game/menu/scenes/MissionCenterScenes.h"
#include "game/menu/scenes/ProgressiveMissionScenes.h"

namespace {

namespace fs = std::filesystem;
using Lexora::EndToEnd::DataFolder;
using Lexora::EndToEnd::Player;
using Lexora::EndToEnd::RunProcess;

// Every file under a folder, by its path inside it, with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
    // The error_code overloads report through ec instead of throwing: a missing folder gives an
    // empty map, and an error on the way ends the walk with the files read so far.
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        // Binary mode keeps line endings untranslated, so equal strings mean equal bytes.
        std::ifstream in(it->path(), std::ios::binary);
        files[fs::relative(it->path(), root).string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

// Gives null while there is no project context, so a condition polled during the start reads as
// false instead of dereferencing null.
template <class T> std::shared_ptr<T> Running() {
    auto* project = Quenor::Kelvar::RootContextCreator::ProjectContext();
    return project ? project->Resolve<T>(nullptr, Quenor::Kelvar::ServiceType::DEFAULT_ID, false) : nullptr;
}
template <class View> bool Up() { return Engine::SceneManager::FindObjectOfType<View>() != nullptr; }

// The files added, removed or changed between two snapshots.
std::vector<std::string> Changed(const std::map<std::string, std::string>& before, const std::map<std::string, std::string>& after) {
    std::vector<std::string> changed;
    // This pass finds removed and changed files, the next one only added files, so no path is
    // listed twice. With a=1, b=2 before and a=1, b=3, c=4 after, the result is b, then c.
    for (const auto& [path, bytes] : before)
        if (auto it = after.find(path); it == after.end() || it->second != bytes) changed.push_back(path);
    for (const auto& [path, bytes] : after)
        if (!before.count(path)) changed.push_back(path);
    return changed;
}

// One scene to start and the condition that proves its seeded state. A plain function pointer is
// enough because the lambdas in the table capture nothing.
struct LookAtRow {
    const char* scene;
    // Whether the screen is up on what the seed stored.
    bool (*shown)();
};

const LookAtRow LookAtRows[] = {
    {DailyQuestScene::Name, [] {
         auto quests = Running<DailyQuestService>();
         // The order of the checks matters: the condition is polled while the scene is still
         // coming up, and index 2 may be read only once the size is known to be 3.
         return Up<DailyQuestPanelView>() && quests && quests->Data() && quests->Data()->quests.size() == 3 && quests->Data()->quests[2].isAllClaimed;
     }},
    {CuratorsSelectionScene::Name, [] {
         auto selection = Running<CuratorsSelectionService>();
         return Up<CuratorsSelectionScreenView>() && selection && selection->IsFeatureAvailable() && selection->GetCompletedCount() == 3;
     }},
    {MissionCenterScene::Name, [] {
         auto center = Running<MissionCenterService>();
         return Up<MissionCenterPanelView>() && center && center->IsEventActive() && center->Data() && center->Data()->currentStage == 2;
     }},
    {ProgressiveMissionScene::Name, [] {
         auto missions = Running<ProgressiveMissionService>();
         // The event data is asked for only after an active event is confirmed; step 3 then tells
         // the seeded progress from a fresh event.
         return Up<ProgressiveMissionPanelView>() && missions && missions->GetActiveEvent() != ActiveEvent::None &&
                missions->GetCurrentEventData().currentStep == 3;
     }},
};

class LookAtScenes : public Lexora::EndToEnd::ProcessTest {
protected:
    void SetUp() override {
        ProcessTest::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the
        // seeding below would still run.
        if (IsSkipped()) return;
        // The folders as a player's HOME holds them: data, saved games and the games service by their defaults.
        data = home.Path() / ".local/share/lexora";
        savedGames = home.Path() / ".local/state/lexora/saved-games";
        ASSERT_TRUE(Lexora::EndToEnd::SeedReturningPlayer(data, "EN", 12, savedGames));
        // A start to the menu, so the features' own records are in the profile too.
        ASSERT_TRUE(RunProcess([&] {
            Player p(data, false, savedGames);
            ASSERT_TRUE(p.WaitForScene("MainMenu"));
            p.StepFor(2.0);
            // The signal goes through the game's own quit path; stepping on until the quit is
            // requested shows that it was taken up.
            std::raise(SIGTERM);
            ASSERT_TRUE(p.StepUntil([] { return Engine::Application::QuitRequested(); }, 3));
        }));
        ASSERT_TRUE(fs::exists(data / "DEZ.Preferences"));
    }
    // Two separate folders: home is the one compared byte by byte, while notes holds what the test
    // itself writes, which would otherwise count as an added file.
    DataFolder home, notes;
    fs::path data, savedGames;
};

TEST_F(LookAtScenes, ASeededScenePlaysOnAThrowawayProfileAndLeavesThePlayersUntouched) {
    for (const LookAtRow& row : LookAtRows) {
        SCOPED_TRACE(row.scene);
        // Taken anew for each row, so a difference is blamed on the scene that made it and not on
        // an earlier one.
        const auto before = Snapshot(home.Path());
        // Two empty snapshots would compare equal and prove nothing.
        ASSERT_FALSE(before.empty());
        const fs::path used = notes.Path() / "profile";
        EXPECT_TRUE(RunProcess([&] {
            setenv("HOME", home.Path().c_str(), 1);
            // Set XDG variables take precedence over the defaults under HOME, so a value inherited
            // from the machine running the test could lead the game away from the seeded folders.
            for (const char* name : {"XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME", "LEXORA_SAVED_GAMES_DIR", "LEXORA_GAMES_SERVICE_DIR"})
                unsetenv(name);
            Player p(data, false, savedGames, {}, {}, row.scene);
            ASSERT_TRUE(p.WaitForScene(row.scene));
            EXPECT_NE(Engine::Application::PersistentDataPath(), data.string());
            // The temporary stream closes at the end of this statement, so the path is on disk
            // even if a later assertion ends the run early.
            std::ofstream(used) << Engine::Application::PersistentDataPath();
            EXPECT_TRUE(p.StepUntil(row.shown, 400, 0.05)) << "the screen opens on the seeded state";
            p.StepFor(2.0);
            std::raise(SIGTERM);
            ASSERT_TRUE(p.StepUntil([] { return Engine::Application::QuitRequested(); }, 3));
            // Stopped explicitly because the next check needs the state after the stop while this
            // process is still running.
            p.Session().Stop();
            EXPECT_EQ(Engine::Application::PersistentDataPath(), data.string()) << "the player's folders again after the run";
        }));
        // Compared after the run has ended, so writes made during shutdown count too; a failure
        // prints the paths that differ.
        EXPECT_EQ(Changed(before, Snapshot(home.Path())), std::vector<std::string>{}) << "the player's profile is byte for byte as it was";
        std::ifstream in(used);
        const std::string throwaway((std::istreambuf_iterator<char>(in)), {});
        // An empty note would give an empty parent path, which does not exist, and the check below
        // would pass without testing anything.
        ASSERT_FALSE(throwaway.empty());
        EXPECT_FALSE(fs::exists(fs::path(throwaway).parent_path())) << "the throwaway profile is removed at the stop";
    }
}

}  // namespace
