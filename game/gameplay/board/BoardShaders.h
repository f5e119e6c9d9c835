// Our own GLSL for the board: plain tiles, the traced and the hinted path, the preview bubble and the letters.
#pragma once

namespace BoardShaders {

inline constexpr const char* NormalTiles = "Board/NormalTiles";
inline constexpr const char* ConnectedTiles = "Board/ConnectedTiles";
inline constexpr const char* PreviewBubble = "Board/PreviewBubble";
// The tiles' letters: the glyph atlas with its strokes weighted by "_FaceDilate".
inline constexpr const char* TileLetter = "Board/TileLetter";
// The hinted renderer's variant of the connected shader: an outline and the hint pointer.
inline constexpr const char* Keyword_HINTED = "BOARD_HINTED";

// Registers the board's shaders for every renderer (once).
void Register();

}  // namespace BoardShaders
