/*
 * Fills a reward element with its icon and ready-made count text, skipping whichever part isn't
 * set, and registers the type descriptions of the element and its pool.
 */
#include "game/ui/widgets/RewardElement.h"

#include "engine/ui/Graphic.h"
#include "game/ui/text/QuenorTMP.h"
#include "engine/core/TypeRegistry.h"

void RewardElement::Initialize(std::shared_ptr<Engine::Sprite> stepRewardIcon, const std::string& stepRewardText) {
    if (_rewardImage) _rewardImage->SetSprite(std::move(stepRewardIcon));
    if (_countText) _countText->SetText(stepRewardText);
}

// Type descriptions of RewardElement.h.
LEXORA_TYPE(RewardElement, "RewardElement") { t.Base<Engine::Component>(); }
LEXORA_TYPE(RewardElementPool, "RewardElementPool") {}
