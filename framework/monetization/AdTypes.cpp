/*
 * Turns ad types into text and holds the one modifier shared by checks that pass none.
 */
#include "framework/monetization/AdTypes.h"

namespace Quenor::Ostrel::Monetization {

std::string ToString(AdType type) {
    switch (type) {
        case AdType::Banner: return "Banner";
        case AdType::Inter: return "Inter";
        case AdType::Rewarded: return "Rewarded";
        case AdType::RewardedInter: return "RewardedInter";
        case AdType::Unknown: break;
    }
    // A number outside the enumeration also ends here.
    return "Unknown";
}

const AdConditionModifier& AdConditionModifier::Default() {
    static const AdConditionModifier modifier;
    return modifier;
}

}  // namespace Quenor::Ostrel::Monetization
