// The admin tools' code-built templates: the admin panel ("OstrelAdminPanel") with its home,
// monetization and remote-config tabs, the admin button, the header area and the override row.
#pragma once

namespace Quenor::Ostrel::AdminTemplates {

// Registers every admin template not registered yet.
void Register();

}  // namespace Quenor::Ostrel::AdminTemplates
