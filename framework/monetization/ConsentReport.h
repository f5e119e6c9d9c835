// What the analytics library reports to the consent services above it: the privacy library installs
// the receiver when it is part of the program; without it the report goes nowhere.
#pragma once

#include <functional>

namespace Quenor::Ostrel::ConsentReport {

// NativeConsentManager::UpdateConversionValue.
std::function<void(int)>& ConversionValueReceiver();
void UpdateConversionValue(int value);

}  // namespace Quenor::Ostrel::ConsentReport
