/*
 * Builds the texts, board and tween sequences of the two win pages. The plain page plays
 * everything, buttons included, in a single opening. The unfound-words page is split: its opening
 * hides the buttons and shows the title and board, and LevelCompleteUnfoundWordsAnimator later
 * reveals the words and buttons, so that animator must be set up after the opening was built.
 * Sequences are assembled in full when requested and skip parts the template did not supply.
 * Active flags and starting alphas in them are often changed at once, during building, rather than
 * when the sequence plays.
 */
#include "game/levelend/LevelWinView.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "framework/core/Localization.h"
#include "game/gameplay/board/BoardRenderingManager.h"
#include "game/ui/animation/AnimationUtilities.h"
#include "game/ui/sdf/SDFRendererAnimationExtensions.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/Fade.h"
#include "engine/core/TypeRegistry.h"

using Engine::Ease;
using Engine::Sequence;
using Quenor::Ostrel::Localization;
namespace T = WinPageTweens;
using WinPageTweens::RectOf;

namespace {

// The button's canvas group fades in at `at`; `onStart` runs when it begins.
void InsertButtonFade(Sequence& seq, float at, BaseButtonView* button, std::function<void()> onStart) {
    // The callback is placed even when the button is missing, so skipping is still switched off at
    // this moment.
    if (onStart) seq.InsertCallback(at, std::move(onStart));
    if (button && button->SelfCanvasGroup()) seq.Insert(at, T::FadeIn(*button->SelfCanvasGroup(), 0.5f));
}

}  // namespace

// ---- NormalLevelWinView ----

void NormalLevelWinView::SetText(int completedLevel) {
    if (_levelEndText) _levelEndText->SetText(Localization::GetText("CongratsTitleCase"));
    if (_levelText) _levelText->SetText(Localization::GetText("LevelEnd1"));
    if (_levelCountText) _levelCountText->SetText(std::to_string(completedLevel));
    if (_levelCompletedText) _levelCompletedText->SetText(Localization::GetText("LevelEnd2"));
}

Sequence NormalLevelWinView::GetOpeningAnimation(GameAnimation& gameAnimation) {
    Sequence seq = Engine::Tweens::Sequence();
    // The callbacks below keep this pointer, so the animation object has to outlive the sequence.
    GameAnimation* animation = &gameAnimation;
    // Read once while building; changing the setting during playback has no effect on this run.
    const bool vibrate = Quenor::Vibrations::VibrationManager::IsVibrationEnabled();
    // The cue is copied into the callback, so the page's sounds have to be assigned before the
    // opening is requested.
    seq.InsertCallback(0.7f, [animation, cue = _pageOpenSound] { animation->PlaySoundCallback(cue); });
    if (_levelEndText) {
        seq.Insert(0.7f, T::FadeIn(*_levelEndText, 0.4f));
        seq.Insert(0.7f, T::RiseFrom(*RectOf(_levelEndText), 20, 1.0f, Ease::OutExpo));
    }
    seq.InsertCallback(1.2f, [animation, cue = _rewardCreationSound] { animation->PlaySoundCallback(cue); });
    if (_levelText) {
        seq.Insert(1.2f, T::FadeIn(*_levelText, 0.4f));
        seq.Insert(1.2f, T::RiseFrom(*RectOf(_levelText), 5, 0.4f, Ease::OutQuad));
    }
    if (_fade && _fade->canvasGroup) seq.Insert(1.4f, T::FadeIn(*_fade->canvasGroup, 0.5f));
    if (_levelCountText) {
        seq.Insert(1.4f, T::FadeIn(*_levelCountText, 0.4f));
        seq.Insert(1.4f, T::RiseFrom(*RectOf(_levelCountText), 25, 0.6f, Ease::OutQuad));
        // Runs together with the rise on the same rect; one changes the position and the other the
        // scale, so they do not fight.
        seq.Insert(1.4f, T::ScaleFrom(*RectOf(_levelCountText), 0.8f, 0.6f, Ease::OutBack));
    }
    if (_levelCompletedText) {
        seq.Insert(1.8f, T::FadeIn(*_levelCompletedText, 0.4f));
        seq.Insert(1.8f, T::RiseFrom(*RectOf(_levelCompletedText), 5, 0.4f, Ease::OutQuad));
    }
    // Once the first button begins to appear, a tap no longer skips the animation. The share
    // button repeats the call, which changes nothing by then.
    InsertButtonFade(seq, 2.0f, _continueButton, [animation] { animation->SetSkippable(false); });
    InsertButtonFade(seq, 2.2f, _sendToFriendButton, [animation] { animation->SetSkippable(false); });
    if (_buttonRenderer) seq.Insert(2.7f, SDFRendererAnimationExtensions::DOAnimateStroke(*_buttonRenderer, T::ButtonStroke()));
    seq.InsertCallback(2.7f, [animation, cue = _nextLevelButtonFormSound, vibrate] {
        animation->PlaySoundCallback(cue);
        if (vibrate) AnimationUtilities::Vibrate(Quenor::Vibrations::VibrationPreset::LightImpact);
    });
    // An empty callback that holds the opening at no less than 3.5 s. The last button fade ends at
    // 2.2 + 0.5 = 2.7 s, so without it the length would depend on the optional stroke.
    seq.InsertCallback(3.5f, [] {});
    return seq;
}

Sequence NormalLevelWinView::GetLoopingAnimation(GameAnimation&) {
    Sequence seq = Engine::Tweens::Sequence();
    if (_continueButton) seq.Insert(0, T::Pulse(*RectOf(_continueButton), 1.07f));
    // In the template the count label lies inside this holder, so it takes this pulse as well as
    // its own below.
    if (_levelEndTextHolder) seq.Insert(0, T::Pulse(*_levelEndTextHolder, 1.01f));
    if (_levelCountText) seq.Insert(0, T::Pulse(*RectOf(_levelCountText), 1.01f));
    if (_sendToFriendButton) seq.Insert(0, T::Pulse(*RectOf(_sendToFriendButton), 1.07f));
    return seq;
}

// ---- LevelWinUnfoundWords ----

void LevelWinUnfoundWords::SetText(int completedLevel) {
    if (!levelEndText) return;
    // One label carries both lines. For level 12 the first line is the LevelEnd1 text, a space and
    // 12 in the tag's colour; the LevelEnd2 text follows in the label's own colour.
    levelEndText->SetText("<color=#A3856C>" + Localization::GetText("LevelEnd1") + " " + std::to_string(completedLevel) + "</color>\n" +
                          Localization::GetText("LevelEnd2"));
}

Sequence LevelWinUnfoundWords::GetTilesAppearAnimation() {
    // An empty sequence instead of nothing, so the opening can insert the result without a check.
    if (!levelEndUnfoundWords || !levelEndUnfoundWords->GetBoardRenderingManager()) return Engine::Tweens::Sequence();
    return WinPageBoard::GetTilesAppearAnimation(*levelEndUnfoundWords->GetBoardRenderingManager(), false);
}

Sequence LevelWinUnfoundWords::GetOpeningAnimation(GameAnimation& gameAnimation) {
    Sequence seq = Engine::Tweens::Sequence();
    GameAnimation* animation = &gameAnimation;
    // Takes effect while the sequence is being built, not at a point in it.
    // LevelCompleteUnfoundWordsAnimator switches the buttons on again.
    if (continueButton) continueButton->GameObject()->SetActive(false);
    if (_sendToFriendButton) _sendToFriendButton->GameObject()->SetActive(false);
    seq.InsertCallback(0.7f, [animation, cue = _pageOpenSound] { animation->PlaySoundCallback(cue); });
    if (levelEndText) {
        seq.Insert(0.7f, T::FadeIn(*levelEndText, 0.4f));
        seq.Insert(0.7f, T::RiseFrom(*RectOf(levelEndText), 20, 1.0f, Ease::OutExpo));
    }
    seq.Insert(1.0f, GetTilesAppearAnimation());
    seq.InsertCallback(1.2f, [animation, cue = _rewardCreationSound] { animation->PlaySoundCallback(cue); });
    if (fade && fade->canvasGroup) seq.Insert(1.4f, T::FadeIn(*fade->canvasGroup, 0.5f));
    // Matches the end of the backdrop's fade, 1.4 + 0.5 = 1.9 s, so the opening keeps that length
    // on a page without a backdrop.
    seq.InsertCallback(1.9f, [] {});
    return seq;
}

// Nothing loops on this page; the zero length tells LevelCompleteGameplayAnimator not to set
// endless repeats.
Sequence LevelWinUnfoundWords::GetLoopingAnimation(GameAnimation&) { return Engine::Tweens::Sequence(); }

// ---- LevelEndUnfoundWords ----

Engine::GameObject* LevelEndUnfoundWords::TilesParent() const {
    return boardRenderingManager && boardRenderingManager->TilesHolder() ? boardRenderingManager->TilesHolder()->GameObject() : nullptr;
}

void LevelEndUnfoundWords::InitializeBoardGraphics(int width, int height, const std::vector<BoardTileView*>& tileViews,
                                                   const std::vector<Engine::Vector2Int>& cells) {
    // Without cells there is no board extent to fit into the target.
    if (!boardRenderingManager || !boardFitTarget || cells.empty()) return;
    WinPageBoard::InitializeBoardGraphics(*boardRenderingManager, *boardFitTarget, *boardRenderingManager->GameObject()->Parent(), width,
                                          height, tileViews, cells);
}

void LevelEndUnfoundWords::InitializeButtons(std::vector<UnfoundWordsModel> models) {
    if (unfoundWordsText) unfoundWordsText->SetText(Localization::GetText("UnfoundWords"));
    // Stored before the buttons are set up, because their callbacks hold only an index and look
    // the word up here when pressed.
    _unfoundWordModels = std::move(models);
    for (std::size_t i = 0; i < unfoundWordButtons.size(); ++i) {
        BaseButtonView* button = unfoundWordButtons[i];
        if (!button) continue;
        // Buttons and words are matched by index. With two words the third button is hidden; words
        // beyond the last button are kept but cannot be pressed.
        const bool active = i < _unfoundWordModels.size();
        button->GameObject()->SetActive(active);
        if (!active) continue;
        const int index = static_cast<int>(i);
        BaseButtonModel model(Quenor::Kelvar::Callback<>([this, index] { OnPressButton(index); }), _unfoundWordModels[i].Word);
        button->InitializeButton(model);
    }
}

void LevelEndUnfoundWords::OnPressButton(int index) {
    // A callback carries the index it was given at set-up, and the list may have been replaced
    // since, so the range is checked on every press.
    if (_unfoundWordModels.empty() || index < 0 || index >= static_cast<int>(_unfoundWordModels.size())) return;
    // Finishes the previous word's animation, callbacks included, before the next one starts,
    // because both draw on the same board.
    if (_touchSphereSequence.IsActive()) _touchSphereSequence.Complete(true);
    _touchSphereSequence = GetWordSelectAnimation(_unfoundWordModels[static_cast<std::size_t>(index)].Coordinates, 0.4f);
}

Sequence LevelEndUnfoundWords::GetWordSelectAnimation(const CellPath& path, float totalDuration) {
    if (!boardRenderingManager) return Engine::Tweens::Sequence();
    return WinPageBoard::GetWordSelectAnimation(*boardRenderingManager, path, totalDuration, _wordSelectLetterSound);
}

// ---- LevelCompleteUnfoundWordsAnimator ----

void LevelCompleteUnfoundWordsAnimator::SetupMainAnimation(GameAnimation& mainAnimation) {
    Sequence& seq = mainAnimation.Sequence();
    LevelWinUnfoundWords* view = View;
    if (!view) return;
    LevelEndUnfoundWords* words = view->GetLevelEndUnfoundWords();
    if (view->continueButton) view->continueButton->GameObject()->SetActive(true);
    if (words && words->UnfoundWordsHolder()) words->UnfoundWordsHolder()->GameObject()->SetActive(true);
    if (view->_sendToFriendButton && isShareButtonActive) view->_sendToFriendButton->GameObject()->SetActive(true);
    // The page's own buttons were switched on above, so they appear even when there is no word
    // block.
    if (!words) return;
    // Blocked until the sequence completes, so a press cannot start a second word selection over
    // the one played below.
    for (BaseButtonView* b : words->UnfoundWordButtons())
        if (b) b->SetInteractable(false);
    if (QuenorTMP* title = words->UnfoundWordsText()) {
        Engine::Color c = title->Color();
        c.a = 0;
        title->SetColor(c);
        seq.Insert(0, Engine::DOFade(*title, 1.0f, 0.5f).SetEase(Ease::InQuad));
    }
    // Counts visible buttons only, so hidden ones leave no gap in the stagger. Three words start
    // at 0.1, 0.2 and 0.3 s and the last ends at 0.8 s. InitializeButtons must already have
    // decided which are active.
    int k = 0;
    for (BaseButtonView* b : words->UnfoundWordButtons()) {
        if (!b || !b->GameObject()->ActiveSelf()) continue;
        const float at = 0.1f + 0.1f * static_cast<float>(k++);
        if (b->SelfCanvasGroup()) {
            // Set now rather than by the tween, so the button does not show at full strength
            // before its turn.
            b->SelfCanvasGroup()->SetAlpha(0);
            seq.Insert(at, Engine::DOFade(*b->SelfCanvasGroup(), 1.0f, 0.5f).SetEase(Ease::InQuad));
        }
        if (auto* rect = RectOf(b)) seq.Insert(at, T::ScaleFrom(*rect, 0.9f, 0.5f, Ease::OutSine));
    }
    for (BaseButtonView* b : {view->continueButton, view->_sendToFriendButton})
        if (b && b->SelfCanvasGroup()) {
            b->SelfCanvasGroup()->SetAlpha(0);
            seq.Insert(0.3f, Engine::DOFade(*b->SelfCanvasGroup(), 1.0f, 0.5f).SetEase(Ease::InQuad));
        }
    // Plays one word unasked, in 0.8 s, to fill the whole reveal; a press later uses 0.4 s.
    if (!SelectedTiles.empty()) seq.Insert(0, words->GetWordSelectAnimation(SelectedTiles, 0.8f));
    seq.InsertCallback(0.8f, [] {});
    // The callback gets its own copy of the list, so it does not reach back into the word block
    // when it runs.
    std::vector<BaseButtonView*> buttons = words->UnfoundWordButtons();
    seq.OnComplete([buttons] {
        for (BaseButtonView* b : buttons)
            if (b && !b->GameObject()->IsDestroyed()) b->SetInteractable(true);
    });
}

// Type descriptions of LevelWinView.h.
LEXORA_TYPE(ILevelWinView, "ILevelWinView") { t.NoFactory(); }
LEXORA_TYPE(LevelEndUnfoundWords, "LevelEndUnfoundWords") { t.Base<Engine::Component>(); }
// The shared base of both pages is described for casting and lookup but has no factory; only the
// concrete pages below can be created.
LEXORA_TYPE(LevelWinView, "LevelWinView") { t.Base<Engine::Component>().Interface<ILevelWinView>().NoFactory(); }
LEXORA_TYPE(NormalLevelWinView, "NormalLevelWinView") { t.Base<LevelWinView>().Interface<ILevelWinView>(); }
LEXORA_TYPE(LevelWinUnfoundWords, "LevelWinUnfoundWords") { t.Base<LevelWinView>().Interface<ILevelWinView>(); }
LEXORA_TYPE(LevelWinViewFactory, "LevelWinViewFactory") { t.Interface<Quenor::Kelvar::IViewSource<ILevelWinView>>(); }
