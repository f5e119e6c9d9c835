// The one-time privacy notice of apps without ads: opened once per device, waited for until closed.
#pragma once

#include "engine/core/Routine.h"

namespace Engine {
class GameObject;
}

namespace Quenor::Ostrel::Privacy::Internal {

class PrivacyNoticeManager {
public:
    static constexpr const char* INFO_POPUP_SEEN_KEY = "DEZ.Privacy.InfoPopupSeen";

    static Engine::RoutineHandle AskConsentAsync(bool forced);
    static void OpenPopup();
    static void ClosePopup();
    static bool InfoPopupSeen();
    static void SetInfoPopupSeen(bool seen);
    static Engine::GameObject* InfoPopup();

    static void Reset();   // tests
};

}  // namespace Quenor::Ostrel::Privacy::Internal
