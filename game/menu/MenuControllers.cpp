/*
 * Drives the main menu: the background, the home page with its play, currency and feature buttons,
 * and the navigation bar that switches between pages. The controllers do not call each other; they
 * talk through signals sent with Send and followed in Initialize, and they publish their views in
 * the shared AnimationComponentHelper. A menu start stream builds and animates the home page, and
 * a later HOME signal from the bar builds it again. On the bar, a tap goes through
 * OnNavigationBarClicked, which moves the selection, before the page handler opens one page and
 * closes the others. Dismiss undoes the follows made in Initialize.
 */
#include "game/menu/MenuControllers.h"

#include <exception>
#include <utility>

#include "architecture/ContextExtensions.h"
#include "game/menu/ProgressiveMissionController.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Localization.h"
#include "game/economy/CurrencyHolderView.h"
#include "game/economy/PlayerInventory.h"
#include "game/gameplay/LevelService.h"
#include "game/gameplay/LevelLoopMapper.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/core/signals/GameSignals.h"
#include "game/core/signals/GameStreams.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/services/AnimationComponentHelper.h"
#include "game/core/services/GameStateManager.h"
#include "game/core/services/InteractionManager.h"
#include "game/core/services/SoundManager.h"
#include "game/menu/LevelCompleteMainMenuAnimator.h"
#include "game/menu/LevelLoadMainMenuAnimator.h"
#include "game/menu/MainMenuFirstTapTracker.h"
#include "game/menukit/MenuAnalytics.h"
#include "game/menukit/MenuFeatureButton.h"
#include "game/menu/MenuNeighbours.h"
#include "game/menukit/NotifBadge.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/menukit/MenuButtonWidgets.h"
#include "engine/core/TypeRegistry.h"

using Quenor::Kelvar::Callback;
using Quenor::Kelvar::ContextExtensions;
using Quenor::Ostrel::Localization;

namespace {

// Replaces each occurrence from left to right. The search resumes after the inserted text, so a
// replacement that itself contains the pattern is not expanded again. For "Level %@" and "12" the
// match is at 6, the text becomes "Level 12" and the next search starts at 8, finding nothing. The
// pattern must not be empty, because an empty one matches at every position.
std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) text.replace(at, what.size(), with);
    return text;
}

// T is deduced from the shared pointer, so callers write only the sender and the signal. The
// pointer is taken by value and moved on, so this helper keeps no reference to the signal.
template <class T, class TObj> void Send(const TObj* obj, std::shared_ptr<T> signal) { ContextExtensions::SendEvent(obj, std::move(signal)); }

// The "seen today" flag of a gift: kept only while its stored date is today's (whole dates compared,
// so a gift seen on the 5th does not stay seen on the 5th of every later month).
void ExpireSeenFlag(const char* flag, const char* dayKey, int today) {
    // Only the flag is cleared; the stored day stays as it was. With a stored day of 100 and today
    // 101 the flag drops to false, while on day 100 it is kept. The test is for inequality, so a
    // clock set back to 99 clears it too.
    if (PersistentDataService::GetBool(flag) && PersistentDataService::GetInt(dayKey) != today) PersistentDataService::SetBool(flag, false);
}

}  // namespace

// ---- Background ----

void MainMenuBackgroundViewController::Initialize() {
    Open(true, 0);
    if (_soundManager) _soundManager->PlayMainMenuMusic();
    // The helper holds the view for other code to animate, so Dismiss has to take it out again
    // before the view goes away.
    if (_animationComponentHelper) _animationComponentHelper->menuBackgroundView = view;
}

void MainMenuBackgroundViewController::Dismiss() {
    // The view is passed along with the shared slot, so the helper can tell whose entry is being
    // given up.
    if (_animationComponentHelper) AnimationComponentHelper::Forget(_animationComponentHelper->menuBackgroundView, view);
}

// ---- Strings ----

std::string MainMenuStringFormatter::GetLevelText(int level, const ILevelLoopMapper& levelLoopMapper) {
    // The cap is tested first, so a level past the available content shows the "ComingSoon" text
    // and never its number.
    if (levelLoopMapper.IsCapReached(level)) return Localization::GetText("ComingSoon");
    return ReplaceAll(Localization::GetText("Level"), "%@", std::to_string(level));
}

// Plain "done/total" text, such as "3/10" for 3 and 10. Nothing is clamped, so a progress above
// the total is printed as it is.
std::string MainMenuStringFormatter::GetProgressText(int progress, int total) {
    return std::to_string(progress) + "/" + std::to_string(total);
}

// Zero has its own localized sentence, so the counted text is not used with a 0. For a count of 4,
// the "%@" in the counted text becomes "4".
std::string MainMenuStringFormatter::GetRemainingText(int count) {
    if (count == 0) return Localization::GetText("MainMenuProgressComplete");
    return ReplaceAll(Localization::GetText("MainMenuProgress"), "%@", std::to_string(count));
}

// ---- Home page ----

MenuUIButtonViewController::~MenuUIButtonViewController() = default;

void MenuUIButtonViewController::Initialize() {
    // The menu start is a stream, whose handler has to call End itself; the four others are plain
    // events. Each follow here is matched in Dismiss by an unfollow with the same handler, so a
    // new one must be added in both places.
    ContextExtensions::FollowStream<MenuStartStream>(this, KELVAR_BIND(this, HandleMenuStart), 1);
    ContextExtensions::FollowEvent<ExitedMainMenuSignal>(this, KELVAR_BIND(this, OnExitedMainMenu));
    ContextExtensions::FollowEvent<CurrencyChangedSignal>(this, KELVAR_BIND(this, UpdateCurrencyHolders));
    ContextExtensions::FollowEvent<MenuPopupClosedSignal>(this, KELVAR_BIND(this, OnMenuPopupClosed));
    ContextExtensions::FollowEvent<NavigationBarChangedSignal>(this, KELVAR_BIND(this, OnNavigationBarChanged));
}

// Read from storage on each call and not cached, so a tap on play sees the level as it is saved at
// that moment.
int MenuUIButtonViewController::GetCurrentLevelNumber() { return PersistentDataService::GetInt("CurrentLevel"); }


// Entry point of the home page. The achievement checks and Open run even without a view; only the
// building and animating of buttons needs one. The stream is ended on both paths.
void MenuUIButtonViewController::HandleMenuStart(MenuStartStream& stream) {
    if (_gameCenterService) _gameCenterService->CheckAndGiveAllAchievements(false);
    if (_levelUpService) _levelUpService->CheckAndGiveAllAchievements(false);
    Open(true, 0);
    if (view) {
        InitializeButtons();
        // A finished painting waiting to be claimed keeps the menu and the bar blocked; choosing the
        // next painting lifts the block.
        if (_interactionManager) {
            // One unclaimed painting is enough to block. Both categories are set on each menu
            // start, with false as well as true, so a block left from an earlier visit is lifted
            // once the count is back to 0.
            const bool waiting = _playerInventory && _playerInventory->Get<PaintingItem>() >= 1;
            _interactionManager->SetCategoryBlocked(ClickCategory::Menu, waiting);
            _interactionManager->SetCategoryBlocked(ClickCategory::NavigationBar, waiting);
        }
        // Back from a won level the painting card plays the level-complete entrance instead.
        if (!_gameStateManager || !_gameStateManager->IsLevelWon()) AnimateMainMenu();
    }
    // Must be reached on every path through the handler, because the stream is finished by this
    // call and not by returning. The tutorial signal follows it, when the buttons are already in
    // place.
    stream.End();
    Send(this, std::make_shared<ShowTutorialSignal>(false));
}

// Runs at menu start and again each time the bar returns to the home page, so it has to be
// repeatable: it refills the balances, the feature list and the play button from current data.
// AnimateMainMenu copies _featureMenuHolders, so it must be called after this method.
void MenuUIButtonViewController::InitializeButtons() {
    if (!view) return;
    const int currentLevel = GetCurrentLevelNumber();
    InitializeCurrencyButtons();
    // Without the clear, a second pass would append the same feature buttons again and the list
    // given to the view and the animator would hold duplicates.
    _featureMenuHolders.clear();
    view->SetUseLargeDailyButton(false);
    // The order of these calls is the order of the buttons in _featureMenuHolders, and so the
    // order that the view and the opening animator receive. A feature that is absent or declines
    // is simply left out. The string serves only the error message.
    InitializeFeatureButton(_dailyPuzzleController.get(), "DailyPuzzleMenuButton");
    InitializeFeatureButton(_museumTourController.get(), "DailyQuestMenuButton");
    InitializeFeatureButton(_missionCenterController.get(), "MissionCenterMenuButton");
    InitializeFeatureButton(_curatorsSelectionController.get(), "CuratorsSelectionMenuButton");
    InitializeFeatureButton(_progressiveMissionController.get(), "MenuProgressiveMissionButton");
    for (MenuFeatureButton* b : _featureMenuHolders)
        if (_interactionManager && b->Button()) _interactionManager->RegisterClickable(b->Button(), ClickCategory::Menu);
    Engine::Canvas::ForceUpdateCanvases();
    InitializePlayButton(currentLevel);
    view->ForceUpdateLayoutGroups();
    // Handed over last, when the list is complete and the layout groups have been updated.
    view->SetFeatureButtons(_featureMenuHolders);
    if (_animationComponentHelper) {
        // Published for animations that run outside this controller. The two holders are named for
        // the current page, so Dismiss clears them together with the view.
        _animationComponentHelper->menuUIButtonView = view;
        _animationComponentHelper->currentPageCoinHolderButton = view->CoinHolder();
        _animationComponentHelper->currentPageRubyHolderButton = view->RubyHolder();
    }
}

// Adds a feature's button only if its controller exists, agrees to initialize and then returns a
// non-null button. The exception is caught per feature, so one that fails is logged and skipped
// while the remaining features and the play button are still set up. Exceptions not derived from
// std::exception pass through.
template <class TController> void MenuUIButtonViewController::InitializeFeatureButton(TController* controller, const char* buttonType) {
    if (!controller) return;
    try {
        if (controller->InitializeButton(view))
            if (MenuFeatureButton* button = controller->Button()) _featureMenuHolders.push_back(button);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("Could not initialize feature button '") + buttonType + "': " + e.what() + "'");
    }
}

void MenuUIButtonViewController::InitializeCurrencyButtons() {
    // The coin holder and its button are separate lookups: the balance is shown even when the view
    // has no clickable button for it.
    if (CurrencyHolderView* coin = view->CoinHolder()) {
        coin->SetCurrencyAmount(ShownBalance<Coin>());
        if (BaseButtonView* click = view->CoinHolderButton()) {
            BaseButtonModel model(Callback<>(this, &MenuUIButtonViewController::OnCoinHolderButtonClick, "OnCoinHolderButtonClick"));
            click->InitializeButton(model);
            if (_interactionManager) _interactionManager->RegisterClickable(click, ClickCategory::Menu);
        }
    }
    CurrencyHolderView* ruby = view->RubyHolder();
    if (!ruby) return;
    // Rubies belong to the heritage feature. With no service, or with no active artifact, the
    // whole holder is hidden and the method stops before wiring its button. SetActive is called in
    // both cases because the state may have changed since the last pass.
    const bool active = (_heritageService && _heritageService->IsArtifactActive());
    ruby->GameObject()->SetActive(active);
    if (!active) return;
    // Until the flag "HeritageInfoSeen" is set the counter is filled with 0 here, whatever the
    // stored balance is.
    ruby->SetCurrencyAmount(PersistentDataService::GetBool("HeritageInfoSeen") ? ShownBalance<Ruby>() : 0);
    if (BaseButtonView* click = view->RubyHolderButton()) {
        BaseButtonModel model(Callback<>(this, &MenuUIButtonViewController::OnRubyHolderButtonClick, "OnRubyHolderButtonClick"));
        click->InitializeButton(model);
        if (_interactionManager) _interactionManager->RegisterClickable(click, ClickCategory::Menu);
    }
}

// Picks the label and the difficulty, then wires the button with both. At the level cap the label
// is "ComingSoon" and the difficulty stays Normal, so no difficulty is asked for a level that
// cannot be played. Below the cap the label carries the number and the level service, if present,
// gives the difficulty.
void MenuUIButtonViewController::InitializePlayButton(int currentLevel) {
    PlayButtonView* play = view ? view->PlayButton() : nullptr;
    if (!play) return;
    std::string label;
    Difficulty difficulty = Difficulty::Normal;
    const bool capReached = _levelLoopMapper && _levelLoopMapper->IsCapReached(currentLevel);
    if (capReached) {
        label = Localization::GetText("ComingSoon");
        if (QuenorTMP* text = play->buttonText()) {
            // The label at the cap is a phrase and not a short level number, so its font may
            // shrink, between sizes 10 and 20, to fit the button.
            text->SetEnableAutoSizing(true);
            text->SetFontSizeMin(10);
            text->SetFontSizeMax(20);
        }
    } else {
        // The formatter needs a mapper for its cap test. Without one no cap can be known, so the
        // level text is built directly in the same way.
        label = _levelLoopMapper ? MainMenuStringFormatter::GetLevelText(currentLevel, *_levelLoopMapper)
                                 : ReplaceAll(Localization::GetText("Level"), "%@", std::to_string(currentLevel));
        if (_levelService) difficulty = _levelService->GetNextLevelDifficulty(currentLevel);
    }
    BaseButtonModel model(Callback<>(this, &MenuUIButtonViewController::OnPlayButtonClicked, "OnPlayButtonClicked"), label);
    play->InitializeButton(model, difficulty);
    if (_interactionManager && play->Button()) _interactionManager->RegisterClickable(play->Button(), ClickCategory::Menu);
}

// The tap either opens the popup for finished levels or starts the load animation; the level
// itself is requested only by PlayButtonClickSignal, when that animation completes. The level is
// read again here because the cap decides the path.
void MenuUIButtonViewController::OnPlayButtonClicked() {
    if (_mainMenuFirstTapTracker) _mainMenuFirstTapTracker->RecordFirstTap("play", false);
    const int currentLevel = GetCurrentLevelNumber();
    if (_levelLoopMapper && _levelLoopMapper->IsCapReached(currentLevel)) {
        // The player stays on the menu at the cap, so the button is built again and made
        // interactable after the popup request, ready for another tap.
        InitializePlayButton(currentLevel);
        Send(this, std::make_shared<OpenLevelsFinishedPopup>());
        if (view && view->PlayButton()) view->PlayButton()->SetInteractable(true);
        return;
    }
    // Has to go out before the load animator is created: OnExitedMainMenu kills both the opening
    // and the load animation, so sending it after Animate could stop the animation just started.
    Send(this, std::make_shared<ExitedMainMenuSignal>());
    if (_soundManager) _soundManager->PlayLevelStartSound();
    // Blocks input for the length of the load animation so that a second tap cannot start another.
    // The matching release is in onComplete below, so a change to the completion path has to keep
    // that call.
    if (_interactionManager) _interactionManager->BlockAll(true);
    if (_soundManager) _soundManager->StopMusic(true);
    if (_levelCompleteMainMenuAnimator) _levelCompleteMainMenuAnimator->TrySkipMainAnimation();
    _levelLoadAnimator = std::make_unique<LevelLoadMainMenuAnimator>();
    _levelLoadAnimator->animationComponentHelper = _animationComponentHelper.get();
    // Set before Animate, so the callback is in place however soon the animation finishes. Input
    // is released first and the level is requested after it. The lambda holds a bare this, and the
    // animator that stores it is owned by this controller.
    _levelLoadAnimator->onComplete = [this] {
        if (_interactionManager) _interactionManager->BlockAll(false);
        Send(this, std::make_shared<PlayButtonClickSignal>());
    };
    if (view) _levelLoadAnimator->SetLinkTarget(view->ViewObject());
    _levelLoadAnimator->Animate();
}

void MenuUIButtonViewController::OnCoinHolderButtonClick() {
    const bool badge = false;   // the counter's badge comes with the economy's counter
    if (_mainMenuFirstTapTracker) _mainMenuFirstTapTracker->RecordFirstTap("coin_holder", badge);
    // The bar follows this signal and opens the shop. The type "coin" tells it which holder was
    // tapped, and MapShopSource turns it into "coin_holder" for analytics.
    Send(this, std::make_shared<NavigateToShopSignal>("coin", badge));
}

void MenuUIButtonViewController::OnRubyHolderButtonClick() {
    const bool badge = false;
    if (_mainMenuFirstTapTracker) _mainMenuFirstTapTracker->RecordFirstTap("ruby_holder", badge);
    Send(this, std::make_shared<NavigateToShopSignal>("ruby", badge));
}

void MenuUIButtonViewController::UpdateCurrencyHolders(CurrencyChangedSignal& signal) {
    // Some currency changes are not meant to be shown yet, and they arrive with shouldChangeUI
    // false. A closed page is skipped too, since InitializeButtons reads the balances again on the
    // return to home.
    if (!signal.shouldChangeUI || !isOpen() || !view) return;
    // A hidden holder is left alone. This matters for rubies, whose object is switched off while
    // no artifact is active.
    if (CurrencyHolderView* ruby = view->RubyHolder(); ruby && ruby->GameObject()->ActiveInHierarchy())
        ruby->SetCurrencyAmount(ShownBalance<Ruby>());
    if (CurrencyHolderView* coin = view->CoinHolder(); coin && coin->GameObject()->ActiveInHierarchy())
        coin->SetCurrencyAmount(ShownBalance<Coin>());
}

void MenuUIButtonViewController::OnMenuPopupClosed(MenuPopupClosedSignal& signal) {
    // Only the popup with id "DailyQuest" matters here: its button is initialized again so that it
    // reflects what happened in the popup. The feature list is not touched, so the button is not
    // added twice.
    if (signal.popupId == "DailyQuest" && _museumTourController && view) _museumTourController->InitializeButton(view);
}

void MenuUIButtonViewController::OnNavigationBarChanged(NavigationBarChangedSignal& signal) {
    // Signals for other pages are ignored. On HOME the page is rebuilt before it is animated,
    // because the animator takes its copy of the feature list when it is created.
    if (!isOpen() || signal.NavigationBarPage != NavigationBarChangedSignal::HOME) return;
    InitializeButtons();
    AnimateMainMenu();
}

// Reached both from a tap on play and from leaving the home tab, so an entrance still running does
// not go on moving a page that has been left. The animator objects stay allocated; only their
// animations are stopped.
void MenuUIButtonViewController::OnExitedMainMenu(ExitedMainMenuSignal&) {
    if (_levelLoadAnimator) _levelLoadAnimator->KillAnimations();
    if (_openingAnimator) _openingAnimator->KillAnimations();
}

void MenuUIButtonViewController::AnimateMainMenu() {
    if (!view) return;
    // The old animator is stopped before it is replaced, so two entrances do not move the same
    // buttons at once. The new one gets its view, its buttons and its link target before Animate
    // is called.
    if (_openingAnimator) _openingAnimator->KillAnimations();
    _openingAnimator = std::make_unique<MainMenuOpeningAnimator>();
    _openingAnimator->MenuView = view;
    _openingAnimator->FeatureButtons = _featureMenuHolders;
    _openingAnimator->SetLinkTarget(view->ViewObject());
    _openingAnimator->Animate();
}

void MenuUIButtonViewController::Dismiss() {
    if (view && _interactionManager) {
        // Each removal has its own try block, so a failure in one does not keep the other, or the
        // rest of the teardown, from running.
        try {
            if (view->PlayButton() && view->PlayButton()->Button()) _interactionManager->UnregisterClickable(view->PlayButton()->Button());
        } catch (...) {
        }
        try {
            if (view->CoinHolderButton()) _interactionManager->UnregisterClickable(view->CoinHolderButton());
        } catch (...) {
        }
    }
    if (_openingAnimator) _openingAnimator->KillAnimations();
    // Cleared only while the helper still refers to this view. If another page has registered its
    // own view since, its entries must survive this late Dismiss.
    if (_animationComponentHelper && _animationComponentHelper->menuUIButtonView == view) {
        // The currency holders are this page's.
        _animationComponentHelper->menuUIButtonView = nullptr;
        _animationComponentHelper->currentPageCoinHolderButton = nullptr;
        _animationComponentHelper->currentPageRubyHolderButton = nullptr;
    }
    if (_dailyPuzzleController) _dailyPuzzleController->Dismiss();
    if (_museumTourController) _museumTourController->Dismiss();
    if (_curatorsSelectionController) _curatorsSelectionController->Dismiss();
    if (_progressiveMissionController) _progressiveMissionController->Dismiss();
    if (_missionCenterController) _missionCenterController->Dismiss();
    ContextExtensions::UnfollowStream<MenuStartStream>(this, KELVAR_BIND(this, HandleMenuStart));
    ContextExtensions::UnfollowEvent<ExitedMainMenuSignal>(this, KELVAR_BIND(this, OnExitedMainMenu));
    ContextExtensions::UnfollowEvent<CurrencyChangedSignal>(this, KELVAR_BIND(this, UpdateCurrencyHolders));
    ContextExtensions::UnfollowEvent<MenuPopupClosedSignal>(this, KELVAR_BIND(this, OnMenuPopupClosed));
    ContextExtensions::UnfollowEvent<NavigationBarChangedSignal>(this, KELVAR_BIND(this, OnNavigationBarChanged));
}

// ---- Navigation bar ----

NavigationBarViewController::~NavigationBarViewController() { _sequence.Kill(); }

void NavigationBarViewController::Initialize() {
    Open(true, 0);
    ContextExtensions::FollowEvent<NavigateToShopSignal>(this, KELVAR_BIND(this, OnShopNavigation));
    ContextExtensions::FollowEvent<RefreshProfileHolderSignal>(this, KELVAR_BIND(this, OnRefreshProfile));
    ContextExtensions::FollowEvent<DisableProfileHolderBadge>(this, KELVAR_BIND(this, OnDisableProfileBadge));
    ContextExtensions::FollowEvent<DisableMuseumBadgeSignal>(this, KELVAR_BIND(this, OnMuseumBadgeDisableRequested));
    ContextExtensions::FollowEvent<EnableMuseumBadgeSignal>(this, KELVAR_BIND(this, OnMuseumBadgeEnableRequested));
    ContextExtensions::FollowEvent<NavigateToMuseumSignal>(this, KELVAR_BIND(this, OnMuseumNavigation));
    ContextExtensions::FollowEvent<ChangeCoinHolderButtonStateSignal>(this, KELVAR_BIND(this, OnCoinBadgeStateChanged));
    ContextExtensions::FollowEvent<ChangeRubyHolderButtonStateSignal>(this, KELVAR_BIND(this, OnRubyBadgeStateChanged));
    // The bar starts on home. This must agree with the page that is open, because
    // OnNavigationBarClicked treats a tap on _activeButton as a tap on the current page.
    if (view) _activeButton = view->HomeButton();
}

// Wires the tabs, sets their first badges and registers them for input. Any tab may be missing
// from the view: wire and the registration loop skip a null button. Running it again puts
// _activeButton back to home without animating the bar.
void NavigationBarViewController::Build() {
    if (!view) return;
    struct Tab {
        NavigationBarButtonView* button;
        const char* name;
        void (NavigationBarViewController::*handler)();
    };
    // The name is captured as a bare pointer, which is fine for the string literals passed below
    // but not for a temporary string. The button is captured too, so that its badge can be read at
    // the time of the tap.
    auto wire = [this](NavigationBarButtonView* button, const char* name, std::function<void()> handler) {
        if (!button) return;
        BaseButtonModel model(Callback<>([this, button, name, handler = std::move(handler)] {
            // Recorded before the handler runs, because the handler may change the badge. Opening
            // the museum, for example, acknowledges its achievements badge.
            if (_mainMenuFirstTapTracker) _mainMenuFirstTapTracker->RecordFirstTap(name, button->IsBadgeActive());
            handler();
        }));
        button->InitializeButton(model);
    };
    wire(view->HomeButton(), "nav_home", [this] { OnHomeButtonClicked(); });
    wire(view->ShopButton(), "nav_shop", [this] {
        // The tab has no currency type, so an empty type and no badge are passed. MapShopSource
        // reports this case as "navbar".
        NavigateToShopSignal signal("", false);
        OnShopButtonClicked(signal);
    });
    wire(view->MuseumButton(), "nav_museum", [this] { OnMuseumButtonClicked(); });
    wire(view->SettingsButton(), "nav_settings", [this] { OnSettingsButtonClicked(); });
    wire(view->ProfileButton(), "nav_profile", [this] { OnProfileButtonClicked(); });
    // The profile tab asks for a name until the player has edited one.
    PlayerProfile profile;
    // The profile is filled from storage under its own key and domain; only isEditedUsername is
    // used here.
    PersistentDataService::GetSerializableObject(PlayerProfile::Key, profile, PlayerProfile::Domain);
    if (view->ProfileButton() && !profile.isEditedUsername) view->ProfileButton()->ActivateBadge();
    ReevaluateMuseumBadge();
    EvaluateShopBadge();
    _activeButton = view->HomeButton();
    if (_interactionManager)
        for (NavigationBarButtonView* b : {view->ProfileButton(), view->HomeButton(), view->ShopButton(), view->MuseumButton(), view->SettingsButton()})
            if (b) _interactionManager->RegisterClickable(b, ClickCategory::NavigationBar);
    if (_animationComponentHelper) _animationComponentHelper->navigationBarView = view;
}

// Common first step of each tab handler. It returns true when the tab is already the current one,
// which tells the caller to stop; only a release sound is played then. Otherwise it moves the
// selection, announces the page and returns false. Since it has these effects, callers must invoke
// it exactly once per tap.
bool NavigationBarViewController::OnNavigationBarClicked(NavigationBarButtonView* button, int page) {
    if (button == _activeButton) {
        if (_soundManager) _soundManager->PlayButtonReleaseSound();
        return true;
    }
    // Has to come before AnimateNavigationBar, which overwrites _activeButton. Afterwards there
    // would be no way to tell that the page being left is home.
    if (view && _activeButton == view->HomeButton()) Send(this, std::make_shared<ExitedMainMenuSignal>());
    AnimateNavigationBar(button);
    if (_soundManager) _soundManager->PlayNavigationReleaseSound();
    Send(this, std::make_shared<NavigationBarChangedSignal>(page));
    return false;
}

void NavigationBarViewController::OnHomeButtonClicked() {
    // The null test on the view must stand first, as the second operand reads the button from it.
    // Home opens nothing of its own here; it closes the other pages, and the home controller
    // reacts to the HOME signal already sent.
    if (!view || OnNavigationBarClicked(view->HomeButton(), NavigationBarChangedSignal::HOME)) return;
    Send(this, std::make_shared<ShopSignal>(false, ""));
    Send(this, std::make_shared<MuseumSignal>(false, false));
    Send(this, std::make_shared<CloseRoomSignal>());
    Send(this, std::make_shared<CloseSettingsPanelSignal>());
    Send(this, std::make_shared<CloseProfilePanelSignal>());
}

// Turns the signal's type into the analytics source: "coin" gives "coin_holder", "ruby" gives
// "ruby_holder", and anything else, the empty type included, gives "navbar".
std::string NavigationBarViewController::MapShopSource(const std::string& type) {
    if (type == "coin") return "coin_holder";
    if (type == "ruby") return "ruby_holder";
    return "navbar";
}

void NavigationBarViewController::OnShopNavigation(NavigateToShopSignal& signal) { OnShopButtonClicked(signal); }

// Serves both the tab and NavigateToShopSignal, so a tap on a currency holder ends up in the same
// place as a tap on the tab. When the shop is already the current page nothing is logged and no
// signal is sent.
void NavigationBarViewController::OnShopButtonClicked(NavigateToShopSignal& signal) {
    if (!view || OnNavigationBarClicked(view->ShopButton(), NavigationBarChangedSignal::SHOP)) return;
    MenuAnalytics::LogEvent("shop_opened", {{"source", MapShopSource(signal.type)},
                                            {"had_badge", static_cast<std::int32_t>(signal.hadBadge ? 1 : 0)}});
    // The type travels on to the shop, so it can know which currency brought the player there.
    Send(this, std::make_shared<ShopSignal>(true, signal.type));
    Send(this, std::make_shared<MuseumSignal>(false, false));
    Send(this, std::make_shared<CloseRoomSignal>());
    Send(this, std::make_shared<CloseSettingsPanelSignal>());
    Send(this, std::make_shared<CloseProfilePanelSignal>());
}

void NavigationBarViewController::OnMuseumButtonClicked() { OpenMuseum(false, false); }
void NavigationBarViewController::OnMuseumNavigation(NavigateToMuseumSignal& signal) { OpenMuseum(signal.isFromArtifactPurchase, true); }

// Shared by the tab and NavigateToMuseumSignal. The two flags only influence whether the tutorial
// may come first; the closing of the other pages is the same for both.
void NavigationBarViewController::OpenMuseum(bool fromArtifactPurchase, bool fromSignal) {
    if (!view) return;
    if (OnNavigationBarClicked(view->MuseumButton(), NavigationBarChangedSignal::MUSEUM)) {
        // Already on the museum: only its room closes.
        Send(this, std::make_shared<CloseRoomSignal>());
        return;
    }
    if (_achievementProgressService) _achievementProgressService->AcknowledgeMuseumAchievementsBadge();
    Send(this, std::make_shared<ShopSignal>(false, ""));
    // The museum opens directly when the tutorial was seen, when the level is below 6, or when a
    // signal reports an artifact purchase. Otherwise the tutorial page opens instead. With the
    // tutorial unseen, a tab tap at level 5 shows the museum and one at level 6 shows the
    // tutorial. The limit matches the "greater than 5" test in ReevaluateMuseumBadge, so change
    // both together.
    if (PersistentDataService::GetBool("FirstMetaTutorialSeen") || PersistentDataService::GetInt("CurrentLevel") < 6 ||
        (fromSignal && fromArtifactPurchase))
        Send(this, std::make_shared<MuseumSignal>(false, true));
    else
        Send(this, std::make_shared<OpenTutorialPageSignal>(true, ""));
    Send(this, std::make_shared<CloseProfilePanelSignal>());
    Send(this, std::make_shared<CloseSettingsPanelSignal>());
}

void NavigationBarViewController::OnSettingsButtonClicked() {
    // Like the other tabs, settings opens its own page and then closes each of the others. A new
    // page needs a closing signal in every handler, this one included.
    if (!view || OnNavigationBarClicked(view->SettingsButton(), NavigationBarChangedSignal::SETTINGS)) return;
    Send(this, std::make_shared<SettingsButtonClicked>(true));
    Send(this, std::make_shared<ShopSignal>(false, ""));
    Send(this, std::make_shared<MuseumSignal>(false, false));
    Send(this, std::make_shared<CloseRoomSignal>());
    Send(this, std::make_shared<CloseProfilePanelSignal>());
}

void NavigationBarViewController::OnProfileButtonClicked() {
    if (!view || OnNavigationBarClicked(view->ProfileButton(), NavigationBarChangedSignal::PROFILE)) return;
    Send(this, std::make_shared<OpenProfilePanelSignal>());
    Send(this, std::make_shared<ShopSignal>(false, ""));
    Send(this, std::make_shared<MuseumSignal>(false, false));
    Send(this, std::make_shared<CloseRoomSignal>());
    Send(this, std::make_shared<CloseSettingsPanelSignal>());
}

namespace {
// A world-space target as the anchored position the rectangle needs to reach it (layout owns the
// rectangles' positions, so the tweens move anchored positions).
float AnchoredXFor(Engine::RectTransform* rect, float worldX) {
    // The world distance is divided by the parent's scale to get local units. With a parent scale
    // of 2, an anchored x of 10, and world positions 100 now and 300 wanted, the result is 10 +
    // 200 / 2 = 110. A missing parent or a zero scale counts as 1, which avoids a division by
    // zero.
    Engine::GameObject* parent = rect->GameObject()->Parent();
    const float scale = parent ? parent->LossyScale().x : 1.0f;
    return rect->AnchoredPosition().x + (worldX - rect->GameObject()->Position().x) / (scale != 0 ? scale : 1.0f);
}
// The same conversion for the vertical axis, using the y scale of the parent.
float AnchoredYFor(Engine::RectTransform* rect, float worldY) {
    Engine::GameObject* parent = rect->GameObject()->Parent();
    const float scale = parent ? parent->LossyScale().y : 1.0f;
    return rect->AnchoredPosition().y + (worldY - rect->GameObject()->Position().y) / (scale != 0 ? scale : 1.0f);
}
}  // namespace

// Lifts the chosen icon to the height of the selection hex, lowers the others and slides the hex
// sideways. It relies on _activeButton still being the old tab and updates it at the end.
void NavigationBarViewController::AnimateNavigationBar(NavigationBarButtonView* selected) {
    if (!view || !selected || selected == _activeButton) return;
    // A quick second tap may come while the last sequence is running. It is killed first, so that
    // old and new tweens do not pull the hex in different directions.
    _sequence.Kill();
    _sequence = Engine::Tweens::Sequence();
    _sequence.SetLink(view->ViewObject());
    Engine::RectTransform* hex = view->SelectionHex();
    for (NavigationBarButtonView* tab : {view->HomeButton(), view->MuseumButton(), view->ShopButton(), view->SettingsButton(), view->ProfileButton()}) {
        // A tab without an icon is skipped and does not end the loop, so the remaining tabs are
        // still animated.
        if (!tab || !tab->IconHolder()) continue;
        Engine::Image* icon = tab->IconHolder();
        Engine::RectTransform* holder = Engine::RectTransform::Ensure(icon->GameObject());
        if (tab == selected) {
            // The height is taken from the hex, so without one only the colour of the selected
            // icon changes. These tweens are linked to the icon itself, as they are not joined to
            // _sequence.
            if (hex)
                Engine::DOAnchorPosY(*holder, AnchoredYFor(holder, hex->GameObject()->Position().y), 0.2f)
                    .SetEase(Engine::Ease::OutCirc)
                    .SetLink(icon->GameObject());
            Engine::DOColor(*icon, view->SelectedColor(), 0.2f).SetLink(icon->GameObject());
        } else {
            // Every unselected tab is sent to the resting height of 8, not just the one being
            // left, so an icon caught halfway by a fast switch also comes back.
            _sequence.Join(Engine::DOAnchorPosY(*holder, 8, 0.2f));
            _sequence.Join(Engine::DOColor(*icon, view->UnselectedColor(), 0.2f));
        }
    }
    if (hex && selected->IconHolder())
        _sequence.Join(Engine::DOAnchorPosX(*hex, AnchoredXFor(hex, selected->IconHolder()->GameObject()->Position().x), 0.2f)
                           .SetEase(Engine::Ease::OutCubic));
    _activeButton = selected;
}

void NavigationBarViewController::ReevaluateMuseumBadge() {
    if (!view || !view->MuseumButton()) return;
    // Any one of these reasons is enough to show the badge, so all of them must be false for it to
    // go away. With the other reasons false, an unseen tutorial gives no badge at level 5 but
    // gives one at level 6. The two service checks count as false when the service is absent.
    const bool show = (!PersistentDataService::GetBool("FirstMetaTutorialSeen") && PersistentDataService::GetInt("CurrentLevel") > 5) ||
                      PersistentDataService::GetBool("IsMovementFirstPaintingCompleted") ||
                      ((_heritageService && _heritageService->IsArtifactActive()) && !PersistentDataService::GetBool("MuseumHeritageSeen")) ||
                      !PersistentDataService::GetBool("MuseumStatueSeen") ||
                      (_achievementProgressService && _achievementProgressService->ShouldShowMuseumAchievementsBadge());
    if (show) view->MuseumButton()->ActivateBadge();
    else view->MuseumButton()->DeactivateBadge();
}

void NavigationBarViewController::EvaluateShopBadge() {
    if (!view || !view->ShopButton()) return;
    // Today() returns a callable, and the second pair of parentheses calls it to get the day
    // number.
    const int today = MenuNeighbours::Today()();
    // Yesterday's flags must be expired before they are read below, or the badge would stay hidden
    // although new gifts are waiting. The badge goes off only when both gifts were seen today; one
    // seen and one unseen still shows it.
    ExpireSeenFlag("IsDailyGiftSeen", "DailyGiftSeenDay", today);
    ExpireSeenFlag("IsDailyRubyGiftSeen", "DailyRubyGiftSeenDay", today);
    if (PersistentDataService::GetBool("IsDailyGiftSeen") && PersistentDataService::GetBool("IsDailyRubyGiftSeen"))
        view->ShopButton()->DeactivateBadge();
    else
        view->ShopButton()->ActivateBadge();
}

void NavigationBarViewController::DisableProfileBadge() {
    if (view && view->ProfileButton()) view->ProfileButton()->DeactivateBadge();
}
void NavigationBarViewController::OnRefreshProfile(RefreshProfileHolderSignal&) { DisableProfileBadge(); }
void NavigationBarViewController::OnDisableProfileBadge(DisableProfileHolderBadge&) { DisableProfileBadge(); }
// A request to disable only triggers a new evaluation, so the badge stays on while another reason
// for it holds. The enable request below is unconditional and does not check the reasons.
void NavigationBarViewController::OnMuseumBadgeDisableRequested(DisableMuseumBadgeSignal&) { ReevaluateMuseumBadge(); }
void NavigationBarViewController::OnMuseumBadgeEnableRequested(EnableMuseumBadgeSignal&) {
    if (view && view->MuseumButton()) view->MuseumButton()->ActivateBadge();
}
// The state carried by the signal is not read. It only says that something changed, and the stored
// gift flags decide the result; the ruby handler does the same.
void NavigationBarViewController::OnCoinBadgeStateChanged(ChangeCoinHolderButtonStateSignal&) { EvaluateShopBadge(); }
void NavigationBarViewController::OnRubyBadgeStateChanged(ChangeRubyHolderButtonStateSignal&) { EvaluateShopBadge(); }

void NavigationBarViewController::Dismiss() {
    // Stopped first, so that no bar tween is still running while the view is being withdrawn from
    // the helper.
    _sequence.Kill();
    if (_animationComponentHelper) AnimationComponentHelper::Forget(_animationComponentHelper->navigationBarView, view);
    // Mirrors the eight follows in Initialize, with the same handlers. A follow left without its
    // partner would keep this controller registered for that signal after it was dismissed.
    ContextExtensions::UnfollowEvent<NavigateToShopSignal>(this, KELVAR_BIND(this, OnShopNavigation));
    ContextExtensions::UnfollowEvent<RefreshProfileHolderSignal>(this, KELVAR_BIND(this, OnRefreshProfile));
    ContextExtensions::UnfollowEvent<DisableProfileHolderBadge>(this, KELVAR_BIND(this, OnDisableProfileBadge));
    ContextExtensions::UnfollowEvent<DisableMuseumBadgeSignal>(this, KELVAR_BIND(this, OnMuseumBadgeDisableRequested));
    ContextExtensions::UnfollowEvent<EnableMuseumBadgeSignal>(this, KELVAR_BIND(this, OnMuseumBadgeEnableRequested));
    ContextExtensions::UnfollowEvent<NavigateToMuseumSignal>(this, KELVAR_BIND(this, OnMuseumNavigation));
    ContextExtensions::UnfollowEvent<ChangeCoinHolderButtonStateSignal>(this, KELVAR_BIND(this, OnCoinBadgeStateChanged));
    ContextExtensions::UnfollowEvent<ChangeRubyHolderButtonStateSignal>(this, KELVAR_BIND(this, OnRubyBadgeStateChanged));
}


// Type descriptions of MenuControllers.h.
LEXORA_TYPE(MainMenuBackgroundViewController, "MainMenuBackgroundViewController") {
    t.Base<Quenor::Kelvar::ViewController<IMainMenuBackgroundView>>();
    // The fields marked here are the dependencies the controller uses. A new one has to be listed
    // as well to carry the ResolveAttribute mark.
    LEXORA_FIELD(_soundManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_animationComponentHelper).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
}
LEXORA_TYPE(MenuUIButtonViewController, "MenuUIButtonViewController") {
    t.Base<Quenor::Kelvar::ViewController<IMenuUIButtonView>>();
    LEXORA_FIELD(_soundManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_levelCompleteMainMenuAnimator).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_animationComponentHelper).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_interactionManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_levelService).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    // Marked with false, like the inventory and the two achievement services further down. The
    // code above tests these pointers before using them, and that must stay so.
    LEXORA_FIELD(_heritageService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_gameStateManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_museumTourController).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_curatorsSelectionController).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_dailyPuzzleController).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_progressiveMissionController).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_missionCenterController).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_mainMenuFirstTapTracker).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_levelLoopMapper).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_playerInventory).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_gameCenterService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_levelUpService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
}
LEXORA_TYPE(NavigationBarViewController, "NavigationBarViewController") {
    t.Base<Quenor::Kelvar::ViewController<INavigationBarView>>();
    LEXORA_FIELD(_soundManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_interactionManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_animationComponentHelper).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_mainMenuFirstTapTracker).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    // Both services marked with false feed the museum badge, where a null pointer simply makes its
    // reason count as not met.
    LEXORA_FIELD(_heritageService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_achievementProgressService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
}
