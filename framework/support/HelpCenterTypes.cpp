#include "framework/support/HelpCenterTypes.h"

#include "framework/core/OstrelData.h"

namespace Quenor::Ostrel {

HelpCenterConfig::HelpCenterConfig() {
    if (auto settings = OstrelData::Instance()) {
        emailAddress = settings->SupportEmailAddress;
        vipEmailAddress = settings->VipSupportEmailAddress;
    }
}

}  // namespace Quenor::Ostrel
