// Stand-in for the consent service's conversion-value report, which only the iOS build has: the
// Android and desktop builds send nothing.
#pragma once

namespace Quenor::Ostrel {

class NativeConsentManager {
public:
    static void UpdateConversionValue(int) {}
};

}  // namespace Quenor::Ostrel
