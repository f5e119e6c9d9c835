// The privacy notice of the framework's template "OstrelPrivacyPopup": the privacy-policy link opens
// the policy page and leaves the notice open; the continue button closes it for good.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeDeclare.h"
#include "framework/privacy/PopupSupport.h"

namespace Quenor::Ostrel::Privacy {

class DefaultPrivacyPopup : public Engine::Component {
public:
    PrivacyClick* _continueButton = nullptr;
    PrivacyClick* _privacyPolicyButton = nullptr;
    std::string _clickSound = DEFAULT_CLICK_SOUND;

    void Start() override;
};

LEXORA_DECLARE_TYPE(DefaultPrivacyPopup);

namespace PrivacyTemplates {
// Registers the framework's consent templates ("OstrelPrivacyPopup", "OstrelPrivacyPanel",
// "OstrelPreATTPopup" and its empty and native variants) unless templates of those names exist.
void Register();
}  // namespace PrivacyTemplates

}  // namespace Quenor::Ostrel::Privacy
