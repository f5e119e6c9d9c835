/*
 * Plays what follows a traced word that is not taken as new: one animator for a word found before,
 * one for a refused word. Each fills the main sequence it is handed, using the board view and
 * tiles set on it beforehand, and leaves the path cleared and the preview hidden. Clearing and the
 * preview's exit come from WordSubmitAnimationUtility. A missing board, renderer or preview drops
 * the steps that need it.
 */
#include "game/gameplay/submit/FoundWordSubmitAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Graphic.h"
#include "game/gameplay/board/BoardRendererAnimator.h"
#include "game/gameplay/board/BoardRenderingManager.h"
#include "game/gameplay/board/BoardTileView.h"
#include "game/gameplay/board/BoardView.h"
#include "game/gameplay/submit/SubmitAnimatorSupport.h"
#include "game/gameplay/submit/WordSubmitAnimationUtility.h"

using Engine::Ease;

void FoundWordSubmitAnimator::SetupMainAnimation(GameAnimation& mainAnimation) {
    Engine::Sequence& main = mainAnimation.Sequence();
    BoardView* board = AnimationComponentHelper.boardView;
    BoardRenderingManager* manager = board ? board->GetBoardRenderingManager() : nullptr;
    BoardPreview* preview = board ? board->Preview() : nullptr;
    // The clearing callback runs later, so it holds its own copy of this list and not the
    // animator's member.
    std::vector<HexagonTileController*> tiles = HexagonTiles;
    if (manager && manager->Initialized()) {
        manager->SetStyle(SubmitState::AlreadyFound);
        for (HexagonTileController* tile : tiles)
            if (BoardTileView* view = SubmitAnimatorSupport::ViewOf(tile)) view->SetStyle(SubmitState::AlreadyFound);
        BoardTouchSphere* sphere = manager->TouchSphere();
        Engine::Tweens::Kill(sphere);
        main.OnUpdate([manager] { manager->UpdateTouchSphereMaterialSettings(); });
        // The path's last entry is where the sphere goes; back() on an empty list would be
        // undefined, hence the check.
        const auto& selected = manager->SelectedRenderer()->RenderedTileIndices();
        if (!selected.empty())
            main.Insert(0, sphere->DOMove(manager->boardRenderingData->tiles[static_cast<size_t>(selected.back())]->position, 0.1f)
                               .SetEase(Ease::OutBack));
        main.Insert(0.1f, sphere->DORadius(0, 0.1f).SetEase(Ease::OutSine).OnComplete([sphere, manager] {
            // The shrink from 0.1 s to 0.2 s ends at radius 0, which is then swapped for the
            // inactive radius.
            sphere->radius = BoardRendererAnimator::TOUCH_SPHERE_INACTIVE_RADIUS;
            manager->UpdateTouchSphereMaterialSettings();
        }));
    }
    // The shake runs from 0.1 s to 0.5 s, so it is over when the exit starts to move the same
    // rect.
    if (preview && preview->RectTransform())
        main.Insert(0.1f, Engine::DOShakeAnchorPos(*preview->RectTransform(), 0.4f, {6, 0}, 20, 90, false, true));
    main.Insert(0.5f, WordSubmitAnimationUtility::AnimatePreviewDisappear(preview));
    main.InsertCallback(0.6f, [manager, tiles] { WordSubmitAnimationUtility::ClearTiles(manager, tiles); });
}

void InvalidWordSubmitAnimator::SetupMainAnimation(GameAnimation& mainAnimation) {
    Engine::Sequence& main = mainAnimation.Sequence();
    BoardView* board = AnimationComponentHelper.boardView;
    BoardRenderingManager* manager = board ? board->GetBoardRenderingManager() : nullptr;
    std::vector<HexagonTileController*> tiles = HexagonTiles;
    main.InsertCallback(0, [manager, tiles] { WordSubmitAnimationUtility::ClearTiles(manager, tiles); });
    BoardPreview* preview = board ? board->Preview() : nullptr;
    main.Append(WordSubmitAnimationUtility::AnimatePreviewDisappear(preview));
    // A refused word turns red and shakes side to side as it rises, so the player sees it was not taken.
    if (!preview || !preview->RectTransform()) return;
    if (Engine::Graphic* background = preview->Background()) main.Insert(0, Engine::DOColor(*background, RefusedPreviewColor, 0.06f));
    Engine::RectTransform& rect = *preview->RectTransform();
    // Swings are offsets from this resting x, not from each other: 12 then -12 crosses 24 units in
    // 0.04 s. The last swing, 0, brings the preview back at 0.24 s, before the exit resets its
    // position at 0.25 s.
    const float x = rect.AnchoredPosition().x;
    Engine::Sequence shake = Engine::Tweens::Sequence();
    const float swings[] = {12, -12, 8, -8, 4, 0};
    for (float swing : swings) shake.Append(Engine::DOAnchorPosX(rect, x + swing, RefusedShakeSeconds / 6).SetEase(Engine::Ease::InOutQuad));
    main.Insert(0, std::move(shake));
}
