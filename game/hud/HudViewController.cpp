/*
 * Runs the in-level HUD: opens its view, wires the four tabs to their actions and keeps the coin
 * count and level panel current from events and the level start stream. An action that opens a
 * panel fills that panel's content first, then goes through ChangeActiveTab, the one place that
 * sets the board block, sends the signals and starts the carrier's animation. Initialize must come
 * first, since it opens the view and publishes it in the shared animation helper; Dismiss takes
 * back the subscriptions and that pointer. The factory, installers and type descriptions at the
 * end connect the controller to its context.
 */
#include "game/hud/HudViewController.h"

#include <algorithm>
#include <exception>

#include "architecture/Context.h"
#include "architecture/ContextExtensions.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/ads/Ads.h"
#include "framework/analytics/EventParam.h"
#include "framework/monetization/AdComponents.h"
#include "framework/analytics/Analytics.h"
#include "framework/core/Localization.h"
#include "game/core/KelvarExtensions.h"
#include "game/core/data/Constants.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/services/AnimationComponentHelper.h"
#include "game/core/services/IBoardController.h"
#include "game/core/services/IGameModeManager.h"
#include "game/core/services/InteractionManager.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/signals/GameSignals.h"
#include "game/core/signals/GameStreams.h"
#include "game/daily/DailyPuzzleService.h"
#include "game/economy/PlayerInventory.h"
#include "game/core/services/IBoardView.h"
#include "game/hud/HudTabPanelCarrier.h"
#include "game/hud/RewardedHintButtonView.h"
#include "game/economy/CurrencyHolderView.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;
using K::ContextExtensions;
using Quenor::Ostrel::Localization;

// The controller holds its view as IHUDView, but the tabs array and FitLevelTexts exist only on
// HUDView. The cast gives null when there is no view or it is another implementation, so callers
// check the result.
HUDView* HUDViewController::View() const { return dynamic_cast<HUDView*>(view); }

// Builds a signal of type T from the arguments and sends it. A std::exception is logged and goes
// no further, so the caller's next steps still run: in ChangeActiveTab the panel still opens after
// a failed send.
template <class T, class... A> void HUDViewController::Send(A&&... args) {
    try {
        ContextExtensions::SendEvent(this, std::make_shared<T>(std::forward<A>(args)...));
    } catch (const std::exception& e) {
        Engine::Debug::LogWarning(std::string("[HUDViewController] ") + e.what());
    }
}

void HUDViewController::Initialize() {
    Open(true, 0);
    HUDView* hud = View();
    // The wiring below uses hud unchecked. Leaving here keeps _following false, so a later Dismiss
    // skips the unfollowing.
    if (!hud) {
        Engine::Debug::LogError("[HUDViewController] The HUD view did not open");
        return;
    }
    if (_rewardedHintPlacementService) {
        if (hud->RewardedHintButton()) _rewardedHintPlacementService->Register(RewardedHintPlacement::Hud, hud->RewardedHintButton());
        if (hud->CenteredRewardedHintButton())
            _rewardedHintPlacementService->Register(RewardedHintPlacement::Centered, hud->CenteredRewardedHintButton());
    }
    ContextExtensions::FollowEvent<OpenCurrencyHUDSignal>(this, KELVAR_BIND(this, OnOpenCurrencyHUD));
    // Dismiss unfollows only when this is set.
    _following = true;
    _animationComponentHelper->hudView = hud;
    // The HUD's page claims count up its coin counter; it has no ruby counter.
    _animationComponentHelper->currentPageCoinHolderButton = hud->CoinHolder();
    _animationComponentHelper->currentPageRubyHolderButton = nullptr;
    InteractionManager* interaction = _interactionManager.get();
    // The callbacks capture this without owning it, so the controller has to outlive any tap they
    // can still receive.
    hud->tabs[HUDView::CURRENCY_TAB]->InitializeButton(interaction, [this] { CurrencyAction(); });
    hud->tabs[HUDView::SETTINGS_TAB]->InitializeButton(interaction, [this] { SettingsAction(); });
    hud->tabs[HUDView::FOUND_WORDS_TAB]->InitializeButton(interaction, [this] { FoundWordsAction(); });
    hud->tabs[HUDView::LEVEL_TAB]->InitializeButton(interaction, [this] { LevelAction(); });
    // Until the board has appeared no tab reacts; the board controller lifts the block.
    if (_interactionManager) _interactionManager->SetCategoryBlocked(ClickCategory::HUD, true);
    ShowCoins();
    hud->carrier->Initialize(IsDaily() ? 1 : 0, HUDView::LEVEL_TAB, hud->tabs);
    // The HUD starts on the level tab, so that tab's button starts disabled. ChangeActiveTab
    // enables it once another panel is open.
    if (auto* b = hud->tabs[HUDView::LEVEL_TAB]->button) b->SetInteractable(false);
    // Followed after the carrier and tabs are set up, because OnLevelStart can switch tabs through
    // them.
    ContextExtensions::FollowStream<LevelStartStream>(this, KELVAR_BIND(this, OnLevelStart), 4);
    ContextExtensions::FollowEvent<UpdateCurrencyButtonImmediate>(this, KELVAR_BIND(this, OnUpdateCurrencyButtonImmediate));
    ContextExtensions::FollowEvent<CurrencyChangedSignal>(this, KELVAR_BIND(this, OnCurrencyChanged));
}

void HUDViewController::Dismiss() {
    // The view's object may already be destroyed by now; its tabs are then left alone.
    if (HUDView* hud = View(); hud && !hud->GameObject()->IsDestroyed() && _interactionManager)
        for (HudTabButton* tab : hud->tabs)
            if (tab && tab->button) _interactionManager->UnregisterClickable(tab->button);
    // A panel left open blocked the board's touches: the next board must not inherit the block.
    if (_boardBlocked && _interactionManager) _interactionManager->SetCategoryBlocked(ClickCategory::Board, false);
    _boardBlocked = false;
    // Cleared only while it still points to this view, so a pointer that another HUD has since
    // stored there survives.
    if (_animationComponentHelper && _animationComponentHelper->hudView == view) _animationComponentHelper->hudView = nullptr;
    if (HUDView* hud = View(); _animationComponentHelper && hud)
        AnimationComponentHelper::Forget(_animationComponentHelper->currentPageCoinHolderButton, hud->CoinHolder());
    // Makes a second call harmless for the subscriptions, and covers an Initialize that stopped
    // for want of a view.
    if (!_following) return;
    _following = false;
    KelvarExtensions::TryUnfollowStream<LevelStartStream>(this, KELVAR_BIND(this, OnLevelStart));
    KelvarExtensions::TryUnfollowEvent<UpdateCurrencyButtonImmediate>(this, KELVAR_BIND(this, OnUpdateCurrencyButtonImmediate));
    KelvarExtensions::TryUnfollowEvent<CurrencyChangedSignal>(this, KELVAR_BIND(this, OnCurrencyChanged));
    KelvarExtensions::TryUnfollowEvent<OpenCurrencyHUDSignal>(this, KELVAR_BIND(this, OnOpenCurrencyHUD));
}

// The mode manager decides when there is one. Without it the stored "GameMode" number does, where
// 1 means the daily puzzle and any other value does not.
bool HUDViewController::IsDaily() const {
    return _gameModeManager ? _gameModeManager->CurrentGameMode() == GameMode::DailyPuzzle : PersistentDataService::GetInt("GameMode") == 1;
}

// Looks the board controller up at first use and keeps it. A null result is not kept as final: the
// next call tries again, and callers must handle null.
IBoardController* HUDViewController::Board() {
    if (!_boardController) _boardController = ContextExtensions::Resolve<IBoardController>(this, false);
    return _boardController.get();
}

void HUDViewController::ShowCoins() {
    HUDView* hud = View();
    if (!hud || !_playerInventory) return;
    // The counter view takes precedence; the plain text is written only when there is no counter.
    // Writing both would set the same amount twice.
    if (hud->coinHolder)
        hud->coinHolder->SetCurrencyAmount(_playerInventory->GetCurrency<Coin>(true));
    else if (hud->coinText)
        hud->coinText->SetText(std::to_string(_playerInventory->GetCurrency<Coin>(true)));
}

// A new level shows the level tab, the level's title and what it asks, the level box whole again.
void HUDViewController::OnLevelStart(LevelStartStream& stream) {
    HUDView* hud = View();
    if (!hud || !hud->levelContent) {
        // Both ways out of this handler end the stream, so a HUD without a level panel does not
        // leave it open.
        stream.End();
        return;
    }
    // Closes a panel left open and with it lifts the board block. The check avoids replaying the
    // tab change when the level tab is already showing.
    if (CurrentTab() != HUDView::LEVEL_TAB) LevelAction();
    LevelContent* content = hud->levelContent;
    content->ResetLook();
    std::string title, number;
    if (stream.gameMode == GameMode::DailyPuzzle) {
        // Without the daily service the title falls back to today's date.
        const Engine::DateTime date = _dailyPuzzleService ? _dailyPuzzleService->SelectedPuzzleDate() : Engine::WallClock::Now();
        // Months count from 1 and the keys from 0, so March reads index 3 - 1 = 2. The clamp keeps
        // the index within 0 to 11.
        title = Localization::GetText(Constants::MonthLocalizationKeys[static_cast<std::size_t>(std::clamp(date.Month(), 1, 12) - 1)]);
        number = std::to_string(date.Day());
        content->InitializeDaily(stream.levelModel ? stream.levelModel->category.value_or("") : std::string());
    } else {
        const Difficulty difficulty = stream.levelModel ? stream.levelModel->difficulty : Difficulty::Normal;
        if (difficulty == Difficulty::Normal) title = Localization::GetText("LevelText");
        else if (difficulty == Difficulty::Hard) title = Localization::GetText("Hard");
        else if (difficulty == Difficulty::VeryHard) title = Localization::GetText("VeryHard");
        number = std::to_string(stream.displayLevelNumber);
        // The level model's points win over the stream's own, which serve only when no model came
        // along.
        const int required = stream.levelModel ? stream.levelModel->requiredPoints : stream.requiredPoints;
        const int current = stream.levelModel ? stream.levelModel->currentPoints : stream.currentPoints;
        // The counter shows what is still missing: 120 required with 45 scored gives 75. With 130
        // scored the difference is -10 and 0 is shown.
        content->InitializeNormal(Localization::GetText("RemainingScore"), std::max(0, required - current));
    }
    content->SetLevelText(title, number);
    // A long label in some languages: the pill grows or the text shrinks to fit.
    hud->FitLevelTexts();
    ShowCoins();
    stream.End();
}

// A missing view or carrier, or a negative tab from the carrier, counts as the level tab, so
// callers get a usable index.
int HUDViewController::CurrentTab() const {
    HUDView* hud = View();
    return hud && hud->carrier && hud->carrier->CurrentTab() >= 0 ? hud->carrier->CurrentTab() : HUDView::LEVEL_TAB;
}

void HUDViewController::CurrencyAction() {
    HUDView* hud = View();
    if (!hud) return;
    if (CurrentTab() == HUDView::CURRENCY_TAB) return LevelAction();
    // The braces fill CurrencyContentModel by position, so this order must follow its fields. The
    // info box pool goes in as a raw pointer, kept alive by this controller's shared one.
    hud->currencyContent->Initialize({Localization::GetText("Shop"), [this] { LevelAction(); }, _infoBoxSmallPool.get(), _playerInventory,
                                      _currencyIconInfos, Quenor::Kelvar::Context::GetContextForObject(this)});
    ChangeActiveTab(HUDView::CURRENCY_TAB);
}

void HUDViewController::FoundWordsAction() {
    HUDView* hud = View();
    if (!hud) return;
    if (CurrentTab() == HUDView::FOUND_WORDS_TAB) return LevelAction();
    IBoardController* board = Board();
    // Without a board the completion counts as 0 and the word list below is empty, but the panel
    // still opens.
    const double completion = board ? board->GetCompletionPercent() : 0;
    // Logged on opening only: the tap that closes the panel has already returned above.
    Quenor::Ostrel::Analytics::LogEvent(
        "found_words_button_clicked",
        {{"found_word_clicked", HintRules::FoundWordsClickedValue(PersistentDataService::GetInt("CurrentLevel"), completion)}});
    hud->foundWordsContent->Initialize({board ? board->FoundWords() : std::vector<std::string>{}, Localization::GetText("FoundWords"),
                                        [this] { LevelAction(); }});
    ChangeActiveTab(HUDView::FOUND_WORDS_TAB);
}

void HUDViewController::SettingsAction() {
    HUDView* hud = View();
    if (!hud) return;
    if (CurrentTab() == HUDView::SETTINGS_TAB) return LevelAction();
    GameplaySettingsModel model;
    // The switches as the settings controller stored them; a tap asks the controller to flip one.
    model.isMusicEnabled = PersistentDataService::GetBool("Music");
    model.isSoundEnabled = PersistentDataService::GetBool("Sfx");
    model.isVibrationEnabled = PersistentDataService::GetBool("Vibration");
    // The toggles change nothing here; they only send the signal. The model is rebuilt at each
    // opening, so the switches then start from the stored values.
    model.onMusicToggle = [this] { Send<ToggleButtonClickedSignal>(ToggleType::Music); };
    model.onSoundToggle = [this] { Send<ToggleButtonClickedSignal>(ToggleType::Sfx); };
    model.onVibrationToggle = [this] { Send<ToggleButtonClickedSignal>(ToggleType::Vibration); };
    model.onCloseButtonClick = [this] { LevelAction(); };
    // The banner is hidden here and not in QuitAction, so a direct call to QuitAction leaves it as
    // it is.
    model.onQuitButtonClick = [this] {
        Quenor::Ostrel::Ads::Banner().Hide();
        QuitAction();
    };
    hud->settingsContent->Initialize(std::move(model));
    ChangeActiveTab(HUDView::SETTINGS_TAB);
}

void HUDViewController::QuitAction() {
    // Sent without the Send helper, which builds the signal itself and would leave no chance to
    // set the difficulty first.
    auto quit = std::make_shared<LevelCompletedSignal>(false, true);
    quit->difficulty = Difficulty::Normal;
    try {
        ContextExtensions::SendEvent(this, quit);
    } catch (const std::exception& e) {
        Engine::Debug::LogWarning(std::string("[HUDViewController] ") + e.what());
    }
    // Comes after the level's end signal, so the level is closed before the menu is asked for. A
    // logged failure above does not keep the player in the level.
    Send<LoadMenuSignal>(IsDaily());
}

// Unlike the other actions this one never toggles, which makes it the common way back for close
// buttons and second taps.
void HUDViewController::LevelAction() { ChangeActiveTab(HUDView::LEVEL_TAB); }

// The board and the bottom buttons take touches only while the gameplay tab is open.
void HUDViewController::ChangeActiveTab(int index) {
    HUDView* hud = View();
    if (!hud || index < 0 || index > 3) return;
    HudTabButton* tab = hud->tabs[static_cast<std::size_t>(index)];
    // The tab's own flag decides, not its index. The result is remembered so that Dismiss can lift
    // a block still in force.
    _boardBlocked = !tab->isGameplayTab;
    if (_interactionManager) _interactionManager->SetCategoryBlocked(ClickCategory::Board, _boardBlocked);
    Send<UpdateBoardInteraction>(tab->isGameplayTab);
    Send<HudPanelSelectionChanged>(index);
    // Collected afresh at each change from the helper's current pointers; a view or group that is
    // missing is simply left out.
    std::vector<Engine::CanvasGroup*> groups;
    if (_animationComponentHelper) {
        if (IUIButtonView* buttons = _animationComponentHelper->uiButtonView; buttons && buttons->CanvasGroup())
            groups.push_back(buttons->CanvasGroup());
        if (IBoardView* board = _animationComponentHelper->boardView; board && board->CanvasGroup()) groups.push_back(board->CanvasGroup());
    }
    // The carrier needs the groups before the animation on the next line starts, or it would work
    // with the previous set.
    hud->carrier->SetEffectedCanvasGroups(std::move(groups));
    hud->carrier->AnimatePanelSelected(index);
    // The level button works only as a way back: with the shop open it can be tapped, on the level
    // tab it cannot.
    if (auto* b = hud->tabs[HUDView::LEVEL_TAB]->button) b->SetInteractable(!tab->isGameplayTab);
}

IHUDView* HUDViewFactory::Spawn(Engine::RectTransform* parent) {
    return Quenor::Kelvar::ObjectFactory<HUDView>::Spawn(parent ? parent->GameObject() : nullptr);
}

// A null view, one of another type, or one whose object is already destroyed is ignored.
void HUDViewFactory::Despawn(IHUDView* view) {
    if (auto* v = dynamic_cast<HUDView*>(view); v && !v->GameObject()->IsDestroyed()) Engine::Destroy(v->GameObject());
}

void HUDInstaller::Install(K::Context& context) {
    // NonLazy has the controller created with the context instead of at the first request for it.
    context.Register<HUDViewController>().FromNew().ToSelf().NonLazy();
}

void HUDMonoInstaller::Install(K::Context& context) {
    // Registers the factory under the view source interface, with the HUD template to copy, so
    // users of that interface need not know the factory's type.
    context.RegisterFactory<HUDViewFactory>(_hudViewWithoutLegend).To<K::IViewSource<IHUDView>>();
}

// Type descriptions of HudViewController.h.
LEXORA_TYPE(HUDViewController, "HUDViewController") {
    t.Base<Quenor::Kelvar::ViewController<IHUDView>>();
    // Initialize uses the helper without a null check, so it has to be resolved. The fields marked
    // false below may be null, and the code checks them or passes them on. The board controller is
    // not listed because Board() looks it up itself.
    LEXORA_FIELD(_animationComponentHelper).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_infoBoxSmallPool).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_playerInventory).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_currencyIconInfos).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_interactionManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_gameModeManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_rewardedHintPlacementService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_dailyPuzzleService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
}
LEXORA_TYPE(HUDViewFactory, "HUDViewFactory") { t.Interface<Quenor::Kelvar::IViewSource<IHUDView>>(); }
LEXORA_TYPE(HUDInstaller, "HUDInstaller") { t.Base<Quenor::Kelvar::Installer>(); }
LEXORA_TYPE(HUDMonoInstaller, "HUDMonoInstaller") { t.Base<Quenor::Kelvar::MonoInstaller>(); }
