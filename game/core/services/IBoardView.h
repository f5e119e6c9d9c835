// What the board's controllers, the HUD and the animators see of the on-screen board (the view is game/gameplay's).
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/TypeDeclare.h"

namespace Engine {
// Forward declarations are enough here, as the interface passes these types by pointer or names
// them in pure virtual signatures. TileSelectParameters is taken by value, so code that calls or
// implements Setup needs its full definition.
class CanvasGroup;
class Component;
class RectTransform;
class Transform;
}  // namespace Engine
class BoardPreview;
class BoardRenderingManager;
class GameplayHint;
class HexagonTileController;
struct TileSelectParameters;

class IBoardView {
public:
    virtual ~IBoardView() = default;
    virtual Engine::RectTransform* boardHolder() const = 0;
    virtual Engine::RectTransform* RectTransform() const = 0;
    virtual void RemoveCanvasAndGraphicRaycaster() = 0;
    virtual void SetInteractable(bool value) = 0;
    virtual void Setup(Engine::Component* camera, std::vector<HexagonTileController*> tiles, TileSelectParameters parameters) = 0;
    virtual ::BoardRenderingManager* GetBoardRenderingManager() const = 0;
    // The callback getters return references, so an implementation has to keep each std::function
    // as a member; a reference to a temporary would dangle. A callback that was not set may be
    // empty, and calling an empty std::function throws std::bad_function_call, so test it first.
    virtual const std::function<void()>& GetOnPointerUpCell() const = 0;
    virtual void SetOnPointerUpCell(std::function<void()> callback) = 0;
    virtual const std::function<void(Engine::Vector2)>& GetOnPointerDrag() const = 0;
    virtual void SetOnPointerDrag(std::function<void(Engine::Vector2)> callback) = 0;
    virtual const std::function<void(HexagonTileController*)>& GetOnPointerEnterCell() const = 0;
    virtual void SetOnPointerEnterCell(std::function<void(HexagonTileController*)> callback) = 0;
    virtual BoardPreview* Preview() const = 0;
    virtual ::GameplayHint* GetGameplayHint() const = 0;
    virtual Engine::CanvasGroup* CanvasGroup() const = 0;
    virtual Engine::RectTransform* HintPreviewArea() const = 0;
};

LEXORA_DECLARE_TYPE(IBoardView);
