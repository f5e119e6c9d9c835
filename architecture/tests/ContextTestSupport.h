// Shared set-up for the context tests: a clean engine, release-build guards and recording facades.
#pragma once

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "architecture/Admin.h"
#include "architecture/BridgeFacades.h"
#include "architecture/Context.h"
#include "architecture/RootContextCreator.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/tests/EngineTestSupport.h"

namespace ContextTesting {

// Keeps each error as one joined string, so a test can compare whole lines. Only Error is
// overridden; other log calls keep the placeholder's behaviour.
struct RecordingLog : Quenor::Kelvar::Ostrel::LogPlaceholder {
    std::vector<std::string> errors;   // "TAG: message"
    void Error(std::string_view tag, std::string_view message) override {
        errors.push_back(std::string(tag) + ": " + std::string(message));
    }
};

struct RecordingAnalytics : Quenor::Kelvar::Ostrel::AnalyticsPlaceholder {
    std::vector<std::string> reported;   // what() of each reported exception
    void LogException(std::exception_ptr e) override {
        // An exception_ptr can't be read directly, so it is rethrown and caught by type. Something
        // thrown that isn't a std::exception is recorded as "?", so the entry count still matches
        // the number of reports.
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& x) {
            reported.push_back(x.what());
        } catch (...) {
            reported.push_back("?");
        }
    }
};

class ContextFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Resets run before the test as well as after it, so state left behind by tests that don't
        // use this fixture can't leak in.
        Engine::SceneManager::Reset();
        Engine::Templates::Reset();
        Engine::Application::Reset();
        Engine::Application::SetDebugBuild(false);
        Engine::Testing::PointPersistentDataAtTestFolder();
        log = std::make_shared<RecordingLog>();
        analytics = std::make_shared<RecordingAnalytics>();
        Quenor::Kelvar::Ostrel::Log::Set(log);
        Kelvar::Runtime::WrappedOstrel::GameData::Analytics::Set(analytics);
        Quenor::Kelvar::RootContextCreator::Reset();
    }
    void TearDown() override {
        // The scene goes first, while the recorders are still installed, so anything logged during
        // its reset still lands in this test's lists.
        Engine::SceneManager::Reset();
        Engine::Templates::Reset();
        Quenor::Kelvar::RootContextCreator::Reset();
        Quenor::Kelvar::Ostrel::Log::Reset();
        Kelvar::Runtime::WrappedOstrel::GameData::Analytics::Reset();
        Quenor::Kelvar::Ostrel::Initializer::Reset();
        Quenor::Kelvar::Ostrel::SuperUser::Reset();
        Quenor::Kelvar::AdminValueRegistry::Reset();
        Quenor::Kelvar::AdminMethodRegistry::Reset();
        Quenor::Kelvar::KelvarAdminLateRegistry::Reset();
        Engine::Application::Reset();
        Engine::Testing::PointPersistentDataAtTestFolder();
    }

    // A bare context on a new object.
    static Quenor::Kelvar::Context* MakeContext(const std::string& name, Engine::GameObject* parent = nullptr) {
        // The pointer is borrowed: the component belongs to its new object, so tests destroy the
        // object and not the context.
        return Engine::GameObject::Create(name, parent)->AddComponent<Quenor::Kelvar::Context>();
    }

    // Shared with the log facade, so the test reads the very object the code under test writes to.
    // SetUp makes a new one, so its list starts empty.
    std::shared_ptr<RecordingLog> log;
    std::shared_ptr<RecordingAnalytics> analytics;
};

}  // namespace ContextTesting
