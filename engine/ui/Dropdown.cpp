/*
 * Builds, fills and tears down the list of a drop-down, and keeps the chosen index and the caption
 * in step. Show creates the blocker and the list afresh at each opening and Hide destroys both, so
 * the rows hold the options as they were when the list opened. A click on a row passes from
 * DropdownItem to Choose, which closes the list and then sets the value; a click on the blocker
 * goes straight to Hide. _list doubles as the open flag, so it has to be nulled whenever the list
 * goes away.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {

namespace {

// Above every screen and popup of the game.
constexpr int ListSortingOrder = 30000;

// Ties the rect to all four edges of its parent. The insets are left, top, right, bottom in x, y,
// z, w: (28, 2, 16, 2) gives offsetMin (28, 2) and offsetMax (-16, -2), because the right and top
// edges move inwards by negative offsets.
RectTransform* Stretched(Engine::GameObject* go, Vector4 insets = {}) {
    auto* rect = RectTransform::Ensure(go);
    rect->SetAnchors(Vector2(0, 0), Vector2(1, 1));
    rect->SetPivot(Vector2(0.5f, 0.5f));
    rect->SetOffsetMin(Vector2(insets.x, insets.w));
    rect->SetOffsetMax(Vector2(-insets.z, -insets.y));
    return rect;
}

// The raycaster has to come with the canvas: EventSystem::RaycastAll skips graphics whose nearest
// canvas has none, so rows and blocker would get no clicks.
void OwnCanvas(Engine::GameObject* go, int order) {
    auto* canvas = go->AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(order);
    go->AddComponent<GraphicRaycaster>();
}

}  // namespace

void DropdownBlocker::OnPointerClick(PointerEventData&) {
    if (owner) owner->Hide();
}

void DropdownItem::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsInteractable() || !owner) return;
    owner->Choose(index);
}

void Dropdown::SetOptions(std::vector<OptionData> options) {
    _options = std::move(options);
    // An index past the new end is dropped, not clamped, and the listeners are not called: value 4
    // with three new options becomes -1.
    if (_value >= static_cast<int>(_options.size())) _value = -1;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) _options.push_back({t, true});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    _options.clear();
    _value = -1;
    RefreshShownValue();
}

void Dropdown::SetValue(int index) { Set(index, true); }
void Dropdown::SetValueWithoutNotify(int index) { Set(index, false); }

void Dropdown::Set(int index, bool notify) {
    // With three options an index of 9 becomes 2. With no options both bounds are -1, so the
    // result is -1.
    index = std::clamp(index, -1, static_cast<int>(_options.size()) - 1);
    const bool changed = index != _value;
    _value = index;
    RefreshShownValue();
    // Runs last, so a listener already finds the new value and caption in place.
    if (changed && notify) _onValueChanged.Invoke(_value);
}

std::string Dropdown::SelectedText() const {
    return _value >= 0 && _value < static_cast<int>(_options.size()) ? _options[_value].text : std::string();
}

void Dropdown::RefreshShownValue() {
    if (captionText) captionText->SetText(SelectedText());
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    if (IsExpanded()) Hide();
    else Show();
}

void Dropdown::Choose(int index) {
    // Checked against the current options, which may have changed since the rows were built. A
    // refused index leaves the list open.
    if (index < 0 || index >= static_cast<int>(_options.size()) || !_options[index].selectable) return;
    // Closing first lets a value listener find the list closed and open it again if it wants.
    // Picking the row already chosen just closes the list, since Set sees no change.
    Hide();
    SetValue(index);
}

void Dropdown::Show() {
    if (IsExpanded() || !IsActiveAndEnabled()) return;
    auto* canvas = GameObject()->GetComponentInParent<Canvas>();
    Canvas* root = canvas ? canvas->RootCanvas() : nullptr;
    if (!root) return;

    // Placed under the root canvas and not under the control, so that stretching it covers the
    // whole canvas.
    _blocker = Engine::GameObject::Create("Blocker", root->GameObject());
    Stretched(_blocker);
    // One step below the list, 29999 against 30000, so a tap on a row hits the row and a tap
    // elsewhere hits the blocker.
    OwnCanvas(_blocker, ListSortingOrder - 1);
    auto* shade = _blocker->AddComponent<Image>();
    // Fully transparent: it dims nothing, but as a raycast target it still takes the tap.
    shade->SetColor(Color(0, 0, 0, 0));
    shade->SetRaycastTarget(true);
    _blocker->AddComponent<DropdownBlocker>()->owner = this;

    // The list hangs under the control, as wide as it, and scrolls when the options do not fit.
    const float contentHeight = itemHeight * static_cast<float>(_options.size());
    // With rows of 64 and a limit of 640, five options give a list 320 high, while twenty give
    // 1280 of content in a list of 640.
    const float height = std::min(contentHeight, maxListHeight);
    _list = Engine::GameObject::Create("Dropdown List", GameObject());
    auto* listRect = RectTransform::Ensure(_list);
    listRect->SetAnchors(Vector2(0, 0), Vector2(1, 0));
    listRect->SetPivot(Vector2(0.5f, 1));
    listRect->SetSizeDelta(Vector2(0, height));
    listRect->SetAnchoredPosition(Vector2(0, -4));
    OwnCanvas(_list, ListSortingOrder);
    auto* back = _list->AddComponent<Image>();
    back->SetColor(listColor);
    back->SetRaycastTarget(true);
    _list->AddComponent<RectMask2D>();
    auto* scroll = _list->AddComponent<ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);

    auto* content = Engine::GameObject::Create("Content", _list);
    auto* contentRect = RectTransform::Ensure(content);
    // Hung from the top edge of the list, so raising its y scrolls towards later options.
    contentRect->SetAnchors(Vector2(0, 1), Vector2(1, 1));
    contentRect->SetPivot(Vector2(0.5f, 1));
    contentRect->SetSizeDelta(Vector2(0, contentHeight));
    scroll->SetContent(contentRect);

    _items.clear();
    for (std::size_t i = 0; i < _options.size(); ++i) {
        const OptionData& option = _options[i];
        auto* row = Engine::GameObject::Create("Item " + std::to_string(i), content);
        auto* rowRect = RectTransform::Ensure(row);
        rowRect->SetAnchors(Vector2(0, 1), Vector2(1, 1));
        rowRect->SetPivot(Vector2(0.5f, 1));
        rowRect->SetSizeDelta(Vector2(0, itemHeight));
        rowRect->SetAnchoredPosition(Vector2(0, -itemHeight * static_cast<float>(i)));
        auto* bg = row->AddComponent<Image>();
        const bool chosen = static_cast<int>(i) == _value;
        bg->SetColor(chosen ? chosenColor : Color(1, 1, 1, 0));
        bg->SetRaycastTarget(true);
        auto* item = row->AddComponent<DropdownItem>();
        item->index = static_cast<int>(i);
        item->owner = this;
        item->SetTargetGraphic(bg);
        item->SetTransition(Selectable::Transition::None);
        // A title row ignores the click but still receives it. Otherwise the click would climb to
        // the Dropdown, an ancestor of the row, and close the list.
        item->SetInteractable(option.selectable);
        auto* label = Engine::GameObject::Create("Item Label", row);
        // Options are indented 12 further than titles, so they read as entries of a section.
        Stretched(label, Vector4(option.selectable ? 28.0f : 16.0f, 2, 16, 2));
        item->text = label->AddComponent<Text>();
        item->text->SetFontSize(itemFontSize);
        item->text->SetColor(option.selectable ? itemColor : titleColor);
        item->text->SetBold(!option.selectable);
        item->text->SetAlignment(HorizontalAlignment::Left, VerticalAlignment::Middle);
        item->text->SetRichText(false);
        item->text->SetEnableWordWrapping(false);
        item->text->SetRaycastTarget(false);
        item->text->SetText(option.text);
        _items.push_back(item);
    }
    // The chosen row in view.
    if (_value > 0 && contentHeight > height) {
        // Centres the chosen row, within the scroll range. With twenty rows of 64 in 640, value 10
        // gives 640 - 288 = 352, and value 19 gives 928, cut to 640.
        const float top = std::clamp(itemHeight * static_cast<float>(_value) - (height - itemHeight) / 2, 0.0f, contentHeight - height);
        contentRect->SetAnchoredPosition(Vector2(0, top));
    }
    _onShow.Invoke();
}

void Dropdown::Hide() {
    // The rows belong to the list, so their pointers are dropped with it. Nulling both objects
    // below makes IsExpanded false at once and a second Hide harmless.
    _items.clear();
    if (_list) Destroy(_list);
    if (_blocker) Destroy(_blocker);
    _list = nullptr;
    _blocker = nullptr;
}

void Dropdown::OnDisable() {
    // The blocker lives outside this object, so it would stay and swallow taps if the control were
    // disabled with its list open.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::OnDestroy() {
    // The list went with this object; the blocker under the root canvas goes too.
    _items.clear();
    _list = nullptr;
    // The blocker may already be gone if the root canvas was destroyed too, hence the check before
    // destroying it.
    if (_blocker && IsAlive(_blocker)) Destroy(_blocker);
    _blocker = nullptr;
}

}  // namespace Engine

// Type descriptions of Dropdown.h.
namespace Engine {
LEXORA_TYPE(DropdownItem, "Engine.DropdownItem") { t.Module("Engine").Base<Selectable>(); }
LEXORA_TYPE(DropdownBlocker, "Engine.DropdownBlocker") { t.Module("Engine").Base<Component>(); }
LEXORA_TYPE(Dropdown, "Engine.Dropdown") { t.Module("Engine").Base<Selectable>(); }
}  // namespace Engine
