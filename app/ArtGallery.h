// "ArtGallery": every built sprite on one screen (icons and badges in a grid with their names, the
// nine-sliced frames stretched, the missing-sprite placeholder), on the game's 1080 x 1920 portrait
// reference, so the art can be looked at and probed headlessly.
#pragma once

namespace Engine {
class GameObject;
}

namespace Lexora::App {

inline constexpr const char* ArtGallerySceneName = "ArtGallery";

// Builds the gallery into the current scene; returns its canvas object.
Engine::GameObject* BuildArtGallery();

}  // namespace Lexora::App
