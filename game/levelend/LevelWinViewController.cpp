/*
 * Takes a won normal level from the level-end stream, opens the win page, wires its texts, buttons
 * and sounds, and starts the animator that leads from the board into the page. On the page with
 * unfound words, the end of that animation starts a second animator for the words; on the plain
 * page a tap first skips the animation and a later one continues. Continuing sends the play signal
 * on tutorial levels, or the menu signal after an interstitial attempt. The in-place reload signal
 * instead closes the page and runs the level-pass animation, whose callbacks swap the board.
 * Throughout, the stored CurrentLevel is read as the next level, so the finished one is one lower.
 */
#include "game/levelend/LevelWinViewController.h"

#include <algorithm>

#include "architecture/ContextExtensions.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Utf16.h"
#include "engine/ui/EventSystem.h"
#include "framework/ads/Ads.h"
#include "framework/analytics/EventParam.h"
#include "framework/monetization/AdComponents.h"
#include "framework/core/Localization.h"
#include "game/achievements/GameCenterService.h"
#include "game/achievements/LevelUpService.h"
#include "game/gameplay/BoardData.h"
#include "game/gameplay/GameModeManager.h"
#include "game/gameplay/Utf.h"
#include "game/gameplay/board/BoardTileView.h"
#include "game/gameplay/board/BoardView.h"
#include "game/hud/HudTabPanelCarrier.h"
#include "game/hud/CongratsView.h"
#include "game/hud/HudView.h"
#include "game/levelend/LevelEndPages.h"
#include "game/meta/FirstPaintingProgressManager.h"
#include "game/gameplay/share/LevelShareService.h"
#include "game/core/signals/GameSignals.h"
#include "game/core/signals/GameStreams.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/services/AnimationComponentHelper.h"
#include "game/core/services/IBoardView.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/services/SoundManager.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/Fade.h"
#include "engine/core/TypeRegistry.h"

namespace {
// The scene's live board, HUD and bottom buttons that the level-complete animations move.
LevelCompleteViews LiveViews() {
    // Looked up afresh for each animator, because the board and HUD of an earlier scene may be
    // gone. A view that isn't in the scene comes back null, hence the test before reading the
    // HUD's canvas group.
    LevelCompleteViews views;
    views.boardView = Engine::FindObjectOfType<BoardView>();
    views.hudView = Engine::FindObjectOfType<HUDView>();
    views.hudCanvasGroup = views.hudView ? views.hudView->canvasGroup : nullptr;
    views.uiButtonView = Engine::FindObjectOfType<UIButtonView>();
    return views;
}
}  // namespace

using Quenor::Kelvar::ContextExtensions;
using Quenor::Ostrel::AdAttemptResult;
using Quenor::Ostrel::Localization;
namespace Ads = Quenor::Ostrel::Ads;

namespace {

// Logs a std::exception under the given label and returns normally, so the caller's next step
// still runs. Anything thrown that doesn't derive from std::exception passes through.
void Guarded(const char* what, const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[LevelWinViewController] ") + what + ": " + e.what());
    }
}

// The pattern must not be empty, since an empty one matches everywhere and the loop would not end.
std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
    // Searching resumes behind the inserted text, so a replacement that itself contains the
    // pattern isn't replaced again. For example, "Level %@" with "%@" and "4" becomes "Level 4".
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) text.replace(at, what.size(), with);
    return text;
}

}  // namespace

LevelWinViewController::~LevelWinViewController() {
    // The animator's end callback can capture this controller, so its animations are stopped
    // before the controller goes away.
    if (_levelCompleteAnimator) _levelCompleteAnimator->KillAnimations();
}

void LevelWinViewController::Initialize() {
    // The cast picks the stream overload; the bare name is ambiguous because the header also
    // brings in the base class's Open.
    ContextExtensions::FollowStream<LevelEndStream>(
        this, Quenor::Kelvar::Bind(this, static_cast<void (LevelWinViewController::*)(LevelEndStream&)>(&LevelWinViewController::Open), "Open"), 3);
    ContextExtensions::FollowEvent<ReloadLevelInSceneSignal>(this, KELVAR_BIND(this, OnReloadLevelInScene), 0);
    _following = true;
}

void LevelWinViewController::Dismiss() {
    // Makes a second Dismiss, or one without Initialize, do nothing. The flag is cleared before
    // the unfollowing, so a failure there doesn't lead to another attempt.
    if (!_following) return;
    _following = false;
    // Each unfollow has its own guard, so a failure in the first still lets the second run. The
    // bindings repeat those made in Initialize, and the two places must change together.
    Guarded("unfollowing the level end", [this] {
        ContextExtensions::UnfollowStream<LevelEndStream>(
            this, Quenor::Kelvar::Bind(this, static_cast<void (LevelWinViewController::*)(LevelEndStream&)>(&LevelWinViewController::Open), "Open"));
    });
    Guarded("unfollowing the in-place reload",
            [this] { ContextExtensions::UnfollowEvent<ReloadLevelInSceneSignal>(this, KELVAR_BIND(this, OnReloadLevelInScene)); });
}

void LevelWinViewController::Open(LevelEndStream& stream) {
    // Without a win to take, the handler leaves before touching the page, ads or leaderboards. A
    // win may still carry a null model, which is why finished is tested further down.
    const auto won = LevelEndPages::TakeWin(stream, _gameModeManager.get(), GameMode::Normal);
    if (!won) return;
    const std::shared_ptr<LevelModel>& finished = *won;

    const int currentLevel = PersistentDataService::GetInt("CurrentLevel");
    LevelEndPages::EnsureEventSystem();
    // This is the base class's Open. Page() is read after it because it casts the view field, and
    // it yields null if no suitable page came up.
    Open(true, 0);
    LevelWinView* page = Page();
    if (!page) return;
    // OnReloadLevelInScene switches it back on, so a next level entered in place has its praise
    // again.
    ShowHudPraise(false);
    if (_gameCenterService) _gameCenterService->UpdateLevelLeaderboard();
    if (_levelUpService) _levelUpService->UpdateLevelLeaderboard();
    Ads::Banner().Hide();
    // Cleared at each opening; a flag left set by the previous page would make the continue
    // handlers ignore this one.
    _isContinueHandled = false;

    // The label names the next level while the title below gets the finished one. With
    // CurrentLevel 4 the finished level is 3, so the button shows the "Level" text with 4 filled
    // in; with CurrentLevel 5 it shows "Continue".
    const std::string label = currentLevel - 1 <= 3 ? ReplaceAll(Localization::GetText("Level"), "%@", std::to_string(currentLevel))
                                                     : Localization::GetText("Continue");
    page->SetText(currentLevel - 1);
    LevelEndPages::InitializeShareButton(page->SendToFriendButton(), _levelShareService.get(), KELVAR_BIND(this, OnSendToFriendClicked));

    // Drops the reveal of an earlier page before a new first animation is set up; the next one is
    // created only when that animation ends.
    _unfoundWordsAppearAnimator.reset();
    _levelCompleteAnimator = std::make_unique<LevelCompleteGameplayAnimator>();
    _levelCompleteAnimator->views = LiveViews();
    // Both functions hold the raw page pointer, so they must not run after the page is destroyed.
    // OnReloadLevelInScene therefore kills the animations before it closes the page.
    _levelCompleteAnimator->getOpeningAnimation = [page](GameAnimation& link) { return page->GetOpeningAnimation(link); };
    _levelCompleteAnimator->getLoopingAnimation = [page](GameAnimation& link) { return page->GetLoopingAnimation(link); };
    _levelCompleteAnimator->animationComponentHelper = _animationComponentHelper;
    // Builds a sound callback from a SoundManager method. The weak pointer keeps the callbacks,
    // which live on in the page and animator, from extending the sound manager's life.
    auto cue = [sound = std::weak_ptr<SoundManager>(_soundManager)](void (SoundManager::*play)()) { return LevelEndPages::SoundCue(sound, play); };
    _levelCompleteAnimator->onAnimationStart = cue(&SoundManager::PlayLevelWinFirstSound);
    page->SetSoundCallbacks(cue(&SoundManager::LevelWinCongratsPageSound), cue(&SoundManager::LevelWinCompletedTextSound),
                            cue(&SoundManager::PlayPlayButtonEffect));

    Quenor::Kelvar::Callback<> continueAction, fadeAction;
    // The presence of this part, not the page's type, decides which handlers are wired.
    if (LevelEndUnfoundWords* unfound = page->GetLevelEndUnfoundWords()) {
        // Keeps the word list out of sight during the first animation; the reveal is started from
        // the end callback below.
        if (unfound->UnfoundWordsHolder()) unfound->UnfoundWordsHolder()->GameObject()->SetActive(false);
        if (finished) SetUnfoundWordsData(*page, *finished);
        unfound->SetWordSelectLetterSound(cue(&SoundManager::PlayLevelWinPageLettersSound));
        // Set only on this branch, since the plain page has no second stage. The callback looks up
        // the page when it fires instead of capturing it.
        _levelCompleteAnimator->onAnimationEnd = [this] { OnUnfoundLevelCompleteAnimationFinished(); };
        continueAction = KELVAR_BIND(this, OnUnfoundContinueButtonClicked);
        fadeAction = KELVAR_BIND(this, OnUnfoundFadeClicked);
    } else {
        continueAction = KELVAR_BIND(this, OnNormalTapToContinueClicked);
        fadeAction = KELVAR_BIND(this, OnNormalTapToContinueClicked);
    }
    if (BaseButtonView* button = page->ContinueButton()) {
        BaseButtonModel model(continueAction, label);
        button->InitializeButton(model);
        // The continue handlers switch the button off, so it is switched on explicitly for each
        // opening.
        button->SetInteractable(true);
    }
    if (::Fade* fade = page->GetFade(); fade && fade->button) {
        // Removing before adding keeps a single subscription if the button already carries this
        // handler; two would run it twice for one tap.
        fade->button->ButtonClickEvent -= fadeAction;
        fade->button->ButtonClickEvent += fadeAction;
    }
    _levelCompleteAnimator->SetLinkTarget(static_cast<Engine::Component*>(page));
    // Started last, when the views, sequence functions, sounds, end callback and link target are
    // all in place.
    _levelCompleteAnimator->Animate();
}

// Serves both the continue button and the fade. A tap that skips the running main animation is
// used up by that, so leaving the page takes another tap.
void LevelWinViewController::OnNormalTapToContinueClicked() {
    if (TrySkipLevelCompleteAnimation()) return;
    if (_isContinueHandled) return;
    if (LevelWinView* page = Page(); page && page->ContinueButton()) page->ContinueButton()->SetInteractable(false);
    // Tutorial levels go straight on to play, with no interstitial and no menu.
    if (IsTutorialLevel()) {
        StopUnfoundWordsReveal();
        ContextExtensions::SendEvent(this, std::make_shared<PlayButtonClickSignal>());
    } else {
        TryShowInter([this] {
            StopUnfoundWordsReveal();
            ContextExtensions::SendEvent(this, std::make_shared<LoadMenuSignal>(false));
        });
    }
    // Reached as soon as TryShowInter returns, which can be before the ad has ended, so further
    // taps in the meantime don't continue a second time.
    _isContinueHandled = true;
}

void LevelWinViewController::OnUnfoundContinueButtonClicked() {
    if (_isContinueHandled) return;
    // Set before any signal or ad, so a repeated tap is dropped while the first is still being
    // handled. Unlike the plain page's handler, this one makes no attempt to skip an animation.
    _isContinueHandled = true;
    if (IsTutorialLevel()) {
        StopUnfoundWordsReveal();
        ContextExtensions::SendEvent(this, std::make_shared<PlayButtonClickSignal>());
        return;
    }
    // The interstitial comes once the page has shown the missed words, on the way out.
    if (LevelWinView* page = Page(); page && page->ContinueButton()) page->ContinueButton()->SetInteractable(false);
    TryShowInter([this] {
        StopUnfoundWordsReveal();
        ContextExtensions::SendEvent(this, std::make_shared<LoadMenuSignal>(false));
    });
}

// The result is dropped on purpose of the wiring: on this page a tap on the fade may end the
// animation but does not continue.
void LevelWinViewController::OnUnfoundFadeClicked() { TrySkipLevelCompleteAnimation(); }

void LevelWinViewController::OnSendToFriendClicked() {
    if (_levelShareService) _levelShareService->ShareCurrentLevel(0);
}

// Returns true only when the main animation was running and agreed to be skipped; the caller
// should then treat the tap as spent. If it is running but refuses, it is left alone and the
// result is false.
bool LevelWinViewController::TrySkipLevelCompleteAnimation() {
    if (!_levelCompleteAnimator) return false;
    auto current = _levelCompleteAnimator->CurrentAnimation();
    if (_levelCompleteAnimator->CurrentIsMainAnimation() && current && current->Sequence().IsActive())
        return _levelCompleteAnimator->TrySkipCurrentAnimation() == SkipResult::Success;
    // Reached when the main animation is over or another one, such as the loop, is current. That
    // is stopped and false is returned, so the same tap can continue.
    _levelCompleteAnimator->KillAnimations();
    return false;
}

// Compares the next level, not the finished one. With a count of 4, finishing level 3 leaves
// CurrentLevel at 4 and gives true, while finishing level 4 leaves 5 and gives false. The count is
// also 4 when there is no progress manager.
bool LevelWinViewController::IsTutorialLevel() const {
    const int count = _firstPaintingProgressManager ? _firstPaintingProgressManager->GetTutorialLevelCount(4) : 4;
    return PersistentDataService::GetInt("CurrentLevel") <= count;
}

// The action runs once the ad reports back, or at once when no ad can be shown. It may therefore
// run before this method returns or well after it, and callers must not rely on either order.
void LevelWinViewController::TryShowInter(std::function<void()> onAfterInter) {
    if (Ads::Interstitial().CanShow() == AdAttemptResult::Success) {
        // The continuation runs whatever the ad reports.
        Ads::Interstitial().Show(Quenor::Ostrel::ScreenInternal("GameOver"), "LevelEnd", [onAfterInter](AdAttemptResult) {
            if (onAfterInter) onAfterInter();
        });
    } else if (onAfterInter) {
        onAfterInter();
    }
}

// Lists the placed words missing from foundWords, keeps up to three of the longest, and looks up a
// board path for each. The order matters later: the first entry supplies the path for the reveal.
std::vector<UnfoundWordsModel> LevelWinViewController::GetUnfoundWords(const LevelModel& levelModel) {
    BoardData board(levelModel);
    std::vector<std::string> unfound;
    for (const std::string& word : levelModel.placedWords)
        if (std::find(levelModel.foundWords.begin(), levelModel.foundWords.end(), word) == levelModel.foundWords.end()) unfound.push_back(word);
    // Length is counted in UTF-16 units because UTF-8 bytes would overrate accented letters: "é"
    // is two bytes but one unit. The stable sort keeps equally long words in placement order, so
    // lengths 4, 6, 4, 5 become 6, 5, 4, 4 with the earlier 4 first.
    std::stable_sort(unfound.begin(), unfound.end(),
                     [](const std::string& a, const std::string& b) { return Utf::ToUtf16(a).size() > Utf::ToUtf16(b).size(); });
    // Cuts after sorting, so the shortest words are the ones dropped. The test matters because
    // resize would otherwise pad a shorter list with empty strings.
    if (unfound.size() > 3) unfound.resize(3);
    std::vector<UnfoundWordsModel> models;
    for (const std::string& word : unfound) {
        UnfoundWordsModel model;
        model.Word = word;
        // A word without a path is still listed, just with empty coordinates.
        if (auto path = board.FindTilesForWord(Utf::ToUtf16(word))) model.Coordinates = *path;
        models.push_back(std::move(model));
    }
    return models;
}

void LevelWinViewController::ReturnCreatedTiles() {
    for (BoardTileView* v : _createdTiles)
        if (v && !v->GameObject()->IsDestroyed()) Engine::Destroy(v->GameObject());
    _createdTiles.clear();
}

void LevelWinViewController::SetUnfoundWordsData(LevelWinView& page, const LevelModel& levelModel) {
    LevelEndUnfoundWords* unfound = page.GetLevelEndUnfoundWords();
    if (!unfound || !unfound->TilesParent()) return;
    _createdTiles.clear();
    // One call both fills _createdTiles and returns the cells, and the board graphics need the two
    // together.
    const std::vector<Engine::Vector2Int> cells = LevelEndPages::CreateBoardTiles(unfound->TilesParent(), levelModel, _createdTiles);
    // If the graphics fail, the error is logged and the words and buttons below are still
    // prepared.
    Guarded("building the small board", [&] { unfound->InitializeBoardGraphics(levelModel.width, levelModel.height, _createdTiles, cells); });
    std::vector<UnfoundWordsModel> models = GetUnfoundWords(levelModel);
    // Copied before the models are moved away on the next line. With no unfound words it is set to
    // an empty path, so none remains from an earlier level.
    _firstWordTiles = models.empty() ? CellPath{} : models.front().Coordinates;
    unfound->InitializeButtons(std::move(models));
}

void LevelWinViewController::OnUnfoundLevelCompleteAnimationFinished() { OnUnfoundWordsInitialize(Page()); }

void LevelWinViewController::OnUnfoundWordsInitialize(LevelWinView* page) {
    auto* unfoundPage = dynamic_cast<LevelWinUnfoundWords*>(page);
    // The end callback can come when the page is closed or of another kind; the cast then gives
    // null and no reveal starts. The comparison accepts only the page that is open now.
    if (!unfoundPage || unfoundPage != Page()) return;
    _unfoundWordsAppearAnimator = std::make_unique<LevelCompleteUnfoundWordsAnimator>();
    _unfoundWordsAppearAnimator->View = unfoundPage;
    _unfoundWordsAppearAnimator->SelectedTiles = _firstWordTiles;
    // Availability is asked when the reveal starts, not when the page opens.
    _unfoundWordsAppearAnimator->isShareButtonActive = _levelShareService && _levelShareService->IsAvailable();
    _unfoundWordsAppearAnimator->SetLinkTarget(static_cast<Engine::Component*>(unfoundPage));
    _unfoundWordsAppearAnimator->Animate();
}

void LevelWinViewController::StopUnfoundWordsReveal() {
    // Null until the first animation has ended, so continuing earlier is harmless here. The
    // animator is only stopped, not released; the next opening resets it.
    if (_unfoundWordsAppearAnimator) _unfoundWordsAppearAnimator->KillAnimations();
}

void LevelWinViewController::ClosePage() { StopUnfoundWordsReveal(); }

// Level 1 has its own state, levels 2 and 3 share the bar-only one, and any other number,
// including 0 and below, counts as normal.
LevelPassSkippableAnimator::LevelState LevelWinViewController::GetLevelState(int level) {
    if (level == 1) return LevelPassSkippableAnimator::LevelState::None;
    if (level == 2 || level == 3) return LevelPassSkippableAnimator::LevelState::OnlyBar;
    return LevelPassSkippableAnimator::LevelState::Normal;
}

// The page takes over from the last word's praise: the HUD's pill, which ignores the HUD's fade,
// would otherwise stand over the page's titles while it plays out.
void LevelWinViewController::ShowHudPraise(bool shown) {
    HUDView* hud = Engine::FindObjectOfType<HUDView>();
    if (hud && hud->levelContent && hud->levelContent->congratsView) hud->levelContent->congratsView->GameObject()->SetActive(shown);
}

void LevelWinViewController::OnReloadLevelInScene(ReloadLevelInSceneSignal&) {
    // Stopped before the page closes, because the animator's functions use the page.
    if (_levelCompleteAnimator) _levelCompleteAnimator->KillAnimations();
    if (isOpen()) CloseImmediately();
    ShowHudPraise(true);
    // Captured by value in the board-change callback below, so the level that starts there matches
    // the states chosen here even if the stored value changes in between.
    const int nextLevel = PersistentDataService::GetInt("CurrentLevel");
    _levelPassAnimator = std::make_unique<LevelPassSkippableAnimator>();
    _levelPassAnimator->animationComponentHelper = _animationComponentHelper;
    _levelPassAnimator->views = LiveViews();
    if (HUDView* hud = _levelPassAnimator->views.hudView; hud && hud->carrier)
        _levelPassAnimator->hudCarrierContent = hud->carrier->contentHolder;
    // Holds the state being left, then the one being entered. A next level of 2 gives None and
    // OnlyBar, 4 gives OnlyBar and Normal, and 5 gives Normal twice.
    _levelPassAnimator->levelState = {GetLevelState(nextLevel - 1), GetLevelState(nextLevel)};
    // Looked up here if it wasn't there earlier. It may still be null, so both callbacks test it.
    if (!_boardController) _boardController = ContextExtensions::Resolve<IBoardController>(this, false);
    _levelPassAnimator->onBoardChange = [this, nextLevel] {
        // The old board is cleaned up before the start stream is played, since that stream begins
        // the next level. The flag on the stream must likewise be set before PlayStream.
        if (_boardController) _boardController->CleanupBoardForReload();
        auto start = std::make_shared<LevelStartStream>(nextLevel, nextLevel, GameMode::Normal);
        start->levelIsFlowingDummy = true;
        ContextExtensions::PlayStream(this, start);
    };
    _levelPassAnimator->onBoardSet = [this] {
        // Input is enabled on both the board controller and the board view before the tutorial
        // signal goes out.
        if (_boardController) _boardController->SetBoardInteractable(true);
        if (_animationComponentHelper && _animationComponentHelper->boardView) _animationComponentHelper->boardView->SetInteractable(true);
        ContextExtensions::SendEvent(this, std::make_shared<ShowTutorialSignal>(false));
    };
    _levelPassAnimator->Animate();
}

// Type descriptions of LevelWinViewController.h.
LEXORA_TYPE(LevelWinViewController, "LevelWinViewController") {
    t.Base<Quenor::Kelvar::ViewController<ILevelWinView>>();
    // Code using a field marked with false has to cope with null: the services are tested before
    // their calls, and the sound manager is reached through a weak pointer.
    LEXORA_FIELD(_soundManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_animationComponentHelper).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_gameCenterService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_levelUpService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_gameModeManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_boardController).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_levelShareService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_firstPaintingProgressManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
}
