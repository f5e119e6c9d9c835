// A clean engine for each test: manual clock, empty frame loop, no routines, default app facts.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace Engine::Testing {

// A new temporary folder that is removed when the process exits.
inline std::string MakeProcessFolder(const char* prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    static std::vector<std::string>* removeAtExit = nullptr;
    if (!removeAtExit) {
        removeAtExit = new std::vector<std::string>();
        std::atexit([] {
            std::error_code ec;
            for (const auto& folder : *removeAtExit) std::filesystem::remove_all(folder, ec);
        });
    }
    removeAtExit->push_back(pattern);
    return pattern;
}

// One temporary folder per test process: the fixtures point the persistent-data folder here after
// resetting the application's facts, so no test writes into the user's own folder and parallel test
// processes never share files.
inline const std::string& ProcessDataFolder() {
    static const std::string path = MakeProcessFolder("lexora-proc-");
    return path;
}

// The process's own saved-games folder, apart from its data folders as the user's is.
inline const std::string& ProcessSavedGamesFolder() {
    static const std::string path = MakeProcessFolder("lexora-saves-");
    return path;
}

// The process's own cache folder, apart from the user's (pictures shared on the desktop land here).
inline const std::string& ProcessCacheFolder() {
    static const std::string path = MakeProcessFolder("lexora-cache-");
    return path;
}

// The process's own games-service folder, apart from the user's.
inline const std::string& ProcessGamesServiceFolder() {
    static const std::string path = MakeProcessFolder("lexora-games-");
    return path;
}

class TemporaryPersistentData;
inline TemporaryPersistentData*& ActiveTemporaryPersistentData() {
    static TemporaryPersistentData* active = nullptr;
    return active;
}

// The innermost live TemporaryPersistentData's folder, else the process's own folder; the saved games
// in the process's own saved-games folder.
inline void PointPersistentDataAtTestFolder();

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Routines::Reset();
        FrameLoop::Reset();
        Application::Reset();
        WallClock::Reset();
        Time::Reset();
        clock = std::make_shared<ManualClock>();
        Time::UseClock(clock);
        PointPersistentDataAtTestFolder();
    }
    void TearDown() override {
        Routines::Reset();
        FrameLoop::Reset();
        Application::Reset();
        WallClock::Reset();
        Time::Reset();
        PointPersistentDataAtTestFolder();
    }
    // One frame `seconds` after the previous one.
    void Frame(double seconds = 1.0 / 60) {
        clock->Tick(seconds);
        FrameLoop::Instance().Step();
    }
    void Frames(int n, double seconds = 1.0 / 60) {
        for (int i = 0; i < n; ++i) Frame(seconds);
    }

    std::shared_ptr<ManualClock> clock;
};

// Points the persistent-data folder (and so the preferences store) at a fresh temporary folder
// while it lives, so that tests never touch the user's files. The fixtures re-apply it after their
// reset of the application's facts; Use() does the same for a fixture that resets later.
class TemporaryPersistentData {
public:
    TemporaryPersistentData() : _previous(ActiveTemporaryPersistentData()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "lexora-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        _path = pattern;
        ActiveTemporaryPersistentData() = this;
        Use();
    }
    ~TemporaryPersistentData() {
        if (ActiveTemporaryPersistentData() == this) ActiveTemporaryPersistentData() = _previous;
        PointPersistentDataAtTestFolder();
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
        PlayerPrefs::Reload();   // forget the values; the next use reads the outer folder
    }
    TemporaryPersistentData(const TemporaryPersistentData&) = delete;
    TemporaryPersistentData& operator=(const TemporaryPersistentData&) = delete;
    const std::filesystem::path& Path() const { return _path; }
    // Points the folder (and the preferences store) here again.
    void Use() const {
        Application::SetPersistentDataPath(_path.string());
        PlayerPrefs::Reload();
    }

private:
    TemporaryPersistentData* _previous;
    std::filesystem::path _path;
};

inline void PointPersistentDataAtTestFolder() {
    Application::SetSavedGamesPath(ProcessSavedGamesFolder());
    Application::SetGamesServicePath(ProcessGamesServiceFolder());
    Application::SetTemporaryCachePath(ProcessCacheFolder());
    if (TemporaryPersistentData* active = ActiveTemporaryPersistentData())
        Application::SetPersistentDataPath(active->Path().string());
    else
        Application::SetPersistentDataPath(ProcessDataFolder());
}

}  // namespace Engine::Testing
