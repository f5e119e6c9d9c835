// The FAQ popup's colours and sizes: the game's paper-and-ink look.
#pragma once

#include "engine/core/Math.h"

namespace Quenor::Ostrel::FaqLooks {

// The panel's builders add to these base sizes, for example BodySize + 10 = 40 for article text,
// so a change here moves several texts at once.
inline constexpr float BodySize = 30;
inline constexpr float RowSize = 32;
inline constexpr float TitleSize = 40;
inline Engine::Color Ink() { return {0.16f, 0.18f, 0.24f, 1}; }
inline Engine::Color Paper() { return {0.98f, 0.96f, 0.91f, 1}; }
inline Engine::Color Header() { return {0.20f, 0.36f, 0.62f, 1}; }
inline Engine::Color HeaderInk() { return {1, 1, 1, 1}; }
inline Engine::Color Row() { return {1, 1, 1, 1}; }
inline Engine::Color RowEdge() { return {0.84f, 0.80f, 0.72f, 1}; }
inline Engine::Color Accent() { return {0.93f, 0.55f, 0.18f, 1}; }
// Black at 55 percent opacity, so the screen below stays faintly visible.
inline Engine::Color Dim() { return {0, 0, 0, 0.55f}; }

}  // namespace Quenor::Ostrel::FaqLooks
