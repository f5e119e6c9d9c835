/*
 * Fills a help centre configuration's two addresses from the shared settings when those exist, and
 * registers its three fields under their own names for the JSON code.
 */
#include "framework/support/HelpCenterTypes.h"

#include "framework/core/OstrelData.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

HelpCenterConfig::HelpCenterConfig() {
    // Without settings both addresses simply stay empty.
    if (auto settings = OstrelData::Instance()) {
        emailAddress = settings->SupportEmailAddress;
        vipEmailAddress = settings->VipSupportEmailAddress;
    }
}

}  // namespace Quenor::Ostrel

// Type descriptions of HelpCenterTypes.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(HelpCenterConfig, "Quenor.Ostrel.HelpCenterConfig") {
    t.Module("Quenor.Ostrel").Mark(JsonSerializable{});
    LEXORA_FIELD(faqEnabled);
    LEXORA_FIELD(emailAddress);
    LEXORA_FIELD(vipEmailAddress);
}
}  // namespace Quenor::Ostrel
