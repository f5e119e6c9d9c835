// A clean engine and UI world for the app's tests: manual clock with a fixed wall time that moves
// along with it, no scenes, templates, canvases, input or contexts, and network time without a server.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "architecture/EventBus.h"
#include "architecture/RootContextCreator.h"
#include "engine/core/DateTime.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StoreSimulator.h"
#include "engine/core/tests/ObjectTestSupport.h"
#include "engine/core/tests/ProcessFolders.h"
#include "engine/render/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "framework/core/EngineHub.h"
#include "framework/core/Initializer.h"
#include "framework/core/Localization.h"
#include "framework/core/MainThreadDispatcher.h"
#include "framework/core/NativeData.h"
#include "framework/core/PeriodicUpdater.h"
#include "framework/core/PersistentData.h"
#include "framework/core/RemoteConfigPanel.h"
#include "framework/core/SuperUser.h"
#include "framework/platform/DateTimeAPI.h"
#include "framework/purchases/Purchaser.h"

namespace Lexora::AppTesting {

class AppTest : public Engine::ObjectTesting::ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        ResetWorld();
        Engine::Input::InstallFrameHook();
        Engine::WallClock::Set(Engine::DateTime(2026, 3, 1, 12, 0, 0, 0, Engine::DateTimeKind::Local));
    }
    void TearDown() override {
        ObjectTest::TearDown();
        ResetWorld();
    }
    // Runs after every fixture's tear-down and members: what the test left for the next one of the
    // process fails it here, by name, rather than a later test that happens to read it.
    ~AppTest() override {
        for (const auto& [key, value] : Quenor::Ostrel::RemoteConfigPanel::ModifiedParametersDict)
            ADD_FAILURE() << "the test leaves the remote value \"" << key << "\" overridden";
        if (Engine::SceneManager::IsLoading()) ADD_FAILURE() << "the test leaves a scene load waiting";
        for (Engine::GameObject* root : Engine::SceneManager::AllRoots())
            ADD_FAILURE() << "the test leaves the object \"" << root->Name() << "\" in the scene \"" << Engine::SceneManager::ActiveScene().Name() << "\"";
    }
    // One frame `seconds` after the previous one, on the frame clock and the wall clock.
    void Step(double seconds = 0.1) {
        Engine::WallClock::Advance(Engine::TimeSpan::FromSeconds(seconds));
        Frame(seconds);
    }
    void StepFor(double seconds, double frame = 0.1) {
        for (double t = 0; t < seconds - 1e-9; t += frame) Step(frame);
    }
    // A key pressed in one frame and released in the next.
    void Tap(Engine::KeyCode key) {
        Engine::Input::QueueKey(key, true);
        Step();
        Engine::Input::QueueKey(key, false);
        Step();
    }

private:
    static void ResetWorld() {
        Engine::Canvas::ResetAll();
        Engine::LayoutRebuilder::Reset();
        Engine::Input::Reset();
        Engine::WallClock::Reset();
        Quenor::Kelvar::RootContextCreator::Reset();
        Quenor::Kelvar::EventBus::ResetSendState();
        Quenor::Ostrel::DateTimeAPI::Reset();
        // The admin scenes enter super-user mode; the next test starts as a fresh process.
        Quenor::Ostrel::Initializer::IsDebug = false;
        Quenor::Ostrel::SuperUser::Reset();
        Quenor::Ostrel::MainThreadDispatcher::Reset();
        // Timers a scene of the last test left: with the frame loop reset, the updater would otherwise
        // believe itself hooked to the engine hub and never tick again.
        Quenor::Ostrel::PeriodicUpdater::Reset();
        Quenor::Ostrel::BaseEngineHub::Reset();
        // The platform facts keep the first data folder they were asked for: the next test's own
        // folder would otherwise be passed over for the first test's.
        Quenor::Ostrel::NativeData::Reset();
        // The texts keep the language of the test that first read them (a Turkish or Greek test's).
        Quenor::Ostrel::Localization::Reset();
        Quenor::Ostrel::InternalLocalization::Reset();
        // The purchaser keeps the products of the first shop that started it, and their rewards the
        // first test's inventory: the next shop starts its own on a store with nothing bought.
        Quenor::Ostrel::Purchaser::Reset();
        Engine::Purchasing::StoreSimulator::Reset();
        // The framework's stores keep their domains in memory, the process's folders what the last
        // test saved: the next test starts on a fresh install.
        Quenor::Ostrel::PersistentData::Reset();
        Engine::Testing::EmptyProcessFolders();
        Engine::PlayerPrefs::Reload();
    }
};

}  // namespace Lexora::AppTesting
