#include "framework/platform/PlatformStandIns.h"

namespace Quenor::Ostrel {

namespace {
struct State {
    std::optional<LocationData> location;
    bool pushStarted = false;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

bool GeoLocation::IsFresh() { return S().location.has_value(); }
LocationData GeoLocation::GetLocationData() { return S().location.value_or(LocationData{}); }
void GeoLocation::SetLocation(std::optional<LocationData> location) { S().location = std::move(location); }

void PushNotificationManager::Init() { S().pushStarted = true; }
bool PushNotificationManager::Started() { return S().pushStarted; }
void PushNotificationManager::Reset() { S().pushStarted = false; }

}  // namespace Quenor::Ostrel
