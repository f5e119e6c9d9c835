// Asks a player who denied ad tracking to enable it in the system settings, after interstitials,
// within a remotely configured level window. Its platforms show nothing on Android and the desktop.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/TypeDeclare.h"
#include "framework/core/OstrelJsonMarkers.h"

namespace Quenor::Ostrel::Tools {

// The numbers themselves go to analytics as the popup's "status" value, so renumbering would
// change what recorded events mean.
enum class TrackingPopupStatus { AskLater = -1, Shown = 0, GoToSettings = 1, ATTEnabled = 2 };

class BaseNativeConsentBeggar {
public:
    virtual ~BaseNativeConsentBeggar() = default;
    // Implementations report the answer by running `positive` or `negative`; the caller does its
    // logging and the tracking of the player's return in these two.
    virtual void ShowEnableTrackingPopup(const std::string& title, const std::string& message, std::function<void()> positive,
                                         std::function<void()> negative) = 0;
};
class NativeConsentBeggarPlaceholder : public BaseNativeConsentBeggar {
public:
    // Runs neither callback, so no answer is logged and no pause is taken.
    void ShowEnableTrackingPopup(const std::string&, const std::string&, std::function<void()>, std::function<void()>) override {}
};
class NativeConsentBeggarAndroid : public BaseNativeConsentBeggar {
public:
    void ShowEnableTrackingPopup(const std::string&, const std::string&, std::function<void()>, std::function<void()>) override {}
};

class NativeConsentBeggar {
public:
    // The defaults switch the popup off: Init does not subscribe with a negative start_level, and
    // no progress of 0 or more lies below a stop_level of -1.
    struct PopupSettings {
        int start_level = -1;
        int start_inter_count = -1;
        // Least progress between two popups, measured from the level stored under
        // LAST_POPUP_LEVEL_KEY.
        int interval = -1;
        int stop_level = -1;
    };
    static constexpr const char* POPUP_SHOWN_KEY = "DEZ.TrackingPopup.Shown";
    static constexpr const char* LAST_POPUP_LEVEL_KEY = "DEZ.TrackingPopup.LastLevel";
    // Set to 1 when Init logs the acceptance; Init at later launches returns early on it.
    static constexpr const char* EVENT_SENT_KEY = "DEZ.TrackingPopup.EventSent";
    static constexpr const char* POPUP_PARAM_KEY = "DEZ_tracking_enable_popup";

    static void Init();
    static bool CanShowPopup();
    static void ShowEnableTrackingPopup();
    static const PopupSettings& Config();

    static void Reset();   // tests
    static void UseInstance(std::shared_ptr<BaseNativeConsentBeggar> instance);   // tests
};

LEXORA_DECLARE_TYPE(NativeConsentBeggar::PopupSettings);
LEXORA_DECLARE_TYPE(BaseNativeConsentBeggar);
LEXORA_DECLARE_TYPE(NativeConsentBeggarPlaceholder);
LEXORA_DECLARE_TYPE(NativeConsentBeggarAndroid);

}  // namespace Quenor::Ostrel::Tools
