// Our own GLSL for the board: plain tiles, the traced and the hinted path, and the preview bubble.
#pragma once

namespace BoardShaders {

inline constexpr const char* NormalTiles = "Board/NormalTiles";
inline constexpr const char* ConnectedTiles = "Board/ConnectedTiles";
inline constexpr const char* PreviewBubble = "Board/PreviewBubble";
// The hinted renderer's variant of the connected shader: an outline and the hint pointer.
inline constexpr const char* Keyword_HINTED = "BOARD_HINTED";

// Registers the three shaders for every renderer (once).
void Register();

}  // namespace BoardShaders
