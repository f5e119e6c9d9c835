// Animates a change of automatic layout: a snapshot of the laid-out rectangles, the layout
// recomputed for the new content and switched off, then one sequence from the old state to the new.
#pragma once

#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace Engine {
class ContentSizeFitter;
class LayoutGroup;
class RectTransform;
}  // namespace Engine

class AnimatedLayoutElement : public Engine::Component {
public:
    struct RectTransformData {
        Engine::Vector2 anchoredPosition;
        Engine::Vector2 sizeDelta;
        explicit RectTransformData(const Engine::RectTransform& rect);
    };

    Engine::ContentSizeFitter* contentSizeFitter = nullptr;
    std::vector<Engine::LayoutGroup*> layoutGroups;

    Engine::ContentSizeFitter* ContentSizeFitter() const { return contentSizeFitter; }
    void SetLayoutsEnabled(bool value) { value ? EnableLayouts() : DisableLayouts(); }
    void EnableLayouts();
    void DisableLayouts();
    // Immediate rebuilds from the last group to the first.
    void RebuildLayout();
    // A final state leaves the layout on.
    void UpdateLayout(bool finalState);
    void TakeSnapshot(bool includeSelf);
    Engine::Sequence GetAnimationToStateFromLastSnapshot(float duration, Engine::Ease ease);
    Engine::Sequence GetAnimationToCurrentStateFromLastSnapshot(float duration, Engine::Ease ease);

    std::size_t TrackedCount() const { return _trackedRects.size(); }

private:
    void Track(Engine::RectTransform* rect);

    struct Tracked {
        std::weak_ptr<Engine::Component> handle;
        Engine::RectTransform* rect;
        RectTransformData data;
    };
    // In the order of tracking (the engine has no stable object order to key a map by).
    std::vector<Tracked> _trackedRects;
};

LEXORA_DECLARE_TYPE(AnimatedLayoutElement);
