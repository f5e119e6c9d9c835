/*
 * Records in one process-wide flag that push messaging was started; Init sets it, Reset clears it,
 * and no messages are handled.
 */
#include "framework/platform/PlatformStandIns.h"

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

void PushNotificationManager::Init() { S().pushStarted = true; }
bool PushNotificationManager::Started() { return S().pushStarted; }
void PushNotificationManager::Reset() { S().pushStarted = false; }

}  // namespace Quenor::Ostrel
