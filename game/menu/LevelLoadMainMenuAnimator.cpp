/*
 * Lays the menu's leaving tweens over one another on a single sequence, each placed by absolute
 * start time so that they all end together at 0.3 s. The views come from animationComponentHelper,
 * and a missing one is simply skipped without shifting the others. When the sequence completes,
 * control passes to onComplete.
 */
#include "game/menu/LevelLoadMainMenuAnimator.h"

#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/services/AnimationComponentHelper.h"
#include "game/meta/ExhibitElement.h"
#include "game/meta/MenuPaintingView.h"
#include "game/menukit/MenuFeatureButton.h"
#include "game/menu/MenuViews.h"
#include "game/ui/animation/AnimationExtensions.h"
#include "game/ui/animation/AnimationUtilities.h"
#include "game/menukit/MenuButtonWidgets.h"

using Engine::Ease;

Engine::Color LevelLoadMainMenuAnimator::TargetBackgroundColor() {
    // Parsed from the hex text on the first call and kept for later ones.
    static const Engine::Color color = AnimationExtensions::HexToColor("#E8DCC3");
    return color;
}

void LevelLoadMainMenuAnimator::SetupMainAnimation(GameAnimation& mainAnimation) {
    Engine::Sequence& s = mainAnimation.Sequence();
    AnimationComponentHelper* helper = animationComponentHelper;
    if (helper && helper->menuUIButtonView) {
        IMenuUIButtonView* buttons = helper->menuUIButtonView;
        // Runs at once while the sequence is being built, before any fade has started, not at a
        // point on the timeline.
        for (MenuFeatureButton* feature : buttons->FeatureButtons())
            if (feature) feature->Cleanup();
        if (auto* group = buttons->ButtonsCanvasGroup())
            s.Insert(0, AnimationUtilities::DOFadeOut(*group, 0.3f, FadeOutType::FromSelf).SetEase(Ease::OutQuad));
        // The play button has a canvas group of its own, so it gets a separate fade besides the
        // one for the feature buttons' group.
        if (PlayButtonView* play = buttons->PlayButton()) {
            if (auto* group = play->CanvasGroup())
                s.Insert(0, AnimationUtilities::DOFadeOut(*group, 0.3f, FadeOutType::FromSelf).SetEase(Ease::OutQuad));
            if (auto* rect = Engine::RectTransform::Ensure(play->GameObject()))
                s.Insert(0, AnimationUtilities::DODeltaAnchorY(*rect, 15, 0.3f).SetEase(Ease::InCirc));
        }
    }
    if (helper && helper->navigationBarView) {
        INavigationBarView* bar = helper->navigationBarView;
        // Starts 0.1 s late and lasts 0.3 - 0.1 = 0.2 s, so it still ends at 0.3 s with the
        // movement.
        if (auto* group = bar->CanvasGroup())
            s.Insert(0.1f, AnimationUtilities::DOFadeOut(*group, 0.3f - 0.1f, FadeOutType::FromSelf).SetEase(Ease::OutQuad));
        if (auto* rect = bar->RectTransform()) s.Insert(0, AnimationUtilities::DODeltaAnchorY(*rect, -25, 0.3f).SetEase(Ease::InCirc));
    }
    if (helper && helper->menuPaintingView) {
        IMenuPaintingView* card = helper->menuPaintingView;
        if (auto* group = card->CanvasGroup())
            s.Insert(0.1f, AnimationUtilities::DOFadeOut(*group, 0.3f - 0.1f, FadeOutType::FromSelf).SetEase(Ease::OutQuad));
        // Only the painting's rect rises; the fade above covers the card's whole group.
        if (ExhibitElement* exhibit = card->GetExhibitElement())
            if (Engine::RectTransform* painting = exhibit->PaintingRect())
                s.Insert(0, AnimationUtilities::DODeltaAnchorY(*painting, 15, 0.3f).SetEase(Ease::InCirc));
    }
    if (helper && helper->menuBackgroundView) {
        if (TexturedBackground* background = helper->menuBackgroundView->Background()) {
            if (auto* image = background->Background()) s.Insert(0, Engine::DOColor(*image, TargetBackgroundColor(), 0.3f));
            if (auto* texture = background->Texture()) s.Insert(0, Engine::DOFade(*texture, 0.0f, 0.3f));
        }
    }
    // Keeps the length at 0.3 s even when no view is there to move.
    s.InsertCallback(0.3f, [] {});
    // onComplete is read when the sequence ends, so it may be assigned after setup, but this
    // animator must still exist by then. An empty one is skipped.
    s.OnComplete([this] {
        if (onComplete) onComplete();
    });
}
