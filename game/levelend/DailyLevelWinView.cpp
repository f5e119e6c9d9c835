/*
 * Shows the page that follows a won daily puzzle and leads the player from it to the menu. The
 * controller listens to the level-end stream; when the win belongs to the daily mode it opens the
 * view, wires the buttons, builds a small copy of the board and hands the found words' paths to a
 * new animator. The animator fills three sequences: the page's entrance, the replay of the words
 * ending in the tiles' release, and an endless pulse. A tap to continue first tries to skip a
 * running sequence, then leaves, through an interstitial if one can show. The animator's callbacks
 * reach back into the controller, so they are killed before either is replaced or destroyed.
 */
#include "game/levelend/DailyLevelWinView.h"

#include <stdexcept>

#include "architecture/ContextExtensions.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Utf16.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "framework/ads/Ads.h"
#include "framework/analytics/EventParam.h"
#include "framework/monetization/AdComponents.h"
#include "framework/analytics/Analytics.h"
#include "framework/core/Localization.h"
#include "framework/platform/haptics/VibrationManager.h"
#include "game/daily/DailyPuzzleService.h"
#include "game/gameplay/BoardData.h"
#include "game/gameplay/GameModeManager.h"
#include "game/gameplay/Utf.h"
#include "game/gameplay/board/BoardRenderingManager.h"
#include "game/gameplay/board/BoardTileView.h"
#include "game/gameplay/share/LevelShareService.h"
#include "game/levelend/LevelEndPages.h"
#include "game/core/signals/GameSignals.h"
#include "game/core/signals/GameStreams.h"
#include "game/core/services/AnimationComponentHelper.h"
#include "game/core/services/SoundManager.h"
#include "game/core/language/LanguageManager.h"
#include "game/ui/animation/AnimationUtilities.h"
#include "game/ui/sdf/SDFRendererAnimationExtensions.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/Fade.h"
#include "engine/core/TypeRegistry.h"

using Engine::Ease;
using Engine::Sequence;
using Quenor::Kelvar::ContextExtensions;
using Quenor::Ostrel::AdAttemptResult;
using Quenor::Ostrel::Localization;
namespace Ads = Quenor::Ostrel::Ads;
namespace T = WinPageTweens;
using WinPageTweens::RectOf;

namespace {

// Runs a step whose failure must not stop the caller: a std::exception is logged under the given
// label and swallowed. Anything thrown that does not derive from it still passes through.
void Guarded(const char* what, const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[DailyLevelWinViewController] ") + what + ": " + e.what());
    }
}

}  // namespace

// ---- DailyLevelWinView ----

void DailyLevelWinView::SetText(int completedLevel) {
    if (congratsText) congratsText->SetText(Localization::GetText("CongratsTitleCase"));
    if (levelCountText) levelCountText->SetText(std::to_string(completedLevel));
    // One completed day has its own text key; any other count, zero included, uses the second.
    if (levelCompletedText) levelCompletedText->SetText(Localization::GetText(completedLevel == 1 ? "DailyPuzzleLevelEnd1" : "DailyPuzzleLevelEnd2"));
    if (likeText) likeText->SetText(Localization::GetText("FeedbackThankYou"));
    if (likeQuestionText) likeQuestionText->SetText(Localization::GetText("DailyFeedbackQuestion"));
}

void DailyLevelWinView::InitializeBoardGraphics(int width, int height, const std::vector<BoardTileView*>& tileViews,
                                                const std::vector<Engine::Vector2Int>& cells) {
    // With no cells there is nothing to fit, so the board stays as it was. The board manager's
    // object must have a parent, as it is dereferenced below without a check.
    if (!boardRenderingManager || !boardFitTarget || cells.empty()) return;
    WinPageBoard::InitializeBoardGraphics(*boardRenderingManager, *boardFitTarget, *boardRenderingManager->GameObject()->Parent(), width,
                                          height, tileViews, cells);
}

// ---- DailyLevelCompleteGameplayAnimator ----

std::vector<float> DailyLevelCompleteGameplayAnimator::ReplayDurations() const {
    // Shares seven seconds among the words by their length, so each tile gets the same time
    // whatever the word. Paths of 3, 4 and 7 cells make 14, giving 1.5, 2 and 3.5 seconds. The
    // result keeps one entry per path, in the same order, because the board clear reads it by the
    // same index. If all paths are empty the entries are 0, which avoids dividing by zero.
    std::size_t all = 0;
    for (const CellPath& p : FoundWordTiles) all += p.size();
    std::vector<float> out;
    for (const CellPath& p : FoundWordTiles) out.push_back(all ? 7.0f * static_cast<float>(p.size()) / static_cast<float>(all) : 0.0f);
    return out;
}

Sequence DailyLevelCompleteGameplayAnimator::GetWordTilesSubmitAnimation(BoardRenderingManager& manager, const CellPath& path, float totalDuration) {
    return WinPageBoard::GetWordTilesSubmitAnimation(manager, path, totalDuration);
}

Sequence DailyLevelCompleteGameplayAnimator::GetTilesAppearAnimation(BoardRenderingManager& manager) {
    return WinPageBoard::GetTilesAppearAnimation(manager, true);
}

// Fills the sequence for one index. The first two start out skippable, which the tap handler
// relies on; the loop has no end to skip to. The flag is set before the filling, and the main
// animation later withdraws it from inside its own sequence.
void DailyLevelCompleteGameplayAnimator::SetupAnimation(GameAnimation& animation, int i) {
    switch (i) {
        case MAIN_ANIMATION:
            animation.SetSkippable(true);
            SetupMainAnimation(animation);
            return;
        case DAILY_BOARD_CLEAR:
            animation.SetSkippable(true);
            SetupBoardClearAnimation(animation);
            return;
        case LOOPING_ANIMATION:
            animation.SetSkippable(false);
            SetupLoopingAnimation(animation);
            return;
        default: throw std::out_of_range("Specified argument was out of the range of valid values. (Parameter 'i')");
    }
}

void DailyLevelCompleteGameplayAnimator::SetupMainAnimation(GameAnimation& animation) {
    Sequence& seq = animation.Sequence();
    // The callbacks run after this method has returned, so they capture this pointer by value, not
    // the local reference. The animation object must outlive its sequence.
    GameAnimation* a = &animation;
    IDailyLevelWinView* v = levelWinView;
    const bool vibrate = Quenor::Vibrations::VibrationManager::IsVibrationEnabled();
    // This vibration fires while the sequence is being built, not from a callback at time 0. The
    // setting is read once, so a change during the animation does not affect the later light
    // impact.
    if (vibrate) AnimationUtilities::Vibrate(Quenor::Vibrations::VibrationPreset::MediumImpact);
    seq.InsertCallback(0, [start = onAnimationStart] {
        if (start) start();
    });
    // Without a view there is nothing to move, but the start callback still runs and the interval
    // keeps the sequence at its usual length.
    if (!v) {
        seq.AppendInterval(MainLinkDuration);
        return;
    }
    auto cue = [a](const GameAnimationSoundCallback& sound) { return [a, sound] { a->PlaySoundCallback(sound); }; };
    seq.InsertCallback(2.8f, cue(PageOpenSound));
    if (QuenorTMP* congrats = v->CongratsText()) {
        seq.Insert(2.8f, T::FadeIn(*congrats, 0.4f));
        seq.Insert(2.8f, T::RiseFrom(*RectOf(congrats), 20, 1.0f, Ease::OutExpo));
    }
    if (v->GetFade() && v->GetFade()->canvasGroup) seq.Insert(3.5f, T::FadeIn(*v->GetFade()->canvasGroup, 0.5f));
    seq.InsertCallback(3.6f, cue(RewardCreationSound));
    if (BoardRenderingManager* board = v->GetBoardRenderingManager()) seq.Insert(3.6f, GetTilesAppearAnimation(*board));
    // Skipping ends at the moment the continue button starts to fade in. The entrance of the other
    // button, the like group and the stroke, from 4.0 on, then plays with the flag off.
    seq.InsertCallback(3.8f, [a] { a->SetSkippable(false); });
    for (auto [at, button] : {std::pair<float, BaseButtonView*>{3.8f, v->ContinueButton()}, {4.0f, v->SendToFriendButton()}})
        if (button && button->SelfCanvasGroup()) seq.Insert(at, T::FadeIn(*button->SelfCanvasGroup(), 0.5f));
    if (v->LikeGroup()) seq.Insert(4.2f, T::FadeIn(*v->LikeGroup(), 0.5f));
    if (v->ButtonRenderer()) seq.Insert(4.7f, SDFRendererAnimationExtensions::DOAnimateStroke(*v->ButtonRenderer(), T::ButtonStroke()));
    seq.InsertCallback(4.7f, [a, sound = NextLevelButtonFormSound, vibrate] {
        a->PlaySoundCallback(sound);
        if (vibrate) AnimationUtilities::Vibrate(Quenor::Vibrations::VibrationPreset::LightImpact);
    });
    // The empty callback does nothing itself; it marks the end of the timeline at
    // MainLinkDuration, however early the last tween finishes or however many parts of the view
    // are absent.
    seq.InsertCallback(MainLinkDuration, [] {});
}

// Replays the found words one after another, then reveals the day count. Without a view the
// sequence stays empty, and BoardTilesClean is not called from here.
void DailyLevelCompleteGameplayAnimator::SetupBoardClearAnimation(GameAnimation& animation) {
    Sequence& seq = animation.Sequence();
    GameAnimation* a = &animation;
    IDailyLevelWinView* v = levelWinView;
    if (!v) return;
    BoardRenderingManager* board = v->GetBoardRenderingManager();
    const std::vector<float> durations = ReplayDurations();
    for (std::size_t w = 0; w < FoundWordTiles.size(); ++w) {
        // A skipped word adds neither sound nor time, and w still moves on, so the remaining words
        // keep their own durations.
        if (!board || FoundWordTiles[w].empty()) continue;
        seq.AppendCallback([a, sound = WordSubmitSound] { a->PlaySoundCallback(sound); });
        seq.Append(GetWordTilesSubmitAnimation(*board, FoundWordTiles[w], durations[w]));
    }
    // The end of the replay, from which all later times are counted. If the replay takes its full
    // 7 seconds, the count appears at 7.2, the completed text at 7.6, the button stroke at 7.9 and
    // the end falls at 8.7. With no words to replay it is 0 and the reveal starts at once.
    const float E = seq.Duration();
    // The small board's tiles are released after the last word's replay, since the submit
    // animations still work on them until then.
    seq.InsertCallback(E, [a, clean = BoardTilesClean, sound = RewardCreationSound] {
        if (clean) clean();
        a->PlaySoundCallback(sound);
    });
    if (QuenorTMP* count = v->LevelCountText()) {
        seq.Insert(E + 0.2f, T::FadeIn(*count, 0.4f));
        seq.Insert(E + 0.2f, T::RiseFrom(*RectOf(count), 25, 0.6f, Ease::OutQuad));
        seq.Insert(E + 0.2f, T::ScaleFrom(*RectOf(count), 0.8f, 0.6f, Ease::OutBack));
    }
    if (QuenorTMP* completed = v->LevelCompletedText()) {
        seq.Insert(E + 0.6f, T::FadeIn(*completed, 0.4f));
        seq.Insert(E + 0.6f, T::RiseFrom(*RectOf(completed), 5, 0.4f, Ease::OutQuad));
    }
    if (v->ButtonRenderer()) seq.Insert(E + 0.9f, SDFRendererAnimationExtensions::DOAnimateStroke(*v->ButtonRenderer(), T::ButtonStroke()));
    seq.InsertCallback(E + 1.7f, [] {});
}

void DailyLevelCompleteGameplayAnimator::SetupLoopingAnimation(GameAnimation& animation) {
    Sequence& seq = animation.Sequence();
    IDailyLevelWinView* v = levelWinView;
    if (!v) return;
    if (v->ContinueButton()) seq.Insert(0, T::Pulse(*RectOf(v->ContinueButton()), 1.07f));
    if (v->LevelEndTextHolder()) seq.Insert(0, T::Pulse(*v->LevelEndTextHolder(), 1.01f));
    if (v->LevelCountText()) seq.Insert(0, T::Pulse(*RectOf(v->LevelCountText()), 1.01f));
    if (v->SendToFriendButton()) seq.Insert(0, T::Pulse(*RectOf(v->SendToFriendButton()), 1.07f));
    if (v->LikeText()) seq.Insert(0, T::Pulse(*RectOf(v->LikeText()), 1.01f));
    // Loops only if something was inserted: an endless loop of zero length has no time to advance
    // through. Yoyo plays each pulse back the way it came, so there is no jump between rounds.
    if (seq.Duration() > 0) seq.SetLoops(-1, Engine::LoopType::Yoyo);
}

// ---- DailyLevelWinViewController ----

DailyLevelWinViewController::~DailyLevelWinViewController() {
    // The board clear holds a callback with a raw pointer to this controller, and the feedback
    // tweens run on their own sequence. Both are stopped here so that neither continues after the
    // controller is gone.
    if (_levelCompleteAnimator) _levelCompleteAnimator->KillAnimations();
    if (_feedbackSequence.IsActive()) _feedbackSequence.Kill();
}

void DailyLevelWinViewController::Initialize() {
    // Open has two overloads, so the cast picks the one that takes the stream. Dismiss must build
    // the same binding to unfollow it.
    ContextExtensions::FollowStream<LevelEndStream>(
        this, Quenor::Kelvar::Bind(this, static_cast<void (DailyLevelWinViewController::*)(LevelEndStream&)>(&DailyLevelWinViewController::Open), "Open"), 3);
    _following = true;
}

void DailyLevelWinViewController::Dismiss() {
    // Makes a second call, or one without Initialize, do nothing. The flag drops before the
    // unfollowing, so an error there is logged once and not tried again.
    if (!_following) return;
    _following = false;
    Guarded("unfollowing the level end", [this] {
        ContextExtensions::UnfollowStream<LevelEndStream>(
            this, Quenor::Kelvar::Bind(this, static_cast<void (DailyLevelWinViewController::*)(LevelEndStream&)>(&DailyLevelWinViewController::Open), "Open"));
    });
}

// Handles one level end. A result that TakeWin does not hand over as a daily win is left alone.
// The win may still carry a null model: the page then opens without a new board or words to
// replay. Tiles and paths must be ready before Animate, as the animator builds its sequences from
// them.
void DailyLevelWinViewController::Open(LevelEndStream& stream) {
    const auto won = LevelEndPages::TakeWin(stream, _gameModeManager.get(), GameMode::DailyPuzzle);
    if (!won) return;
    const std::shared_ptr<LevelModel>& finished = *won;
    LevelEndPages::EnsureEventSystem();
    Open(true, 0);
    DailyLevelWinView* page = Page();
    if (!page) return;
    Ads::Banner().Hide();
    // Each opening gets its own single continue; without the reset a page opened again would
    // ignore the tap.
    _isContinueHandled = false;
    if (::Fade* fade = page->GetFade(); fade && fade->button) {
        // Removed before it is added, so opening the page again leaves one subscription and one
        // tap does not run the handler twice. The fade and the continue button share this handler,
        // so a tap on either skips or continues.
        fade->button->ButtonClickEvent -= KELVAR_BIND(this, OnDailyTapToContinueClicked);
        fade->button->ButtonClickEvent += KELVAR_BIND(this, OnDailyTapToContinueClicked);
    }
    if (BaseButtonView* button = page->ContinueButton()) {
        BaseButtonModel model(KELVAR_BIND(this, OnDailyTapToContinueClicked), Localization::GetText("Continue"));
        button->InitializeButton(model);
    }
    LevelEndPages::InitializeShareButton(page->SendToFriendButton(), _levelShareService.get(), KELVAR_BIND(this, OnSendToFriendClicked));
    if (BaseButtonView* like = page->LikeButton()) {
        BaseButtonModel model(KELVAR_BIND(this, OnLikeButtonClicked), Localization::GetText("FeedbackYes"));
        like->InitializeButton(model);
    }
    if (BaseButtonView* dislike = page->DislikeButton()) {
        BaseButtonModel model(KELVAR_BIND(this, OnDislikeButtonClicked), Localization::GetText("FeedbackNo"));
        dislike->InitializeButton(model);
    }
    if (finished) SetBoardData(*finished);
    // Without the puzzle service the page counts this win as the first day.
    page->SetText(_dailyPuzzleService ? _dailyPuzzleService->GetHowManyDaysCompleted() : 1);

    std::vector<CellPath> paths;
    if (finished) {
        BoardData board(*finished);
        // A word whose tiles cannot be found on the board is left out, so it has no replay and
        // takes no share of the seven seconds.
        for (const std::string& word : finished->foundWords)
            if (auto path = board.FindTilesForWord(Utf::ToUtf16(word))) paths.push_back(*path);
    }
    // The cues hold the sound manager weakly, so a running animation does not keep it alive.
    auto cue = [sound = std::weak_ptr<SoundManager>(_soundManager)](void (SoundManager::*play)()) { return LevelEndPages::SoundCue(sound, play); };
    // The old animator's sequences must stop before it is replaced, because their callbacks point
    // into the animations it set up.
    if (_levelCompleteAnimator) _levelCompleteAnimator->KillAnimations();
    _levelCompleteAnimator = std::make_unique<DailyLevelCompleteGameplayAnimator>();
    DailyLevelCompleteGameplayAnimator& animator = *_levelCompleteAnimator;
    animator.levelWinView = page;
    animator.animationComponentHelper = _animationComponentHelper;
    animator.FoundWordTiles = std::move(paths);
    animator.PageOpenSound = cue(&SoundManager::LevelWinCongratsPageSound);
    animator.RewardCreationSound = cue(&SoundManager::LevelWinCompletedTextSound);
    animator.NextLevelButtonFormSound = cue(&SoundManager::PlayPlayButtonEffect);
    animator.WordSubmitSound = cue(&SoundManager::PlayDailyWinViewWordSubmitSound);
    animator.onAnimationStart = cue(&SoundManager::PlayLevelWinFirstSound);
    animator.BoardTilesClean = [this] { ReturnCreatedTiles(); };
    animator.SetLinkTarget(static_cast<Engine::Component*>(page));
    animator.Animate();
}

void DailyLevelWinViewController::SetBoardData(const LevelModel& levelModel) {
    // Keeps its own copy, stored before the page is checked, so sharing and feedback know the
    // level even if no tiles can be built.
    _levelModel = std::make_shared<LevelModel>(levelModel);
    DailyLevelWinView* page = Page();
    if (!page || !page->TilesParent()) return;
    _createdTiles.clear();
    const std::vector<Engine::Vector2Int> cells = LevelEndPages::CreateBoardTiles(page->TilesParent(), levelModel, _createdTiles);
    // A failure in drawing the board is logged and the rest of the page still opens.
    Guarded("building the small board", [&] { page->InitializeBoardGraphics(levelModel.width, levelModel.height, _createdTiles, cells); });
}

void DailyLevelWinViewController::ReturnCreatedTiles() {
    // The tile views go back; the pool of drawn tiles is the board's, so they are released here.
    for (BoardTileView* v : _createdTiles) {
        // The page may have been torn down before the replay ends, so destroyed tiles are passed
        // over. The others get their letter scale back to 1 and are hidden, not destroyed.
        if (!v || v->GameObject()->IsDestroyed()) continue;
        if (v->LetterText()) v->LetterText()->GameObject()->SetLocalScale({1, 1, 1});
        v->GameObject()->SetActive(false);
    }
    _createdTiles.clear();
}

// A tap during the entrance or the replay is used up if it skips the animation. When the skip is
// refused, or the loop is already running, the same tap continues.
void DailyLevelWinViewController::OnDailyTapToContinueClicked() {
    if (_levelCompleteAnimator && _levelCompleteAnimator->CurrentAnimationIndex() <= DailyLevelCompleteGameplayAnimator::DAILY_BOARD_CLEAR &&
        _levelCompleteAnimator->TrySkipCurrentAnimation() == SkipResult::Success)
        return;
    // Guards against a second tap while the ad or the menu is on its way, which would otherwise
    // show or load twice.
    if (_isContinueHandled) return;
    _isContinueHandled = true;
    if (_levelCompleteAnimator) _levelCompleteAnimator->KillAnimations();
    if (Ads::Interstitial().CanShow() == AdAttemptResult::Success)
        Ads::Interstitial().Show(Quenor::Ostrel::ScreenInternal("GameOver"), "DailyLevelEnd", [this](AdAttemptResult result) { OnDailyInterResult(result); });
    else
        ContextExtensions::SendEvent(this, std::make_shared<LoadMenuSignal>(true));
}

// The ad's result is ignored on purpose of flow: shown, failed or closed early, the player goes to
// the menu.
void DailyLevelWinViewController::OnDailyInterResult(AdAttemptResult) { ContextExtensions::SendEvent(this, std::make_shared<LoadMenuSignal>(true)); }

void DailyLevelWinViewController::OnSendToFriendClicked() {
    if (_levelShareService) _levelShareService->ShareCurrentLevel(_levelModel ? _levelModel->levelId : 0);
}

// Sends the answer and then plays the thanks. Absent services or data become an empty string or
// level 0, so the event has the same four parameters each time.
void DailyLevelWinViewController::LogFeedback(bool like) {
    Quenor::Ostrel::EventParams params;
    params.emplace_back("like", like);
    params.emplace_back("language", _languageManager ? _languageManager->GetCurrentLanguageId() : std::string());
    params.emplace_back("level_id", _levelModel ? _levelModel->levelId : 0);
    params.emplace_back("category_name", _levelModel && _levelModel->category ? *_levelModel->category : std::string());
    Quenor::Ostrel::Analytics::LogEvent("feedback_given", params);
    PlayLikeDislikeAnimation();
}

void DailyLevelWinViewController::OnLikeButtonClicked() { LogFeedback(true); }
void DailyLevelWinViewController::OnDislikeButtonClicked() { LogFeedback(false); }

void DailyLevelWinViewController::PlayLikeDislikeAnimation() {
    DailyLevelWinView* page = Page();
    if (!page) return;
    BaseButtonView* like = page->LikeButton();
    BaseButtonView* dislike = page->DislikeButton();
    // The buttons are disabled before they fade, since they stay on screen for another half second
    // and a second tap would log a second answer.
    for (BaseButtonView* b : {like, dislike})
        if (b) b->SetInteractable(false);
    QuenorTMP* text = page->LikeText();
    if (text) text->GameObject()->SetActive(true);
    if (_feedbackSequence.IsActive()) _feedbackSequence.Kill();
    _feedbackSequence = Engine::Tweens::Sequence();
    for (BaseButtonView* b : {like, dislike})
        if (b && b->SelfCanvasGroup()) _feedbackSequence.Insert(0, AnimationUtilities::DOFadeOut(*b->SelfCanvasGroup(), 0.5f));
    if (QuenorTMP* question = page->likeQuestionText) _feedbackSequence.Insert(0, Engine::DOFade(*question, 0.0f, 0.3f));
    if (text) {
        // The text was just activated but fades in only from 0.3, so its alpha is cleared now;
        // otherwise it would show at once, over the fading question.
        Engine::Color c = text->Color();
        c.a = 0;
        text->SetColor(c);
        _feedbackSequence.Insert(0.3f, Engine::DOFade(*text, 1.0f, 0.5f).SetEase(Ease::InQuad));
        _feedbackSequence.Insert(0.3f, T::ScaleFrom(*RectOf(text), 0.9f, 0.5f, Ease::OutQuad));
    }
    // Ends the sequence at 0.8, where the thanks finish (0.3 + 0.5), even when the page has no
    // thanks text.
    _feedbackSequence.InsertCallback(0.8f, [] {});
    // Ties the sequence to the like button's object, so it does not go on animating a page that
    // has been destroyed.
    if (like) _feedbackSequence.SetLink(like->GameObject());
}

// Type descriptions of DailyLevelWinView.h.
LEXORA_TYPE(IDailyLevelWinView, "IDailyLevelWinView") { t.NoFactory(); }
LEXORA_TYPE(DailyLevelWinView, "DailyLevelWinView") { t.Base<Engine::Component>().Interface<IDailyLevelWinView>(); }
LEXORA_TYPE(DailyLevelWinViewFactory, "DailyLevelWinViewFactory") { t.Interface<Quenor::Kelvar::IViewSource<IDailyLevelWinView>>(); }
LEXORA_TYPE(DailyLevelWinViewController, "DailyLevelWinViewController") {
    t.Base<Quenor::Kelvar::ViewController<IDailyLevelWinView>>();
    LEXORA_FIELD(_soundManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_animationComponentHelper).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    // Resolved with the attribute's default, while the five other services pass false. The code
    // above checks the puzzle, share and language services for null before using them.
    LEXORA_FIELD(_gameModeManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_dailyPuzzleService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_levelShareService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_languageManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
}
