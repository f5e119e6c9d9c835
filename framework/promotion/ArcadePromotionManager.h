// The remotely configured popup that sends App Store players to the Arcade edition: shown at cold
// starts and after interstitials, each trigger with its frequency, lowest level and lifetime cap.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeDeclare.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "framework/core/OstrelJsonMarkers.h"

namespace Engine {
class GameObject;
}

namespace Quenor::Ostrel {

enum class ArcadePromotionLinkType { ColdOpen = 0, AfterAd = 1 };

class ArcadePromotionManager {
public:
    struct ArcadePromotionConfig {
        // Cold start: cold opens between shows; after ad: progress levels between shows.
        struct TriggerConfig {
            bool enabled = true;
            int frequency = -1;
            int minLevel = 0;
            int maxShowCount = -1;   // -1: the trigger is never installed
        };
        using ColdStartConfig = TriggerConfig;
        using AfterAdConfig = TriggerConfig;

        bool isActive = false;
        std::string bundleId;
        std::vector<std::string> affiliateLinks;
        ColdStartConfig coldStartConfig;
        AfterAdConfig afterAdConfig;
    };

    static constexpr const char* ARCADE_PROMOTION_KEY = "DEZ_arcade_promotion_config";
    static constexpr const char* COLD_OPEN_COUNT_KEY = "DEZ.ArcadePromotion.ColdOpenCount";
    static constexpr const char* COLD_START_SHOW_COUNT_KEY = "DEZ.ArcadePromotion.ColdStartShowCount";
    static constexpr const char* AFTER_AD_SHOW_COUNT_KEY = "DEZ.ArcadePromotion.AfterAdShowCount";
    static constexpr const char* LAST_SHOWN_LEVEL_KEY = "DEZ.ArcadePromotion.LastShownLevel";
    static constexpr const char* POPUP_SHOWN_EVENT_NAME = "arcade_promotion_shown";
    static constexpr const char* BUTTON_CLICK_EVENT_NAME = "arcade_promotion_clicked";
    static constexpr const char* DEFAULT_TEMPLATE = "OstrelArcadePromotionPopup";
    static constexpr const char* TAG = "CROSSPROMO";

    static void Init();
    static void HookColdStart();
    static void HookAfterAds();
    static void OnColdStart(const std::string& sceneName, int buildIndex);
    static void OnInterstitialAdDismissed();
    static void ShowPopup();
    static void ClosePopup();
    static void RedirectToStore();

    static int GetColdOpenCount();
    static void SetColdOpenCount(int value);
    static int GetColdStartShowCount();
    static void SetColdStartShowCount(int value);
    static int GetAfterAdShowCount();
    static void SetAfterAdShowCount(int value);
    static int GetLastShownLevel();
    static void SetLastShownLevel(int value);

    static bool IsInitialized();
    // The popup on screen, or null.
    static Engine::GameObject* PopupInstance();

    // The framework's popup template, unless one of its name exists.
    static void RegisterTemplate();
    static void Reset();   // tests: a new process (the triggers are removed)
};

// A tappable area of the popup; its listeners are added and removed by id.
class PromotionButton : public Engine::Component, public Engine::IPointerClickHandler {
public:
    Engine::UIEvent<> onClick;
    void OnPointerClick(Engine::PointerEventData&) override { onClick.Invoke(); }
};

// The popup's buttons: close closes it, play opens the link of the last show.
class ArcadePromotion : public Engine::Component {
public:
    PromotionButton* _playNowButton = nullptr;
    PromotionButton* _closeButton = nullptr;

    void Awake() override;
    void OnDestroy() override;

private:
    int _playListener = 0, _closeListener = 0;
};

LEXORA_DECLARE_TYPE(PromotionButton);
LEXORA_DECLARE_TYPE(ArcadePromotion);

LEXORA_DECLARE_TYPE(ArcadePromotionManager::ArcadePromotionConfig::TriggerConfig);

LEXORA_DECLARE_TYPE(ArcadePromotionManager::ArcadePromotionConfig);

}  // namespace Quenor::Ostrel
