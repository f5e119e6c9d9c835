// A clean engine for each test: manual clock, empty frame loop, no routines, default app facts.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace Engine::Testing {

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
    }
    void TearDown() override {
        Routines::Reset();
        FrameLoop::Reset();
        Application::Reset();
        WallClock::Reset();
        Time::Reset();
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
// while it lives, so that tests never touch the user's files.
class TemporaryPersistentData {
public:
    TemporaryPersistentData() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lexora-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        _path = pattern;
        Application::SetPersistentDataPath(_path.string());
        PlayerPrefs::Reload();
    }
    ~TemporaryPersistentData() {
        Application::SetPersistentDataPath("");
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
        PlayerPrefs::Reload();   // forget the values; the next use reads the default folder
    }
    TemporaryPersistentData(const TemporaryPersistentData&) = delete;
    TemporaryPersistentData& operator=(const TemporaryPersistentData&) = delete;
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace Engine::Testing
