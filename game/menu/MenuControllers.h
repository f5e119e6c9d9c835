// The controllers of the main menu: background, home page (play button, counters) and navigation
// bar (the "coming soon" page of what is not built yet is in game/menukit).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "architecture/Injection.h"
#include "architecture/Lifecycle.h"
#include "architecture/view/ViewController.h"
#include "game/ui/widgets/PlainViewController.h"
#include "engine/core/TypeDeclare.h"
#include "engine/tween/Tween.h"
#include "game/achievements/AchievementProgressService.h"
#include "game/achievements/GameCenterService.h"
#include "game/achievements/LevelUpService.h"
#include "game/economy/PlayerInventory.h"
#include "game/gameplay/LevelLoopMapper.h"
#include "game/gameplay/LevelService.h"
#include "game/core/services/AnimationComponentHelper.h"
#include "game/core/services/GameStateManager.h"
#include "game/core/services/InteractionManager.h"
#include "game/core/services/SoundManager.h"
#include "game/menu/FeatureButtonControllers.h"
#include "game/menu/ProgressiveMissionController.h"
#include "game/menu/LevelCompleteMainMenuAnimator.h"
#include "game/menu/LevelLoadMainMenuAnimator.h"
#include "game/menu/MainMenuFirstTapTracker.h"
#include "game/menu/MenuViews.h"
#include "game/museumkit/HeritageService.h"

// A declared name is enough for the uses below: shared_ptr members and reference or pointer
// parameters don't need the full type. Code that calls into one of these classes has to see its
// header.
class AnimationComponentHelper;
class CuratorsSelectionController;
class DailyPuzzleController;
class DailyQuestController;
class MissionCenterController;

class IGameStateManager;
class ILevelLoopMapper;
class InteractionManager;
class LevelCompleteMainMenuAnimator;
class LevelLoadMainMenuAnimator;
class MainMenuFirstTapTracker;
class MenuStartStream;
class NavigationBarButtonView;
class SoundManager;
class CurrencyChangedSignal;
class MenuPopupClosedSignal;
class NavigationBarChangedSignal;
class ExitedMainMenuSignal;
class NavigateToShopSignal;
class NavigateToMuseumSignal;
class ShopSignal;
class MuseumSignal;
class OpenProfilePanelSignal;
class SettingsButtonClicked;
class CloseProfilePanelSignal;
class CloseSettingsPanelSignal;
class RefreshProfileHolderSignal;
class DisableProfileHolderBadge;
class DisableMuseumBadgeSignal;
class EnableMuseumBadgeSignal;
class ChangeCoinHolderButtonStateSignal;
class ChangeRubyHolderButtonStateSignal;

// Build is empty here, so rebuilding the page changes nothing in the background. Its work sits in
// Initialize and Dismiss, which makes Initialize the place for new set-up and Dismiss the place to
// undo it.
class MainMenuBackgroundViewController : public PlainViewController<IMainMenuBackgroundView>,
                                         public Quenor::Kelvar::IInitializable,
                                         public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(MainMenuBackgroundViewController)

public:
    void Initialize() override;
    void Build() override {}
    void Dismiss() override;

private:
    std::shared_ptr<SoundManager> _soundManager;
    std::shared_ptr<AnimationComponentHelper> _animationComponentHelper;
};

// Build is empty as in the background controller; the buttons and counters have their own
// Initialize methods instead. The class owns its two animators, while the listed feature buttons
// are only borrowed.
class MenuUIButtonViewController : public PlainViewController<IMenuUIButtonView>,
                                   public Quenor::Kelvar::IInitializable,
                                   public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(MenuUIButtonViewController)

public:
    // Defined outside the header, so the code that destroys the two unique_ptr animators is
    // compiled there, where their full types are required, and not in each file that includes this
    // one.
    ~MenuUIButtonViewController() override;
    void Initialize() override;
    void Build() override {}
    void Dismiss() override;

    // The stream comes by reference and is not owned here. MenuPaintingViewController follows the
    // same stream type and shows the contract: a follower calls End on it when its part of the
    // menu start is over.
    void HandleMenuStart(MenuStartStream& stream);
    void InitializeButtons();
    void InitializeCurrencyButtons();
    // The balance a counter shows: without the amount a claim animation still has to count up.
    template <class T> int ShownBalance() { return _playerInventory ? _playerInventory->GetCurrency<T>(true) : 0; }
    void InitializePlayButton(int currentLevel);
    void OnPlayButtonClicked();
    void OnCoinHolderButtonClick();
    void OnRubyHolderButtonClick();
    void UpdateCurrencyHolders(CurrencyChangedSignal& signal);
    void OnMenuPopupClosed(MenuPopupClosedSignal& signal);
    void OnNavigationBarChanged(NavigationBarChangedSignal& signal);
    void OnExitedMainMenu(ExitedMainMenuSignal& signal);
    // The page's entrance: a fresh opening animator over the page and the buttons listed now.
    void AnimateMainMenu();
    // Static, so it can't read the injected services or the view and can be called without a
    // controller.
    static int GetCurrentLevelNumber();
    // Lists the controller's button when it shows one; a controller that throws is logged and left out.
    template <class TController> void InitializeFeatureButton(TController* controller, const char* buttonType);
    // Borrowed pointer: the controller keeps ownership, and the result is null while no animator
    // exists.
    LevelLoadMainMenuAnimator* LevelLoadAnimator() const { return _levelLoadAnimator.get(); }
    // Also borrowed and possibly null. AnimateMainMenu makes a new animator for an entrance, so a
    // pointer kept from an earlier entrance must not be used afterwards; ask again instead.
    MainMenuOpeningAnimator* OpeningAnimator() const { return _openingAnimator.get(); }
    // Returns the live list, not a copy. Anyone iterating over it must not cause buttons to be
    // listed at the same time, since growing a vector can invalidate its iterators.
    const std::vector<MenuFeatureButton*>& FeatureMenuHolders() const { return _featureMenuHolders; }

private:

    std::shared_ptr<SoundManager> _soundManager;
    std::shared_ptr<LevelCompleteMainMenuAnimator> _levelCompleteMainMenuAnimator;
    std::shared_ptr<AnimationComponentHelper> _animationComponentHelper;
    std::shared_ptr<InteractionManager> _interactionManager;
    std::shared_ptr<LevelService> _levelService;
    std::shared_ptr<HeritageService> _heritageService;
    std::shared_ptr<IGameStateManager> _gameStateManager;
    std::shared_ptr<DailyQuestController> _museumTourController;
    std::shared_ptr<CuratorsSelectionController> _curatorsSelectionController;
    std::shared_ptr<DailyPuzzleController> _dailyPuzzleController;
    std::shared_ptr<ProgressiveMissionController> _progressiveMissionController;
    std::shared_ptr<MissionCenterController> _missionCenterController;
    std::shared_ptr<MainMenuFirstTapTracker> _mainMenuFirstTapTracker;
    std::shared_ptr<ILevelLoopMapper> _levelLoopMapper;
    // May be null: ShownBalance then reports 0 instead of reading a balance, so a counter showing
    // 0 doesn't prove an empty purse.
    std::shared_ptr<PlayerInventory> _playerInventory;
    std::shared_ptr<GameCenterService> _gameCenterService;
    std::shared_ptr<LevelUpService> _levelUpService;
    // The animators are unique_ptr, unlike the shared services above: they belong to this
    // controller and go away with it or when replaced.
    std::unique_ptr<LevelLoadMainMenuAnimator> _levelLoadAnimator;
    std::unique_ptr<MainMenuOpeningAnimator> _openingAnimator;
    // Plain pointers without ownership. Clearing the list destroys no button, and an entry is
    // valid only as long as the button it points to.
    std::vector<MenuFeatureButton*> _featureMenuHolders;
};

// Texts of the menu's level and progress labels.
class MainMenuStringFormatter {
public:
    // Takes the mapper by reference, so a caller must have one. MenuPaintingViewController.cpp
    // wraps this call and falls back to the bare number when its mapper is null.
    static std::string GetLevelText(int level, const ILevelLoopMapper& levelLoopMapper);
    // The painting card passes values it has already brought into range, with progress between 0
    // and total, for example 3 and 8. Other callers have to see to the range themselves.
    static std::string GetProgressText(int progress, int total);
    static std::string GetRemainingText(int count);
};

// Unlike the two controllers above, this one has a Build of its own. It remembers the selected
// button between calls and keeps one sequence for the bar. Shop, museum and badge changes reach it
// as signals, next to the direct button clicks.
class NavigationBarViewController : public PlainViewController<INavigationBarView>,
                                    public Quenor::Kelvar::IInitializable,
                                    public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(NavigationBarViewController)

public:
    ~NavigationBarViewController() override;
    void Initialize() override;
    void Build() override;
    void Dismiss() override;

    void OnHomeButtonClicked();
    // Unlike the home, museum, settings and profile click handlers, this one needs a
    // NavigateToShopSignal, the type OnShopNavigation also receives, so a caller has to supply the
    // signal even for a click.
    void OnShopButtonClicked(NavigateToShopSignal& signal);
    void OnMuseumButtonClicked();
    void OnMuseumNavigation(NavigateToMuseumSignal& signal);
    void OnSettingsButtonClicked();
    void OnProfileButtonClicked();
    bool OnNavigationBarClicked(NavigationBarButtonView* button, int page);
    void AnimateNavigationBar(NavigationBarButtonView* selected);
    void ReevaluateMuseumBadge();
    void EvaluateShopBadge();
    void DisableProfileBadge();
    // Static: the result can depend on the given text but not on which button is active.
    static std::string MapShopSource(const std::string& type);
    // Null until a button has been made active, so callers must check it.
    NavigationBarButtonView* ActiveButton() const { return _activeButton; }

private:
    // Two bools side by side: swapping them still compiles, so check the order at each call.
    void OpenMuseum(bool fromArtifactPurchase, bool fromSignal);
    void OnShopNavigation(NavigateToShopSignal& signal);
    void OnRefreshProfile(RefreshProfileHolderSignal& signal);
    void OnDisableProfileBadge(DisableProfileHolderBadge& signal);
    void OnMuseumBadgeDisableRequested(DisableMuseumBadgeSignal& signal);
    void OnMuseumBadgeEnableRequested(EnableMuseumBadgeSignal& signal);
    void OnCoinBadgeStateChanged(ChangeCoinHolderButtonStateSignal& signal);
    void OnRubyBadgeStateChanged(ChangeRubyHolderButtonStateSignal& signal);

    std::shared_ptr<SoundManager> _soundManager;
    std::shared_ptr<InteractionManager> _interactionManager;
    std::shared_ptr<AnimationComponentHelper> _animationComponentHelper;
    std::shared_ptr<MainMenuFirstTapTracker> _mainMenuFirstTapTracker;
    std::shared_ptr<HeritageService> _heritageService;
    std::shared_ptr<IAchievementProgressService> _achievementProgressService;
    // Held by value and kept between calls, so a later call can still reach a sequence started by
    // an earlier one.
    Engine::Sequence _sequence;
    // Not owned. It starts as null, which stands for no selection yet.
    NavigationBarButtonView* _activeButton = nullptr;
};

// The three controllers have both LEXORA_REFLECT in the class and a line here.
// MainMenuStringFormatter, a set of static helpers, has neither.
LEXORA_DECLARE_TYPE(MainMenuBackgroundViewController);
LEXORA_DECLARE_TYPE(MenuUIButtonViewController);
LEXORA_DECLARE_TYPE(NavigationBarViewController);
