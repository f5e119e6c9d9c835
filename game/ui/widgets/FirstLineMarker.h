// Keeps a marker (a bullet's dot) level with the middle of a text's first line, however many lines
// the text wraps to; only the marker's vertical position is set.
#pragma once

#include "engine/core/Component.h"

namespace Engine {
class RectTransform;
class Text;
}  // namespace Engine

class FirstLineMarker : public Engine::Component {
public:
    Engine::Text* text = nullptr;
    Engine::RectTransform* marker = nullptr;

    void LateUpdate() override;
};

LEXORA_DECLARE_TYPE(FirstLineMarker);
