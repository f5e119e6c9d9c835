/*
 * Builds tween timelines for two board changes: clearing the board after a win, and sliding one
 * board out while the next slides in. Each of the win's three disappear builders returns a
 * sequence timed from its own 0, and the main setup inserts them at absolute times, so the hinted
 * path decides when the rest may start. Code directly in a setup or builder runs while the
 * timeline is being built; code in callbacks and tweens runs when its time comes. Those lambdas
 * hold raw view pointers, so the views must outlive the sequences.
 */
#include "game/gameplay/levelcomplete/LevelCompleteGameplayAnimator.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/platform/haptics/VibrationManager.h"
#include "game/gameplay/board/BoardRenderers.h"
#include "game/gameplay/board/BoardRenderingManager.h"
#include "game/gameplay/board/BoardTileView.h"
#include "game/gameplay/board/BoardView.h"
#include "game/hud/HudView.h"
#include "game/ui/animation/AnimationExtensions.h"
#include "game/ui/animation/AnimationUtilities.h"

using Engine::Ease;
using Engine::Sequence;
using Quenor::Vibrations::VibrationPreset;

namespace {

// The setting is read on each call, so a pulse placed in a callback obeys the setting as it stands
// when the callback fires.
void Pulse() {
    if (AnimationUtilities::VibrationSettingOn()) Quenor::Vibrations::VibrationManager::VibratePreset("", VibrationPreset::MediumImpact);
}

Engine::Graphic* LevelTabBackground(HUDView* hud) {
    HudTabButton* tab = hud ? hud->tabs[HUDView::LEVEL_TAB] : nullptr;
    return tab ? tab->background : nullptr;
}

bool Usable(GameplayBoosterButton* b) { return b && b->GameObject()->ActiveInHierarchy() && b->Enabled(); }

}  // namespace

// ---- the win ----

std::pair<bool, Sequence> LevelCompleteGameplayAnimator::AnimateHintedTilesDisappear(BoardRenderingManager* manager) {
    // Created before the early return so that the caller gets a real sequence either way. With
    // false it is empty and the caller has to kill it.
    Sequence s = Engine::Tweens::Sequence();
    BoardConnectedRenderer* hinted = manager ? manager->HintedRenderer() : nullptr;
    if (!hinted || hinted->RenderedTileIndices().empty()) return {false, s};
    // The limit applies to the squared length, so a triangle shorter than about 0.03 is treated as
    // already gone.
    if (BoardHintTriangle* pointer = manager->HintTriangle(); pointer && pointer->size.SqrMagnitude() > 0.001f) {
        s.Insert(0, Engine::Tweens::To([pointer] { return pointer->size; }, [pointer](Engine::Vector2 v) { pointer->size = v; },
                                      Engine::Vector2(0, 0), 0.15f)
                        .SetEase(Ease::InBack)
                        .OnUpdate([manager] { manager->UpdateHintTriangleMaterialSettings(); }));
    }
    // Done in a callback because the win inserts this sequence at 1.9 s; a direct call would
    // restyle the path as soon as the timeline is built.
    s.InsertCallback(0, [hinted] { hinted->SetConnectionType(BoardConnectedRenderer::ConnectionAnimateType::Complete); });
    s.Insert(0, hinted->DOTilesFillAmount(0, 0.3f));
    // Runs when the fill has reached 0 and hands the hinted ids to the normal renderer without
    // doubles: normal 1, 2 and hinted 2, 3 become 1, 2, 3.
    s.InsertCallback(0.3f, [manager, hinted] {
        auto& normal = manager->NormalRenderer()->RenderedTileIndices();
        for (int id : hinted->RenderedTileIndices())
            if (std::find(normal.begin(), normal.end(), id) == normal.end()) normal.push_back(id);
        // The clear must follow the loop that reads this list, and precede the lookup update,
        // which would otherwise run with the old ids still in place.
        hinted->RenderedTileIndices().clear();
        hinted->UpdateFilledCoordsLookup();
        manager->NormalRenderer()->SetVerticesDirty();
    });
    return {true, s};
}

Sequence LevelCompleteGameplayAnimator::AnimateTilesDisappear(BoardRenderingManager* manager) {
    Sequence s = Engine::Tweens::Sequence();
    const auto* tiles = manager ? manager->Tiles() : nullptr;
    if (!tiles || tiles->empty()) return s;
    float minY = std::numeric_limits<float>::max(), maxY = std::numeric_limits<float>::lowest();
    for (const auto& t : *tiles) {
        minY = std::min(minY, t->position.y);
        maxY = std::max(maxY, t->position.y);
    }
    // The conditional yields a temporary vector, and binding it to a const reference keeps it
    // alive until the method ends.
    const auto& views = manager->TilesHolder() ? manager->TilesHolder()->Tiles() : std::vector<BoardTileView*>{};
    for (std::size_t i = 0; i < tiles->size(); ++i) {
        const auto& tile = (*tiles)[i];
        // The tile's relative height, 0 for the lowest row and 1 for the highest. A board with a
        // single row gets 0, which avoids a division by zero.
        const float t = maxY > minY ? std::clamp((tile->position.y - minY) / (maxY - minY), 0.0f, 1.0f) : 0.0f;
        // Takes effect at build time, so tiles stop responding before they fly. Views are matched
        // to tiles by index, and a shorter view list is tolerated.
        if (i < views.size() && views[i]) views[i]->SetInteractable(false);
        // Higher rows leave first: rows at y 0, 50 and 100 start at 0.2, 0.1 and 0 s.
        const float start = 0.2f * (1 - t);
        s.Insert(start, tile->DOMove({tile->position.x, tile->position.y + 25}, 0.6f).SetEase(Ease::InExpo));
        // Move and fade end together 0.6 s after the row's start, so the lowest row is done at 0.8
        // s.
        s.Insert(start + 0.2f, tile->DOFade(0, 0.4f).SetEase(Ease::InQuad));
    }
    s.OnUpdate([manager] { manager->UpdateAllSubRenderers(); });
    return s;
}

Sequence LevelCompleteGameplayAnimator::AnimateUIDisappear(UIButtonView* buttons, HUDView* hud, Engine::CanvasGroup* hudGroup,
                                                           Engine::CanvasGroup* gameplayHint) {
    Sequence s = Engine::Tweens::Sequence();
    // Applied while building, so the tab's background is gone at once and takes no part in the
    // fade below.
    AnimationExtensions::SetAlpha(LevelTabBackground(hud), 0);
    if (hudGroup) s.Insert(0.2f, Engine::DOFade(*hudGroup, 0.0f, 0.5f).SetEase(Ease::OutQuad));
    if (gameplayHint) s.Insert(0.2f, Engine::DOFade(*gameplayHint, 0.0f, 0.5f).SetEase(Ease::OutQuad));
    // Without a button view both entries are null, and the usability check skips them.
    GameplayBoosterButton* both[] = {buttons ? buttons->_gameplayHintButton : nullptr, buttons ? buttons->_gameplayRewardedButton : nullptr};
    for (GameplayBoosterButton* b : both) {
        if (!Usable(b)) continue;
        b->SetInteractable(false);
        // AnimateButtonDisappear, move height 35.
        if (b->rect) s.Insert(0.5f, AnimationUtilities::DODeltaAnchorY(*b->rect, 35, 0.7f).SetEase(Ease::InExpo));
        s.Insert(0.5f, Engine::DOScale(*b->GameObject(), 1.1f, 0.7f).SetEase(Ease::InExpo));
        if (b->canvasGroup) s.Insert(0.5f, Engine::DOFade(*b->canvasGroup, 0.0f, 0.7f).SetEase(Ease::OutQuad));
    }
    // Lasts 1.2 s even when nothing moves.
    s.InsertCallback(1.2f, [] {});
    return s;
}

void LevelCompleteGameplayAnimator::SetupMainAnimation(GameAnimation& main) {
    main.SetSkippable(false);
    Pulse();
    BoardRenderingManager* manager = views.boardView ? views.boardView->GetBoardRenderingManager() : nullptr;
    // All builders run now, so tiles and booster buttons lose their interaction at the start of
    // the win, about two seconds before they move.
    auto [hasHinted, hintedSequence] = AnimateHintedTilesDisappear(manager);
    Sequence tiles = AnimateTilesDisappear(manager);
    Sequence ui = AnimateUIDisappear(views.uiButtonView, views.hudView, views.hudCanvasGroup, views.gameplayHint);
    // Without a supplier this is a default sequence, which the IsActive check below keeps out of
    // the timeline.
    Sequence opening = getOpeningAnimation ? getOpeningAnimation(main) : Sequence();

    Sequence& s = main.Sequence();
    GameAnimation* link = &main;
    if (onAnimationStart) s.InsertCallback(0, onAnimationStart);
    if (views.uiButtonView && views.uiButtonView->canvasGroup) {
        Engine::GameObject* layer = views.uiButtonView->GameObject();
        s.Insert(0, Engine::DOFade(*views.uiButtonView->canvasGroup, 0.0f, 0.5f).OnComplete([layer] { layer->SetActive(false); }));
    }
    // The win can be skipped only from here on, just before the board starts to clear.
    s.InsertCallback(1.9f, [link] { link->SetSkippable(true); });
    float d = 2.1f;
    if (hasHinted) {
        s.Insert(1.9f, hintedSequence);
        // The hinted path needs 0.3 s from 1.9 s, so the tiles start at 2.2 s, when its ids have
        // passed to the normal renderer.
        d = 2.2f;
    } else {
        // This sequence is not nested in the main one, so it has to be ended by hand.
        hintedSequence.Kill();
    }
    s.InsertCallback(d, [] { Pulse(); });
    s.Insert(d, tiles);
    s.Insert(d, ui);
    if (opening.IsActive()) s.Insert(d, opening);
    // Fires after the longest insert. With no hinted path and no opening that is the UI part, at
    // 2.1 + 1.2 = 3.3 s; a longer opening pushes it back.
    if (onAnimationEnd) s.OnComplete(onAnimationEnd);
}

void LevelCompleteGameplayAnimator::SetupLoopingAnimation(GameAnimation& loop) {
    loop.SetSkippable(false);
    if (!getLoopingAnimation) return;
    Sequence looping = getLoopingAnimation(loop);
    if (looping.IsActive()) loop.Sequence().Append(looping);
}

// ---- the board pass ----

std::pair<float, float> LevelPassSkippableAnimator::GetScreenSize(Engine::RectTransform* image) {
    // A zero size tells the board pass to fall back on the holder's own width.
    if (!image) return {0, 0};
    const auto corners = image->GetWorldCorners();   // bottom-left, top-left, top-right, bottom-right
    return {corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

void LevelPassSkippableAnimator::SetupMainAnimation(GameAnimation& main) {
    main.SetSkippable(false);
    Engine::RectTransform* holder = views.boardView ? views.boardView->RectTransform() : nullptr;
    if (!holder) return;
    Engine::GameObject* holderObject = holder->GameObject();
    // The rest position is read at build time and both slides are measured from it, so the board
    // must be at rest when this runs.
    const Engine::Vector3 start = holderObject->Position();
    float slide = GetScreenSize(views.backgroundImage).first;
    if (slide <= 0) slide = GetScreenSize(holder).first * 2;
    // Leaving None, the board slides out at 1.0 s, is swapped at 1.5 s and is back at 2.0 s;
    // otherwise these times are 2.2, 2.7 and 3.2 s.
    const float w = levelState.first == LevelState::None ? 1.0f : 2.2f;
    BoardRenderingManager* manager = views.boardView->GetBoardRenderingManager();

    Sequence& s = main.Sequence();
    s.Insert(w, Engine::DOMoveX(*holderObject, start.x - slide, 0.5f).SetEase(Ease::InBack, 1.2f));
    // A copy is captured, so the callback does not depend on the animator's member.
    GameAnimationCallback change = onBoardChange;
    // With rest at 0 and a slide of 20, the board leaves to -20, jumps to 20 and returns to 0. The
    // tiles are updated after the change callback so that they reflect the new board.
    s.InsertCallback(w + 0.5f, [holderObject, start, slide, change, manager] {
        holderObject->SetPosition({start.x + slide, start.y, start.z});
        if (change) change();
        if (manager && manager->TilesHolder()) manager->TilesHolder()->UpdateAllTiles();
    });
    // Back to where it rested (the scene's canvases do not put that at world X 0).
    s.Insert(w + 0.5f, Engine::DOMoveX(*holderObject, start.x, 0.5f).SetEase(Ease::OutCirc));
    float end = w + 1.0f;
    if (levelState.first == LevelState::None && HasChange()) {
        if (hudCarrierContent) {
            // The present size is the target, and the growth starts 80 narrower: 200 wide grows
            // from 120.
            const Engine::Vector2 size = hudCarrierContent->SizeDelta();
            Engine::RectTransform* content = hudCarrierContent;
            s.Insert(w + 0.5f, Engine::Tweens::To([content] { return content->SizeDelta(); }, [content](Engine::Vector2 v) { content->SetSizeDelta(v); },
                                                  size, 1.0f)
                                   .From(Engine::Vector2(size.x - 80, size.y))
                                   .SetEase(Ease::OutCirc));
        }
        if (views.hudCanvasGroup) {
            Engine::Graphic* tab = LevelTabBackground(views.hudView);
            s.Insert(w + 0.5f, Engine::DOFade(*views.hudCanvasGroup, 1.0f, 0.8f)
                                   .OnStart([tab] { AnimationExtensions::SetAlpha(tab, 0); })
                                   .OnComplete([tab] { AnimationExtensions::SetAlpha(tab, 1); }));
        }
        // The content's growth ends last, at w + 1.5, so the board counts as set only then.
        end = w + 1.5f;
    }
    if (onBoardSet) s.InsertCallback(end, onBoardSet);
    if (levelState.first == LevelState::OnlyBar || levelState.first == LevelState::Normal) {
        UIButtonView* buttons = views.uiButtonView;
        GameplayBoosterButton* both[] = {buttons ? buttons->_gameplayHintButton : nullptr, buttons ? buttons->_gameplayRewardedButton : nullptr};
        for (GameplayBoosterButton* b : both) {
            if (!b || !b->canvasGroup) continue;
            Engine::CanvasGroup* group = b->canvasGroup;
            // Zeroed in a callback so that the buttons keep their alpha until the board is set.
            s.InsertCallback(end, [group] { group->SetAlpha(0); });
            s.Insert(end, Engine::Tweens::Float(0, 1, 0.4f, [group](float a) { group->SetAlpha(a); }));
        }
    }
}
