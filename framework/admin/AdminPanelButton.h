// The floating admin button: a tap opens or closes the admin panel, a drag moves it (its position
// survives restarts), a press held over a second switches between the draggable button and an
// invisible strip along the top edge of the screen.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/EventSystem.h"

namespace Engine {
class Image;
}

namespace Quenor::Ostrel {

class AdminPanelButton : public Engine::Component,
                         public Engine::IPointerDownHandler,
                         public Engine::IPointerUpHandler,
                         public Engine::IBeginDragHandler,
                         public Engine::IDragHandler,
                         public Engine::IInitializePotentialDragHandler {
public:
    static constexpr const char* POSITION_KEY = "DEZ.SuperUser.ButtonPosition";
    static constexpr float LONG_PRESS_SECONDS = 1;

    Engine::Image* _image = nullptr;
    std::shared_ptr<Engine::Sprite> _draggableSprite;
    // The mode the template starts in.
    bool startInvisible = false;

    Engine::Vector2 _holdingPointDiff;
    Engine::Vector2 _startingPoint;
    float _downInitTime = 0;
    bool _dragLock = false;
    bool _invisible = false;
    bool _isDragging = false;

    // "x,y" with a decimal point whatever the device's language; (0, 0) when absent or unreadable.
    static Engine::Vector2 LoadPosition();
    static void SavePosition(Engine::Vector2 position);

    void MakeDraggable();
    void MakeInvisible();

    void Awake() override;
    void Start() override;
    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnInitializePotentialDrag(Engine::PointerEventData& e) override;
    void OnBeginDrag(Engine::PointerEventData& e) override;
    void OnDrag(Engine::PointerEventData& e) override;
    void OnPointerUp(Engine::PointerEventData& e) override;

private:
    Engine::Vector2 Position() const;
    void SetPosition(Engine::Vector2 p);
    bool PointerPoint(const Engine::PointerEventData& e, Engine::Vector2& local) const;
};

// A container along the top of the framework canvas for items other code places there.
class HeaderArea : public Engine::Component {
public:
    static inline HeaderArea* _Instance = nullptr;
    void Start() override;
    void OnDestroy() override;
    // A new copy of the template as a child of the instance; none without an instance or template.
    static Engine::GameObject* AddItem(const std::string& templateName);
};

// Colours an admin button by a three-state switch: a click makes it pending, the end of its action
// flips it to the opposite of its state before the click.
class ToggleButton : public Engine::Component {
public:
    enum class ButtonState { Disabled = 0, Pending = 1, Enabled = 2 };
    static Engine::Color EnabledColor() { return {0.569f, 0.569f, 0.569f, 1}; }
    static Engine::Color PendingColor() { return {0.603f, 0.502f, 0.49f, 1}; }
    static Engine::Color DisabledColor() { return {0.636f, 0.44f, 0.426f, 1}; }

    Engine::Image* _image = nullptr;
    ButtonState _currentState = ButtonState::Enabled;
    ButtonState _tempState = ButtonState::Enabled;

    void Start() override;
    void ChangeStateOfButtonUI();
    void ChangeState();
};

LEXORA_DECLARE_TYPE(Quenor::Ostrel::AdminPanelButton);
LEXORA_DECLARE_TYPE(Quenor::Ostrel::HeaderArea);
LEXORA_DECLARE_TYPE(Quenor::Ostrel::ToggleButton);

}  // namespace Quenor::Ostrel
