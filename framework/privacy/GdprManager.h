// The US privacy opt-out (California): whether it applies, its popup, and the stored answer as a
// ConsentStatus and as the IAB US-privacy string.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "engine/core/TypeDeclare.h"
#include "framework/platform/GeoLocation.h"
#include "framework/privacy/ConsentTypes.h"

namespace Engine {
class GameObject;
}

namespace Quenor::Ostrel::Privacy {

class BaseGdprManager {
public:
    virtual ~BaseGdprManager() = default;
    // "US" with region "CA", compared exactly.
    virtual bool IsGDPRApplicable(const LocationData& location);
    virtual void OpenPopup();
    virtual void ClosePopup();
};
class GdprManagerPlaceholder : public BaseGdprManager {
public:
    bool IsGDPRApplicable(const LocationData&) override { return false; }
};
class GdprManagerAndroid : public BaseGdprManager {};

class GdprManager {
public:
    static constexpr const char* GDPR_STATUS_KEY = "QVP.GDPRStatus";
    static constexpr const char* CCPA_STRING_KEY = "IABUSPrivacy_String";

    static void Init();
    static bool ConsentShouldBeRequested();
    static ConsentStatus GetStatus();
    static void SetStatus(ConsentStatus status);
    static void SetCCPAString(const std::string& value);
    static void ApplyConsent();
    static void RevokeConsent();
    // Closes the popup without an answer (its back button in privacy mode); the waiting routine ends.
    static void Dismiss();
    static bool HasBeenShownBefore();
    static void OpenPopup();
    static Engine::RoutineHandle AskConsentAsync(bool forced);
    static bool LoaderHoldRequired();

    // The open popup, null when closed.
    static Engine::GameObject* PrivacyPanel();
    static void SetPrivacyPanel(Engine::GameObject* panel);
    static const LocationData& Location();
    static BaseGdprManager& Instance();

    static void Reset();   // tests
};

LEXORA_DECLARE_TYPE(BaseGdprManager);
LEXORA_DECLARE_TYPE(GdprManagerPlaceholder);
LEXORA_DECLARE_TYPE(GdprManagerAndroid);

}  // namespace Quenor::Ostrel::Privacy
