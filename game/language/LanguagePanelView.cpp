#include "game/language/LanguagePanelView.h"

#include "architecture/view/Button.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/text/QuenorTMP.h"

using Engine::Color;
using Engine::Vector2;

namespace {

Color Hex(unsigned rgb, float a = 1) {
    return Color(((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a);
}
const Color Ivory = Hex(0xF6F1E7), Panel = Hex(0xFFFDF8), Midnight = Hex(0x1E2A3A), Ink = Hex(0x2B2B2B), Gold = Hex(0xD9A441), Teal = Hex(0x2F7F86);
constexpr int SansSlot = 0, SansBoldSlot = 1, SerifBoldSlot = 4;

Engine::RectTransform* Rect(Engine::GameObject* go, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 size, Vector2 pos) {
    auto* rt = Engine::RectTransform::Ensure(go);
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

QuenorTMP* Label(Engine::GameObject* parent, float size, int slot, Color color) {
    auto* go = Engine::GameObject::Create("Text", parent);
    Rect(go, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* text = go->AddComponent<QuenorTMP>();
    text->SetFontSlot(slot);
    text->SetFontSize(size);
    text->SetColor(color);
    text->SetRaycastTarget(false);
    text->SetAlignment(Engine::HorizontalAlignment::Center, Engine::VerticalAlignment::Middle);
    return text;
}

// A coloured button with a centred label; the button's rectangle is set by the caller.
Quenor::Kelvar::Button* MakeButton(Engine::GameObject* go, Color fill, QuenorTMP** text, float fontSize, int slot, Color ink) {
    auto* image = go->AddComponent<Engine::Image>();
    auto* button = go->AddComponent<Quenor::Kelvar::Button>();
    button->SetTargetGraphic(image);
    // The control's tint would overwrite the colours the panel sets.
    button->SetTransition(Engine::Selectable::Transition::None);
    image->SetColor(fill);
    *text = Label(go, fontSize, slot, ink);
    return button;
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

    auto* backdrop = Engine::GameObject::Create("Backdrop", root);
    Rect(backdrop, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    backdrop->AddComponent<Engine::Image>()->SetColor(Midnight);

    auto* panel = Engine::GameObject::Create("Panel", root);
    Rect(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {920, 1560}, {0, 0});
    panel->AddComponent<Engine::Image>()->SetColor(Ivory);
    auto* stripe = Engine::GameObject::Create("TitleRule", panel);
    Rect(stripe, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {720, 8}, {0, -200});
    stripe->AddComponent<Engine::Image>()->SetColor(Gold);

    auto* title = Engine::GameObject::Create("Title", panel);
    Rect(title, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {800, 150}, {0, -110});
    view->titleText = Label(title, 84, SerifBoldSlot, Ink);

    auto* close = Engine::GameObject::Create("CloseButton", panel);
    Rect(close, {1, 1}, {1, 1}, {1, 1}, {200, 88}, {-24, -24});
    view->closeButton = MakeButton(close, Teal, &view->closeButtonText, 36, SansBoldSlot, Ivory);

    // The list: a masked viewport over the content the items live in.
    auto* scroll = Engine::GameObject::Create("Scroll", panel);
    Rect(scroll, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {800, 1000}, {0, -10});
    auto* viewport = Engine::GameObject::Create("Viewport", scroll);
    auto* viewportRect = Rect(viewport, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    viewport->AddComponent<Engine::Image>()->SetColor(Panel);
    viewport->AddComponent<Engine::RectMask2D>();
    auto* content = Engine::GameObject::Create("Content", viewport);
    view->content = Rect(content, {0, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    view->languageItemParent = content;
    view->scrollRect = scroll->AddComponent<Engine::ScrollRect>();
    view->scrollRect->SetViewport(viewportRect);
    view->scrollRect->SetContent(view->content);
    view->scrollRect->SetHorizontal(false);
    view->scrollRect->SetMovementType(Engine::ScrollRect::MovementType::Clamped);

    auto* play = Engine::GameObject::Create("PlayButton", panel);
    Rect(play, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {560, 150}, {0, 70});
    view->playButton = MakeButton(play, Gold, &view->playButtonText, 64, SansBoldSlot, Ink);
    return view;
}

LanguageItem LanguagePanelView::CreateItem(const std::string& name, const std::string& text, float y, bool isOther) {
    LanguageItem item;
    item.object = Engine::GameObject::Create(name, languageItemParent);
    item.rect = Rect(item.object, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {720, itemHeight}, {0, y});
    item.button = MakeButton(item.object, Panel, &item.text, 52, isOther ? SansSlot : SansBoldSlot, isOther ? Teal : Ink);
    item.background = item.object->GetComponent<Engine::Image>();
    item.group = item.object->AddComponent<Engine::CanvasGroup>();
    item.text->SetText(text);
    item.targetY = y;
    if (isOther) item.background->SetColor(Ivory);
    else SetItemOn(item, false);
    return item;
}

void LanguagePanelView::SetItemOn(LanguageItem& item, bool on) {
    if (!item.background) return;
    item.background->SetColor(on ? Gold : Color(0.91f, 0.89f, 0.85f, 1));
    item.text->SetColor(Ink);
}
