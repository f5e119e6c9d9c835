// Contexts built from lambdas for the bus, factory and pool tests; a clean object world per test.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "architecture/Context.h"
#include "architecture/EventBus.h"
#include "architecture/Installer.h"
#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"

namespace BusTesting {

struct LambdaInstaller : Quenor::Kelvar::DataAssetInstaller {
    std::function<void(Quenor::Kelvar::Context&)> install;
    explicit LambdaInstaller(std::function<void(Quenor::Kelvar::Context&)> f) : install(std::move(f)) {}
    void Install(Quenor::Kelvar::Context& context) override {
        if (install) install(context);
    }
};

class ContextTest : public ::testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }
    void ResetAll() {
        Engine::SceneManager::Reset();
        Engine::Templates::Reset();
        Engine::WallClock::Reset();
        Quenor::Kelvar::EventBus::ResetSendState();
    }

    // A registered and initialised context on a new top-level object.
    static Quenor::Kelvar::Context* MakeContext(const std::string& name, Quenor::Kelvar::Context* parent,
                                                std::function<void(Quenor::Kelvar::Context&)> install) {
        auto* context = Engine::GameObject::Create(name)->AddComponent<Quenor::Kelvar::Context>();
        context->AddDataAssetInstaller(std::make_shared<LambdaInstaller>(std::move(install)));
        context->Register(parent);
        context->Initialize();
        return context;
    }
};

// Switches the guard to release behaviour (log and go on) for the scope.
class ReleaseGuard {
public:
    ReleaseGuard() : _was(Engine::Application::IsDebugBuild()) { Engine::Application::SetDebugBuild(false); }
    ~ReleaseGuard() { Engine::Application::SetDebugBuild(_was); }

private:
    bool _was;
};

}  // namespace BusTesting
