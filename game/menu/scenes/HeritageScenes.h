// "ArtifactPurchase": the main menu on the shop's page with the artifact confirmation open over it, as
// the heritage item opens it. "InitialRubyClaim": the main menu with the first-rubies popup open (it
// shows the configured amount counting up to the balance; nothing is granted). "HeritageInfo": the
// main menu with the heritage info pages replayed (no rubies). "HeritageRoom": the second heritage's
// room over the menu, as its museum row opens it (a player owning none of its artifacts is given its
// first three). Looks at the popups from the command line.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeDeclare.h"
#include "game/menu/scenes/MenuSceneOpener.h"

namespace ArtifactPurchaseScene {
inline constexpr const char* Name = "ArtifactPurchase";
void Build();
}  // namespace ArtifactPurchaseScene

namespace InitialRubyClaimScene {
inline constexpr const char* Name = "InitialRubyClaim";
void Build();
}  // namespace InitialRubyClaimScene

namespace HeritageInfoScene {
inline constexpr const char* Name = "HeritageInfo";
void Build();
}  // namespace HeritageInfoScene

namespace HeritageRoomScene {
inline constexpr const char* Name = "HeritageRoom";
void Build();
}  // namespace HeritageRoomScene

// Chooses the shop tab, then opens the confirmation for the page's heritage item once the page is up.
class ArtifactPurchaseSceneOpener : public MenuSceneOpener {
public:
    void Update() override;

protected:
    bool Ready(Quenor::Kelvar::Context& project) override;
    void Open(Quenor::Kelvar::Context& project) override;

private:
    bool _confirmationSent = false;
    int _framesOpen = 0;
};

class InitialRubyClaimSceneOpener : public MenuSceneOpener {
protected:
    bool Ready(Quenor::Kelvar::Context& project) override;
    void Open(Quenor::Kelvar::Context& project) override;
};

class HeritageInfoSceneOpener : public MenuSceneOpener {
protected:
    bool Ready(Quenor::Kelvar::Context& project) override;
    void Open(Quenor::Kelvar::Context& project) override;
};

class HeritageRoomSceneOpener : public MenuSceneOpener {
protected:
    bool Ready(Quenor::Kelvar::Context& project) override;
    void Open(Quenor::Kelvar::Context& project) override;
};

LEXORA_DECLARE_TYPE(ArtifactPurchaseSceneOpener);
LEXORA_DECLARE_TYPE(InitialRubyClaimSceneOpener);
LEXORA_DECLARE_TYPE(HeritageInfoSceneOpener);
LEXORA_DECLARE_TYPE(HeritageRoomSceneOpener);
