// The menu's painting card: the current painting in its frame, the progress bar with its renderer
// and the progress text (its controller lives with the menu, which plays its level-complete entrance).
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/TypeDeclare.h"
#include "engine/render/RenderTypes.h"

namespace Engine {
// The header handles these types only through pointers, so declarations are enough; code that
// calls into a part has to include that part's own header.
class CanvasGroup;
class GameObject;
class Slider;
}  // namespace Engine
class ExhibitElement;
class PaintingOrientationHandler;
class QuenorTMP;
class SDFRenderer;

// Gives callers the card's parts without tying them to the component class. The returned pointers
// carry no ownership.
class IMenuPaintingView {
public:
    virtual ~IMenuPaintingView() = default;
    virtual ExhibitElement* GetExhibitElement() const = 0;
    virtual PaintingOrientationHandler* Painting() const = 0;
    virtual Engine::Slider* ProgressSlider() const = 0;
    virtual QuenorTMP* ProgressText() const = 0;
    virtual SDFRenderer* ProgressRenderer() const = 0;
    virtual Engine::CanvasGroup* CanvasGroup() const = 0;
    // The object the component sits on, for handling the card as a whole.
    virtual Engine::GameObject* ViewObject() = 0;
};

// Adds no logic of its own: each accessor returns its field as it stands, which is null until
// something assigns it.
class MenuPaintingView : public Engine::Component, public IMenuPaintingView {
public:
    ExhibitElement* exhibitElement = nullptr;
    // Held separately from the exhibit element's own painting; nothing here keeps the two the
    // same, so whoever assigns them must.
    PaintingOrientationHandler* painting = nullptr;
    Engine::Slider* progressSlider = nullptr;
    QuenorTMP* progressText = nullptr;
    SDFRenderer* progressRenderer = nullptr;
    Engine::CanvasGroup* canvasGroup = nullptr;

    ExhibitElement* GetExhibitElement() const override { return exhibitElement; }
    PaintingOrientationHandler* Painting() const override { return painting; }
    Engine::Slider* ProgressSlider() const override { return progressSlider; }
    QuenorTMP* ProgressText() const override { return progressText; }
    SDFRenderer* ProgressRenderer() const override { return progressRenderer; }
    Engine::CanvasGroup* CanvasGroup() const override { return canvasGroup; }
    Engine::GameObject* ViewObject() override { return GameObject(); }
};

LEXORA_DECLARE_TYPE(IMenuPaintingView);
LEXORA_DECLARE_TYPE(MenuPaintingView);
