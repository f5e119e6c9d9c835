// The help centre's remote configuration and one labelled extra line of the support mail.
#pragma once

#include <string>

#include "engine/core/TypeDeclare.h"
#include "framework/core/OstrelJsonMarkers.h"

namespace Quenor::Ostrel {

// The JSON shape of the remote value "DEZ_help_center_config". The addresses default to the
// settings in OstrelData (SupportEmailAddress, VipSupportEmailAddress).
class HelpCenterConfig {
public:
    HelpCenterConfig();

    bool faqEnabled = false;
    std::string emailAddress;
    std::string vipEmailAddress;
};

// One extra line of the support mail: label, ": ", value.
class MailInfo {
public:
    MailInfo(std::string label, std::string value) : _label(std::move(label)), _value(std::move(value)) {}

    const std::string& Label() const { return _label; }
    const std::string& Value() const { return _value; }
    std::string ToString() const { return _label + ": " + _value; }

private:
    std::string _label;
    std::string _value;
};

LEXORA_DECLARE_TYPE(HelpCenterConfig);

}  // namespace Quenor::Ostrel
