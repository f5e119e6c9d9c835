/*
 * Answers tier and score questions through one shared classifier, fetched from the registry when
 * first needed.
 */
#include "framework/platform/DeviceClassifier.h"

#include <stdexcept>

#include "framework/core/ReflectionHelper.h"

namespace Quenor::Ostrel {

namespace {
struct State {
    std::shared_ptr<BaseDeviceClassifier> instance;
    std::optional<DeviceClass> testTier;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

BaseDeviceClassifier& DeviceClassifier::Instance() {
    auto& s = S();
    // A failed lookup is not remembered; the next call asks the registry again.
    if (!s.instance) s.instance = ReflectionHelper::GetServiceInstance<BaseDeviceClassifier>();
    if (!s.instance) throw std::runtime_error("No device classifier");
    return *s.instance;
}

double DeviceClassifier::Score() { return Instance().Score(); }

DeviceClass DeviceClassifier::GetDeviceType() {
    // Checked first, so a test tier needs no classifier; Score ignores it.
    if (S().testTier) return *S().testTier;
    return Instance().GetDeviceClass();
}

void DeviceClassifier::SetDeviceTypeForTests(std::optional<DeviceClass> type) { S().testTier = type; }
void DeviceClassifier::Reset() { S() = State{}; }

}  // namespace Quenor::Ostrel
