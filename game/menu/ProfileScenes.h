// "Profile": the main menu with the profile opened from the navigation bar, for a player who has named
// himself already and played a while (sample statistics). "ProfileAvatar": the first opening, which
// starts in the name editor; its save leads on to the avatar chooser.
#pragma once

#include "engine/core/TypeRegistry.h"
#include "game/menu/MenuSceneOpener.h"

namespace ProfileScene {
inline constexpr const char* Name = "Profile";
void Build();
}  // namespace ProfileScene

namespace ProfileAvatarScene {
inline constexpr const char* Name = "ProfileAvatar";
void Build();
}  // namespace ProfileAvatarScene

class ProfileSceneOpener : public MenuSceneOpener {
public:
    bool firstOpening = false;

protected:
    bool Ready(Quenor::Kelvar::Context& project) override;
    void Open(Quenor::Kelvar::Context& project) override;
};

LEXORA_TYPE(ProfileSceneOpener, "ProfileSceneOpener") { t.Base<MenuSceneOpener>(); }
