// The "+N" that rises from the last tile of a found word while a progressive event runs: the word's
// letter count beside the running event's medallion. Pooled in the project context.
#pragma once

#include <memory>

#include "architecture/Pool.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeDeclare.h"

namespace Engine {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
struct Sprite;
}  // namespace Engine

class ProgressiveMissionAnimatableItem : public Engine::Component {
public:
    static constexpr float IconSize = 30;

    Engine::RectTransform* _rectTransform = nullptr;
    Engine::Text* _amountText = nullptr;
    Engine::Image* _image = nullptr;
    std::shared_ptr<Engine::Sprite> _laurel;    // the Monday-to-Thursday event (type 0)
    std::shared_ptr<Engine::Sprite> _diamond;   // the Friday-to-Sunday event (type 1)
    Engine::CanvasGroup* _canvasGroup = nullptr;

    // Any type but 0 and 1 is an argument error (std::invalid_argument).
    void Initialize(int count, int type, Engine::Vector3 worldPosition);

    // The pooled template: the amount and, to its right, the medallion.
    static void Build(Engine::GameObject& root);
};
class ProgressiveMissionAnimatableItemPool : public Quenor::Kelvar::ObjectPool<ProgressiveMissionAnimatableItem> {};

LEXORA_DECLARE_TYPE(ProgressiveMissionAnimatableItem);
LEXORA_DECLARE_TYPE(ProgressiveMissionAnimatableItemPool);
