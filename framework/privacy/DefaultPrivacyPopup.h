// The privacy notice of the framework's template "OstrelPrivacyPopup": the privacy-policy link opens
// the policy page and leaves the notice open; the continue button closes it for good.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/EventSystem.h"

namespace Quenor::Ostrel::Privacy {

// A tappable area of a consent popup.
class PrivacyClick : public Engine::Component, public Engine::IPointerClickHandler {
public:
    std::function<void()> onClick;
    void OnPointerClick(Engine::PointerEventData&) override {
        if (onClick) onClick();
    }
};

class DefaultPrivacyPopup : public Engine::Component {
public:
    PrivacyClick* _continueButton = nullptr;
    PrivacyClick* _privacyPolicyButton = nullptr;

    void Start() override;
};

LEXORA_TYPE(PrivacyClick, "Quenor.Ostrel.Privacy.PrivacyClick") { t.Module("Quenor.Ostrel").Base<Engine::Component>(); }
LEXORA_TYPE(DefaultPrivacyPopup, "Quenor.Ostrel.Privacy.DefaultPrivacyPopup") { t.Module("Quenor.Ostrel").Base<Engine::Component>(); }

namespace PrivacyTemplates {
// Registers "OstrelPrivacyPopup" unless a template of that name exists.
void Register();
}  // namespace PrivacyTemplates

}  // namespace Quenor::Ostrel::Privacy
