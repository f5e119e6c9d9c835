// The hint strip as the board shows it: a panel with the hint icon, a row of letter slots and a count
// badge, hidden until a letter hint opens it.
#pragma once

#include "engine/core/GameObject.h"

class GameplayHint;

namespace GameplayHintTemplate {

// Slots for the longest word the strip shows.
inline constexpr int LetterSlots = 12;
inline constexpr float SlotWidth = 30;

// Builds the strip under `parent` at `position` (anchored at the parent's middle); hidden.
GameplayHint* Build(Engine::GameObject* parent, Engine::Vector2 position);

}  // namespace GameplayHintTemplate
