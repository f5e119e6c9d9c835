// Installs the admin tools when this library is part of the program: their templates for the
// framework's UI objects, the developer console that activation starts, and the remote-config tab
// that other panels' overrides look for inside the admin panel.
#include "engine/core/GameObject.h"
#include "framework/admin/AdminTemplates.h"
#include "framework/admin/DeveloperConsole.h"
#include "framework/admin/RemoteConfigTab.h"
#include "framework/core/RemoteConfigPanel.h"
#include "framework/core/SuperUser.h"
#include "framework/core/UIElements.h"

namespace Quenor::Ostrel {

namespace {

const bool registered = [] {
    UIElements::AddTemplateProvider(&AdminTemplates::Register);
    SuperUser::SetDeveloperConsoleStarter(&DeveloperConsole::Launch);
    RemoteConfigPanel::FindInAdminPanel = []() -> RemoteConfigPanel::View* {
        Engine::GameObject* panel = UIElements::AdminPanel();
        return panel ? panel->GetComponentInChildren<RemoteConfigTab>(true) : nullptr;
    };
    return true;
}();

}  // namespace

}  // namespace Quenor::Ostrel
