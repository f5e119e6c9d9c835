// "CuratorsSelection": the main menu with the curators' selection screen open on a sample week of its
// own (three paintings, milestones 1 and 2 to pay). "CuratorsSelectionPaintingInfo": the same with the
// first painting's info open. "CuratorsSelectionTutorial": the menu with the tutorial open. The sample
// week lives in memory only: the player's record and inventory stay as they are.
#pragma once

#include <vector>

#include "engine/core/TypeDeclare.h"
#include "game/menu/scenes/MenuSceneOpener.h"

class CuratorsSelectionPaintingEntry;

namespace CuratorsSelectionScene {
inline constexpr const char* Name = "CuratorsSelection";
void Build();
// Three paintings of the shipped collection that have pictures, in different frames where it can.
std::vector<CuratorsSelectionPaintingEntry> SamplePaintings(Quenor::Kelvar::Context& project);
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
