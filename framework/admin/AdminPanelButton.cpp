/*
 * Turns pointer events on the admin button into three outcomes: a move, a mode switch or a toggle
 * of the admin panel. The press records the time and the grab offset, drag events move the image's
 * rectangle, and the release decides what the gesture was and stores the position. Awake picks the
 * mode and Start then applies the stored position. The header container publishes one static
 * instance for other code to add items to, and the toggle button remembers its state before a
 * click so that the end of the action can flip it.
 */
#include "framework/admin/AdminPanelButton.h"

#include <charconv>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/UIElements.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

using Engine::Vector2;

namespace {

// Locale-free number text both ways.
std::string NumberText(float v) {
    // Without a precision argument to_chars writes the shortest text that reads back as the same
    // float, which fits in 32 characters.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// The whole text must be a number: "12px" stops early and an empty text has no digits, so both
// return false. After a false result v may still have changed, as "12px" leaves 12 in it.
bool ReadNumber(std::string_view text, float& v) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// Splits at the first comma, so "12.5,-40" gives (12.5, -40). "1,2,3" leaves "2,3" for y, which is
// not one number, and the whole pair falls back to (0, 0) rather than keeping the x that was read.
Vector2 AdminPanelButton::LoadPosition() {
    const std::string stored = Engine::PlayerPrefs::GetString(POSITION_KEY, "0,0");
    const std::size_t comma = stored.find(',');
    float x = 0, y = 0;
    if (comma == std::string::npos || !ReadNumber(std::string_view(stored).substr(0, comma), x) ||
        !ReadNumber(std::string_view(stored).substr(comma + 1), y))
        return Vector2(0, 0);
    return Vector2(x, y);
}

void AdminPanelButton::SavePosition(Vector2 position) {
    Engine::PlayerPrefs::SetString(POSITION_KEY, NumberText(position.x) + "," + NumberText(position.y));
}

Vector2 AdminPanelButton::Position() const { return _image ? Engine::RectTransform::Of(_image->GameObject())->AnchoredPosition() : Vector2(); }

void AdminPanelButton::SetPosition(Vector2 p) {
    if (_image) Engine::RectTransform::Of(_image->GameObject())->SetAnchoredPosition(p);
}

// Gives the pointer in the coordinates of the image's parent, not of the image, so that moving the
// button does not shift the frame the drag is measured in.
bool AdminPanelButton::PointerPoint(const Engine::PointerEventData& e, Vector2& local) const {
    if (!_image) return false;
    auto* parent = Engine::RectTransform::Of(_image->GameObject())->ParentRect();
    return parent && Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, e.position, local);
}

void AdminPanelButton::MakeDraggable() {
    if (!_image) return;
    _image->SetColor(Engine::Color(1, 1, 1, 0.75f));
    _image->SetSprite(_draggableSprite);
    auto* rect = Engine::RectTransform::Of(_image->GameObject());
    rect->SetAnchors(Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f));
    rect->SetPivot(Vector2(0.5f, 0.5f));
    rect->SetSizeDelta(Vector2(120, 120));
    rect->SetAnchoredPosition(Vector2(0, 0));
    _dragLock = false;
    _invisible = false;
}

// Anchors spanning the top edge make a size delta of (0, 40) mean full width and 40 high, and the
// top pivot hangs the strip downwards. Zero alpha hides it while the raycast flag stays as it was.
void AdminPanelButton::MakeInvisible() {
    if (!_image) return;
    _image->SetColor(Engine::Color(1, 1, 1, 0));
    _image->SetSprite(nullptr);
    auto* rect = Engine::RectTransform::Of(_image->GameObject());
    rect->SetAnchors(Vector2(0, 1), Vector2(1, 1));
    rect->SetPivot(Vector2(0.5f, 1));
    rect->SetSizeDelta(Vector2(0, 40));
    rect->SetAnchoredPosition(Vector2(0, 0));
    _dragLock = true;
    _invisible = true;
}

void AdminPanelButton::Awake() {
    if (!_image) _image = GameObject()->GetComponent<Engine::Image>();
    if (startInvisible) MakeInvisible();
    else MakeDraggable();
}

// Both mode methods called from Awake put the button at (0, 0), so the stored position has to be
// applied after them.
void AdminPanelButton::Start() { SetPosition(LoadPosition()); }

void AdminPanelButton::OnPointerDown(Engine::PointerEventData& e) {
    // Taken before the lock check, because a long press must also be measured on the locked strip.
    _downInitTime = static_cast<float>(Engine::Time::RealtimeSinceStartup());
    if (_dragLock) return;
    _startingPoint = Position();
    Vector2 local;
    // Keeps the grabbed spot under the pointer. With the button at (100, 50) and the pointer at
    // (110, 60) the difference is (-10, -10), so dragging to (210, 60) puts the button at (200,
    // 50).
    if (PointerPoint(e, local)) _holdingPointDiff = _startingPoint - local;
}

void AdminPanelButton::OnInitializePotentialDrag(Engine::PointerEventData&) {}

// Set even while the drag lock is on, so a slow swipe along the strip is not taken for a long
// press.
void AdminPanelButton::OnBeginDrag(Engine::PointerEventData&) { _isDragging = true; }

void AdminPanelButton::OnDrag(Engine::PointerEventData& e) {
    if (_dragLock) return;
    Vector2 local;
    if (PointerPoint(e, local)) SetPosition(local + _holdingPointDiff);
}

void AdminPanelButton::OnPointerUp(Engine::PointerEventData&) {
    const float held = static_cast<float>(Engine::Time::RealtimeSinceStartup()) - _downInitTime;
    // A still press of 1.2 seconds switches the mode, while one of exactly 1 second falls through
    // to the tap branch.
    if (!_isDragging && held > LONG_PRESS_SECONDS) {
        if (_invisible) MakeDraggable();
        else MakeInvisible();
    } else if (_dragLock || (Position() - _startingPoint).SqrMagnitude() < 1e-10f) {
        if (Engine::GameObject* panel = UIElements::AdminPanel()) {
            panel->SetActive(!panel->ActiveSelf());
            // The button stays reachable above the open panel.
            GameObject()->SetAsLastSibling();
        }
    }
    _isDragging = false;
    SavePosition(Position());
}

void HeaderArea::Start() { _Instance = this; }

// The check keeps a newer instance registered when an older one is destroyed after it.
void HeaderArea::OnDestroy() {
    if (_Instance == this) _Instance = nullptr;
}

Engine::GameObject* HeaderArea::AddItem(const std::string& templateName) {
    if (!_Instance || !Engine::Templates::Exists(templateName)) return nullptr;
    return Engine::Templates::Instantiate(templateName, _Instance->GameObject());
}

void ToggleButton::Start() {
    if (!_image) _image = GameObject()->GetComponent<Engine::Image>();
    _currentState = ButtonState::Enabled;
    _tempState = ButtonState::Enabled;
}

// Called from a settled state it remembers that state and goes pending; called while pending it
// returns to the remembered one. Enabled thus goes to Pending and, on a second call, back to
// Enabled.
void ToggleButton::ChangeStateOfButtonUI() {
    if (_currentState == ButtonState::Pending) {
        _currentState = _tempState;
        if (_image && _tempState == ButtonState::Disabled) _image->SetColor(DisabledColor());
        if (_image && _tempState == ButtonState::Enabled) _image->SetColor(EnabledColor());
        return;
    }
    _tempState = _currentState;
    if (_image) _image->SetColor(PendingColor());
    _currentState = ButtonState::Pending;
}

// Works from the state before the click: Enabled, then Pending, then Disabled here. The remembered
// state is left alone, so repeating this call gives the same result until the next click.
void ToggleButton::ChangeState() {
    if (_tempState == ButtonState::Disabled) {
        _currentState = ButtonState::Enabled;
        if (_image) _image->SetColor(EnabledColor());
    } else if (_tempState == ButtonState::Enabled) {
        _currentState = ButtonState::Disabled;
        if (_image) _image->SetColor(DisabledColor());
    }
}

}  // namespace Quenor::Ostrel

// Type descriptions of AdminPanelButton.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(Quenor::Ostrel::AdminPanelButton, "Quenor.Ostrel.AdminPanelButton") { t.Module("Quenor.Ostrel").Base<Engine::Component>(); }
LEXORA_TYPE(Quenor::Ostrel::HeaderArea, "Quenor.Ostrel.HeaderArea") { t.Module("Quenor.Ostrel").Base<Engine::Component>(); }
LEXORA_TYPE(Quenor::Ostrel::ToggleButton, "Quenor.Ostrel.ToggleButton") { t.Module("Quenor.Ostrel").Base<Engine::Component>(); }
}  // namespace Quenor::Ostrel
