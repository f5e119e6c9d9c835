/*
 * Plays an accepted word whose tiles are used up: a sphere runs along it, each letter swells and
 * shrinks to nothing, and the drawn path empties behind. The tiles' ids leave the normal and
 * hinted renderers while the timeline is being built, before anything plays. The selected renderer
 * keeps the path until the closing callback clears it and calls OnWordSubmit. The praise is a
 * separate, paused animation that the main timeline starts at 0.8 s. SelectedTiles, the links and
 * OnWordSubmit have to be set before SetupMainAnimation runs.
 */
#include "game/gameplay/submit/DailyCorrectWordSubmitAnimator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/gameplay/HexagonTileController.h"
#include "game/gameplay/board/BoardRenderingManager.h"
#include "game/gameplay/board/BoardTileView.h"
#include "game/gameplay/board/BoardView.h"
#include "game/gameplay/submit/ICongratsView.h"
#include "game/gameplay/submit/SubmitAnimatorSupport.h"
#include "game/gameplay/submit/WordSubmitAnimationUtility.h"
#include "game/hud/HudView.h"
#include "game/ui/animation/AnimationUtilities.h"

using Engine::Ease;
using Engine::Vector2;
using SubmitAnimatorSupport::TryGetCentre;
using SubmitAnimatorSupport::ViewOf;

namespace {
// Drops each occurrence of the id; a list without it stays as it is.
void RemoveId(std::vector<int>& list, int id) { list.erase(std::remove(list.begin(), list.end(), id), list.end()); }
}  // namespace

// Lengths of three tiles or fewer give t = 0 and ten or more give 1. A last word of ten tiles
// lasts 0.35 + 0.30 = 0.65 s, with a step of 0.65 / 11, about 0.059 s.
void DailyCorrectWordSubmitAnimator::CalculateWordSnakeTotalAnimationTime(int tilesCount, bool isLastWord, float& total, float& step) {
    const float t = std::clamp((static_cast<float>(tilesCount) - 3.0f) / 7.0f, 0.0f, 1.0f);
    total = isLastWord ? 0.35f + 0.30f * t : 0.30f + 0.30f * t;
    step = total / static_cast<float>(std::max(0, tilesCount) + 1);
}

void DailyCorrectWordSubmitAnimator::SkipCongratsAnim() {
    if (_congratsAnimation) _congratsAnimation->TryComplete();
}

void DailyCorrectWordSubmitAnimator::SetupMainAnimation(GameAnimation& mainAnimation) {
    const SubmitState state = IsLastWord ? SubmitState::FinalWord : SubmitState::CorrectWord;
    BoardView* board = AnimationComponentHelper.boardView;
    BoardRenderingManager* manager = board ? board->GetBoardRenderingManager() : nullptr;
    BoardPreview* preview = board ? board->Preview() : nullptr;
    if (manager && manager->Initialized()) manager->SetStyle(state);
    if (preview) preview->SetStyle(state);

    if (_congratsAnimation && _createdCongratsAnimation && _createdCongratsAnimation != _congratsAnimation) _createdCongratsAnimation->TryKill();
    _createdCongratsAnimation = RequestGameAnimation();
    SetupCongratsAnimation(_createdCongratsAnimation->Sequence());
    _createdCongratsAnimation->Pause();

    float total = 0, step = 0;
    CalculateWordSnakeTotalAnimationTime(static_cast<int>(SelectedTiles.size()), IsLastWord, total, step);
    Engine::Sequence& main = mainAnimation.Sequence();
    main.Insert(0, AnimateBoardTilesSnakeAndDisappear(total, step));
    main.Insert(0.4f, WordSubmitAnimationUtility::AnimatePreviewDisappear(preview));
    Engine::Sequence outline;
    if (WordSubmitAnimationUtility::AnimateHintedTilesDisappear(IsLastWord, manager, outline)) main.Insert(total, outline);
    main.Insert(0, WordSubmitAnimationUtility::GetFoundWordsShakeAnimation(AnimationComponentHelper.hudView, static_cast<int>(SelectedTiles.size())));
    std::weak_ptr<GameAnimation> weakMain = mainAnimation.shared_from_this();
    main.InsertCallback(0.8f, [this, weakMain] {
        // A word without praise leaves here, so it does not cut short one still running from an
        // earlier word.
        if (!_hasCongratsAnimation) return;
        if (_congratsAnimation) _congratsAnimation->TryComplete();
        auto self = weakMain.lock();
        if (self && self->AnimationPlaying() && _createdCongratsAnimation) {
            _createdCongratsAnimation->Play();
            _congratsAnimation = _createdCongratsAnimation;
        }
    });
}

Engine::Sequence DailyCorrectWordSubmitAnimator::AnimateBoardTilesSnakeAndDisappear(float total, float step) {
    Engine::Sequence run = Engine::Tweens::Sequence();
    BoardView* board = AnimationComponentHelper.boardView;
    BoardRenderingManager* manager = board ? board->GetBoardRenderingManager() : nullptr;
    const int n = static_cast<int>(SelectedTiles.size());
    GameAnimationCallback onWordSubmit = OnWordSubmit;
    std::vector<HexagonTileController*> tiles = SelectedTiles;
    // With nothing to animate the tiles are hidden at once, while the run is being built, but
    // onWordSubmit still waits for 0.1 + total.
    if (!manager || !manager->Initialized() || n == 0) {
        for (HexagonTileController* tile : tiles)
            if (BoardTileView* view = ViewOf(tile)) view->SetShown(false);
        run.AppendInterval(0.1f + total);
        run.AppendCallback([onWordSubmit] {
            if (onWordSubmit) onWordSubmit();
        });
        return run;
    }
    const SubmitState state = IsLastWord ? SubmitState::FinalWord : SubmitState::CorrectWord;
    manager->SetStyle(state);
    BoardTouchSphere* sphere = manager->TouchSphere();
    Engine::Tweens::Kill(sphere);
    BoardConnectedRenderer* selected = manager->SelectedRenderer();
    run.OnUpdate([manager] { manager->UpdateTouchSphereMaterialSettings(); });
    Vector2 last;
    if (TryGetCentre(manager, tiles.back(), last)) run.Insert(0, sphere->DOMove(last, 0.1f).SetEase(Ease::OutBack));
    // Reversed, lowering the fill empties the path from the word's first tile onward.
    run.InsertCallback(0, [selected] {
        // The fill lookup depends on the order of this list, so it is rebuilt right after the
        // reversal.
        auto& list = selected->RenderedTileIndices();
        std::reverse(list.begin(), list.end());
        selected->UpdateFilledCoordsLookup();
        selected->SetVerticesDirty();
    });
    const bool vibrate = AnimationUtilities::VibrationSettingOn();
    const auto preset = AnimationUtilities::SelectForPlatform(Quenor::Vibrations::VibrationPreset::LightSelection, Quenor::Vibrations::VibrationPreset::Selection);
    bool removed = false;
    for (int i = 0; i < n; ++i) {
        HexagonTileController* tile = tiles[static_cast<size_t>(i)];
        const float a = 0.1f + static_cast<float>(i) * step;
        BoardTileView* view = ViewOf(tile);
        if (view) {
            view->SetStyle(state);
            view->SetInteractable(false);
        }
        Vector2 centre;
        int id = -1;
        // Style and interactability were set above, so they change even for a tile that is skipped
        // here for want of a centre.
        if (!TryGetCentre(manager, tile, centre, &id)) continue;
        // Once out of these two lists, the tile is drawn as part of the selected path only, and
        // that path empties during the run.
        RemoveId(manager->NormalRenderer()->RenderedTileIndices(), id);
        RemoveId(manager->HintedRenderer()->RenderedTileIndices(), id);
        removed = true;
        if (view && view->LetterText()) {
            Engine::GameObject* letter = view->LetterText()->GameObject();
            run.Insert(a, Engine::DOScale(*letter, 1.3f, step).SetEase(Ease::InOutSine));
            run.Insert(a + step, Engine::DOScale(*letter, 0.0f, step).SetEase(Ease::OutSine).OnComplete([view] { view->SetShown(false); }));
        } else if (view) {
            // Without a letter to shrink, the view is hidden when the letter's tween would have
            // ended.
            run.InsertCallback(a + 2 * step, [view] { view->SetShown(false); });
        }
        // The move ends at a + 2 * step, just when the next tile's move begins, so the moves
        // follow one another without overlap.
        run.Insert(a + step, sphere->DOMove(centre, step).SetEase(Ease::Linear));
        // Tiles 1, 2, 3, 4 are listed as 4, 3, 2, 1 after the reversal. The targets are 4, 3, 2
        // and 1, so at 3 the word's first tile is empty; the closing tween below takes the fill to
        // 0.
        run.Insert(a + step, selected->DOTilesFillAmount(static_cast<float>(n - i), step / 2).SetEase(Ease::OutQuint));
        if (vibrate) AnimationUtilities::InsertVibrate(run, a + step, preset);
        if (i == 0) {
            run.InsertCallback(a, [sphere, centre, manager] {
                sphere->position = centre;
                sphere->radius = 0;
                manager->UpdateTouchSphereMaterialSettings();
            });
            run.Insert(a, sphere->DORadius(35, step));
        }
    }
    // The lookups are rebuilt once after the loop, not for each id, and not at all if no tile had
    // a centre.
    if (removed) {
        manager->NormalRenderer()->UpdateFilledCoordsLookup();
        manager->HintedRenderer()->UpdateFilledCoordsLookup();
        manager->NormalRenderer()->SetVerticesDirty();
        manager->HintedRenderer()->SetVerticesDirty();
    }
    // 0.1 + total equals 0.1 + (n + 1) * step, the moment the last letter has shrunk away, so the
    // sphere closes only after the whole word.
    run.Insert(0.1f + total, sphere->DORadius(0, step).SetEase(Ease::OutQuad));
    run.Join(selected->DOTilesFillAmount(0, step / 3).SetEase(Ease::OutQuint));
    // The ids are taken from the path the selected renderer holds now, so this loop must run
    // before that list is cleared. onWordSubmit comes last and finds the path empty and the tile
    // views back in the default style.
    run.AppendCallback([manager, selected, tiles, onWordSubmit] {
        auto& normal = manager->NormalRenderer()->RenderedTileIndices();
        for (int id : selected->RenderedTileIndices()) RemoveId(normal, id);
        manager->NormalRenderer()->SetVerticesDirty();
        selected->RenderedTileIndices().clear();
        selected->UpdateFilledCoordsLookup();
        selected->SetFillAmount(0);
        for (HexagonTileController* tile : tiles)
            if (BoardTileView* view = ViewOf(tile)) view->SetStyle(SubmitState::Default);
        if (onWordSubmit) onWordSubmit();
    });
    return run;
}

void DailyCorrectWordSubmitAnimator::SetupCongratsAnimation(Engine::Sequence& sequence) {
    const int length = static_cast<int>(SelectedTiles.size());
    // The flag decides whether the callback at 0.8 s plays anything. A four-tile word that is not
    // the last still reaches AddPraise below, but its praise is never started; a missing view or
    // level box also turns the flag off.
    _hasCongratsAnimation = IsLastWord || length >= 5;
    Engine::CanvasGroup* group = WordSubmitAnimationUtility::LevelBoxGroup(AnimationComponentHelper.hudView);
    if (!congratsView || !group) {
        _hasCongratsAnimation = false;
        return;
    }
    WordSubmitAnimationUtility::AddPraise(sequence, *congratsView, *group, length, IsLastWord);
}
