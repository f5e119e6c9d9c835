/*
 * Builds a sweep that carries a band across an area while it brightens and fades. Without a band
 * or area the sequence is empty, so a caller can still join it.
 */
#include "game/ui/widgets/ShineSweep.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/TypeRegistry.h"

Engine::Sequence ShineSweep::GetShineAnimation(float duration) {
    Engine::Sequence s = Engine::Tweens::Sequence();
    if (!band || !area) return s;
    auto* rect = Engine::RectTransform::Ensure(band->GameObject());
    // The band's width is added to clear the edge: an area 200 wide and a band of 40 give a run
    // from -140 to 140.
    const float half = area->GetRect().width / 2 + rect->SizeDelta().x;
    Engine::Vector2 start = rect->AnchoredPosition();
    start.x = -half;
    rect->SetAnchoredPosition(start);
    Engine::Color c = band->Color();
    c.a = 0;
    band->SetColor(c);
    band->GameObject()->SetActive(true);
    s.Insert(0, Engine::DOAnchorPosX(*rect, half, duration).SetEase(Engine::Ease::InOutSine));
    s.Insert(0, Engine::DOFade(*band, 0.55f, duration / 2).SetEase(Engine::Ease::InQuad));
    // Starts when the brightening ends, so the peak falls mid-sweep.
    s.Insert(duration / 2, Engine::DOFade(*band, 0.0f, duration / 2).SetEase(Engine::Ease::OutQuad));
    s.SetLink(GameObject());
    return s;
}

// Type descriptions of ShineSweep.h.
LEXORA_TYPE(ShineSweep, "ShineSweep") { t.Base<Engine::Component>(); }
