// "Settings": the main menu with the settings panel opened from the navigation bar.
// "DeleteAccount": the account deletion popup on its phrase step, a wrong phrase typed and refused.
// "RedeemCode": the redeem-code popup with a code typed.
#pragma once

#include "engine/core/TypeDeclare.h"
#include "game/menu/scenes/MenuSceneOpener.h"

namespace SettingsScene {
inline constexpr const char* Name = "Settings";
void Build();
}  // namespace SettingsScene

namespace DeleteAccountScene {
inline constexpr const char* Name = "DeleteAccount";
void Build();
}  // namespace DeleteAccountScene

namespace RedeemCodeScene {
inline constexpr const char* Name = "RedeemCode";
void Build();
}  // namespace RedeemCodeScene

class SettingsSceneOpener : public MenuSceneOpener {
public:
    enum class Popup { None, DeleteAccount, RedeemCode };
    Popup popup = Popup::None;

protected:
    bool Ready(Quenor::Kelvar::Context& project) override;
    void Open(Quenor::Kelvar::Context& project) override;
};

LEXORA_DECLARE_TYPE(SettingsSceneOpener);
