/*
 * Lets the player pick the next painting from one or two cards. The opening signal makes the
 * controller fetch the options, fill the cards and start the opening animation; a tap on a card,
 * the random button or, with a single card, a timer all end in SetSelection. That saves the
 * choice, refreshes the menu and starts the selection animation, which flies the chosen painting
 * into the menu's frame. The popup closes when that animation ends. _isOpen is true just while a
 * choice is still awaited, which is earlier to end than the popup itself.
 */
#include "game/meta/PaintingSelectionPopup.h"

#include <algorithm>
#include <sstream>

#include "architecture/Context.h"
#include "architecture/ContextExtensions.h"
#include "architecture/view/Button.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "framework/analytics/Analytics.h"
#include "framework/core/Localization.h"
#include "game/core/KelvarExtensions.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"
#include "game/core/data/RemoteConfigRecords.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/signals/GameSignals.h"
#include "game/meta/ExhibitElement.h"
#include "game/meta/MenuPaintingView.h"
#include "game/meta/MetaCollection.h"
#include "game/meta/MetaRandom.h"
#include "game/meta/PaintingDisplay.h"
#include "game/meta/PlayerMetaProgressService.h"
#include "game/meta/zoom/CollectibleZoom.h"
#include "game/ui/animation/AnimationUtilities.h"
#include "game/ui/sdf/SDFRenderer.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/text/TMPTextFader.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/ButtonFeedback.h"
#include "game/ui/widgets/Fade.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;
using Engine::Ease;
using Quenor::Ostrel::Localization;

namespace {

Engine::RectTransform* RectOf(Engine::Component* c) { return c ? Engine::RectTransform::Of(c->GameObject()) : nullptr; }

// Rises `units` from below its place with OutCirc.
void RiseInto(Engine::Sequence& s, float at, Engine::Component* c, float duration) {
    // From() makes the current place the end of the move: a card at y 100 starts at 85 and rises
    // to 100.
    if (auto* rect = RectOf(c)) s.Insert(at, AnimationUtilities::DODeltaAnchorY(*rect, -15, duration).From().SetEase(Ease::OutCirc));
}

void FadeGroupIn(Engine::Sequence& s, float at, Engine::CanvasGroup* group, float duration) {
    if (group) s.Insert(at, AnimationUtilities::DOFadeIn(*group, duration, FadeInType::FromZeroToCurrent));
}

void Haptic(Engine::Sequence& s, float at) {
    s.InsertCallback(at, [] { ButtonHaptics::PlayHapticFeedback(Quenor::Vibrations::VibrationPreset::LightImpact); });
}

// The sequence belongs to the animation, so its callback holds the animation weakly; a shared_ptr
// would form a cycle and keep both alive. An empty sound adds nothing to the sequence.
void Sound(Engine::Sequence& s, float at, const std::weak_ptr<GameAnimation>& animation, const GameAnimationSoundCallback& sound) {
    if (!sound) return;
    s.InsertCallback(at, [animation, sound] {
        if (auto a = animation.lock()) a->PlaySoundCallback(sound);
    });
}

// A button's face and label fade out over `duration` while it grows to 1.1.
void FadeButtonOut(Engine::Sequence& s, float at, BaseButtonView* button, float duration) {
    // Group and label may each be missing; the growth is added in any case. All parts share one
    // start time and duration, so they end together.
    if (!button) return;
    if (Engine::CanvasGroup* group = button->SelfCanvasGroup()) s.Insert(at, Engine::DOFade(*group, 0.0f, duration).SetEase(Ease::InCirc));
    if (button->buttonText) s.Insert(at, Engine::DOFade(*button->buttonText, 0.0f, duration).SetEase(Ease::InCirc));
    s.Insert(at, Engine::DOScale(*button->GameObject(), 1.1f, duration).SetEase(Ease::InCirc));
}

void Interactable(BaseButtonView* button, bool value) {
    if (button) button->SetInteractable(value);
}

// Writes movement_room_painting/total for the analytics, such as "2_5_3/40". A missing record or
// painting is written as zeros, so the string keeps its shape.
std::string OptionText(const MetaPaintingOption& o) {
    std::ostringstream out;
    out << (o.MovementProgress ? o.MovementProgress->id : 0) << '_' << (o.Painting ? o.Painting->RoomId() : 0) << '_'
        << (o.Painting ? o.Painting->ID() : 0) << '/' << (o.Painting ? o.Painting->TotalProgress() : 0);
    return out.str();
}

// An option without a movement record does not count as new.
bool IsNewMovement(const MetaPaintingOption& o) { return o.MovementProgress && o.MovementProgress->collectedPaintingCount == 0; }

}  // namespace

// ---- Card ----

void PaintingOptionView::Initialize(const PaintingSelectionItemModel& model) {
    if (_title) _title->SetText(model.title);
    if (_name) _name->SetText(model.name);
    if (_newBorderObj) _newBorderObj->SetActive(model.paintingCount == 0);
    if (_newText) _newText->SetText(Localization::GetText("NewArtMovement"));
    if (_chooseButton) {
        // The action is copied out because the model is a temporary made by ModelOf; a handler
        // holding a reference to it would dangle after this call.
        auto action = model.chooseAction;
        BaseButtonModel button(K::Callback<>([action] {
            if (action) action();
        }),
                               Localization::GetText("Choose"));
        _chooseButton->InitializeButton(button);
    }
    if (_paintingZoomButton) {
        auto action = model.zoomAction;
        BaseButtonModel button(K::Callback<>([action] {
            if (action) action();
        }));
        _paintingZoomButton->InitializeButton(button);
    }
    // Passes true for collected whatever the painting's state: with false the image would get the
    // locked tint and keep its old sprite.
    if (_paintingOrientationHandler) _paintingOrientationHandler->SetMetaBackground(model.paintingImage, true, 0);
    if (_difficultyText) {
        std::string text = Localization::GetText("PaintingSelectionTarget");
        // Puts the star count in place of the first "%@", two characters long: "Target: %@" with
        // 40 would read "Target: 40". A text without the mark is shown unchanged.
        if (auto at = text.find("%@"); at != std::string::npos) text.replace(at, 2, std::to_string(model.requiredStar));
        _difficultyText->SetText(text);
    }
}

// ---- Animators ----

const StrokeAnimationParameters PaintingSelectAnimator::_ButtonStrokeAnimationParams{0.8f, 4, 7, 0.1f, 0.5f, 0.2f, 0};
const StrokeAnimationParameters PaintingSelectAnimator::_BackgroundStrokeAnimationProperties{0.8f, 6, 9, 0.2f, 0.6f, 0.2f, 0};

// Staggers the parts: title and background at 0, cards at 0.3 s, the random button at 0.6 s. With
// two cards the last rise ends at 1.1 s, with one card at 0.8 s.
void PaintingSelectionPanelOpeningAnimator::SetupMainAnimation(GameAnimation& mainAnimation) {
    IPaintingSelectionPopupView* view = paintingSelectionPopupView;
    if (!view) return;
    // Needed for a tap on the backdrop to cut the reveal short through OnFadeClicked.
    mainAnimation.SetSkippable(true);
    Engine::Sequence& s = mainAnimation.Sequence();
    if (QuenorTMP* title = view->Title()) {
        RiseInto(s, 0, title, 0.5f);
        s.Insert(0, AnimationUtilities::DOFadeIn(*title, 0.3f, FadeInType::FromZeroToCurrent));
    }
    if (Engine::Image* background = view->BackgroundTexture()) s.Insert(0, AnimationUtilities::DOFadeIn(*background, 0.6f, FadeInType::FromZeroToCurrent));
    auto card = [&](PaintingOptionView* option) {
        if (!option) return;
        RiseInto(s, 0.3f, option, 0.5f);
        FadeGroupIn(s, 0.3f, option->CanvasGroup(), 0.3f);
    };
    card(view->LeftPaintingOptionView());
    // In single-card mode the right card and the random button are switched off by the controller,
    // so they get no animation.
    if (isSingleCardMode) return;
    card(view->RightPaintingOptionView());
    if (BaseButtonView* chooseForMe = view->ChooseForMeButton()) {
        RiseInto(s, 0.6f, chooseForMe, 0.5f);
        FadeGroupIn(s, 0.6f, chooseForMe->SelfCanvasGroup(), 0.3f);
    }
}

// Builds one of two lead-ins, for a direct or a random choice, and then the shared
// AnimateSelection. Counting its 4.1 s, the direct form runs to 6.3 s and the random one to 6.5 s.
void PaintingSelectAnimator::SetupMainAnimation(GameAnimation& mainAnimation) {
    IPaintingSelectionPopupView* view = paintingSelectionPopupView;
    mainAnimation.SetSkippable(true);
    Engine::Sequence& s = mainAnimation.Sequence();
    std::function<void()> complete = onAnimationComplete;
    // Makes completion run once even if the end is reported again; a second run would send the
    // closed signal twice. The flag is shared because the handler outlives this call. The handler
    // is subscribed before the view test, so it is in place even without a view.
    auto ended = std::make_shared<bool>(false);
    mainAnimation.onAnimationEnded.Subscribe([complete, ended] {
        if (std::exchange(*ended, true)) return;
        if (complete) complete();
    });
    if (!view) return;
    std::weak_ptr<GameAnimation> animation = mainAnimation.shared_from_this();
    PaintingOptionView* left = view->LeftPaintingOptionView();
    PaintingOptionView* right = view->RightPaintingOptionView();
    PaintingOptionView* selected = selectedPaintingIndex == 0 ? left : right;
    // With a single card there is nothing to discard, and AnimateSelection accepts null for it.
    PaintingOptionView* discarded = isSingleCardMode ? nullptr : (selectedPaintingIndex == 0 ? right : left);
    // Later siblings are drawn on top, so the chosen card covers the other one while it grows.
    if (selected) selected->GameObject()->SetAsLastSibling();

    // A card chosen by tap and the single card chosen by the timer take this form. The controls
    // are gone at 2.1 s (1.3 plus 0.8), just before the selection starts at 2.2 s.
    if (!wasSelectedRandomly || isSingleCardMode) {
        Sound(s, 0, animation, selectedSoundCallback);
        if (SDFRenderer* renderer = selected ? selected->ChooseButtonRenderer() : nullptr)
            s.Insert(0, SDFRendererAnimationExtensions::DOAnimateStroke(*renderer, _ButtonStrokeAnimationParams).SetEase(Ease::OutCirc));
        Haptic(s, 0.8f);
        s.Insert(1.3f, AnimateUIDisappear());
        if (selected) s.Insert(2.0f, Engine::DOScale(*selected->GameObject(), 0.97f, 0.2f).SetEase(Ease::InOutSine));
        s.Insert(2.2f, AnimateSelection(selected, discarded, chooseForMeSfxCallback, animation));
        return;
    }
    Sound(s, 0, animation, selectedSoundCallback);
    if (SDFRenderer* renderer = view->ChooseForMeRenderer())
        s.Insert(0, SDFRendererAnimationExtensions::DOAnimateStroke(*renderer, _ButtonStrokeAnimationParams).SetEase(Ease::OutQuad));
    // This pulse is decided when the animation is built.
    if (PersistentDataService::GetBool("Vibration")) Haptic(s, 0);
    // The separator is switched on by a callback before its fade, since an inactive object would
    // not be drawn. It fades out from 4.2 s, while the painting is in flight.
    if (Engine::Image* separator = view->FocusSeparator()) {
        s.InsertCallback(0.2f, [separator] { separator->GameObject()->SetActive(true); });
        s.Insert(0.2f, AnimationUtilities::DOFadeIn(*separator, 0.7f, FadeInType::ForceToOneFromZero));
        s.Insert(4.2f, Engine::DOFade(*separator, 0.0f, 0.5f));
    }
    // Ends at 1.4 s, so the stroke around the chosen card starts at 1.6 s with the controls
    // already gone.
    s.Insert(0.6f, AnimateUIDisappear());
    if (SDFRenderer* renderer = selected ? selected->BackgroundRenderer() : nullptr)
        s.Insert(1.6f, SDFRendererAnimationExtensions::DOAnimateStroke(*renderer, _BackgroundStrokeAnimationProperties).SetEase(Ease::OutQuad));
    Sound(s, 1.6f, animation, chooseForMeStartCallback);
    s.Insert(2.4f, AnimateSelection(selected, discarded, chooseForMeSfxCallback, animation));
}

// Returns a sequence of 0.8 s whose times count from its own start; the caller decides where it
// goes. The choose buttons are done earlier, at 0.6 s. It uses the view untested, so the caller
// has to check it first.
Engine::Sequence PaintingSelectAnimator::AnimateUIDisappear() {
    Engine::Sequence s = Engine::Tweens::Sequence();
    IPaintingSelectionPopupView* view = paintingSelectionPopupView;
    // Takes a prepared fade and adds a rise of 10 units on the same curve, so text or button
    // drifts upward as it vanishes.
    auto fadeUp = [&](Engine::GameObject* go, Engine::Tween fade) {
        s.Insert(0, fade.SetEase(Ease::InCirc));
        if (auto* rect = go ? Engine::RectTransform::Of(go) : nullptr)
            s.Insert(0, AnimationUtilities::DODeltaAnchorY(*rect, 10, 0.8f).SetEase(Ease::InCirc));
    };
    if (!isSingleCardMode) {
        if (BaseButtonView* chooseForMe = view->ChooseForMeButton(); chooseForMe && chooseForMe->SelfCanvasGroup())
            fadeUp(chooseForMe->GameObject(), Engine::DOFade(*chooseForMe->SelfCanvasGroup(), 0.0f, 0.8f));
        if (PaintingOptionView* right = view->RightPaintingOptionView()) FadeButtonOut(s, 0, right->ChooseButton(), 0.6f);
    }
    if (PaintingOptionView* left = view->LeftPaintingOptionView()) FadeButtonOut(s, 0, left->ChooseButton(), 0.6f);
    if (QuenorTMP* title = view->Title()) fadeUp(title->GameObject(), Engine::DOFade(*title, 0.0f, 0.8f));
    return s;
}

// Times here count from the start of this part: the card grows and centres from 0, the painting
// leaves it at 1.2 s and lands at 2.2 s, the menu's texts and the shine follow, and at 4.1 s the
// menu's own painting takes over.
Engine::Sequence PaintingSelectAnimator::AnimateSelection(PaintingOptionView* selected, PaintingOptionView* discarded,
                                                          GameAnimationSoundCallback sound, const std::weak_ptr<GameAnimation>& animation) {
    Engine::Sequence s = Engine::Tweens::Sequence();
    ExhibitElement* exhibit = menuPaintingView ? menuPaintingView->GetExhibitElement() : nullptr;
    PaintingOrientationHandler* target = exhibit ? exhibit->Painting() : nullptr;
    PaintingOrientationHandler* flying = selected ? selected->Painting() : nullptr;
    // All references the flight needs are checked once, so the code below can use them freely. If
    // one is missing the sequence comes back empty and the outer timeline goes on without it.
    if (!menuPaintingView || !exhibit || !target || !target->RectTransform() || !selected || !flying || !flying->RectTransform()) {
        std::ostringstream names;
        names << "menuPaintingView=" << (menuPaintingView ? "set" : "null") << ", " << "selectedPaintingOption=" << (selected ? selected->GameObject()->Name() : "null");
        Engine::Debug::LogError("[PaintingSelectAnimator] Broken painting references — skipping selection animation. " + names.str());
        return s;
    }
    IPaintingSelectionPopupView* view = paintingSelectionPopupView;

    if (discarded) {
        if (auto* rect = discarded->RectTransform()) s.Insert(0, AnimationUtilities::DODeltaAnchorY(*rect, 25, 0.5f).SetEase(Ease::InCirc));
        if (Engine::CanvasGroup* group = discarded->CanvasGroup()) {
            // The callback runs later, when the card may have been destroyed, so it tests the weak
            // handle before touching the plain pointer. The other callbacks below do the same.
            std::weak_ptr<Engine::Component> card = discarded->WeakHandle();
            s.Insert(0, Engine::DOFade(*group, 0.0f, 0.5f).OnComplete([card, discarded] {
                if (!card.expired()) discarded->GameObject()->SetActive(false);
            }));
        }
        if (PaintingOrientationHandler* painting = discarded->Painting(); painting && painting->CanvasGroup())
            s.Insert(0, Engine::DOFade(*painting->CanvasGroup(), 0.0f, 0.3f));
    }
    s.Insert(0, Engine::DOScale(*selected->GameObject(), 1.5f, 1.0f).SetEase(Ease::OutCubic));
    Sound(s, 0, animation, sound);
    if (auto* rect = selected->RectTransform()) s.Insert(0, Engine::DOAnchorPosX(*rect, 0.0f, 1.0f).SetEase(Ease::OutQuad));

    // At 1.2 s the painting leaves its card for the popup's own layer and flies into the menu's frame.
    Engine::RectTransform* flyingRect = flying->RectTransform();
    Engine::RectTransform* targetRect = target->RectTransform();
    Engine::RectTransform* parent = view->PaintingParent();
    std::weak_ptr<Engine::Component> alive = flying->WeakHandle();
    std::weak_ptr<Engine::Component> targetAlive = target->WeakHandle();
    // Hands the painting over from the card to the popup's layer without a visible jump. Size,
    // position and scale are read first, because SetParent with false keeps the local values and
    // the place on screen would change.
    s.InsertCallback(1.2f, [alive, targetAlive, flying, flyingRect, parent, target] {
        if (alive.expired()) return;
        const Engine::Vector2 size = flyingRect->Size();
        const Engine::Vector3 at = flyingRect->Position();
        const Engine::Vector3 scale = flyingRect->LossyScale();
        if (parent) flying->GameObject()->SetParent(parent->GameObject(), false);
        // With both anchors on one point, sizeDelta equals the size, so the saved size can be
        // written back directly. The position is set last, since changing the pivot, size or scale
        // would shift what was placed before.
        flyingRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        flyingRect->SetPivot({0.5f, 0.5f});
        flyingRect->SetSizeDelta(size);
        // The card has grown to 1.5 by now, and the saved world scale carries that growth along to
        // the new parent.
        flyingRect->SetLocalScale(scale);
        flyingRect->SetPosition(at);
        // Hides the menu's own painting while the flying one heads for its frame; the callback at
        // 4.1 s shows it again.
        if (!targetAlive.expired()) target->GameObject()->SetActive(false);
    });
    // The card fades and rises after the painting has left it, so the painting is not faded with
    // it.
    if (Engine::CanvasGroup* group = selected->CanvasGroup()) s.Insert(1.2f, Engine::DOFade(*group, 0.0f, 0.5f).SetEase(Ease::InCirc));
    if (auto* rect = selected->RectTransform()) s.Insert(1.2f, AnimationUtilities::DODeltaAnchorY(*rect, 50, 0.5f).SetEase(Ease::InCirc));
    // The end values are read when the flight starts (the menu card may have moved by then).
    s.InsertCallback(1.2f, [alive, targetAlive, flyingRect, targetRect] {
        if (alive.expired() || targetAlive.expired()) return;
        Engine::Tweens::Sequence()
            .Insert(0, Engine::DOScale(*flyingRect->GameObject(), targetRect->LocalScale(), 1.0f).SetEase(Ease::Linear))
            .Insert(0, Engine::DOMove(*flyingRect->GameObject(), targetRect->Position(), 1.0f).SetEase(Ease::InOutSine))
            .Insert(0, Engine::DOSizeDelta(*flyingRect, targetRect->Size(), 1.0f).SetEase(Ease::InOutCubic))
            .SetLink(flyingRect->GameObject());
    });
    // The frame's look moves from the card's to the menu's: its pixels-per-unit and its margin
    // around the painting.
    Engine::Image* frame = flying->Frame();
    Engine::Image* targetFrame = exhibit->FrameRectTransform() ? target->Frame() : nullptr;
    if (frame && targetFrame) {
        Engine::RectTransform* frameRect = Engine::RectTransform::Of(frame->GameObject());
        Engine::RectTransform* targetFrameRect = exhibit->FrameRectTransform();
        const float ppuFrom = frame->PixelsPerUnitMultiplier(), ppuTo = targetFrame->PixelsPerUnitMultiplier();
        const Engine::Vector2 minFrom = frameRect->OffsetMin(), maxFrom = frameRect->OffsetMax();
        Engine::Vector2 minTo = minFrom, maxTo = maxFrom;
        // Offsets can be subtracted only when both rects share a parent. A frame at -30 around a
        // painting at -10 gives a margin of -20, so it reaches 20 units beyond the painting.
        // Otherwise the card's own margins are kept and just the pixels-per-unit value changes.
        if (targetFrameRect->ParentRect() == targetRect->ParentRect()) {
            minTo = targetFrameRect->OffsetMin() - targetRect->OffsetMin();
            maxTo = targetFrameRect->OffsetMax() - targetRect->OffsetMax();
        }
        std::weak_ptr<Engine::Component> frameAlive = frame->WeakHandle();
        // Blends from values captured when the animation is built, and ends at 1.9 s, before the
        // painting lands.
        s.Insert(1.2f, AnimationUtilities::DOLerp(0.7f, [=](float t) {
                           if (frameAlive.expired()) return;
                           t = std::clamp(t, 0.0f, 1.0f);
                           frame->SetPixelsPerUnitMultiplier(ppuFrom + (ppuTo - ppuFrom) * t);
                           frameRect->SetOffsetMin(minFrom + (minTo - minFrom) * t);
                           frameRect->SetOffsetMax(maxFrom + (maxTo - maxFrom) * t);
                       }).SetEase(Ease::InSine));
    }
    // The backdrop is gone at 2.2 s, the moment the painting lands and the haptic pulse plays.
    if (::Fade* fade = view->GetFade(); fade && fade->canvasGroup) s.Insert(1.7f, Engine::DOFade(*fade->canvasGroup, 0.0f, 0.5f));
    Haptic(s, 2.2f);
    if (PaintingInfo* info = exhibit->GetPaintingInfo()) {
        if (QuenorTMP* name = info->_paintingNameText) s.Insert(2.2f, AnimationUtilities::DOFadeIn(*name, 0.5f, FadeInType::ForceToOneFromZero));
        if (TMPTextFader* artist = info->ArtistNameTextFader()) {
            // Runs while the animation is being built, so the artist's name is already blank long
            // before the writing starts at 2.6 s.
            artist->SetValue(0);
            s.Insert(2.6f, HandWrittenWriterExtensions::DOWrite(*artist, 1.0f, 1.0f));
        }
    }
    if (PaintingShine* shine = flying->Shine()) {
        std::weak_ptr<Engine::Component> shineAlive = shine->WeakHandle();
        // The shine is created when this callback fires, as its own tween linked to the shine's
        // object.
        s.InsertCallback(3.6f, [shineAlive, shine] {
            if (!shineAlive.expired()) shine->GetShineAnimation(0.5f).SetLink(shine->GameObject());
        });
    }
    s.InsertCallback(4.1f, [targetAlive, target] {
        if (!targetAlive.expired()) target->GameObject()->SetActive(true);
    });
    return s;
}

// ---- Controller ----

void PaintingSelectionPopupViewController::Initialize() {
    // The handler is bound the same way here and in Dismiss, so that unfollowing refers to the one
    // registered.
    K::ContextExtensions::FollowEvent<OpenPaintingSelectionPopupSignal>(this, KELVAR_BIND(this, HandleMenuStart));
}

// The timer and both animators carry callbacks that use this controller, so they are killed here
// before it goes away.
void PaintingSelectionPopupViewController::Dismiss() {
    KelvarExtensions::TryUnfollowEvent<OpenPaintingSelectionPopupSignal>(this, KELVAR_BIND(this, HandleMenuStart));
    _singleCardTimer.Kill();
    if (_paintingSelectionPanelOpeningAnimator) _paintingSelectionPanelOpeningAnimator->KillAnimations();
    if (_paintingSelectAnimator) _paintingSelectAnimator->KillAnimations();
}

// Does not check the index: callers ask for 0 after ruling out an empty list, and for 1 when there
// are at least two options.
PaintingSelectionItemModel PaintingSelectionPopupViewController::ModelOf(int index) {
    const MetaPaintingOption& option = _paintingOptions[static_cast<std::size_t>(index)];
    PaintingSelectionItemModel model;
    if (option.Painting) {
        model.title = option.Painting->MovementName();
        model.name = option.Painting->Name();
        model.paintingImage = option.Painting->Sprite();
        model.requiredStar = option.Painting->TotalProgress();
    }
    model.paintingCount = option.MovementProgress ? option.MovementProgress->collectedPaintingCount : 0;
    // The handlers keep the index rather than the option, and SetSelection and OpenPaintingZoom
    // check it against the list again when they run.
    model.chooseAction = [this, index] { SetSelection(index, false); };
    model.zoomAction = [this, index] { OpenPaintingZoom(index); };
    return model;
}

void PaintingSelectionPopupViewController::HandleMenuStart(OpenPaintingSelectionPopupSignal&) {
    // A second signal is ignored while a choice is pending; otherwise the options could change
    // under the player's hand.
    if (_isOpen) return;
    _isOpen = true;
    Open(true, 0);
    if (_soundManager) _soundManager->PlayMetaSelectionPageOpeningSound();
    _paintingOptions = _metaProgressService ? _metaProgressService->GetPaintingOptions() : std::vector<MetaPaintingOption>();
    // A missing service yields an empty list and ends here too. The closed signal is sent even
    // though nothing was offered, so whoever waits for the popup to end is told.
    if (_paintingOptions.empty() || !view) {
        Engine::Debug::LogWarning("[PaintingSelectionPopup] GetPaintingOptions returned 0 options — closing popup.");
        _isOpen = false;
        SendPopupClosed();
        if (isOpen()) Close();
        return;
    }
    PaintingOptionView* left = view->LeftPaintingOptionView();
    PaintingOptionView* right = view->RightPaintingOptionView();
    if (left) left->Initialize(ModelOf(0));
    if (right && _paintingOptions.size() >= 2) right->Initialize(ModelOf(1));
    // Decides the whole layout: one option means no buttons and an automatic choice, more means
    // two cards.
    _isSingleCardMode = _paintingOptions.size() == 1;

    if (QuenorTMP* title = view->Title()) {
        std::string text;
        if (_isSingleCardMode) {
            text = Localization::GetText("PaintingSelectionSingleTitle");
            // A missing translation is replaced by a fixed English title instead of showing the
            // placeholder.
            if (text == Localization::MISSING_TEXT) text = "Your Next Painting Is Ready";
        } else {
            text = Localization::GetText("PickNextPainting");
        }
        title->SetText(text);
    }
    BaseButtonView* chooseForMe = view->ChooseForMeButton();
    if (_isSingleCardMode) {
        if (right) right->GameObject()->SetActive(false);
        if (chooseForMe) chooseForMe->GameObject()->SetActive(false);
        if (left) {
            if (left->ChooseButton()) left->ChooseButton()->GameObject()->SetActive(false);
            Interactable(left->PaintingZoomButton(), false);
            // Centres the lone card sideways and keeps its height.
            if (auto* rect = left->RectTransform()) rect->SetAnchoredPosition({0, rect->AnchoredPosition().y});
        }
    } else {
        if (right) right->GameObject()->SetActive(true);
        if (chooseForMe) {
            chooseForMe->GameObject()->SetActive(true);
            BaseButtonModel model(K::Callback<>([this] { OnChooseForMeButtonClick(); }), Localization::GetText("ChooseForMe"));
            chooseForMe->InitializeButton(model);
        }
    }

    // The old animator is killed before it is replaced, so two of them do not move the same
    // widgets. View and mode are set before Animate, as the setup reads them.
    if (_paintingSelectionPanelOpeningAnimator) _paintingSelectionPanelOpeningAnimator->KillAnimations();
    _paintingSelectionPanelOpeningAnimator = std::make_shared<PaintingSelectionPanelOpeningAnimator>();
    _paintingSelectionPanelOpeningAnimator->paintingSelectionPopupView = view;
    _paintingSelectionPanelOpeningAnimator->isSingleCardMode = _isSingleCardMode;
    _paintingSelectionPanelOpeningAnimator->SetLinkTarget(view->ViewObject());
    _paintingSelectionPanelOpeningAnimator->Animate();

    if (::Fade* fade = view->GetFade(); fade && fade->button) {
        // Clears earlier handlers first; reopening on the same view would otherwise stack up one
        // more skip per tap.
        fade->button->ResetAllListeners();
        fade->button->ButtonClickEvent += KELVAR_BIND(this, OnFadeClicked);
        fade->SetInteractable(true);
    }
    if (_isSingleCardMode) {
        _singleCardTimer.Kill();
        // Picks the single card without a tap. _isOpen is tested again when the delay ends, and
        // the link to the view stops the timer if the view is destroyed first.
        _singleCardTimer = Engine::Tweens::DelayedCall(SingleCardAutoSelectDelay, [this] {
            if (_isOpen) SetSelection(0, false);
        }, true);
        _singleCardTimer.SetLink(view->ViewObject());
    }
}

void PaintingSelectionPopupViewController::OnChooseForMeButtonClick() {
    if (_isSingleCardMode || _paintingOptions.empty()) return;
    // Takes the same path as a tap; the flag selects the longer reveal and is reported in the
    // analytics.
    SetSelection(MetaRandom::Index(static_cast<int>(_paintingOptions.size())), true);
}

void PaintingSelectionPopupViewController::OnFadeClicked() {
    // Both animators are tried because the backdrop has one handler for the whole life of the
    // popup; one that does not exist yet is passed over.
    if (_paintingSelectionPanelOpeningAnimator) _paintingSelectionPanelOpeningAnimator->TrySkipMainAnimation();
    if (_paintingSelectAnimator) _paintingSelectAnimator->TrySkipMainAnimation();
}

// Needs at least one option, which the range check in SetSelection ensures. Two cards are logged
// as "1_2_3/40:2_1_1/25", left one first.
void PaintingSelectionPopupViewController::LogSelection(int selectedIndex, bool wasChosenRandomly) const {
    const MetaPaintingOption& l = _paintingOptions[0];
    std::string options = OptionText(l);
    const bool twoCards = !_isSingleCardMode && _paintingOptions.size() >= 2;
    if (twoCards) options += ":" + OptionText(_paintingOptions[1]);
    const bool left = selectedIndex == static_cast<int>(SelectionPosition::Left);
    Quenor::Ostrel::EventParams params{{"painting_options", options},
                                       {"selected_painting_position", std::string(left ? "Left" : "Right")},
                                       {"is_painting_selected_randomly", wasChosenRandomly}};
    const bool leftNew = IsNewMovement(l), rightNew = twoCards && IsNewMovement(_paintingOptions[1]);
    // The two extra parameters are sent when a shown card belongs to a new movement and are absent
    // otherwise. If the left card is new and the right one is not, picking the right logs
    // presented as true and picked as false.
    if (leftNew || rightNew) {
        params.push_back({"is_new_movement_presented", true});
        params.push_back({"is_new_movement_picked", (left && leftNew) || (!left && rightNew)});
    }
    Quenor::Ostrel::Analytics::LogEvent("painting_selection", params);
}

void PaintingSelectionPopupViewController::SetSelection(int selectedIndex, bool wasChosenRandomly) {
    if (!_isOpen || !view || selectedIndex < 0 || selectedIndex >= static_cast<int>(_paintingOptions.size())) return;
    // Cleared before anything else, so a further tap or the timer is turned away by the test above
    // while the animation still plays.
    _isOpen = false;
    _singleCardTimer.Kill();
    PaintingOptionView* left = view->LeftPaintingOptionView();
    PaintingOptionView* right = view->RightPaintingOptionView();
    if (!_isSingleCardMode) Interactable(view->ChooseForMeButton(), false);
    // The cards stay visible for seconds after the choice, so their buttons are switched off here.
    for (PaintingOptionView* card : {left, _isSingleCardMode ? nullptr : right})
        if (card) {
            Interactable(card->ChooseButton(), false);
            Interactable(card->PaintingZoomButton(), false);
        }
    LogSelection(selectedIndex, wasChosenRandomly);
    // The choice is stored before the animation starts, so it does not depend on the animation
    // finishing. The refresh signal follows it, so a menu that updates on that signal can read the
    // new painting.
    if (_metaProgressService) _metaProgressService->SetCurrentPainting(_paintingOptions[static_cast<std::size_t>(selectedIndex)]);
    K::ContextExtensions::SendEvent(this, std::make_shared<RefreshMenuPaintingSignal>());

    if (_paintingSelectAnimator) _paintingSelectAnimator->KillAnimations();
    _paintingSelectAnimator = std::make_shared<PaintingSelectAnimator>();
    PaintingSelectAnimator& a = *_paintingSelectAnimator;
    a.paintingSelectionPopupView = view;
    // Without the helper this is null; AnimateSelection then logs an error and leaves out the
    // flight.
    a.menuPaintingView = _animationComponentHelper ? _animationComponentHelper->menuPaintingView : nullptr;
    a.selectedPaintingIndex = selectedIndex;
    a.wasSelectedRandomly = wasChosenRandomly;
    a.isSingleCardMode = _isSingleCardMode;
    std::weak_ptr<SoundManager> sound = _soundManager;
    a.selectedSoundCallback = [sound] {
        if (auto s = sound.lock()) s->PlayMetaPaintingSelectionClickSound();
    };
    a.chooseForMeSfxCallback = [sound] {
        if (auto s = sound.lock()) s->PlayMetaPaintingSelectionPostClickSound();
    };
    a.chooseForMeStartCallback = [sound] {
        if (auto s = sound.lock()) s->PlayMetaPaintingRandomSelectionStartSound();
    };
    // Closing hangs on the end of the animation, whose handler guards against running twice.
    a.onAnimationComplete = [this] { ClosePopup(); };
    a.SetLinkTarget(view->ViewObject());
    a.Animate();
}

void PaintingSelectionPopupViewController::OpenPaintingZoom(int index) {
    if (_paintingZoomOpen || !view || index < 0 || index >= static_cast<int>(_paintingOptions.size())) return;
    PaintingOptionView* card = index != 0 ? view->RightPaintingOptionView() : view->LeftPaintingOptionView();
    PaintingOrientationHandler* painting = card ? card->Painting() : nullptr;
    const MetaPaintingOption& option = _paintingOptions[static_cast<std::size_t>(index)];
    // All conditions are tested before _paintingZoomOpen is set; an early return after it would
    // block later zooms, since the flag is cleared by the zoom's callback.
    if (!painting || !painting->RectTransform() || !option.Painting || !option.Painting->Sprite()) return;
    _paintingZoomOpen = true;
    // The card's painting is hidden while the zoom is up and shown again by the callback below.
    painting->GameObject()->SetActive(false);
    std::weak_ptr<Engine::Component> alive = painting->WeakHandle();
    auto request = CollectibleZoomRequest::ForPainting(option.Painting->Sprite(), option.Painting->IsCollected(), option.Painting->ID(),
                                                       option.Painting->RoomId(), option.Painting->MovementKey(), "painting_selection",
                                                       [this, alive, painting] {
                                                           // The flag is cleared even if the card is gone by
                                                           // then; just the painting itself needs the weak
                                                           // handle's test.
                                                           _paintingZoomOpen = false;
                                                           if (!alive.expired()) painting->GameObject()->SetActive(true);
                                                       });
    K::ContextExtensions::SendEvent(this, CollectibleZoomPopupOpener::CreateOpenSignal(*painting->RectTransform(), request));
}

void PaintingSelectionPopupViewController::SendPopupClosed() {
    auto closed = std::make_shared<MenuPopupClosedSignal>();
    // This popup reports under the id "PaintingClaim", not under its own class name; changing the
    // string affects whoever compares it.
    closed->popupId = "PaintingClaim";
    K::ContextExtensions::SendEvent(this, closed);
}

void PaintingSelectionPopupViewController::ClosePopup() {
    // Sent before Close, so a handler that runs at once still finds the view open.
    SendPopupClosed();
    if (isOpen()) Close();
}

void PaintingSelectionInstaller::Install(K::Context& c) {
    auto meta = RCService::GetMetaConfig();
    // The config is read once, at installation: if it is missing or inactive, no controller is
    // registered and the opening signal goes unanswered here. NonLazy creates the controller
    // without anyone asking for it, which it needs because it works by listening.
    if (meta && meta->isActive) c.Register<PaintingSelectionPopupViewController>().FromNew().ToSelf().NonLazy();
}

void PaintingSelectionMonoInstaller::Install(K::Context& c) {
    // The view source is registered without looking at the config; the assigned popup is what the
    // factory is given to work from.
    c.RegisterFactory<PaintingSelectionPopupViewFactory>(_paintingSelectionPopupView).To<K::IViewSource<IPaintingSelectionPopupView>>();
}

// Type descriptions of PaintingSelectionPopup.h.
LEXORA_TYPE(PaintingOptionView, "PaintingOptionView") { t.Base<Engine::Component>(); }
// An abstract interface cannot be constructed, so it is described without a factory.
LEXORA_TYPE(IPaintingSelectionPopupView, "IPaintingSelectionPopupView") { t.NoFactory(); }
LEXORA_TYPE(PaintingSelectionPopupView, "PaintingSelectionPopupView") {
    t.Base<Engine::Component>().Interface<IPaintingSelectionPopupView>();
}
LEXORA_TYPE(PaintingSelectionPopupViewFactory, "PaintingSelectionPopupViewFactory") {
    t.Interface<Quenor::Kelvar::IViewSource<IPaintingSelectionPopupView>>();
}
LEXORA_TYPE(PaintingSelectionPopupViewController, "PaintingSelectionPopupViewController") {
    t.Base<Quenor::Kelvar::ViewController<IPaintingSelectionPopupView>>();
    // All three services are tested before use in the controller: without them there are no
    // options, no sounds or no flight, in that order.
    LEXORA_FIELD(_metaProgressService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_soundManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_animationComponentHelper).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
}
LEXORA_TYPE(PaintingSelectionInstaller, "PaintingSelectionInstaller") { t.Base<Quenor::Kelvar::Installer>(); }
LEXORA_TYPE(PaintingSelectionMonoInstaller, "PaintingSelectionMonoInstaller") { t.Base<Quenor::Kelvar::MonoInstaller>(); }
