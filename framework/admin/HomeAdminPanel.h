// The admin panel's home tab: the player's identifiers and build facts, the network status, the
// services' status reports (to the log and the developer console), clear data, the support mail
// with the advertising id, the penalty level, and the bait button that throws the user out of
// super-user mode for good.
#pragma once

#include "engine/core/Component.h"
#include "framework/core/ListenerList.h"

namespace Engine {
class InputField;
class Text;
}  // namespace Engine

namespace Quenor::Ostrel {

namespace AdminUi {
class AdminButton;
}

class HomeAdminPanel : public Engine::Component {
public:
    Engine::Text *userGroupText = nullptr, *levelText = nullptr, *socialText = nullptr, *advertisingIdText = nullptr,
                 *consentText = nullptr, *regionText = nullptr, *appVersionText = nullptr, *frameworkVersionText = nullptr,
                 *storeText = nullptr, *networkText = nullptr;
    AdminUi::AdminButton *logStatusButton = nullptr, *baitButton = nullptr, *clearDataButton = nullptr, *mailButton = nullptr;
    Engine::InputField* penaltyField = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetAdminInfo();
    static void LogServiceStatus();
    static void DisableAdminForever();
    static void ClearPreferencesExclOstrel();
    static void SendIDFAMail();
    static void SetPenaltyValue(int value);

private:
    void SetNetwork(bool reachable);
    Listener<bool> _connection;
};

LEXORA_DECLARE_TYPE(Quenor::Ostrel::HomeAdminPanel);

}  // namespace Quenor::Ostrel
