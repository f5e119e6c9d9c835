// The synced record on any input: the bytes as a fetched snapshot (parsed, then merged into a
// scratch store by every kind of rule), as a cloud timestamp record and as a stamp. No crash, no
// hang; a text that does not parse is refused before anything is written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"
#include "framework/core/PersistentData.h"
#include "framework/user/BaseUserDataSynchronizer.h"
#include "framework/user/CloudSnapshot.h"

namespace {

namespace Ostrel = Quenor::Ostrel;

// Members of every type under every rule, in both stores, and a custom rule whose class is missing.
const char* Settings = R"({
  "IsActive": true, "SelectByIAPAmount": true, "LocalDataVersion": 1,
  "TrackedPreferenceKeys": {"G.Text": {"dataType": "String"}, "G.Low": {"dataType": "Float"}, "G.Linked": {"dataType": "Int"},
                            "G.Custom": {"dataType": "String"}},
  "TrackedPersistentDataKeys": {"Default": {"CurrentLevel": {"dataType": "Int"}, "Name": {"dataType": "String"}},
                                "A/B": {"Rate": {"dataType": "Float"}}},
  "SelectionRules": [{"key": "Default/CurrentLevel", "comparisonType": "Higher"}, {"key": "G.Low", "comparisonType": "Lower"}],
  "CombinationRules": [
    {"key": "G.Low", "comparisonType": "Lower", "linkedKeys": ["G.Linked", "A/B/Rate"]},
    {"key": "Default/Name", "comparisonType": "First"},
    {"key": "G.Custom", "comparisonType": "Custom", "combinatorTypeRef": "Fuzz.Missing"}
  ]
})";

// Builds the synchronizer on the first call and hands the same one to every later input. The
// static keeps ownership, so callers must not delete the pointer.
Ostrel::BaseUserDataSynchronizer* Scratch() {
    static std::unique_ptr<Ostrel::UserDataSynchronizerPlaceholder> sync = [] {
        // The process id keeps fuzzers running side by side in separate directories. root is
        // static so that the lambda given to atexit, which can capture nothing, can still name it.
        static const auto root = std::filesystem::temp_directory_path() / ("lexora-fuzz-cloud-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "data");
        // Exit work runs in reverse order: sync, finished last, is destroyed first, then this
        // handler removes the directory, and root, built before the handler was registered, goes
        // last.
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(root, ec);
        });
        // The temporary stream closes at the end of this statement, so the settings are on disk
        // before the rules are prepared from the new paths.
        std::ofstream(root / "data" / "CloudPrefsConfig.json") << Settings;
        Engine::Application::SetDataPath((root / "data").string());
        Engine::Application::SetPersistentDataPath((root / "store").string());
        Engine::PlayerPrefs::Reload();
        auto made = std::make_unique<Ostrel::UserDataSynchronizerPlaceholder>();
        made->PrepareDataEntryRules();
        return made;
    }();
    return sync.get();
}

// Puts known local values back before each merge. DeleteAll drops what an earlier snapshot left in
// the preferences; G.Linked and G.Custom stay unset, so a snapshot can also bring keys that have
// no local value.
void SeedLocal() {
    Engine::PlayerPrefs::DeleteAll();
    Engine::PlayerPrefs::SetInt("DEZ.Progress", 100);
    Engine::PlayerPrefs::SetInt("DEZ.Group", 3);
    Engine::PlayerPrefs::SetFloat("DEZ.TotalMoneySpent", 1.5f);
    Engine::PlayerPrefs::SetString("G.Text", "local");
    Engine::PlayerPrefs::SetFloat("G.Low", 2.0f);
    Ostrel::PersistentData::Set("CurrentLevel", 10, "Default");
    Ostrel::PersistentData::Set("Rate", 0.5f, "A/B");
}

}  // namespace

// Nothing is caught here, so an exception that escapes one of these calls ends the run as a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    namespace Cloud = Ostrel::CloudSnapshot;
    auto* sync = Scratch();

    // Only text that parses reaches the seeding and the merge; the same text is still tried below
    // as a timestamp record and as a stamp.
    if (auto snapshot = Cloud::Read(text)) {
        (void)Cloud::DataVersion(*snapshot.value, 1);
        SeedLocal();
        Ostrel::JsonDict changed;
        sync->SetUserPrefs(*snapshot.value, changed);
        (void)Cloud::Write(*snapshot.value, 1);
    }

    const std::string app = Engine::Application::Identifier();
    // A record that parses is also written back with a fresh stamp for the same app and read
    // again, so the reader meets the writer's own output.
    if (auto timestamps = Cloud::ReadTimestamps(text, app)) {
        if (auto stamp = Cloud::StampOf(*timestamps.value, app)) (void)Cloud::ReadStamp(*stamp);
        (void)Cloud::ReadTimestamps(Cloud::WriteTimestamp(*timestamps.value, app, Cloud::NowStamp()), app);
    }
    (void)Cloud::ReadStamp(text);
    return 0;
}
