/*
 * Builds an admin panel from two registries, one of editable values and one of callable methods,
 * whose slash-separated paths form folders. The root list has one button per first path segment;
 * NavigateToPath swaps it for a folder page with fields, methods and subfolders. An edit goes
 * through AdminValueRegistry::TrySetValue and is followed by a refresh of the other controls.
 * Three pin slots, held by a single PinnedAdminValues instance, keep chosen fields and methods at
 * hand above both views. A context change rebuilds the root list, and Build lays out the template
 * with the objects the panel works on.
 */
#include "architecture/admin/KelvarAdminPanel.h"

#include <algorithm>
#include <cmath>

#include "architecture/Context.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Kelvar {

using Engine::Vector2;

namespace {

// Raycasts are off so that a press on the words reaches the clickable image behind them. Rich text
// is off so that markup characters in a name are shown as they are.
Engine::Text* TextIn(Engine::GameObject* go, const std::string& text, float size, Engine::Color color, Engine::HorizontalAlignment h) {
    auto* t = go->AddComponent<Engine::Text>();
    t->SetFontSize(size);
    t->SetColor(color);
    t->SetAlignment(h, Engine::VerticalAlignment::Middle);
    t->SetRichText(false);
    t->SetRaycastTarget(false);
    t->SetText(text);
    return t;
}

// A child stretched over the part [x0, x1] (fractions of the width) of its parent.
Engine::GameObject* Part(Engine::GameObject* parent, const std::string& name, float x0, float x1, float inset = 6) {
    auto* go = Engine::GameObject::Create(name, parent);
    auto* rect = Engine::RectTransform::Ensure(go);
    rect->SetAnchors(Vector2(x0, 0), Vector2(x1, 1));
    rect->SetPivot(Vector2(0.5f, 0.5f));
    rect->SetOffsetMin(Vector2(inset, inset));
    rect->SetOffsetMax(Vector2(-inset, -inset));
    return go;
}

// Keeps the first occurrence of each text and with it the order: a, b, a gives a, b.
std::vector<std::string> Distinct(std::vector<std::string> items) {
    std::vector<std::string> out;
    for (auto& item : items)
        if (std::find(out.begin(), out.end(), item) == out.end()) out.push_back(std::move(item));
    return out;
}

// A path without a slash comes back whole: "Game/Speed" and "Speed" both give "Speed".
std::string LastSegment(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int IndexOfText(const Engine::Dropdown* dropdown, const std::string& text) {
    const auto& options = dropdown->Options();
    for (std::size_t i = 0; i < options.size(); ++i)
        if (options[i].text == text) return static_cast<int>(i);
    return -1;
}

// Hides and destroys every child of `parent` at the frame's end, out of the parent at once (a click
// handler may be clearing the very button it runs for).
void Discard(Engine::GameObject* parent) {
    if (!parent) return;
    for (Engine::GameObject* child : parent->Children()) {
        child->SetActive(false);
        child->SetParent(nullptr, false);
        Engine::Destroy(child);
    }
}

// std::any is compared by exact type, so each width is listed. bool is left out because it gets
// its own pair of buttons.
bool IsInteger(const std::any& value) {
    return value.type() == typeid(std::int8_t) || value.type() == typeid(std::uint8_t) || value.type() == typeid(std::int16_t) ||
           value.type() == typeid(std::uint16_t) || value.type() == typeid(std::int32_t) || value.type() == typeid(std::uint32_t) ||
           value.type() == typeid(std::int64_t) || value.type() == typeid(std::uint64_t);
}

// Anything but "true" in any letter case counts as false, "1" included. The cast to unsigned char
// is needed because tolower is undefined for negative char values.
bool ReadBool(const std::string& text) {
    std::string lower = text;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "true";
}

// The option texts of a field: the enumeration's names in value order, or the choices' texts.
std::vector<std::string> OptionTexts(AdminMember member, AdminFieldKind kind) {
    std::vector<std::string> texts;
    // Choices keep their registry order, so option i is choice i. The pinned list's listener
    // depends on this when it turns an index back into a value.
    if (kind == AdminFieldKind::List) {
        if (auto choices = AdminValueRegistry::GetChoices(member))
            for (const auto& choice : *choices) texts.push_back(AdminValueRegistry::ToText(choice));
    } else if (kind == AdminFieldKind::Enum) {
        std::any value = AdminValueRegistry::GetInstance(member);
        if (const auto* e = std::any_cast<AdminEnumValue>(&value); e && e->type) {
            auto members = e->type->EnumMembers();
            // The sort is stable, so names that share a value keep the order EnumMembers gave
            // them. High = 2, Low = 0, Mid = 1 are listed as Low, Mid, High.
            std::stable_sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.value < b.value; });
            for (const auto& m : members) texts.push_back(m.name);
        }
    }
    return texts;
}

// Builds the field of a registered value with its options and current value shown.
AdminField MakeField(Engine::GameObject* parent, const std::string& name, AdminMember member, Vector2 size) {
    const AdminFieldKind kind = AdminFieldKindOf(member);
    AdminField field = KelvarAdminLook::BuildField(parent, name, kind, size);
    const std::any value = AdminValueRegistry::GetInstance(member);
    if (field.input && IsInteger(value)) field.input->contentType = Engine::InputField::ContentType::IntegerNumber;
    if (field.dropdown) {
        std::vector<Engine::Dropdown::OptionData> options;
        for (auto& text : OptionTexts(member, kind)) options.push_back({text, true});
        // The options must be in place before Show, which looks the current text up among them.
        field.dropdown->SetOptions(std::move(options));
    }
    field.Show(AdminValueRegistry::ToText(value));
    return field;
}

}  // namespace

// ---- Small parts ----

void AdminClickable::OnPointerDown(Engine::PointerEventData&) { onDown.Invoke(); }
void AdminClickable::OnPointerUp(Engine::PointerEventData&) { onUp.Invoke(); }
// Only a left click counts, while down and up are passed on for every button.
void AdminClickable::OnPointerClick(Engine::PointerEventData& e) {
    if (e.button != Engine::PointerEventData::InputButton::Left) return;
    onClick.Invoke();
}

// The pair acts like a switch: the chosen side is highlighted and the other dimmed. A missing
// button or image is passed over.
void AdminBoolMultiselect::TrueButtonAction() {
    if (trueButton && trueButton->image) trueButton->image->SetColor(HighlightedColor());
    if (falseButton && falseButton->image) falseButton->image->SetColor(DisabledColor());
}

void AdminBoolMultiselect::FalseButtonAction() {
    if (trueButton && trueButton->image) trueButton->image->SetColor(DisabledColor());
    if (falseButton && falseButton->image) falseButton->image->SetColor(HighlightedColor());
}

// Choices are asked for first, so a bool or an enum with registered choices becomes a list.
// Strings, plain numbers and whatever else is left end up as Text.
AdminFieldKind AdminFieldKindOf(AdminMember member) {
    if (AdminValueRegistry::GetChoices(member)) return AdminFieldKind::List;
    const std::any value = AdminValueRegistry::GetInstance(member);
    if (value.type() == typeid(bool)) return AdminFieldKind::Bool;
    if (value.type() == typeid(AdminEnumValue)) return AdminFieldKind::Enum;
    return AdminFieldKind::Text;
}

// Writes a value into whichever control the field has. The setters without notification are used
// because a refresh that raised the change events would write the value straight back through the
// listeners. A text that is not among a dropdown's options gives index -1.
void AdminField::Show(const std::string& text) const {
    if (input) input->SetTextWithoutNotify(text);
    if (dropdown) dropdown->SetValueWithoutNotify(IndexOfText(dropdown, text));
    if (trueButton) AdminBoolMultiselect(trueButton, falseButton, ReadBool(text));
}

// The button object carries the image and the click handler, and the label sits on a child that
// fills it with a small margin. Long labels shrink from size 30 down to 14. The size of 480 by 100
// is a starting value that callers may replace by anchoring the button themselves.
AdminClickable* KelvarAdminLook::BuildButton(Engine::GameObject* parent, const std::string& name, const std::string& label, Engine::Color face,
                                             Engine::Color ink) {
    auto* go = Engine::GameObject::Create(name, parent);
    Engine::RectTransform::Ensure(go)->SetSizeDelta(Vector2(480, 100));
    auto* button = go->AddComponent<AdminClickable>();
    button->image = go->AddComponent<Engine::Image>();
    button->image->SetColor(face);
    button->image->SetRaycastTarget(true);
    auto* text = Engine::GameObject::Create("Text", go);
    Engine::FillParent(text, 10, 4, 10, 4);
    button->label = TextIn(text, label, 30, ink, Engine::HorizontalAlignment::Center);
    button->label->SetBold(true);
    button->label->SetEnableAutoSizing(true);
    button->label->SetFontSizeMin(14);
    button->label->SetFontSizeMax(30);
    return button;
}

// Sets only the control pointers that the kind needs, and Show tells the kinds apart by them. The
// label takes the left 42 percent of the row and the control the rest. No listeners are attached
// here, so that the panel and the pin bar can each add their own.
AdminField KelvarAdminLook::BuildField(Engine::GameObject* parent, const std::string& name, AdminFieldKind kind, Vector2 size) {
    AdminField field;
    field.kind = kind;
    field.object = Engine::GameObject::Create(name, parent);
    Engine::RectTransform::Ensure(field.object)->SetSizeDelta(size);
    field.object->AddComponent<Engine::Image>()->SetColor(RowBack());

    Engine::GameObject* label = Part(field.object, "Label", 0, 0.42f);
    field.labelButton = label->AddComponent<AdminClickable>();
    auto* hit = label->AddComponent<Engine::Image>();
    // A fully transparent image gives the label an area that can be hit, since the caption itself
    // takes no raycasts.
    hit->SetColor(Engine::Color(0, 0, 0, 0));
    hit->SetRaycastTarget(true);
    auto* caption = Engine::GameObject::Create("Caption", label);
    Engine::FillParent(caption, 8, 0, 4, 0);
    field.labelButton->label = TextIn(caption, name, 28, KelvarAdminPanel::NormalTextColor(), Engine::HorizontalAlignment::Left);
    field.labelButton->label->SetEnableAutoSizing(true);
    field.labelButton->label->SetFontSizeMin(12);
    field.labelButton->label->SetFontSizeMax(28);

    if (kind == AdminFieldKind::Bool) {
        field.trueButton = BuildButton(field.object, "True", "TRUE", AdminBoolMultiselect::DisabledColor(), Engine::Color(0.08f, 0.09f, 0.1f, 1));
        Engine::FillParent(field.trueButton->GameObject());
        auto* t = Engine::RectTransform::Of(field.trueButton->GameObject());
        // The remaining 58 percent is halved: TRUE runs from 0.42 to 0.71 and FALSE from 0.71 to
        // 1, each with an inset of 6.
        t->SetAnchors(Vector2(0.42f, 0), Vector2(0.71f, 1));
        t->SetOffsetMin(Vector2(6, 6));
        t->SetOffsetMax(Vector2(-6, -6));
        field.falseButton = BuildButton(field.object, "False", "FALSE", AdminBoolMultiselect::DisabledColor(), Engine::Color(0.08f, 0.09f, 0.1f, 1));
        auto* f = Engine::RectTransform::Of(field.falseButton->GameObject());
        f->SetAnchors(Vector2(0.71f, 0), Vector2(1, 1));
        f->SetPivot(Vector2(0.5f, 0.5f));
        f->SetOffsetMin(Vector2(6, 6));
        f->SetOffsetMax(Vector2(-6, -6));
        return field;
    }
    Engine::GameObject* control = Part(field.object, kind == AdminFieldKind::Text ? "Input" : "Choice", 0.42f, 1);
    auto* back = control->AddComponent<Engine::Image>();
    back->SetColor(FieldBack());
    back->SetRaycastTarget(true);
    if (kind == AdminFieldKind::Text) {
        field.input = control->AddComponent<Engine::InputField>();
        auto* text = Engine::GameObject::Create("Text", control);
        Engine::FillParent(text, 12, 2, 12, 2);
        field.input->textComponent = TextIn(text, "", 28, Ink(), Engine::HorizontalAlignment::Left);
        field.input->SetTextWithoutNotify("");
        return field;
    }
    field.dropdown = control->AddComponent<Engine::Dropdown>();
    field.dropdown->SetTargetGraphic(back);
    field.dropdown->SetTransition(Engine::Selectable::Transition::None);
    back->SetColor(FieldBack());   // the tint of the state it woke in replaced it
    field.dropdown->itemFontSize = 26;
    auto* caption2 = Engine::GameObject::Create("Label", control);
    // The right inset of 48 keeps the caption clear of the arrow, which is 44 wide.
    Engine::FillParent(caption2, 12, 2, 48, 2);
    field.dropdown->captionText = TextIn(caption2, "", 26, Ink(), Engine::HorizontalAlignment::Left);
    auto* arrow = Engine::GameObject::Create("Arrow", control);
    auto* arrowRect = Engine::RectTransform::Ensure(arrow);
    arrowRect->SetAnchors(Vector2(1, 0), Vector2(1, 1));
    arrowRect->SetPivot(Vector2(1, 0.5f));
    arrowRect->SetSizeDelta(Vector2(44, 0));
    TextIn(arrow, "v", 26, Engine::Color(0.62f, 0.66f, 0.72f, 1), Engine::HorizontalAlignment::Center);
    return field;
}

// ---- Pins ----

namespace {
// A quarter of the panel's 1080-unit reference width: the slots scale with the panel, not with the
// screen's pixels (a tablet's pushed them past the panel's edges).
constexpr float PinSlotWidth = 1080.0f / 4;
// ClearSlot goes from a slot number to a position through this table, while the Add methods go
// from a position to a number by a cast. Left, Middle and Right must therefore have the values 0,
// 1 and 2, or paths and slot objects would no longer match.
constexpr AdminPinPosition Slots[] = {AdminPinPosition::Left, AdminPinPosition::Middle, AdminPinPosition::Right};
constexpr const char* SlotNames[] = {"PinnedFieldLeft", "PinnedFieldMiddle", "PinnedFieldRight"};
}  // namespace

// Makes this component the one the static methods work on; a later Awake takes over from an
// earlier one. The slot objects are created before the pin functions are published, so that a pin
// finds its container.
void PinnedAdminValues::Awake() {
    _Instance = this;
    _pinnedFieldWidth = PinSlotWidth;
    // Without a layout group the slots go under the component's own object. Build puts both on the
    // same bar, so either way leads there.
    Engine::GameObject* bar = _pinnedFields ? _pinnedFields->GameObject() : GameObject();
    for (int i = 0; i < 3; ++i) {
        auto* slot = Engine::GameObject::Create(SlotNames[i], bar);
        Engine::RectTransform::Ensure(slot)->SetSizeDelta(Vector2(_pinnedFieldWidth, _pinnedFieldWidth / 2));
        slot->AddComponent<Engine::Image>()->SetColor(KelvarAdminLook::SlotBack());
        _pinnedFieldObjects[Slots[i]] = slot;
    }
    AdminPins::Current() = AdminPins{[] { return PinnedPaths(); }, [](const std::string& p) { RemovePinnedField(p); },
                                     [](const std::string& p) { RemovePinnedButton(p); }};
}

// An instance that has been replaced must not clear the pointer and the functions of its
// successor.
void PinnedAdminValues::OnDestroy() {
    if (_Instance != this) return;
    _Instance = nullptr;
    AdminPins::Current() = {};
}

// Returns three entries, one per slot, with an empty text for a free one, so its size says nothing
// about how many pins there are.
std::vector<std::string> PinnedAdminValues::PinnedPaths() {
    if (!_Instance) return {};
    return {_Instance->_pinnedPaths.begin(), _Instance->_pinnedPaths.end()};
}

// A slot is free when its path is empty. The search goes left, middle, right, and None means that
// all are taken.
AdminPinPosition PinnedAdminValues::GetFirstFreePosition() {
    if (!_Instance) return AdminPinPosition::None;
    for (int i = 0; i < 3; ++i)
        if (_Instance->_pinnedPaths[i].empty()) return Slots[i];
    return AdminPinPosition::None;
}

// Puts a second control for the member into a slot. None asks for the first free one. The result
// is false when there is no instance or no free slot, and the panel then leaves its label colour
// alone.
bool PinnedAdminValues::AddPinnedField(AdminMember member, const std::string& path, AdminPinPosition position) {
    if (!_Instance) return false;
    if (position == AdminPinPosition::None) position = GetFirstFreePosition();
    if (position == AdminPinPosition::None) return false;
    const int slot = static_cast<int>(position);
    Engine::GameObject* container = _Instance->_pinnedFieldObjects[position];
    // The copy fills the slot once scaled to 0.7.
    const float w = _Instance->_pinnedFieldWidth;
    // With a slot width of 270 the field is laid out at about 386 by 193 and shrinks to 270 by
    // 135, so the contents can keep the font sizes of the panel's own fields.
    AdminField copy = MakeField(container, LastSegment(path), member, Vector2(w / 0.7f, w / 2 / 0.7f));
    auto* rect = Engine::RectTransform::Of(copy.object);
    rect->SetAnchors(Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f));
    rect->SetPivot(Vector2(0.5f, 0.5f));
    rect->SetAnchoredPosition(Vector2(0, 0));
    copy.object->SetLocalScale(Engine::Vector3(0.7f, 0.7f, 1));
    copy.labelButton->label->SetColor(KelvarAdminPanel::HighlightedTextColor());
    // The path marks the slot as taken, and the stored field gives RecheckAndUpdateFields the
    // controls to update.
    _Instance->_pinnedPaths[slot] = path;
    _Instance->_pinnedFieldCopies[slot] = copy.object;
    _Instance->_copies[slot] = copy;
    switch (copy.kind) {
        case AdminFieldKind::Text:
            // Member and path are captured by value because the listener outlives this call.
            // Passing its own path leaves this control as the user set it while the other pins are
            // read again.
            copy.input->onEndEdit.AddListener([member, path](const std::string& text) {
                AdminValueRegistry::TrySetValue(member, text);
                RecheckAndUpdateFields(path);
            });
            break;
        case AdminFieldKind::Bool: {
            AdminClickable* t = copy.trueButton;
            AdminClickable* f = copy.falseButton;
            t->onClick.AddListener([member, path, t, f] {
                AdminValueRegistry::TrySetValue(member, true);
                // The refresh below skips this path, so the listener has to repaint its own two
                // buttons.
                AdminBoolMultiselect(t, f).SetButtons(true);
                RecheckAndUpdateFields(path);
            });
            f->onClick.AddListener([member, path, t, f] {
                AdminValueRegistry::TrySetValue(member, false);
                AdminBoolMultiselect(t, f).SetButtons(false);
                RecheckAndUpdateFields(path);
            });
            break;
        }
        case AdminFieldKind::Enum: {
            Engine::Dropdown* d = copy.dropdown;
            d->OnValueChanged().AddListener([member, path, d](int) {
                AdminValueRegistry::TrySetValue(member, d->SelectedText());
                RecheckAndUpdateFields(path);
            });
            break;
        }
        case AdminFieldKind::List: {
            Engine::Dropdown* d = copy.dropdown;
            d->OnValueChanged().AddListener([member, path](int index) {
                // The choices are read anew at each change and the index is checked against them,
                // because the list may have become shorter since the options were made.
                auto choices = AdminValueRegistry::GetChoices(member);
                if (choices && index >= 0 && index < static_cast<int>(choices->size()))
                    AdminValueRegistry::TrySetValue(member, (*choices)[static_cast<std::size_t>(index)]);
                RecheckAndUpdateFields(path);
            });
            break;
        }
    }
    return true;
}

bool PinnedAdminValues::AddPinnedButton(const std::string& path, AdminPinPosition position) {
    if (!_Instance) return false;
    if (position == AdminPinPosition::None) position = GetFirstFreePosition();
    if (position == AdminPinPosition::None) return false;
    const int slot = static_cast<int>(position);
    _Instance->_pinnedPaths[slot] = path;
    _Instance->_pinnedFieldCopies[slot] = nullptr;
    // An empty field tells RecheckAndUpdateFields that this slot shows no value.
    _Instance->_copies[slot] = {};
    AdminClickable* button = KelvarAdminLook::BuildButton(_Instance->_pinnedFieldObjects[position], LastSegment(path), LastSegment(path),
                                                          KelvarAdminPanel::HighlightedButtonColor(),
                                                          KelvarAdminPanel::HighlightedButtonTextColor());
    // BuildButton gives a fixed size; stretching it with a zero size delta makes the button as
    // large as its slot.
    Engine::FillParent(button->GameObject(), 0, 0, 0, 0);
    Engine::RectTransform::Of(button->GameObject())->SetSizeDelta(Vector2(0, 0));
    button->onClick.AddListener([path] {
        // A method may change registered values, so the pinned fields are read again after the
        // call.
        AdminMethodRegistry::CallMethod(path);
        RecheckAndUpdateFields(path);
    });
    return true;
}

// The empty path is refused because it would match the first free slot. The path and the field
// pointers are cleared before the objects are discarded, so that later refreshes do not reach for
// destroyed controls.
void PinnedAdminValues::ClearSlot(const std::string& path) {
    if (!_Instance || path.empty()) return;
    for (int i = 0; i < 3; ++i) {
        if (_Instance->_pinnedPaths[i] != path) continue;
        _Instance->_pinnedPaths[i].clear();
        _Instance->_pinnedFieldCopies[i] = nullptr;
        _Instance->_copies[i] = {};
        Discard(_Instance->_pinnedFieldObjects[Slots[i]]);
        return;
    }
}

void PinnedAdminValues::RemovePinnedField(const std::string& path) { ClearSlot(path); }
void PinnedAdminValues::RemovePinnedButton(const std::string& path) { ClearSlot(path); }

// Reads the pinned values from the registry again and shows them. A slot is passed over when it is
// free, holds the path that just changed, holds a button, has a path without a registered member,
// or has lost its field object.
void PinnedAdminValues::RecheckAndUpdateFields(const std::string& changedPath) {
    if (!_Instance) return;
    for (int i = 0; i < 3; ++i) {
        const std::string& path = _Instance->_pinnedPaths[i];
        if (path.empty() || path == changedPath) continue;
        auto member = AdminValueRegistry::GetMemberByPath(path);
        const AdminField& copy = _Instance->_copies[i];
        if (!member || !copy.object || !Engine::IsAlive(copy.object)) continue;
        copy.Show(AdminValueRegistry::ToText(AdminValueRegistry::GetInstance(*member)));
    }
}

// An occupied slot has a path that is not empty, so this argument leaves none of them out.
void PinnedAdminValues::RefreshPinnedFields() { RecheckAndUpdateFields(""); }

// ---- The panel ----

std::string KelvarAdminPanel::GetRootPath(const std::string& path) {
    // "Game/Player/Speed" gives "Game"; a path without a slash is its own root.
    const auto slash = path.find('/');
    return slash == std::string::npos ? path : path.substr(0, slash);
}

// "Game/Player/Speed" gives "Game/Player". A path without a slash is its own parent, so a method
// registered as "Reset" appears on the page "Reset" that its root button opens.
std::string KelvarAdminPanel::GetParentPath(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(0, slash);
}

std::vector<std::string> KelvarAdminPanel::GetInputFieldNames(const std::string& path) {
    std::vector<std::string> names;
    // The test for a slash is needed because a bare path is its own parent. Without it the value
    // "Speed" would be listed on the page "Speed" and then looked up as "Speed/Speed".
    for (const auto& [member, data] : AdminValueRegistry::MemberData())
        if (data.Path.find('/') != std::string::npos && GetParentPath(data.Path) == path) names.push_back(LastSegment(data.Path));
    return names;
}

std::vector<std::string> KelvarAdminPanel::GetMethodsWithAdminMethodAttribute(const std::string& path) {
    std::vector<std::string> paths;
    for (const auto& [p, data] : AdminMethodRegistry::MethodData())
        if (GetParentPath(p) == path) paths.push_back(p);
    return paths;
}

// Finds the direct subfolders of a path. For "Game", the entries "Game/UI/Scale" and
// "Game/UI/Font/Size" both give "Game/UI", reported once, while "Game/Speed" gives nothing. The
// slash at the end of the prefix keeps "GameMode/X/Y" from matching.
std::vector<std::string> KelvarAdminPanel::GetChildDirectories(const std::string& path) {
    const std::string prefix = path + "/";
    std::vector<std::string> dirs;
    auto consider = [&](const std::string& p) {
        if (p.rfind(prefix, 0) != 0) return;
        const std::string rest = p.substr(prefix.size());
        const auto slash = rest.find('/');
        if (slash != std::string::npos) dirs.push_back(prefix + rest.substr(0, slash));
    };
    for (const auto& [member, data] : AdminValueRegistry::MemberData()) consider(data.Path);
    for (const auto& [p, data] : AdminMethodRegistry::MethodData()) consider(p);
    return Distinct(std::move(dirs));
}

std::optional<AdminMember> KelvarAdminPanel::GetFieldMemberFromPath(const std::string& path) {
    return AdminValueRegistry::GetMemberByPath(path);
}

void KelvarAdminPanel::Start() {
    _started = true;
    if (_inputScrollView) _inputScrollView->SetActive(false);
    ConstructKelvarAdminPanel();
    if (_buttonScrollRect) _buttonScrollRect->SetVerticalNormalizedPosition(1);
    // The listener is kept in a member because OnDestroy needs it again to unsubscribe. It
    // captures this, so the subscription must not outlive the panel.
    _contextListener = Callback<Context*>([this](Context* c) { HandleContextChange(c); });
    Context::OnContextChange() += _contextListener;
}

// Values may have changed while the panel was hidden. The flag rules out the time before Start,
// and the second test the root list, where there are no fields to refresh.
void KelvarAdminPanel::OnEnable() {
    if (_started && _inputScrollView && _inputScrollView->ActiveSelf()) RefreshFieldValues(_selectedPath, std::nullopt);
}

void KelvarAdminPanel::OnDestroy() {
    if (_started) Context::OnContextChange() -= _contextListener;
}

// The roots of both registries are merged, so a folder that holds values as well as methods gets
// one button.
void KelvarAdminPanel::ConstructKelvarAdminPanel() {
    std::vector<std::string> roots;
    for (const auto& [member, data] : AdminValueRegistry::MemberData()) roots.push_back(GetRootPath(data.Path));
    for (const auto& [path, data] : AdminMethodRegistry::MethodData()) roots.push_back(GetRootPath(path));
    for (const auto& name : Distinct(std::move(roots))) AddButton(name);
}

// The grid's object is preferred as the parent. Build makes it the same object as _buttonPanel,
// which HandleContextChange empties before it calls for new buttons.
void KelvarAdminPanel::AddButton(const std::string& name) {
    Engine::GameObject* parent = _buttonGridLayoutGroup ? _buttonGridLayoutGroup->GameObject() : _buttonPanel;
    AdminClickable* button = KelvarAdminLook::BuildButton(parent, name, name, KelvarAdminLook::FolderButton(), KelvarAdminLook::Ink());
    button->onClick.AddListener([this, name] { NavigateToPath(name); });
}

// The path is stored first, because the fields built further on form their pin paths from
// _selectedPath. The old controls go before the new ones are added, otherwise LayOut would count
// them too.
void KelvarAdminPanel::NavigateToPath(const std::string& path) {
    _selectedPath = path;
    ClearInputFields();
    ShowInputFields(path);
}

void KelvarAdminPanel::ClearInputFields() {
    for (Engine::GridLayoutGroup* grid : {_inputGridLayoutGroup, _methodGridLayoutGroup})
        if (grid) Discard(grid->GameObject());
    // The entries point to the controls just discarded, so they have to go as well.
    _fields.clear();
}

// Fills the folder page with fields, then methods, then subfolders, the last two sharing a grid.
// LayOut comes after them because it sizes the grids by their number of children.
void KelvarAdminPanel::ShowInputFields(const std::string& path) {
    if (_inputScrollView) _inputScrollView->SetActive(true);
    if (_buttonScrollRect) _buttonScrollRect->GameObject()->SetActive(false);
    if (_title) _title->SetText(path);
    for (const auto& name : GetInputFieldNames(path))
        if (auto member = GetFieldMemberFromPath(path + "/" + name)) AddField(name, *member);
    for (const auto& method : GetMethodsWithAdminMethodAttribute(path)) AddMethodButton(method);
    for (const auto& dir : GetChildDirectories(path)) AddDirectoryButton(dir);
    LayOut();
    if (_backButton) {
        // One back button serves all pages, so the target of the last page is removed first. From
        // "Game/UI" it leads to "Game", and from "Game" to the root list.
        _backButton->onClick.RemoveAllListeners();
        if (path.find('/') != std::string::npos) {
            const std::string parent = GetParentPath(path);
            _backButton->onClick.AddListener([this, parent] { NavigateToPath(parent); });
        } else {
            _backButton->onClick.AddListener([this] { ShowButtons(); });
        }
    }
}

// Stacks the two grids below the back button and fits the scroll content to them. Positions below
// the top edge are negative, so each step down is a subtraction. The column counts must be at
// least 1, as they are divisors.
void KelvarAdminPanel::LayOut() {
    Engine::Canvas::ForceUpdateCanvases();
    if (!_inputGridLayoutGroup || !_methodGridLayoutGroup || !_backButton) return;
    auto height = [](Engine::GridLayoutGroup* grid, int columns) {
        const int n = static_cast<int>(grid->GameObject()->Children().size());
        // Rounds up: 5 methods in 2 columns take 3 rows, and with cells 100 high and gaps of 16
        // that makes a height of 332.
        const int rows = (n + columns - 1) / columns;
        return rows == 0 ? 0.0f : rows * grid->CellSize().y + (rows - 1) * grid->Spacing().y;
    };
    auto* back = Engine::RectTransform::Of(_backButton->GameObject());
    const float y = back->AnchoredPosition().y;
    const float h = back->SizeDelta().y;
    const float fieldHeight = height(_inputGridLayoutGroup, _inputGridLayoutGroup->ConstraintCount());
    const float methodHeight = height(_methodGridLayoutGroup, _methodGridLayoutGroup->ConstraintCount());
    auto* fieldRect = Engine::RectTransform::Of(_inputGridLayoutGroup->GameObject());
    auto* methodRect = Engine::RectTransform::Of(_methodGridLayoutGroup->GameObject());
    fieldRect->SetSizeDelta(Vector2(fieldRect->SizeDelta().x, fieldHeight));
    // The grids have their pivot in the centre, hence the half height: with y = -10, h = 90 and a
    // field height of 362, the top edge lies at -200 and the centre at -381.
    fieldRect->SetAnchoredPosition(Vector2(fieldRect->AnchoredPosition().x, y - h - 100 - fieldHeight / 2));
    methodRect->SetSizeDelta(Vector2(methodRect->SizeDelta().x, methodHeight));
    // Leaves 80 between the two grids, as 180 is 80 more than the 100 above the fields. With the
    // same numbers and a method height of 332, methodY is -808, and the content becomes 808 + 166
    // + 100 = 1074 high.
    const float methodY = y - h - fieldHeight - 180 - methodHeight / 2;
    methodRect->SetAnchoredPosition(Vector2(methodRect->AnchoredPosition().x, methodY));
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(fieldRect);
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(methodRect);
    if (_inputPanel) _inputPanel->SetSizeDelta(Vector2(_inputPanel->SizeDelta().x, std::abs(methodY) + methodHeight / 2 + 100));
}

void KelvarAdminPanel::ShowButtons() {
    ClearInputFields();
    if (_inputScrollView) _inputScrollView->SetActive(false);
    if (_buttonScrollRect) _buttonScrollRect->GameObject()->SetActive(true);
}

// Builds the field in the grid and wires it by kind. Each listener writes the edit to the registry
// and then refreshes the page, naming its own member as the one to skip.
void KelvarAdminPanel::AddField(const std::string& name, AdminMember member) {
    Vector2 size = _inputGridLayoutGroup ? _inputGridLayoutGroup->CellSize() : Vector2(1000, 110);
    AdminField field = MakeField(_inputGridLayoutGroup ? _inputGridLayoutGroup->GameObject() : nullptr, name, member, size);
    if (field.kind == AdminFieldKind::Text) Engine::RectTransform::Of(field.object)->SetSizeDelta(Vector2(800, 400));
    AddButtonToText(field, name, member);
    switch (field.kind) {
        case AdminFieldKind::Text:
            field.input->onEndEdit.AddListener([this, member](const std::string& text) {
                AdminValueRegistry::TrySetValue(member, text);
                RefreshFieldValues(_selectedPath, member);
            });
            break;
        case AdminFieldKind::Bool: {
            AdminClickable* t = field.trueButton;
            AdminClickable* f = field.falseButton;
            t->onClick.AddListener([this, member, t, f] {
                AdminValueRegistry::TrySetValue(member, true);
                AdminBoolMultiselect(t, f).SetButtons(true);
                RefreshFieldValues(_selectedPath, member);
            });
            f->onClick.AddListener([this, member, t, f] {
                AdminValueRegistry::TrySetValue(member, false);
                AdminBoolMultiselect(t, f).SetButtons(false);
                RefreshFieldValues(_selectedPath, member);
            });
            break;
        }
        case AdminFieldKind::Enum:
        case AdminFieldKind::List: {
            Engine::Dropdown* d = field.dropdown;
            d->OnValueChanged().AddListener([this, member, d](int) {
                AdminValueRegistry::TrySetValue(member, d->SelectedText());
                RefreshFieldValues(_selectedPath, member);
            });
            break;
        }
    }
    // The last path segment is enough as a key, because one folder is shown at a time.
    _fields[name] = field;
}

void KelvarAdminPanel::AddButtonToText(AdminField& field, const std::string& name, AdminMember member) {
    const std::string path = _selectedPath + "/" + name;
    const auto pinned = PinnedAdminValues::PinnedPaths();
    const bool isPinned = std::find(pinned.begin(), pinned.end(), path) != pinned.end();
    field.labelButton->label->SetColor(isPinned ? HighlightedTextColor() : NormalTextColor());
    // The listener gets its own copy, as the caller's field is a local that is gone by the time of
    // a click. The lambda is mutable because TextButtonClicked takes the field by non-const
    // reference.
    AdminField copy = field;
    field.labelButton->onClick.AddListener([this, copy, path, member]() mutable { TextButtonClicked(copy, path, member); });
}

// A click on the label toggles the pin. The state is asked for anew at each click, since a pin can
// also be removed through the functions in AdminPins. With all three slots taken, nothing is
// pinned and the colour stays.
void KelvarAdminPanel::TextButtonClicked(AdminField& field, const std::string& path, AdminMember member) {
    const auto pinned = PinnedAdminValues::PinnedPaths();
    if (std::find(pinned.begin(), pinned.end(), path) != pinned.end()) {
        PinnedAdminValues::RemovePinnedField(path);
        field.labelButton->label->SetColor(NormalTextColor());
    } else if (PinnedAdminValues::AddPinnedField(member, path, AdminPinPosition::None)) {
        field.labelButton->label->SetColor(HighlightedTextColor());
    }
}

// A short press calls the method and a long one toggles its pin. This rests on the order of the
// events: down stores the time, up decides whether the press was long, and click reads the answer
// and resets it.
void KelvarAdminPanel::AddMethodButton(const std::string& path) {
    const auto pinned = PinnedAdminValues::PinnedPaths();
    const bool isPinned = std::find(pinned.begin(), pinned.end(), path) != pinned.end();
    AdminClickable* button = KelvarAdminLook::BuildButton(_methodGridLayoutGroup->GameObject(), LastSegment(path), LastSegment(path),
                                                          NormalButtonColor(), NormalButtonTextColor());
    if (isPinned) SetButtonColor(button, true);
    button->onDown.AddListener([this] { OnMethodPointerDown(); });
    button->onUp.AddListener([this] { OnMethodPointerUp(); });
    button->onClick.AddListener([this, button, path] {
        const bool held = _isButtonHeldTooLong;
        _isButtonHeldTooLong = false;
        if (held) {
            const auto now = PinnedAdminValues::PinnedPaths();
            if (std::find(now.begin(), now.end(), path) != now.end()) {
                PinnedAdminValues::RemovePinnedButton(path);
                SetButtonColor(button, false);
            } else if (PinnedAdminValues::AddPinnedButton(path, AdminPinPosition::None)) {
                SetButtonColor(button, true);
            }
            return;
        }
        AdminMethodRegistry::CallMethod(path);
        // No member is skipped here, because the call may have changed any value in the folder.
        RefreshFieldValues(GetParentPath(path), std::nullopt);
        PinnedAdminValues::RefreshPinnedFields();
    });
}

void KelvarAdminPanel::AddDirectoryButton(const std::string& path) {
    AdminClickable* button = KelvarAdminLook::BuildButton(_methodGridLayoutGroup->GameObject(), LastSegment(path), LastSegment(path),
                                                          KelvarAdminLook::FolderButton(), KelvarAdminLook::Ink());
    button->onClick.AddListener([this, path] { NavigateToPath(path); });
}

void KelvarAdminPanel::SetButtonColor(AdminClickable* button, bool highlighted) {
    if (button->image) button->image->SetColor(highlighted ? HighlightedButtonColor() : NormalButtonColor());
    if (button->label) button->label->SetColor(highlighted ? HighlightedButtonTextColor() : NormalButtonTextColor());
}

void KelvarAdminPanel::OnMethodPointerDown() {
    _buttonDownTime = Engine::Time::Time();
    _isButtonHeldTooLong = false;
}

// A press of exactly HoldThreshold still counts as short.
void KelvarAdminPanel::OnMethodPointerUp() { _isButtonHeldTooLong = Engine::Time::Time() - _buttonDownTime > HoldThreshold; }

// Brings the pins and the fields of a folder up to date with the registry. A value registered
// after the page was built has no entry in _fields and is passed over. The skipped member is the
// one just edited, whose control is left as the user set it.
void KelvarAdminPanel::RefreshFieldValues(const std::string& path, std::optional<AdminMember> skip) {
    PinnedAdminValues::RefreshPinnedFields();
    for (const auto& name : GetInputFieldNames(path)) {
        auto member = GetFieldMemberFromPath(path + "/" + name);
        if (!member || (skip && *member == *skip)) continue;
        auto it = _fields.find(name);
        if (it == _fields.end()) continue;
        it->second.Show(AdminValueRegistry::ToText(AdminValueRegistry::GetInstance(*member)));
    }
}

// Returns to the root list and rebuilds it from what the registries hold now. Discard takes the
// old buttons out of their parent at once, so the new ones do not line up behind them in the grid.
void KelvarAdminPanel::HandleContextChange(Context*) {
    ClearInputFields();
    if (_inputScrollView) _inputScrollView->SetActive(false);
    if (_buttonScrollRect) _buttonScrollRect->GameObject()->SetActive(true);
    Engine::GameObject* list = _buttonPanel ? _buttonPanel : (_buttonGridLayoutGroup ? _buttonGridLayoutGroup->GameObject() : nullptr);
    Discard(list);
    ConstructKelvarAdminPanel();
}

// ---- The tab's checker ----

void AdminEmptyChecker::Start() {
    // The subscription lasts until OnDestroy and not just while the object is active. The check
    // may switch off this very object, which must still hear the next context change to be
    // switched on again.
    _listener = Callback<Context*>([this](Context*) { CheckAndDisableButtonIfEmpty(); });
    Context::OnContextChange() += _listener;
    _subscribed = true;
    CheckAndDisableButtonIfEmpty();
}

void AdminEmptyChecker::OnDestroy() {
    if (_subscribed) Context::OnContextChange() -= _listener;
}

void AdminEmptyChecker::CheckAndDisableButtonIfEmpty() {
    GameObject()->SetActive(!AdminValueRegistry::MemberData().empty() || !AdminMethodRegistry::MethodData().empty());
    // An open panel is closed in favour of the main one whenever the check runs, even if the
    // registries still have entries.
    if (_kvPanel && _kvPanel->ActiveSelf()) {
        if (_mainPanel) _mainPanel->SetActive(true);
        _kvPanel->SetActive(false);
        if (_kvButton) _kvButton->SetColor(InactiveColor());
    }
}

// ---- The template ----

namespace KelvarAdminTemplates {

namespace {

Engine::GridLayoutGroup* Grid(Engine::GameObject* go, Vector2 cell, int columns) {
    auto* grid = go->AddComponent<Engine::GridLayoutGroup>();
    grid->SetCellSize(cell);
    grid->SetSpacing(Vector2(16, 16));
    // LayOut reads the constraint count as the number of columns, so the constraint has to be a
    // fixed column count.
    grid->SetConstraint(Engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(columns);
    grid->SetChildAlignment(Engine::TextAnchor::UpperCenter);
    return grid;
}

// A vertical scroll view over `parent` below `top`; returns the scroll view and its content.
std::pair<Engine::ScrollRect*, Engine::RectTransform*> Scroller(Engine::GameObject* parent, const char* name, float top) {
    auto* viewport = Engine::GameObject::Create(name, parent);
    Engine::FillParent(viewport, 0, top, 0, 0);
    viewport->AddComponent<Engine::Image>()->SetColor(Engine::Color(0, 0, 0, 0));
    viewport->AddComponent<Engine::RectMask2D>();
    auto* scroll = viewport->AddComponent<Engine::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetMovementType(Engine::ScrollRect::MovementType::Clamped);
    auto* content = Engine::GameObject::Create("Content", viewport);
    auto* rect = Engine::RectTransform::Ensure(content);
    // With anchors and pivot at the top edge, the content grows downwards when its height changes.
    // On the folder page LayOut replaces the height of 1400 set here.
    rect->SetAnchors(Vector2(0, 1), Vector2(1, 1));
    rect->SetPivot(Vector2(0.5f, 1));
    rect->SetSizeDelta(Vector2(0, 1400));
    scroll->SetContent(rect);
    return {scroll, rect};
}

void Build(Engine::GameObject& root) {
    Engine::FillParent(&root);
    auto* panel = root.AddComponent<KelvarAdminPanel>();

    // The pin bar along the top.
    auto* bar = Engine::GameObject::Create("PinBar", &root);
    const float slot = PinSlotWidth;
    // Across the panel's width, the slots centred in it.
    auto* barRect = Engine::PlaceFromTopLeft(bar, {0, 10}, {0, slot / 2});
    // The anchors stretch the bar across the panel, so its own width can be 0. Three slots of 270
    // with gaps of 20 take 850 of the 1080 reference units.
    barRect->SetAnchors(Vector2(0, 1), Vector2(1, 1));
    barRect->SetSizeDelta(Vector2(0, slot / 2));
    auto* row = bar->AddComponent<Engine::HorizontalLayoutGroup>();
    row->SetSpacing(20);
    row->SetChildAlignment(Engine::TextAnchor::MiddleCenter);
    // The row only positions the slots; their size of 270 by 135 comes from
    // PinnedAdminValues::Awake and must not be overridden.
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    auto* pins = bar->AddComponent<PinnedAdminValues>();
    pins->_pinnedFields = row;
    // 135 + 30 = 165. The bar starts at 10 and ends at 145, which leaves a gap of 20 above the
    // lists.
    const float listTop = slot / 2 + 30;

    // The root list.
    auto [buttons, buttonContent] = Scroller(&root, "RootList", listTop);
    panel->_buttonScrollRect = buttons;
    panel->_buttonPanel = buttonContent->GameObject();
    panel->_buttonGridLayoutGroup = Grid(buttonContent->GameObject(), Vector2(490, 110), 2);
    panel->_buttonGridLayoutGroup->SetPadding(Engine::RectOffset{0, 0, 10, 10});

    // The folder page: back button and title, the field grid, then the method grid.
    auto [folder, folderContent] = Scroller(&root, "Folder", listTop);
    panel->_inputScrollView = folder->GameObject();
    panel->_inputPanel = folderContent;
    Engine::GameObject* page = folderContent->GameObject();
    panel->_backButton = KelvarAdminLook::BuildButton(page, "Back", "<", KelvarAdminLook::FolderButton(), KelvarAdminLook::Ink());
    Engine::PlaceFromTopLeft(panel->_backButton->GameObject(), {15, 10}, {120, 90});
    auto* title = Engine::GameObject::Create("Title", page);
    Engine::PlaceFromTopLeft(title, {150, 10}, {880, 90});
    panel->_title = TextIn(title, "", 36, Engine::Color(0.35f, 0.78f, 0.55f, 1), Engine::HorizontalAlignment::Left);
    panel->_title->SetBold(true);
    // Each tuple carries the address of the panel member that receives its grid. Two method cells
    // of 497 and a gap of 16 make 1010, the width of one field cell, so both grids line up within
    // their 1020.
    for (auto [name, cell, columns, grid] : {std::tuple{"Fields", Vector2(1010, 110), 1, &panel->_inputGridLayoutGroup},
                                             std::tuple{"Methods", Vector2(497, 100), 2, &panel->_methodGridLayoutGroup}}) {
        auto* go = Engine::GameObject::Create(name, page);
        auto* rect = Engine::RectTransform::Ensure(go);
        rect->SetAnchors(Vector2(0.5f, 1), Vector2(0.5f, 1));
        rect->SetPivot(Vector2(0.5f, 0.5f));
        // The height starts at 0 because LayOut sets it from the rows of each page.
        rect->SetSizeDelta(Vector2(1020, 0));
        *grid = Grid(go, cell, columns);
    }
}

}  // namespace

void Register() {
    // A repeated call finds the name already registered and does nothing.
    if (!Engine::Templates::Exists(PANEL)) Engine::Templates::Register(PANEL, &Build);
}

}  // namespace KelvarAdminTemplates

}  // namespace Quenor::Kelvar

// Type descriptions of KelvarAdminPanel.h.
namespace Quenor::Kelvar {
LEXORA_TYPE(Quenor::Kelvar::AdminClickable, "Quenor.Kelvar.AdminClickable") { t.Module("Engine").Base<Engine::Component>(); }
LEXORA_TYPE(Quenor::Kelvar::PinnedAdminValues, "Quenor.Kelvar.PinnedAdminValues") { t.Module("Engine").Base<Engine::Component>(); }
LEXORA_TYPE(Quenor::Kelvar::KelvarAdminPanel, "Quenor.Kelvar.KelvarAdminPanel") { t.Module("Engine").Base<Engine::Component>(); }
LEXORA_TYPE(Quenor::Kelvar::AdminEmptyChecker, "Quenor.Kelvar.AdminEmptyChecker") { t.Module("Engine").Base<Engine::Component>(); }
}  // namespace Quenor::Kelvar
