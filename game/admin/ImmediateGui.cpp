/*
 * Turns the drawing calls of one pass into pooled engine/ui objects. RunPass resets the layout,
 * calls onGui, then hides the part of the pool that the pass did not reach. A control takes its
 * slot through Next and is placed by Put, at once in a column but only at EndHorizontal in a row,
 * because the shared width depends on how many elements the row holds. Taps arrive between passes
 * as slot indices in _clicked, and Button answers them in the next pass. Awake must run before the
 * first pass, since RunPass uses the _viewport it creates.
 */
#include "game/admin/ImmediateGui.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/core/TypeRegistry.h"

using Engine::Vector2;

namespace {

constexpr Engine::Color BoxColour(0.07f, 0.08f, 0.1f, 0.92f);
constexpr Engine::Color ButtonColour(0.27f, 0.3f, 0.34f, 1);
constexpr Engine::Color InkColour(0.94f, 0.95f, 0.96f, 1);
// Pixels left below each row by Advance, and between the elements that share a row.
constexpr float RowGap = 4;

// Anchors and pivot all sit in the top left corner, so an anchored position is the offset of the
// object's own top left corner from its parent's. Put relies on this.
Engine::RectTransform* TopLeft(Engine::GameObject* go) {
    auto* rect = Engine::RectTransform::Ensure(go);
    rect->SetAnchors(Vector2(0, 1), Vector2(0, 1));
    rect->SetPivot(Vector2(0, 1));
    return rect;
}

float ButtonHeight(const ImmediateGui::Style& style) { return style.fontSize * 1.9f; }

}  // namespace

// Records the slot, not the text. The set makes several taps on one button before the next pass
// count as one.
void ImmediateGuiClick::OnPointerClick(Engine::PointerEventData&) {
    if (gui) gui->_clicked.insert(index);
}

// Builds the fixed objects: a canvas sorted at SortingOrder, and in it the masked viewport with
// the content that scrolls. Boxes and controls outside the scroll view become children of _root,
// those inside it children of _content.
void ImmediateGui::Awake() {
    _root = Engine::GameObject::Create("ImmediateGui", GameObject());
    auto* canvas = _root->AddComponent<Engine::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(SortingOrder);
    _root->AddComponent<Engine::GraphicRaycaster>();
    _viewport = Engine::GameObject::Create("ScrollView", _root);
    TopLeft(_viewport);
    _viewport->AddComponent<Engine::RectMask2D>();
    auto* catcher = _viewport->AddComponent<Engine::Image>();
    catcher->SetColor(Engine::Color(0, 0, 0, 0));
    catcher->SetRaycastTarget(true);   // a drag anywhere in the view scrolls it
    _content = Engine::GameObject::Create("Content", _viewport);
    TopLeft(_content);
    _scrollRect = _viewport->AddComponent<Engine::ScrollRect>();
    _scrollRect->SetContent(Engine::RectTransform::Of(_content));
    _scrollRect->SetHorizontal(false);
    _scrollRect->SetVertical(true);
    _scrollRect->SetMovementType(Engine::ScrollRect::MovementType::Clamped);
    _scrollRect->SetInertia(false);
    _scrollRect->SetScrollSensitivity(40);
}

void ImmediateGui::LateUpdate() { RunPass(); }

void ImmediateGui::RunPass() {
    _used = 0;
    _cursor = 0;
    _area = Engine::Rect();
    _inScroll = _inRow = _scrollUsed = false;
    _row.clear();
    if (onGui) onGui();
    // Must follow onGui, because Button reads the set while the pass runs. Clearing it here makes
    // a tap count for one pass only, and drops a tap whose button was not drawn again.
    _clicked.clear();
    // If the last pass used 5 slots and this one 3, slots 3 and 4 are switched off but kept for
    // later passes.
    for (std::size_t i = static_cast<std::size_t>(_used); i < _pool.size(); ++i) _pool[i].object->SetActive(false);
    _viewport->SetActive(_scrollUsed);
}

// Hands out the next slot, reusing its object if it is of the wanted kind. When slot 2 held a
// label and a button is now asked for, the label is destroyed and a new button takes slot 2,
// leaving the other slots alone. A reused object keeps its old text, colour and size, so the
// caller sets what it needs. The reference holds only until a later call grows _pool, which is why
// rows remember indices.
ImmediateGui::Element& ImmediateGui::Next(bool button, Engine::GameObject* parent) {
    const int index = _used++;
    if (index >= static_cast<int>(_pool.size()) || _pool[static_cast<std::size_t>(index)].button != button) {
        Element e;
        e.button = button;
        e.object = Engine::GameObject::Create(button ? "Button" : "Label", parent);
        TopLeft(e.object);
        e.image = e.object->AddComponent<Engine::Image>();
        auto* textObject = Engine::GameObject::Create("Text", e.object);
        auto* textRect = Engine::RectTransform::Ensure(textObject);
        textRect->SetAnchors(Vector2(0, 0), Vector2(1, 1));
        textRect->SetSizeDelta(Vector2(button ? -8.0f : 0.0f, 0));
        e.text = textObject->AddComponent<Engine::Text>();
        e.text->SetColor(InkColour);
        e.text->SetRaycastTarget(false);
        if (button) {
            e.image->SetColor(ButtonColour);
            e.image->SetRaycastTarget(true);
            e.text->SetAlignment(Engine::HorizontalAlignment::Center, Engine::VerticalAlignment::Middle);
            e.text->SetEnableWordWrapping(false);
            auto* click = e.object->AddComponent<ImmediateGuiClick>();
            click->gui = this;
            // Fixed once at creation, which is enough because an element stays in the slot it was
            // made for.
            click->index = index;
        } else {
            e.image->SetColor(Engine::Color(0, 0, 0, 0));
            e.image->SetRaycastTarget(false);
            e.text->SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Top);
            e.text->SetEnableWordWrapping(true);
        }
        if (index < static_cast<int>(_pool.size())) {
            Engine::Destroy(_pool[static_cast<std::size_t>(index)].object);
            _pool[static_cast<std::size_t>(index)] = e;
        } else {
            _pool.push_back(e);
        }
    }
    Element& e = _pool[static_cast<std::size_t>(index)];
    // The same slot can fall inside the scroll view in one pass and outside it in the next.
    if (e.object->Parent() != parent) e.object->SetParent(parent, false);
    e.object->SetActive(true);
    return e;
}

// Takes y going down and negates it for the anchored position, whose y goes up. In an area at (10,
// 20), a control at (0, 30) lands at (10, -50). Negative sizes, as from a row too narrow for its
// spaces, become 0.
void ImmediateGui::Put(int element, float x, float y, float width, float height) {
    auto* rect = Engine::RectTransform::Of(_pool[static_cast<std::size_t>(element)].object);
    // Inside the scroll view the content is the origin; elsewhere the open area's corner.
    if (!_inScroll) {
        x += _area.x;
        y += _area.y;
    }
    rect->SetAnchoredPosition(Vector2(x, -y));
    rect->SetSizeDelta(Vector2(std::max(0.0f, width), std::max(0.0f, height)));
}

void ImmediateGui::Advance(float height) { _cursor += height + RowGap; }

void ImmediateGui::Box(Engine::Rect rect) {
    Element& e = Next(false, _root);
    e.image->SetColor(BoxColour);
    e.text->SetText("");
    const Engine::Rect area = _area;
    // Put adds the area's corner, so the area is emptied for this one call to keep the box in
    // screen coordinates even inside an open area.
    _area = Engine::Rect();
    Put(_used - 1, rect.x, rect.y, rect.width, rect.height);
    _area = area;
}

void ImmediateGui::BeginArea(Engine::Rect rect) {
    _area = rect;
    _cursor = 0;
}

void ImmediateGui::EndArea() { _area = Engine::Rect(); }

Vector2 ImmediateGui::BeginScrollView(Vector2 scroll) {
    _inScroll = _scrollUsed = true;
    auto* view = TopLeft(_viewport);
    view->SetAnchoredPosition(Vector2(_area.x, -_area.y));
    view->SetSizeDelta(Vector2(_area.width, _area.height));
    // Draws the view over the boxes and controls that are its siblings under _root.
    _viewport->SetAsLastSibling();
    auto* content = Engine::RectTransform::Of(_content);
    // The player's scrolling wins over the position handed in, which only starts the view.
    const Vector2 now(0, content->AnchoredPosition().y);
    if (now.y == 0 && scroll.y != 0) content->SetAnchoredPosition(Vector2(0, scroll.y));
    _cursor = 0;
    return Vector2(0, content->AnchoredPosition().y);
}

void ImmediateGui::EndScrollView() {
    // The cursor started from 0 in BeginScrollView, so it now holds the height of all that was
    // drawn, and this size sets how far the view can scroll.
    Engine::RectTransform::Of(_content)->SetSizeDelta(Vector2(_area.width, _cursor));
    _inScroll = false;
}

void ImmediateGui::BeginHorizontal() {
    _inRow = true;
    _row.clear();
}

// Lays out the collected row: spaces keep their width and the elements split the rest equally.
// With a width of 400, a button, Space(10) and a button, each button gets (400 - 10 - 4) / 2 =
// 193; the first starts at 0, the second at 193 + 4 + 10 = 207 and ends at 400. The tallest item
// sets the row's height.
void ImmediateGui::EndHorizontal() {
    _inRow = false;
    float fixed = 0, height = 0;
    int shared = 0;
    for (const RowItem& item : _row) {
        if (item.fixedWidth >= 0) fixed += item.fixedWidth;
        else ++shared;
        height = std::max(height, item.height);
    }
    const float gaps = static_cast<float>(std::max(0, shared - 1)) * RowGap;
    // A row of spaces alone has nothing to share, so the division by zero is avoided.
    const float each = shared > 0 ? (_area.width - fixed - gaps) / static_cast<float>(shared) : 0;
    float x = 0;
    for (const RowItem& item : _row) {
        if (item.fixedWidth >= 0) {
            x += item.fixedWidth;
            continue;
        }
        Put(item.element, x, _cursor, each, item.height);
        x += each + RowGap;
    }
    _row.clear();
    Advance(height);
}

void ImmediateGui::Space(float pixels) {
    // Element -1 marks an item without a pooled object; the layout skips it by its fixed width, so
    // the index never reaches Put.
    if (_inRow) _row.push_back({-1, 0, pixels});
    else _cursor += pixels;
}

void ImmediateGui::Label(const std::string& text, const Style& style) {
    Engine::GameObject* parent = _inScroll ? _content : _root;
    Element& e = Next(false, parent);
    const int index = _used - 1;
    // The slot may have been a Box in the last pass, which would leave its background behind the
    // text.
    e.image->SetColor(Engine::Color(0, 0, 0, 0));
    e.text->SetText(text);
    e.text->SetFontSize(style.fontSize);
    e.text->SetBold(style.bold);
    auto* rect = Engine::RectTransform::Of(e.object);
    // The width has to be set before the lines are counted, since the text wraps to it. At font
    // size 22, two lines give 2 * 22 * 1.3 = 57.2 pixels; an empty text still takes one line.
    rect->SetSizeDelta(Vector2(_area.width, style.fontSize * 1.3f));
    const int lines = std::max(1, e.text->GetTextInfo().lineCount);
    const float height = static_cast<float>(lines) * style.fontSize * 1.3f;
    if (_inRow) {
        _row.push_back({index, height, -1});
        return;
    }
    Put(index, 0, _cursor, _area.width, height);
    Advance(height);
}

bool ImmediateGui::Button(const std::string& text, const Style& style) {
    Engine::GameObject* parent = _inScroll ? _content : _root;
    Element& e = Next(true, parent);
    const int index = _used - 1;
    e.text->SetText(text);
    e.text->SetFontSize(style.fontSize);
    // A long label shrinks to its button rather than spilling over the next one.
    e.text->SetEnableAutoSizing(true);
    // At font size 22 the text may shrink to 7.7; at 10 the floor of 6 applies instead of 3.5.
    e.text->SetFontSizeMin(std::max(6.0f, style.fontSize * 0.35f));
    e.text->SetFontSizeMax(style.fontSize);
    const float height = ButtonHeight(style);
    if (_inRow) _row.push_back({index, height, -1});
    else {
        Put(index, 0, _cursor, _area.width, height);
        Advance(height);
    }
    // Matches by slot, so a tap reaches the right button when the pass draws the same number of
    // controls before it as the pass that was tapped.
    return _clicked.count(index) > 0;
}

// Reads the first _used slots, which stay as the last pass left them. A Box is listed too, with an
// empty text.
std::vector<ImmediateGui::Shown> ImmediateGui::ShownElements() const {
    std::vector<Shown> shown;
    for (int i = 0; i < _used; ++i) {
        const Element& e = _pool[static_cast<std::size_t>(i)];
        shown.push_back({e.object, e.text->GetText(), e.button});
    }
    return shown;
}

Engine::GameObject* ImmediateGui::FindButton(const std::string& text) const {
    for (const Shown& s : ShownElements())
        if (s.button && s.text == text) return s.object;
    return nullptr;
}

// Type descriptions of ImmediateGui.h.
LEXORA_TYPE(ImmediateGui, "ImmediateGui") { t.Base<Engine::Component>(); }
LEXORA_TYPE(ImmediateGuiClick, "ImmediateGuiClick") { t.Base<Engine::Component>(); }
