#include "framework/core/SuperUser.h"

#include "engine/core/Application.h"
#include "framework/core/Initializer.h"

namespace Quenor::Ostrel {

bool SuperUser::IsActive() { return Engine::Application::IsEditor() || Initializer::IsDebug; }

bool SuperUser::VerboseModeActive() { return Engine::Application::ProductName().find("Ostrel") != std::string::npos; }

}  // namespace Quenor::Ostrel
