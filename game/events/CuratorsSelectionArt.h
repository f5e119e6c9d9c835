// The curators' selection's own small pictures, drawn once per run: the menu button's framed
// landscape with its shine and twinkle frames.
#pragma once

#include <memory>
#include <vector>

namespace Engine {
struct Sprite;
}

namespace CuratorsSelectionArt {
// Sixteen frames: 0-9 a shine sweeping across the picture, 10-15 a twinkle at its corner.
const std::vector<std::shared_ptr<Engine::Sprite>>& IdleFrames();
}  // namespace CuratorsSelectionArt
