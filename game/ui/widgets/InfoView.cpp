/*
 * Plays an explanation page as one long sequence and decides what a tap does while it runs and
 * after. Play3StepAnimation chains the three steps through AddStep, then fades in the tap text;
 * when that sequence completes, a second, endless one pulses the text. OnScreenClick looks at the
 * first sequence to choose between finishing it and closing. Callbacks hold weak handles, because
 * they can run after the component they use is gone.
 */
#include "game/ui/widgets/InfoView.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/animation/AnimationExtensions.h"
#include "game/ui/widgets/MetaTutorialSlide.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/Fade.h"
#include "engine/core/TypeRegistry.h"

using Engine::Ease;

void InfoView::OnScreenClick(std::function<void()> close) {
    // This tap is used up by completing the steps; closing takes another one.
    if (baseAnimation.IsActive() && baseAnimation.IsPlaying()) {
        baseAnimation.Complete(true);
        return;
    }
    // The pulse loops forever, so it has to be stopped before the page goes.
    tapToContinueSequence.Kill();
    if (close) close();
}

void InfoView::AddStep(Engine::Sequence& s, MetaTutorialPiece* step, int index) {
    // The lead-in pause is added even for a missing step. A step without a clip takes 0.2 s plus
    // 0.5 s before the next one is appended.
    s.AppendInterval(0.2f);
    if (!step) return;
    std::weak_ptr<Engine::Component> piece = step->WeakHandle();
    if (Engine::RectTransform* part = step->CustomAnimationPart()) {
        // Hidden while the sequence is being built, so the illustration doesn't show before its
        // turn.
        part->GameObject()->SetActive(false);
        s.AppendCallback([piece, step] {
            if (piece.expired()) return;
            if (Engine::RectTransform* shown = step->CustomAnimationPart()) shown->GameObject()->SetActive(true);
            if (Engine::ClipAnimation* clip = step->Animation()) {
                clip->SetEnabled(true);
                clip->Play();
            }
        });
    }
    s.AppendInterval(step->GetAnimationDuration());
    if (QuenorTMP* text = step->Text()) {
        Engine::GameObject* textObject = text->GameObject();
        // The current scale is the target, since the tween itself starts from zero.
        const Engine::Vector3 scale = textObject->LocalScale();
        s.Join(Engine::DOScale(*textObject, scale, 0.5f).From(Engine::Vector3()).SetEase(Ease::OutBack).SetDelay(0.1f));
    }
    JoinStepExtras(s, index);
    if (step->Animation()) {
        s.AppendCallback([piece, step] {
            if (!piece.expired() && step->Animation()) AnimationExtensions::CompleteAnimation(*step->Animation());
        });
    }
    if (IMetaTutorialShine* shine = step->Shine()) s.Join(shine->GetShineAnimation(0.5f).SetDelay(-0.2f));
}

void InfoView::Play3StepAnimation() {
    if (_fade) {
        _fade->SetInteractable(true);
        _fade->GameObject()->SetActive(true);
    }
    baseAnimation.Kill();
    baseAnimation = Engine::Tweens::Sequence();
    baseAnimation.SetLink(GameObject());
    AddStep(baseAnimation, _firstStep, 0);
    AddStep(baseAnimation, _secondStep, 1);
    AddStep(baseAnimation, _thirdStep, 2);
    baseAnimation.AppendInterval(0.2f);
    std::weak_ptr<Engine::Component> self = WeakHandle();
    if (_tapToContinueText) {
        _tapToContinueText->GameObject()->SetActive(true);
        // Read before the tween starts from 0, so the text fades in to the opacity it was given.
        const float alpha = _tapToContinueText->Color().a;
        ::Fade* fade = _fade;
        baseAnimation.Append(Engine::DOFade(*_tapToContinueText, alpha, 1.0f).From(0.0f).OnStart([self, fade] {
            if (!self.expired() && fade) fade->SetInteractable(true);
        }));
    }
    baseAnimation.OnComplete([this, self] {
        if (self.expired() || !_tapToContinueText) return;
        tapToContinueSequence.Kill();
        tapToContinueSequence = Engine::Tweens::Sequence();
        tapToContinueSequence.Join(Engine::DOFade(*_tapToContinueText, 0.6f, 1.5f));
        tapToContinueSequence.Join(Engine::DOScale(*_tapToContinueText->GameObject(), 1.05f, 1.5f));
        // Each loop runs 1.5 s one way and the next runs back, so a full pulse takes 3 s.
        tapToContinueSequence.SetEase(Ease::InOutSine).SetLoops(-1, Engine::LoopType::Yoyo).SetLink(GameObject());
    });
}

// Type descriptions of InfoView.h.
LEXORA_TYPE(IInfoView, "IInfoView") { t.NoFactory(); }
// No factory: Initialize is pure here, so only a concrete page can be created.
LEXORA_TYPE(InfoView, "InfoView") { t.Base<Engine::Component>().Interface<IInfoView>().NoFactory(); }
