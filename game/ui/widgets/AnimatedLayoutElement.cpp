/*
 * Animates UI rects from an earlier layout to a newer one. TakeSnapshot stores the position and
 * size of the groups' children; after the content changes, UpdateLayout lets the layout groups
 * compute the new arrangement, and the animation methods build a sequence from the stored values
 * to the current ones. Layout components must be off while that sequence plays, or they would
 * overwrite the tweened values.
 */
#include "game/ui/widgets/AnimatedLayoutElement.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/TypeRegistry.h"

AnimatedLayoutElement::RectTransformData::RectTransformData(const Engine::RectTransform& rect)
    : anchoredPosition(rect.AnchoredPosition()), sizeDelta(rect.SizeDelta()) {}

void AnimatedLayoutElement::EnableLayouts() {
    for (auto* group : layoutGroups)
        if (group) group->SetEnabled(true);
    if (contentSizeFitter) contentSizeFitter->SetEnabled(true);
}

void AnimatedLayoutElement::DisableLayouts() {
    if (contentSizeFitter) contentSizeFitter->SetEnabled(false);
    for (auto* group : layoutGroups)
        if (group) group->SetEnabled(false);
}

void AnimatedLayoutElement::RebuildLayout() {
    // Runs backwards, so inner groups listed after their outer group are rebuilt first and the
    // outer one measures finished sizes.
    for (auto it = layoutGroups.rbegin(); it != layoutGroups.rend(); ++it) {
        if (!*it) continue;
        if (auto* rect = Engine::RectTransform::Of((*it)->GameObject())) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    }
}

// Leaves the rects at their new places; with finalState false the layouts are switched off again,
// ready for tweening.
void AnimatedLayoutElement::UpdateLayout(bool finalState) {
    EnableLayouts();
    RebuildLayout();
    if (!finalState) DisableLayouts();
}

void AnimatedLayoutElement::Track(Engine::RectTransform* rect) {
    if (!rect || !rect->GameObject()->ActiveInHierarchy()) return;
    const auto ignorers = rect->GameObject()->GetComponents<Engine::ILayoutIgnorer>();
    // The empty check matters: all_of is true for an empty list and would skip every rect without
    // an ignorer.
    if (!ignorers.empty() && std::all_of(ignorers.begin(), ignorers.end(), [](auto* i) { return i->IgnoreLayout(); })) return;
    // A rect can be both a group and another group's child; a second entry would tween it twice.
    for (const auto& t : _trackedRects)
        if (t.rect == rect) return;
    _trackedRects.push_back({rect->WeakHandle(), rect, RectTransformData(*rect)});
}

// Replaces the previous snapshot. Children that are inactive now are not recorded and so will not
// be animated.
void AnimatedLayoutElement::TakeSnapshot(bool includeSelf) {
    _trackedRects.clear();
    for (auto* group : layoutGroups) {
        if (!group) continue;
        auto* rect = Engine::RectTransform::Of(group->GameObject());
        if (!rect) continue;
        if (includeSelf) Track(rect);
        for (Engine::GameObject* child : group->GameObject()->Children())
            Track(Engine::RectTransform::Of(child));
    }
}

Engine::Sequence AnimatedLayoutElement::GetAnimationToStateFromLastSnapshot(float duration, Engine::Ease ease) {
    DisableLayouts();
    return GetAnimationToCurrentStateFromLastSnapshot(duration, ease);
}

// Does not touch the layouts, so the caller must have disabled them.
Engine::Sequence AnimatedLayoutElement::GetAnimationToCurrentStateFromLastSnapshot(float duration, Engine::Ease ease) {
    Engine::Sequence s = Engine::Tweens::Sequence();
    for (const auto& t : _trackedRects) {
        // The weak handle is tested first, because the raw pointer may be used only while the rect
        // is alive.
        if (t.handle.expired() || t.rect->IsDestroyed()) continue;
        // Both targets are read before any tween is made, since From may move the rect back to its
        // old values.
        const Engine::Vector2 size = t.rect->SizeDelta();
        const Engine::Vector2 position = t.rect->AnchoredPosition();
        s.Join(Engine::DOSizeDelta(*t.rect, size, duration).From(t.data.sizeDelta).SetEase(ease));
        s.Join(Engine::DOAnchorPos(*t.rect, position, duration).From(t.data.anchoredPosition).SetEase(ease));
    }
    return s;
}

// Type descriptions of AnimatedLayoutElement.h.
LEXORA_TYPE(AnimatedLayoutElement, "AnimatedLayoutElement") { t.Base<Engine::Component>(); }
