/*
 * Builds the language panel's objects in code and keeps the panel's height in step with its list.
 * Create makes the canvas, the frame and an empty scroll view and returns a view whose fields
 * point at those objects; the caller then adds rows with CreateItem and sets the content's height.
 * FitToContent, run from LateUpdate, reads that height and sizes the list and the panel around it.
 * A height that is animated is therefore followed frame by frame, without a call from whoever
 * changes it.
 */
#include "game/language/LanguagePanelView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/animation/AnimatableMono.h"
#include "game/ui/sdf/SDFBox.h"
#include "game/ui/sdf/SDFRenderer.h"
#include "game/ui/sdf/ShaderUtilities.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/ButtonAnimationBehaviors.h"
#include "game/ui/widgets/TemplateBuilders.h"
#include "game/ui/widgets/ToggleGroup.h"
#include "engine/core/TypeRegistry.h"

using Engine::Color;
using Engine::Vector2;
using TemplateBuilders::Hex;

namespace {

const Color Midnight = Hex("#1E2A3A"), Panel = Hex("#FFFDF8"), Ink = Hex("#2B2B2B"), Gold = Hex("#D9A441"),
            Teal = Hex("#2F7F86"), Sand = Hex("#EFE8DA"), OnTeal = Hex("#F6F1E7");
constexpr int SansSlot = 0, SansBoldSlot = 1, SerifBoldSlot = 4;
constexpr float PanelRadius = 32, ButtonRadius = 24;

// The size is added to the span between the anchors: with equal anchors it is the plain size, with
// stretched ones a difference from the parent. A width of -32 on anchors 0 to 1 means 32 units
// narrower than the parent, 16 on each side for a centred pivot.
Engine::RectTransform* Rect(Engine::GameObject* go, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 size, Vector2 pos) {
    auto* rt = Engine::RectTransform::Ensure(go);
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

// The panel is shown in the language-selection scene, which has no font controller: slots directly.
QuenorTMP* Label(Engine::GameObject* parent, float size, int slot, Color color) {
    auto* go = Engine::GameObject::Create("Text", parent);
    Rect(go, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-32, 0}, {0, 0});
    auto* text = go->AddComponent<QuenorTMP>();
    text->SetFontSlot(slot);
    text->SetFontSize(size);
    text->SetColor(color);
    // Labels take no raycasts, so a press on the text lands on the button's shape behind it.
    text->SetRaycastTarget(false);
    text->SetAlignment(Engine::HorizontalAlignment::Center, Engine::VerticalAlignment::Middle);
    text->SetEnableAutoSizing(true);
    // Long texts shrink to fit, but no further than 60 percent: a label of size 52 may go down to
    // 31.2.
    text->SetFontSizeMin(size * 0.6f);
    text->SetFontSizeMax(size);
    return text;
}

// A rounded shape on the object, filled with the colour.
SDFSingleRenderer* Rounded(Engine::GameObject* go, float radius, Color fill) {
    go->AddComponent<SDFBox>()->SetCornerRadius(CornerData<float>(radius));
    auto* shape = go->AddComponent<SDFSingleRenderer>();
    shape->SetColor(fill);
    return shape;
}

// A button on a rounded shape that shrinks a little while pressed, with a centred label.
BaseButtonView* MakeButton(Engine::GameObject* go, Color fill, float fontSize, int slot, Color ink, SDFSingleRenderer** shape = nullptr) {
    auto* background = Rounded(go, ButtonRadius, fill);
    background->SetRaycastTarget(true);
    auto* view = TemplateBuilders::ButtonOn<BaseButtonView>(background);
    background->SetColor(fill);   // the control tints its graphic when it is made
    view->buttonText = Label(go, fontSize, slot, ink);
    auto* press = go->AddComponent<DefaultButtonAnimationBehavior>();
    press->targetRectTransform = view->selfRectTransform;
    press->pressedScale = 0.97f;
    // The list starts with the press effect alone. CreateItem appends a language row's toggle to
    // it afterwards, so assigning the list again later would drop the press effect.
    view->_buttonAnimationBehaviors = {press};
    if (shape) *shape = background;
    return view;
}

}  // namespace

LanguagePanelView* LanguagePanelView::Create(Engine::GameObject* parent) {
    auto* root = Engine::GameObject::Create("LanguagePanelView", parent);
    auto* canvas = root->AddComponent<Engine::Canvas>();
    canvas->SetSortingOrder(50);
    auto* scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->SetUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetScreenMatchMode(Engine::CanvasScaler::ScreenMatchMode::Expand);
    root->AddComponent<Engine::GraphicRaycaster>();
    auto* view = root->AddComponent<LanguagePanelView>();
    view->_screen = Engine::RectTransform::Ensure(root);

    auto* backdrop = Engine::GameObject::Create("Backdrop", root);
    Rect(backdrop, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    backdrop->AddComponent<Engine::Image>()->SetColor(Midnight);

    auto* panel = Engine::GameObject::Create("Panel", root);
    // The panel starts at 250 + 260 = 510 units, its height around an empty list; FitToContent
    // adds the list's height once the content has one.
    view->panel = Rect(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {920, ChromeTop + ChromeBottom}, {0, 0});
    Rounded(panel, PanelRadius, Panel);

    auto* title = Engine::GameObject::Create("Title", panel);
    Rect(title, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {760, 150}, {0, -110});
    view->titleText = Label(title, 84, SerifBoldSlot, Ink);
    auto* rule = Engine::GameObject::Create("TitleRule", panel);
    Rect(rule, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {720, 8}, {0, -200});
    Rounded(rule, 4, Gold);

    auto* close = Engine::GameObject::Create("CloseButton", panel);
    Rect(close, {1, 1}, {1, 1}, {1, 1}, {200, 88}, {-24, -24});
    view->closeButton = MakeButton(close, Teal, 36, SansBoldSlot, OnTeal);

    // The list: a masked scroll view under the rule, the items on its content.
    auto* scroll = Engine::GameObject::Create("Scroll", panel);
    view->list = Rect(scroll, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {800, 0}, {0, -ChromeTop});
    auto* viewport = Engine::GameObject::Create("Viewport", scroll);
    auto* viewportRect = Rect(viewport, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // A clear graphic so that drags and the wheel over the gaps between items reach the scroll view.
    viewport->AddComponent<Engine::Image>()->SetColor(Color(1, 1, 1, 0));
    viewport->AddComponent<Engine::RectMask2D>();
    auto* content = Engine::GameObject::Create("Content", viewport);
    // The content hangs from the viewport's top edge but pivots on its centre, so a change of
    // height moves both of its edges. Code that resizes it has to set the scroll position
    // afterwards.
    view->content = Rect(content, {0, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    view->languageItemParent = content;
    view->toggleGroup = content->AddComponent<ToggleGroup>();
    view->scrollRect = scroll->AddComponent<Engine::ScrollRect>();
    view->scrollRect->SetViewport(viewportRect);
    view->scrollRect->SetContent(view->content);
    view->scrollRect->SetHorizontal(false);
    view->scrollRect->SetMovementType(Engine::ScrollRect::MovementType::Clamped);

    auto* play = Engine::GameObject::Create("PlayButton", panel);
    Rect(play, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {560, 150}, {0, 70});
    view->playButton = MakeButton(play, Gold, 64, SansBoldSlot, Ink);
    return view;
}

LanguageItem LanguagePanelView::CreateItem(const std::string& name, const std::string& text, float y, bool isOther) {
    LanguageItem item;
    item.object = Engine::GameObject::Create(name, languageItemParent);
    // y runs from the content's top edge to the row's top edge and is negative going down: with
    // height 136 and spacing 8, a row at -10 is followed by one at -154.
    item.rect = Rect(item.object, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {720, itemHeight}, {0, y});
    item.button = MakeButton(item.object, isOther ? Panel : Sand, 52, isOther ? SansSlot : SansBoldSlot, isOther ? Teal : Ink,
                             &item.background);
    item.group = item.button->selfCanvasGroup;
    item.text = item.button->buttonText;
    item.text->SetText(text);
    item.targetY = y;
    if (isOther) {
        // A teal outline: a link to more, not a choice.
        auto material = ShaderUtilities::CreateMaterial();
        material->EnableKeyword(ShaderUtilities::Keyword_STROKE);
        material->SetColor(ShaderUtilities::ID_StrokeColor, Teal);
        material->SetFloat(ShaderUtilities::ID_StrokeWidth, 4);
        material->SetFloat(ShaderUtilities::ID_StrokeOffsetType, 2);
        item.background->SetMaterial(material);
        // Returns before a toggle is made, so item.toggle stays null for this button and must not
        // be used on it.
        return item;
    }
    // The chosen language turns gold, the others fade back to sand.
    auto* look = item.object->AddComponent<AnimatableColor>();
    look->target = item.background;
    look->enabledValue = Gold;
    look->disabledValue = Sand;
    look->_duration = 0.15f;
    item.toggle = item.object->AddComponent<ToggleButtonAnimationBehaviour>();
    item.toggle->toggleAnimations = {look};
    item.button->_buttonAnimationBehaviors.push_back(item.toggle);
    item.toggle->SetGroup(toggleGroup);
    return item;
}

void LanguagePanelView::FitToContent() {
    if (!panel || !list || !content || !_screen) return;
    // On a screen 1920 units tall the room is 1920 - 160 - 250 - 260 = 1250. Eight rows, 10 + 8 *
    // 144 = 1162, fit whole and the panel becomes 1672 high; nine rows, 1306, are cut to 1250.
    const float room = _screen->GetRect().height - 2 * ScreenMargin - ChromeTop - ChromeBottom;
    // On a screen lower than the margins and the frame together the room is negative; the outer
    // max then keeps the list at 0.
    const float listHeight = std::max(0.0f, std::min(content->SizeDelta().y, room));
    // This runs every frame, so it has to stop when the height is unchanged. Otherwise the scroll
    // position would be put back to the top each frame and the player could not scroll.
    if (std::fabs(list->SizeDelta().y - listHeight) < 0.01f) return;
    list->SetSizeDelta({list->SizeDelta().x, listHeight});
    panel->SetSizeDelta({panel->SizeDelta().x, ChromeTop + ChromeBottom + listHeight});
    // A list that grew or shrank shows its first rows.
    if (scrollRect) scrollRect->SetVerticalNormalizedPosition(1);
}

// Type descriptions of LanguagePanelView.h.
LEXORA_TYPE(LanguagePanelView, "LanguagePanelView") { t.Base<Engine::Component>(); }
