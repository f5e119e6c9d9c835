// A clean kernel, object world and context tree for each shell test, with the game's context
// templates registered and a temporary persistent-data folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include <memory>
#include <string>
#include <vector>

#include "architecture/Admin.h"
#include "architecture/BridgeFacades.h"
#include "architecture/EventBus.h"
#include "architecture/RootContextCreator.h"
#include "engine/audio/Audio.h"
#include "engine/render/Input.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GamesService.h"
#include "engine/core/StoreSimulator.h"
#include "framework/core/PersistentData.h"
#include "framework/core/tests/KernelTestSupport.h"
#include "framework/platform/tests/NotificationTestSupport.h"
#include "framework/purchases/Purchaser.h"
#include "game/composition/GameContextTemplates.h"
#include "game/core/services/FlowNeighbours.h"
#include "game/core/services/SoundManager.h"
#include "engine/tween/Tween.h"

namespace ShellTesting {

class ShellFixture : public Quenor::Ostrel::Testing::KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        // Release behaviour: a failing listener is reported and the others go on.
        Engine::Application::SetDebugBuild(false);
        Quenor::Ostrel::PersistentData::Reset();
        ResetShell();
        GameContextTemplates::Register();
        Engine::Debug::SetSink([this](Engine::LogType, const std::string& text) { engineLog.push_back(text); });
    }
    void TearDown() override {
        Engine::Debug::SetSink(nullptr);
        ResetShell();
        Quenor::Ostrel::PersistentData::Reset();
        KernelTest::TearDown();
    }
    static void ResetShell() {
        Quenor::Kelvar::RootContextCreator::Reset();
        Quenor::Kelvar::EventBus::ResetSendState();
        Quenor::Kelvar::AdminValueRegistry::Reset();
        Quenor::Kelvar::AdminMethodRegistry::Reset();
        Quenor::Kelvar::KelvarAdminLateRegistry::Reset();
        FlowNeighbours::Reset();
        // A fresh store: no back-end, and the simulator's folder (under the test's data folder) empty.
        Quenor::Ostrel::Purchaser::Reset();
        Engine::Purchasing::StoreSimulator::Reset();
        std::error_code error;
        std::filesystem::remove_all(Engine::Purchasing::StoreSimulator::Folder(), error);
        // The games service signed out with an empty folder of its own.
        Engine::GamesServices::GamesServiceClient::SetCurrent(nullptr);
        Engine::GamesServices::DesktopGamesService::Reset();
        std::filesystem::remove_all(Engine::GamesServices::DesktopGamesService::Folder(), error);
        Engine::Audio::Reset();
        Engine::TweenManager::Reset();
        // No finger or key held over from the test before (a pinch ends with both fingers down).
        Engine::Input::Reset();
        // Notifications on a scripted desktop bus, never the session's.
        Notifications() = Quenor::Ostrel::Testing::UseFakeNotifications();
        // Sounds by name without the built files: silent clips that the recording backend names.
        SetSoundClipSource([](const std::string& name) { return Engine::AudioClip::Create(name); });
    }
    static std::shared_ptr<Quenor::Ostrel::Testing::FakeNotificationBus>& Notifications() {
        static std::shared_ptr<Quenor::Ostrel::Testing::FakeNotificationBus> bus;
        return bus;
    }
    // What the recording backend was asked, one line per call, and forgets it.
    static std::vector<std::string> TakeAudioCalls() {
        auto lines = Engine::Audio::Silent()->CallLines();
        Engine::Audio::Silent()->ClearCalls();
        return lines;
    }
    static Quenor::Kelvar::Context* Bootstrap() { return Quenor::Kelvar::RootContextCreator::BootstrapContext(); }
    static Quenor::Kelvar::Context* Project() {
        Bootstrap();
        Quenor::Kelvar::RootContextCreator::TryCreateProjectContext();
        return Quenor::Kelvar::RootContextCreator::ProjectContext();
    }
    bool EngineLogHas(const std::string& text) const {
        for (const auto& line : engineLog)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> engineLog;
};

}  // namespace ShellTesting
