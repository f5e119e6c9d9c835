// A reward icon with a count, used by reward-collection animations, and its pool.
#pragma once

#include <memory>
#include <string>

#include "architecture/Pool.h"
#include "engine/core/Component.h"

namespace Engine {
// Forward declarations are enough, as this header only holds and passes pointers to these types.
class CanvasGroup;
class Image;
class RectTransform;
struct Sprite;
}  // namespace Engine
class QuenorTMP;

class RewardElement : public Engine::Component {
public:
    // These stay null until something wires them, so the accessors below can return null.
    Engine::Image* _rewardImage = nullptr;
    QuenorTMP* _countText = nullptr;
    Engine::CanvasGroup* _canvasGroup = nullptr;
    Engine::RectTransform* _rectTransform = nullptr;

    Engine::Image* RewardImage() const { return _rewardImage; }
    QuenorTMP* CountText() const { return _countText; }
    Engine::CanvasGroup* CanvasGroup() const { return _canvasGroup; }
    Engine::RectTransform* RectTransform() const { return _rectTransform; }
    // The count arrives as finished text; any formatting is up to the caller.
    void Initialize(std::shared_ptr<Engine::Sprite> stepRewardIcon, const std::string& stepRewardText);
};

// A class of its own rather than an alias, so the pool can be declared as a named type below.
class RewardElementPool : public Quenor::Kelvar::ObjectPool<RewardElement> {};

LEXORA_DECLARE_TYPE(RewardElement);
LEXORA_DECLARE_TYPE(RewardElementPool);
