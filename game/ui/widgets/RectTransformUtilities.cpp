/*
 * Shared helpers for rectangles, canvases and time texts. The layout refresh gathers groups
 * top-down and rebuilds them bottom-up. The two KeepVisual methods solve for the position, and for
 * anchors also the size, that leaves the edges where they were. The canvas helpers reuse a
 * component that is already there. TransformChangeCallback turns engine events and a polled change
 * flag into one callback.
 */
#include "game/ui/widgets/RectTransformUtilities.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Localization.h"
#include "game/ui/text/QuenorTMP.h"
#include "engine/core/TypeRegistry.h"

// Scratch space for GetWorldRect, overwritten by each call.
std::array<Engine::Vector3, 4> RectTransformUtilities::_Corners;

namespace {
// Depth first, a parent ahead of its descendants; the caller relies on this order. A child without
// a layout group isn't listed, but its own children are still searched.
void CollectGroups(Engine::GameObject* go, std::vector<Engine::RectTransform*>& out) {
    for (Engine::GameObject* child : go->Children()) {
        if (!child->GetComponents<Engine::LayoutGroup>().empty())
            if (auto* rect = Engine::RectTransform::Of(child)) out.push_back(rect);
        CollectGroups(child, out);
    }
}

// The search resumes behind the inserted text, so a replacement that contains the pattern isn't
// replaced again. The pattern must not be empty: it would match everywhere and the loop would not
// end.
std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}
}  // namespace

void RectTransformUtilities::RefreshLayoutGroupsImmediateAndRecursive(Engine::RectTransform* layoutRoot) {
    if (!layoutRoot) return;
    Engine::GameObject* root = layoutRoot->GameObject();
    if (!root->ActiveInHierarchy()) {
        Engine::Debug::LogWarning(root->Name() + "'s layout cannot be updated. It is not active!");
        return;
    }
    // Parents before children, so rebuilding from the back does children first.
    std::vector<Engine::RectTransform*> groups;
    if (!root->GetComponents<Engine::LayoutGroup>().empty()) groups.push_back(layoutRoot);
    CollectGroups(root, groups);
    // A parent's size depends on its children's preferred sizes, so inner groups have to be
    // settled first.
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*it);
    // Covers a root that has no layout group of its own and so isn't in the list.
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(layoutRoot);
}

Engine::Canvas* RectTransformUtilities::AddCanvas(Engine::GameObject* target, int sortingOrder) {
    auto* canvas = target->GetComponent<Engine::Canvas>();
    if (!canvas) canvas = target->AddComponent<Engine::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(sortingOrder);
    return canvas;
}

// Unlike AddCanvas, this leaves the canvas's sorting untouched. Both references are overwritten,
// whatever they held before.
void RectTransformUtilities::AddCanvasAndGraphicRaycaster(Engine::GameObject* target, Engine::Canvas*& canvas,
                                                          Engine::GraphicRaycaster*& graphicRaycaster) {
    canvas = target->GetComponent<Engine::Canvas>();
    if (!canvas) canvas = target->AddComponent<Engine::Canvas>();
    graphicRaycaster = target->GetComponent<Engine::GraphicRaycaster>();
    if (!graphicRaycaster) graphicRaycaster = target->AddComponent<Engine::GraphicRaycaster>();
}

void RectTransformUtilities::AddCanvasAndGraphicRaycaster(Engine::GameObject* target) {
    Engine::Canvas* canvas = nullptr;
    Engine::GraphicRaycaster* raycaster = nullptr;
    AddCanvasAndGraphicRaycaster(target, canvas, raycaster);
}

void RectTransformUtilities::RemoveCanvasAndGraphicRaycaster(Engine::GameObject* target) {
    if (!target) return;
    // Taken off in the reverse of the order they are added: the raycaster works on the canvas, so
    // it goes first. Both are removed even if they were there before the Add call.
    if (auto* raycaster = target->GetComponent<Engine::GraphicRaycaster>()) Engine::DestroyImmediate(raycaster);
    if (auto* canvas = target->GetComponent<Engine::Canvas>()) Engine::DestroyImmediate(canvas);
}

// Does nothing without a parent rectangle, as anchors are fractions of the parent's size.
void RectTransformUtilities::SetAnchorsKeepVisual(Engine::RectTransform* rt, Engine::Vector2 newMin, Engine::Vector2 newMax) {
    Engine::RectTransform* parent = rt ? rt->ParentRect() : nullptr;
    if (!parent) return;
    const Engine::Vector2 W = parent->Size();
    const Engine::Vector2 aMin = rt->AnchorMin(), aMax = rt->AnchorMax(), p = rt->Pivot(), s = rt->SizeDelta(),
                          q = rt->AnchoredPosition();
    Engine::Vector2 size, position;
    for (int axis = 0; axis < 2; ++axis) {
        // Both edges are measured from the parent's lower-left corner. In a parent 100 wide, with
        // anchors and pivot at 0.5, size 40 and position 10, they lie at 40 and 80.
        const float left = W[axis] * aMin[axis] + q[axis] - p[axis] * s[axis];
        const float right = W[axis] * aMax[axis] + q[axis] + (1 - p[axis]) * s[axis];
        // Solves the same two equations for the new anchors. Continuing the example with anchors 0
        // and 1, the size becomes 40 - 100 = -60 and the position 40 + 0.5 * -60 = 10, which puts
        // the left edge at 40 again. The size comes first because the position uses it.
        size[axis] = (right - left) - W[axis] * (newMax[axis] - newMin[axis]);
        position[axis] = left - W[axis] * newMin[axis] + p[axis] * size[axis];
    }
    rt->SetAnchors(newMin, newMax);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
}

void RectTransformUtilities::SetPivotKeepVisual(Engine::RectTransform* rt, Engine::Vector2 newPivot) {
    if (!rt) return;
    // The pivot moves by the change times the rectangle's size; the anchor reference point moves
    // with it by the change times the anchors' span, so only the difference is made up. With equal
    // anchors that is the rectangle's size; a stretched element would otherwise jump.
    Engine::Vector2 span;
    if (Engine::RectTransform* parent = rt->ParentRect()) {
        const Engine::Vector2 w = parent->Size();
        span = Engine::Vector2(w.x * (rt->AnchorMax().x - rt->AnchorMin().x), w.y * (rt->AnchorMax().y - rt->AnchorMin().y));
    }
    const Engine::Vector2 size = rt->Size();
    const Engine::Vector2 old = rt->Pivot();
    // Moving the pivot from 0.5 to 0 on a rectangle 40 wide shifts the position by -20 with equal
    // anchors. Stretched across a parent 100 wide, the shift is -0.5 * (40 - 100) = 30.
    rt->SetAnchoredPosition(rt->AnchoredPosition() + Engine::Vector2((newPivot.x - old.x) * (size.x - span.x),
                                                                     (newPivot.y - old.y) * (size.y - span.y)));
    rt->SetPivot(newPivot);
}

Engine::Rect RectTransformUtilities::GetWorldRect(const Engine::RectTransform* rectTransform) {
    _Corners = rectTransform->GetWorldCorners();
    // Starts from a real corner and compares them all, so a rotated or mirrored rectangle still
    // gets a width and height that aren't negative.
    float minX = _Corners[0].x, maxX = minX, minY = _Corners[0].y, maxY = minY;
    for (const auto& c : _Corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return Engine::Rect(minX, minY, maxX - minX, maxY - minY);
}

std::string UIExtensions::FormatRemainingTime(Engine::TimeSpan remainingTime) {
    if (remainingTime.TotalSeconds() <= 0) return "00:00";
    char buf[32];
    if (remainingTime.TotalDays() >= 1) {
        // The translated text decides where the numbers go: %@ takes the days and %# the hours.
        // Minutes are dropped, so 1 day, 5 hours and 40 minutes gives 1 and 5.
        std::string text = Quenor::Ostrel::Localization::GetText("DayHour");
        text = ReplaceAll(text, "%@", std::to_string(remainingTime.Days()));
        return ReplaceAll(text, "%#", std::to_string(remainingTime.Hours()));
    }
    // Less than a day is left here, so the hours field loses nothing. 90 seconds gives "01:30" and
    // 3725 seconds "01:02:05".
    if (remainingTime.TotalHours() < 1) {
        std::snprintf(buf, sizeof buf, "%02d:%02d", remainingTime.Minutes(), remainingTime.Seconds());
    } else {
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", remainingTime.Hours(), remainingTime.Minutes(),
                      remainingTime.Seconds());
    }
    return buf;
}

Engine::RectTransform* UIExtensions::GetRectTransform(const Engine::Component* component) {
    return component ? Engine::RectTransform::Of(component->GameObject()) : nullptr;
}

void TransformChangeCallback::Update() {
    auto* rect = Engine::RectTransform::Of(GameObject());
    if (!rect || !rect->HasChanged()) return;
    // Cleared before the callback runs, so a change the listener makes itself is noticed by a
    // later Update instead of being wiped.
    rect->SetHasChanged(false);
    Raise();
}

// Type descriptions of RectTransformUtilities.h.
LEXORA_TYPE(TransformChangeCallback, "TransformChangeCallback") { t.Base<Engine::Component>(); }
