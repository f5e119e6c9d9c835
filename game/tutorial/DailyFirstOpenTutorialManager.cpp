/*
 * Plays the daily tutorial's three steps, each building a fresh _tutorialSequence that calls onEnd
 * when it has run. That call makes the next step current, so a word or tap reported while a step
 * is still animating matches no startable step and is ignored. The board is blocked from the start
 * of the first step until its sequence completes. Cleanup and the destructor both kill the
 * sequence, whose callbacks hold the tutorial view as a raw pointer.
 */
#include "game/tutorial/DailyFirstOpenTutorialManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Localization.h"
#include "game/gameplay/board/BoardRendererAnimator.h"
#include "game/gameplay/board/BoardView.h"
#include "game/core/data/RCService.h"
#include "game/tutorial/TutorialAnimations.h"
#include "game/tutorial/TutorialSceneViews.h"
#include "game/tutorial/TutorialView.h"
#include "game/ui/text/QuenorTMP.h"

using Quenor::Ostrel::Localization;

namespace {
// The second text where the normal tutorial's stands, between the HUD and the board.
constexpr float INFO_TEXT_Y = TutorialView::InfoTextY;
// The tooltip's top this far under the category's box.
constexpr float INFO_BOX_GAP = 14;

// A missing configuration counts as switched off.
bool WordHighlightActive() {
    auto config = RCService::GetTutorialLevelsWordHighlightConfig();
    return config && config->isActive;
}

// The search goes on behind the inserted text, so a replacement that itself contains the pattern
// is not replaced again. The pattern must not be empty, since an empty one is found at every
// position and the loop would not end. With "%@" and "Fish", "Find %@" becomes "Find Fish".
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}
}  // namespace

DailyFirstOpenTutorialManager::~DailyFirstOpenTutorialManager() { _tutorialSequence.Kill(); }

std::string DailyFirstOpenTutorialManager::StartText(const std::optional<std::string>& category) {
    std::string text = Localization::GetText("DailyPuzzleGamePlayTutorial1");
    ReplaceAll(text, "%@", category.value_or(""));
    return text;
}

// The callbacks capture the flow itself, which owns the steps. When the flow starts at index 0,
// StartFlow renames the first step, so "TutorialStart" is not a name it can then be asked for by.
std::vector<BaseTutorialStep> DailyFirstOpenTutorialManager::CreateSteps() {
    std::vector<BaseTutorialStep> steps;
    steps.emplace_back("TutorialStart", [this](OnTutorialStepCompleted end) { return TutorialStart(std::move(end)); });
    steps.emplace_back("SubmitCorrectWord", [this](OnTutorialStepCompleted end) { return SubmitWord(std::move(end)); });
    steps.emplace_back("BoardTileClicked", [this](OnTutorialStepCompleted end) { return BoardTileClicked(std::move(end)); });
    return steps;
}

void DailyFirstOpenTutorialManager::Cleanup() { _tutorialSequence.Kill(); }

void DailyFirstOpenTutorialManager::SetBoardInteractable(bool value) {
    if (Board) Board->SetIsInteractable(value);
}

// The tooltip opens 0.6 s in. Without a highlight another 0.4 s follows, so the board opens after
// 1.0 s; with one, the board waits for the highlight's animation to finish.
bool DailyFirstOpenTutorialManager::TutorialStart(OnTutorialStepCompleted onEnd) {
    ITutorialView* view = TutorialView;
    if (view) {
        if (view->InfoText()) view->InfoText()->GameObject()->SetActive(false);
        view->CloseInfoBox();
    }
    SetBoardInteractable(false);
    _tutorialSequence.Kill();
    _tutorialSequence = Engine::Tweens::Sequence();
    _tutorialSequence.AppendInterval(0.6f);
    Engine::RectTransform* given = CategoryTarget;
    _tutorialSequence.AppendCallback([view, given] {
        if (!view) return;
        // The HUD may come after the board: looked up when the tooltip opens.
        Engine::RectTransform* target = given ? given : TutorialSceneViews::DailyCategory();
        // The category as the HUD shows it by then, the tooltip under its box, clear of the board.
        auto* label = target ? target->GameObject()->GetComponent<QuenorTMP>() : nullptr;
        // Stays unset when the label is missing or empty, and StartText then removes the
        // placeholder.
        std::optional<std::string> category;
        if (label && !label->GetText().empty()) category = label->GetText();
        view->OpenInfoBox(StartText(category), target, INFO_BOX_GAP);
    });
    // Filled by GetHintTilesAppearAnimation, and appended only when that call answers true;
    // otherwise a plain pause takes its place.
    Engine::Sequence appear;
    if (Board && Board->GetBoardRenderingManager() && WordHighlightActive() &&
        BoardRendererAnimator::GetHintTilesAppearAnimation(Board->GetBoardRenderingManager(), TilesToFillWithHint, appear))
        _tutorialSequence.Append(appear.SetDelay(0.4f));
    else
        _tutorialSequence.AppendInterval(0.4f);
    // The board may be gone by then (the scene changed): a weak handle.
    std::weak_ptr<BoardView> board = Board ? Engine::WeakOf(Board) : std::weak_ptr<BoardView>();
    // The board is opened before onEnd, so that it already takes input when the flow moves to the
    // step waiting for a word.
    _tutorialSequence.OnComplete([board, onEnd] {
        if (auto b = board.lock(); b && Engine::IsAlive(b.get())) b->SetIsInteractable(true);
        if (onEnd) onEnd();
    });
    return true;
}

// Closes the tooltip at once, waits 1.0 s, then shows the second text while the layer fades in
// over 0.2 s. A tile tap in those 1.2 s does not start the last step, because this one is still
// current.
bool DailyFirstOpenTutorialManager::SubmitWord(OnTutorialStepCompleted onEnd) {
    _tutorialSequence.Complete(true);
    _tutorialSequence = Engine::Tweens::Sequence();
    ITutorialView* view = TutorialView;
    _tutorialSequence.AppendCallback([view] {
        if (view) view->CloseInfoBox();
    });
    _tutorialSequence.AppendInterval(1.0f);
    _tutorialSequence.AppendCallback([view] {
        if (view) TutorialAnimations::InitializeInfoText(*view, Localization::GetText("DailyPuzzleGamePlayTutorial2"), INFO_TEXT_Y);
    });
    if (view && view->CanvasGroup()) {
        Engine::CanvasGroup* group = view->CanvasGroup();
        // Set inside the sequence, so the layer drops to 0 only after the pause and not while the
        // sequence is being built.
        _tutorialSequence.AppendCallback([group] { group->SetAlpha(0); });
        _tutorialSequence.Append(TutorialAnimations::FadeInFromZero(*group, 0.2f));
    }
    _tutorialSequence.OnComplete([onEnd] {
        if (onEnd) onEnd();
    });
    return true;
}

bool DailyFirstOpenTutorialManager::BoardTileClicked(OnTutorialStepCompleted onEnd) {
    _tutorialSequence.Complete(true);
    _tutorialSequence = Engine::Tweens::Sequence();
    if (TutorialView && TutorialView->CanvasGroup()) _tutorialSequence.Append(TutorialAnimations::FadeOut(*TutorialView->CanvasGroup(), 0.1f));
    // As the last step's end, this call leads the flow to Cleanup, which kills this same sequence
    // from within its own callback.
    _tutorialSequence.AppendCallback([onEnd] {
        if (onEnd) onEnd();
    });
    return true;
}
