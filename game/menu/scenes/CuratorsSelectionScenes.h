// "CuratorsSelection": the main menu with the curators' selection screen open on a sample week (three
// paintings, milestones 1 and 2 to pay), stored by its seed as the player's week. "CuratorsSelectionPaintingInfo":
// the same with the first painting's info open. "CuratorsSelectionTutorial": the menu with the tutorial open.
#pragma once

#include <vector>

#include "engine/core/TypeDeclare.h"
#include "game/menu/scenes/MenuSceneOpener.h"

class CuratorsSelectionPaintingEntry;

namespace CuratorsSelectionScene {
inline constexpr const char* Name = "CuratorsSelection";
void Build();
// Three paintings of the shipped collection in the stored language that have pictures, in different
// frames where it can.
std::vector<CuratorsSelectionPaintingEntry> SamplePaintings();
// The feature served on for the run, the level at its gate, and this week's record with the three
// paintings counted (the run's profile is a throwaway one).
void Seed();
}  // namespace CuratorsSelectionScene

namespace CuratorsSelectionPaintingInfoScene {
inline constexpr const char* Name = "CuratorsSelectionPaintingInfo";
void Build();
}  // namespace CuratorsSelectionPaintingInfoScene

namespace CuratorsSelectionTutorialScene {
inline constexpr const char* Name = "CuratorsSelectionTutorial";
void Build();
}  // namespace CuratorsSelectionTutorialScene

class CuratorsSelectionSceneOpener : public MenuSceneOpener {
public:
    bool withPaintingInfo = false;
    bool tutorial = false;

protected:
    bool Ready(Quenor::Kelvar::Context& project) override;
    void Open(Quenor::Kelvar::Context& project) override;
};

LEXORA_DECLARE_TYPE(CuratorsSelectionSceneOpener);
