// "Profile": the main menu with the profile opened from the navigation bar, for a player who has named
// himself already and played a while (sample statistics). "ProfileAvatar": the first opening, which
// starts in the name editor; its save leads on to the avatar chooser. "NameEditPopup" and
// "AvatarEditPopup": the profile's stand-alone popups over the menu, which nothing else opens.
#pragma once

#include "engine/core/TypeDeclare.h"
#include "game/menu/scenes/MenuSceneOpener.h"

namespace ProfileScene {
inline constexpr const char* Name = "Profile";
void Build();
}  // namespace ProfileScene

namespace ProfileAvatarScene {
inline constexpr const char* Name = "ProfileAvatar";
void Build();
}  // namespace ProfileAvatarScene

namespace NameEditPopupScene {
inline constexpr const char* Name = "NameEditPopup";
void Build();
}  // namespace NameEditPopupScene

namespace AvatarEditPopupScene {
inline constexpr const char* Name = "AvatarEditPopup";
void Build();
}  // namespace AvatarEditPopupScene

class ProfileSceneOpener : public MenuSceneOpener {
public:
    bool firstOpening = false;

protected:
    bool Ready(Quenor::Kelvar::Context& project) override;
    void Open(Quenor::Kelvar::Context& project) override;
};

// Spawns the popup's template over the menu once the home page is up and opens it.
class ProfilePopupSceneOpener : public MenuSceneOpener {
public:
    bool avatarPopup = false;

protected:
    bool Ready(Quenor::Kelvar::Context& project) override;
    void Open(Quenor::Kelvar::Context& project) override;
};

LEXORA_DECLARE_TYPE(ProfileSceneOpener);
LEXORA_DECLARE_TYPE(ProfilePopupSceneOpener);
