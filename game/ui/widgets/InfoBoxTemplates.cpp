// The info boxes' templates, built in code: a midnight tooltip panel fitted around its ivory text,
// with the arrow on a holder whose parent sits at the panel's centre.
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/animation/AnimationExtensions.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/AnimatedLayoutElement.h"
#include "game/ui/widgets/InfoBox.h"

using Engine::GameObject;
using Engine::RectTransform;

namespace {

// Carries what Build makes over to Finish and the lambdas in Register. The pointers own nothing:
// each component lives on the root or on one of its children.
struct Parts {
    RectTransform* rect;
    Engine::CanvasGroup* group;
    InfoBoxHolder* holder;
    QuenorTMP* text;
    Engine::CanvasGroup* content;
    Engine::HorizontalLayoutGroup* layout;
    AnimatedLayoutElement* animated;
};

// Builds the hierarchy all three box sizes share. Nothing in it depends on the box class, so the
// sizes differ here only in font size, padding and arrow width; Finish adds the class itself.
Parts Build(GameObject& root, float fontSize, Engine::RectOffset padding, float arrowWidth) {
    Parts p{};
    p.rect = RectTransform::Ensure(&root);
    p.rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    p.rect->SetPivot({0.5f, 0.5f});
    // Only a starting size: the fitter added below sets both dimensions once the layout runs.
    p.rect->SetSizeDelta({160, 48});
    p.group = root.AddComponent<Engine::CanvasGroup>();
    auto* panel = root.AddComponent<Engine::Image>();
    panel->SetSprite(Engine::Sprites::Get("tooltip_frame"));
    panel->SetType(Engine::Image::Type::Sliced);
    panel->SetPixelsPerUnitMultiplier(2.4f);
    panel->SetRaycastTarget(true);
    p.layout = root.AddComponent<Engine::HorizontalLayoutGroup>();
    p.layout->SetPadding(padding);
    p.layout->SetChildAlignment(Engine::TextAnchor::MiddleCenter);
    // Without forced expansion the text isn't stretched over spare room, so it stays centred at
    // its own size.
    p.layout->SetChildForceExpandWidth(false);
    p.layout->SetChildForceExpandHeight(false);
    // Sizes the panel from the layout group's preferred size, which is the text plus the padding.
    // With the large box's padding, a text 100 wide and 20 high gives a panel of 144 by 52.
    auto* fitter = root.AddComponent<Engine::ContentSizeFitter>();
    fitter->SetHorizontalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetVerticalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);
    p.animated = root.AddComponent<AnimatedLayoutElement>();
    p.animated->contentSizeFitter = fitter;
    p.animated->layoutGroups = {p.layout};

    auto* textObject = GameObject::Create("Text", &root);
    RectTransform::Ensure(textObject);
    // A second canvas group, on the text alone, lets the content fade while the panel stays as it
    // is; the group on the root acts on panel, text and arrow together.
    p.content = textObject->AddComponent<Engine::CanvasGroup>();
    p.text = textObject->AddComponent<QuenorTMP>();
    p.text->SetFont(0);
    p.text->SetFontSize(fontSize);
    p.text->SetColor(AnimationExtensions::HexToColor("#F6F1E7"));
    p.text->SetAlignment(Engine::HorizontalAlignment::Center, Engine::VerticalAlignment::Middle);
    // The panel image is the raycast target for the whole box; text and arrow leave the pointer to
    // it.
    p.text->SetRaycastTarget(false);
    // One line: the box is fitted around it.
    p.text->SetEnableWordWrapping(false);

    // Outside the layout: its origin is the panel's centre whatever the panel's pivot.
    auto* space = GameObject::Create("ArrowSpace", &root);
    auto* spaceRect = RectTransform::Ensure(space);
    // Both anchors sit at the centre and the size is zero, so the holder's position below is
    // measured from that one point, however large the panel grows.
    spaceRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    spaceRect->SetSizeDelta({0, 0});
    spaceRect->SetAnchoredPosition({0, 0});
    // Otherwise the horizontal group would treat this object as a second item beside the text and
    // push the text off centre.
    space->AddComponent<Engine::LayoutElement>()->SetIgnoreLayout(true);
    auto* holderObject = GameObject::Create("ArrowHolder", space);
    auto* holderRect = RectTransform::Ensure(holderObject);
    holderRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // The pivot is at the middle of the bottom edge, so the holder turns and is placed about that
    // point. The height is half the width: 28 gives 28 by 14.
    holderRect->SetPivot({0.5f, 0});
    holderRect->SetSizeDelta({arrowWidth, arrowWidth * 0.5f});
    auto* arrowImage = GameObject::Create("Arrow", holderObject)->AddComponent<Engine::Image>();
    arrowImage->SetSprite(Engine::Sprites::Get("tooltip_arrow"));
    arrowImage->SetRaycastTarget(false);
    auto* arrowRect = RectTransform::Ensure(arrowImage->GameObject());
    // Stretched over the holder with no extra size, the arrow takes its dimensions from arrowWidth
    // alone.
    arrowRect->SetAnchors({0, 0}, {1, 1});
    arrowRect->SetSizeDelta({0, 0});
    // Overlap the panel's rounded edge by a pixel so no seam shows.
    arrowRect->SetAnchoredPosition({0, -1});
    p.holder = root.AddComponent<InfoBoxHolder>();
    p.holder->box = p.rect;
    p.holder->arrowHolder = holderRect;
    p.holder->arrow = arrowRect;
    return p;
}

// Adds the box component and wires it to the built parts. TBox must have all the fields set here.
// The root is switched off last, when the wiring is complete, so a built box stays hidden until
// something activates it.
template <class TBox> TBox* Finish(GameObject& root, const Parts& p) {
    auto* box = root.AddComponent<TBox>();
    box->rectTransform = p.rect;
    box->canvasGroup = p.group;
    box->infoBoxHolder = p.holder;
    box->textHolder = p.text;
    box->animatedLayoutElement = p.animated;
    box->contentCanvasGroup = p.content;
    root.SetActive(false);
    return box;
}

}  // namespace

void InfoBoxTemplates::Register() {
    Engine::Templates::Register("Shell/InfoBoxLarge", [](GameObject& root) {
        const Parts p = Build(root, 18, Engine::RectOffset{22, 22, 16, 16}, 28);
        Finish<InfoBoxLarge>(root, p);
    });
    Engine::Templates::Register("Shell/InfoBoxSmall", [](GameObject& root) {
        const Parts p = Build(root, 15, Engine::RectOffset{16, 16, 11, 11}, 22);
        auto* box = Finish<InfoBoxSmall>(root, p);
        // The small box has two fields of its own to fill. boxRectTransform is the same rectangle
        // Finish has already stored in rectTransform.
        box->mainLayoutGroup = p.layout;
        box->boxRectTransform = p.rect;
    });
    Engine::Templates::Register("Shell/InfoBoxTiny", [](GameObject& root) {
        const Parts p = Build(root, 12, Engine::RectOffset{10, 10, 6, 6}, 16);
        Finish<InfoBoxTiny>(root, p);
    });
}
