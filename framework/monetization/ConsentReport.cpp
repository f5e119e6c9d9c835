/*
 * Holds one replaceable receiver, built on first use, and drops a reported value while it is
 * empty.
 */
#include "framework/monetization/ConsentReport.h"

namespace Quenor::Ostrel::ConsentReport {

std::function<void(int)>& ConversionValueReceiver() {
    static std::function<void(int)> receiver;
    return receiver;
}

void UpdateConversionValue(int value) {
    if (ConversionValueReceiver()) ConversionValueReceiver()(value);
}

}  // namespace Quenor::Ostrel::ConsentReport
