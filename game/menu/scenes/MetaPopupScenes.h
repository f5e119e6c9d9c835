// Scenes that open the main menu with one of the meta layer's popups over it, which nothing in the
// game opens yet: "CollectionComplete" (its reward is paid into the player's save at each run),
// "PaintingCongrats" and "MetaTutorial" (the full form; closing it opens the museum).
#pragma once

#include <memory>

#include "engine/core/TypeDeclare.h"
#include "game/menu/scenes/MenuSceneOpener.h"

class PaintingCongratsPopupViewController;

namespace MetaSceneSetup {
// What the loader these scenes skip does for the painting card: the collection loaded in the player's
// language and, before the first painting, the first choice made (a player's own save is kept).
void EnsureCurrentPainting();
}  // namespace MetaSceneSetup

namespace CollectionCompleteScene {
inline constexpr const char* Name = "CollectionComplete";
void Build();
}  // namespace CollectionCompleteScene

namespace PaintingCongratsScene {
inline constexpr const char* Name = "PaintingCongrats";
void Build();
}  // namespace PaintingCongratsScene

// The menu starting with a finished painting to claim: the scene hands the player the painting item
// a completed painting earns (kept in the save, as a won painting would be).
namespace PaintingClaimScene {
inline constexpr const char* Name = "PaintingClaim";
void Build();
}  // namespace PaintingClaimScene

// The menu with the choice of the next painting open (two cards when two movements are unfinished):
// once the menu has started, the scene hands the player the painting item a claim leaves pending.
namespace PaintingSelectionScene {
inline constexpr const char* Name = "PaintingSelection";
void Build();
}  // namespace PaintingSelectionScene

namespace MetaTutorialScene {
inline constexpr const char* Name = "MetaTutorial";
void Build();
}  // namespace MetaTutorialScene

// Opens its popup once the home page has made its entrance.
class MetaPopupSceneOpener : public MenuSceneOpener {
public:
    enum class Popup { CollectionComplete, PaintingCongrats, MetaTutorial, PaintingSelection };
    Popup popup = Popup::CollectionComplete;

protected:
    bool Ready(Quenor::Kelvar::Context& project) override;
    void Open(Quenor::Kelvar::Context& project) override;

private:
    // The congrats popup's controller has no behaviour: the scene plays it and closes it on a tap.
    void OnCongratsTap();
    std::shared_ptr<PaintingCongratsPopupViewController> _congrats;
};

LEXORA_DECLARE_TYPE(MetaPopupSceneOpener);
