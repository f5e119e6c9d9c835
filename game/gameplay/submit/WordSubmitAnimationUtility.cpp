/*
 * Provides the steps that submit animators put on their own timelines. Some change the board at
 * once, others return a sequence or add to the caller's. Tiles are handed between renderers by
 * moving their IDs from the selected or hinted list to the normal one, followed by a refresh. The
 * sequences hold plain pointers to views and renderers, which must outlive them.
 */
#include "game/gameplay/submit/WordSubmitAnimationUtility.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "game/gameplay/HexagonTileController.h"
#include "game/gameplay/board/BoardRenderingManager.h"
#include "game/gameplay/board/BoardTileView.h"
#include "game/gameplay/board/BoardView.h"
#include "game/hud/CongratsView.h"
#include "game/hud/HudView.h"
#include "game/gameplay/submit/ICongratsView.h"
#include "game/gameplay/submit/SubmitAnimatorSupport.h"

using Engine::Ease;

namespace {
bool Contains(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }
}  // namespace

void WordSubmitAnimationUtility::ClearTiles(BoardRenderingManager* manager, const std::vector<HexagonTileController*>& tiles) {
    if (manager && manager->Initialized()) {
        auto& normal = manager->NormalRenderer()->RenderedTileIndices();
        const auto& hinted = manager->HintedRenderer()->RenderedTileIndices();
        BoardConnectedRenderer* selected = manager->SelectedRenderer();
        // An ID already drawn as normal or hinted is not added again. With path 0, 1, 2, hinted 1
        // and normal 3, the normal list becomes 3, 0, 2.
        for (int id : selected->RenderedTileIndices())
            if (!Contains(normal, id) && !Contains(hinted, id)) normal.push_back(id);
        manager->NormalRenderer()->SetVerticesDirty();
        // The list is emptied before the lookup is updated, so the lookup does not keep the old
        // path.
        selected->RenderedTileIndices().clear();
        selected->UpdateFilledCoordsLookup();
        selected->SetFillAmount(0);
    }
    // Runs without a renderer too, so the letters still lose their submit style; null tiles are
    // skipped.
    for (HexagonTileController* tile : tiles)
        if (auto* view = dynamic_cast<BoardTileView*>(tile ? tile->view : nullptr)) view->SetStyle(SubmitState::Default);
}

Engine::Sequence WordSubmitAnimationUtility::AnimatePreviewDisappear(BoardPreview* preview) {
    Engine::Sequence s = Engine::Tweens::Sequence();
    if (!preview || !preview->RectTransform()) {
        // Without a preview an equal pause keeps the caller's later steps at the same times.
        s.AppendInterval(0.25f);
        return s;
    }
    Engine::RectTransform* rect = preview->RectTransform();
    // Read when the sequence is built, not when it plays, so call this while the preview is at
    // rest: the rise and the final reset both start from this value.
    const Engine::Vector2 start = rect->AnchoredPosition();
    s.Append(Engine::DOAnchorPosY(*rect, start.y + 15, 0.25f).SetEase(Ease::InQuad));
    // The ends of the steps are callbacks on the timeline, so a skip runs them too.
    if (PreviewPoint* point = preview->Point(); point && point->GameObject()->ActiveSelf()) {
        Engine::GameObject* go = point->GameObject();
        s.Join(Engine::DOScale(*go, 0.0f, 0.2f).SetEase(Ease::OutQuad));
        s.InsertCallback(0.2f, [go] {
            go->SetActive(false);
            // The scale goes back to 1 once the point is hidden, or it would still be at 0 when
            // next shown.
            go->SetLocalScale({1, 1, 1});
        });
    }
    Engine::CanvasGroup* group = preview->CanvasGroup();
    // Starts at 0.1 s and lasts 0.15 s, so the fade ends together with the 0.25 s rise.
    if (group) s.Insert(0.1f, Engine::DOFade(*group, 0, 0.15f).SetEase(Ease::OutQuad));
    Engine::GameObject* go = preview->GameObject();
    auto restore = [rect, start, group, go] {
        rect->SetAnchoredPosition(start);
        if (group) group->SetAlpha(1);
        go->SetActive(false);
    };
    s.AppendCallback(restore);
    return s;
}

// The caller's sequence is replaced only when the result is true; on false it is left as it was.
bool WordSubmitAnimationUtility::AnimateHintedTilesDisappear(bool isLastWord, BoardRenderingManager* manager, Engine::Sequence& sequence) {
    if (!isLastWord || !manager || !manager->Initialized() || SubmitAnimatorSupport::NewHintModeActive()) return false;
    BoardConnectedRenderer* hinted = manager->HintedRenderer();
    if (hinted->RenderedTilesCount() < 1) return false;
    sequence = Engine::Tweens::Sequence();
    BoardHintTriangle* pointer = manager->HintTriangle();
    if (pointer && pointer->size.SqrMagnitude() > 0.001f)
        sequence.Append(pointer->DOSize({0, 0}, 0.15f).SetEase(Ease::InBack).OnUpdate([manager] { manager->UpdateHintTriangleMaterialSettings(); }));
    sequence.JoinCallback([hinted] { hinted->SetConnectionType(BoardConnectedRenderer::ConnectionAnimateType::Complete); });
    sequence.Join(hinted->DOTilesFillAmount(0, 0.3f));
    // The tiles change lists only after the fill has run down, since the hinted renderer needs its
    // list to draw the fade.
    sequence.AppendCallback([manager, hinted] {
        auto& normal = manager->NormalRenderer()->RenderedTileIndices();
        for (int id : hinted->RenderedTileIndices())
            if (!Contains(normal, id)) normal.push_back(id);
        hinted->RenderedTileIndices().clear();
        hinted->UpdateFilledCoordsLookup();
        manager->NormalRenderer()->UpdateFilledCoordsLookup();
        manager->NormalRenderer()->SetVerticesDirty();
    });
    return true;
}

float WordSubmitAnimationUtility::FoundWordsPunch(int wordLength) {
    // Five letters give (5 - 3) / 5 = 0.4 and a punch of 0.08; the clamp stops shorter words from
    // going negative.
    return 0.2f * std::clamp((static_cast<float>(wordLength) - 3.0f) / 5.0f, 0.0f, 1.0f);
}

Engine::Sequence WordSubmitAnimationUtility::GetFoundWordsShakeAnimation(HUDView* hudView, int wordLength) {
    Engine::Sequence s = Engine::Tweens::Sequence();
    HudTabButton* tab = hudView ? hudView->tabs[HUDView::FOUND_WORDS_TAB] : nullptr;
    // Without the tab the result is an empty sequence that takes no time.
    if (!tab) return s;
    Engine::GameObject* icon = tab->icon ? tab->icon->GameObject() : tab->GameObject();
    const float p = FoundWordsPunch(wordLength);
    s.Insert(0, Engine::DOShakeRotation(*icon, 0.5f, Engine::Vector3(0, 0, -7), 10, 90, true, Engine::ShakeRandomness::Harmonic));
    s.Insert(0, Engine::DOPunchScale(*icon, Engine::Vector3(p, p, p), 0.5f, 0, 1));
    return s;
}

Engine::CanvasGroup* WordSubmitAnimationUtility::LevelBoxGroup(HUDView* hudView) {
    return hudView && hudView->levelContent ? hudView->levelContent->canvasGroup : nullptr;
}

void WordSubmitAnimationUtility::AddPraise(Engine::Sequence& sequence, ICongratsView& congrats, Engine::CanvasGroup& levelBox, int wordLength,
                                           bool isLastWord) {
    Engine::CanvasGroup* group = &levelBox;
    // Tested before the length, so a last word of three letters is praised too. The box is not
    // brought back on this branch.
    if (isLastWord) {
        sequence.InsertCallback(0, [group] { group->SetAlpha(1); });
        sequence.Insert(0, Engine::DOFade(*group, 0, 0.15f));
        sequence.Join(congrats.GetSpecialAnimation());
        return;
    }
    if (wordLength < 5) return;
    sequence.AppendCallback([group] { group->SetAlpha(1); });
    sequence.Append(Engine::DOFade(*group, 0, 0.15f).From(1.0f));
    // Taken after the fade out, so it is the moment the praise begins. On an empty sequence that
    // is 0.15 s, and a fade delay of 0.5 s brings the box back from 0.65 s to 0.85 s.
    const float praiseStart = sequence.Duration();
    sequence.Append(congrats.GetNormalAnimation(wordLength));
    // The level box comes back as the praise fades out.
    sequence.Insert(praiseStart + CongratsView::FadeDelay(wordLength), Engine::DOFade(*group, 1, 0.2f));
    sequence.AppendCallback([group] { group->SetAlpha(1); });
}
