// "ArtGallery": every built sprite on one screen (icons and badges in a grid with their names, the
// nine-sliced frames stretched, the missing-sprite placeholder), on the game's 1080 x 1920 portrait
// reference, so the art can be looked at and probed headlessly.
#pragma once

#include <cstddef>

namespace Engine {
class GameObject;
}

namespace Lexora::App {

inline constexpr const char* ArtGallerySceneName = "ArtGallery";

// Builds the gallery into the current scene; returns its canvas object.
Engine::GameObject* BuildArtGallery();

// Where icon `index` of `count` sits: its cell's bottom-left corner and size, in reference units. The
// grid fills the room between the title and the frames, six to a row; its cells shrink when there
// are more rows than fit at full height, so that no row runs under the frames.
struct GalleryCell {
    float x, y, width, height;
    float IconSize() const { return height < 200 ? height - 72 : 128; }
};
GalleryCell ArtGalleryCell(std::size_t index, std::size_t count);

}  // namespace Lexora::App
