// The view templates of the meta layer's menu popups (collection complete, painting congrats, meta
// tutorial, painting claim, selection and info), built in code in the menu's 375 x 667 reference frame.
#pragma once

namespace Engine {
class GameObject;
}
class CollectibleInfoSection;
class PaintingOrientationHandler;
class PaintingShine;

namespace MetaPopupTemplates {
inline constexpr const char* CollectionComplete = "MainMenu/Popups/CollectionCompleteView";
inline constexpr const char* PaintingCongrats = "MainMenu/Popups/PaintingCongratsPopupView";
inline constexpr const char* MetaTutorial = "MainMenu/Popups/MetaTutorialPopupView";
inline constexpr const char* PaintingClaim = "MainMenu/Popups/PaintingClaimPopupView";
inline constexpr const char* PaintingSelection = "MainMenu/Popups/PaintingSelectionPopupView";
inline constexpr const char* PaintingInfo = "MainMenu/Popups/PaintingInfoPopupView";
// The painting's picture filling it and its shine band (hidden until it sweeps), for every template
// that shows a painting.
PaintingShine* ArtworkWithShine(PaintingOrientationHandler* painting, float bandWidth, float bandHeight);
// An exhibit's block of texts on a midnight ground, its rows hanging from its top edge: the gold name,
// the artist (`withArtist`), the date between two gold lines, the location, the description. The
// caller places the section; it is 330 x 230 where its rows were laid out.
CollectibleInfoSection* InfoSection(Engine::GameObject* parent, bool withArtist);
// Registers the templates (once).
void Register();
}  // namespace MetaPopupTemplates
