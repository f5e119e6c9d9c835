/*
 * Plays the level's opening tutorial in three steps that share one _sequence, each reporting its
 * end from that sequence. Beside the texts it keeps a gate on the board: the first step closes the
 * tiles outside the tutorial word, and the gate remembers which ones it closed. The second step,
 * Cleanup and the destructor all release it, so the board opens again however the flow ends.
 */
#include "game/tutorial/FirstOpenTutorialManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "framework/core/Localization.h"
#include "game/gameplay/HexagonTileController.h"
#include "game/gameplay/HexagonTileView.h"
#include "game/gameplay/board/BoardRendererAnimator.h"
#include "game/gameplay/board/BoardTileView.h"
#include "game/gameplay/board/BoardView.h"
#include "engine/core/Object.h"
#include "game/core/data/RCService.h"
#include "game/tutorial/TutorialAnimations.h"
#include "game/tutorial/TutorialView.h"
#include "game/ui/text/QuenorTMP.h"

using Quenor::Ostrel::Localization;

namespace {
constexpr float INFO_TEXT_Y = TutorialView::InfoTextY;

bool WordHighlightActive() {
    auto config = RCService::GetTutorialLevelsWordHighlightConfig();
    return config && config->isActive;
}
}  // namespace

// Repeats Cleanup's work, because a flow can be dropped without having been ended and the base
// destructor does not call Cleanup.
FirstOpenTutorialManager::~FirstOpenTutorialManager() {
    _sequence.Kill();
    ReleaseBoardGate();
}

std::vector<BaseTutorialStep> FirstOpenTutorialManager::CreateSteps() {
    std::vector<BaseTutorialStep> steps;
    steps.emplace_back("FirstOpenStep", [this](OnTutorialStepCompleted end) { return FirstOpenStep(std::move(end)); });
    steps.emplace_back("SubmitCorrectWord", [this](OnTutorialStepCompleted end) { return SubmitWord(std::move(end)); });
    steps.emplace_back("BoardTileClicked", [this](OnTutorialStepCompleted end) { return OnTileClicked(std::move(end)); });
    return steps;
}

void FirstOpenTutorialManager::Cleanup() {
    _sequence.Kill();
    ReleaseBoardGate();
}

bool FirstOpenTutorialManager::FirstOpenStep(OnTutorialStepCompleted onEnd) {
    if (TutorialView) TutorialView->CloseInfoBox();
    _sequence.Kill();
    _sequence = Engine::Tweens::Sequence();
    if (TutorialView) {
        Engine::Tween fade = TutorialAnimations::InitializeInfoText(*TutorialView, Localization::GetText("MechanicTutorial1"), INFO_TEXT_Y);
        // InitializeInfoText gives an empty tween when the view has no text line; that one is not
        // appended.
        if (fade.IsActive()) _sequence.Append(fade);
    }
    if (Board && Board->GetBoardRenderingManager() && WordHighlightActive()) {
        Engine::Sequence appear;
        if (BoardRendererAnimator::GetHintTilesAppearAnimation(Board->GetBoardRenderingManager(), TilesToFillWithHint, appear))
            _sequence.Append(appear.SetDelay(0.4f));
    }
    _sequence.OnComplete([onEnd] {
        if (onEnd) onEnd();
    });
    // The gate closes as soon as the step starts, without waiting for the text or the highlight to
    // finish.
    GateBoard();
    return true;
}

bool FirstOpenTutorialManager::SubmitWord(OnTutorialStepCompleted onEnd) {
    // Released before the animation, so the whole board can be played during the pause and the
    // second text's fade.
    ReleaseBoardGate();
    _sequence.Complete(true);
    _sequence = Engine::Tweens::Sequence();
    ITutorialView* view = TutorialView;
    _sequence.AppendCallback([view] {
        if (view) view->CloseInfoBox();
    });
    _sequence.AppendInterval(1.0f);
    _sequence.AppendCallback([view] {
        if (!view) return;
        Engine::Tween fade = TutorialAnimations::InitializeInfoText(*view, Localization::GetText("MechanicTutorial2"), INFO_TEXT_Y);
        (void)fade;   // a tween of its own: it plays on after the step
    });
    // Without a canvas group the step ends right after the text is set, and the text still fades
    // in by its own tween.
    if (view && view->CanvasGroup()) {
        Engine::CanvasGroup* group = view->CanvasGroup();
        _sequence.AppendCallback([group] { group->SetAlpha(0); });
        _sequence.Append(TutorialAnimations::FadeInFromZero(*group, 0.2f));
    }
    _sequence.OnComplete([onEnd] {
        if (onEnd) onEnd();
    });
    return true;
}

// Kills the running sequence and fades only the text line over 0.2 s, leaving the layer's own
// alpha alone. With no text line the end is reported without a fade.
bool FirstOpenTutorialManager::OnTileClicked(OnTutorialStepCompleted onEnd) {
    _sequence.Kill();
    _sequence = Engine::Tweens::Sequence();
    if (TutorialView && TutorialView->InfoText()) _sequence.Append(TutorialAnimations::FadeOut(*TutorialView->InfoText(), 0.2f));
    _sequence.AppendCallback([onEnd] {
        if (onEnd) onEnd();
    });
    return true;
}

void FirstOpenTutorialManager::GateBoard() {
    // With no hint tiles nothing is gated, since there would be no tile left to play.
    if (_gated || TilesToFillWithHint.empty() || !Board || !Board->GetBoardRenderingManager()) return;
    BoardTilesHolder* holder = Board->GetBoardRenderingManager()->TilesHolder();
    if (!holder) return;
    std::vector<const HexagonTileView*> open;
    for (HexagonTileController* tile : TilesToFillWithHint)
        if (tile && tile->view) open.push_back(tile->view);
    for (BoardTileView* view : holder->Tiles()) {
        // Tiles that are closed already are not recorded, so the release does not open them by
        // mistake. On a board of 20 tiles with 4 open hint tiles and 1 other closed tile, 15 are
        // closed and recorded, and the same 15 are opened later.
        if (!view || !view->IsInteractable()) continue;
        if (std::find(open.begin(), open.end(), static_cast<const HexagonTileView*>(view)) != open.end()) continue;
        view->SetInteractable(false);
        // Held weakly, as the board and its views may be destroyed while the gate is on.
        _gatedTiles.push_back(Engine::WeakOf(view));
    }
    _gated = true;
}

// Can be called repeatedly: once the flag is cleared, further calls return at once.
void FirstOpenTutorialManager::ReleaseBoardGate() {
    if (!_gated) return;
    _gated = false;
    // Views of a board that has gone meanwhile are skipped.
    for (const auto& handle : _gatedTiles)
        if (auto view = handle.lock(); view && Engine::IsAlive(view.get())) view->SetInteractable(true);
    _gatedTiles.clear();
}
