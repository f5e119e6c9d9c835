// Rectangle helpers many screens share: layout rebuilds, per-element canvases, anchor and pivot
// changes that keep an element in place, world bounds; a remaining-time text; a transform-change event.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Math.h"

namespace Engine {
class Canvas;
class CanvasGroup;
class GraphicRaycaster;
class Image;
class RectTransform;
struct Sprite;
}  // namespace Engine
class QuenorTMP;

class RectTransformUtilities {
public:
    // Rebuilds every layout group below the root (inactive ones included), children before parents,
    // then the root; an inactive root is only logged.
    static void RefreshLayoutGroupsImmediateAndRecursive(Engine::RectTransform* layoutRoot);
    // The object's canvas (added when missing), sorting on its own at that order.
    static Engine::Canvas* AddCanvas(Engine::GameObject* target, int sortingOrder);
    static void AddCanvasAndGraphicRaycaster(Engine::GameObject* target, Engine::Canvas*& canvas,
                                             Engine::GraphicRaycaster*& graphicRaycaster);
    static void AddCanvasAndGraphicRaycaster(Engine::GameObject* target);
    static void RemoveCanvasAndGraphicRaycaster(Engine::GameObject* target);
    static void SetAnchorsKeepVisual(Engine::RectTransform* rt, Engine::Vector2 newAnchorMin, Engine::Vector2 newAnchorMax);
    static void SetPivotKeepVisual(Engine::RectTransform* rt, Engine::Vector2 newPivot);
    // Axis-aligned world bounds of the four corners. Main thread only (one shared corner buffer).
    static Engine::Rect GetWorldRect(const Engine::RectTransform* rectTransform);

private:
    static std::array<Engine::Vector3, 4> _Corners;
};

class UIExtensions {
public:
    // "00:00" when not above zero; the "DayHour" text for a day or more; "mm:ss" under an hour;
    // else "HH:mm:ss".
    static std::string FormatRemainingTime(Engine::TimeSpan remainingTime);
    static Engine::RectTransform* GetRectTransform(const Engine::Component* component);
};

class TransformChangeCallback : public Engine::Component {
public:
    std::function<void()> OnTransformUpdated;

    void OnEnable() override { Raise(); }
    void OnDisable() override { Raise(); }
    void OnTransformParentChanged() override { Raise(); }
    void OnRectTransformDimensionsChange() override { Raise(); }
    void Update() override;

private:
    void Raise() {
        if (OnTransformUpdated) OnTransformUpdated();
    }
};

LEXORA_DECLARE_TYPE(TransformChangeCallback);
