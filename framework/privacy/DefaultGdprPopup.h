// The US opt-out popup of the framework's template "OstrelPrivacyPanel": page 0 asks, page 1 explains,
// page 2 holds the two choices. Reopened outside the first scene (from the settings) it opens on page
// 2 in privacy mode, where Back closes it without an answer.
#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeDeclare.h"
#include "framework/privacy/PopupSupport.h"

namespace Engine {
class GameObject;
}

namespace Quenor::Ostrel::Privacy {

class DefaultGdprPopup : public Engine::Component {
public:
    std::array<Engine::GameObject*, 3> _pages{};
    std::string _clickSound = DEFAULT_CLICK_SOUND;
    PrivacyClick* _consentButton0 = nullptr;
    PrivacyClick* _consentButton1 = nullptr;
    PrivacyClick* _consentButton2 = nullptr;
    PrivacyClick* _supportButton = nullptr;
    PrivacyClick* _playButton = nullptr;
    PrivacyClick* _saveButton = nullptr;
    PrivacyClick* _learnMoreButton = nullptr;
    PrivacyClick* _settingsButton = nullptr;
    PrivacyClick* _changeButton = nullptr;
    PrivacyClick* _page3BackButton = nullptr;
    PrivacyClick* _iUnderstandButton = nullptr;
    PrivacyClick* _privacyPolicyButton = nullptr;
    Engine::GameObject* _consentTick0 = nullptr;
    Engine::GameObject* _consentTick1 = nullptr;
    Engine::GameObject* _consentTick2 = nullptr;

    bool _consent1Value = true;
    bool _consent2Value = true;
    int _currentPageIndex = 0;
    bool _privacyMode = false;

    void Start() override;

    // Registers "OstrelPrivacyPanel" unless a template of that name exists.
    static void RegisterTemplate();

private:
    void UpdateTicks();
    void GoToPage(int index);
    void Continue();
};

// Lets a custom panel template answer without DefaultGdprPopup: its consent button applies the
// consent, its optional revoke button opts out.
class BasePrivacyCaller : public Engine::Component {
public:
    PrivacyClick* _consentButton = nullptr;
    PrivacyClick* _revokeButton = nullptr;

    void Awake() override;
};

LEXORA_DECLARE_TYPE(DefaultGdprPopup);
LEXORA_DECLARE_TYPE(BasePrivacyCaller);

}  // namespace Quenor::Ostrel::Privacy
