/*
 * Builds the prototype scene in code and runs its recycling list. Build creates the canvas first,
 * then the background, title, sample button, carousel and list, using small helpers for placing,
 * labels and scrollers. Each scroller gets a transparent touch layer and the same cached profile.
 * ScrollPrototypeList supplies the virtual list with three callbacks: Spawn and Despawn move rows
 * out of and into a pool, and the bind callback fills a row for its index.
 */
#include "game/ui/scroll/ScrollPrototypeScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/scroll/QuenorScroll.h"
#include "game/ui/scroll/QuenorScrollPagerDemo.h"
#include "game/ui/scroll/SandboxButtonInitializer.h"
#include "game/ui/sdf/SDFBox.h"
#include "game/ui/sdf/SDFRenderer.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/ButtonAnimationBehaviors.h"
#include "game/ui/widgets/TemplateBuilders.h"
#include "engine/core/TypeRegistry.h"

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;

namespace {

// Takes 0xRRGGBB and scales each byte to 0..1: 0xD9A441 has the bytes 217, 164 and 65, so about
// (0.85, 0.64, 0.25).
constexpr Color Hex(unsigned rgb, float a = 1) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, a};
}
constexpr Color Ivory = Hex(0xF6F1E7);
constexpr Color Panel = Hex(0xFFFDF8);
constexpr Color Midnight = Hex(0x1E2A3A);
constexpr Color Ink = Hex(0x2B2B2B);
constexpr Color Slate = Hex(0x8A94A6);
constexpr Color Gold = Hex(0xD9A441);

// The fixed positions below are in these units. Across, 16 + 328 + 16 = 360; upwards, the list
// spans 16 to 410 and the carousel 426 to 584, with the title and button above. Changing one size
// means moving its neighbours.
constexpr Vector2 Reference{360, 640};
// The frame's 328 less the inset of 4 on both sides, so one slot exactly fills the carousel's
// viewport and a page equals a slot.
constexpr float SlotWidth = 320;

// With both anchors and the pivot in the parent's lower left corner, the size delta is the plain
// size and the position is that of the rect's own lower left corner.
Engine::RectTransform* Place(GameObject* go, Vector2 bottomLeft, Vector2 size) {
    auto* rt = Engine::RectTransform::Ensure(go);
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(bottomLeft);
    return rt;
}

Engine::RectTransform* Fill(GameObject* go, float inset = 0) {
    auto* rt = Engine::RectTransform::Ensure(go);
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetPivot({0.5f, 0.5f});
    // On stretched anchors the size delta is added to the parent's size, so a margin is negative:
    // inset 4 in a 328 x 158 frame leaves 320 x 150.
    rt->SetSizeDelta({-2 * inset, -2 * inset});
    rt->SetAnchoredPosition({0, 0});
    return rt;
}

Engine::Text* Label(GameObject* parent, const char* name, const std::string& text, float size, Color color) {
    auto* go = GameObject::Create(name, parent);
    Fill(go);
    auto* label = go->AddComponent<Engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(Engine::HorizontalAlignment::Center, Engine::VerticalAlignment::Middle);
    // Labels lie over buttons and cards, so they must not catch the touches meant for those.
    label->SetRaycastTarget(false);
    return label;
}

// A transparent raycast target in front of the content: the scroller sees every touch first.
GameObject* Interceptor(GameObject* scroller) {
    auto* go = GameObject::Create("TouchInterceptor", scroller);
    Fill(go);
    // Alpha 0 hides the image, but it stays a raycast target, unlike the labels and rows, which
    // switch that off.
    go->AddComponent<Engine::Image>()->SetColor(Color(1, 1, 1, 0));
    return go;
}

// The object is its own viewport, so it needs its RectTransform before this call; both callers run
// Fill on it first. Both also get the same profile object, or null if the asset cannot be loaded.
QuenorScroll* Scroller(GameObject* go, QuenorScroll::Axis axis, Engine::RectTransform* content) {
    auto* scroll = go->AddComponent<QuenorScroll>();
    scroll->SetAxis(axis);
    scroll->SetViewport(Engine::RectTransform::Of(go));
    scroll->SetContent(content);
    scroll->SetProfile(QuenorScrollProfile::Load("QuenorScrollProfile"));
    return scroll;
}

// A button to try the press feel beside the scrolling.
void BuildSampleButton(GameObject* canvas) {
    auto* go = GameObject::Create("SampleButton", canvas);
    auto* rect = Place(go, {240, 596}, {104, 32});
    // Place leaves the pivot in the corner. It moves to the centre so that scaling works around
    // the middle of the button, and the position then shifts by half the size, 52 and 16, to keep
    // the rect where it was.
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition({240 + 52, 596 + 16});
    go->AddComponent<SDFBox>()->SetCornerRadius(CornerData<float>(16.0f));
    auto* shape = go->AddComponent<SDFSingleRenderer>();
    shape->SetColor(Gold);
    auto* button = TemplateBuilders::ButtonOn<BaseButtonView>(shape);
    Label(go, "Text", "Press", 18, Ink);
    auto* feel = go->AddComponent<DefaultButtonAnimationBehavior>();
    feel->targetRectTransform = rect;
    button->_buttonAnimationBehaviors = {feel};
}

void BuildCarousel(GameObject* canvas) {
    auto* frame = GameObject::Create("CarouselFrame", canvas);
    Place(frame, {16, 426}, {328, 158});
    frame->AddComponent<Engine::Image>()->SetColor(Midnight);

    auto* carousel = GameObject::Create("Carousel", frame);
    Fill(carousel, 4);
    carousel->AddComponent<Engine::RectMask2D>();
    auto* content = GameObject::Create("Content", carousel);
    auto* contentRect = Engine::RectTransform::Ensure(content);
    // Pinned to the left edge and stretched in height: the width is the fixed 3 x 320 = 960, while
    // a height delta of 0 follows the viewport.
    contentRect->SetAnchors({0, 0}, {0, 1});
    contentRect->SetPivot({0, 0.5f});
    contentRect->SetSizeDelta({SlotWidth * 3, 0});
    contentRect->SetAnchoredPosition({0, 0});

    std::vector<Engine::Text*> labels;
    std::vector<Engine::Image*> backgrounds;
    for (int i = 0; i < 3; ++i) {
        auto* slot = GameObject::Create("Slot" + std::to_string(i), content);
        auto* rect = Engine::RectTransform::Ensure(slot);
        rect->SetAnchors({0, 0}, {0, 1});
        rect->SetPivot({0, 0.5f});
        rect->SetSizeDelta({SlotWidth, 0});
        // The slots start at 0, 320 and 640, the offsets of pages 0, 1 and 2.
        rect->SetAnchoredPosition({SlotWidth * static_cast<float>(i), 0});
        auto* card = GameObject::Create("Card", slot);
        // The inset leaves a gap of 20 between neighbouring cards without making the slots
        // narrower than a page.
        Fill(card, 10);
        backgrounds.push_back(card->AddComponent<Engine::Image>());
        labels.push_back(Label(card, "Month", "", 34, Ink));
    }
    // Created after Content, because later siblings lie in front.
    Interceptor(carousel);

    auto* scroll = Scroller(carousel, QuenorScroll::Axis::Horizontal, contentRect);
    scroll->SetSnapEnabled(true);
    scroll->SetSnapMode(QuenorScroll::SnapMode::Paging);
    // Page 1 is the middle slot, which leaves one neighbour on each side; the pager demo reads
    // this value to work out the slots' months.
    scroll->SetHomePage(1);
    auto* demo = carousel->AddComponent<QuenorScrollPagerDemo>();
    demo->SetScroll(scroll);
    demo->SetSlotLabels(labels);
    demo->SetSlotBackgrounds(backgrounds);
}

void BuildList(GameObject* canvas) {
    auto* frame = GameObject::Create("ListFrame", canvas);
    Place(frame, {16, 16}, {328, 394});
    frame->AddComponent<Engine::Image>()->SetColor(Slate);

    auto* viewport = GameObject::Create("List", frame);
    Fill(viewport, 4);
    viewport->AddComponent<Engine::RectMask2D>();
    auto* content = GameObject::Create("Content", viewport);
    auto* contentRect = Engine::RectTransform::Ensure(content);
    // Anchored to the top edge with the pivot at the top, so a change of height moves the lower
    // end and leaves the first row in place.
    contentRect->SetAnchors({0, 1}, {1, 1});
    contentRect->SetPivot({0, 1});
    contentRect->SetSizeDelta({0, 0});
    contentRect->SetAnchoredPosition({0, 0});
    Interceptor(viewport);

    auto* scroll = Scroller(viewport, QuenorScroll::Axis::Vertical, contentRect);
    viewport->AddComponent<ScrollPrototypeList>()->Configure(scroll, contentRect);
}

}  // namespace

void ScrollPrototypeList::Configure(QuenorScroll* scroll, Engine::RectTransform* content) {
    _data.resize(RowCount);
    // Numbers run from 1 while indices run from 0, so index 0 shows "Row 1" and index 999 "Row
    // 1000".
    for (int i = 0; i < RowCount; ++i) _data[static_cast<std::size_t>(i)] = i + 1;
    // Falls back to 320 when the content has no width yet, which equals the 328 frame less its two
    // insets of 4. The cells then come out 308 wide.
    const float width = content->Size().x > 0 ? content->Size().x : 320;
    _list.Configure(
        scroll, content, {width - 12, 40}, {0, 4}, {6, 6, 6, 6}, 1, VirtualScrollAxis::Vertical,
        [this](Engine::RectTransform* parent) { return Spawn(parent); }, [this](ScrollPrototypeRow* row) { Despawn(row); },
        [](ScrollPrototypeRow* row, const int& number, int index) {
            // A recycled row still carries its previous look, so each bind has to set both the
            // colour and the text.
            row->background->SetColor(index % 2 == 0 ? Panel : Ivory);
            row->label->SetText("Row " + std::to_string(number));
        },
        2);
    // Passes the address of the member, so the numbers have to be in place before this call.
    _list.SetData(&_data);
}

// Takes the row pooled last, if there is one. A reused row keeps the parent it was created under,
// so parent matters only for new rows; this works because the list has a single content object.
ScrollPrototypeRow* ScrollPrototypeList::Spawn(Engine::RectTransform* parent) {
    if (!_pool.empty()) {
        auto* row = _pool.back();
        _pool.pop_back();
        row->GameObject()->SetActive(true);
        return row;
    }
    auto* go = GameObject::Create("Row", parent->GameObject());
    Engine::RectTransform::Ensure(go);
    auto* row = go->AddComponent<ScrollPrototypeRow>();
    row->background = go->AddComponent<Engine::Image>();
    // The row's images and label take no touches, so dragging is left to the interceptor.
    row->background->SetRaycastTarget(false);
    auto* accent = GameObject::Create("Accent", go);
    auto* accentRect = Engine::RectTransform::Ensure(accent);
    accentRect->SetAnchors({0, 0}, {0, 1});
    accentRect->SetPivot({0, 0.5f});
    accentRect->SetSizeDelta({6, 0});
    accentRect->SetAnchoredPosition({0, 0});
    auto* bar = accent->AddComponent<Engine::Image>();
    bar->SetColor(Gold);
    bar->SetRaycastTarget(false);
    row->label = Label(go, "Label", "", 18, Ink);
    return row;
}

// The row is switched off, not destroyed, and stays under its parent. Its text and colour remain
// until the next bind.
void ScrollPrototypeList::Despawn(ScrollPrototypeRow* row) {
    row->GameObject()->SetActive(false);
    _pool.push_back(row);
}

namespace ScrollPrototypeScene {

GameObject* Build() {
    auto* canvasObject = GameObject::Create("ScrollPrototypeCanvas");
    canvasObject->AddComponent<Engine::Canvas>();
    auto* scaler = canvasObject->AddComponent<Engine::CanvasScaler>();
    scaler->SetUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(Reference);
    scaler->SetScreenMatchMode(Engine::CanvasScaler::ScreenMatchMode::Expand);
    canvasObject->AddComponent<Engine::GraphicRaycaster>();
    // Brings the canvas up to date now rather than later in the frame, because
    // ScrollPrototypeList::Configure reads the content's width during this same Build.
    Engine::Canvas::ForceUpdateCanvases();

    // Comes first among the children so that it is drawn behind the others.
    auto* background = GameObject::Create("Background", canvasObject);
    Fill(background);
    background->AddComponent<Engine::Image>()->SetColor(Ivory);

    auto* title = GameObject::Create("Title", canvasObject);
    Place(title, {16, 594}, {216, 36});
    Label(title, "Text", "Scroll prototype", 24, Ink);
    BuildSampleButton(canvasObject);
    // No screen controller here: the initializer gives the buttons their feel.
    canvasObject->AddComponent<SandboxButtonInitializer>();

    BuildCarousel(canvasObject);
    BuildList(canvasObject);
    return canvasObject;
}

}  // namespace ScrollPrototypeScene

// Type descriptions of ScrollPrototypeScene.h.
LEXORA_TYPE(ScrollPrototypeRow, "ScrollPrototypeRow") { t.Module("Game").Base<Engine::Component>(); }
LEXORA_TYPE(ScrollPrototypeList, "ScrollPrototypeList") { t.Module("Game").Base<Engine::Component>(); }
