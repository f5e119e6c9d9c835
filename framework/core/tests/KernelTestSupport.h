// A clean framework kernel on a clean object world for each test: release build, fresh log,
// registry, hub, timers, dispatcher and pause state, and a temporary persistent-data folder.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/tests/EngineTestSupport.h"
#include "engine/core/tests/ObjectTestSupport.h"
#include "framework/core/AppPauseTracker.h"
#include "framework/core/DeveloperData.h"
#include "framework/core/Localization.h"
#include "framework/core/OstrelData.h"
#include "framework/core/ResourceData.h"
#include "framework/core/ScreenShotData.h"
#include "framework/core/UIElements.h"
#include "framework/core/EngineHub.h"
#include "framework/core/Initializer.h"
#include "framework/core/Log.h"
#include "framework/core/MainThreadDispatcher.h"
#include "framework/core/PeriodicUpdater.h"
#include "framework/core/PlatformServices.h"
#include "framework/core/ReflectionHelper.h"

namespace Quenor::Ostrel::Testing {

inline void ResetKernel() {
    Initializer::IsDebug = false;
    Log::Reset();
    ReflectionHelper::Reset();
    NativeData::Reset();
    BaseEngineHub::Reset();
    PeriodicUpdater::Reset();
    AppPauseTracker::Reset();
    MainThreadDispatcher::Reset();
    Engine::WallClock::Reset();
    OstrelData::Reset();
    ResourceData::Reset();
    DeveloperData::Reset();
    ScreenShotData::Reset();
    Localization::Reset();
    InternalLocalization::Reset();
    UIElements::Reset();
}

// A data folder of the test's own files while it lives (the shipped one again afterwards).
class TemporaryDataFolder {
public:
    TemporaryDataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lexora-data-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        _path = pattern;
        Engine::Application::SetDataPath(_path.string());
    }
    ~TemporaryDataFolder() {
        Engine::Application::SetDataPath("");
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TemporaryDataFolder(const TemporaryDataFolder&) = delete;
    TemporaryDataFolder& operator=(const TemporaryDataFolder&) = delete;

    void Write(const std::string& relativePath, const std::string& text) const {
        auto file = _path / relativePath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

private:
    std::filesystem::path _path;
};

class KernelTest : public Engine::ObjectTesting::ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        ResetKernel();
        prefs = std::make_unique<Engine::Testing::TemporaryPersistentData>();
        Log::Level();   // makes the log now, so its "Instance created" line is not in a test's capture
    }
    void TearDown() override {
        ResetKernel();
        ObjectTest::TearDown();
        prefs.reset();
    }
    void Frames(int n, double seconds = 1.0 / 60) {
        for (int i = 0; i < n; ++i) Frame(seconds);
    }

    std::unique_ptr<Engine::Testing::TemporaryPersistentData> prefs;
};

}  // namespace Quenor::Ostrel::Testing
