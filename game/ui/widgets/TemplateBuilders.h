// Small builders the code-built templates share: rectangles centred on an anchor or filling their
// parent, plain and nine-sliced images, centred labels that take no taps, a button view on a graphic and
// a vertical scroll column.
#pragma once

#include "architecture/view/Button.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
class ScrollRect;
}
class BaseButtonView;
class Fade;
class InfoView;
class MetaTutorialPiece;
class QuenorTMP;
class SDFSingleRenderer;

namespace TemplateBuilders {

// The component of a registered template's original, for the installers that spawn copies of it;
// null for an unknown name or a template without it.
template <class T> T* OriginalOf(const char* name) {
    Engine::GameObject* original = Engine::Templates::Get(name);
    return original ? original->GetComponent<T>() : nullptr;
}

// "#RRGGBB" with the given alpha.
Engine::Color Hex(const char* hex, float alpha = 1);

// Centred on `centre` from the anchor point (0..1 of the parent).
Engine::RectTransform* Place(Engine::GameObject* go, Engine::Vector2 anchor, Engine::Vector2 centre, Engine::Vector2 size);
// A new child centred on `centre` from its parent's middle.
Engine::RectTransform* Node(const char* name, Engine::GameObject* parent, Engine::Vector2 centre, Engine::Vector2 size);
// Filling the parent, `inset` units in from each edge.
Engine::RectTransform* Stretch(Engine::GameObject* go, float inset = 0);

// A new child's image (no sprite when `sprite` is null) that takes no taps.
Engine::Image* Picture(const char* name, Engine::GameObject* parent, const char* sprite,
                       Engine::Color color = Engine::Color::White());
Engine::Image* Sliced(const char* name, Engine::GameObject* parent, const char* sprite, float pixelsPerUnitMultiplier,
                      Engine::Color color = Engine::Color::White());

// A centred label on `go` that takes no taps; `font` is the font controller's index.
QuenorTMP* Text(Engine::GameObject* go, float fontSize, Engine::Color color, int font);
// The label on a new child centred on `centre`.
QuenorTMP* Label(const char* name, Engine::GameObject* parent, Engine::Vector2 centre, Engine::Vector2 size, float fontSize,
                 Engine::Color color, int font);
// The label on a new child filling its parent.
QuenorTMP* FillLabel(const char* name, Engine::GameObject* parent, float fontSize, Engine::Color color, int font);
// The label stays on one line, its font shrinking from `maxSize` down to `minSize` to fit.
QuenorTMP* ShrinkOnOneLine(QuenorTMP* label, float maxSize, float minSize);
// The label filling a box of its own (`boxName`) centred on `centre`.
QuenorTMP* BoxedLabel(const char* boxName, const char* name, Engine::GameObject* parent, Engine::Vector2 centre,
                      Engine::Vector2 size, float fontSize, Engine::Color color, int font);

// A rounded SDF shape on a new child that takes no taps.
SDFSingleRenderer* Rounded(const char* name, Engine::GameObject* parent, Engine::Vector2 anchor, Engine::Vector2 centre,
                           Engine::Vector2 size, float radius, Engine::Color color);
// A transparent tap area covering its object.
BaseButtonView* TapArea(Engine::GameObject* go);

// One step of an info page: the medallion the step animates (a disc, or the panel frame) on the left
// and the step's text beside it; a larger medallion leaves the text less room.
enum class InfoMedallion { Disc, Frame };
MetaTutorialPiece* InfoStepPiece(const char* name, Engine::GameObject* parent, float y, InfoMedallion medallion,
                                 Engine::Color medallionColor, Engine::Color textColor, int font, float medallionSize = 96);
// An info page's content over its backdrop, letting taps through to it: the page's gold title
// (`titleSize`) and the gold rule under it. The steps go into the content.
Engine::GameObject* InfoPageContent(Engine::GameObject& root, InfoView& view, float titleSize = 32);

// A vertical scroll filling `parent`: a clear viewport that takes the drags and clips by rectangle, and
// a content column hanging from its top that grows with its rows (spacing and padding left, right,
// top, bottom); the column is `*content`.
Engine::ScrollRect* VerticalScrollColumn(Engine::GameObject* parent, float spacing, int left, int right, int top, int bottom,
                                         Engine::RectTransform** content);

// A full-screen backdrop of the colour that takes taps (its button) and fades (its canvas group).
::Fade* FadeBackdrop(Engine::GameObject& root, Engine::Color color);

// The graphic takes taps through a control with no transition of its own.
Quenor::Kelvar::Button* Clickable(Engine::Graphic* graphic);

// A button view (button, own rect and canvas group) on the graphic's object.
template <class TButton> TButton* ButtonOn(Engine::Graphic* graphic) {
    auto* view = graphic->GameObject()->AddComponent<TButton>();
    view->button = Clickable(graphic);
    view->selfRectTransform = Engine::RectTransform::Ensure(graphic->GameObject());
    view->selfCanvasGroup = graphic->GameObject()->AddComponent<Engine::CanvasGroup>();
    return view;
}

}  // namespace TemplateBuilders
