/*
 * Turns signals and level streams into tutorial screens. A handler checks its conditions, opens
 * the view, sets `_isOpen`, and then either writes one line of text or builds a scripted flow and
 * starts it. Words, taps and level ends come back through the followed streams and events and push
 * the running flow on by step name; the flow's end action leads back into CloseTutorial. Closing
 * keeps one order: flows, hint animation, flag, and the view last, since a flow still holds a
 * pointer to that view. Stored flags keep the one-screen tutorials from returning once they have
 * counted as seen.
 */
#include "game/tutorial/TutorialViewController.h"

#include <algorithm>
#include <cctype>

#include "architecture/Context.h"
#include "architecture/ContextExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "framework/core/Localization.h"
#include "game/gameplay/GameModeManager.h"
#include "game/hud/HintRules.h"
#include "game/hud/NewTutorialFlowManager.h"
#include "game/gameplay/HexagonTileController.h"
#include "game/gameplay/board/BoardTileView.h"
#include "game/gameplay/board/BoardView.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/signals/GameSignals.h"
#include "game/core/signals/GameStreams.h"
#include "game/core/KelvarExtensions.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"
#include "game/tutorial/TutorialAnimations.h"
#include "game/tutorial/TutorialSceneViews.h"
#include "game/ui/sdf/SDFRenderer.h"
#include "game/ui/sdf/SDFRendererAnimationExtensions.h"
#include "game/ui/text/QuenorTMP.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;
using K::ContextExtensions;
using Quenor::Ostrel::Localization;

namespace {

// The size test comes first because std::equal reads as many characters of `b` as `a` has. The
// characters go in as unsigned char since std::tolower is undefined for negative values.
bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// The search goes on behind the inserted text, so a replacement that contains `what` is not
// replaced again: in "a%@b" with "xyz" the match at 1 gives "axyzb" and the next search starts at
// 4. `what` must not be empty, as an empty string is found at every position and the loop would
// not end.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

// The hint tutorial may have lifted the button above the layer with a canvas of its own.
void RemoveCanvas(GameplayBoosterButton* button) {
    Engine::GameObject* go = TutorialSceneViews::ObjectOf(button);
    if (!go) return;
    // The raycaster goes before the canvas it works on. A button without either component is left
    // as it is.
    if (auto* raycaster = go->GetComponent<Engine::GraphicRaycaster>()) Engine::Destroy(raycaster);
    if (auto* canvas = go->GetComponent<Engine::Canvas>()) Engine::Destroy(canvas);
}

}  // namespace

// The tweens' callbacks hold a bare `this`, so they must not outlive the controller. The listener
// is removed here only when Dismiss has not already done it.
TutorialViewController::~TutorialViewController() {
    if (_following) Engine::SceneManager::RemoveListener(_sceneListener);
    _hintClickMeAnimation.Kill();
    _tutorialOpacityTween.Kill();
    _longerWordsCall.Kill();
}

// A second call while following does nothing, so no handler is attached twice. A handler added
// here needs its counterpart in Dismiss, with the same signal type and the same method.
void TutorialViewController::Initialize() {
    if (_following) return;
    _following = true;
    // The listener only counts unloads; HandleLongerWordsTutorial compares the count with the one
    // it remembered.
    _sceneListener = Engine::SceneManager::AddSceneUnloadedListener([this](const std::string&, int) { ++_sceneChanges; });
    ContextExtensions::FollowEvent<ShowTutorialSignal>(this, KELVAR_BIND(this, HandleTutorialView));
    ContextExtensions::FollowEvent<HintUsedSignal>(this, KELVAR_BIND(this, OnHintUsed));
    ContextExtensions::FollowEvent<ShowLongerWordsTutorialSignal>(this, KELVAR_BIND(this, HandleLongerWordsTutorial));
    ContextExtensions::FollowEvent<HudPanelSelectionChanged>(this, KELVAR_BIND(this, OnHudPanelChanged));
    ContextExtensions::FollowStream<LevelStartStream>(this, KELVAR_BIND(this, OnLevelStart), 20);
    ContextExtensions::FollowStream<LevelEndStream>(this, KELVAR_BIND(this, OnLevelEnd), 20);
    ContextExtensions::FollowStream<WordSubmitStream>(this, KELVAR_BIND(this, OnWordSubmitted), 20);
    // The leading `::` is needed: inside the class the plain name means the handler method, not
    // the signal type.
    ContextExtensions::FollowEvent<::OnBoardTileClicked>(this, KELVAR_BIND(this, OnBoardTileClicked));
    ContextExtensions::FollowEvent<StartDailyFirstOpenTutorialSignal>(this, KELVAR_BIND(this, HandleDailyTutorialFlow));
    ContextExtensions::FollowEvent<StartFirstOpenTutorialSignal>(this, KELVAR_BIND(this, StartFirstOpenTutorial));
}

// Clearing `_following` keeps the destructor from removing the listener a second time and lets
// Initialize run again. The delayed call is killed as well, or it could still open a tutorial
// after the controller stopped listening. An open view is not closed here.
void TutorialViewController::Dismiss() {
    if (!_following) return;
    _following = false;
    Engine::SceneManager::RemoveListener(_sceneListener);
    _longerWordsCall.Kill();
    KelvarExtensions::TryUnfollowEvent<ShowTutorialSignal>(this, KELVAR_BIND(this, HandleTutorialView));
    KelvarExtensions::TryUnfollowEvent<HintUsedSignal>(this, KELVAR_BIND(this, OnHintUsed));
    KelvarExtensions::TryUnfollowEvent<ShowLongerWordsTutorialSignal>(this, KELVAR_BIND(this, HandleLongerWordsTutorial));
    KelvarExtensions::TryUnfollowEvent<HudPanelSelectionChanged>(this, KELVAR_BIND(this, OnHudPanelChanged));
    KelvarExtensions::TryUnfollowStream<LevelStartStream>(this, KELVAR_BIND(this, OnLevelStart));
    KelvarExtensions::TryUnfollowStream<LevelEndStream>(this, KELVAR_BIND(this, OnLevelEnd));
    KelvarExtensions::TryUnfollowStream<WordSubmitStream>(this, KELVAR_BIND(this, OnWordSubmitted));
    KelvarExtensions::TryUnfollowEvent<::OnBoardTileClicked>(this, KELVAR_BIND(this, OnBoardTileClicked));
    KelvarExtensions::TryUnfollowEvent<StartDailyFirstOpenTutorialSignal>(this, KELVAR_BIND(this, HandleDailyTutorialFlow));
    KelvarExtensions::TryUnfollowEvent<StartFirstOpenTutorialSignal>(this, KELVAR_BIND(this, StartFirstOpenTutorial));
}

// Leaves `_isOpen` alone: the callers set it themselves right after this call, and the closing
// methods do nothing without it.
void TutorialViewController::OpenView() { Open(true, 0); }

// ---- streams ----

void TutorialViewController::OnLevelStart(LevelStartStream& stream) {
    // The board's views are built by now: a first-open flow that came before them starts here.
    StartPendingFirstOpenFlow();
    stream.End();
}

// Both flows are offered the same step name. A flow takes it only when that step is its current
// one, so a word that comes too early is simply ignored and the player needs another.
void TutorialViewController::OnWordSubmitted(WordSubmitStream& stream) {
    if (isOpen() && stream.WordSubmitType == WordSubmitType::Correct) {
        if (_dailyOpenTutorialManager) _dailyOpenTutorialManager->TryStartStep("SubmitCorrectWord");
        if (_firstOpenTutorialManager) {
            // Any correct word opens the board again, also one found while the first text still animates.
            _firstOpenTutorialManager->ReleaseBoardGate();
            _firstOpenTutorialManager->TryStartStep("SubmitCorrectWord");
        }
    }
    stream.End();
}

// Ending a running daily flow with `true` runs its end action, CloseTutorial, which closes the
// view; ClosePopup2 then returns at its `_isOpen` test. With no daily flow running, ClosePopup2
// does the closing. The local copy keeps the flow alive while CloseTutorial empties the member.
void TutorialViewController::OnLevelEnd(LevelEndStream& stream) {
    if (isOpen()) {
        if (auto daily = _dailyOpenTutorialManager) daily->EndFlow(true);
        ClosePopup2();
    }
    // Reached on every path, also when no tutorial was open.
    stream.End();
}

// ---- events ----

void TutorialViewController::OnBoardTileClicked(::OnBoardTileClicked&) {
    if (!isOpen()) return;
    if (_dailyOpenTutorialManager) _dailyOpenTutorialManager->TryStartStep("BoardTileClicked");
    if (_firstOpenTutorialManager) _firstOpenTutorialManager->TryStartStep("BoardTileClicked");
}

// The view is opened before the flow is filled in, because the flow takes the `view` pointer as it
// stands at that moment.
void TutorialViewController::StartFirstOpenTutorial(StartFirstOpenTutorialSignal& signal) {
    OpenView();
    _isOpen = true;
    auto flow = std::make_shared<FirstOpenTutorialManager>();
    flow->AnimationComponentHelper = _animationComponentHelper;
    flow->TutorialView = view;
    flow->TilesToFillWithHint = signal.Tiles;
    flow->OnTutorialEnd = [this] { CloseTutorial(); };
    _firstOpenTutorialManager = flow;
    // The board controller sends this while it builds the tiles; their views may follow later in the
    // same level start, and the flow's highlight and gate need them.
    const bool viewsBuilt = !signal.Tiles.empty() && std::all_of(signal.Tiles.begin(), signal.Tiles.end(), [](const HexagonTileController* t) {
        return t && t->view;
    });
    // Must be set before the call below, which does nothing without it.
    _firstOpenPending = true;
    // An empty list has no views to wait for, so the flow starts at once. With three tiles of
    // which one has no view yet, the flow stays pending until OnLevelStart.
    if (viewsBuilt || signal.Tiles.empty()) StartPendingFirstOpenFlow();
}

// Called both from the signal and from each level start; the flag makes sure a flow is started
// once. The board is looked up here and not when the flow is built, because BoardOf goes through
// the tiles' views.
void TutorialViewController::StartPendingFirstOpenFlow() {
    if (!_firstOpenPending || !_firstOpenTutorialManager) return;
    _firstOpenPending = false;
    _firstOpenTutorialManager->Board = BoardOf(_firstOpenTutorialManager->TilesToFillWithHint);
    _firstOpenTutorialManager->StartFlow(0);
}

void TutorialViewController::HandleDailyTutorialFlow(StartDailyFirstOpenTutorialSignal& signal) {
    // An earlier daily flow ends before the view is opened again: its end action closes the
    // tutorial, and after OpenView that would close the new one.
    if (auto daily = _dailyOpenTutorialManager) daily->EndFlow(true);
    OpenView();
    _isOpen = true;
    auto flow = std::make_shared<DailyFirstOpenTutorialManager>();
    flow->AnimationComponentHelper = _animationComponentHelper;
    flow->TutorialView = view;
    flow->TilesToFillWithHint = signal.Tiles;
    // A signal without a word leaves the flow's own initial value in place.
    if (!signal.Word.empty()) flow->Word = signal.Word;
    flow->Board = BoardOf(signal.Tiles);
    flow->CategoryTarget = TutorialSceneViews::DailyCategory();
    flow->OnTutorialEnd = [this] { CloseTutorial(); };
    // Stored before the start, so that CloseTutorial finds this flow in the member from its first
    // step on.
    _dailyOpenTutorialManager = flow;
    flow->StartFlow(0);
}

void TutorialViewController::HandleTutorialView(ShowTutorialSignal& signal) {
    HandleNormalGameplayTutorialFlow(signal.isMultiplierTutorial, PersistentDataService::GetInt("CurrentLevel"));
}

// The hint branch comes first and returns either way, so on the hint button's first level a
// multiplier signal opens the hint tutorial or nothing. On a later level such as 5, `true` opens
// the multiplier text once and `false` opens nothing.
void TutorialViewController::HandleNormalGameplayTutorialFlow(bool isMultiplierTutorial, int currentLevel) {
    if (!_gameModeManager || _gameModeManager->CurrentGameMode() != GameMode::Normal) return;
    if (!EqualsIgnoringCase(Engine::SceneManager::ActiveScene().Name(), GAMEPLAY_SCENE)) return;
    if (IsHintButtonsFirstLevel(currentLevel)) {
        // This flag is read here but written in OnHintUsed: a level won without a hint leaves it
        // false, and the tutorial may show again. The multiplier flag is written as soon as its
        // text opens.
        if (PersistentDataService::GetBool("SecondTutorialShown")) return;
        RemoveCanvas(HintButton());
        CreateHintTutorial();
        return;
    }
    if (!isMultiplierTutorial || PersistentDataService::GetBool("ThirdTutorialShown")) return;
    OpenView();
    PersistentDataService::SetBool("ThirdTutorialShown", true);
    _isOpen = true;
    InitializeInfoBox(Localization::GetText("MultiplierTutorial1"), TutorialView::InfoTextY);
}

// The hint tutorial opens where the hint button first shows: level 2, or 3 when the new tutorial flow
// keeps the bottom buttons hidden at level 2; it never speaks of a button the board does not show.
bool TutorialViewController::IsHintButtonsFirstLevel(int level) {
    // The manager is optional; without one the level counts as not using the new flow.
    auto flow = ContextExtensions::Resolve<NewTutorialFlowManager>(this, false);
    auto shown = [&flow](int l) { return HintRules::ButtonsShown(l, flow && flow->ShouldUseNewFlow(l)); };
    // Looks for the change from hidden to shown. If the buttons are hidden at 2 and shown at 3,
    // level 3 passes, while level 4 fails because level 3 already shows them. The lower bound
    // keeps `level - 1` at 1 or more.
    return level >= 2 && shown(level) && !shown(level - 1);
}

void TutorialViewController::CreateHintTutorial() {
    ContextExtensions::SendEvent(this, std::make_shared<SetGameplayHintInteractableSignal>(true, false));
    OpenView();
    _isOpen = true;
    // A fade left over from a HUD panel change would go on writing the alpha and undo the full
    // opacity set next.
    _tutorialOpacityTween.Kill();
    if (view && view->CanvasGroup()) view->CanvasGroup()->SetAlpha(1);
    AnimateHintTutorialSequence();
    auto config = RCService::GetNewHintConfig();
    std::string text = Localization::GetText(config && config->isActive ? "NewHintTutorialWithIcon" : "MechanicTutorial3");
    // The icon takes the placeholder's position inside the sentence, so a translation can put it
    // anywhere. A text without "%@" stays as it is.
    ReplaceAll(text, "%@", "<size=34><sprite name=\"hint\"></size>");
    InitializeInfoBox(text, TutorialView::InfoTextY);
}

// Despite its name it writes the view's text line; the tooltip box is opened through OpenInfoBox,
// which is not called here. Without a view it does nothing.
void TutorialViewController::InitializeInfoBox(const std::string& text, float y) {
    if (!view) return;
    TutorialAnimations::InitializeInfoText(*view, text, y);
}

// Plays one round and starts the next from its own completion, so it runs until StopHintAttention.
// The button is looked up again each round, which picks up one that has been replaced in between.
void TutorialViewController::AnimateHintTutorialSequence() {
    if (_hintClickMeAnimation.IsActive()) _hintClickMeAnimation.Complete(true);
    GameplayBoosterButton* button = HintButton();
    _hintClickMeAnimation = Engine::Tweens::Sequence();
    if (Engine::RectTransform* iconRect = TutorialSceneViews::HintIcon(button)) {
        Engine::GameObject* icon = iconRect->GameObject();
        // Joined, so the shake and the stroke start together. Either part is left out when its
        // piece of the button is not found.
        _hintClickMeAnimation.Join(Engine::DOShakeRotation(*icon, 1.0f, Engine::Vector3(0, 0, -8), 11, 90, true, Engine::ShakeRandomness::Harmonic)
                                       .SetEase(Engine::Ease::Linear));
    }
    if (Engine::RectTransform* background = TutorialSceneViews::HintBackground(button))
        if (auto* shape = background->GameObject()->GetComponent<SDFRenderer>()) {
            StrokeAnimationParameters stroke(2.0f);
            stroke.thickness = 3;
            stroke.maxOffsetAmount = 10;
            stroke.startTaperLocalPoint = 0.1f;
            stroke.endTaperLocalPoint = 0.3f;
            stroke.alphaFadeStartLocalPoint = 0.2f;
            _hintClickMeAnimation.Join(SDFRendererAnimationExtensions::DOAnimateStroke(*shape, stroke, true).SetEase(Engine::Ease::OutCubic));
        }
    // The pause counts from the end of the longer part: with the one-second shake alone, a round
    // lasts 1.9 seconds.
    _hintClickMeAnimation.AppendInterval(0.9f);
    _hintClickMeAnimation.OnComplete([this] { AnimateHintTutorialSequence(); });
}

// The sequence is killed and not completed, because completing it would start the next round. The
// member is emptied first, so HintAttentionRunning already answers false while the old sequence is
// taken down.
void TutorialViewController::StopHintAttention() {
    if (!_hintClickMeAnimation.IsActive()) return;
    Engine::Sequence running = _hintClickMeAnimation;
    _hintClickMeAnimation = Engine::Sequence();
    running.SetAutoKill(true);
    running.Kill();
}

void TutorialViewController::OnHintUsed(HintUsedSignal&) {
    // Read before ClosePopup2 clears the flag. Whichever tutorial was open counts: a hint used
    // during the longer-words text also marks the hint tutorial as seen.
    const bool wasOpen = _isOpen;
    ClosePopup2();
    if (wasOpen) PersistentDataService::SetBool("SecondTutorialShown", true);
}

// The view goes when it closes: a scripted flow still running on it is stopped (its end action is not
// run), so that none of its animations or later steps reaches the old view.
void TutorialViewController::StopFlowsOnClose() {
    if (auto daily = _dailyOpenTutorialManager) daily->EndFlow(false);
    if (auto first = _firstOpenTutorialManager) first->EndFlow(false);
}

// Closes from outside the flows, after a hint or a level end. Flows stop without their end action,
// which would otherwise call CloseTutorial in the middle of this close.
void TutorialViewController::ClosePopup2() {
    if (!_isOpen) return;
    StopFlowsOnClose();
    StopHintAttention();
    RemoveCanvas(HintButton());
    _isOpen = false;
    Close();
}

// The end action of both scripted flows, so it can be entered from inside EndFlow.
void TutorialViewController::CloseTutorial() {
    if (!_isOpen) return;
    if (_dailyOpenTutorialManager) {
        // Taken out of the member before EndFlow, so a nested call finds no daily flow to end
        // again. The local pointer keeps the object alive until its EndFlow has returned.
        auto daily = std::move(_dailyOpenTutorialManager);
        _dailyOpenTutorialManager.reset();
        daily->EndFlow(true);
    }
    StopFlowsOnClose();
    StopHintAttention();
    _isOpen = false;
    Close();
}

void TutorialViewController::HandleLongerWordsTutorial(ShowLongerWordsTutorialSignal&) {
    if (PersistentDataService::GetInt("CurrentLevel") != 2 || PersistentDataService::GetBool("LongerWordTutorialShown")) return;
    // Tied to the scene it was asked in: a scene change before the second is up drops the call, so the
    // tutorial never opens over the menu or a later scene.
    const int sceneChanges = _sceneChanges;
    // A repeated signal restarts the one-second wait, so at most one call is pending.
    _longerWordsCall.Kill();
    _longerWordsCall = Engine::Tweens::DelayedCall(1.0f, [this, sceneChanges] {
        // If the count was 4 when asked and an unload raises it to 5 within the second, the call
        // ends here. The stored flag is still unset then, so a later signal can ask again.
        if (sceneChanges != _sceneChanges) return;
        OpenView();
        _isOpen = true;
        PersistentDataService::SetBool("LongerWordTutorialShown", true);
        InitializeInfoBox(Localization::GetText("MechanicTutorialNew3"), TutorialView::InfoTextY);
    });
}

// Acts on the view's alpha and not on `_isOpen`: a tutorial hidden behind another panel stays open
// and comes back with the level tab. The old fade is killed first, or two fades would write the
// same alpha.
void TutorialViewController::OnHudPanelChanged(HudPanelSelectionChanged& signal) {
    auto* tutorialView = dynamic_cast<TutorialView*>(view);
    if (!tutorialView || !tutorialView->CanvasGroup()) return;
    Engine::CanvasGroup* group = tutorialView->CanvasGroup();
    _tutorialOpacityTween.Kill();
    // Fading in waits 0.2 seconds, while fading out starts at once.
    if (signal.HudPanelIndex == TutorialSceneViews::LEVEL_TAB)
        _tutorialOpacityTween = Engine::DOFade(*group, 1.0f, 0.05f).SetDelay(0.2f);
    else
        _tutorialOpacityTween = Engine::DOFade(*group, 0.0f, 0.05f);
    // Ties the fade to the layer's object, which is destroyed when the view is despawned.
    _tutorialOpacityTween.SetLink(group->GameObject());
}

// ---- views of the scene ----

GameplayBoosterButton* TutorialViewController::HintButton() const { return TutorialSceneViews::HintButton(); }

// The first tile whose view sits under a board decides; null tiles and tiles without a board view
// are skipped. With an empty list, or no match, it falls back to a search of the scene, which may
// find nothing.
BoardView* TutorialViewController::BoardOf(const std::vector<HexagonTileController*>& tiles) {
    for (const HexagonTileController* tile : tiles)
        if (auto* view = tile ? dynamic_cast<BoardTileView*>(tile->view) : nullptr)
            if (auto* board = view->GameObject()->GetComponentInParent<BoardView>()) return board;
    return Engine::FindObjectOfType<BoardView>();
}

// ---- registration ----

void TutorialInstaller::Install(K::Context& c) { c.Register<TutorialViewController>().FromNew().ToSelf().NonLazy(); }

// Binds the factory under the view source interface, so the code that asks for a view does not
// depend on the concrete class.
void TutorialMonoInstaller::Install(K::Context& c) {
    c.RegisterFactory<TutorialViewFactory>(_tutorialView).To<K::IViewSource<ITutorialView>>();
}

namespace TutorialContextTemplate {

// The view's template is registered first because the builder below fetches it by name.
void Register() {
    TutorialViewTemplate::Register();
    Engine::Templates::Register(Name, [](Engine::GameObject& root) {
        auto* context = root.AddComponent<K::Context>();
        context->SetHasViewer(true);
        context->AddInstaller(K::ClassTypeReference::Of<TutorialInstaller>());
        // Above the board (0) and the HUD (1), on the screen's own overlay.
        auto* settings = root.AddComponent<K::ViewerSettings>();
        settings->properties->overrideSorting = true;
        settings->properties->sortingOrder = 5;
        settings->properties->renderSpace = K::RenderSpace::Overlay;
        settings->properties->manualReferenceScreen = {540, 960};
        auto* mono = root.AddComponent<TutorialMonoInstaller>();
        Engine::GameObject* original = Engine::Templates::Get(TutorialViewTemplate::Name);
        // Points at the template's own component, which the factory copies for each view. The
        // field is filled before the installer is handed to the context, since Install reads it.
        mono->_tutorialView = original ? original->GetComponent<TutorialView>() : nullptr;
        context->AddMonoInstaller(mono);
    });
}

}  // namespace TutorialContextTemplate

// Type descriptions of TutorialViewController.h.
LEXORA_TYPE(TutorialViewController, "TutorialViewController") {
    t.Base<Quenor::Kelvar::ViewController<ITutorialView>>();
    // The marks let the context fill these members by type, so each marked member needs its type
    // description here.
    LEXORA_FIELD(_animationComponentHelper).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_tutorialComponentHelper).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_gameModeManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
}
LEXORA_TYPE(TutorialInstaller, "TutorialInstaller") { t.Base<Quenor::Kelvar::Installer>(); }
LEXORA_TYPE(TutorialMonoInstaller, "TutorialMonoInstaller") { t.Base<Quenor::Kelvar::MonoInstaller>(); }
