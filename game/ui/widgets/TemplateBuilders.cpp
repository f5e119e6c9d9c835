/*
 * Assembles the object trees of code-built templates from layers of small helpers. Place and
 * Stretch settle a rectangle, Picture and Text put an image or label on an object with taps turned
 * off, and the larger builders combine these into scroll columns, backdrops and info pages.
 * Because graphics start without taps, a builder that needs them turns the raycast target back on
 * afterwards. New objects hang under the parent passed in, and the returned pointer serves for
 * further setup.
 */
#include "game/ui/widgets/TemplateBuilders.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "game/ui/animation/AnimationExtensions.h"
#include "game/ui/sdf/SDFBox.h"
#include "game/ui/sdf/SDFRenderer.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/Fade.h"
#include "game/ui/widgets/InfoView.h"
#include "game/ui/widgets/MetaTutorialSlide.h"

using Engine::Color;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;

namespace TemplateBuilders {

Color Hex(const char* hex, float alpha) {
    // The argument replaces whatever alpha HexToColor returns, so the opacity comes from `alpha`
    // alone.
    Color c = AnimationExtensions::HexToColor(hex);
    c.a = alpha;
    return c;
}

RectTransform* Place(GameObject* go, Vector2 anchor, Vector2 centre, Vector2 size) {
    auto* rt = RectTransform::Ensure(go);
    // Both anchors meet in one point, so the size delta is the full size and does not follow the
    // parent's. The middle pivot makes `centre` the middle of the rectangle.
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(centre);
    return rt;
}

RectTransform* Node(const char* name, GameObject* parent, Vector2 centre, Vector2 size) {
    return Place(GameObject::Create(name, parent), {0.5f, 0.5f}, centre, size);
}

RectTransform* Stretch(GameObject* go, float inset) {
    auto* rt = RectTransform::Ensure(go);
    rt->SetAnchors({0, 0}, {1, 1});
    // With the anchors on the parent's corners, the size delta is a difference from the parent's
    // size: an inset of 10 gives -20, so a 300-wide parent holds a 280-wide child with 10 free on
    // each side.
    rt->SetSizeDelta({-2 * inset, -2 * inset});
    rt->SetAnchoredPosition({0, 0});
    return rt;
}

Engine::Image* Picture(const char* name, GameObject* parent, const char* sprite, Color color) {
    auto* image = GameObject::Create(name, parent)->AddComponent<Engine::Image>();
    // A null sprite leaves a plain area of `color`, which is how the title rule and the backdrop
    // are made.
    if (sprite) image->SetSprite(Engine::Sprites::Get(sprite));
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

Engine::Image* Sliced(const char* name, GameObject* parent, const char* sprite, float pixelsPerUnitMultiplier, Color color) {
    auto* image = Picture(name, parent, sprite, color);
    image->SetType(Engine::Image::Type::Sliced);
    image->SetPixelsPerUnitMultiplier(pixelsPerUnitMultiplier);
    return image;
}

QuenorTMP* Text(GameObject* go, float fontSize, Color color, int font) {
    auto* label = go->AddComponent<QuenorTMP>();
    label->SetFont(font);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(Engine::HorizontalAlignment::Center, Engine::VerticalAlignment::Middle);
    label->SetRaycastTarget(false);
    // A longer translation shrinks (to 60 %) rather than splitting a word or leaving its box.
    label->SetShrinkToFit(0.6f);
    return label;
}

QuenorTMP* Label(const char* name, GameObject* parent, Vector2 centre, Vector2 size, float fontSize, Color color, int font) {
    return Text(Node(name, parent, centre, size)->GameObject(), fontSize, color, font);
}

QuenorTMP* FillLabel(const char* name, GameObject* parent, float fontSize, Color color, int font) {
    auto* label = Text(GameObject::Create(name, parent), fontSize, color, font);
    Stretch(label->GameObject());
    return label;
}

QuenorTMP* ShrinkOnOneLine(QuenorTMP* label, float maxSize, float minSize) {
    // Wrapping has to be off, or a long text could break into a second line instead of shrinking.
    label->SetEnableWordWrapping(false);
    label->SetFontSizeMax(maxSize);
    label->SetFontSizeMin(minSize);
    label->SetEnableAutoSizing(true);
    return label;
}

QuenorTMP* BoxedLabel(const char* boxName, const char* name, GameObject* parent, Vector2 centre, Vector2 size, float fontSize,
                      Color color, int font) {
    // The box carries position and size while the label only stretches inside it, so moving or
    // resizing the box takes the label along.
    return FillLabel(name, Node(boxName, parent, centre, size)->GameObject(), fontSize, color, font);
}

Quenor::Kelvar::Button* Clickable(Engine::Graphic* graphic) {
    // Picture, Text and Rounded leave their graphic without taps, so the control would get no
    // pointer events without this.
    graphic->SetRaycastTarget(true);
    auto* control = graphic->GameObject()->AddComponent<Quenor::Kelvar::Button>();
    control->SetTransition(Engine::Selectable::Transition::None);
    return control;
}

SDFSingleRenderer* Rounded(const char* name, GameObject* parent, Vector2 anchor, Vector2 centre, Vector2 size, float radius,
                           Color color) {
    auto* go = GameObject::Create(name, parent);
    Place(go, anchor, centre, size);
    go->AddComponent<SDFBox>()->SetCornerRadius(CornerData<float>(radius));
    auto* renderer = go->AddComponent<SDFSingleRenderer>();
    renderer->SetColor(color);
    renderer->SetRaycastTarget(false);
    return renderer;
}

BaseButtonView* TapArea(GameObject* go) {
    auto* hit = go->AddComponent<Engine::Image>();
    // Alpha 0 keeps the image unseen; it is there only as a raycast target.
    hit->SetColor(Color(1, 1, 1, 0));
    hit->SetRaycastTarget(true);
    return ButtonOn<BaseButtonView>(hit);
}

Engine::ScrollRect* VerticalScrollColumn(GameObject* parent, float spacing, int left, int right, int top, int bottom,
                                         Engine::RectTransform** content) {
    auto* viewport = Picture("Viewport", parent, nullptr, Color(1, 1, 1, 0));
    auto* viewportRect = Stretch(viewport->GameObject());
    // Picture turned taps off; the clear image needs them so that a drag starting between two rows
    // still scrolls.
    viewport->SetRaycastTarget(true);
    viewport->GameObject()->AddComponent<Engine::RectMask2D>();
    auto* column = Engine::RectTransform::Ensure(GameObject::Create("Content", viewport->GameObject()));
    // Spans the viewport's width along its top edge. With the pivot on that edge too, added height
    // extends downwards and the first row stays in place.
    column->SetAnchors({0, 1}, {1, 1});
    column->SetPivot({0.5f, 1});
    column->SetSizeDelta({0, 0});
    auto* layout = column->GameObject()->AddComponent<Engine::VerticalLayoutGroup>();
    layout->SetSpacing(spacing);
    layout->SetPadding(Engine::RectOffset{left, right, top, bottom});
    layout->SetChildControlHeight(true);
    layout->SetChildControlWidth(true);
    // Rows keep their own heights instead of sharing out spare room.
    layout->SetChildForceExpandHeight(false);
    // Sets the column's height from its rows: three rows of 40 with spacing 10 and padding 5 above
    // and below give 120 + 20 + 10 = 150.
    column->GameObject()->AddComponent<Engine::ContentSizeFitter>()->SetVerticalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);
    auto* scroll = viewport->GameObject()->AddComponent<Engine::ScrollRect>();
    scroll->SetViewport(viewportRect);
    scroll->SetContent(column);
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    // A caller with no use for the column may pass null.
    if (content) *content = column;
    return scroll;
}

::Fade* FadeBackdrop(GameObject& root, Color color) {
    auto* backdrop = Picture("Fade", &root, nullptr, color);
    Stretch(backdrop->GameObject());
    backdrop->SetRaycastTarget(true);
    auto* fade = backdrop->GameObject()->AddComponent<::Fade>();
    fade->canvasGroup = backdrop->GameObject()->AddComponent<Engine::CanvasGroup>();
    fade->button = backdrop->GameObject()->AddComponent<Quenor::Kelvar::Button>();
    fade->button->SetTransition(Engine::Selectable::Transition::None);
    return fade;
}

Engine::GameObject* InfoPageContent(Engine::GameObject& root, InfoView& view, float titleSize) {
    auto* content = Engine::GameObject::Create("Content", &root);
    Stretch(content);
    content->AddComponent<Engine::CanvasGroup>()->SetBlocksRaycasts(false);   // taps reach the backdrop
    // The title box reaches from y 227 to 273 and the rule below from 220.5 to 223.5, so 3.5 units
    // lie between them. Moving one means moving the other.
    view._title = Label("Title", content, {0, 250}, {320, 46}, titleSize, Hex("#F2C14E"), 3);
    auto* rule = Picture("Rule", content, nullptr, Hex("#D9A441"));
    Place(rule->GameObject(), {0.5f, 0.5f}, {0, 222}, {72, 3});
    return content;
}

MetaTutorialPiece* InfoStepPiece(const char* name, Engine::GameObject* parent, float y, InfoMedallion medallion,
                                 Engine::Color medallionColor, Engine::Color textColor, int font, float medallionSize) {
    Engine::RectTransform* rect = Node(name, parent, {0, y}, {330, 120});
    auto* piece = rect->GameObject()->AddComponent<MetaTutorialPiece>();
    // Growth over the standard 96 shifts the medallion by half, which holds its left edge at -162:
    // -114 - 48 for a size of 96, -102 - 60 for 120.
    const float grow = medallionSize - 96;
    const Engine::Vector2 centre{-114 + grow / 2, 0};
    if (medallion == InfoMedallion::Disc) {
        // A radius of half the side rounds the square into a circle.
        auto* disc = Rounded("Medallion", rect->GameObject(), {0.5f, 0.5f}, centre, {medallionSize, medallionSize}, medallionSize / 2,
                             medallionColor);
        piece->_customAnimationPart = Engine::RectTransform::Of(disc->GameObject());
    } else {
        auto* frame = Sliced("Medallion", rect->GameObject(), "panel_frame", 1.4f, medallionColor);
        // Either kind of medallion ends up as the rectangle the step animates, so the animation
        // need not know which was built.
        piece->_customAnimationPart = Place(frame->GameObject(), {0.5f, 0.5f}, centre, {medallionSize, medallionSize});
    }
    // The text gives up width by `grow` and moves right by the same amount: 218 wide around x 50
    // beside a medallion of 96, 194 wide around x 74 beside one of 120.
    piece->_text = Label("Text", rect->GameObject(), {50 + grow, 0}, {218 - grow, 110}, 17, textColor, font);
    return piece;
}

}  // namespace TemplateBuilders
