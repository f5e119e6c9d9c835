// The view templates of the meta layer's menu popups (collection complete, painting congrats, meta
// tutorial, painting claim, selection and info), built in code in the menu's 375 x 667 reference frame.
#pragma once

#include "engine/core/Math.h"

namespace Engine {
class GameObject;
}
class BaseButtonView;
class CollectibleInfoSection;
class CollectibleMenuHolderView;
class PaintingImage;
class PaintingOrientationHandler;
class PaintingShine;
class ViewportDragHandler;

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
// A painting in its gilt frame over its pattern, with its shine, centred at `centre` (`size` units, the
// picture `inset` inside the frame), previewed by `holder`; the whole picture becomes a zoom button
// when `zoomButton` is given.
struct FramedPaintingLook {
    Engine::Vector2 centre;
    Engine::Vector2 size;
    float inset;
    float frameScale;
    Engine::Vector2 shineBand;
};
PaintingImage* FramedPainting(Engine::GameObject* panel, CollectibleMenuHolderView* holder, BaseButtonView** zoomButton,
                              const FramedPaintingLook& look);
// An exhibit's block of texts on a midnight ground, its rows hanging from its top edge: the gold name,
// the artist (`withArtist`), the date between two gold lines, the location, the description. The
// caller places the section; it is 330 x 230 where its rows were laid out.
CollectibleInfoSection* InfoSection(Engine::GameObject* parent, bool withArtist);
// The same at the foot of a room, `size` units from `y` up, on a panel of `panelColour` that takes
// the drags; its name shrinks onto one line.
CollectibleInfoSection* FootInfoSection(Engine::GameObject* root, bool withArtist, Engine::Vector2 size, float y,
                                        Engine::Color panelColour);
// The info section under a collectible at `y`, 330 x 230 from its foot up; dragged up, it grows over
// the shrinking picture. It becomes `holder`'s info section.
ViewportDragHandler* DraggableInfoSection(Engine::GameObject* panel, CollectibleMenuHolderView* holder, float y);
// Registers the templates (once).
void Register();
}  // namespace MetaPopupTemplates
