/*
 * Builds the admin widgets as trees of GameObjects and returns the component a caller needs to
 * keep. The factories share one sequence: create the object under its parent, place it from the
 * top left, then add its graphics and any child texts. Backgrounds take raycasts and texts do not,
 * so a tap on a label lands on the widget behind it. Nothing is stored here; the scene objects
 * hold all state.
 */
#include "framework/admin/AdminUi.h"

#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel::AdminUi {

using Engine::Vector2;

// Presses from other pointer buttons are dropped before listeners hear of them.
void AdminButton::OnPointerClick(Engine::PointerEventData& e) {
    if (e.button != Engine::PointerEventData::InputButton::Left) return;
    onClick.Invoke();
}

Engine::RectTransform* Place(Engine::GameObject* go, Vector2 topLeft, Vector2 size) {
    return Engine::PlaceFromTopLeft(go, topLeft, size);
}

Engine::RectTransform* Fill(Engine::GameObject* go, float left, float top, float right, float bottom) {
    return Engine::FillParent(go, left, top, right, bottom);
}

// The object is stretched over its whole parent with no insets, so a caller that wants a smaller
// panel must place it again afterwards.
Engine::Image* Panel(Engine::GameObject* parent, const char* name, Engine::Color color) {
    auto* go = Engine::GameObject::Create(name, parent);
    Fill(go);
    auto* image = go->AddComponent<Engine::Image>();
    image->SetColor(color);
    return image;
}

namespace {

// Shared by every text in this file, which is why they all centre vertically and differ only in
// size, colour and horizontal alignment.
Engine::Text* TextIn(Engine::GameObject* go, const std::string& text, float fontSize, Engine::Color color,
                     Engine::HorizontalAlignment h) {
    auto* t = go->AddComponent<Engine::Text>();
    t->SetFontSize(fontSize);
    t->SetColor(color);
    t->SetAlignment(h, Engine::VerticalAlignment::Middle);
    // With rich text off, angle brackets in names or values are shown as typed instead of being
    // read as markup.
    t->SetRichText(false);
    t->SetRaycastTarget(false);
    t->SetText(text);
    return t;
}

}  // namespace

AdminButton* Button(Engine::GameObject* parent, const std::string& name, const std::string& label, Vector2 topLeft, Vector2 size) {
    auto* go = Engine::GameObject::Create(name, parent);
    Place(go, topLeft, size);
    auto* button = go->AddComponent<AdminButton>();
    button->image = go->AddComponent<Engine::Image>();
    button->image->SetColor(ButtonGrey());
    button->image->SetRaycastTarget(true);
    auto* text = Engine::GameObject::Create("Text", go);
    Fill(text, 8, 4, 8, 4);
    // The height picks the font: a button 80 units high gets size 30, one 79 high gets 26.
    button->label = TextIn(text, label, size.y >= 80 ? TextSize : SmallSize, Ink(), Engine::HorizontalAlignment::Center);
    button->label->SetBold(true);
    return button;
}

Engine::Text* Label(Engine::GameObject* parent, const std::string& name, const std::string& text, Vector2 topLeft, Vector2 size,
                    float fontSize, Engine::Color color) {
    auto* go = Engine::GameObject::Create(name, parent);
    Place(go, topLeft, size);
    return TextIn(go, text, fontSize, color, Engine::HorizontalAlignment::Left);
}

// Accepting null lets callers update a value text that was never built without testing for it
// first.
void Show(Engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

Engine::InputField* Input(Engine::GameObject* parent, const std::string& name, const std::string& placeholder, Vector2 topLeft,
                          Vector2 size) {
    auto* go = Engine::GameObject::Create(name, parent);
    Place(go, topLeft, size);
    auto* back = go->AddComponent<Engine::Image>();
    back->SetColor(Field());
    back->SetRaycastTarget(true);
    auto* field = go->AddComponent<Engine::InputField>();
    auto* text = Engine::GameObject::Create("Text", go);
    Fill(text, 10, 2, 10, 2);
    field->textComponent = TextIn(text, "", SmallSize, Ink(), Engine::HorizontalAlignment::Left);
    auto* hint = Engine::GameObject::Create("Placeholder", go);
    Fill(hint, 10, 2, 10, 2);
    // The hint uses the normal ink colour at half opacity, so it reads as a placeholder and not as
    // an entered value.
    field->placeholder = TextIn(hint, placeholder, SmallSize, Engine::Color(Ink().r, Ink().g, Ink().b, 0.5f), Engine::HorizontalAlignment::Left);
    // Comes after both texts are attached, and sets the empty starting value without raising the
    // change event.
    field->SetTextWithoutNotify("");
    return field;
}

// The drop-down comes back with an empty caption and without options; filling it is left to the
// caller.
Engine::Dropdown* Choice(Engine::GameObject* parent, const std::string& name, Vector2 topLeft, Vector2 size) {
    auto* go = Engine::GameObject::Create(name, parent);
    Place(go, topLeft, size);
    auto* back = go->AddComponent<Engine::Image>();
    back->SetColor(Field());
    back->SetRaycastTarget(true);
    auto* dropdown = go->AddComponent<Engine::Dropdown>();
    dropdown->SetTargetGraphic(back);
    dropdown->SetTransition(Engine::Selectable::Transition::None);   // keeps the field's own colour
    auto* caption = Engine::GameObject::Create("Label", go);
    // The right inset of 50 keeps a long caption clear of the 48-unit arrow column, with 2 units
    // between them.
    Fill(caption, 10, 2, 50, 2);
    dropdown->captionText = TextIn(caption, "", SmallSize, Ink(), Engine::HorizontalAlignment::Left);
    auto* arrow = Engine::GameObject::Create("Arrow", go);
    auto* arrowRect = Engine::RectTransform::Ensure(arrow);
    // Both anchors sit on the right edge, so the width comes from the size delta alone (48), while
    // the height follows the parent. The pivot at x = 1 makes the column grow leftwards, into the
    // field.
    arrowRect->SetAnchors(Vector2(1, 0), Vector2(1, 1));
    arrowRect->SetPivot(Vector2(1, 0.5f));
    arrowRect->SetSizeDelta(Vector2(48, 0));
    TextIn(arrow, "v", SmallSize, DimInk(), Engine::HorizontalAlignment::Center);
    return dropdown;
}

}  // namespace Quenor::Ostrel::AdminUi

// Type descriptions of AdminUi.h.
namespace Quenor::Ostrel::AdminUi {
LEXORA_TYPE(Quenor::Ostrel::AdminUi::AdminButton, "Quenor.Ostrel.AdminButton") {
    t.Module("Quenor.Ostrel").Base<Engine::Component>();
}
}  // namespace Quenor::Ostrel::AdminUi
