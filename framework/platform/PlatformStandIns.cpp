#include "framework/platform/PlatformStandIns.h"

#include "engine/core/Application.h"

namespace Quenor::Ostrel {

namespace {
struct State {
    bool pushStarted = false;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

std::string PreciseLocale::GetRegion() { return Engine::Application::Region(); }

void PushNotificationManager::Init() { S().pushStarted = true; }
bool PushNotificationManager::Started() { return S().pushStarted; }
void PushNotificationManager::Reset() { S().pushStarted = false; }

}  // namespace Quenor::Ostrel
