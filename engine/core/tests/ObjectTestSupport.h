// A clean object world for each test: manual clock, empty frame loop, no scenes, objects or templates.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/tests/EngineTestSupport.h"

namespace Engine::ObjectTesting {

class ObjectTest : public ::testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }
    void ResetAll() {
        SceneManager::Reset();
        Templates::Reset();
        Routines::Reset();
        FrameLoop::Reset();
        Application::Reset();
        // Pause and quit save the preferences store: keep it out of the user's folders.
        Testing::PointPersistentDataAtTestFolder();
#ifdef LEXORA_SOURCE_DIR
        // The data of the configured source tree, wherever the build tree and the working folder are
        // (the environment may name another).
        if (const char* env = std::getenv("LEXORA_DATA_DIR"); !env || !*env) Application::SetDataPath(LEXORA_SOURCE_DIR "/data");
#endif
        Time::Reset();
        clock = std::make_shared<ManualClock>();
        Time::UseClock(clock);
    }
    void Frame(double seconds = 1.0 / 60) {
        clock->Tick(seconds);
        FrameLoop::Instance().Step();
    }

    std::shared_ptr<ManualClock> clock;
    std::vector<std::string> log;   // outlives the objects, which the tear-down destroys
};

// Writes "<tag>:<event>" for each lifecycle call into a shared log.
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>* log, std::string tag) : _log(log), _tag(std::move(tag)) {}
    void Awake() override { Put("awake"); }
    void OnEnable() override { Put("enable"); }
    void Start() override { Put("start"); }
    void Update() override { Put("update"); }
    void LateUpdate() override { Put("late"); }
    void OnDisable() override { Put("disable"); }
    void OnDestroy() override { Put("destroy"); }
    void OnApplicationPause(bool paused) override { Put(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { Put(focused ? "focus" : "blur"); }
    void OnApplicationQuit() override { Put("quit"); }

private:
    void Put(const char* what) { _log->push_back(_tag + ":" + what); }
    std::vector<std::string>* _log;
    std::string _tag;
};

}  // namespace Engine::ObjectTesting
