/*
 * Builds the entrance of a home-page feature button as a sequence for the caller, with growth and
 * fade running side by side on the inner button.
 */
#include "game/menukit/MenuFeatureButton.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/animation/AnimationUtilities.h"
#include "engine/core/TypeRegistry.h"

Engine::Sequence MenuFeatureButton::GetMenuOpenAnimation() {
    Engine::Sequence s = Engine::Tweens::Sequence();
    // Without a button the caller still gets a sequence, an empty one.
    if (!button) return s;
    if (auto* rect = button->SelfRectTransform()) {
        // Set at once, so the button is already small if the sequence starts later.
        rect->GameObject()->SetLocalScale({0.8f, 0.8f, 0.8f});
        s.Join(Engine::DOScale(*rect->GameObject(), 1.0f, 1.0f).SetEase(Engine::Ease::OutExpo));
    }
    // The fade is over after 0.2 seconds, while the growth goes on for the full second.
    if (auto* group = button->SelfCanvasGroup()) s.Join(AnimationUtilities::DOFadeIn(*group, 0.2f, FadeInType::ForceToOneFromZero));
    return s;
}

// Type descriptions of MenuFeatureButton.h.
LEXORA_TYPE(MenuFeatureButton, "MenuFeatureButton") { t.Base<Engine::Component>().NoFactory(); }
