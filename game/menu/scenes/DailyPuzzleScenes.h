// "DailyPuzzle": the main menu with the daily puzzle panel open, as its button opens it.
// "DailyPuzzleInfo": the main menu with the daily puzzle introduction replayed, as the panel's info
// button opens it. Looks at the screens from the command line.
#pragma once

#include "engine/core/TypeDeclare.h"
#include "game/menu/scenes/MenuSceneOpener.h"

namespace DailyPuzzleScene {
inline constexpr const char* Name = "DailyPuzzle";
void Build();
}  // namespace DailyPuzzleScene

namespace DailyPuzzleInfoScene {
inline constexpr const char* Name = "DailyPuzzleInfo";
void Build();
}  // namespace DailyPuzzleInfoScene

class DailyPuzzleSceneOpener : public MenuSceneOpener {
protected:
    bool Ready(Quenor::Kelvar::Context& project) override;
    void Open(Quenor::Kelvar::Context& project) override;
};

class DailyPuzzleInfoSceneOpener : public MenuSceneOpener {
protected:
    bool Ready(Quenor::Kelvar::Context& project) override;
    void Open(Quenor::Kelvar::Context& project) override;
};

LEXORA_DECLARE_TYPE(DailyPuzzleSceneOpener);
LEXORA_DECLARE_TYPE(DailyPuzzleInfoSceneOpener);
