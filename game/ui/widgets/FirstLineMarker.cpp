/*
 * Each LateUpdate takes the first line's middle in world space and moves the marker's anchored y
 * to it; without text lines or a parent rect the marker stays put.
 */
#include "game/ui/widgets/FirstLineMarker.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/core/TypeRegistry.h"

void FirstLineMarker::LateUpdate() {
    if (!text || !marker) return;
    const Engine::TextInfo& info = text->GetTextInfo();
    Engine::GameObject* parent = marker->GameObject()->Parent();
    auto* parentRect = parent ? parent->GetComponent<Engine::RectTransform>() : nullptr;
    if (info.lineInfo.empty() || !parentRect) return;
    const Engine::TextLineInfo& line = info.lineInfo.front();
    // The line's middle, from the text's space into the marker's parent's, measured from the marker's anchor.
    const Engine::Vector3 world = text->GameObject()->TransformPoint({0, (line.ascender + line.descender) / 2, 0});
    const Engine::Rect area = parentRect->GetRect();
    Engine::Vector2 position = marker->AnchoredPosition();
    // With a parent from -50 to 50 and the anchor at its top, a line at 30 gives 30 - 50 = -20.
    position.y = parent->InverseTransformPoint(world).y - (area.yMin() + marker->AnchorMin().y * area.height);
    // Skips tiny differences, so rounding does not set the position every frame.
    if (std::abs(position.y - marker->AnchoredPosition().y) > 0.01f) marker->SetAnchoredPosition(position);
}

// Type descriptions of FirstLineMarker.h.
LEXORA_TYPE(FirstLineMarker, "FirstLineMarker") { t.Base<Engine::Component>(); }
